// The video window and its frame step, driven headless on the fake platform.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/draw/Draw.h"
#include "engine/draw/gl/gl_backend.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "host/MacDisplay.h"
#include "host/MacGlobals.h"
#include "platform/clock.h"
#include "platform/fake/fake_platform.h"
#include "support/frame_driver.h"

namespace {

// A 4:3 view, the same shape as the 640x480 window used below.
const float kViewW = 8.0f / 3.0f, kViewH = 2.0f;

// Sleeps recorded from this point on.
class SleepWatch {
public:
    SleepWatch() : start_(plat::fake::SleepCount()) {}
    size_t Count() const { return size_t(plat::fake::SleepCount() - start_); }
    uint64_t Last() const { return plat::fake::Sleeps().back(); }

private:
    size_t start_;
};

// Counts what the video window asks of the sounds.
class CountingSounds : public VideoSounds {
public:
    void StopExistingSounds() override { ++stops; }
    void ResumeExistingSounds() override { ++resumes; }
    int stops = 0, resumes = 0;
};

TEST(Video, FirstFrameTimeCountsFromWindowCreation) {
    test::FrameDriver driver;
    // Time passing between creation and the first turn belongs to the first frame.
    plat::fake::AdvanceClock(20000);
    // 20000 microseconds before the turn and 30 ms in it make the 0.050 checked next.
    ASSERT_TRUE(driver.Step(0.030));
    EXPECT_NEAR(0.050, VIDEO.frameTime, 1e-6);
    ASSERT_TRUE(driver.Step(0.010));
    EXPECT_NEAR(0.010, VIDEO.frameTime, 1e-6);
    EXPECT_EQ(2, VIDEO.frameCount);
}

TEST(Video, FrameTimeIsUncappedAndTheStepIsCapped) {
    test::FrameDriver driver;
    driver.Step(0.5);
    EXPECT_NEAR(0.5, VIDEO.frameTime, 1e-6);
    // The cap is 1/35 of a second. Only the step is held to it; frameTime keeps the measured 0.5.
    EXPECT_FLOAT_EQ(0.028571429f, VIDEO.FrameStep());
    driver.Step(0.01);
    EXPECT_NEAR(0.01, VIDEO.FrameStep(), 1e-6);
}

TEST(Video, ActiveFrameDrawsSwapsAndAdvancesInput) {
    test::FrameDriver driver;
    int swaps = plat::fake::SwapCount();
    INPUT.SendEvent(57, 1);
    SleepWatch sleeps;
    ASSERT_TRUE(driver.Step());
    EXPECT_EQ(1, VIDEO.frameCount);
    EXPECT_EQ(swaps + 1, plat::fake::SwapCount());
    // An event posts 1 for a fresh press, and the end of a drawn frame advances it to 2, held.
    EXPECT_EQ(2, INPUT[57]);
    EXPECT_EQ(0u, sleeps.Count());
}

TEST(Video, QuitRequestEndsTheLoopWithoutDrawingOrAdvancingInput) {
    test::FrameDriver driver;
    driver.Step(0.02);
    // Taken after one normal frame, so that any clock update in the quitting turn, which is given
    // 50 ms, would change it.
    const float lastFrameTime = VIDEO.frameTime;
    int swaps = plat::fake::SwapCount();
    driver.MoveMouse(10, 10);
    driver.Press();
    driver.QuitRequest();
    EXPECT_FALSE(driver.Step(0.05));
    EXPECT_EQ(1, INPUT[128]);  // the press was posted, not advanced
    // Index 151 holds the code of the key just pressed, here 128, until the next advance clears
    // it.
    EXPECT_EQ(128, INPUT[151]);
    EXPECT_EQ(1, VIDEO.frameCount);
    EXPECT_EQ(swaps, plat::fake::SwapCount());
    EXPECT_EQ(lastFrameTime, VIDEO.frameTime);  // no clock update either
    // The request stands.
    EXPECT_FALSE(driver.Step());
}

TEST(Video, SystemLockStopsDrawingAndInputAndPausesSoundsOnce) {
    test::FrameDriver driver;
    CountingSounds sounds;
    InstallVideoSounds(&sounds);
    struct Uninstall {
        ~Uninstall() { InstallVideoSounds(nullptr); }
    } uninstall;
    driver.Step();
    const int frames = VIDEO.frameCount;
    const int swaps = plat::fake::SwapCount();
    const int stops = sounds.stops, resumes = sounds.resumes;

    INPUT.SendEvent(57, 1);  // pressed this frame when the focus goes
    driver.FocusLost();
    SleepWatch sleeps;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(driver.Step(0));
        EXPECT_FALSE(VIDEO.active);
        EXPECT_EQ(frames, VIDEO.frameCount);
        EXPECT_EQ(swaps, plat::fake::SwapCount());
        EXPECT_EQ(1, INPUT[57]);
        EXPECT_EQ(57, INPUT[151]);
        EXPECT_EQ(static_cast<size_t>(i + 1), sleeps.Count());
        EXPECT_EQ(10000u, sleeps.Last());
        if (i > 0) {
            EXPECT_NEAR(0.010, VIDEO.frameTime, 1e-6);  // the previous turn's sleep
        }
    }
    EXPECT_EQ(stops + 1, sounds.stops);
    EXPECT_EQ(resumes, sounds.resumes);

