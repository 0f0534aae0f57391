/*
 * Stands in for OpenGL without drawing: it counts calls and keeps enough state to answer questions
 * about them. Matrix calls do the real arithmetic on three software stacks, chosen by the current
 * mode, so that DrawArrays can measure the window area of a submission when measureArea is on.
 * That measure depends on the matrices, viewport size and culling state set before the draw.
 * Translate, Rotate, Scale and the projections build a matrix and pass it to MultMatrix, which
 * counts each of them as one matrix call.
 */
#include "engine/draw/null/null_backend.h"

#include <cmath>

namespace draw {

namespace {

// In a 4x4 array the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
void Identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// m = m * b (column-major, as OpenGL multiplies the current matrix).
void Multiply(float m[16], const float b[16]) {
    // The product goes to a separate array because every element of m is still needed while the
    // sums are formed.
    float r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += static_cast<double>(m[4 * k + row]) * b[4 * c + k];
            r[4 * c + row] = static_cast<float>(sum);
        }
    for (int i = 0; i < 16; ++i) m[i] = r[i];
}

}  // namespace

NullBackend::NullBackend() {
    // Only the bottom matrix of each stack needs a value; PushMatrix fills a higher slot before it
    // is used.
    for (auto& stack : stacks_) Identity(stack[0]);
}

// The depth may count past the room of the stack; the slot is then held at the last one, so no
// write leaves the array.
float* NullBackend::Top() {
    const int s = StackIndex(mode_);
    return stacks_[s][depth_[s] < kStackRoom ? depth_[s] : kStackRoom - 1];
}

const float* NullBackend::TopOf(int s) const { return stacks_[s][depth_[s] < kStackRoom ? depth_[s] : kStackRoom - 1]; }

const float* NullBackend::Matrix(MatrixMode mode) const { return TopOf(StackIndex(mode)); }

void NullBackend::LoadIdentity() {
    ++counts.matrixCalls;
    Identity(Top());
}

void NullBackend::LoadMatrix(const float m[16]) {
    ++counts.matrixCalls;
    float* t = Top();
    for (int i = 0; i < 16; ++i) t[i] = m[i];
}

void NullBackend::MultMatrix(const float m[16]) {
    ++counts.matrixCalls;
    Multiply(Top(), m);
}

void NullBackend::Translate(float x, float y, float z) {
    float m[16];
    Identity(m);
    m[12] = x;
    m[13] = y;
    m[14] = z;
    MultMatrix(m);
}

void NullBackend::Rotate(float degrees, float x, float y, float z) {
    float m[16];
    Identity(m);
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
    // An axis of length zero has no direction, so the matrix stays the identity and the call is
    // still counted.
    if (length > 0) {
        const double ux = x / length, uy = y / length, uz = z / length;
        const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
        // Written column by column: 90 degrees about z gives a first column of (0, 1, 0), turning
        // the x axis onto y.
        const double r[9] = {t * ux * ux + c,      t * ux * uy + s * uz, t * ux * uz - s * uy,
                             t * ux * uy - s * uz, t * uy * uy + c,      t * uy * uz + s * ux,
                             t * ux * uz + s * uy, t * uy * uz - s * ux, t * uz * uz + c};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) m[4 * col + row] = static_cast<float>(r[3 * col + row]);
    }
    MultMatrix(m);
}

void NullBackend::Scale(float x, float y, float z) {
    float m[16];
    Identity(m);
    m[0] = x;
    m[5] = y;
    m[10] = z;
    MultMatrix(m);
}

void NullBackend::Ortho(double l, double r, double b, double t, double n, double f) {
    float m[16];
    Identity(m);
    // An empty box would divide by zero; the identity leaves the current matrix unchanged. For l =
    // 0 and r = 800, m[0] = 0.0025 and m[12] = -1, so x = 0 maps to -1 and x = 800 to 1.
    if (r != l && t != b && f != n) {
        m[0] = static_cast<float>(2 / (r - l));
        m[5] = static_cast<float>(2 / (t - b));
        m[10] = static_cast<float>(-2 / (f - n));
        m[12] = static_cast<float>(-(r + l) / (r - l));
        m[13] = static_cast<float>(-(t + b) / (t - b));
        m[14] = static_cast<float>(-(f + n) / (f - n));
    }
    MultMatrix(m);
}

