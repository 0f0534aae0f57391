// The platform stand-in on its fake backend: handler dispatch, the private
// queue, the event loop's one-shot timers, mode choice, alerts and HID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/fake/fake_platform.h"
#include "platform/hid.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace {

// Holds the user names in the order the handlers ran. It lives outside the fixture because
// Recorder is a plain function, so it must be cleared before each send that is checked.
std::vector<std::string> sCalls;

// One function stands in for several handlers, with the user pointer telling them apart. The name
// is logged before the answer is chosen, so a handler that declines still shows up. Only "handles"
// on a mouse-down returns kNoErr; any other pairing returns kEventNotHandledErr and lets dispatch
// go on.
plat::Status Recorder(plat::EventHandlerRef, const plat::Event& e, void* user) {
    const char* name = static_cast<const char*>(user);
    sCalls.push_back(name);
    return std::string(name) == "handles" && e.kind == plat::kEventMouseDown ? plat::kNoErr
                                                                            : plat::kEventNotHandledErr;
}

class PlatformTest : public ::testing::Test {
protected:
    // The tests work through free functions whose state outlives a test object, so both the fake
    // and the log start fresh here. sFired is not reset here; the timer test zeroes it itself.
    void SetUp() override {
        plat::fake::Reset();
        sCalls.clear();
    }
};

TEST_F(PlatformTest, HandlersRunNewestFirstUntilOneHandles) {
    const plat::EventType mouse[] = {{plat::kEventClassMouse, plat::kEventMouseDown},
                                     {plat::kEventClassMouse, plat::kEventMouseUp}};
    const plat::EventType keys[] = {{plat::kEventClassKeyboard, plat::kEventRawKeyDown}};
    plat::EventHandlerRef a = nullptr, b = nullptr, c = nullptr;
    // Recorder reads these names through the user pointer at dispatch, so they must last as long
    // as the handlers. They are non-const because that pointer is a plain void*.
    static char older[] = "older", handles[] = "handles", keyboard[] = "keys";
    ASSERT_EQ(plat::InstallApplicationEventHandler(Recorder, mouse, 2, older, &a), plat::kNoErr);
    ASSERT_EQ(plat::InstallApplicationEventHandler(Recorder, mouse, 2, handles, &b), plat::kNoErr);
    ASSERT_EQ(plat::InstallApplicationEventHandler(Recorder, keys, 1, keyboard, &c), plat::kNoErr);

    plat::Event down;
    down.eventClass = plat::kEventClassMouse;
    down.kind = plat::kEventMouseDown;
    // b was installed after a, so it runs first, and its kNoErr ends the dispatch before "older".
    // The keyboard handler, although newest, is skipped because its type list has no mouse event.
    EXPECT_EQ(plat::SendEventToApplication(down), plat::kNoErr);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"handles"}));

    sCalls.clear();
    plat::Event up = down;
    up.kind = plat::kEventMouseUp;
    // "handles" declines a mouse-up, so the event goes on to "older", which declines too. With no
    // taker left, the send itself reports kEventNotHandledErr.
    EXPECT_EQ(plat::SendEventToApplication(up), plat::kEventNotHandledErr);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"handles", "older"}));

    sCalls.clear();
    plat::RemoveEventHandler(b);
    EXPECT_EQ(plat::SendEventToApplication(down), plat::kEventNotHandledErr);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"older"}));
    plat::RemoveEventHandler(a);
    plat::RemoveEventHandler(c);
    // A null handler is refused even though the type list and its count are valid.
    EXPECT_EQ(plat::InstallApplicationEventHandler(nullptr, mouse, 2, nullptr, nullptr), plat::kParamErr);
}

TEST_F(PlatformTest, PostedEventsComeFirstAndFlushingKeepsTheOrder) {
    auto make = [](uint32_t cls, uint32_t kind) {
        plat::Event e;
        e.eventClass = cls;
        e.kind = kind;
        return e;
    };
    plat::fake::QueueEvent(make(plat::kEventClassMouse, plat::kEventMouseMoved));
    plat::fake::QueueEvent(make(plat::kEventClassKeyboard, plat::kEventRawKeyDown));
    // Posted third, yet expected first: a posted event overtakes the input already waiting from
    // the backend.
    plat::PostEvent(make(plat::kEventClassPrivate, 16));
    plat::fake::QueueEvent(make(plat::kEventClassMouse, plat::kEventMouseDragged));
    const plat::EventType moves[] = {{plat::kEventClassMouse, plat::kEventMouseMoved},
                                     {plat::kEventClassMouse, plat::kEventMouseDragged}};
    // The queue now holds moved, key, private and dragged. The flush takes out the first and last
    // by class and kind, leaving private and key, which are then received in that order.
    plat::FlushEventsOfTypes(moves, 2);
    std::vector<uint32_t> classes;
    plat::Event e;
    while (plat::ReceiveNextEvent(e) == plat::kNoErr) classes.push_back(e.eventClass);
    EXPECT_EQ(classes, (std::vector<uint32_t>{plat::kEventClassPrivate, plat::kEventClassKeyboard}));
    plat::fake::QueueEvent(make(plat::kEventClassMouse, plat::kEventMouseDown));
    // Unlike the flush by type, this one takes no list: the mouse-down just queued goes as well.
    // The empty queue then answers with the timeout code, the kind of non-kNoErr result that also
    // ends the loop above.
    plat::FlushEventQueue();
    EXPECT_EQ(plat::ReceiveNextEvent(e), plat::kEventLoopTimedOutErr);
}

