// The real executable on the demo screen description, on an X server of its
// own, played with xdotool as a person would: hover a button, click the one
// that opens a window, drag the slider, type into the edit field, close the
// window and press the button that ends the game. The game must end with
// status 0 and leave its settings and game file in the per-user folder.
// Screenshots (xwd) between the steps show that each step reached the game.
#include "support/data_copy.h"
#include "support/x_game.h"

namespace fs = std::filesystem;

namespace {

using test::Changed;
using test::Pause;
using test::Shot;
using test::Spot;

const int kWindowWidth = 640, kWindowHeight = 480;  // the game's default window

// ---------------------------------------------------------------------------
// Where the controls stand, in pixels of the game's window (y down): the
// demo screen loaded in this process on the fake platform, from the same
// data the game reads.

struct DemoLayout {
    Spot widgets, quit, volume, name, close, panel;
    std::string error;
};

void MeasureOn(test::ScreensHere& screens, DemoLayout& layout) {
    screens.Driver().Steps(2);
    layout.widgets = screens.At("CONTROLS.widgets");
    layout.quit = screens.At("CONTROLS.quit");
    GUI.OpenWindow("WIDGETS_WND");
    screens.Driver().Steps(2);
    layout.volume = screens.At("WIDGETS_WND.volume");
    layout.name = screens.At("WIDGETS_WND.player_name");
    layout.close = screens.At("WIDGETS_WND.close");
    layout.panel = screens.At("WIDGETS_WND.panel");
}

// ---------------------------------------------------------------------------
// The private X server and the game on it, with the demo screens.

class DemoGame : public test::XGame {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-demo", kWindowWidth, kWindowHeight));
        ASSERT_TRUE(test::PointGuiAtDemo((app_ / "ZantrioData" / "Zantrio.xml").string()));
    }
};

TEST_F(DemoGame, HoverClickDragTypeAndQuitEndTheGameWithItsFilesSaved) {
    const DemoLayout at = test::MeasureScreens<DemoLayout>(app_ / "ZantrioData", kWindowWidth, kWindowHeight, MeasureOn);
    ASSERT_TRUE(at.error.empty()) << at.error;
    for (const Spot* s : {&at.widgets, &at.quit, &at.volume, &at.name, &at.close, &at.panel})
        ASSERT_TRUE(s->found) << "a control of the demo screen has no box";

    ASSERT_NO_FATAL_FAILURE(StartAndFindWindow());
    // Let the opening animations play out, pointer away from every control.
    ASSERT_TRUE(PointerAway());
    Pause(2.0);
    ASSERT_TRUE(StillRunning()) << "at start-up";
    const Shot start = Capture("start");
    ASSERT_TRUE(start.ok()) << "no screenshot of the game's window";
    ASSERT_EQ(start.width, kWindowWidth);
    ASSERT_EQ(start.height, kWindowHeight);

    // Hover: the button plays its hover look.
    ASSERT_TRUE(MoveTo(at.widgets.x, at.widgets.y));
    Pause(1.0);
    const Shot hovered = Capture("hovered");
    EXPECT_GT(Changed(start, hovered, at.widgets), 20) << "the button shows no hover";

    // Click: the window opens over the screen.
    ASSERT_TRUE(Click());
    Pause(2.0);
    const Shot opened = Capture("opened");
    const int panelArea = (at.panel.right - at.panel.left) * (at.panel.bottom - at.panel.top);
    EXPECT_GT(Changed(hovered, opened, at.panel), panelArea / 4) << "no window opened";

    // Drag the slider from near its left end to near its right end.
    const int y = at.volume.y, from = at.volume.left + (at.volume.right - at.volume.left) / 5;
    const int to = at.volume.right - (at.volume.right - at.volume.left) / 8;
    ASSERT_TRUE(MoveTo(from, y));
    Pause(0.4);
    ASSERT_TRUE(Do("mousedown 1"));
    Pause(0.3);
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(MoveTo(from + (to - from) * step / 6, y));
        Pause(0.1);
    }
    ASSERT_TRUE(Do("mouseup 1"));
    Pause(0.5);
    ASSERT_TRUE(MoveTo(at.close.x, at.panel.top + 2));  // off the slider
    Pause(0.5);
    const Shot dragged = Capture("dragged");
    EXPECT_GT(Changed(opened, dragged, at.volume), 20) << "the slider's thumb did not move";

    // Type into the edit field: a press starts editing, Return ends it.
    ASSERT_TRUE(ClickAt(at.name));
    Pause(0.3);
    ASSERT_TRUE(Do("type --delay 120 Ann"));
    ASSERT_TRUE(Do("key Return"));
    Pause(0.5);
    ASSERT_TRUE(MoveTo(at.close.x, at.panel.top + 2));
    Pause(0.5);
    const Shot typed = Capture("typed");
    EXPECT_GT(Changed(dragged, typed, at.name), 20) << "the typed text does not show";

    // Close the window: the screen under it shows again.
    ASSERT_TRUE(ClickAt(at.close));
    Pause(2.0);
    ASSERT_TRUE(PointerAway());
    Pause(1.0);
    const Shot closed = Capture("closed");
    EXPECT_LE(Changed(start, closed, at.close), Changed(opened, closed, at.close)) << "the window is still there";
    EXPECT_GT(Changed(opened, closed, at.panel), panelArea / 4) << "the window did not close";

    // The button that calls "ExitGame" ends the game.
    ASSERT_TRUE(ClickAt(at.quit));
    ASSERT_NO_FATAL_FAILURE(EndsCleanly(20, "the game did not end on its exit button"));

    // Both files written at quit: the settings again (same size, newer),
    // the game file for the first time.
    const fs::path saves = Saves();
    ASSERT_TRUE(fs::exists(saves / "Zantrio.set"));
    EXPECT_EQ(fs::file_size(saves / "Zantrio.set"), 40u);
    EXPECT_GT(fs::last_write_time(saves / "Zantrio.set"), settingsWritten_) << "the settings were not saved";
    EXPECT_TRUE(fs::exists(saves / "Zantrio.gam") && fs::file_size(saves / "Zantrio.gam") > 0)
        << "no game file in " << saves;
}

}  // namespace
