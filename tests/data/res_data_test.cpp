// The generated textures and model archives load the way the game loads
// them, and every control part carries the looks and the box the controls
// need.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/files/Filesys.h"
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/archive_fixtures.h"
#include "support/data_copy.h"
#include "support/mounted_data.h"
#include "engine/draw/gl/gl.h"

namespace {

// A copy of the built data folder, mounted.
class GeneratedResources : public test::MountedData {};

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
    struct Part {
        const char *archive, *name;
    } parts[] = {{"MODEL_UI", "body"},       {"MODEL_UI", "highlight"}, {"MODEL_UI", "extra"},
                 {"MODEL_UI", "point"},      {"MODEL_UI", "cursor"},    {"MODEL_UI", "mark"},
                 {"MODEL_UI", "box"},        {"MODEL_UI", "element_1"}, {"MODEL_UI", "element_2"},
                 {"MODEL_UI", "element_3"},  {"MODEL_UI", "element_4"}, {"MODEL_UI", "left"},
                 {"MODEL_UI", "right"},      {"MODEL_UI", "up"},        {"MODEL_UI", "down"},
                 {"MODEL_UI", "name_bar"},   {"MODEL_UI", "select"},    {"MODEL_UI", "list"},
                 {"MODEL_UI", "selection"},  {"MODEL_LIST", "body"},    {"MODEL_LIST", "name_bar"},
                 {"MODEL_LIST", "select"},   {"MODEL_LIST", "highlight"}, {"MODEL_LIST", "cursor"}};
    for (const Part& part : parts) {
        SCOPED_TRACE(testing::Message() << part.archive << "|" << part.name);
        object3D o(part.archive, part.name, "TEX_UI");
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

// The boxes the controls measure with: the edit field prints inside its
// cursor's box, the slider and scroll bar hang their ends beyond the body's,
// and the list's body spans all its rows (one unit high, scaled by their
// height) while a row bar stays within one 20-pixel line at scale 0.5.
TEST_F(GeneratedResources, PartBoxesFitTheControlsThatMeasureThem) {
    auto box = [](const char* archive, const char* name, area* out) {
        object3D o(archive, name, "TEX_UI");
        if (!o.model || !o.model->box) return false;
        *out = *o.model->box;
        return true;
    };
    area body, cursor, left, right, up, down, listBody, row;
    ASSERT_TRUE(box("MODEL_UI", "body", &body));
    ASSERT_TRUE(box("MODEL_UI", "cursor", &cursor));
    ASSERT_TRUE(box("MODEL_UI", "left", &left));
    ASSERT_TRUE(box("MODEL_UI", "right", &right));
    ASSERT_TRUE(box("MODEL_UI", "up", &up));
    ASSERT_TRUE(box("MODEL_UI", "down", &down));
    ASSERT_TRUE(box("MODEL_LIST", "body", &listBody));
    ASSERT_TRUE(box("MODEL_LIST", "name_bar", &row));

    // An edit field of aspect 2, as the screens use: its body spans
    // 2 x body.max.x each side.
    EXPECT_GT(cursor.max.x - cursor.min.x, 3.0f) << "room for a dozen characters at scale 0.22";
    EXPECT_LT(cursor.max.x, 2 * body.max.x);
    EXPECT_GT(cursor.min.x, 2 * body.min.x);
    EXPECT_GE(cursor.min.y, body.min.y);
    EXPECT_LT(cursor.max.y, body.max.y);

    // Ends: left from the body's lower left corner, right from its upper
    // right one, the arrows beyond the top and bottom edges.
    EXPECT_LE(left.max.x, 0.0f);
    EXPECT_GE(right.min.x, 0.0f);
    EXPECT_NEAR(left.max.y - left.min.y, body.max.y - body.min.y, 1e-5);
    EXPECT_GE(up.min.y, 0.0f);
    EXPECT_LE(down.max.y, 0.0f);

    EXPECT_FLOAT_EQ(listBody.max.y - listBody.min.y, 1.0f);
    EXPECT_LE((row.max.y - row.min.y) * 0.5f, 20.0f / 240);
}

TEST_F(GeneratedResources, TheStageBackdropIsSmoothAndThePanelsAreNot) {
    // The backdrop fills the whole view behind every screen: drawn by its
    // nearest texel it costs a software renderer about half. The panels
    // have sharp rims and stay filtered.
    draw::NullBackend backend;
    draw::ScopedBackend installed(&backend);
    ASSERT_NE(RES.Load("TEX_BACKGROUND", RES_TEXTURE), nullptr) << RES.error;
    EXPECT_EQ(backend.counts.uploads, 1u);
    EXPECT_EQ(backend.counts.nearestUploads, 1u);
    ASSERT_NE(RES.Load("TEX_PANEL", RES_TEXTURE), nullptr) << RES.error;
    EXPECT_EQ(backend.counts.uploads, 2u);
    EXPECT_EQ(backend.counts.nearestUploads, 1u);
}
