#include "engine/draw/Draw.h"

#include <cmath>
#include <cstdlib>

#include "engine/draw/gl/gl.h"

namespace draw {

// ---------------------------------------------------------------------------
// OpenGL

void GlBackend::SetMatrixMode(MatrixMode mode) { glMatrixMode(static_cast<GLenum>(mode)); }
void GlBackend::PushMatrix() { glPushMatrix(); }
void GlBackend::PopMatrix() { glPopMatrix(); }
void GlBackend::LoadIdentity() { glLoadIdentity(); }
void GlBackend::LoadMatrix(const float m[16]) { glLoadMatrixf(m); }
void GlBackend::MultMatrix(const float m[16]) { glMultMatrixf(m); }
void GlBackend::Translate(float x, float y, float z) { glTranslatef(x, y, z); }
void GlBackend::Rotate(float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); }
void GlBackend::Scale(float x, float y, float z) { glScalef(x, y, z); }

void GlBackend::Ortho(double left, double right, double bottom, double top, double zNear, double zFar) {
    glOrtho(left, right, bottom, top, zNear, zFar);
}

void GlBackend::Perspective(double fovY, double aspect, double zNear, double zFar) {
    const double top = zNear * tan(fovY * 3.14159265358979323846 / 360.0);
    const double right = top * aspect;
    glFrustum(-right, right, -top, top, zNear, zFar);
}

uint32_t GlBackend::CreateTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

void GlBackend::BindTexture(uint32_t name) { glBindTexture(GL_TEXTURE_2D, name); }

void GlBackend::UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    // RGB rows of odd widths are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, static_cast<GLenum>(format), GL_UNSIGNED_BYTE,
                 pixels);
    const GLfloat filter = IsSmoothImage(pixels, width, height, format) ? GL_NEAREST : GL_LINEAR;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlBackend::DeleteTexture(uint32_t name) {
    if (!name) return;
    GLuint object = name;
    glDeleteTextures(1, &object);
}

namespace {
// Switches one client array on with its pointer, or off.
void ClientArray(GLenum kind, bool on) {
    if (on)
        glEnableClientState(kind);
    else
        glDisableClientState(kind);
}
}  // namespace

void GlBackend::DrawArrays(const Arrays& a) {
    if (!a.positions || !a.count) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, a.positions);
    ClientArray(GL_TEXTURE_COORD_ARRAY, a.texCoords != nullptr);
    if (a.texCoords) glTexCoordPointer(2, GL_FLOAT, 0, a.texCoords);
    ClientArray(GL_NORMAL_ARRAY, a.normals != nullptr);
    if (a.normals) glNormalPointer(GL_FLOAT, 0, a.normals);
    ClientArray(GL_COLOR_ARRAY, a.colours != nullptr);
    if (a.colours) glColorPointer(4, GL_FLOAT, 0, a.colours);
    if (a.indices)
        glDrawElements(static_cast<GLenum>(a.primitive), static_cast<GLsizei>(a.indexCount), GL_UNSIGNED_INT,
                       a.indices);
    else
        glDrawArrays(static_cast<GLenum>(a.primitive), 0, static_cast<GLsizei>(a.count));
    // A colour array leaves the current colour undefined: the next plain
    // draw must not inherit its last vertex.
    if (a.colours) glDisableClientState(GL_COLOR_ARRAY);
}

void GlBackend::SetColor(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    alpha_ = a;
}

void GlBackend::SetEnabled(Capability what, bool on) {
    const GLenum cap = static_cast<GLenum>(what);
    if (on) {
        glEnable(cap);
        if (what == kLighting) glEnable(GL_LIGHT0);
    } else {
        glDisable(cap);
    }
}

