// Host events into engine input codes: the key tables, the dispatch edge
// cases, the Control keys through the HID queue, and the system lock.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Input.h"
#include "engine/Video.h"
#include <ostream>

#include "host_fixture.h"
#include "support/frame_driver.h"

using hosttest::HostTest;

namespace {

// Feeds key, mouse, HID and focus events into the fake platform, pumps them through the engine and
// reads the resulting codes from INPUT and the lock count from MacGlobals. Key tables are first
// checked on their own, by listing the entries in which two of them differ. The dispatch suite
// then runs table rows made of phases and demands the exact set of codes that changed in each. The
// last tests follow the system lock through focus, menu, cursor and alert events, and check that
// keys held meanwhile are let go.
std::map<int, uint16_t> Differences(const uint16_t* a, const uint16_t* b) {
    std::map<int, uint16_t> d;
    for (int i = 0; i < 128; ++i)
        if (a[i] != b[i]) d[i] = b[i];
    return d;
}

TEST(KeyTableTest, AnsiMapsExactly101Keys) {
    // Counts the entries that are not zero, since zero stands for a key that sends nothing.
    int mapped = 0;
    for (int i = 0; i < 128; ++i) mapped += sANSI_DIK_Map[i] != 0;
    EXPECT_EQ(mapped, 101);
    // Entries the layout relies on.
    const std::pair<int, int> telling[] = {{0x24, 0x1C}, {0x34, 0x1C}, {0x35, 0x01}, {0x31, 0x39}, {0x33, 0x0E},
                                           {0x30, 0x0F}, {0x37, 0xC5}, {0x38, 0x2A}, {0x39, 0x3A}, {0x3A, 0x38},
                                           {0x3B, 0x1D}, {0x4C, 0x9C}, {0x47, 0x45}, {0x72, 0xD2}, {0x75, 0xD3},
                                           {0x73, 0xC7}, {0x77, 0xCF}, {0x74, 0xC9}, {0x79, 0xD1}, {0x7B, 0xCB},
                                           {0x7C, 0xCD}, {0x7D, 0xD0}, {0x7E, 0xC8}, {0x7A, 0x3B}, {0x69, 0x64},
                                           {0x6B, 0x65}, {0x71, 0x66}, {0x0A, 0}, {0x36, 0}, {0x6A, 0}, {0x7F, 0}};
    // Several keys may share a code, as 0x24 and 0x34 do. The four zero entries are used again in
    // the dispatch table. The key code is printed in hex on failure to match the list.
    for (const auto& t : telling) EXPECT_EQ(sANSI_DIK_Map[t.first], t.second) << std::hex << t.first;
}

// Comparing whole maps catches an extra difference as well as a missing one. The German table
// swaps the codes of keys 0x06 and 0x10, so it has two entries.
TEST(KeyTableTest, GermanAndFrenchDifferOnlyInTheirEntries) {
    std::map<int, uint16_t> german = {{0x06, 0x15}, {0x10, 0x2C}};
    std::map<int, uint16_t> french = {{0x00, 0x10}, {0x06, 0x11}, {0x0C, 0x1E}, {0x0D, 0x2C},
                                      {0x29, 0x32}, {0x2B, 0x27}, {0x2E, 0x33}};
    EXPECT_EQ(Differences(sANSI_DIK_Map, sGerman_ISO_DIK_Map), german);
    EXPECT_EQ(Differences(sANSI_DIK_Map, sFrench_ISO_DIK_Map), french);
}

class LanguageTest : public HostTest {
protected:
    // A null code leaves the key out of the table altogether, which is a different case from an
    // unreadable value. Both resets are needed: one for the cached strings, one for the key table
    // already chosen from them.
    void UseLanguageCode(const char* code) {
        std::string text = "what-language = Test\n";
        if (code) text += std::string("language-code = ") + code + "\n";
        hosttest::WriteFile(app + "/resources/en.strings", text);
        MacResources::ResetCaches();
        ResetDIKMapChoice();
    }
};

// Code 2 picks the German table and 1 the French one. An unknown number, a missing key and text
// that is not a number end up with the ANSI table.
TEST_F(LanguageTest, LanguageCodeChoosesTheTableOnce) {
    struct Case {
        const char* code;
        uint16_t key0x10, key0x00;  // Y (Z on German keyboards), A (Q on French)
    } cases[] = {{"2", 0x2C, 0x1E}, {"1", 0x15, 0x10}, {"0", 0x15, 0x1E}, {"7", 0x15, 0x1E},
                 {nullptr, 0x15, 0x1E}, {"x", 0x15, 0x1E}};
    for (const Case& c : cases) {
        UseLanguageCode(c.code);
        EXPECT_EQ(TranslateKeyCodeToDIK(0x10), c.key0x10) << (c.code ? c.code : "none");
        EXPECT_EQ(TranslateKeyCodeToDIK(0x00), c.key0x00) << (c.code ? c.code : "none");
        // The tables have 128 entries, so 128 is the first code past the end. The largest value
        // would become -1 if it were taken as a signed number and would slip past a check of the
        // upper end alone.
        EXPECT_EQ(TranslateKeyCodeToDIK(128), 0);
        EXPECT_EQ(TranslateKeyCodeToDIK(0xFFFFFFFFu), 0);
    }
    // Kept for the run: a changed table takes effect only after a reset.
    UseLanguageCode("2");
    EXPECT_EQ(TranslateKeyCodeToDIK(0x10), 0x2C);
    hosttest::WriteFile(app + "/resources/en.strings", "language-code = 1\n");
    MacResources::ResetCaches();
    // The strings were reset but the table choice was not, so the German answer stays.
    EXPECT_EQ(TranslateKeyCodeToDIK(0x10), 0x2C);
}

// One phase: events queued, then one pump; the input codes that changed
// (151 and 152, the last codes pressed and released, aside).
struct Phase {
    std::function<void(test::FrameDriver&)> events;
    // Maps an input code to its value after the pump. An empty map means the events must change
    // nothing.
    std::map<int, int> changed;
};
// Phases of one case run in order on the same engine, so a later phase can depend on keys or
// buttons pressed in an earlier one.
struct DispatchCase {
    const char* name;
    const char* languageCode;
    std::vector<Phase> phases;
};
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

// Takes a position inside the main window and adds the window's origin, because events carry
// screen positions. Negative values give a point to the left of the window or above it.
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

// The typed character defaults to 0, which suits releases and keys that type nothing.
plat::Event Key(uint32_t kind, uint32_t code, uint8_t typed = 0) {
    plat::Event e;
    e.eventClass = plat::kEventClassKeyboard;
    e.kind = kind;
    e.keyCode = code;
    e.charCode = typed;
    return e;
}

// Type 2 is the default because the Control cases need button events. Another type builds an event
// that should be passed over.
plat::HIDEvent Hid(uint32_t cookie, int value, uint32_t type = 2) {
    plat::HIDEvent h;
    h.type = type;
    h.cookie = cookie;
    h.value = value;
    return h;
}

class DispatchTest : public HostTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, SendsExactlyTheseCodes) {
    const DispatchCase& c = GetParam();
    hosttest::WriteFile(app + "/resources/en.strings", std::string("language-code = ") + c.languageCode + "\n");
    MacResources::ResetCaches();
    test::FrameDriver driver;
    // Opens the HID side, which the Control cases rely on. The cast is needed because the getter
    // returns the base class.
    static_cast<CCustomGameEngine*>(GetMacGameEngine())->SetUpHID();
    int index = 0;
    for (const Phase& phase : c.phases) {
        int before[Input::kCodes];
        // A copy of the raw values. Comparing against it finds any code that moved, including ones
        // the row does not mention.
        memcpy(before, INPUT.values, sizeof(before));
        phase.events(driver);
        CMacGameEngine::ProcessAllEvents();
        std::map<int, int> changed;
        for (int code = 0; code < Input::kCodes; ++code)
            if (code != 151 && code != 152 && INPUT.values[code] != before[code]) changed[code] = INPUT.values[code];
        EXPECT_EQ(changed, phase.changed) << "phase " << index;
        // Comes after the comparison, so the changes it makes count for no phase: the next one
        // takes its snapshot afterwards.
        INPUT.ChangeKeyState();
        ++index;
    }
}

