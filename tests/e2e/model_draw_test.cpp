// Models with their textures on a real window with Mesa's OpenGL: a padded
// RGB texture of odd width on a quad shows each texel where the texture
// coordinates put it, and the generated control and screen models draw.
#include <gtest/gtest.h>

#include "support/data_window.h"
#include "support/frame_shot.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/model_writer.h"
#include "datagen/png_writer.h"
#include "engine/files/Filesys.h"
#include "engine/Input.h"
#include "engine/Object3D.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "game/main.h"
#include "app/GameMain.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "platform/platform.h"

namespace {

// The view is 8/3 units wide and 2 high, so at this 4:3 size one unit is 120 pixels both ways.
// Another shape would make the two scales differ.
const int kWidth = 320, kHeight = 240;

// Maps view x in [-4/3, 4/3) to a column: 0 gives 160, -0.6 gives 88. Nothing is clamped, and x =
// 4/3 gives 320, one past the last column.
int PixelX(float x) { return static_cast<int>((x + 4.0f / 3.0f) / (8.0f / 3.0f) * kWidth); }
// Rows count upwards from y = -1, so y = 0.3 gives row 156.
int PixelY(float y) { return static_cast<int>((y + 1.0f) / 2.0f * kHeight); }

// Three by two texels: red, green, blue over yellow, cyan, magenta.
const uint8_t kTexels[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                  {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};

class ModelsOnRealWindow : public test::DataOnRealWindow {
protected:
    ModelsOnRealWindow() : DataOnRealWindow("zantrio-models", kWidth, kHeight, false) {}

    // The generated textures and models, plus a quad and a small texture
    // of known texels.
    void Generate(datagen::DataSet& set) override {
        ASSERT_TRUE(datagen::WriteTextures(set));
        ASSERT_TRUE(datagen::WriteModels(set));
        // Flattens the table to 18 bytes, three per texel, with the row of red, green and blue
        // first.
        std::vector<uint8_t> rgb;
        for (const auto& row : kTexels)
            for (const auto& texel : row) rgb.insert(rgb.end(), texel, texel + 3);
        set.Add("TEST_TEXELS", "test/texels.png", datagen::EncodePNG8(3, 2, 3, rgb), true, false, "test");
        // One texel wide: RGB rows of 3 bytes, which GL reads right only
        // with an unpack alignment of 1.
        set.Add("TEST_NARROW", "test/narrow.png", datagen::EncodePNG8(1, 3, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255}),
                false, true, "test");
        // The mesh spans -1 to 1 on both axes, so a scale set on the object is the quad's half
        // width and half height in view units.
        datagen::QxrModel quad;
        quad.name = "quad";
        quad.hasBox = true;
        quad.boxMin = datagen::Vec3(-1, -1, 0);
        quad.boxMax = datagen::Vec3(1, 1, 0);
        quad.animations = {datagen::StillAnimation("idle", datagen::QuadMesh(-1, -1, 1, 1, 0))};
        set.Add("TEST_MODELS", "test/quad.qxr", datagen::MakeQXR({quad}), false, true, "test");
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DataOnRealWindow::SetUp());
        // A skip in the base SetUp is no fatal failure, so the macro above lets it pass. Without
        // this return the GL calls below would still run.
        if (IsSkipped()) return;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // White leaves the texels' colours unchanged where GL multiplies them by the current
        // colour.
        glColor4f(1, 1, 1, 1);
    }

    std::vector<unsigned char> ReadBack() { return test::ReadRgba(kWidth, kHeight); }

    // Four bytes a pixel: column 160 of row 130 starts at byte 167040. The pointer is good only
    // while the vector lives, and x and y must lie inside the window.
    static const unsigned char* At(const std::vector<unsigned char>& rgba, int x, int y) {
        return &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    }
};