    // A repeated focus-lost changes nothing; regaining the focus resumes.
    driver.FocusLost();
    driver.Step(0);
    EXPECT_EQ(stops + 1, sounds.stops);
    driver.FocusGained();
    ASSERT_TRUE(driver.Step());
    EXPECT_TRUE(VIDEO.active);
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
    EXPECT_EQ(frames + 1, VIDEO.frameCount);
    EXPECT_EQ(swaps + 1, plat::fake::SwapCount());
    EXPECT_EQ(resumes + 1, sounds.resumes);
    EXPECT_EQ(2, INPUT[57]);
    EXPECT_EQ(0, INPUT[151]);
    EXPECT_EQ(5u, sleeps.Count());
}

TEST(Video, SetActivePausesAndResumesOnlyOnAChange) {
    CountingSounds sounds;
    InstallVideoSounds(&sounds);
    std::unique_ptr<video> v(new video());
    // A new video already counts as active, so this is no change and must not resume anything.
    v->SetActive(true);
    EXPECT_EQ(0, sounds.resumes);
    v->SetActive(false);
    v->SetActive(false);
    EXPECT_EQ(1, sounds.stops);
    EXPECT_FALSE(v->active);
    v->SetActive(true);
    v->SetActive(true);
    EXPECT_EQ(1, sounds.resumes);
    EXPECT_TRUE(v->active);
    // The installed pointer outlives the test, while sounds is a local. Left in place, it would
    // dangle for the next test.
    InstallVideoSounds(nullptr);
}

TEST(Video, ConvertCoordMapsPixelsIntoTheCentredView) {
    std::unique_ptr<video> v(new video());
    v->viewWidth = kViewW;
    v->viewHeight = kViewH;
    v->viewDepth = 100;
    v->ResizeWindow(640, 480);
    // The origin is the window's centre and y points up, while pixel rows count down. For 160,
    // 360: x = (160/640 - 1/2) * width = -width/4 and y = (1/2 - 360/480) * height = -height/4.
    struct Case {
        int x, y;
        float vx, vy;
    } cases[] = {
        {320, 240, 0, 0},
        {0, 0, -kViewW / 2, kViewH / 2},
        {640, 480, kViewW / 2, -kViewH / 2},
        {160, 360, -kViewW / 4, -kViewH / 4},
        {-320, 720, -kViewW, -kViewH},  // outside the window: same mapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        vertex p = v->ConvertCoord(c.x, c.y);
        EXPECT_NEAR(c.vx, p.x, 1e-6);
        EXPECT_NEAR(c.vy, p.y, 1e-6);
        EXPECT_EQ(0.0f, p.z);
    }
    // A distance has no centre to subtract, only the scale and the flip of y: 64/640 is a tenth of
    // the width, and -48/480 a tenth of the height upwards.
    vertex d = v->ConvertDist(64, -48);
    EXPECT_NEAR(kViewW / 10, d.x, 1e-6);
    EXPECT_NEAR(kViewH / 10, d.y, 1e-6);
}

