// The Windows names: time, locks, itoa, the message box and its text
// clean-up, the directory listing and a few of the others.
#include <climits>
#include <set>
#include <thread>

#include "host/MacStrings.h"
#include <ostream>

#include "host_fixture.h"

using hosttest::HostTest;
using hosttest::WriteFile;

namespace {

// Negative values come out as a minus sign and the magnitude in every radix tried here: -255 in
// radix 16 is "-FF", not a two's complement pattern. INT_MIN is the hard value, because its
// magnitude does not fit in an int, so plain negation would overflow. Radices 1 and 37 lie just
// outside the usable range of 2 to 36 and give an empty string.
TEST(ItoaTest, RadixAndSign) {
    struct Case {
        int value, radix;
        const char* expected;
    } cases[] = {{-255, 16, "-FF"}, {0, 10, "0"},           {255, 2, "11111111"}, {35, 36, "Z"},
                 {INT_MAX, 10, "2147483647"}, {INT_MIN, 10, "-2147483648"}, {INT_MIN, 16, "-80000000"},
                 {INT_MIN, 2, "-10000000000000000000000000000000"}, {7, 1, ""}, {7, 37, ""}};
    for (const Case& c : cases) {
        // The longest result is INT_MIN in radix 2: a sign, 32 digits and the terminator, 34 bytes
        // in all.
        char buffer[40];
        // The buffer is returned even for a refused radix, so callers can use the result directly
        // as a string.
        EXPECT_EQ(itoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.expected) << c.value << " radix " << c.radix;
    }
}

TEST(TimeTest, TickCountRoundsTheMicrosecondsAndKeepsTheLow32Bits) {
    plat::fake::Reset();  // the fake clock starts at 1,000,000 microseconds
    LARGE_INTEGER f, c;
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, 1000000);
    // 1,000,499 microseconds is 1000.499 ms and rounds down to 1000. One microsecond more reaches
    // the half and rounds up to 1001.
    plat::fake::AdvanceClock(499);
    EXPECT_EQ(GetTickCount(), 1000u);
    plat::fake::AdvanceClock(1);
    EXPECT_EQ(GetTickCount(), 1001u);
    EXPECT_EQ(timeGetTime(), 1001u);
    ASSERT_TRUE(QueryPerformanceCounter(&c));
    EXPECT_EQ(c.QuadPart, 1000500);
    // This adds exactly 2^32 milliseconds, so the low 32 bits of the count must be the same as
    // before.
    plat::fake::AdvanceClock((1ull << 32) * 1000u);
    EXPECT_EQ(GetTickCount(), 1001u);  // wrapped
}

TEST(TimeTest, SleepWaitsForAnAbsoluteDeadline) {
    plat::fake::Reset();
    WinSleep(10);
    WinSleep(0);
    ASSERT_EQ(plat::fake::Sleeps().size(), 2u);
    // Ten milliseconds are recorded as 10,000 microseconds, and the fake clock moves from
    // 1,000,000 to 1,010,000. The zero sleep still makes its own entry but leaves the clock where
    // it was.
    EXPECT_EQ(plat::fake::Sleeps()[0], 10000u);
    EXPECT_EQ(plat::fake::Now(), 1010000u);
}

TEST(CriticalSectionTest, RecursiveOnOneThreadExclusiveAcrossThreads) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);  // does not block
    bool otherGotIt = true;
    // The try has to come from a second thread, because the owner of a recursive mutex would
    // simply get it again. Joining before the flag is read makes the thread's write visible here.
    std::thread other([&] { otherGotIt = pthread_mutex_trylock(&cs.mutex) == 0; });
    other.join();
    EXPECT_FALSE(otherGotIt);
    // Two entries need two leaves; after only one the mutex would still belong to this thread and
    // the second try would fail.
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    std::thread again([&] {
        otherGotIt = pthread_mutex_trylock(&cs.mutex) == 0;
        // A mutex must be unlocked by the thread that locked it, and it has to be free before the
        // section is deleted.
        if (otherGotIt) pthread_mutex_unlock(&cs.mutex);
    });
    again.join();
    EXPECT_TRUE(otherGotIt);
    DeleteCriticalSection(&cs);
}

TEST(ThrowTest, StatusIsThrownAsLong) {
    try {
        ThrowError_(-50);
        FAIL();
    } catch (long status) {
        // A catch clause does no integer conversions, so a status thrown as int would pass this
        // handler by. The exact type is part of what callers rely on.
        EXPECT_EQ(status, -50);
    }
}