void NullBackend::Perspective(double fovY, double aspect, double n, double f) {
    // As GlBackend's frustum: the box of the near plane from the angle.
    const double t = n * tan(fovY * 3.14159265358979323846 / 360.0), r = t * aspect;
    float m[16] = {};
    if (r != 0 && t != 0 && f != n) {
        m[0] = static_cast<float>(n / r);
        m[5] = static_cast<float>(n / t);
        m[10] = static_cast<float>(-(f + n) / (f - n));
        // Makes w the negated eye z, so points in front of the eye have the positive w that
        // CoveredArea requires.
        m[11] = -1;
        m[14] = static_cast<float>(-2 * f * n / (f - n));
    } else {
        Identity(m);
    }
    MultMatrix(m);
}

int NullBackend::StackIndex(MatrixMode mode) const {
    switch (mode) {
        case kProjection: return 1;
        case kTexture: return 2;
        default: return 0;
    }
}

void NullBackend::SetMatrixMode(MatrixMode mode) {
    ++counts.matrixCalls;
    mode_ = mode;
}

void NullBackend::PushMatrix() {
    ++counts.matrixCalls;
    const int s = StackIndex(mode_);
    // Taken before the depth grows. Once the stack is full, both pointers name the last slot and
    // there is nothing to copy.
    const float* below = TopOf(s);
    ++depth_[s];
    float* top = Top();
    if (top != below)
        for (int i = 0; i < 16; ++i) top[i] = below[i];
}

void NullBackend::PopMatrix() {
    ++counts.matrixCalls;
    int& d = depth_[StackIndex(mode_)];
    // A pop on the bottom matrix is counted as bad and changes nothing, so the depth never goes
    // below zero.
    if (d > 0)
        --d;
    else
        ++counts.badPops;
}

int NullBackend::Depth(MatrixMode mode) const { return depth_[StackIndex(mode)]; }

uint32_t NullBackend::CreateTexture() {
    ++counts.created;
    ++created_;
    // Names count upwards and a deleted one is not handed out again.
    return nextName_++;
}

void NullBackend::BindTexture(uint32_t name) {
    ++counts.binds;
    boundTexture = name;
}

void NullBackend::UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) {
    ++counts.uploads;
    // The same test GlBackend uses to pick its filter, so this counts the uploads that would be
    // drawn with the nearest texel.
    if (IsSmoothImage(pixels, width, height, format)) ++counts.nearestUploads;
    boundTexture = name;
}

void NullBackend::DeleteTexture(uint32_t name) {
    if (!name) return;
    ++counts.deleted;
    // Deletions beyond the number created still raise counts.deleted, but deleted_ never passes
    // created_.
    if (deleted_ < created_) ++deleted_;
}

void NullBackend::DrawArrays(const Arrays& a) {
    if (!a.positions || !a.count) return;
    ++counts.draws;
    if (scissorOn) ++counts.clippedDraws;
    // Counts vertices as submitted: a quad drawn as two triangles through 6 indices adds 6, not 4.
    counts.vertices += a.indices ? a.indexCount : a.count;
    if (measureArea) {
        // The origin can be 0 because moving the viewport does not change an area. The scissor is
        // not applied to the measure.
        const int viewport[4] = {0, 0, viewportWidth, viewportHeight};
        const bool culling = Enabled(kCulling);
        counts.area += CoveredArea(a, Matrix(kModelview), Matrix(kProjection), viewport,
                                   culling && cullFace_ == kCullBack, culling && cullFace_ == kCullFront);
    }
}

void NullBackend::SetColor(float r, float g, float b, float a) {
    ++counts.stateCalls;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

namespace {
// One separate bit for each capability, so that enabled_ holds them all; an unknown value gives 0
// and switches nothing.
unsigned Bit(Capability what) {
    switch (what) {
        case kTexturing: return 1;
        case kBlending: return 2;
        case kAlphaTest: return 4;
        case kDepthTest: return 8;
        case kCulling: return 16;
        case kLighting: return 32;
        case kNormalize: return 64;
    }
    return 0;
}
}  // namespace

void NullBackend::SetEnabled(Capability what, bool on) {
    ++counts.stateCalls;
    if (on)
        enabled_ |= Bit(what);
    else
        enabled_ &= ~Bit(what);
}

bool NullBackend::Enabled(Capability what) const { return (enabled_ & Bit(what)) != 0; }

void NullBackend::SetViewport(int, int, int width, int height) {
    ++counts.stateCalls;
    viewportWidth = width;
    viewportHeight = height;
}

void NullBackend::SetScissor(bool on, int x, int y, int width, int height) {
    ++counts.scissors;
    scissorOn = on;
    // Switching off keeps the last rectangle, as the arguments are not meaningful then.
    if (!on) return;
    scissor[0] = x;
    scissor[1] = y;
    scissor[2] = width;
    scissor[3] = height;
}

}  // namespace draw