// A full screen of a size the display has no mode for fills the desktop
// (1920x1080 here): the view is drawn into the middle of it, its height the
// screen's, with the pointer mapped through the same rectangle.
TEST(Video, ViewKeepsItsShapeInAWindowOfAnotherShape) {
    const int w = 1920, h = 1080;
    video v;
    v.viewWidth = 8.0f / 3.0f;
    v.viewHeight = 2;
    v.ResizeWindow(static_cast<unsigned>(w), static_cast<unsigned>(h));
    EXPECT_EQ(v.viewportX, 240);
    EXPECT_EQ(v.viewportY, 0);
    EXPECT_EQ(v.viewportWidth, 1440);
    EXPECT_EQ(v.viewportHeight, 1080);
    const vertex topLeft = v.ConvertCoord(240, 0), middle = v.ConvertCoord(960, 540), right = v.ConvertCoord(1680, 1080);
    EXPECT_NEAR(topLeft.x, -4.0f / 3.0f, 1e-4);
    EXPECT_NEAR(topLeft.y, 1.0f, 1e-4);
    EXPECT_NEAR(middle.x, 0, 1e-4);
    EXPECT_NEAR(middle.y, 0, 1e-4);
    EXPECT_NEAR(right.x, 4.0f / 3.0f, 1e-4);
    EXPECT_NEAR(right.y, -1.0f, 1e-4);
    EXPECT_NEAR(v.ConvertDist(1440, 0).x, 8.0f / 3.0f, 1e-4);
    // A window of the view's shape is used whole.
    v.ResizeWindow(800, 600);
    EXPECT_EQ(v.viewportX, 0);
    EXPECT_EQ(v.viewportWidth, 800);
    EXPECT_EQ(v.viewportHeight, 600);
    // A tall one gets bars above and below.
    v.ResizeWindow(800, 1000);
    EXPECT_EQ(v.viewportY, 200);
    EXPECT_EQ(v.viewportHeight, 600);
    EXPECT_NEAR(v.ConvertCoord(400, 200).y, 1.0f, 1e-4);
}

TEST(Video, ConvertWithoutAWindowSizeGivesTheOrigin) {
    std::unique_ptr<video> v(new video());
    v->viewWidth = kViewW;
    v->viewHeight = kViewH;
    // One zero side is enough to give the origin for both components, so no division by zero
    // reaches the caller as infinity or NaN.
    struct Size {
        unsigned w, h;
    } sizes[] = {{0, 0}, {640, 0}, {0, 480}};
    for (const Size& s : sizes) {
        v->ResizeWindow(s.w, s.h);
        for (vertex p : {v->ConvertCoord(100, 100), v->ConvertDist(5, 5)}) {
            EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
            EXPECT_EQ(vertex(), p);
        }
    }
}

TEST(Video, WithoutAContextResizeOnlyRecordsAndTheRestDoesNothing) {
    // Clears what earlier tests left on the fake platform, so that the count of living contexts
    // below starts from none.
    plat::fake::Reset();
    std::unique_ptr<video> v(new video());
    v->ResizeWindow(800, 600);
    EXPECT_EQ(800u, v->windowWidth);
    EXPECT_EQ(600u, v->windowHeight);
    EXPECT_EQ(nullptr, v->context);
    const int interval = plat::fake::LastSwapInterval();
    v->SetVSync(true);
    v->SetVSync(false);
    EXPECT_EQ(interval, plat::fake::LastSwapInterval());
    v->Release();
    v->Release();
    EXPECT_EQ(nullptr, v->context);
    EXPECT_EQ(0, plat::fake::ContextsAlive());
}

