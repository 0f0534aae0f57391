// The application's host object: host events into engine input codes (the
// dispatch edge cases, the Control keys through the HID queue, the inputs
// held when the system lock drops), its keyboard set-up and command line, and
// the plain host object the engine's tests run instead of it.
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "app/GameMain.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "host/host_fixture.h"
#include "support/frame_driver.h"

namespace {

// The host tests with the application's host object in place.
class AppHostTest : public hosttest::HostTest {
protected:
    // Replaces the fixture's hook, so the test classes below that derive from this one run against
    // the application's object. Their casts of GetMacGameEngine() to CCustomGameEngine rely on it.
    void InstallHostObject() override { ResetMacGameEngineForTests(); }
};

// One phase: events queued, then one pump; the input codes that changed
// (151 and 152, the last codes pressed and released, aside).
struct Phase {
    // Called just before the pump, not when the table is built. It may also bypass the driver and
    // queue HID events directly.
    std::function<void(test::FrameDriver&)> events;
    // Code to its value after the pump: 1 is just pressed, 2 held, 3 just released, 0 at rest. An
    // empty map demands that nothing changed.
    std::map<int, int> changed;
};
struct DispatchCase {
    const char* name;
    // Written to en.strings before the driver exists. It selects the key translation: key 0x0C
    // gives code 0x1E under "1", which key 0x00 gives under "0".
    const char* languageCode;
    // Run in order on one driver, so a phase inherits what the earlier ones left pressed. A
    // release phase needs its press phase before it.
    std::vector<Phase> phases;
};
// googletest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

// Takes x and y relative to the main window and adds the window origin, because events carry
// screen positions. With an origin of 100, x = -5 becomes 95, just left of the window. The origin
// is read on each call, so call it only once the window is set up.
plat::Event MouseAt(uint32_t kind, int x, int y, uint16_t button, uint32_t modifiers = 0) {
    plat::Point o = plat::GetWindowOrigin(MacDisplay::GetMainWindow());
    plat::Event e;
    e.eventClass = plat::kEventClassMouse;
    e.kind = kind;
    e.button = button;
    e.modifiers = modifiers;
    e.where.h = static_cast<int16_t>(o.h + x);
    e.where.v = static_cast<int16_t>(o.v + y);
    return e;
}

// The typed character is left at 0 for releases; a press passes the character expected back in
// code 150.
plat::Event Key(uint32_t kind, uint32_t code, uint8_t typed = 0) {
    plat::Event e;
    e.eventClass = plat::kEventClassKeyboard;
    e.kind = kind;
    e.keyCode = code;
    e.charCode = typed;
    return e;
}

// Type 2 is the button event that the Control cases count on; type 1 serves as an event to be
// skipped. Cookie 0xE0 stands for left Control and 0xE4 for right; value 1 is down, 0 up.
plat::HIDEvent Hid(uint32_t cookie, int value, uint32_t type = 2) {
    plat::HIDEvent h;
    h.type = type;
    h.cookie = cookie;
    h.value = value;
    return h;
}

class DispatchTest : public AppHostTest, public ::testing::WithParamInterface<DispatchCase> {};

// Compares the whole set of changed codes, so an extra code fails a case just as a missing one
// does. A code sent again with the value it already had does not show up as a change.
TEST_P(DispatchTest, SendsExactlyTheseCodes) {
    const DispatchCase& c = GetParam();
    // The file has to be in place before the caches are reset and the driver is built, or the case
    // could run with another case's language.
    hosttest::WriteFile(app + "/resources/en.strings", std::string("language-code = ") + c.languageCode + "\n");
    MacResources::ResetCaches();
    test::FrameDriver driver;
    static_cast<CCustomGameEngine*>(GetMacGameEngine())->SetUpHID();
    int index = 0;
    for (const Phase& phase : c.phases) {
        // Taken before the phase queues anything, so the difference covers exactly one pump.
        int before[Input::kCodes];
        memcpy(before, INPUT.values, sizeof(before));
        phase.events(driver);
        CMacGameEngine::ProcessAllEvents();
        std::map<int, int> changed;
        for (int code = 0; code < Input::kCodes; ++code)
            if (code != 151 && code != 152 && INPUT.values[code] != before[code]) changed[code] = INPUT.values[code];
        EXPECT_EQ(changed, phase.changed) << "phase " << index;
        // Moves the input state on to the next frame. It comes after the comparison and before the
        // next snapshot, so its own changes are never counted as sent codes.
        INPUT.ChangeKeyState();
        ++index;
    }
}

const uint32_t kDown = plat::kEventMouseDown, kUp = plat::kEventMouseUp;

// The parameters are built when the tests are registered, before a fixture or window exists. That
// is why events are lambdas: MouseAt inside them runs only when its phase does.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DispatchTest,
    ::testing::Values(
        DispatchCase{"CommandClickIsTheRightButton", "0",
                     {{[](test::FrameDriver& d) { d.Queue(MouseAt(kDown, 10, 10, 1, plat::kCmdKey)); }, {{129, 1}}},
                      {[](test::FrameDriver& d) { d.Queue(MouseAt(kUp, 10, 10, 1)); }, {{129, 3}}},
                      {[](test::FrameDriver& d) { d.Queue(MouseAt(kDown, 10, 10, 1)); }, {{128, 1}}},
                      {[](test::FrameDriver& d) { d.Queue(MouseAt(kUp, 10, 10, 1)); }, {{128, 3}}}}},
        DispatchCase{"ShiftAloneIsAKeyWithCharacterZero", "0",
                     {{[](test::FrameDriver& d) { d.Modifiers(plat::kShiftKey); }, {{0x2A, 1}}},
                      {[](test::FrameDriver& d) { d.Modifiers(plat::kShiftKey | plat::kCapsLockKey); }, {}},
                      {[](test::FrameDriver& d) { d.Modifiers(0); }, {{0x2A, 3}}}}},
        DispatchCase{"OptionAndShiftTogether", "0",
                     {{[](test::FrameDriver& d) { d.Modifiers(plat::kShiftKey | plat::kOptionKey); },
                       {{0x2A, 1}, {0x38, 1}}}}},
        DispatchCase{"RepeatsAreDropped", "0",
                     {{[](test::FrameDriver& d) {
                           // Press and repeat reach the same pump, yet the result is one press (1)
                           // and one character.
                           d.Queue(Key(plat::kEventRawKeyDown, 0x00, 'a'));
                           d.Queue(Key(plat::kEventRawKeyRepeat, 0x00, 'a'));
                       },
                       {{0x1E, 1}, {150, 'a'}}},
                      {[](test::FrameDriver& d) {
                           // Repeats with no press in the same pump: the key is still held, and
                           // nothing may change.
                           d.Queue(Key(plat::kEventRawKeyRepeat, 0x00, 'a'));
                           d.Queue(Key(plat::kEventRawKeyRepeat, 0x00, 'a'));
                       },
                       {}},
                      {[](test::FrameDriver& d) { d.Queue(Key(plat::kEventRawKeyUp, 0x00)); }, {{0x1E, 3}}}}},
        DispatchCase{"ZeroEntriesSendNothing", "0",
                     {{[](test::FrameDriver& d) {
                           // These key codes have no translation. Although 'x' is typed with each,
                           // not even the character code 150 may be sent.
                           for (uint32_t k : {0x0Au, 0x36u, 0x6Au, 0x7Fu, 200u}) {
                               d.Queue(Key(plat::kEventRawKeyDown, k, 'x'));
                               d.Queue(Key(plat::kEventRawKeyUp, k));
                           }
                       },
                       {}}}},
        DispatchCase{"LeftAndRightControlThroughTheHIDQueue", "0",
                     {{[](test::FrameDriver& d) {
                           // Both Control keys arrive as key code 0x3B, so the HID queue decides
                           // which is meant: 0xE4 gives 285, 0xE0 gives 29. The HID event is
                           // queued first so that it is waiting when the key event is handled.
                           plat::fake::QueueHIDEvent(Hid(0xE4, 1));
                           d.Queue(Key(plat::kEventRawKeyDown, 0x3B));
                       },
                       {{285, 1}}},
                      {[](test::FrameDriver& d) {
                           plat::fake::QueueHIDEvent(Hid(0xE4, 0));
                           d.Queue(Key(plat::kEventRawKeyUp, 0x3B));
                       },
                       {{285, 3}}},
                      {[](test::FrameDriver& d) {
                           // A non-button event and a stale release are consumed.
                           plat::fake::QueueHIDEvent(Hid(0xE0, 1, 1));
                           // Right Control is already up here, so this entry must not produce a
                           // second release of 285. Only the next entry, left Control going down,
                           // matches the key press and gives 29. In the last phase the HID queue
                           // holds nothing new, so the key release sends nothing.
                           plat::fake::QueueHIDEvent(Hid(0xE4, 0));
                           plat::fake::QueueHIDEvent(Hid(0xE0, 1));
                           d.Queue(Key(plat::kEventRawKeyDown, 0x3B));
                       },
                       {{29, 1}}},
                      {[](test::FrameDriver& d) { d.Queue(Key(plat::kEventRawKeyUp, 0x3B)); }, {}}}},
        DispatchCase{"ClickOutsideTheWindowIsIgnoredItsReleaseIsNot", "0",
                     {{[](test::FrameDriver& d) { d.Queue(MouseAt(kDown, -5, 10, 1)); }, {}},
                      {[](test::FrameDriver& d) { d.Queue(MouseAt(kDown, 640, 10, 1)); }, {}},
                      {[](test::FrameDriver& d) { d.Queue(MouseAt(kUp, 20, 20, 1)); }, {{128, 3}}}}},
        DispatchCase{"FirstMoveSeedsThePointer", "0",
                     {{[](test::FrameDriver& d) {
                           // Both pairs, 133/134 and 135/136, must come out as 100 and 50. The
                           // first move therefore has zero length instead of a jump from (0, 0).
                           plat::Event e = MouseAt(plat::kEventMouseMoved, 100, 50, 0);
                           d.Queue(e);
                       },
                       // Seeded: the previous position is the first position.
                       {{133, 100}, {134, 50}, {135, 100}, {136, 50}}}}},
        DispatchCase{"GermanZ", "2",
                     {{[](test::FrameDriver& d) { d.Queue(Key(plat::kEventRawKeyDown, 0x10, 'z')); },
                       {{0x2C, 1}, {150, 'z'}}}}},
        DispatchCase{"FrenchA", "1",
                     {{[](test::FrameDriver& d) { d.Queue(Key(plat::kEventRawKeyDown, 0x0C, 'a')); },
                       {{0x1E, 1}, {150, 'a'}}}}},
        DispatchCase{"EnterCharacterFromTheKeypad", "0",
                     {{[](test::FrameDriver& d) { d.Queue(Key(plat::kEventRawKeyDown, 0x4C, 3)); },
                       {{0x9C, 1}, {150, 3}}}}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

class MouseTest : public AppHostTest {};

// Two moves are needed: the first could pass through seeding alone, the second shows that later
// moves are followed too. ConvertCoord supplies the expected values, so the test does not depend
// on the view's size.
TEST_F(MouseTest, PointerInViewUnitsFollowsEveryMove) {
    test::FrameDriver driver;
    driver.MoveMouse(320, 240);
    CMacGameEngine::ProcessAllEvents();
    vertex expected = VIDEO.ConvertCoord(320, 240);
    EXPECT_FLOAT_EQ(VIDEO.pointer.x, expected.x);
    EXPECT_FLOAT_EQ(VIDEO.pointer.y, expected.y);
    driver.MoveMouse(0, 0);
    CMacGameEngine::ProcessAllEvents();
    expected = VIDEO.ConvertCoord(0, 0);
    EXPECT_FLOAT_EQ(VIDEO.pointer.x, expected.x);
    EXPECT_FLOAT_EQ(VIDEO.pointer.y, expected.y);
}

TEST_F(MouseTest, ControlSendsNothingWithoutAKeyboard) {
    test::FrameDriver driver;
    // Must come before SetUpHID, which looks for the keyboard. The HID event is still queued
    // below, to show that it has no effect without a device.
    plat::fake::SetKeyboardPresent(false);
    static_cast<CCustomGameEngine*>(GetMacGameEngine())->SetUpHID();
    plat::fake::QueueHIDEvent(Hid(0xE0, 1));
    driver.Queue(Key(plat::kEventRawKeyDown, 0x3B));
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[29], 0);
    EXPECT_EQ(INPUT[285], 0);
}

class StartupTest : public AppHostTest {};

// The ASSERT lines end the test before a null element could be dereferenced for its usage.
TEST_F(StartupTest, PassedChecksFindTheKeyboardControlElements) {
    MakeDataFolder(app + "/Data");
    CCustomGameEngine* engine = static_cast<CCustomGameEngine*>(GetMacGameEngine());
    ASSERT_TRUE(engine->Initialize());
    ASSERT_NE(engine->mKeyboardDevice, nullptr);
    ASSERT_NE(engine->mLeftControlElement, nullptr);
    ASSERT_NE(engine->mRightControlElement, nullptr);
    EXPECT_EQ(engine->mLeftControlElement->usage, 0xE0u);
    EXPECT_EQ(engine->mRightControlElement->usage, 0xE4u);
}

TEST_F(StartupTest, NoKeyboardStillStarts) {
    MakeDataFolder(app + "/Data");
    plat::fake::SetKeyboardPresent(false);
    CCustomGameEngine* engine = static_cast<CCustomGameEngine*>(GetMacGameEngine());
    ASSERT_TRUE(engine->Initialize());
    EXPECT_EQ(engine->mKeyboardDevice, nullptr);
    // With no device to ask, the modifier check must report 0 rather than fail.
    EXPECT_EQ(engine->CheckModifiers(true), 0);
}

// The count decides how many arguments are joined, not the terminating null: 1 yields just the
// program name. The blank inside "x y" is kept without quotes, and the last argument gets its
// blank too.
TEST_F(StartupTest, CommandLineIsEveryArgumentFollowedByABlank) {
    char a0[] = "/opt/zantrio", a1[] = "-window", a2[] = "x y";
    char* argv[] = {a0, a1, a2, nullptr};
    EXPECT_EQ(CCustomGameEngine::BuildCommandLine(1, argv), "/opt/zantrio ");
    EXPECT_EQ(CCustomGameEngine::BuildCommandLine(3, argv), "/opt/zantrio -window x y ");
}

// Deltas 3 and 7 wait in the same pass and code 137 ends as 3: the first event wins, with neither
// the sum 10 nor the last value. No FrameDriver is used, so the test installs the handlers and
// sets the running flag itself.
TEST_F(StartupTest, WheelEventsReachTheGameOncePerPass) {
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    engine->SetIsRunning(true);
    // INPUT is global, so values left by an earlier test are cleared first.
    INPUT.Reset();
    for (int delta : {3, 7}) {
        plat::Event e;
        e.eventClass = plat::kEventClassMouse;
        e.kind = plat::kEventMouseWheelMoved;
        e.wheelDelta = delta;
        plat::fake::QueueEvent(e);
    }
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[137], 3);
}

class LockTest : public AppHostTest {};

// Starts at -1 so that a hook that never ran cannot be mistaken for a lock count of 0.
int sLockDuringAlert = -1;

TEST_F(LockTest, HeldKeysAndButtonsAreReleasedWhenTheLockDrops) {
    test::FrameDriver driver;
    driver.KeyDown(0x00, 'a');
    driver.MoveMouse(10, 10);
    driver.Press(1);
    // A full step also ages the codes, taking both from pressed (1) to held (2).
    driver.Step();
    ASSERT_EQ(INPUT[0x1E], 2);
    ASSERT_EQ(INPUT[128], 2);

    driver.FocusLost();
    driver.Step();
    driver.KeyUp(0x00);  // released while locked: not translated
    driver.Step();
    // Still held as far as the game knows, although the key is physically up. Without the forced
    // release below it would stay stuck.
    EXPECT_EQ(INPUT[0x1E], 2);

    driver.FocusGained();
    // Pumps without a full step, because a step would age the released value 3 to 0 before it
    // could be checked.
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[0x1E], 3);
    EXPECT_EQ(INPUT[128], 3);
    driver.Step();
    EXPECT_EQ(INPUT[0x1E], 0);
    EXPECT_EQ(INPUT[128], 0);

