// The OpenGL drawing backend: fixed-function OpenGL on the current context,
// one GL call per call of the seam (engine/draw/Draw.h).
#pragma once

#include "engine/draw/Draw.h"

namespace draw {

// Fixed-function OpenGL on the current context.
class GlBackend : public Backend {
public:
    void SetMatrixMode(MatrixMode mode) override;
    // The stacks are GL's own and of limited depth: a push or pop too many raises a GL error and
    // leaves the stack as it was.
    void PushMatrix() override;
    void PopMatrix() override;
    void LoadIdentity() override;
    void LoadMatrix(const float m[16]) override;
    void MultMatrix(const float m[16]) override;
    void Translate(float x, float y, float z) override;
    void Rotate(float degrees, float x, float y, float z) override;
    void Scale(float x, float y, float z) override;
    void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) override;
    // zNear must be above 0 and differ from zFar, or glFrustum raises an error and the matrix
    // stays unchanged.
    void Perspective(double fovY, double aspect, double zNear, double zFar) override;
    uint32_t CreateTexture() override;
    void BindTexture(uint32_t name) override;
    void UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) override;
    void DeleteTexture(uint32_t name) override;
    // The arrays are read during the call, so the caller may change or free them once it returns.
    void DrawArrays(const Arrays& arrays) override;
    void SetColor(float r, float g, float b, float a) override;
    // Answers from the stored copy, without a query to GL.
    float ColorAlpha() const override { return alpha_; }
    void SetEnabled(Capability what, bool on) override;
    void SetBlendMode(BlendMode mode) override;
    void SetAlphaThreshold(float threshold) override;
    void SetCullFace(CullFace face) override;
    void SetFilledFront() override;
    void SetDepthWrite(bool on) override;
    void SetLight(const Light& light) override;
    void SetMaterial(const Material& material) override;
    void SetClearValues(float r, float g, float b, float a, double depth) override;
    void Clear() override;
    void ClearDepth() override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissor(bool on, int x, int y, int width, int height) override;

private:
    // Starts at 1 to match GL's initial colour, opaque white. Only SetColor updates it, so a
    // colour set by direct GL calls would go unnoticed here.
    float alpha_ = 1;  // of the current colour
};

}  // namespace draw
