/*
 * Holds the parts of the seam that make no OpenGL call themselves: the smooth-image test, the
 * covered-area measure and the choice of the current backend. CoveredArea takes each triangle from
 * model space to window pixels, skips it when culled, and has ClippedArea cut it to the viewport
 * before its area is added. Neither measure keeps state between calls. The current backend is one
 * plain pointer shared by the whole program, changed by Install and ScopedBackend and never null.
 */
#include "engine/draw/Draw.h"

#include <cmath>
#include <cstdlib>

#include "engine/draw/gl/gl_backend.h"

namespace draw {

// ---------------------------------------------------------------------------
// smooth images

bool IsSmoothImage(const void* pixels, int width, int height, int32_t format) {
    if (!pixels || format != kRGB || width <= 0 || height <= 0) return false;
    const uint8_t* p = static_cast<const uint8_t*>(pixels);
    const size_t row = static_cast<size_t>(width) * 3;
    // Channels are compared one by one: with a step of 6, values 100 and 106 are near, 100 and 107
    // are not.
    auto near = [](const uint8_t* a, const uint8_t* b) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kSmoothStep) return false;
        return true;
    };
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = p + row * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* q = line + 3 * static_cast<size_t>(x);
            // Looking right and down compares each neighbouring pair once. The bounds checks keep
            // the reads inside the image, so a single pixel counts as smooth.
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
    // For example, (0,0), (4,0), (0,4) cut to a box from 0 to 2 both ways: x <= 2 gives (0,0),
    // (2,0), (2,2), (0,4), then y <= 2 leaves the 2 x 2 square, area 4.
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
        // Called only when one end is inside and the other outside, so the ends differ along the
        // tested axis and the divisor is not zero.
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
    // Shoelace sum: its sign follows the winding, hence the fabs below; a triangle clipped away
    // entirely gives 0.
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
        // An index past the vertex array drops its triangle instead of reading beyond the
        // positions.
        if (k >= a.count) return false;
        const float* p = a.positions + 3 * static_cast<size_t>(k);
        double e[4], c[4];
        for (int r = 0; r < 4; ++r) e[r] = mv[r] * p[0] + mv[4 + r] * p[1] + mv[8 + r] * p[2] + mv[12 + r];
        for (int r = 0; r < 4; ++r) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
        if (c[3] <= 1e-12) return false;
        // Normalized coordinates run from -1 to 1: in a viewport 640 wide starting at 0, x = 0
        // lands on pixel 320.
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
                // Every second strip triangle winds the other way; swapping its first two corners
                // (i = 1 gives 2, 1, 3) keeps the facing test right.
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
// the current backend

namespace {
GlBackend sGl;
Backend* sCurrent = &sGl;
}  // namespace

Backend& Current() { return *sCurrent; }

void Install(Backend* backend) { sCurrent = backend ? backend : &sGl; }

// Scopes must end in reverse order of their start, since each one restores the pointer it found.
ScopedBackend::ScopedBackend(Backend* backend) : previous_(sCurrent) { Install(backend); }
ScopedBackend::~ScopedBackend() { sCurrent = previous_; }

}  // namespace draw
