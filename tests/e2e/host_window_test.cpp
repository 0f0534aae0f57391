// The host display and events on the real SDL backend under Xvfb: window and
// full-screen modes of exact sizes, and X input reaching INPUT.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "engine/Input.h"
#include "engine/Video.h"
#include "app/GameMain.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace {

// Opens a 640 by 480 window through the SDL backend, with a screen context and the engine's event
// handlers, then compares mode changes with the reported dimensions and xdotool input with INPUT.
// Tests wait for effects by pumping events in PumpUntil. XdotoolInput does its work only in a
// second run of this same binary, which HostPrivateX starts under xvfb-run with an environment
// variable that lifts the skip.
class HostRealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!getenv("DISPLAY") || !*getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        plat::SelectBackend(plat::kBackendSDL);
        ASSERT_TRUE(plat::StartPlatform());
        // Set as soon as the platform runs, because TearDown is called even when a later assertion
        // ends SetUp early, and also after a skip, when there is nothing to stop.
        started_ = true;
        MacDisplay::ResetForTests();
        MacGlobals::ResetSystemLock();
        ResetMacGameEngineForTests();
        ResetFirstMouseMove();
        INPUT.Reset();
        ASSERT_EQ(0, MacDisplay::Initialize());
        ASSERT_EQ(0, MacDisplay::SetupDisplay(640, 480));
        ASSERT_TRUE(MacDisplay::SetMode(false, 640, 480, 32, 0));
        bool aux = false;
        context_ = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
        ASSERT_NE(context_, nullptr);
        CMacGameEngine* engine = GetMacGameEngine();
        static_cast<CCustomGameEngine*>(engine)->SetUpHID();
        engine->InstallEventHandlers();
        engine->SetIsRunning(true);
    }
    void TearDown() override {
        if (!started_) return;
        MacDisplay::ReleaseContext(context_);
        MacDisplay::ReleaseDisplay();
        ResetMacGameEngineForTests();
        MacGlobals::ResetSystemLock();
        plat::StopPlatform();
        plat::SelectBackend(plat::kBackendFake);
    }
    // Pumps for up to a second until the condition holds.
    template <typename F>
    bool PumpUntil(F condition) {
        uint64_t end = plat::Microseconds() + 1000000;
        while (plat::Microseconds() < end) {
            // Events are handled before the condition is tested, so input that has just arrived
            // counts in the same pass. The 10 ms sleep limits the wait to about 100 passes.
            CMacGameEngine::ProcessAllEvents();
            if (condition()) return true;
            MacDisplay::SwapContext(context_);
            usleep(10000);
        }
        return false;
    }
    bool started_ = false;
    OpaqueContextRef* context_ = nullptr;
};

TEST_F(HostRealWindow, FullScreenTakesTheExactModeFillsTheDesktopWithoutItAndWindowModeComesBack) {
    int w = 0, h = 0;
    ASSERT_TRUE(MacDisplay::SetMode(true, 800, 600, 32, 0));  // the Xvfb screen's own mode
    EXPECT_TRUE(MacDisplay::IsFullscreen());
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // No such mode: the desktop's own mode stays and the view fills it.
    EXPECT_TRUE(MacDisplay::SetMode(true, 1234, 567, 32, 0));
    EXPECT_TRUE(MacDisplay::IsFullscreen());
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    ASSERT_TRUE(MacDisplay::SetMode(false, 320, 240, 32, 0));
    EXPECT_FALSE(MacDisplay::IsFullscreen());
    PumpUntil([] { return false; });
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

// The X input goes to the focused window: run on a private X server, so
// other tests' windows on the shared one can neither take nor send it.
TEST(HostPrivateX, XdotoolKeysAndClicksReachInput) {
    if (system("command -v xdotool >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xdotool or xvfb-run";
    char self[1024];
    // readlink adds no terminating zero, so one byte of the buffer is held back for the one
    // written below.
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    // The filter limits the child to the one input test, and its exit code carries the result
    // back: a failed check or the 60 second timeout makes it non-zero.
    std::string command = std::string("ZANTRIO_HOST_PRIVATE_X=1 timeout 60 xvfb-run -a -s '-screen 0 800x600x24' '") +
                          self + "' --gtest_filter=HostRealWindow.XdotoolInput >/dev/null 2>&1";
    EXPECT_EQ(system(command.c_str()), 0) << command;
}

TEST_F(HostRealWindow, XdotoolInput) {
    if (!getenv("ZANTRIO_HOST_PRIVATE_X")) GTEST_SKIP() << "runs inside HostPrivateX only";
    PumpUntil([] { return false; });
    plat::Point o = plat::GetWindowOrigin(MacDisplay::GetMainWindow());
    // xdotool takes screen coordinates while INPUT is expected to hold window ones. With the
    // window's origin at 80,60 the pointer goes to 180,110 and the entries must read 100 and 50.
    std::string move = "xdotool mousemove " + std::to_string(o.h + 100) + " " + std::to_string(o.v + 50);
    ASSERT_EQ(system(move.c_str()), 0);
    EXPECT_TRUE(PumpUntil([] { return INPUT[133] == 100 && INPUT[134] == 50; }))
        << INPUT[133] << "," << INPUT[134];
    ASSERT_EQ(system("xdotool mousedown 1"), 0);
    // The release is sent only once the press has been seen as 1, so the two cannot merge into one
    // pass. The keys below are checked in the same way, with 3 after the release.
    EXPECT_TRUE(PumpUntil([] { return INPUT[128] == 1; }));
    ASSERT_EQ(system("xdotool mouseup 1"), 0);
    EXPECT_TRUE(PumpUntil([] { return INPUT[128] == 3; }));
    ASSERT_EQ(system("xdotool keydown a"), 0);
    EXPECT_TRUE(PumpUntil([] { return INPUT[0x1E] == 1; }));
    ASSERT_EQ(system("xdotool keyup a"), 0);
    EXPECT_TRUE(PumpUntil([] { return INPUT[0x1E] == 3; }));
    // Control goes through the keyboard's HID queue (xdotool's synthetic
    // keyboard offers the left key reliably).
    ASSERT_EQ(system("xdotool keydown Control_L"), 0);
    EXPECT_TRUE(PumpUntil([] { return INPUT[29] == 1; }));
    ASSERT_EQ(system("xdotool keyup Control_L"), 0);
    EXPECT_TRUE(PumpUntil([] { return INPUT[29] == 3; }));
    // The left Control key must leave this other entry untouched.
    EXPECT_EQ(INPUT[285], 0);
}

}  // namespace