// One message box call and its expected outcome. The kind and buttons are compared only when shown
// is true; in the other rows they are just fillers.
struct BoxCase {
    const char* name;
    UINT type;
    bool fullscreen;
    plat::AlertAnswer answer;
    int result;
    bool shown;
    plat::AlertKind kind;
    plat::AlertButtons buttons;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTest : public HostTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, TypeAndFullScreenDecide) {
    const BoxCase& c = GetParam();
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    bool aux = false;
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    ASSERT_TRUE(MacDisplay::SetMode(c.fullscreen, 800, 600, 32, 0));
    // In the full-screen rows the scripted answer is the opposite of the expected result, for
    // example Cancel where IDOK is wanted. A result that came from the alert would therefore be
    // noticed.
    plat::fake::SetAlertAnswer(c.answer);
    testing::internal::CaptureStderr();
    int result = MessageBoxA(nullptr, "Line one\r\nline two", "Error", c.type);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result);
    // Whatever system lock the call takes must be given back on both the shown and the suppressed
    // path.
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    const auto& alerts = plat::fake::Alerts();
    if (!c.shown) {
        EXPECT_TRUE(alerts.empty());
        // Suppressed in full screen, but never silently.
        if ((c.type & 0x0F) == MB_OK || (c.type & 0x0F) == MB_OKCANCEL || (c.type & 0x0F) == MB_YESNO) {
            // The low four bits of the type select the buttons. The unrecognised set 0x03 shows no
            // alert either, but its output on stderr is left unchecked.
            EXPECT_NE(err.find("Error"), std::string::npos);
            EXPECT_NE(err.find("Line one line two"), std::string::npos);
        }
    } else {
        // This stops the test before alerts[0] is read from an empty list.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].kind, c.kind);
        EXPECT_EQ(alerts[0].buttons, c.buttons);
        // The caption becomes the main text and the message becomes the detail, where the "\r\n"
        // has turned into a single space.
        EXPECT_EQ(alerts[0].text, "Error");
        EXPECT_EQ(alerts[0].detail, "Line one line two");
    }
    MacDisplay::ReleaseContext(context);
}

// Yes/No boxes use the same OK and Cancel buttons as the OK/Cancel ones, and the answer is
// translated: OK to IDYES, Cancel to IDNO. Two-button boxes give a caution alert with or without
// the question icon. The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxTest,
    ::testing::Values(
        BoxCase{"OkWithHand", MB_OK | MB_ICONHAND, false, plat::kAnswerOK, IDOK, true, plat::kStopAlert, plat::kAlertOK},
        BoxCase{"OkWithNote", MB_OK | MB_ICONASTERISK, false, plat::kAnswerOK, IDOK, true, plat::kNoteAlert,
                plat::kAlertOK},
        BoxCase{"OkCancelOk", MB_OKCANCEL, false, plat::kAnswerOK, IDOK, true, plat::kCautionAlert,
                plat::kAlertOKCancel},
        BoxCase{"OkCancelCancel", MB_OKCANCEL, false, plat::kAnswerCancel, IDCANCEL, true, plat::kCautionAlert,
                plat::kAlertOKCancel},
        BoxCase{"YesNoYes", MB_YESNO | MB_ICONQUESTION, false, plat::kAnswerOK, IDYES, true, plat::kCautionAlert,
                plat::kAlertOKCancel},
        BoxCase{"YesNoNo", MB_YESNO, false, plat::kAnswerCancel, IDNO, true, plat::kCautionAlert,
                plat::kAlertOKCancel},
        BoxCase{"OtherButtonsShowNothing", 0x03, false, plat::kAnswerOK, IDOK, false, plat::kNoteAlert,
                plat::kAlertOK},
        BoxCase{"FullScreenMessageIsOk", MB_OK | MB_ICONHAND, true, plat::kAnswerCancel, IDOK, false,
                plat::kNoteAlert, plat::kAlertOK},
        BoxCase{"FullScreenQuestionIsCancel", MB_OKCANCEL, true, plat::kAnswerOK, IDCANCEL, false, plat::kNoteAlert,
                plat::kAlertOK},
        BoxCase{"FullScreenYesNoIsNo", MB_YESNO, true, plat::kAnswerOK, IDNO, false, plat::kNoteAlert,
                plat::kAlertOK}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

class MessageBoxTextTest : public HostTest {};

// A null caption and an empty one are treated alike: the message moves up to the main text, and
// the detail stays empty.
TEST_F(MessageBoxTextTest, WithoutCaptionTheTextIsTheMessage) {
    MessageBoxA(nullptr, "Only text", nullptr, MB_OK);
    MessageBoxA(nullptr, "Empty caption", "", MB_OK);
    const auto& alerts = plat::fake::Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "Only text");
    EXPECT_EQ(alerts[0].detail, "");
    EXPECT_EQ(alerts[1].text, "Empty caption");
}

