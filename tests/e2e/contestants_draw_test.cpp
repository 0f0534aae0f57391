// The round screen on a real window with three contestants on the podiums:
// their characters are drawn where the views stand, lit and textured in
// their profiles' looks, and a changed look is what the next frame shows.
// With ZANTRIO_SHOT_DIR set, the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include "support/data_copy.h"
#include "support/frame_shot.h"
#include "support/real_window.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "charsys/CharSys.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/data/Player.h"
#include "game/controls/control_kinds.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/vocabularies.h"

namespace {

const int kWidth = 640, kHeight = 480;

struct Pixel {
    int r, g, b;
};

class ContestantsOnRealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
        folder_ = test::MakeTempFolder("zantrio-contestants");
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(test::CopyBuiltData(folder_));
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        oldCwd_ = cwd;
        std::string why;
        started_ = true;
        ASSERT_TRUE(test::OpenRealWindow(kWidth, kHeight, &why)) << why;
        ConnectGame();  // the game data loads the characters as in the game
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init()) << RES.error;
        ASSERT_TRUE(TXT.Load()) << TXT.error;
        LoadTriggerVocabularies();
        ASSERT_TRUE(GUI.Load(NewControl)) << GUI.error;
        loaded_ = true;
        InitGuiElements();
        g_char_sys.Clear();
        GAME.LoadData();
        ASSERT_GT(g_char_sys.GetSkElemsNo(SK_SKIN), 0u);
        VIDEO.referenceFrameTime = 1.0f / 35;
        ASSERT_TRUE(GUI.ChangeScreen("ROUND_WND"));
        for (int i = 0; i < 300 && !(GUI.currentScreen && GUI.currentScreen->name &&
                                     std::string(GUI.currentScreen->name) == "ROUND_WND" && GUI.top == GUI.currentScreen);
             ++i)
            Frames(1);
        ASSERT_STREQ(GUI.currentScreen ? GUI.currentScreen->name : "", "ROUND_WND");

        // Three looks: a man with a beard, a woman, a man with glasses.
        const int sexes[3] = {0, 1, 0};
        const int skins[3][6] = {{0, 0, 0, 0, 1, -1}, {1, 0, 0, 0, -1, -1}, {3, 0, 0, 0, -1, 0}};
        const int textures[3][6] = {{0, 0, 0, 0, 0, -1}, {2, 1, 1, 1, -1, -1}, {1, 3, 3, 5, -1, 0}};
        for (int i = 0; i < 3; ++i) {
            players_[i].SetSex(sexes[i]);
            players_[i].SetSkeleton(0);
            for (unsigned part = 0; part < 6; ++part) {
                players_[i].SetSkin(skins[i][part], part);
                players_[i].SetTexture(textures[i][part], part);
            }
            views_[i] = dynamic_cast<ctrl_animation*>(ROUND_WND[98 + i]);
            ASSERT_NE(views_[i], nullptr) << "entry " << 98 + i;
        }
    }

    void TearDown() override {
        for (ctrl_animation* v : views_)
            if (v) v->SetPlayer(nullptr);
        if (loaded_) GUI.Release();
        g_char_sys.Clear();
        GAME.characterTextures.UnLoad();
        TXT.Release();
        RES.Release();
        FILESYS.Release();
        INPUT.Reset();
        if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) perror("chdir");
        if (!folder_.empty()) test::RemoveFolder(folder_);
        if (started_) test::CloseRealWindow();
    }

    void Frames(int n) { test::RealFrames(n, VIDEO.referenceFrameTime); }

    std::vector<uint8_t> Shot(const char* name) {
        return test::ReadFrame(kWidth, kHeight, std::string("contestants_") + name);
    }

    // Pixel coordinates (top row 0) of a point of view i's character, in
    // the character's own units (feet at y = -1, chest at about 0.3).
    void Where(int i, float x, float y, int& px, int& py) const {
        vertex at = views_[i]->AbsolutePosition();
        float s = views_[i]->scale;
        float vx = at.x + x * s, vy = at.y + y * s;
        px = static_cast<int>((vx / VIDEO.viewWidth + 0.5f) * kWidth);
        py = static_cast<int>((0.5f - vy / VIDEO.viewHeight) * kHeight);
    }
    static Pixel At(const std::vector<uint8_t>& rgb, int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
        return Pixel{p[0], p[1], p[2]};
    }
    // Pixels that differ between two frames inside a box around the
    // character of view i.
    int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int i) const {
        int x0, y0, x1, y1, n = 0;
        Where(i, -0.3f, 1.0f, x0, y0);
        Where(i, 0.3f, -0.6f, x1, y1);
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                Pixel p = At(a, x, y), q = At(b, x, y);
                if (abs(p.r - q.r) + abs(p.g - q.g) + abs(p.b - q.b) > 30) ++n;
            }
        return n;
    }

    std::string folder_, oldCwd_;
    bool started_ = false, loaded_ = false;
    tZTRPlayer players_[3];
    ctrl_animation* views_[3] = {nullptr, nullptr, nullptr};
};

TEST_F(ContestantsOnRealWindow, ThreeContestantsStandWhereTheirViewsAre) {
    // The round screen seats its first player at once (a fresh profile in
    // the default look): the empty frame is one with every view cleared.
    for (int i = 0; i < 3; ++i) views_[i]->SetPlayer(nullptr);
    Frames(2);
    std::vector<uint8_t> empty = Shot("empty");
    for (int i = 0; i < 3; ++i) views_[i]->SetPlayer(&players_[i]);
    Frames(20);
    std::vector<uint8_t> full = Shot("three");
    for (int i = 0; i < 3; ++i) {
        // A character covers a good part of its box: a head, a trunk, arms.
        EXPECT_GT(Changed(empty, full, i), 1500) << "contestant " << i + 1;
        // The head is lit skin, not black or flat grey.
        int hx, hy;
        Where(i, 0.0f, 0.8f, hx, hy);
        Pixel head = At(full, hx, hy);
        EXPECT_GT(head.r, 60) << "contestant " << i + 1;
        EXPECT_GT(head.r, head.b) << "contestant " << i + 1;
    }
}

TEST_F(ContestantsOnRealWindow, AChangedLookIsWhatTheNextFrameDraws) {
    for (int i = 0; i < 3; ++i) views_[i]->SetPlayer(&players_[i]);
    Frames(10);
    int cx, cy;
    Where(0, 0.0f, 0.3f, cx, cy);
    Pixel red = At(Shot("red_shirt"), cx, cy);  // outfit 1: a red shirt
    EXPECT_GT(red.r, red.b + 40);
    players_[0].SetTexture(4, 3);  // outfit 5: a blue shirt
    Frames(2);
    Pixel blue = At(Shot("blue_shirt"), cx, cy);
    EXPECT_GT(blue.b, blue.r + 40);
}

TEST_F(ContestantsOnRealWindow, ContestantsKeepMovingFromFrameToFrame) {
    for (int i = 0; i < 3; ++i) views_[i]->SetPlayer(&players_[i]);
    views_[0]->Play(15, 0, true);  // a clap
    Frames(5);
    std::vector<uint8_t> a = Shot("clap_start");
    usleep(400000);  // the characters follow their own clock
    Frames(5);
    std::vector<uint8_t> b = Shot("clap_later");
    EXPECT_GT(Changed(a, b, 0), 50);
}

}  // namespace