TEST(Video, SetVSyncAndReleaseWithAContext) {
    test::FrameDriver driver;
    ASSERT_NE(nullptr, VIDEO.context);
    VIDEO.SetVSync(false);
    EXPECT_EQ(0, plat::fake::LastSwapInterval());
    VIDEO.SetVSync(true);
    EXPECT_EQ(1, plat::fake::LastSwapInterval());
    EXPECT_EQ(1, plat::fake::ContextsAlive());
    VIDEO.Release();
    EXPECT_EQ(nullptr, VIDEO.context);
    EXPECT_EQ(0, plat::fake::ContextsAlive());
    VIDEO.SetVSync(false);  // nothing left to set
    // Still the 1 set before the release: the call with false did not reach the platform.
    EXPECT_EQ(1, plat::fake::LastSwapInterval());
    VIDEO.ResizeWindow(320, 200);
    EXPECT_EQ(320u, VIDEO.windowWidth);
}

// Without a swap that waits for the display the frame step sleeps to the
// refresh rate (60 Hz here): frames of 5 ms of work come at 16.667 ms
// intervals, and a minute of them does not drift; a slow frame starts a new
// rhythm rather than a burst of catching up. With vertical sync taken by the
// driver nothing sleeps.
TEST(Video, FramesArePacedWhenTheSwapDoesNotWait) {
    struct Case {
        const char* what;
        bool vsync, refused, paced;
    } cases[] = {
        {"vertical sync refused", true, true, true},
        {"vertical sync off", false, false, true},
        {"vertical sync taken", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FrameDriver driver;
        // The refusal is in force only while SetVSync asks for the interval; it is lifted at once
        // so that it cannot affect later cases or tests.
        plat::fake::RefuseSwapInterval(c.refused);
        VIDEO.SetVSync(c.vsync);
        plat::fake::RefuseSwapInterval(false);
        ASSERT_TRUE(driver.Step(0.005));  // the rhythm starts
        SleepWatch sleeps;
        const uint64_t start = plat::Microseconds();
        const int frames = 3600;
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(driver.Step(0.005));
        const uint64_t span = plat::Microseconds() - start;
        if (!c.paced) {
            EXPECT_EQ(sleeps.Count(), 0u);
            // The fake swap takes no time, so without sleeps the clock moves by the 5 ms of work
            // alone.
            EXPECT_EQ(span, frames * 5000u);
            continue;
        }
        EXPECT_EQ(sleeps.Count(), static_cast<size_t>(frames));
        // An error of just 1 microsecond per frame would add up to 3600 over the run and miss this
        // tolerance, so each sleep has to make up for the rounding of the ones before.
        EXPECT_NEAR(static_cast<double>(span), frames * 16667.0, 1000.0);  // a minute within a millisecond
        EXPECT_NEAR(VIDEO.frameTime, 0.016667, 1e-4);
        // A slow frame: no sleep after it, then the rhythm again.
        SleepWatch afterSlow;
        ASSERT_TRUE(driver.Step(0.100));
        // 100 ms of work is well past the 16.667 ms interval, so there is nothing left to wait
        // for.
        EXPECT_EQ(afterSlow.Count(), 0u);
        ASSERT_TRUE(driver.Step(0.005));
        ASSERT_TRUE(driver.Step(0.005));
        EXPECT_EQ(afterSlow.Count(), 2u);
        // What is left of the interval after the work: 16667 - 5000 = 11667 microseconds. Catching
        // up on the slow frame would have made this shorter.
        EXPECT_NEAR(static_cast<double>(afterSlow.Last()), 11667.0, 2.0);
    }
}

TEST(Video, CreateGlWindowRecordsTheViewAndThePointer) {
    test::FrameDriver driver;
    VIDEO.Release();
    // Values 133 and 134 are the mouse position in pixels. At 0, 0 in a view of 4 by 3 the pointer
    // must come out at -4/2 and 3/2.
    INPUT.SetStoredValue(133, 0);
    INPUT.SetStoredValue(134, 0);
    ASSERT_TRUE(VIDEO.CreateGlWindow(VIDEO.window, vertex(4, 3, 50), false));
    EXPECT_EQ(4.0f, VIDEO.viewWidth);
    EXPECT_EQ(3.0f, VIDEO.viewHeight);
    EXPECT_EQ(50.0f, VIDEO.viewDepth);
    EXPECT_EQ(vertex(-2, 1.5f, 0), VIDEO.pointer);  // the top-left pixel
    EXPECT_NE(nullptr, VIDEO.context);
}

// The fake platform's contexts are records, with nothing of OpenGL current:
// its frames must never reach OpenGL, yet a backend a test put in stays.
TEST(Video, FramesOnTheFakePlatformNeverReachOpenGl) {
    ASSERT_NE(dynamic_cast<draw::GlBackend*>(&draw::Current()), nullptr);
    {
        // The inner scope ends the driver, and with it the window, before the default backend is
        // checked again.
        test::FrameDriver driver;
        EXPECT_EQ(dynamic_cast<draw::GlBackend*>(&draw::Current()), nullptr);
        EXPECT_NE(dynamic_cast<draw::NullBackend*>(&draw::Current()), nullptr);
        ASSERT_TRUE(driver.Step(0.030));
    }
    EXPECT_NE(dynamic_cast<draw::GlBackend*>(&draw::Current()), nullptr) << "the window gone, OpenGL is the default again";
    draw::NullBackend mine;
    // Installed before the driver is made, so the driver finds a backend that is not the default
    // and must leave it. It is also destroyed after the driver.
    draw::ScopedBackend scope(&mine);
    test::FrameDriver driver;
    EXPECT_EQ(&draw::Current(), &mine);
    ASSERT_TRUE(driver.Step(0.030));
    EXPECT_GT(mine.counts.clears, 0u) << "the test's backend draws the frame";
}

TEST(Video, CreateGlWindowFailsWithAMessageWithoutAContext) {
    test::FrameDriver driver;
    VIDEO.Release();
    plat::fake::FailContextCreation(true);
    EXPECT_FALSE(VIDEO.CreateGlWindow(VIDEO.window, vertex(kViewW, kViewH, 100), false));
    EXPECT_EQ(nullptr, VIDEO.context);
    EXPECT_NE('\0', VIDEO.error[0]);
    // The switch belongs to the fake platform, not to this test, so it must be turned off or later
    // windows would fail as well.
    plat::fake::FailContextCreation(false);
}

// The platform's reason for the missing context (SDL's error text on SDL)
// is part of the message; without one the message stands alone.
TEST(Video, CreateGlWindowFailureNamesThePlatformsReason) {
    struct Case {
        int code;
        const char* reason;
        const char* message;
    } cases[] = {{0, "", "OpenGL context not created"},
                 {5, "Unable to make GL context current", "OpenGL context not created: Unable to make GL context current"}};
    for (const Case& c : cases) {
        test::FrameDriver driver;
        VIDEO.Release();
        plat::fake::FailContextCreation(true);
        plat::fake::SetContextError(c.code, c.reason);
        EXPECT_FALSE(VIDEO.CreateGlWindow(VIDEO.window, vertex(kViewW, kViewH, 100), false));
        EXPECT_STREQ(c.message, VIDEO.error);
        plat::fake::FailContextCreation(false);
        plat::fake::SetContextError(0, "");
    }
}

}  // namespace