int sFired = 0;
// This holds the test's only call that ends the event loop, so it has to sit on the timer due
// last.
void FireAndQuit(void*) {
    ++sFired;
    plat::QuitApplicationEventLoop();
}
void FireOnly(void*) { ++sFired; }

TEST_F(PlatformTest, OneShotTimersFireOnceInTheEventLoop) {
    sFired = 0;
    // Read before the timers are installed, so that the difference checked below spans the whole
    // half second.
    uint64_t start = plat::Microseconds();
    ASSERT_EQ(plat::InstallOneShotTimer(0, FireOnly, nullptr), plat::kNoErr);
    ASSERT_EQ(plat::InstallOneShotTimer(0.5, FireAndQuit, nullptr), plat::kNoErr);
    plat::RunApplicationEventLoop();  // the fake clock advances while it waits
    // The zero-delay timer has half a second of clock in which it could fire again. A count of 2,
    // one for each timer, shows that it did not.
    EXPECT_EQ(sFired, 2);
    EXPECT_GE(plat::Microseconds() - start, 500000u);
    EXPECT_EQ(plat::InstallOneShotTimer(0, nullptr, nullptr), plat::kParamErr);
}

// Size must match as a pair, while depth and refresh may give way, which clears the exact flag.
// Depth 24 gets 32 and depth 8 gets 16. At 70 Hz, 60 wins over 85, being 10 away instead of 15. A
// refresh of 0 accepts any rate and still counts as exact. 1024x600 fails although both numbers
// occur, because no single mode has them together.
TEST_F(PlatformTest, BestModeIsOfTheRequestedSizeOnly) {
    plat::fake::SetDisplayModes({{800, 600, 16, 60}, {800, 600, 32, 60}, {800, 600, 32, 85}, {1024, 768, 32, 60}});
    struct Case {
        int depth, width, height;
        double refresh;
        bool found, exact;
        int outDepth;
        double outRefresh;
    } cases[] = {
        {32, 800, 600, 85, true, true, 32, 85},   {32, 800, 600, 70, true, false, 32, 60},
        {32, 800, 600, 0, true, true, 32, 60},    {16, 800, 600, 0, true, true, 16, 60},
        {24, 800, 600, 0, true, false, 32, 60},   {8, 800, 600, 0, true, false, 16, 60},
        {32, 1024, 600, 0, false, false, 0, 0},   {32, 640, 480, 60, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        plat::DisplayMode m;
        // Starts as true so that the cases with no match, which expect false, prove that the call
        // writes it even when it finds nothing.
        bool exact = true;
        bool found = plat::BestDisplayMode(c.depth, c.width, c.height, c.refresh, m, exact);
        EXPECT_EQ(found, c.found) << c.width << "x" << c.height << "x" << c.depth << "@" << c.refresh;
        EXPECT_EQ(exact, c.exact) << c.width << "x" << c.height << "x" << c.depth << "@" << c.refresh;
        if (found) {
            EXPECT_EQ(m.width, c.width);
            EXPECT_EQ(m.depth, c.outDepth);
            EXPECT_EQ(m.refresh, c.outRefresh);
        }
    }
}

TEST_F(PlatformTest, AlertsAnswerAtOnceAndReachStderr) {
    plat::fake::SetAlertAnswer(plat::kAnswerCancel);
    testing::internal::CaptureStderr();
    // The preset answer is Cancel, but an alert with just an OK button cannot give it, so OK comes
    // back. The next alert offers both buttons and returns the preset.
    EXPECT_EQ(plat::StandardAlert(plat::kStopAlert, "Message", "detail", plat::kAlertOK), plat::kAnswerOK);
    EXPECT_EQ(plat::StandardAlert(plat::kCautionAlert, "Sure?", nullptr, plat::kAlertOKCancel), plat::kAnswerCancel);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Message: detail\nSure?\n");
    ASSERT_EQ(plat::fake::Alerts().size(), 2u);
    // A null detail is recorded as an empty string, and its line on stderr has no colon.
    EXPECT_EQ(plat::fake::Alerts()[1].detail, "");
    EXPECT_TRUE(plat::IsMainThread());
}

TEST_F(PlatformTest, HidKeyboardOffersBothControlElements) {
    ASSERT_FALSE(plat::BuildHIDDeviceList(2));
    ASSERT_TRUE(plat::BuildHIDDeviceList(1));
    ASSERT_EQ(plat::HIDDeviceCount(), 1);
    const plat::HIDDevice* keyboard = plat::GetHIDDevice(0);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->usage, 6u);
    // In the HID usage tables, page 7 is the keyboard page, with 0xE0 the left Control key and
    // 0xE4 the right. The page is compared too, since usage numbers mean something only within
    // their page.
    int controls = 0;
    for (int i = 0; i < keyboard->elementCount; ++i)
        controls += keyboard->elements[i].usagePage == 7 &&
                    (keyboard->elements[i].usage == 0xE0 || keyboard->elements[i].usage == 0xE4);
    EXPECT_EQ(controls, 2);
    plat::HIDEvent in;
    in.type = 2;
    in.cookie = 0xE4;
    in.value = 1;
    plat::fake::QueueHIDEvent(in);
    plat::HIDEvent out;
    ASSERT_TRUE(plat::GetNextHIDEvent(keyboard, out));
    EXPECT_EQ(out.cookie, 0xE4u);
    // The single queued event was used up by the first read. A null device also gives false
    // instead of an event.
    EXPECT_FALSE(plat::GetNextHIDEvent(keyboard, out));
    EXPECT_FALSE(plat::GetNextHIDEvent(nullptr, out));
    plat::ReleaseHIDDeviceList();
    EXPECT_EQ(plat::HIDDeviceCount(), 0);
}