void GlBackend::SetBlendMode(BlendMode mode) {
    glBlendFunc(GL_SRC_ALPHA, mode == kBlendAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void GlBackend::SetAlphaThreshold(float threshold) { glAlphaFunc(GL_GREATER, threshold); }
void GlBackend::SetCullFace(CullFace face) { glCullFace(static_cast<GLenum>(face)); }
void GlBackend::SetFilledFront() { glPolygonMode(GL_FRONT, GL_FILL); }
void GlBackend::SetDepthWrite(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }

void GlBackend::SetLight(const Light& l) {
    glLightfv(GL_LIGHT0, GL_POSITION, l.position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, l.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, l.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, l.specular);
}

void GlBackend::SetMaterial(const Material& m) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

void GlBackend::SetClearValues(float r, float g, float b, float a, double depth) {
    glClearColor(r, g, b, a);
    glClearDepth(depth);
}

void GlBackend::Clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
void GlBackend::ClearDepth() { glClear(GL_DEPTH_BUFFER_BIT); }

void GlBackend::SetViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

// ---------------------------------------------------------------------------
// smooth images

bool IsSmoothImage(const void* pixels, int width, int height, int32_t format) {
    if (!pixels || format != kRGB || width <= 0 || height <= 0) return false;
    const uint8_t* p = static_cast<const uint8_t*>(pixels);
    const size_t row = static_cast<size_t>(width) * 3;
    auto near = [](const uint8_t* a, const uint8_t* b) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kSmoothStep) return false;
        return true;
    };
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = p + row * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* q = line + 3 * static_cast<size_t>(x);
            if (x + 1 < width && !near(q, q + 3)) return false;
            if (y + 1 < height && !near(q, q + row)) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// covered area

namespace {

struct Point {
    double x, y;
};

// Area of a triangle clipped to the box [x0, x1] x [y0, y1].
double ClippedArea(const Point triangle[3], double x0, double y0, double x1, double y1) {
    // Sutherland-Hodgman against the four sides: at most 7 corners.
    Point a[8], b[8];
    int n = 3;
    for (int i = 0; i < 3; ++i) a[i] = triangle[i];
    for (int side = 0; side < 4 && n > 0; ++side) {
        auto inside = [&](const Point& p) {
            switch (side) {
                case 0: return p.x >= x0;
                case 1: return p.x <= x1;
                case 2: return p.y >= y0;
                default: return p.y <= y1;
            }
        };
        auto cross = [&](const Point& p, const Point& q) {
            const double edge = side == 0 ? x0 : side == 1 ? x1 : side == 2 ? y0 : y1;
            const double t = side < 2 ? (edge - p.x) / (q.x - p.x) : (edge - p.y) / (q.y - p.y);
            return Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Point& p = a[(i + n - 1) % n];
            const Point& q = a[i];
            if (inside(q)) {
                if (!inside(p)) b[m++] = cross(p, q);
                b[m++] = q;
            } else if (inside(p)) {
                b[m++] = cross(p, q);
            }
        }
        n = m;
        for (int i = 0; i < n; ++i) a[i] = b[i];
    }
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = a[i];
        const Point& q = a[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) * 0.5;
}

}  // namespace

double CoveredArea(const Arrays& a, const float mv[16], const float pr[16], const int vp[4], bool cullBack,
                   bool cullFront) {
    if (!a.positions || !a.count) return 0;
    const uint32_t n = a.indices ? a.indexCount : a.count;
    // Window position of vertex i of the submission; false behind the eye.
    auto window = [&](uint32_t i, Point& out) {
        const uint32_t k = a.indices ? a.indices[i] : i;
        if (k >= a.count) return false;
        const float* p = a.positions + 3 * static_cast<size_t>(k);
        double e[4], c[4];
        for (int r = 0; r < 4; ++r) e[r] = mv[r] * p[0] + mv[4 + r] * p[1] + mv[8 + r] * p[2] + mv[12 + r];
        for (int r = 0; r < 4; ++r) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
        if (c[3] <= 1e-12) return false;
        out.x = vp[0] + (c[0] / c[3] + 1) * 0.5 * vp[2];
        out.y = vp[1] + (c[1] / c[3] + 1) * 0.5 * vp[3];
        return true;
    };
    double total = 0;
    auto triangle = [&](uint32_t i0, uint32_t i1, uint32_t i2) {
        Point t[3];
        if (!window(i0, t[0]) || !window(i1, t[1]) || !window(i2, t[2])) return;
        const double twice = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
        if (twice > 0 ? cullFront : cullBack) return;  // counter-clockwise faces the viewer
        total += ClippedArea(t, vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3]);
    };
    switch (a.primitive) {
        case kTriangles:
            for (uint32_t i = 0; i + 2 < n; i += 3) triangle(i, i + 1, i + 2);
            break;
        case kTriangleStrip:
            for (uint32_t i = 0; i + 2 < n; ++i) {
                if (i % 2)
                    triangle(i + 1, i, i + 2);
                else
                    triangle(i, i + 1, i + 2);
            }
            break;
        case kTriangleFan:
            for (uint32_t i = 1; i + 1 < n; ++i) triangle(0, i, i + 1);
            break;
        case kQuads:
            for (uint32_t i = 0; i + 3 < n; i += 4) {
                triangle(i, i + 1, i + 2);
                triangle(i, i + 2, i + 3);
            }
            break;
    }
    return total;
}

// ---------------------------------------------------------------------------
// counting

namespace {

void Identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// m = m * b (column-major, as OpenGL multiplies the current matrix).
void Multiply(float m[16], const float b[16]) {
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
    for (auto& stack : stacks_) Identity(stack[0]);
}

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
    if (length > 0) {
        const double ux = x / length, uy = y / length, uz = z / length;
        const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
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
    const float* below = TopOf(s);
    ++depth_[s];
    float* top = Top();
    if (top != below)
        for (int i = 0; i < 16; ++i) top[i] = below[i];
}

void NullBackend::PopMatrix() {
    ++counts.matrixCalls;
    int& d = depth_[StackIndex(mode_)];
    if (d > 0)
        --d;
    else
        ++counts.badPops;
}

int NullBackend::Depth(MatrixMode mode) const { return depth_[StackIndex(mode)]; }

uint32_t NullBackend::CreateTexture() {
    ++counts.created;
    ++created_;
    return nextName_++;
}

void NullBackend::BindTexture(uint32_t name) {
    ++counts.binds;
    boundTexture = name;
}

void NullBackend::UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) {
    ++counts.uploads;
    if (IsSmoothImage(pixels, width, height, format)) ++counts.nearestUploads;
    boundTexture = name;
}

void NullBackend::DeleteTexture(uint32_t name) {
    if (!name) return;
    ++counts.deleted;
    if (deleted_ < created_) ++deleted_;
}

void NullBackend::DrawArrays(const Arrays& a) {
    if (!a.positions || !a.count) return;
    ++counts.draws;
    counts.vertices += a.indices ? a.indexCount : a.count;
    if (measureArea) {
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

// ---------------------------------------------------------------------------
// the current backend

namespace {
GlBackend sGl;
Backend* sCurrent = &sGl;
}  // namespace

Backend& Current() { return *sCurrent; }

void Install(Backend* backend) { sCurrent = backend ? backend : &sGl; }

ScopedBackend::ScopedBackend(Backend* backend) : previous_(sCurrent) { Install(backend); }
ScopedBackend::~ScopedBackend() { sCurrent = previous_; }

}  // namespace draw