TEST_F(MessageBoxTextTest, CursorIsShownForTheAlertAndHiddenAgain) {
    MacTools::HideCursor();
    // The hook's lambda captures nothing, so it can reach this flag only because the flag is
    // static.
    static bool visibleDuring = false;
    plat::fake::SetAlertHook([] { visibleDuring = MacTools::IsCursorVisible(); });
    MessageBoxA(nullptr, "text", "caption", MB_OK);
    EXPECT_TRUE(visibleDuring);
    EXPECT_FALSE(MacTools::IsCursorVisible());
    // With the cursor visible beforehand, the second box must leave it visible: the earlier state
    // is restored, not simply hidden.
    MacTools::ShowCursor();
    MessageBoxA(nullptr, "text", "caption", MB_OK);
    EXPECT_TRUE(MacTools::IsCursorVisible());
}

TEST(CopyAndCleanTest, LineBreaksBlanksAndCharacterBoundaries) {
    // The size counts the terminator, so size 4 leaves room for "abc". With size 6, five bytes
    // hold one three-byte character, and the second is dropped whole. A run of spaces shrinks to
    // one, while two carriage returns survive as a paragraph break after a space. The backslash in
    // "?\?(" keeps the compiler from reading a trigraph.
    struct Case {
        const char* source;
        size_t size;
        const char* expected;
    } cases[] = {
        {"one\r\ntwo", 64, "one two"},
        {"a\r\rb", 64, "a \r\rb"},
        {"a\r\n\rb", 64, "a \r\rb"},       // line feeds between them are ignored
        {"a  \t b", 64, "a \t b"},
        {"a \r b", 64, "a b"},
        {"\n\n", 64, ""},
        {"abcdef", 4, "abc"},
        {"a\xC3\xA9", 3, "a"},              // never half a character
        {"a\xC3\xA9", 4, "a\xC3\xA9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 6, "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80!", 5, "\xF0\x9F\x98\x80"},
        {"bad\xFF\xC3(", 64, "bad?\?("},    // not UTF-8: replaced, not dropped
        {"x\r\ry", 3, "x "},                // no room for the paragraph break
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        // The filler makes a missing terminator show up as stray letters instead of being hidden
        // by zeros already in the buffer.
        memset(out, 'Z', sizeof(out));
        MacStrings::CopyAndClean(c.source, out, c.size);
        EXPECT_STREQ(out, c.expected) << c.source << " / " << c.size;
        EXPECT_LT(strlen(out), c.size);
    }
}

class FindFileTest : public HostTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since root is used on the next line.
        HostTest::SetUp();
        folder = root + "/chars";
        mkdir(folder.c_str(), 0777);
        mkdir((folder + "/sub").c_str(), 0777);
        WriteFile(folder + "/a.ske", "12345");
        WriteFile(folder + "/B.SKE", "x");
        WriteFile(folder + "/c.ska", "x");
        WriteFile(folder + "/noext", "x");
        WriteFile(folder + "/.hidden.ske", "x");
        // The byte 0xFF never occurs in valid UTF-8. The expected listings leave this name out,
        // just as they leave out the hidden file.
        WriteFile(folder + "/bad\xFFname.ske", "x");
    }

    // Collects a listing into a set, so the tests do not depend on directory order. A refused
    // pattern gives the marker "(invalid)", which no file in these tests is called.
    std::set<std::string> List(const std::string& pattern, std::set<std::string>* folders = nullptr) {
        std::set<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE h = FindFirstFileA(pattern.c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) return {"(invalid)"};
        // The first call already delivers an entry, so it must be stored before the next one
        // overwrites data.
        do {
            names.insert(data.cFileName);
            if (folders && data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY) folders->insert(data.cFileName);
        } while (FindNextFileA(h, &data));
        EXPECT_TRUE(FindClose(h));
        return names;
    }

    std::string folder;
};

TEST_F(FindFileTest, PatternsAndSkippedEntries) {
    std::set<std::string> folders;
    // Extensions match without regard to case, and the folder "sub" is listed whatever the
    // extension, even for "*.xyz" below. "*.*" also takes names without a dot, such as "noext".
    EXPECT_EQ(List(folder + "/*.ske", &folders), (std::set<std::string>{"a.ske", "B.SKE", "sub"}));
    EXPECT_EQ(folders, (std::set<std::string>{"sub"}));
    EXPECT_EQ(List(folder + "\\*.SkA"), (std::set<std::string>{"c.ska", "sub"}));
    EXPECT_EQ(List(folder + "/*.*"), (std::set<std::string>{"a.ske", "B.SKE", "c.ska", "noext", "sub"}));
    EXPECT_EQ(List(folder + "/*.xyz"), (std::set<std::string>{"sub"}));
}