    // The real release of the button arrives later: not a second release.
    driver.Release(1);
    CMacGameEngine::ProcessAllEvents();
    // The button was already let go by the lock, so its late release must leave the code at 0
    // instead of setting 3 again.
    EXPECT_EQ(INPUT[128], 0);
    // A new press works as before.
    driver.Press(1);
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[128], 1);
}

TEST_F(LockTest, AlertHoldsTheLockWhileOpenAndReleasesHeldKeysAfter) {
    test::FrameDriver driver;
    driver.KeyDown(0x01, 's');
    driver.Step();
    // Runs while the alert is open, the only moment at which the raised count can be seen; it is
    // back to 0 once MessageBoxA returns.
    plat::fake::SetAlertHook([] { sLockDuringAlert = MacGlobals::SystemLockCount(); });
    MessageBoxA(nullptr, "text", "caption", MB_OK);
    EXPECT_EQ(sLockDuringAlert, 1);
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    // The lock rose and dropped between two pumps: the key is let go.
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[0x1F], 3);
}


// The engine's tests run the plain host object: on the events they send it
// sends what the application's sends.
TEST(PlainInputHost, SendsWhatTheApplicationsHostObjectSends) {
    // Plays one fixed script against the given host object and returns a record per step. The
    // inner block destroys the driver before the previous installer is put back.
    auto run = [](test::HostObjectInstaller install) {
        test::HostObjectInstaller old = test::SetHostObjectInstaller(install);
        std::vector<std::vector<int>> frames;
        {
            test::FrameDriver driver;
            auto step = [&] {
                driver.Step();
                // Copies every code, including 151 and 152, which the dispatch cases leave out.
                // The pointer follows in thousandths, cut to whole numbers, so 0.1234 is compared
                // as 123.
                frames.emplace_back(INPUT.values, INPUT.values + Input::kCodes);
                frames.back().push_back(static_cast<int>(VIDEO.pointer.x * 1000));
                frames.back().push_back(static_cast<int>(VIDEO.pointer.y * 1000));
            };
            driver.MoveMouse(100, 50);
            step();
            driver.MoveMouse(130, 70);
            step();
            for (int button : {1, 2, 3, 4}) {
                driver.Press(button);
                step();
                driver.Release(button);
                step();
            }
            driver.Wheel(-2);
            step();
            // Includes 0x36, which has no translation, so both objects must also agree on sending
            // nothing.
            for (uint32_t key : {0x00u, 0x24u, 0x3Bu, 0x4Cu, 0x7Bu, 0x36u}) {
                driver.KeyDown(key, 'k');
                step();
                driver.KeyUp(key);
                step();
            }
        }
        test::SetHostObjectInstaller(old);
        return frames;
    };
    // Also clears the first-move state, so the script's opening move seeds the pointer whatever
    // ran earlier.
    const auto application = run([] {
        ResetMacGameEngineForTests();
        ResetFirstMouseMove();
    });
    const auto plain = run(&test::InstallPlainInputHost);
    // Checked first because the loop indexes both lists. The script makes 2 moves, 8 button steps,
    // 1 wheel step and 12 key steps, so 23 frames each.
    ASSERT_EQ(application.size(), plain.size());
    for (size_t i = 0; i < application.size(); ++i) EXPECT_EQ(application[i], plain[i]) << "frame " << i;
}

}  // namespace
