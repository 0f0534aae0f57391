// The round screen's display controls on a real window with the game's own
// data: the prize wheel shows its coloured wedges, turns when spun and ends
// its spin once; the board shows a revealed letter on a lit tile.
// ZANTRIO_SHOT_DIR, when set, receives the frames as PNG files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "datagen/png_writer.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "support/frame_shot.h"
#include "support/real_window.h"

namespace {

const int kWidth = 800, kHeight = 600;

class RoundControlsShot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
        std::string why;
        ASSERT_TRUE(game_.Open(kWidth, kHeight, false, "zantrio-roundshot", &why)) << why;
        ResetGuiElements();
        InitGuiElements();
        VIDEO.referenceFrameTime = 1.0f / 35.0f;
        VIDEO.pointer = vertex(-1.3f, 0.97f, 0);
        GUI.ChangeScreen("ROUND_WND");
        Frames(60);
        ASSERT_NE(GUI.currentScreen, nullptr);
        ASSERT_STREQ(GUI.currentScreen->name, "ROUND_WND");
    }

    void TearDown() override {
        game_.Close();
        GAMEPLAY.Reset();
        ctrl_newpanel::ResetShared();
    }

    // Frames at a fixed 1/60 s; drawn only when asked (drawing is what
    // takes the time on a software renderer).
    void Frames(int n, bool drawn = true) { test::RealFrames(n, 1.0f / 60.0f, drawn); }

    // The frame as RGB rows from the top; written out when asked.
    std::vector<uint8_t> Shot(const char* name) { return test::ReadFrame(kWidth, kHeight, std::string("round_") + name); }

    // Pixel of a point in view units (x in [-4/3, 4/3], y in [-1, 1]).
    static int Px(float x) { return static_cast<int>((x + 4.0f / 3.0f) / (8.0f / 3.0f) * kWidth); }
    static int Py(float y) { return static_cast<int>((1.0f - y) / 2.0f * kHeight); }

    // Coarse colours inside a square around a point of the view.
    static std::set<int> Colours(const std::vector<uint8_t>& rgb, float x, float y, float half) {
        std::set<int> out;
        for (int py = Py(y + half); py <= Py(y - half); ++py)
            for (int px = Px(x - half); px <= Px(x + half); ++px) {
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
                const uint8_t* p = &rgb[(static_cast<size_t>(py) * kWidth + px) * 3];
                out.insert((p[0] >> 5) << 6 | (p[1] >> 5) << 3 | p[2] >> 5);
            }
        return out;
    }

    test::RealGameData game_;
};

TEST_F(RoundControlsShot, TheWheelShowsItsWedgesAndTurnsWhenSpun) {
    ctrl_newspin* wheel = dynamic_cast<ctrl_newspin*>(ROUND_WND[116]);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->body, nullptr);
    const vertex centre = wheel->body->position;
    const float r = wheel->scale * 0.6f;
    std::vector<uint8_t> still = Shot("still");
    EXPECT_GE(Colours(still, centre.x, centre.y, r).size(), 8u) << "the wedges' colours";
    wheel->StartSpinning(700);
    Frames(39, false);
    Frames(1);
    std::vector<uint8_t> turning = Shot("spinning");
    int changed = 0;
    for (int py = Py(centre.y + r); py <= Py(centre.y - r); ++py)
        for (int px = Px(centre.x - r); px <= Px(centre.x + r); ++px) {
            size_t i = (static_cast<size_t>(py) * kWidth + px) * 3;
            changed += std::abs(still[i] - turning[i]) + std::abs(still[i + 1] - turning[i + 1]) > 60;
        }
    EXPECT_GT(changed, 200) << "the wheel turned";
    for (int i = 0; i < 600 && wheel->remaining > 0; ++i) Frames(1, false);
    Frames(1);
    EXPECT_LE(wheel->remaining, 0);
    Shot("stopped");
}

TEST_F(RoundControlsShot, ARevealedTileShowsItsLetter) {
    ctrl_newpanel* tile = GAMEPLAY.tiles[1][3] ? GAMEPLAY.tiles[1][3] : dynamic_cast<ctrl_newpanel*>(ROUND_WND[11 + 14 + 3]);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->body, nullptr);
    tile->letter = 'W';
    tile->SetState(board::kHidden);
    Frames(9, false);
    Frames(1);
    const vertex at = tile->body->position;
    const float half = tile->scale * 0.4f;
    std::vector<uint8_t> hidden = Shot("hidden");
    tile->SetState(board::kShown);
    Frames(9, false);
    Frames(1);
    std::vector<uint8_t> shown = Shot("shown");
    EXPECT_GT(Colours(shown, at.x, at.y, half).size(), Colours(hidden, at.x, at.y, half).size())
        << "the letter's ink on the lit tile";
}

}  // namespace
