// The contestant view without a display: its gesture queue on a character
// whose animations are known, the shared timer, mover and camera, the
// profile's look, and what it submits to the drawing seam.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "charsys/CharSys.h"
#include "charsys/SkCharacter.h"
#include "charsys/SkTimer.h"
#include "charsys/Viewer.h"
#include "datagen/element_writer.h"
#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/data/Player.h"

namespace {

uint64_t gNow = 0;
uint64_t FakeClock() { return gNow; }

// Records what every draw submission saw.
class RecordingBackend : public draw::NullBackend {
public:
    struct Submission {
        bool textured;
        uint32_t texture;
        uint32_t indices;
        float yaw;  // degrees about the upright axis of the model-view matrix, in [0, 360)
    };
    void DrawArrays(const draw::Arrays& a) override {
        NullBackend::DrawArrays(a);
        const float* m = Matrix(draw::kModelview);
        float yaw = std::atan2(m[8], m[0]) * 180.0f / 3.14159265f;
        if (yaw < 0) yaw += 360;
        submissions.push_back(Submission{Enabled(draw::kTexturing), boundTexture, a.indexCount, yaw});
    }
    std::vector<Submission> submissions;
};

// A registry with a skeleton, the idle loop, a 1 s wave, a 2 s clap, and
// one rigid skin per body part name of the male look.
void FillRegistry() {
    g_char_sys.Clear();
    datagen::ElementWriter w;
    std::vector<datagen::SkeletonBone> bones(20);
    for (auto& b : bones) b.rotation = t_quat{0, 0, 0, 1};
    w.Skeleton("contestant", bones);
    auto animation = [&](const char* name, float duration) {
        datagen::AnimationData a;
        a.duration = duration;
        a.frames = 3;
        a.boneIndices = {0};
        a.keys = {{sChBone{{0, 0, 0}, {0, 0, 0, 1}}, sChBone{{1, 0, 0}, {0, 0, 0, 1}}, sChBone{{2, 0, 0}, {0, 0, 0, 1}}}};
        w.Animation(name, a);
    };
    animation("avatar_idle_02", 2.0f);
    animation("wave", 1.0f);
    animation("clap", 2.0f);
    datagen::SkinData s;
    s.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    s.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    s.texCoords = {0, 0, 1, 0, 0, 1};
    s.indices = {0, 1, 2};
    s.links = {{{0, 1}}, {{0, 1}}, {{0, 1}}};
    for (const char* name : {"hi_m_hair1", "hi_m_body_head", "hi_m_body_hands", "hi_m_body_torso", "hi_m_glasses1"})
        w.Skin(name, s);
    FILE* f = fmemopen(const_cast<uint8_t*>(w.Data().data()), w.Data().size(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(g_char_sys.LoadDataFromStream(f), 0);
    fclose(f);
}

class ContestantView : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 1000000;
        cTimer::SetTimeSource(FakeClock);
        FillRegistry();
        VIDEO.Reset();
        VIDEO.referenceFrameTime = 0.5f;
        player.SetSex(0);
        player.SetSkeleton(0);
        for (unsigned part = 0; part < 6; ++part) {
            player.SetSkin(part == 4 ? -1 : 0, part);
            player.SetTexture(part == 4 ? -1 : 0, part);
        }
        installed.reset(new draw::ScopedBackend(&backend));
    }
    void TearDown() override {
        installed.reset();
        g_char_sys.Clear();
        cTimer::SetTimeSource(nullptr);
        VIDEO.Reset();
    }
    // One frame of `seconds`: the clock moves, the view runs and draws.
    void Frame(ctrl_animation& view, float seconds) {
        gNow += static_cast<uint64_t>(seconds * 1e6f + 0.5f);
        VIDEO.frameTime = seconds;
        view.RunIdle();
        view.Draw();
    }
    std::string Playing(ctrl_animation& view) {
        int id = view.CurrentAnimation();
        return id < 0 ? "" : ctrl_animation::AnimationStr[id];
    }

    tZTRPlayer player;
    RecordingBackend backend;
    std::unique_ptr<draw::ScopedBackend> installed;
};

TEST_F(ContestantView, WithoutAPlayerNothingIsQueuedOrDrawn) {
    ctrl_animation view;
    view.Init(nullptr);
    EXPECT_EQ(view.Play(7, 0, true), 0);
    EXPECT_EQ(view.pendingGesture, -1);
    view.Draw();
    EXPECT_EQ(backend.counts.draws, 0u);
}

TEST_F(ContestantView, AnUnforcedSecondRequestKeepsTheFirstWhichStartsOnceAfterItsDelay) {
    ctrl_animation view;
    view.Init(nullptr);
    view.SetPlayer(&player);
    ASSERT_TRUE(view.StartAnimation(ctrl_animation::kIdleLoop, true, -1));
    EXPECT_EQ(view.Play(7, 1.5f, false), 7);
    EXPECT_EQ(view.Play(15, 0.1f, false), 7);
    for (int i = 0; i < 3; ++i) Frame(view, 0.5f);  // 1.5 s: the delay is used up but not below 0
    EXPECT_EQ(Playing(view), "avatar_idle_02");
    Frame(view, 0.5f);
    EXPECT_EQ(Playing(view), "wave");
    EXPECT_EQ(view.pendingGesture, -2);
    EXPECT_EQ(view.Character()->mode, PLAY_ONCE);
}

TEST_F(ContestantView, TheFrameTimeIsCappedWhileTheDelayRunsDown) {
    ctrl_animation view;
    view.Init(nullptr);
    view.SetPlayer(&player);
    view.StartAnimation(ctrl_animation::kIdleLoop, true, -1);
    view.Play(7, 1.0f, false);
    Frame(view, 5.0f);  // one long frame counts as the cap, 0.5 s
    EXPECT_EQ(Playing(view), "avatar_idle_02");
}

TEST_F(ContestantView, AnUnforcedGestureWaitsForARunningOneShotAndAForcedOneCutsIt) {
    ctrl_animation view;
    view.Init(nullptr);
    view.SetPlayer(&player);
    view.Play(15, 0, true);  // clap, 2 s
    Frame(view, 0.1f);
    Frame(view, 0.1f);
    ASSERT_EQ(Playing(view), "clap");
    view.pendingGesture = -1;  // as if nothing followed it
    view.Play(7, 0, false);
    Frame(view, 0.2f);
    EXPECT_EQ(Playing(view), "clap");  // not cut
    view.Play(7, 0, true);
    Frame(view, 0.1f);
    EXPECT_EQ(Playing(view), "wave");
}

TEST_F(ContestantView, AfterAGestureEndsTheIdleLoopPlays) {
    ctrl_animation view;
    view.Init(nullptr);
    view.SetPlayer(&player);
    view.Play(7, 0, true);  // the 1 s wave
    Frame(view, 0.1f);
    ASSERT_EQ(Playing(view), "wave");
    for (int i = 0; i < 20; ++i) Frame(view, 0.1f);
    EXPECT_EQ(Playing(view), "avatar_idle_02");
    EXPECT_EQ(view.Character()->mode, PLAY_LOOP);
    EXPECT_EQ(view.pendingGesture, -1);
}

TEST_F(ContestantView, SetPlayerDropsThePendingGesture) {
    ctrl_animation view;
    view.Init(nullptr);
    view.SetPlayer(&player);
    view.Play(7, 1, true);
    view.SetPlayer(&player);
    EXPECT_EQ(view.pendingGesture, -1);
    EXPECT_TRUE(view.shown);
    view.SetPlayer(nullptr);
    EXPECT_FALSE(view.shown);
}

TEST_F(ContestantView, DestroyingOneViewLeavesTheSharedObjectsToTheOthers) {
    ctrl_animation* first = new ctrl_animation();
    ctrl_animation second;
    first->Init(nullptr);
    second.Init(nullptr);
    cTimer* timer = g_timer;
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(g_camera, nullptr);
    ASSERT_NE(g_player, nullptr);
    delete first;
    EXPECT_EQ(g_timer, timer);
    EXPECT_NE(g_camera, nullptr);
    second.SetPlayer(&player);
    second.StartAnimation(ctrl_animation::kIdleLoop, true, -1);
    Frame(second, 0.25f);
    float before = g_timer->elapsed;
    Frame(second, 0.25f);
    EXPECT_FLOAT_EQ(g_timer->elapsed - before, 0.25f);
    EXPECT_GT(backend.counts.draws, 0u);
}

TEST_F(ContestantView, TheLastViewDestroyedDeletesTheSharedObjects) {
    {
        ctrl_animation a, b;
        a.Init(nullptr);
        b.Init(nullptr);
    }
    EXPECT_EQ(g_timer, nullptr);
    EXPECT_EQ(g_camera, nullptr);
    EXPECT_EQ(g_player, nullptr);
}

TEST_F(ContestantView, DrawsEverySkinnedPartIndexedAndAPartWithoutTextureUntextured) {
    tex2D torso;
    torso.textureName = 77;
    torso.u = torso.v = 1;
    tex2D* saved = GAME.characterTextures.textures[0][3][0];
    GAME.characterTextures.textures[0][3][0] = &torso;
    ctrl_animation view;
    view.Init(nullptr);
    view.SetPlayer(&player);
    Frame(view, 0.1f);
    GAME.characterTextures.textures[0][3][0] = saved;
    // Hair, head, hands, torso and glasses; no facial hair (-1).
    ASSERT_EQ(backend.submissions.size(), 5u);
    int textured = 0;
    for (const auto& s : backend.submissions) {
        EXPECT_EQ(s.indices, 3u);
        if (s.textured) {
            ++textured;
            EXPECT_EQ(s.texture, 77u);
        }
    }
    EXPECT_EQ(textured, 1);
    EXPECT_EQ(backend.Depth(draw::kModelview), 0);
    EXPECT_EQ(backend.Depth(draw::kTexture), 0);
    EXPECT_TRUE(backend.Enabled(draw::kTexturing));
    EXPECT_FALSE(backend.Enabled(draw::kLighting));
}

TEST_F(ContestantView, TheProfilesLookDressesTheCharacter) {
    cSkCharacter c;
    tex2D hair;
    tex2D* saved = GAME.characterTextures.textures[0][0][2];
    GAME.characterTextures.textures[0][0][2] = &hair;
    player.SetTexture(2, 0);
    player.SetSkin(25, 5);  // 20 or more: the glasses slot stays as it is
    player.SetTexture(-1, 5);
    player.SetTexture(7, 1);  // beyond the head's textures: the head's texture stays
    cSkin* head = static_cast<cSkin*>(g_char_sys.GetSkElem(SK_SKIN, "hi_m_body_head"));
    head->texture.handle = &hair;
    c.SetSkin(BP_GLASSES, head);
    player.Apply(&c);
    GAME.characterTextures.textures[0][0][2] = saved;
    EXPECT_EQ(c.GetSkeleton(), g_char_sys.GetSkElem(SK_SKELETON, 0u));
    ASSERT_NE(c.GetSkin(BP_HAIR), nullptr);
    EXPECT_STREQ(c.GetSkin(BP_HAIR)->GetName(), "hi_m_hair1");
    EXPECT_EQ(c.GetSkin(BP_HAIR)->texture.handle, &hair);
    EXPECT_STREQ(c.GetSkin(BP_TORSO)->GetName(), "hi_m_body_torso");
    EXPECT_EQ(c.GetSkin(BP_FACE_HAIR), nullptr);
    EXPECT_EQ(c.GetSkin(BP_GLASSES), head);
    EXPECT_EQ(head->texture.handle, &hair);
}

// The look editor's view turns its character by its speed times the capped
// frame step; a view without a speed keeps it facing the viewer, and a view
// opened again starts facing the viewer.
TEST_F(ContestantView, AViewWithATurnSpeedTurnsItsCharacterFrameByFrame) {
    struct Case {
        const char* speed;  // the attribute; null: none
        float seconds;      // each frame's length (the step is capped at 0.5 s)
        float yaws[3];      // the character's turn drawn in three frames
    };
    const Case cases[] = {
        {nullptr, 0.1f, {180, 180, 180}},
        {"30", 0.1f, {183, 186, 189}},
        {"30", 2.0f, {195, 210, 225}},  // a long frame turns it by the cap only
        {"-90", 0.1f, {171, 162, 153}},
        {"400", 0.5f, {20, 220, 60}},   // past a whole turn it goes round again
        {"nan", 0.1f, {180, 180, 180}},
        {"1e30", 0.1f, {180, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed ? c.speed : "(none)");
        TiXmlElement element("animation");
        if (c.speed) element.SetAttribute("turn_speed", c.speed);
        ctrl_animation view;
        view.Init(&element);
        view.SetPlayer(&player);
        for (float expected : c.yaws) {
            backend.submissions.clear();
            Frame(view, c.seconds);
            ASSERT_FALSE(backend.submissions.empty());
            for (const auto& s : backend.submissions) EXPECT_NEAR(s.yaw, expected, 0.05f);
        }
        // Closed and opened again: it faces the viewer.
        view.Release();
        EXPECT_EQ(view.TurnAngle(), 0.0f);
        view.Load();
        backend.submissions.clear();
        view.Draw();
        ASSERT_FALSE(backend.submissions.empty());
        EXPECT_NEAR(backend.submissions[0].yaw, 180, 0.05f);
        view.Release();
    }
}

TEST_F(ContestantView, SkinCountsFollowTheNamePrefixes) {
    const char* const prefixes[2] = {"hi_m_", "hi_f_"};
    const char* const parts[6] = {"hair", "body_head", "body_hands", "body_torso", "facehair", "glasses"};
    int32_t counts[2][6];
    contestant_characters::CountSkins(counts, prefixes, parts);
    EXPECT_EQ(counts[0][0], 1);
    EXPECT_EQ(counts[0][3], 1);
    EXPECT_EQ(counts[0][4], 0);
    EXPECT_EQ(counts[1][0], 0);
}

}  // namespace
