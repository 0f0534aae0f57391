// The first start in the real window: the game asks for a name before
// anything else; the name typed on the keyboard makes the profile (saved at
// once), the look editor shows its character turning in its view and a
// random look changes it, and the main menu then shows the player.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "support/x_game.h"

namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWidth = 640, kHeight = 480;

struct FirstStartLayout {
    Spot frame;   // the left edge of the name window's panel
    Spot field, ok;
    Spot view, random, done;
    Spot portrait, exit;
    std::string error;
};

void MeasureOn(test::ScreensHere& screens, FirstStartLayout& at) {
    GUI.ChangeScreen("MENU");
    screens.Driver().Steps(60);
    at.frame = test::LeftEdge(screens.At("ENTER_NAME.panel"), 12);
    at.field = screens.At("ENTER_NAME.EDIT_NAME");
    at.ok = screens.At("ENTER_NAME.ok");
    GUI.ChangeActiveWindow("EDIT_PROFILE");
    screens.Driver().Steps(60);
    at.view = screens.At("EDIT_PROFILE.view_frame");
    at.random = screens.At("EDIT_PROFILE.random");
    at.done = screens.At("EDIT_PROFILE.done");
    GUI.ChangeActiveWindow("MAIN_MENU");
    screens.Driver().Steps(60);
    at.portrait = screens.At("MAIN_MENU.player_frame");
    at.exit = screens.At("MAIN_MENU.menu_11");
}

// How far the colours the character wears differ between two shots, in
// percent of its pixels: those apart from the panel behind it (read near the
// box's left edge on the same row), sorted into 15 colour classes (12 hues;
// dark, light and pale greys); the share of classes that came (more than
// doubled) or went. Turning shows the same colours from another side and
// changes their shares less than that; a new look brings other colours.
int LookDistance(const Shot& a, const Shot& b, const Spot& box) {
    auto shares = [&box](const Shot& s) {
        std::vector<double> n(15, 0);
        double all = 0;
        for (int y = std::max(0, box.top); y <= std::min(s.height - 1, box.bottom); ++y) {
            const uint8_t* back = &s.rgb[(static_cast<size_t>(y) * s.width + std::max(0, box.left + 12)) * 3];
            for (int x = std::max(0, box.left + 12); x <= std::min(s.width - 1, box.right - 12); ++x) {
                const uint8_t* p = &s.rgb[(static_cast<size_t>(y) * s.width + x) * 3];
                if (std::abs(p[0] - back[0]) + std::abs(p[1] - back[1]) + std::abs(p[2] - back[2]) < 60) continue;
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                int k;
                if (hi < 40) {
                    k = 12;
                } else if (hi - lo < hi / 5) {
                    k = hi > 200 ? 13 : 14;
                } else {
                    const float d = static_cast<float>(hi - lo);
                    float h;
                    if (hi == p[0])
                        h = std::fmod((p[1] - p[2]) / d + 6.0f, 6.0f);
                    else if (hi == p[1])
                        h = (p[2] - p[0]) / d + 2.0f;
                    else
                        h = (p[0] - p[1]) / d + 4.0f;
                    k = std::min(11, static_cast<int>(h * 2.0f));
                }
                n[k] += 1;
                all += 1;
            }
        }
        for (double& v : n) v = all > 0 ? v / all : 0;
        return n;
    };
    if (!a.ok() || !b.ok()) return -1;
    const std::vector<double> na = shares(a), nb = shares(b);
    double came = 0, went = 0;
    for (size_t k = 0; k < na.size(); ++k) {
        if (nb[k] > 2 * na[k]) came += nb[k] - na[k];
        if (na[k] > 2 * nb[k]) went += na[k] - nb[k];
    }
    return static_cast<int>(std::max(came, went) * 100 + 0.5);
}

class FirstStart : public test::XGame {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-firststart", kWidth, kHeight)); }
};

TEST_F(FirstStart, ATypedNameMakesTheProfileTheEditorAndTheMenuShow) {
    const FirstStartLayout at = test::MeasureScreens<FirstStartLayout>(app_ / "ZantrioData", kWidth, kHeight, MeasureOn);
    ASSERT_TRUE(at.error.empty()) << at.error;
    for (const Spot* s : {&at.frame, &at.field, &at.ok, &at.view, &at.random, &at.done, &at.portrait, &at.exit})
        ASSERT_TRUE(s->found) << "a control of the flow has no box";

    ASSERT_NO_FATAL_FAILURE(StartPastTheIntro(at.frame, "no name is asked for"));
    // The name is typed as soon as its field shows: the intro, skipped,
    // does not come back over it.
    ASSERT_TRUE(StillWithin(at.field, 10));
    const Shot asked = Capture("asked");
    // Typing goes into the name field at once.
    ASSERT_TRUE(Do("type --delay 150 Zoe"));
    ASSERT_TRUE(ChangesWithin(asked, at.field, 10)) << "the name does not show in its field";
    const Shot typed = Capture("typed");
    ASSERT_TRUE(Do("key Return"));
    ASSERT_TRUE(ChangesWithin(typed, at.view, 30, false)) << "the look editor does not show";
    Pause(2.0);
    const Shot editor = Capture("editor");
    // The character turns in its view: in a second and a half (some 45
    // degrees) its outline moves far more than its idle loop moves it.
    Pause(1.5);
    const Shot turned = Capture("turned");
    const int turnedBy = Changed(editor, turned, at.view);
    EXPECT_GE(turnedBy, 600) << "the character does not turn in its view";
    // A random look: the character wears other colours (turning alone does
    // not: see LookDistance). A look drawn in the colours of the last one
    // (another hair style, the same clothes) is drawn again.
    int changed = 0;
    Shot looked = turned;
    for (int attempt = 0; attempt < 8 && changed < 15; ++attempt) {
        const Shot before = Capture("before");
        ASSERT_TRUE(ClickAt(at.random));
        ASSERT_TRUE(PointerAway());
        Pause(1.0);
        looked = Capture("random");
        changed = LookDistance(before, looked, at.view);
    }
    EXPECT_GE(changed, 15) << "the look does not change in the view";
    // Done (pressed again if a loaded machine let the press go by).
    bool menuShown = false;
    for (int attempt = 0; attempt < 3 && !menuShown; ++attempt) {
        ASSERT_TRUE(ClickAt(at.done));
        ASSERT_TRUE(PointerAway());
        menuShown = ChangesWithin(looked, at.exit, 10, true);
    }
    ASSERT_TRUE(menuShown) << "the main menu does not show";
    const Shot menu = Capture("menu");
    // Warmer than the panel and its rim.
    const int lit = test::CountPixels(menu, at.portrait, [](const uint8_t* p) { return p[0] > p[2] + 20; });
    EXPECT_GT(lit, 50) << "the main menu shows no character";

    // The profile was saved when it was made.
    GAME.Reset();
    GAME.SetSaveFolder((Saves().string() + "/").c_str());
    GAME.Load();
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 1u) << GAME.error;
    EXPECT_STREQ(GAME.players.GetZtrPlayer(0, 0)->name, "Zoe");
    EXPECT_NE(GAME.FirstPlayer(), nullptr);
    GAME.Reset();
}

}  // namespace