TEST_F(PlatformTest, SystemFactsComeFromTheBackend) {
    EXPECT_EQ(plat::SystemVersion(), 0x1049u);
    EXPECT_EQ(plat::StartMovieServices(), plat::kNoErr);
    // Starts at 1 so that the 0 expected below must have been written by the call.
    uint16_t flags = 1;
    EXPECT_EQ(plat::GetVolumeFlags("/", flags), plat::kNoErr);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(plat::GetVolumeFlags(nullptr, flags), plat::kParamErr);
    plat::fake::SetVolumeFlags(plat::kVolumeSoftwareLocked);
    EXPECT_EQ(plat::GetVolumeFlags("/", flags), plat::kNoErr);
    EXPECT_EQ(flags, plat::kVolumeSoftwareLocked);
    char text[64];
    EXPECT_EQ(plat::GetGLError(text, sizeof(text)), 0);
    // 0x0505 is OpenGL's out-of-memory code. As with glGetError, reading it clears it, so the
    // second read below gives 0.
    plat::fake::SetGLError(0x0505);
    EXPECT_EQ(plat::GetGLError(text, sizeof(text)), 0x0505);
    EXPECT_STREQ(text, "out of memory");
    EXPECT_EQ(plat::GetGLError(text, sizeof(text)), 0);  // read once
}

TEST_F(PlatformTest, SleepsUntilTheDeadline) {
    uint64_t now = plat::Microseconds();
    plat::SleepUntil(now + 2500);
    // The clock now stands at now + 2500, so the unsigned difference would wrap to a huge value.
    // The sleep is recorded as 0 instead, and the clock stays put.
    plat::SleepUntil(now);  // already past
    EXPECT_EQ(plat::fake::Sleeps(), (std::vector<uint64_t>{2500, 0}));
    EXPECT_EQ(plat::Microseconds(), now + 2500);
    EXPECT_EQ(plat::fake::SleepCount(), 2u);
}

// A long run keeps only the latest sleeps, and counts them all.
TEST_F(PlatformTest, KeepsTheLatestSleepsOnly) {
    // Sleep number i lasts i microseconds, so each recorded value tells which sleep it was.
    // Keeping 256 of 1000 leaves numbers 745 to 1000, since 1000 - 256 + 1 = 745.
    for (uint64_t i = 1; i <= 1000; ++i) plat::SleepUntil(plat::Microseconds() + i);
    std::vector<uint64_t> kept = plat::fake::Sleeps();
    ASSERT_EQ(kept.size(), 256u);
    EXPECT_EQ(kept.front(), 745u);
    EXPECT_EQ(kept.back(), 1000u);
    EXPECT_EQ(plat::fake::SleepCount(), 1000u);
}

}  // namespace
