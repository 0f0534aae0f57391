// The fill the counting backend measures: the window area each submission
// covers under the current matrices, clipped to the viewport, back faces
// left out when culling removes them.
#include <gtest/gtest.h>

#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"

namespace {

// A quad from (x0, y0) to (x1, y1) at depth z, counter-clockwise.
struct Quad {
    float p[12];
    Quad(float x0, float y0, float x1, float y1, float z = 0)
        : p{x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z} {}
    draw::Arrays Arrays() const {
        draw::Arrays a;
        a.positions = p;
        a.count = 4;
        a.primitive = draw::kQuads;
        return a;
    }
};

// The game's view: 8/3 x 2 units, depth 100, on an 800 x 600 window.
class DrawArea : public ::testing::Test {
protected:
    void SetUp() override {
        backend.measureArea = true;
        backend.SetViewport(0, 0, 800, 600);
        backend.SetMatrixMode(draw::kProjection);
        backend.LoadIdentity();
        backend.Ortho(-4.0 / 3, 4.0 / 3, -1, 1, -100, 0);
        backend.SetMatrixMode(draw::kModelview);
        backend.LoadIdentity();
        backend.SetEnabled(draw::kCulling, true);
        backend.SetCullFace(draw::kCullBack);
    }
    double AreaOf(const draw::Arrays& a) {
        backend.ResetCounts();
        backend.DrawArrays(a);
        return backend.counts.area;
    }
    draw::NullBackend backend;
};

TEST_F(DrawArea, QuadsCoverTheirWindowAreaClippedToTheView) {
    const struct {
        const char* what;
        Quad quad;
        double pixels;
    } cases[] = {
        {"the whole view", Quad(-4.0f / 3, -1, 4.0f / 3, 1), 800.0 * 600},
        {"twice the view, clipped", Quad(-8.0f / 3, -2, 8.0f / 3, 2), 800.0 * 600},
        {"the right half hanging out", Quad(0, -1, 8.0f / 3, 1), 400.0 * 600},
        {"one unit square", Quad(0, 0, 1, 1), 300.0 * 300},
        {"wholly outside", Quad(2, 2, 3, 3), 0},
        {"seen from behind (clockwise)", Quad(1, 0, 0, 1), 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(AreaOf(c.quad.Arrays()), c.pixels, 1.0) << c.what;
}

TEST_F(DrawArea, CullingDecidesWhichFacesCount) {
    const Quad back(1, 0, 0, 1);  // clockwise in the window
    backend.SetEnabled(draw::kCulling, false);
    EXPECT_NEAR(AreaOf(back.Arrays()), 300.0 * 300, 1.0);
    backend.SetEnabled(draw::kCulling, true);
    backend.SetCullFace(draw::kCullFront);
    EXPECT_NEAR(AreaOf(back.Arrays()), 300.0 * 300, 1.0);
    EXPECT_NEAR(AreaOf(Quad(0, 0, 1, 1).Arrays()), 0, 1e-9);
}

TEST_F(DrawArea, TheModelviewStackPlacesAndScalesWhatIsDrawn) {
    const Quad unit(0, 0, 1, 1);
    backend.PushMatrix();
    backend.Scale(0.5f, 0.5f, 1);
    EXPECT_NEAR(AreaOf(unit.Arrays()), 150.0 * 150, 1.0);
    backend.PushMatrix();
    backend.Translate(1, 0, 0);  // in the scaled frame: half a unit right, still inside
    backend.Rotate(90, 0, 0, 1);  // turned a quarter: still facing the viewer
    EXPECT_NEAR(AreaOf(unit.Arrays()), 150.0 * 150, 1.0);
    backend.Rotate(180, 0, 1, 0);  // turned over: its back to the viewer
    EXPECT_NEAR(AreaOf(unit.Arrays()), 0, 1e-9);
    backend.PopMatrix();
    backend.PopMatrix();
    EXPECT_NEAR(AreaOf(unit.Arrays()), 300.0 * 300, 1.0);
}

TEST_F(DrawArea, EveryPrimitiveAndIndexListCountsItsTriangles) {
    // The unit square as a strip, a fan, triangles and indexed triangles:
    // the same 300 x 300 pixels each time.
    const float strip[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    const float fan[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float triangles[18] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    draw::Arrays a;
    a.count = 4;
    a.positions = strip;
    a.primitive = draw::kTriangleStrip;
    EXPECT_NEAR(AreaOf(a), 90000, 1.0) << "strip";
    a.positions = fan;
    a.primitive = draw::kTriangleFan;
    EXPECT_NEAR(AreaOf(a), 90000, 1.0) << "fan";
    a.positions = fan;
    a.primitive = draw::kTriangles;
    a.indices = indices;
    a.indexCount = 6;
    EXPECT_NEAR(AreaOf(a), 90000, 1.0) << "indexed";
    a.indices = nullptr;
    a.positions = triangles;
    a.count = 6;
    EXPECT_NEAR(AreaOf(a), 90000, 1.0) << "triangles";
}

TEST_F(DrawArea, NothingIsMeasuredUnlessAsked) {
    backend.measureArea = false;
    EXPECT_EQ(AreaOf(Quad(-4.0f / 3, -1, 4.0f / 3, 1).Arrays()), 0);
    EXPECT_EQ(backend.counts.draws, 1u);
}

}  // namespace
