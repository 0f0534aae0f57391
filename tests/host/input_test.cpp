// The host's key tables and the system lock (the dispatch into engine input
// codes is the application's: tests/app/host_object_test.cpp).
#include <map>

#include "host_fixture.h"

using hosttest::HostTest;

namespace {

// Collects the key codes at which b departs from a, together with b's value there. Equal entries
// are left out, so comparing the result with an expected map proves two things at once: the listed
// keys differ as stated, and no other key differs. Both tables must have at least 128 entries.
std::map<int, uint16_t> Differences(const uint16_t* a, const uint16_t* b) {
    std::map<int, uint16_t> d;
    for (int i = 0; i < 128; ++i)
        if (a[i] != b[i]) d[i] = b[i];
    return d;
}

TEST(KeyTableTest, AnsiMapsExactly101Keys) {
    int mapped = 0;
    // The comparison yields 0 or 1, so the sum counts the entries that are not zero.
    for (int i = 0; i < 128; ++i) mapped += sANSI_DIK_Map[i] != 0;
    EXPECT_EQ(mapped, 101);
    // Entries the layout relies on.
    const std::pair<int, int> telling[] = {{0x24, 0x1C}, {0x34, 0x1C}, {0x35, 0x01}, {0x31, 0x39}, {0x33, 0x0E},
                                           {0x30, 0x0F}, {0x37, 0xC5}, {0x38, 0x2A}, {0x39, 0x3A}, {0x3A, 0x38},
                                           {0x3B, 0x1D}, {0x4C, 0x9C}, {0x47, 0x45}, {0x72, 0xD2}, {0x75, 0xD3},
                                           {0x73, 0xC7}, {0x77, 0xCF}, {0x74, 0xC9}, {0x79, 0xD1}, {0x7B, 0xCB},
                                           {0x7C, 0xCD}, {0x7D, 0xD0}, {0x7E, 0xC8}, {0x7A, 0x3B}, {0x69, 0x64},
                                           {0x6B, 0x65}, {0x71, 0x66}, {0x0A, 0}, {0x36, 0}, {0x6A, 0}, {0x7F, 0}};
    // Pairs whose second number is 0, such as 0x0A and 0x7F, demand that the key stays unmapped.
    // The hex switch affects just the key code printed when a comparison fails.
    for (const auto& t : telling) EXPECT_EQ(sANSI_DIK_Map[t.first], t.second) << std::hex << t.first;
}

TEST(KeyTableTest, GermanAndFrenchDifferOnlyInTheirEntries) {
    // German is a swap of two keys: 0x06 takes 0x15 and 0x10 takes 0x2C, whereas the ANSI table
    // gives 0x15 for 0x10.
    std::map<int, uint16_t> german = {{0x06, 0x15}, {0x10, 0x2C}};
    std::map<int, uint16_t> french = {{0x00, 0x10}, {0x06, 0x11}, {0x0C, 0x1E}, {0x0D, 0x2C},
                                      {0x29, 0x32}, {0x2B, 0x27}, {0x2E, 0x33}};
    EXPECT_EQ(Differences(sANSI_DIK_Map, sGerman_ISO_DIK_Map), german);
    EXPECT_EQ(Differences(sANSI_DIK_Map, sFrench_ISO_DIK_Map), french);
}

class LanguageTest : public HostTest {
protected:
    // Replaces en.strings as a whole, so the strings written by SetUp are gone afterwards. A null
    // code leaves the language-code line out. Both the cached strings and the chosen table are
    // reset, since a table once chosen would otherwise outlive the new file.
    void UseLanguageCode(const char* code) {
        std::string text = "what-language = Test\n";
        if (code) text += std::string("language-code = ") + code + "\n";
        hosttest::WriteFile(app + "/resources/en.strings", text);
        MacResources::ResetCaches();
        ResetDIKMapChoice();
    }
};

TEST_F(LanguageTest, LanguageCodeChoosesTheTableOnce) {
    struct Case {
        const char* code;
        uint16_t key0x10, key0x00;  // Y (Z on German keyboards), A (Q on French)
    } cases[] = {{"2", 0x2C, 0x1E}, {"1", 0x15, 0x10}, {"0", 0x15, 0x1E}, {"7", 0x15, 0x1E},
                 {nullptr, 0x15, 0x1E}, {"x", 0x15, 0x1E}};
    // Code 2 gives the German table and 1 the French one. The codes 0 and 7, a missing line and
    // the non-number "x" all end at the ANSI values 0x15 and 0x1E.
    for (const Case& c : cases) {
        UseLanguageCode(c.code);
        EXPECT_EQ(TranslateKeyCodeToDIK(0x10), c.key0x10) << (c.code ? c.code : "none");
        EXPECT_EQ(TranslateKeyCodeToDIK(0x00), c.key0x00) << (c.code ? c.code : "none");
        // The tables end at index 127, so 128 is the first code outside; the next one would be -1
        // if it were taken as signed. Both must give 0 instead of reading beyond the table.
        EXPECT_EQ(TranslateKeyCodeToDIK(128), 0);
        EXPECT_EQ(TranslateKeyCodeToDIK(0xFFFFFFFFu), 0);
    }
    // Kept for the run: a changed table takes effect only after a reset.
    UseLanguageCode("2");
    // This first translation after the reset is what fixes the German table for the checks below.
    EXPECT_EQ(TranslateKeyCodeToDIK(0x10), 0x2C);
    hosttest::WriteFile(app + "/resources/en.strings", "language-code = 1\n");
    // Just the strings are reset here, not the table choice. Had the new code 1 been used, key
    // 0x10 would give 0x15.
    MacResources::ResetCaches();
    EXPECT_EQ(TranslateKeyCodeToDIK(0x10), 0x2C);
}

// The lock: which events raise and lower it, by state and never below 0.
struct LockStep {
    // The expected value is the lock count after the event has been handled, not the change it
    // makes.
    uint32_t eventClass, kind;
    int expected;
};

class LockTest : public HostTest {
protected:
    // Queues one event and has the host process it at once, so the caller can read the lock count
    // straight after. The test must have installed the event handlers beforehand.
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
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    // The deactivation sent before this is not made up for later: the steps below start from a
    // count of 0.
    engine->SetIsRunning(true);
    // Focus and menu tracking each add at most one to the count. Deactivating twice gives 1,
    // beginning to track twice gives 2, activating twice brings it back to 1 and ending the
    // tracking twice to 0.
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

TEST_F(LockTest, UnlockAtZeroStaysZero) {
    // If this surplus unlock left the count at -1, the LockSystem below would merely bring it to 0
    // and the system would not count as locked.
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
    // Raises the count to 1 first, because a lowering from 0 could not be seen.
    MacGlobals::LockSystem();
    Send(plat::kEventClassCommand, plat::kEventCommandProcess, plat::kCommandToggle);
    EXPECT_FALSE(MacTools::IsCursorVisible());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    Send(plat::kEventClassCommand, plat::kEventCommandProcess, plat::kCommandToggle);
    EXPECT_TRUE(MacTools::IsCursorVisible());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 1);
}

}  // namespace