TEST_F(FindFileTest, RelativePatternsUseTheWorkingFolderThenTheDataFolder) {
    MakeDataFolder(app + "/Data");
    mkdir((app + "/Data/skins").c_str(), 0777);
    WriteFile(app + "/Data/skins/one.ski", "x");
    // The pattern names no root, and the match is found under the data folder.
    EXPECT_EQ(List("skins/*.ski"), (std::set<std::string>{"one.ski"}));
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    EXPECT_EQ(List("*.ska"), (std::set<std::string>{"c.ska", "sub"}));
    EXPECT_EQ(List("*"), (std::set<std::string>{"a.ske", "B.SKE", "c.ska", "noext", "sub"}));
    // The working folder belongs to the whole process, so it must be put back before other tests
    // run.
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(FindFileTest, SingleItemCarriesItsSizeAndEndsAtOnce) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + "\\a.ske").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "a.ske");
    EXPECT_EQ(data.dwFileAttributes, 0u);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    // 2,082,844,800 seconds lie between the starts of 1904 and 1970, so a current file time must
    // be larger. The low word counts whole seconds, not the 100-nanosecond units of Windows.
    EXPECT_GT(data.ftLastWriteTime.dwLowDateTime, 2082844800u);  // seconds since 1904
    EXPECT_FALSE(FindNextFileA(h, &data));
    EXPECT_TRUE(FindClose(h));
    // Without a wildcard, a folder's path finds the folder itself and not what is in it.
    h = FindFirstFileA((folder + "/sub").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    FindClose(h);
}

TEST_F(FindFileTest, FailuresAreInvalidHandles) {
    WIN32_FIND_DATAA data;
    // The folder "sub" exists but is empty. Finding nothing is reported like a missing folder,
    // even for "*.*", so there are no "." and ".." entries to fall back on.
    const std::string invalid[] = {folder + "/missing.ske", root + "/nofolder/*.ske",
                                   folder + "/a.ske/*.ske",  // the folder part is a file
                                   folder + "/sub/*.ske", folder + "/sub/*.*"};
    for (const std::string& p : invalid) EXPECT_EQ(FindFirstFileA(p.c_str(), &data), INVALID_HANDLE_VALUE) << p;
    EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA((folder + "/*.ske").c_str(), nullptr), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileA(nullptr, &data));
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
    EXPECT_FALSE(FindClose(nullptr));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST_F(FindFileTest, LongPatternsAreFine) {
    std::string deep = folder;
    for (int i = 0; i < 6; ++i) {
        // Six levels of 61 characters add 366 to the path, beyond the 260 of the Windows MAX_PATH.
        // Each name stays short enough for the file system, and each level is made in turn because
        // mkdir creates no parents.
        deep += "/" + std::string(60, 'd');
        mkdir(deep.c_str(), 0777);
    }
    WriteFile(deep + "/x.ske", "x");
    EXPECT_EQ(List(deep + "/*." + std::string(40, 's')), (std::set<std::string>{"(invalid)"}));
    EXPECT_EQ(List(deep + "/*.ske"), (std::set<std::string>{"x.ske"}));
}

TEST(OtherWin32Test, PostedWindowsMessagesAndKeyStates) {
    plat::fake::Reset();
    // A refused message must leave nothing in the queue, or the order checked below would shift.
    EXPECT_FALSE(MacTools::PostWindowsEvent(256, 0, 0));
    EXPECT_EQ(plat::PostedEventCount(), 0u);
    EXPECT_TRUE(MacTools::PostWindowsEvent(16, 1, 2));
    // SendMessageA queues its message too and returns 0 without waiting for an answer; it is the
    // second event received below.
    EXPECT_EQ(SendMessageA(nullptr, 16, 0, 0), 0);
    plat::Event e;
    ASSERT_EQ(plat::ReceiveNextEvent(e), plat::kNoErr);
    EXPECT_EQ(e.eventClass, plat::kEventClassPrivate);
    EXPECT_EQ(e.kind, 16u);
    EXPECT_EQ(e.param1, 1u);
    EXPECT_EQ(e.param2, 2u);
    ASSERT_EQ(plat::ReceiveNextEvent(e), plat::kNoErr);
    EXPECT_EQ(e.kind, 16u);
    EXPECT_NE(plat::ReceiveNextEvent(e), plat::kNoErr);

    plat::fake::SetHeldInput(1 | 4, plat::kShiftKey | plat::kOptionKey, true, false);
    // The high bit, written as -0x8000, means held down, and the low bit means switched on. Codes
    // 1, 2 and 4 are mouse buttons; 16, 17 and 18 are Shift, Control and Alt, with Option standing
    // in for Alt. Caps Lock (20) reports only its switched-on bit.
    const std::pair<int, SHORT> states[] = {{1, SHORT(-0x8000)}, {2, 0}, {4, SHORT(-0x8000)}, {16, SHORT(-0x8000)},
                                            {17, 0}, {18, SHORT(-0x8000)}, {20, 1}, {144, 0}, {65, 0}};
    for (const auto& s : states) EXPECT_EQ(GetAsyncKeyState(s.first), s.second) << s.first;
}

