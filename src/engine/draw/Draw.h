// The drawing seam. Every OpenGL call of the engine (and of whatever draws
// above it: controls, the wheel, the board, the characters) goes through the
// current draw::Backend. The game runs on GlBackend (gl/gl_backend.h:
// fixed-function OpenGL, one call per call); tests and benchmarks install a
// NullBackend (null/null_backend.h), which draws nothing and counts what was
// submitted, so a frame can be driven, counted and timed without a display.
//
// The calls mirror fixed-function GL on purpose: the seam is a switch, not a
// renderer. Enum values equal the GL ones, so stored fields (a mesh's
// primitive, a texture's pixel format) pass straight through.
#pragma once

#include <cstdint>

namespace draw {

// What a list of vertices is drawn as.
enum Primitive : int32_t { kTriangles = 0x0004, kTriangleStrip = 0x0005, kTriangleFan = 0x0006, kQuads = 0x0007 };
// Which matrix stack the matrix calls work on.
enum MatrixMode : int32_t { kModelview = 0x1700, kProjection = 0x1701, kTexture = 0x1702 };
// Pixel layouts a texture is uploaded from (8 bits per channel).
enum PixelFormat : int32_t { kRGB = 0x1907, kRGBA = 0x1908 };
// Switches of the fixed pipeline.
enum Capability : int32_t {
    kTexturing = 0x0DE1,  // 2D texturing
    kBlending = 0x0BE2,
    kAlphaTest = 0x0BC0,
    kDepthTest = 0x0B71,
    kCulling = 0x0B44,
    kLighting = 0x0B50,  // together with light 0
    kNormalize = 0x0BA1, // normals rescaled to unit length after the model-view matrix
};
// How a drawn colour combines with the one below it.
enum BlendMode : int32_t { kBlendAlpha, kBlendAdditive };
// Which faces culling removes.
enum CullFace : int32_t { kCullBack = 0x0405, kCullFront = 0x0404 };

// One draw submission: count vertices read from parallel arrays. Positions
// are required; the other arrays may be null (not used then).
struct Arrays {
    const float* positions = nullptr;  // 3 floats per vertex
    const float* texCoords = nullptr;  // 2 floats per vertex
    const float* normals = nullptr;    // 3 floats per vertex
    const float* colours = nullptr;    // 4 floats per vertex (r, g, b, a)
    uint32_t count = 0;
    int32_t primitive = kTriangles;
    // When set, indexCount indices (each below count) choose the vertices.
    const uint32_t* indices = nullptr;
    uint32_t indexCount = 0;
};

// The one light (light 0): a position (w = 0 makes it directional) and its colours.
struct Light {
    float position[4] = {0, 0, 1, 0};
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float specular[4] = {1, 1, 1, 1};
};

// The material of lit front and back faces.
struct Material {
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float specular[4] = {0, 0, 0, 1};
    float emission[4] = {0, 0, 0, 1};
    float shininess = 0;  // 0-128
};

class Backend {
public:
    virtual ~Backend() {}

    // --- matrices (the current stack is chosen by SetMatrixMode)
    // Chooses the stack the following matrix calls change.
    virtual void SetMatrixMode(MatrixMode mode) = 0;
    // Pushes a copy of the current matrix.
    virtual void PushMatrix() = 0;
    // Pops the current matrix; the one below becomes current.
    virtual void PopMatrix() = 0;
    // Current matrix = identity.
    virtual void LoadIdentity() = 0;
    // Current matrix = the given column-major 4x4 matrix.
    virtual void LoadMatrix(const float m[16]) = 0;
    // Current matrix *= the given column-major 4x4 matrix.
    virtual void MultMatrix(const float m[16]) = 0;
    // Current matrix *= a translation.
    virtual void Translate(float x, float y, float z) = 0;
    // Current matrix *= a rotation of degrees about the axis (x, y, z).
    virtual void Rotate(float degrees, float x, float y, float z) = 0;
    // Current matrix *= a scale.
    virtual void Scale(float x, float y, float z) = 0;
    // Current matrix *= an orthographic projection of the given box.
    virtual void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) = 0;
    // Current matrix *= a perspective projection (vertical field of view in degrees).
    virtual void Perspective(double fovY, double aspect, double zNear, double zFar) = 0;

