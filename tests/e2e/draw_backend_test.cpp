// The OpenGL drawing backend on a real window (Mesa under Xvfb): colour
// arrays, textures, the perspective projection with the depth test, and the
// one light, checked by reading pixels back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Draw.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "support/real_window.h"

namespace {

const int kWidth = 320, kHeight = 240;

struct Rgb {
    int r, g, b;
};

// The pixel at x, y from the bottom left, as OpenGL reads it.
Rgb PixelAt(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
}

std::string Show(const Rgb& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A counter-clockwise square of side 2h centred on (cx, cy) at depth z.
std::vector<float> Square(float cx, float cy, float z, float h) {
    return {cx - h, cy - h, z, cx + h, cy - h, z, cx + h, cy + h, z, cx - h, cy + h, z};
}

class GlDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
        std::string why;
        started_ = true;
        ASSERT_TRUE(test::OpenRealWindow(kWidth, kHeight, &why)) << why;
        draw::Backend& d = draw::Current();
        d.SetClearValues(0, 0, 0, 1, 1.0);
        d.Clear();
        d.SetEnabled(draw::kTexturing, false);
        d.SetColor(1, 1, 1, 1);
    }
    void TearDown() override {
        if (!started_) return;
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        test::CloseRealWindow();
    }
    void DrawQuad(const std::vector<float>& positions, const float* colours = nullptr,
                  const float* coords = nullptr, const float* normals = nullptr) {
        draw::Arrays a;
        a.positions = positions.data();
        a.colours = colours;
        a.texCoords = coords;
        a.normals = normals;
        a.count = 4;
        a.primitive = draw::kQuads;
        draw::Current().DrawArrays(a);
    }

    bool started_ = false;
};

TEST_F(GlDrawing, AColourArrayPaintsItsVerticesAndLeavesThePlainColourAlone) {
    const float red[16] = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    DrawQuad(Square(-0.5f, 0, 1, 0.3f), red);
    draw::Current().SetColor(0, 1, 0, 1);
    DrawQuad(Square(0.5f, 0, 1, 0.3f));
    const Rgb left = PixelAt(kWidth / 2 - kWidth * 3 / 16, kHeight / 2);
    const Rgb right = PixelAt(kWidth / 2 + kWidth * 3 / 16, kHeight / 2);
    EXPECT_GT(left.r, 240) << Show(left);
    EXPECT_LT(left.g, 10) << Show(left);
    EXPECT_GT(right.g, 240) << Show(right);
    EXPECT_LT(right.r, 10) << Show(right);
}

TEST_F(GlDrawing, AnUploadedTextureIsDrawnScaledByTheTextureMatrixAndDeleted) {
    draw::Backend& d = draw::Current();
    // 2 x 2 RGB: blue on the bottom row, yellow on the top.
    const unsigned char pixels[12] = {0, 0, 255, 0, 0, 255, 255, 255, 0, 255, 255, 0};
    const uint32_t name = d.CreateTexture();
    ASSERT_NE(name, 0u);
    d.UploadTexture(name, 2, 2, draw::kRGB, pixels);
    d.SetEnabled(draw::kTexturing, true);
    d.BindTexture(name);
    // Coordinates 0-2 scaled by 0.5 in the texture matrix cover the image once.
    const float coords[8] = {0, 0, 2, 0, 2, 2, 0, 2};
    d.SetMatrixMode(draw::kTexture);
    d.PushMatrix();
    d.Scale(0.5f, 0.5f, 1);
    DrawQuad(Square(0, 0, 1, 0.8f), nullptr, coords);
    d.PopMatrix();
    d.SetMatrixMode(draw::kModelview);
    const Rgb bottom = PixelAt(kWidth / 2, kHeight / 2 - kHeight / 4);
    const Rgb top = PixelAt(kWidth / 2, kHeight / 2 + kHeight / 4);
    EXPECT_GT(bottom.b, 200) << Show(bottom);
    EXPECT_LT(bottom.r, 60) << Show(bottom);
    EXPECT_GT(top.r, 200) << Show(top);
    EXPECT_LT(top.b, 60) << Show(top);
    d.DeleteTexture(name);
    EXPECT_EQ(GL_FALSE, glIsTexture(name));
}

TEST_F(GlDrawing, ThePerspectiveShrinksWithDistanceAndTheDepthTestKeepsTheNearest) {
    draw::Backend& d = draw::Current();
    d.SetMatrixMode(draw::kProjection);
    d.PushMatrix();
    d.LoadIdentity();
    d.Perspective(60, static_cast<double>(kWidth) / kHeight, 0.5, 50);
    d.SetMatrixMode(draw::kModelview);
    d.PushMatrix();
    d.LoadIdentity();
    d.SetEnabled(draw::kDepthTest, true);
    d.Clear();
    // Drawn far first, then near: both the same size in world units.
    d.SetColor(1, 0, 0, 1);
    DrawQuad(Square(0, 0, -2, 0.5f));
    d.SetColor(0, 0, 1, 1);
    DrawQuad(Square(0, 0, -8, 6.0f));  // behind the red one, filling the view
    d.SetEnabled(draw::kDepthTest, false);
    d.PopMatrix();
    d.SetMatrixMode(draw::kProjection);
    d.PopMatrix();
    d.SetMatrixMode(draw::kModelview);
    // tan(30 deg) * 2 = 1.15 half-height at z -2: the red square covers
    // 0.5 / 1.15 of the half-height around the centre.
    const Rgb centre = PixelAt(kWidth / 2, kHeight / 2);
    const Rgb outside = PixelAt(kWidth / 2, kHeight / 2 + kHeight * 3 / 10);
    EXPECT_GT(centre.r, 240) << "the nearer square wins: " << Show(centre);
    EXPECT_LT(centre.b, 10) << Show(centre);
    EXPECT_GT(outside.b, 240) << "the far square shows around it: " << Show(outside);
}

TEST_F(GlDrawing, TheLightShadesByNormalAndMaterial) {
    draw::Backend& d = draw::Current();
    draw::Light light;  // directional, from the viewer (+z)
    draw::Material material;
    material.ambient[0] = material.ambient[1] = material.ambient[2] = 0;
    material.diffuse[0] = 1;
    material.diffuse[1] = material.diffuse[2] = 0;
    d.SetLight(light);
    d.SetMaterial(material);
    d.SetEnabled(draw::kLighting, true);
    const float facing[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float away[12] = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
    DrawQuad(Square(-0.5f, 0, 1, 0.3f), nullptr, nullptr, facing);
    DrawQuad(Square(0.5f, 0, 1, 0.3f), nullptr, nullptr, away);
    d.SetEnabled(draw::kLighting, false);
    const Rgb lit = PixelAt(kWidth / 2 - kWidth * 3 / 16, kHeight / 2);
    const Rgb dark = PixelAt(kWidth / 2 + kWidth * 3 / 16, kHeight / 2);
    EXPECT_GT(lit.r, 200) << Show(lit);
    EXPECT_LT(lit.g, 20) << Show(lit);
    EXPECT_LT(dark.r, 30) << Show(dark);
}

}  // namespace