TEST(OtherWin32Test, DateTextsAndStrings) {
    // The third field is the day of the week, so the day of the month is 9, not 4.
    SYSTEMTIME t{2026, 3, 4, 9, 10, 11, 12, 0};
    char buf[16];
    // Only the year is written for this longer format, and the count of 4 leaves out the
    // terminator.
    EXPECT_EQ(GetDateFormatA(0, 0, &t, "yyyy-MM-dd", buf, sizeof(buf)), 4);
    EXPECT_STREQ(buf, "2026");
    GetDateFormatA(0, 0, &t, "MM", buf, sizeof(buf));
    EXPECT_STREQ(buf, "03");
    GetDateFormatA(0, 0, &t, "dd", buf, sizeof(buf));
    EXPECT_STREQ(buf, "09");
    EXPECT_EQ(GetDateFormatA(0, 0, &t, "xx", buf, sizeof(buf)), 0);
    char s[] = "AbC";
    // Both calls change s in place, so the next line starts from "cba" and not from "AbC".
    EXPECT_STREQ(strrev(strlwr(s)), "cba");
    EXPECT_STREQ(strupr(s), "CBA");
    char small[3];
    // The size includes the terminator, which leaves two characters of "long".
    EXPECT_STREQ(lstrcpynA(small, "long", sizeof(small)), "lo");
    EXPECT_EQ(lstrcmpiA("ABC", "abc"), 0);
    // One day of 86,400 seconds after the start of 1970, in the same seconds-since-1904 form that
    // the directory listing fills in.
    FILETIME ft{static_cast<DWORD>(2082844800u + 86400u), 0};  // 2 January 1970
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(st.wYear, 1970);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wDay, 2);
}

}  // namespace

namespace {

class KeyboardLayoutTest : public HostTest {};

TEST_F(KeyboardLayoutTest, PunctuationCharactersFollowTheLanguageCode) {
    struct Case {
        const char* code;
        UINT semicolonKey, bracketKey;
    } cases[] = {{"0", ';', '['}, {"2", 0xFC, 0xDF}, {"1", '$', ')'}};
    for (const Case& c : cases) {
        WriteFile(app + "/resources/en.strings", std::string("language-code = ") + c.code + "\n");
        // The new file counts only once the loaded strings and the chosen layout are both
        // forgotten; otherwise the second and third cases could still see the first language.
        MacResources::ResetCaches();
        ResetMapVirtualKeyChoice();
        EXPECT_EQ(MapVirtualKeyA(0xBA), c.semicolonKey) << c.code;
        EXPECT_EQ(MapVirtualKeyA(0xDB), c.bracketKey) << c.code;
        // Letters get no translation here and give 0.
        EXPECT_EQ(MapVirtualKeyA('A'), 0u);
    }
    ResetMapVirtualKeyChoice();
}

TEST_F(KeyboardLayoutTest, StringTableLinesOfAnyLength) {
    // The value is far longer than a typical fixed line buffer. Finding "after" correctly shows
    // that reading goes on at the right place behind it.
    std::string value(6000, 'v');
    WriteFile(app + "/resources/Game.strings", "long = " + value + "\nafter = yes\n# note = no\nbroken line\n");
    MacResources::ResetCaches();
    EXPECT_EQ(MacResources::GetGameStringCopy("long"), value);
    EXPECT_EQ(MacResources::GetGameStringCopy("after"), "yes");
    // The line starting with "#" is skipped, and a key that is not found comes back as its own
    // text.
    EXPECT_EQ(MacResources::GetGameStringCopy("note"), "note");
}

}  // namespace
