// Timer, frame-rate readout and hot key.
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/ctrl_timer.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

// The screen and the window both hold a key named "enter" with value 28. Both log under
// "Rec:enter", so only the argument ("press" or "window press") tells which one fired.
const char* kTimers = R"X(<gui start_screen="s">
  <screen name="s">
    <timer name="manual" value="3" show="5" auto="false" OnEnd="Rec(end)"/>
    <timer name="auto" value="0.5" OnEnd="Rec(auto end)"/>
    <key name="enter" value="28" OnPress="Rec(press)" OnRelease="Rec(release)" OnActive="Rec(active)"/>
    <key name="far" value="600" OnActive="Rec(far)"/>
    <key name="negative" value="-1" OnActive="Rec(negative)"/>
    <fps name="fps" response="0.1"/>
  </screen>
  <window name="w"><key name="enter" value="28" OnPress="Rec(window press)"/></window>
</gui>)X";

// The code the driver is given for the key that the layout lists as 28. The key test passes only
// if the input path maps 36 to 28.
const uint32_t kHostReturn = 36;

class TimerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(LoadScreens(kTimers)) << GUI.error;
        Frames(1);
        timer = Find<ctrl_timer>("s.manual");
        ASSERT_NE(timer, nullptr);
    }
    // Starts the countdown by hand from the full period. The not-drawn flag is set too, so that a
    // test can see the timer clear it.
    void Start(ctrl_timer* t) {
        t->remaining = t->period;
        t->AddFlags(CF_NOT_DRAWN, 0);
    }
    ctrl_timer* timer = nullptr;
};

TEST_F(TimerTest, CountsDownByTheCappedStepAndFiresOnceAtZero) {
    EXPECT_EQ(timer->remaining, 0);  // not automatic: idle until started
    Frames(5);
    EXPECT_TRUE(LogOf("Rec:manual").empty());
    Start(timer);
    // Frames of half a second count as 1/35 s each: at least 105 of them.
    int frames = 0;
    // 3 s at 1/35 s a frame is 105 frames, and float rounding may cost one more. The bound of 400
    // ends the loop if the timer never fires.
    while (LogOf("Rec:manual").empty() && frames < 400) {
        driver->Step(0.5);
        ++frames;
        if (frames == 1) {
            EXPECT_FALSE(timer->HasFlags(CF_NOT_DRAWN));  // 3 s is below "show" 5
        }
    }
    EXPECT_GE(frames, 105);
    EXPECT_LE(frames, 106);
    EXPECT_EQ(LogOf("Rec:manual"), Strings{"Rec:manual:end"});
    EXPECT_EQ(timer->remaining, 0);
    EXPECT_TRUE(timer->HasFlags(CF_NOT_DRAWN));
    // Frames after zero must not log a second end.
    driver->Steps(10, 0.5);
    EXPECT_EQ(LogOf("Rec:manual").size(), 1u);
}

TEST_F(TimerTest, FastFramesTakeTheirOwnLength) {
    Start(timer);
    // 3 s at 60 frames a second is 180 frames, with one either way for rounding.
    int frames = FramesUntil([&] { return !LogOf("Rec:manual").empty(); }, 400);  // 1/60 s frames
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 181);
}

TEST_F(TimerTest, AutomaticTimersStartWhenTheirScreenOpensAndRestartFromThePeriod) {
    ctrl_timer* a = Find<ctrl_timer>("s.auto");
    EXPECT_GT(a->remaining, 0);
    EXPECT_TRUE(a->HasFlags(CF_NOT_DRAWN));  // "show" 0: digits never shown
    Frames(10);
    // The ten frames before this used about a third of the 0.5 s. Back at the full period, the
    // timer needs some 30 frames again; without the restart about 20 would do.
    a->remaining = a->period;  // restarted while running
    int frames = FramesUntil([&] { return !LogOf("Rec:auto").empty(); }, 100);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    EXPECT_TRUE(a->HasFlags(CF_NOT_DRAWN));
    // Hidden, a timer is not run: it pauses.
    a->remaining = a->period;
    a->AddFlags(CF_HIDDEN, 0);
    // Twice the 30 frames that the countdown above took, so a timer still running would have
    // reached zero.
    Frames(60);
    EXPECT_FLOAT_EQ(a->remaining, a->period);
}

TEST_F(TimerTest, ShownSecondsRoundUpButNotPastAWholeSecond) {
    struct Case {
        float remaining;
        // A plain ceiling would show 3 for 2.005 and 1 for 0.005. The small slack keeps a sliver
        // above a whole second from showing the next digit.
        int shown;
    } cases[] = {{2.5f, 3}, {2.2f, 3}, {2.005f, 2}, {0.005f, 0}, {3.0f, 3}};
    for (const Case& c : cases) EXPECT_EQ(ctrl_timer::ShownSeconds(c.remaining), c.shown) << c.remaining;
}

TEST_F(TimerTest, KeyFiresPressHoldAndReleaseOnlyWhileOnTop) {
    Log().clear();
    driver->KeyDown(kHostReturn, '\r');
    Frames(1);
    Frames(9);
    driver->KeyUp(kHostReturn);
    Frames(1);
    Frames(2);
    EXPECT_EQ(LogOf("Rec:enter:press"), Strings{"Rec:enter:press"});
    EXPECT_EQ(LogOf("Rec:enter:release"), Strings{"Rec:enter:release"});
    // Ten frames with the key down plus the frame that sees the release make 11. The two frames
    // after it add nothing.
    EXPECT_EQ(LogOf("Rec:enter:active").size(), 11u);
    // Codes outside the input table never fire.
    EXPECT_TRUE(LogOf("Rec:far").empty());
    EXPECT_TRUE(LogOf("Rec:negative").empty());

    ASSERT_TRUE(GUI.OpenWindow("w"));
    Frames(1);
    Log().clear();
    driver->KeyDown(kHostReturn, '\r');
    Frames(1);
    driver->KeyUp(kHostReturn);
    Frames(1);
    // Compares everything logged under "Rec", so a press, hold or release from the screen's own
    // "enter" key would fail here too.
    EXPECT_EQ(LogOf("Rec"), Strings{"Rec:enter:window press"});
}

TEST_F(TimerTest, FrameRateConvergesAndSkipsFramesOfNoLength) {
    ctrl_fps* fps = Find<ctrl_fps>("s.fps");
    driver->Steps(200, 0.02);
    // Frames of 0.02 s are 50 a second; 200 of them give the smoothed reading time to settle.
    EXPECT_NEAR(fps->fps, 50, 0.5);
    EXPECT_NEAR(fps->maxFrameTime, 0.02, 0.001);
    // A rate taken from a frame of zero length would divide by zero, so such a frame must leave
    // the reading as it was.
    driver->Step(0.0);
    EXPECT_TRUE(std::isfinite(fps->fps));
    EXPECT_NEAR(fps->fps, 50, 0.5);
    driver->Step(0.1);
    EXPECT_NEAR(fps->maxFrameTime, 0.1, 0.001);
    char line[128];
    fps->Format(line, sizeof(line));
    EXPECT_EQ(std::string(line).find("GL FPS: "), 0u) << line;
    EXPECT_NE(std::string(line).find("Max: 100 ms"), std::string::npos) << line;
}

}  // namespace
}  // namespace guitest
