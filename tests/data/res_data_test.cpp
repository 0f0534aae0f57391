// The generated textures and model archives load the way the game loads
// them, and every control part carries the looks and the box the controls
// need.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Filesys.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/archive_fixtures.h"
#include "engine/gl.h"

namespace {

// A copy of the built data folder, mounted: releasing the file table
// rewrites the archive, which must never touch the build's own.
class GeneratedResources : public testing::Test {
protected:
    void SetUp() override {
        const std::string built = std::string(ZANTRIO_BINARY_DIR) + "/ZantrioData";
        ASSERT_FALSE(fixtures::ReadAll(built + "/Zantrio.xml").empty()) << "no generated data in " << built;
        std::string copy = "cp -r '" + built + "/.' '" + dir_.Path() + "'";
        ASSERT_EQ(system(copy.c_str()), 0);
        in_.reset(new fixtures::InFolder(dir_.Path()));
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init());
        VIDEO.Reset();
    }
    void TearDown() override {
        RES.Release();
        FILESYS.Release();
        in_.reset();
    }

    fixtures::TempDir dir_;
    std::unique_ptr<fixtures::InFolder> in_;
};

const char* const kControlLooks[] = {"idle",      "open",  "close",     "inactive", "hover_start",
                                     "hover",     "hover_end", "select", "check"};

}  // namespace

TEST_F(GeneratedResources, EveryTextureLoads) {
    struct Case {
        const char* label;
        int width, height, format;
    } cases[] = {{"TEX_UI", 256, 256, GL_RGBA},          {"TEX_UI_GOLD", 256, 256, GL_RGBA},
                 {"TEX_PANEL", 256, 256, GL_RGB},        {"TEX_BACKGROUND", 1024, 512, GL_RGB},
                 {"TEX_VIGNETTE", 128, 128, GL_RGB},     {"TEX_WHEEL", 256, 256, GL_RGBA},
                 {"TEX_LOGO", 256, 128, GL_RGBA},        {"TEX_TILE", 128, 64, GL_RGB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tex2D* t = static_cast<tex2D*>(RES.Load(c.label, RES_TEXTURE));
        ASSERT_NE(t, nullptr) << RES.error;
        EXPECT_EQ(t->width, c.width);
        EXPECT_EQ(t->height, c.height);
        EXPECT_EQ(t->pixelFormat, c.format);
        RES.Free(t);
    }
}

TEST_F(GeneratedResources, ControlPartsHaveEveryLookAndABox) {
    const char* const parts[] = {"body", "highlight", "extra", "point", "cursor", "mark", "box",
                                 "element_1", "element_2", "element_3", "element_4"};
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        object3D o("MODEL_UI", part, "TEX_UI");
        ASSERT_EQ(o.kind, unsigned(OBJ_MODEL_TEXTURE)) << RES.error;
        ASSERT_NE(o.model->box, nullptr);
        EXPECT_LT(o.model->box->min.x, o.model->box->max.x);
        EXPECT_LT(o.model->box->min.y, o.model->box->max.y);
        for (const char* look : kControlLooks) {
            EXPECT_TRUE(o.SetAnimation(look, ANIM_ONCE, 0)) << look;
            ASSERT_NE(o.anim, nullptr);
            ASSERT_GT(o.anim->meshes.count, 0u) << look;
            EXPECT_GT(o.anim->meshes[0].count, 0u) << look;
        }
    }
}

TEST_F(GeneratedResources, ScreenModelsLoadWithTheirTextures) {
    struct Case {
        const char *archive, *model, *texture;
        const char* animations[3];
    } cases[] = {{"MODEL_PANEL", "body", "TEX_PANEL", {"idle", "open", "close"}},
                 {"MODEL_BACKGROUND", "body", "TEX_BACKGROUND", {"idle", "open", "close"}},
                 {"MODEL_LOGO", "body", "TEX_LOGO", {"idle", "open", "close"}},
                 {"MODEL_LOGO", "wheel", "TEX_WHEEL", {"idle", "spin", "open"}},
                 {"MODEL_TILE", "body", "TEX_TILE", {"idle", "turn", "open"}},
                 {"MODEL_UI", "box", "TEX_UI_GOLD", {"idle", "turn", "close"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archive << "|" << c.model);
        object3D o(c.archive, c.model, c.texture);
        ASSERT_EQ(o.kind, unsigned(OBJ_MODEL_TEXTURE)) << RES.error;
        for (const char* name : c.animations) EXPECT_TRUE(o.SetAnimation(name, ANIM_LOOP, 0)) << name;
        EXPECT_NE(o.Draw(), ANIM_NOTHING);
    }
}