    // --- textures
    // A new texture object's name (never 0 on success; 0 when none could be made).
    virtual uint32_t CreateTexture() = 0;
    // Makes texture name current for drawing (0: none).
    virtual void BindTexture(uint32_t name) = 0;
    // Binds name and fills it with width x height tightly packed pixels of
    // the given format, edges clamped. Filtering is linear, except for a
    // smooth opaque image (IsSmoothImage): its nearest texel is drawn.
    virtual void UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) = 0;
    // Deletes texture name (0 is ignored).
    virtual void DeleteTexture(uint32_t name) = 0;

    // --- drawing
    // Draws the arrays with the bound texture, current colour and state.
    virtual void DrawArrays(const Arrays& arrays) = 0;
    // The colour used for vertices without a colour array.
    virtual void SetColor(float r, float g, float b, float a) = 0;
    // The alpha of the colour SetColor set last (1 before any).
    virtual float ColorAlpha() const = 0;

    // --- state
    // Switches a capability on or off.
    virtual void SetEnabled(Capability what, bool on) = 0;
    // How blending combines colours (when kBlending is on).
    virtual void SetBlendMode(BlendMode mode) = 0;
    // Fragments pass the alpha test when their alpha is above threshold.
    virtual void SetAlphaThreshold(float threshold) = 0;
    // Which faces culling removes (when kCulling is on).
    virtual void SetCullFace(CullFace face) = 0;
    // Front faces are drawn filled.
    virtual void SetFilledFront() = 0;
    // Whether drawing writes the depth buffer.
    virtual void SetDepthWrite(bool on) = 0;
    // Light 0's position (in the current modelview frame) and colours.
    virtual void SetLight(const Light& light) = 0;
    // The material of lit faces.
    virtual void SetMaterial(const Material& material) = 0;

    // --- frame
    // The colour and depth that Clear writes.
    virtual void SetClearValues(float r, float g, float b, float a, double depth) = 0;
    // Clears the colour and depth buffers.
    virtual void Clear() = 0;
    // Clears the depth buffer only (a pass drawn in depth of its own).
    virtual void ClearDepth() {}
    // The window pixels the view maps to.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    // Limits drawing (and clearing) to a rectangle of window pixels, from
    // the bottom left; off lifts the limit (the rectangle is not read).
    virtual void SetScissor(bool on, int x, int y, int width, int height) = 0;
};

// Whether an image is smooth enough to draw its nearest texel instead of
// blending four: it has no alpha channel (blended edges need filtering) and
// no two neighbouring pixels differ by more than kSmoothStep in any channel,
// so the two ways differ by a step no one sees, while a software renderer
// fills the nearest texel about twice as fast. Backdrops are such images.
const int kSmoothStep = 6;
bool IsSmoothImage(const void* pixels, int width, int height, int32_t format);

// The window area in pixels that a submission covers: each triangle (quads
// split in two) taken through the column-major modelview and projection
// matrices into the viewport (x, y, width, height), clipped to it; back
// faces (clockwise in the window) are left out when cullBack, front faces
// when cullFront. Overlapping triangles count each time: it is the fill a
// renderer shades, not the area seen. Vertices behind the eye drop their
// triangle.
double CoveredArea(const Arrays& arrays, const float modelview[16], const float projection[16],
                   const int viewport[4], bool cullBack, bool cullFront);

// The backend every drawing call uses (GlBackend until one is installed).
Backend& Current();
// Installs a backend (not owned); null goes back to OpenGL.
void Install(Backend* backend);

// Installs a backend for a scope, then puts the previous one back.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend* backend);
    ~ScopedBackend();
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* previous_;
};

}  // namespace draw
