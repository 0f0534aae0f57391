// The null drawing backend: draws nothing, counts what was submitted and
// keeps the matrices, so tests and benchmarks drive, count and time frames
// without a display (engine/draw/Draw.h).
#pragma once

#include "engine/draw/Draw.h"

namespace draw {

// Draws nothing; counts every submission and keeps the little state tests
// ask about (the matrices, live textures, the last colour and switches).
class NullBackend : public Backend {
public:
    struct Counts {
        unsigned draws = 0;         // DrawArrays calls with at least one vertex
        unsigned vertices = 0;      // vertices of those calls (indices, for indexed ones)
        double area = 0;            // window pixels those draws cover (CoveredArea), when measuring
        unsigned binds = 0;         // BindTexture calls
        unsigned uploads = 0;       // UploadTexture calls
        unsigned nearestUploads = 0;  // of those, smooth images drawn by their nearest texel
        unsigned created = 0;       // CreateTexture calls
        unsigned deleted = 0;       // DeleteTexture calls with a name
        unsigned clears = 0;        // Clear calls
        unsigned matrixCalls = 0;   // every matrix call (push, pop, load, multiply, transforms)
        unsigned stateCalls = 0;    // every state call (switches, blend, light, material, ...)
        unsigned badPops = 0;       // pops of an empty stack
        unsigned scissors = 0;      // SetScissor calls
        unsigned clippedDraws = 0;  // of the draws, those made inside a scissor rectangle
    };

    NullBackend();

    void SetMatrixMode(MatrixMode mode) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void LoadIdentity() override;
    void LoadMatrix(const float m[16]) override;
    void MultMatrix(const float m[16]) override;
    void Translate(float x, float y, float z) override;
    void Rotate(float degrees, float x, float y, float z) override;
    void Scale(float x, float y, float z) override;
    void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) override;
    void Perspective(double fovY, double aspect, double zNear, double zFar) override;
    uint32_t CreateTexture() override;
    void BindTexture(uint32_t name) override;
    void UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) override;
    void DeleteTexture(uint32_t name) override;
    void DrawArrays(const Arrays& arrays) override;
    void SetColor(float r, float g, float b, float a) override;
    float ColorAlpha() const override { return color[3]; }
    void SetEnabled(Capability what, bool on) override;
    void SetBlendMode(BlendMode) override { ++counts.stateCalls; }
    void SetAlphaThreshold(float) override { ++counts.stateCalls; }
    void SetCullFace(CullFace face) override {
        ++counts.stateCalls;
        cullFace_ = face;
    }
    void SetFilledFront() override { ++counts.stateCalls; }
    void SetDepthWrite(bool) override { ++counts.stateCalls; }
    void SetLight(const Light&) override { ++counts.stateCalls; }
    void SetMaterial(const Material&) override { ++counts.stateCalls; }
    void SetClearValues(float, float, float, float, double) override { ++counts.stateCalls; }
    void Clear() override { ++counts.clears; }
    void ClearDepth() override { ++counts.clears; }
    void SetViewport(int, int, int width, int height) override;
    void SetScissor(bool on, int x, int y, int width, int height) override;

    // Counts back to zero (live textures, depths and state are kept).
    void ResetCounts() { counts = Counts(); }
    // Pushes not yet popped on a stack.
    int Depth(MatrixMode mode) const;
    // Textures created and not deleted.
    unsigned LiveTextures() const { return created_ - deleted_; }
    bool Enabled(Capability what) const;
    // The current matrix of a stack (column-major).
    const float* Matrix(MatrixMode mode) const;

    Counts counts;
    // When set, every draw adds the window area it covers to counts.area
    // (off by default: it transforms every vertex).
    bool measureArea = false;
    uint32_t boundTexture = 0;
    float color[4] = {1, 1, 1, 1};
    int viewportWidth = 0, viewportHeight = 0;
    // The scissor rectangle (x, y, width, height) while scissorOn.
    bool scissorOn = false;
    int scissor[4] = {0, 0, 0, 0};

private:
    int StackIndex(MatrixMode mode) const;
    static const int kStackRoom = 64;  // pushes beyond it share its last matrix
    float* Top();
    const float* TopOf(int stack) const;
    MatrixMode mode_ = kModelview;
    int depth_[3] = {0, 0, 0};
    float stacks_[3][kStackRoom][16];
    CullFace cullFace_ = kCullBack;
    uint32_t nextName_ = 1;
    unsigned created_ = 0, deleted_ = 0;
    unsigned enabled_ = 0;  // one bit per Capability, in declaration order
};

}  // namespace draw