const uint32_t kDown = plat::kEventMouseDown, kUp = plat::kEventMouseUp;

// In the expected maps 1 is a fresh press and 3 a release; 128 and 129 are the left and right
// buttons, and 150 holds the typed character. The Command click shows that a release goes to the
// button that was pressed: Command is already up, yet 129 is released and 128 stays untouched. A
// press at x = 640 lies just outside the window and is ignored.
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
                           d.Queue(Key(plat::kEventRawKeyDown, 0x00, 'a'));
                           // Queued in the same pump as the press, so the expected value 1 shows
                           // that the repeat neither adds a press nor changes its state.
                           d.Queue(Key(plat::kEventRawKeyRepeat, 0x00, 'a'));
                       },
                       {{0x1E, 1}, {150, 'a'}}},
                      {[](test::FrameDriver& d) {
                           // Repeats alone, with the key still held, must leave even the typed
                           // character as it is.
                           d.Queue(Key(plat::kEventRawKeyRepeat, 0x00, 'a'));
                           d.Queue(Key(plat::kEventRawKeyRepeat, 0x00, 'a'));
                       },
                       {}},
                      {[](test::FrameDriver& d) { d.Queue(Key(plat::kEventRawKeyUp, 0x00)); }, {{0x1E, 3}}}}},
        DispatchCase{"ZeroEntriesSendNothing", "0",
                     {{[](test::FrameDriver& d) {
                           // The first four have a zero entry in the table and 200 lies beyond its
                           // end. The character 'x' must not arrive either, so an unmapped key is
                           // dropped as a whole.
                           for (uint32_t k : {0x0Au, 0x36u, 0x6Au, 0x7Fu, 200u}) {
                               d.Queue(Key(plat::kEventRawKeyDown, k, 'x'));
                               d.Queue(Key(plat::kEventRawKeyUp, k));
                           }
                       },
                       {}}}},
        DispatchCase{"LeftAndRightControlThroughTheHIDQueue", "0",
                     {{[](test::FrameDriver& d) {
                           // The key event carries 0x3B for Control without telling the side. The
                           // HID event queued before it does: cookie 0xE4 leads to code 285 and
                           // 0xE0 to 29.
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
                           // Right Control is already up, so this release has nothing to end and
                           // must not show up as a change.
                           plat::fake::QueueHIDEvent(Hid(0xE4, 0));
                           plat::fake::QueueHIDEvent(Hid(0xE0, 1));
                           // The queue is worked through until a usable entry is found, here the
                           // press of 0xE0. In the phase after this one a key event arrives with
                           // no HID event at all, and nothing is sent.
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

class MouseTest : public HostTest {};

// Checks two places in a row, the second at the window's corner, so a pointer that is set once and
// then left alone would fail.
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
    // Has to come before SetUpHID, which then finds no keyboard to read from.
    plat::fake::SetKeyboardPresent(false);
    static_cast<CCustomGameEngine*>(GetMacGameEngine())->SetUpHID();
    plat::fake::QueueHIDEvent(Hid(0xE0, 1));
    // Although the key table has an entry for 0x3B, Control is not sent from it: without the HID
    // side both codes stay 0.
    driver.Queue(Key(plat::kEventRawKeyDown, 0x3B));
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[29], 0);
    EXPECT_EQ(INPUT[285], 0);
}

// The lock: which events raise and lower it, by state and never below 0.
struct LockStep {
    uint32_t eventClass, kind;
    int expected;
};

class LockTest : public HostTest {
protected:
    // Queues one event and pumps at once, so the lock count can be read after each single event.
    void Send(uint32_t eventClass, uint32_t kind, uint32_t command = 0) {
        plat::Event e;
        e.eventClass = eventClass;
        e.kind = kind;
        e.command = command;
        plat::fake::QueueEvent(e);
        CMacGameEngine::ProcessAllEvents();
    }
};

TEST_F(LockTest, StatePairsAndRepeatedFocusEvents) {
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    const uint32_t appl = plat::kEventClassApplication, menu = plat::kEventClassMenu;
    // Before the game runs nothing changes.
    Send(appl, plat::kEventAppDeactivated);
    // The deactivation must not be remembered either. The first step below expects 0 after an
    // activation, and the next deactivation has to count from there.
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    engine->SetIsRunning(true);
    // Focus and menu tracking each hold the lock at most once, so the count stays between 0 and 2.
    // A repeated event changes nothing, and ending the menu while the application is active brings
    // the count back to 0.
    const LockStep steps[] = {
        {appl, plat::kEventAppActivated, 0},      // unmatched activation
        {appl, plat::kEventAppDeactivated, 1},
        {appl, plat::kEventAppDeactivated, 1},    // X11 repeats focus events
        {menu, plat::kEventMenuBeginTracking, 2},
        {menu, plat::kEventMenuBeginTracking, 2},
        {appl, plat::kEventAppActivated, 1},
        {appl, plat::kEventAppActivated, 1},
        {menu, plat::kEventMenuEndTracking, 0},
        {menu, plat::kEventMenuEndTracking, 0},
        {appl, plat::kEventAppDeactivated, 1},    // still effective after all that
        {appl, plat::kEventAppActivated, 0},
    };
    int i = 0;
    for (const LockStep& s : steps) {
        Send(s.eventClass, s.kind);
        EXPECT_EQ(MacGlobals::SystemLockCount(), s.expected) << "step " << i++;
    }
}

// An unlock without a lock must not be stored as a debt. If the count went to -1, the lock that
// follows would bring it just to 0 and the system would count as unlocked.
TEST_F(LockTest, UnlockAtZeroStaysZero) {
    MacGlobals::UnlockSystem();
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
    MacGlobals::LockSystem();
    EXPECT_TRUE(MacGlobals::IsSystemLocked());
}

TEST_F(LockTest, ToggleCommandHidesTheCursorAndLowersTheLock) {
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    ASSERT_TRUE(MacTools::IsCursorVisible());
    // Starts from one, so that the first toggle has something to lower. The second toggle shows
    // the cursor and raises the lock again.
    MacGlobals::LockSystem();
    Send(plat::kEventClassCommand, plat::kEventCommandProcess, plat::kCommandToggle);
    EXPECT_FALSE(MacTools::IsCursorVisible());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    Send(plat::kEventClassCommand, plat::kEventCommandProcess, plat::kCommandToggle);
    EXPECT_TRUE(MacTools::IsCursorVisible());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 1);
}

TEST_F(LockTest, HeldKeysAndButtonsAreReleasedWhenTheLockDrops) {
    test::FrameDriver driver;
    driver.KeyDown(0x00, 'a');
    driver.MoveMouse(10, 10);
    driver.Press(1);
    driver.Step();
    // After a full step a pressed key has moved on from 1 to 2, the held state, and this is what
    // the lock has to deal with.
    ASSERT_EQ(INPUT[0x1E], 2);
    ASSERT_EQ(INPUT[128], 2);

    driver.FocusLost();
    driver.Step();
    driver.KeyUp(0x00);  // released while locked: not translated
    driver.Step();
    // The release arrived during the lock and was dropped, so the key still counts as held.
    // Without a clean-up it would stay down for good.
    EXPECT_EQ(INPUT[0x1E], 2);

    driver.FocusGained();
    // Pumps without a full step, because the released state 3 lasts for one frame. The Step below
    // turns it into 0.
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[0x1E], 3);
    EXPECT_EQ(INPUT[128], 3);
    driver.Step();
    EXPECT_EQ(INPUT[0x1E], 0);
    EXPECT_EQ(INPUT[128], 0);

    // The real release of the button arrives later: not a second release.
    driver.Release(1);
    CMacGameEngine::ProcessAllEvents();
    // The button was already let go when the lock dropped. Taking the real release as well would
    // report 3 a second time.
    EXPECT_EQ(INPUT[128], 0);
    // A new press works as before.
    driver.Press(1);
    CMacGameEngine::ProcessAllEvents();
    EXPECT_EQ(INPUT[128], 1);
}

// Lives outside the test so that the hook can write to it without a capture. The start value -1
// differs from any valid count, so a hook that never ran shows up.
int sLockDuringAlert = -1;

TEST_F(LockTest, AlertHoldsTheLockWhileOpenAndReleasesHeldKeysAfter) {
    test::FrameDriver driver;
    driver.KeyDown(0x01, 's');
    driver.Step();
    // Runs while the alert is open, the one moment at which the raised lock can be seen from the
    // test.
    plat::fake::SetAlertHook([] { sLockDuringAlert = MacGlobals::SystemLockCount(); });
    MessageBoxA(nullptr, "text", "caption", MB_OK);
    EXPECT_EQ(sLockDuringAlert, 1);
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    // The lock rose and dropped between two pumps: the key is let go.
    CMacGameEngine::ProcessAllEvents();
    // No release for the key was ever queued. The pump has to notice that the lock was held in
    // between, although the count is 0 both before and after the alert.
    EXPECT_EQ(INPUT[0x1F], 3);
}

}  // namespace