TEST_F(ModelsOnRealWindow, EachTexelLandsWhereItsCoordinatesPutIt) {
    object3D o("TEST_MODELS", "quad", "TEST_TEXELS");
    // Fatal, because the lines below go through the texture pointer.
    ASSERT_EQ(o.kind, unsigned(OBJ_MODEL_TEXTURE)) << RES.error;
    ASSERT_NE(o.texture->textureName, 0u);
    EXPECT_EQ(o.texture->width, 4);  // padded: the image covers 3/4 of it
    EXPECT_FLOAT_EQ(o.texture->u, 0.75f);
    o.SetPosition(vertex(0, 0, 50));
    // Puts the quad's edges at x = ±0.9 and y = ±0.6.
    o.SetScale(vertex(0.9f, 0.6f, 1));
    ASSERT_TRUE(o.SetAnimation("idle", ANIM_STATIC, 0));
    EXPECT_EQ(o.Draw(), ANIM_WAITING);
    ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    std::vector<unsigned char> rgba = ReadBack();

    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "texel " << i << "," << j);
            // The middle of each texel on the quad: x is -0.6, 0 or 0.6, and y is 0.3 for the
            // first row and -0.3 for the second. Sampling there keeps clear of the borders between
            // colours.
            const float x = -0.9f + 1.8f * (i + 0.5f) / 3, y = 0.6f - 1.2f * (j + 0.5f) / 2;
            const unsigned char* px = At(rgba, PixelX(x), PixelY(y));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], kTexels[j][i][k], 24) << "channel " << k;
        }
    // The right edge repeats the last column, not the padding's black.
    const unsigned char* edge = At(rgba, PixelX(0.88f), PixelY(0.3f));
    // Blue is the last texel of the top row. At x = 0.88 the sample lies 0.47 of a texel past that
    // texel's centre, so linear filtering into black padding would leave about 136.
    EXPECT_GT(edge[2], 200);
    // Outside the quad: the clear colour.
    const unsigned char* outside = At(rgba, PixelX(1.1f), PixelY(0));
    EXPECT_LT(outside[0] + outside[1] + outside[2], 10);
}

TEST_F(ModelsOnRealWindow, NarrowRgbRowsAreUnpackedByteByByte) {
    object3D o("TEST_MODELS", "quad", "TEST_NARROW");
    ASSERT_EQ(o.kind, unsigned(OBJ_MODEL_TEXTURE)) << RES.error;
    // Three rows are padded to four.
    EXPECT_EQ(o.texture->height, 4);
    o.SetPosition(vertex(0, 0, 50));
    o.SetScale(vertex(0.5f, 0.9f, 1));
    ASSERT_TRUE(o.SetAnimation("idle", ANIM_STATIC, 0));
    o.Draw();
    std::vector<unsigned char> rgba = ReadBack();
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        // The rows' middles fall at y = 0.6, 0 and -0.6, from the top down.
        const unsigned char* px = At(rgba, PixelX(0), PixelY(0.9f - 1.8f * (j + 0.5f) / 3));
        // Row j is pure in channel j: red, then green, then blue.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], k == j ? 255 : 0, 24) << "channel " << k;
    }
}

TEST_F(ModelsOnRealWindow, GeneratedModelsDraw) {
    struct Case {
        const char *archive, *model, *texture;
        float scale;
    } cases[] = {{"MODEL_UI", "body", "TEX_UI", 0.5f},         {"MODEL_PANEL", "body", "TEX_PANEL", 0.5f},
                 {"MODEL_BACKGROUND", "body", "TEX_BACKGROUND", 1}, {"MODEL_LOGO", "wheel", "TEX_WHEEL", 0.6f},
                 {"MODEL_LOGO", "body", "TEX_LOGO", 0.5f},     {"MODEL_TILE", "body", "TEX_TILE", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archive << "|" << c.model);
        // Without this the previous model's pixels could pass the middle check for a model that
        // draws nothing.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        object3D o(c.archive, c.model, c.texture);
        // A fatal failure here ends the whole test, so the cases after it do not run; the trace
        // names the one that failed.
        ASSERT_EQ(o.kind, unsigned(OBJ_MODEL_TEXTURE)) << RES.error;
        o.SetPosition(vertex(0, 0, 50));
        o.SetScale(c.scale);
        ASSERT_TRUE(o.SetAnimation("idle", ANIM_LOOP, 0));
        o.Draw();
        ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        std::vector<unsigned char> rgba = ReadBack();
        // Ten rows above the exact centre, at about y = 0.08.
        const unsigned char* centre = At(rgba, kWidth / 2, kHeight / 2 + 10);
        EXPECT_GT(centre[0] + centre[1] + centre[2], 40) << "the model's middle is drawn";
        const unsigned char* corner = At(rgba, 2, 2);
        // The corner pixel is near (-1.32, -0.98) in view units. A model at full scale may reach
        // it, so only the smaller ones must leave it black.
        if (c.scale < 1) {
            EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << "nothing beyond the model";
        }
    }
}

}  // namespace
