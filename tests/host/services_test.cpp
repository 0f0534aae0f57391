// Preferences, features, file wrappers, string conversions, the log file,
// debug texts and the small tools.
#include <fcntl.h>

#include "host/MacFiles.h"
#include "host/MacStrings.h"
#include "host_fixture.h"

using hosttest::HostTest;
using hosttest::ReadFile;
using hosttest::WriteFile;

namespace {

// Keeps the preferences of each test under its own root and drops the values held in memory before
// and after it. Without both resets a test could read what an earlier one had put, and the file
// would not matter.
class PreferencesTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The last argument 1 replaces a value already present in the environment, so a
        // developer's real settings folder is not used. setenv copies the text, so the temporary
        // string may go away afterwards.
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        MacPreferences::ResetForTests();
    }
    void TearDown() override {
        MacPreferences::ResetForTests();
        unsetenv("XDG_CONFIG_HOME");
        HostTest::TearDown();
    }
    // Forgets what is in memory: the next read comes from the file.
    void Reload() { MacPreferences::ResetForTests(); }
};

TEST_F(PreferencesTest, ValuesSurviveASynchronize) {
    // The tab, line feed and backslash must come back from the file unchanged, and so must the
    // zero byte, the line feed and the bytes above 0x7F in the blob below. A store that wrote them
    // raw into separated lines would lose its structure.
    MacPreferences::PutString("name", "tab\there\nand\\more");
    MacPreferences::PutInteger("count", -42);
    MacPreferences::PutFloat("volume", 0.25f);
    MacPreferences::PutBoolean("flag", true);
    const unsigned char bytes[] = {0, 1, 0xFF, '\n', 0x80};
    MacPreferences::PutData("blob", bytes, sizeof(bytes));
    EXPECT_FALSE(hosttest::Exists(MacPreferences::StorePath()));  // only on Synchronize
    ASSERT_TRUE(MacPreferences::Synchronize());
    EXPECT_EQ(MacPreferences::StorePath(), root + "/config/Test Game/preferences");
    // Without this the reads below would be answered from memory and would prove nothing about the
    // file.
    Reload();
    char text[64];
    EXPECT_TRUE(MacPreferences::GetString("name", text, sizeof(text), "fallback"));
    EXPECT_STREQ(text, "tab\there\nand\\more");
    EXPECT_EQ(MacPreferences::GetInteger("count", 7), -42);
    EXPECT_FLOAT_EQ(MacPreferences::GetFloat("volume", 1), 0.25f);
    EXPECT_TRUE(MacPreferences::GetBoolean("flag", false));
    unsigned char out[8];
    // The size goes in as the capacity of the buffer, 8, and comes back as the number of bytes
    // stored, 5.
    int size = sizeof(out);
    ASSERT_TRUE(MacPreferences::GetData("blob", out, size));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(memcmp(out, bytes, 5), 0);
}

TEST_F(PreferencesTest, FallbacksAndBoundaries) {
    // Room for three characters and the terminator. "fb" fits, but "abcd" needs five bytes, and
    // the call then gives false and an empty text rather than a cut "abc".
    char text[4];
    EXPECT_FALSE(MacPreferences::GetString("missing", text, sizeof(text), "fb"));
    EXPECT_STREQ(text, "fb");
    MacPreferences::PutString("long", "abcd");
    EXPECT_FALSE(MacPreferences::GetString("long", text, sizeof(text), nullptr));
    EXPECT_STREQ(text, "");
    // An empty text is a stored value but not a number, so reading it as an integer gives the
    // fallback 9, just as a missing key does.
    MacPreferences::PutString("empty", "");
    EXPECT_EQ(MacPreferences::GetInteger("empty", 9), 9);
    EXPECT_EQ(MacPreferences::GetInteger("missing", 9), 9);

    const char bytes[] = "0123456789";
    // Length 10 leaves out the terminator of the literal, so only the digits are stored.
    MacPreferences::PutData("d", bytes, 10);
    char out[4];
    // Data is cut where a string is refused: with room for 4 of the 10 bytes the call still
    // succeeds and reports 4. The result alone does not tell a caller that bytes were left out.
    int size = 4;
    EXPECT_TRUE(MacPreferences::GetData("d", out, size));
    EXPECT_EQ(size, 4);
    size = 0;
    EXPECT_TRUE(MacPreferences::GetData("d", out, size));
    EXPECT_EQ(size, 0);
    // A negative capacity comes back as it was. The result is still true, because it says that the
    // key exists and not that bytes were copied.
    size = -3;
    EXPECT_TRUE(MacPreferences::GetData("d", out, size));
    EXPECT_EQ(size, -3);
    // A null buffer receives nothing, so the size becomes 0. It does not report the length needed,
    // so this call cannot be used to size a buffer.
    size = 10;
    EXPECT_TRUE(MacPreferences::GetData("d", nullptr, size));
    EXPECT_EQ(size, 0);
    // A missing key also sets the size to 0, so the old capacity cannot be mistaken for a byte
    // count.
    size = 10;
    EXPECT_FALSE(MacPreferences::GetData("missing", out, size));
    EXPECT_EQ(size, 0);
}

TEST_F(PreferencesTest, RectanglesFromTheirFourKeys) {
    // Only two of the four keys are stored. The missing right and bottom fall back to the left and
    // top just read, 10 and 20, and not to whatever the rectangle held before.
    MacPreferences::PutInteger("win.left", 10);
    MacPreferences::PutInteger("win.top", 20);
    MacRect r;
    MacPreferences::GetRect("win", r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 10);  // an empty rectangle at that corner
    EXPECT_EQ(r.bottom, 20);
    MacRect full;
    full.left = 1, full.top = 2, full.right = 30, full.bottom = 40;
    MacPreferences::PutRect("full", full);
    MacPreferences::GetRect("full", r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    CGRect cg;
    cg.x = 1.5f, cg.width = 3;
    MacPreferences::PutRect("cg", cg);
    CGRect back;
    // Set to a wrong value first, so that the 0 expected below shows that GetRect writes this
    // field too.
    back.y = 9;
    MacPreferences::GetRect("cg", back);
    EXPECT_FLOAT_EQ(back.x, 1.5f);
    EXPECT_FLOAT_EQ(back.y, 0);
    EXPECT_FLOAT_EQ(back.width, 3);
}

TEST_F(PreferencesTest, ADamagedStoreIsKeptAsideNotOverwritten) {
    std::string folder = root + "/config/Test Game";
    // The damaged file has to be in place before the first read, because that read is what loads
    // the store. The quotes keep the blank in the folder name from splitting it in the shell.
    ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    WriteFile(folder + "/preferences", "garbage without tabs\n");
    // This read meets the damaged file: it answers with the fallback and moves or copies the
    // content to preferences.damaged.
    EXPECT_EQ(MacPreferences::GetInteger("count", 5), 5);
    EXPECT_EQ(ReadFile(folder + "/preferences.damaged"), "garbage without tabs\n");
    MacPreferences::PutInteger("count", 6);
    ASSERT_TRUE(MacPreferences::Synchronize());
    // Reading the file again shows that the new store is sound, and the last check shows that
    // saving left the set-aside text alone.
    Reload();
    EXPECT_EQ(MacPreferences::GetInteger("count", 5), 6);
    EXPECT_EQ(ReadFile(folder + "/preferences.damaged"), "garbage without tabs\n");
}

TEST(FeaturesTest, VersionPartsAndGestalt) {
    int major = 0, minor = 0, revision = 0;
    // The high byte holds the major version as two decimal digits, so 0x10 means 10 and not 16.
    // The two low digits are the minor version and the revision: 0x1039 is 10.3.9.
    MacFeatures::SplitSystemVersion(0x1039, major, minor, revision);
    EXPECT_EQ(major, 10);
    EXPECT_EQ(minor, 3);
    EXPECT_EQ(revision, 9);
    // This test has no fixture, so it resets the fake platform itself.
    plat::fake::Reset();
    plat::fake::SetSystemVersion(0x1049);
    // The version is kept after the first query. One remembered from an earlier test would hide
    // the 0x1049 set here, and the reset at the end keeps this one from reaching later tests.
    MacFeatures::ResetCaches();
    EXPECT_EQ(MacFeatures::GetSystemVersion(), 0x1049u);
    plat::fake::SetSystemVersion(0x1020);
    EXPECT_EQ(MacFeatures::GetSystemVersion(), 0x1049u);  // asked once
    EXPECT_TRUE(MacFeatures::HasGestaltSelector(0x73797376));  // 'sysv'
    EXPECT_FALSE(MacFeatures::HasGestaltSelector(0x7a7a7a7a));
    // Bit numbers run from 0 to 31 in a 32-bit answer, so 32 has to read as not set instead of
    // leading to a shift that is too wide.
    EXPECT_FALSE(MacFeatures::HasGestaltAttribute(0x73797376, 32));
    EXPECT_TRUE(MacFeatures::HasGestaltAttribute(0x73797376, 0));  // 0x1049 has bit 0
    EXPECT_FALSE(MacFeatures::IsAltiVecAvailable());
    // These values come from the machine that runs the test, so only lower bounds can be checked.
    EXPECT_GT(MacFeatures::GetMemorySizeInMB(), 0u);
    EXPECT_GT(MacFeatures::GetCPUSpeedInGHz(), 0.0f);
    unsigned ncpu = 0;
    EXPECT_TRUE(MacFeatures::GetHardwareValue("hw.ncpu", ncpu));
    EXPECT_GE(ncpu, 1u);
    EXPECT_FALSE(MacFeatures::GetHardwareValue("hw.nothing", ncpu));
#if defined(__x86_64__)
    // SSE belongs to the base instruction set of x86-64, so the answer is fixed there. Other
    // processors get no expectation.
    EXPECT_TRUE(MacFeatures::IsSSEAvailable());
#endif
    MacFeatures::ResetCaches();
}

class FilesTest : public HostTest {};

TEST_F(FilesTest, CleanPathAndDuplicates) {
    char out[64];
    // The flag picks what a backslash turns into: false gives a slash, true gives a colon. Slashes
    // already in the path stay in both cases.
    MacFiles::CleanPath("a\\b/c\\d", out, false);
    EXPECT_STREQ(out, "a/b/c/d");
    MacFiles::CleanPath("a\\b/c", out, true);
    EXPECT_STREQ(out, "a:b/c");
    // The form with two arguments rewrites its input, so it needs a writable array and not a
    // literal. One character replaces one, so the length stays the same.
    char inPlace[] = "x\\y";
    MacFiles::CleanPath(inPlace, false);
    EXPECT_STREQ(inPlace, "x/y");
    // Only a repeat of the same separator is dropped. The double slash and the double backslash
    // shrink to one each, while the slash followed by a backslash stays as it is.
    MacFiles::CleanDuplicates("a//b\\\\c/\\d", out);
    EXPECT_STREQ(out, "a/b\\c/\\d");
}

TEST_F(FilesTest, WrappersTakeBackslashesAndRefuseLongPaths) {
    std::string winPath = root;
    // Every slash is turned, the leading one too, so the calls below get a path with no slash at
    // all.
    for (char& c : winPath) c = c == '/' ? '\\' : c;
    EXPECT_EQ(MacFiles::mkdir((winPath + "\\made").c_str(), 0777), 0);
    FILE* f = MacFiles::fopen((winPath + "\\made\\f.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("hello", f);
    fclose(f);
    struct stat st;
    EXPECT_EQ(MacFiles::lstat((winPath + "\\made\\f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 5);
    EXPECT_EQ(MacFiles::access((winPath + "\\made\\f.txt").c_str(), R_OK), 0);
    // An existing file gives 1 here, and a missing one gives all bits set, the failure value of
    // the Windows call.
    EXPECT_EQ(GetFileAttributesA((winPath + "\\made\\f.txt").c_str()), 1u);
    EXPECT_EQ(GetFileAttributesA((winPath + "\\made\\none").c_str()), 0xFFFFFFFFu);
    std::string tooLong(2000, 'a');
    EXPECT_EQ(MacFiles::lstat(tooLong.c_str(), &st), -1);
    // errno is checked straight after the failed call, because a later call may change it.
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(MacFiles::fopen(tooLong.c_str(), "rb"), nullptr);
    // Only the file goes. The folder stays, so CreateDirectoryA below finds it and still reports
    // success, where the Windows call of that name would fail.
    EXPECT_EQ(MacFiles::unlink((winPath + "\\made\\f.txt").c_str()), 0);
    EXPECT_TRUE(CreateDirectoryA((winPath + "\\made").c_str(), nullptr));  // exists already
}

TEST_F(FilesTest, RemoveDirectoryEmptiesAndDeletes) {
    std::string top = root + "/tree";
    ASSERT_EQ(system(("mkdir -p '" + top + "/a/b' && touch '" + top + "/a/b/f' '" + top + "/g'").c_str()), 0);
    // Removing f needs write permission on the folder b, which this mode takes away. A plain walk
    // that only deletes would stop here for an ordinary user.
    chmod((top + "/a/b").c_str(), 0555);  // a locked folder is unlocked first
    EXPECT_EQ(MacFiles::RemoveDirectoryA(top.c_str()), 0);
    EXPECT_FALSE(hosttest::Exists(top));
    // A missing path gives -43, the classic file-not-found code, and a path that is no folder
    // gives -50, the parameter error. In the second case the file must still be there afterwards.
    EXPECT_EQ(MacFiles::RemoveDirectoryA((root + "/missing").c_str()), -43);
    WriteFile(root + "/file", "x");
    EXPECT_EQ(MacFiles::RemoveDirectoryA((root + "/file").c_str()), -50);
    EXPECT_TRUE(hosttest::Exists(root + "/file"));
}

TEST_F(FilesTest, MappedFile) {
    WriteFile(root + "/m.bin", "abcdef");
    CMMapFile map;
    ASSERT_TRUE(map.Open((root + "/m.bin").c_str()));
    EXPECT_EQ(map.Length(), 6u);
    EXPECT_EQ(*static_cast<const char*>(map.GetPtr(2)), 'c');
    // Six bytes have the offsets 0 to 5, so an offset equal to the length is already outside and
    // gives null.
    EXPECT_EQ(map.GetPtr(6), nullptr);
    map.Close();
    // After Close even offset 0 gives null, so a caller that checks the pointer does not read
    // memory that is no longer mapped.
    EXPECT_EQ(map.GetPtr(0), nullptr);
    EXPECT_FALSE(map.Open((root + "/none.bin").c_str()));
    EXPECT_FALSE(map.Open(root.c_str()));
}

TEST_F(FilesTest, CopyFileKeepsTheTargetUnlessTheCopyIsWhole) {
    WriteFile(root + "/from", "new");
    WriteFile(root + "/to", "old");
    // TRUE forbids replacing an existing target, so the call fails and the old text stays.
    EXPECT_FALSE(CopyFileA((root + "/from").c_str(), (root + "/to").c_str(), TRUE));
    EXPECT_EQ(ReadFile(root + "/to"), "old");
    EXPECT_TRUE(CopyFileA((root + "\\from").c_str(), (root + "/to").c_str(), FALSE));
    EXPECT_EQ(ReadFile(root + "/to"), "new");
    // A copy that emptied the target before opening the source would lose "new" here.
    EXPECT_FALSE(CopyFileA((root + "/missing").c_str(), (root + "/to").c_str(), FALSE));
    EXPECT_EQ(ReadFile(root + "/to"), "new");
}

TEST(StringConversionTest, NamesEncodingsAndSmallParsers) {
    HFSUniStr255 name;
    ASSERT_TRUE(MacStrings::GetHFSUniStr255("caf\xC3\xA9 \xF0\x9F\x98\x80", name));
    // The length counts UTF-16 units, not bytes: the same text takes 10 bytes in UTF-8.
    EXPECT_EQ(name.length, 7);  // c a f é blank and a surrogate pair
    char out[32];
    EXPECT_TRUE(MacStrings::GetCString(name, out, sizeof(out)));
    EXPECT_STREQ(out, "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // Ten bytes and a terminator do not fit into 5. The result is an empty text, so no character
    // is cut in half.
    EXPECT_FALSE(MacStrings::GetCString(name, out, 5));
    EXPECT_STREQ(out, "");
    name.length = 1;
    name.unicode[0] = 0xD800;  // a lone surrogate cannot be converted
    EXPECT_FALSE(MacStrings::GetCString(name, out, sizeof(out)));
    // The byte 0xFF cannot occur in UTF-8, so the whole name is refused.
    EXPECT_FALSE(MacStrings::GetHFSUniStr255("bad\xFF", name));

    char text[16] = "caf\xC3\xA9 \xE2\x82\xAC";
    // Converts within the same buffer. The two bytes of the accented letter become one, and the
    // three bytes of the euro sign become one blank, which follows the blank already there.
    ASSERT_TRUE(MacStrings::TranslateCString(text, sizeof(text), kTextEncodingUTF8, kTextEncodingLatin1));
    EXPECT_STREQ(text, "caf\xE9  ");  // the euro sign has no Latin-1 place
    char back[16];
    // The text grows in this direction, from 4 bytes to 5, so the target needs more room than the
    // source.
    ASSERT_TRUE(MacStrings::TranslateString("caf\xE9", kTextEncodingLatin1, back, sizeof(back), kTextEncodingUTF8));
    EXPECT_STREQ(back, "caf\xC3\xA9");
    char tiny[4];
    // A target that is too small cuts the text and still counts as success. Of 4 bytes two hold
    // characters, not three, so a caller cannot count on filling the buffer up to the terminator.
    ASSERT_TRUE(MacStrings::TranslateString("abcdef", kTextEncodingASCII, tiny, sizeof(tiny), kTextEncodingASCII));
    EXPECT_STREQ(tiny, "ab");

    std::string s = "a-b-c";
    // The replacement comes before the text to look for, and the result is the number of places
    // changed. Here the replacement contains the searched text, so the search must go on behind
    // what it inserted or it would never end.
    EXPECT_EQ(MacStrings::SubstituteString(s, "--", "-"), 2);
    EXPECT_EQ(s, "a--b--c");
    EXPECT_TRUE(MacStrings::CFStringGetBoolean("TRUE"));
    EXPECT_FALSE(MacStrings::CFStringGetBoolean("yes"));
    // Reading a number stops at the first character that does not belong to it, and a text without
    // leading digits gives 0.
    EXPECT_EQ(MacStrings::CFStringGetNumber("42x"), 42);
    EXPECT_EQ(MacStrings::CFStringGetNumber("x"), 0);

    // Pascal strings keep their length in the first byte and have no terminator. The mark "^0" is
    // two bytes long and gives way to the two bytes "XY", so the length stays 3.
    unsigned char p[256] = {3, 'a', '^', '0'};
    const unsigned char with[] = {2, 'X', 'Y'};
    PStringSub(p, with);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), "aXY");
    unsigned char big[256];
    // 250 and 10 make 260, which a length byte cannot hold. Five of the ten characters are added
    // and the length stops at 255; a plain sum would wrap to 4.
    big[0] = 250;
    const unsigned char add[] = {10, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
    PStringCat(big, add);
    EXPECT_EQ(big[0], 255);
}

class LogTest : public HostTest {};

TEST_F(LogTest, LinesAreWrittenAsTheyStandWithOneLineFeed) {
    // With no log open the message is dropped, and no file is made for it.
    MacLogFile::WriteMessage("before the log is opened");
    EXPECT_FALSE(hosttest::Exists(root + "/test.log"));
    CMacLogFile log;
    ASSERT_NE(log.Open("test.log"), 0);
    log.WriteText("abc");
    log.WriteText("def\n");
    log.WriteText("");
    log.WriteText("100% %s %n");
    // Write takes a format, while WriteText above puts percent signs into the file as they are.
    // Text from elsewhere therefore belongs in WriteText.
    log.Write("%d-%s", 7, "x");
    // The log is still open here, so each line must have reached the file without waiting for
    // Close. The empty text has left no line.
    EXPECT_EQ(ReadFile(root + "/test.log"), "abc\ndef\n100% %s %n\n7-x\n");
    ASSERT_NE(log.Open("test.log"), 0);  // reopening empties it
    log.Close();
    EXPECT_EQ(ReadFile(root + "/test.log"), "");
    // Open does not make missing folders; it reports failure with 0.
    EXPECT_EQ(log.Open("no/such/folder.log"), 0);
}

TEST_F(LogTest, DebugTextsAndErrors) {
    EXPECT_FALSE(MacDebug::DebugMessage("plain", "file.cpp", 12));
    EXPECT_FALSE(MacDebug::DebugMessage(-43, "f.cpp", 3));
    // The text must be kept literally. Used as a format it would read arguments that were not
    // passed.
    OutputDebugStringA("%s%s%s");
    const std::vector<std::string> expected = {"plain, File: file.cpp, Line: 12", "OS Error: -43, File: f.cpp, Line: 3",
                                               "%s%s%s"};
    EXPECT_EQ(MacDebug::RecentMessages(), expected);

    char out[256];
    EXPECT_FALSE(GetOpenGLError(out));
    // The fake holds one pending error for the next query. A known code is shown by name, and an
    // unknown one as a decimal number: 0x9999 is 39321.
    plat::fake::SetGLError(0x0500);
    EXPECT_TRUE(GetOpenGLError(out));
    EXPECT_STREQ(out, "OpenGL Error: invalid enumerant");
    plat::fake::SetGLError(0x9999);
    EXPECT_TRUE(GetOpenGLError(out));
    EXPECT_STREQ(out, "OpenGL Error: 39321");
    g_InhibitOpenGLErrors = true;
    plat::fake::SetGLError(0x0500);
    EXPECT_FALSE(GetOpenGLError(out));
    // The switch is global, so leaving it on would silence the OpenGL errors in later tests.
    g_InhibitOpenGLErrors = false;
    plat::fake::SetContextError(5, "bad pixel format");
    EXPECT_TRUE(GetAGLError(out));
    EXPECT_STREQ(out, "AGL Error: bad pixel format");
    // The first query takes the context error away, so the second finds none.
    EXPECT_FALSE(GetAGLError(out));
}

class ToolsTest : public HostTest {};

TEST_F(ToolsTest, FullScreenAlertsShowNothingAndLeaveTheLock) {
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    bool aux = false;
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    ASSERT_TRUE(MacDisplay::SetMode(true, 800, 600, 32, 0));
    // Raises the lock count to one. The alerts below must neither release this lock nor leave one
    // of their own behind.
    MacGlobals::LockSystem();
    testing::internal::CaptureStderr();
    MacTools::MessageAlert("gone", "detail", true);
    // Nobody can answer a question in full screen, so the result is false. Callers must be able to
    // treat that as a refusal.
    bool answer = MacTools::QuestionAlert("question", nullptr);
    MacDebug::MessageToAlert("note %d", 5);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answer);
    EXPECT_TRUE(plat::fake::Alerts().empty());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 1);
    EXPECT_NE(err.find("gone: detail"), std::string::npos);
    MacDisplay::ReleaseContext(context);
}

TEST_F(ToolsTest, AlertsFromKeysAndNotes) {
    MacTools::MessageAlertFromKey("no-quicktime", false);
    EXPECT_TRUE(MacTools::QuestionAlertFromKey("quit-confirm"));
    MacDebug::MessageToAlert("%d%%", 50);
    // 0xE9 opens a longer sequence but a blank follows, and 0xC3 ends the text without its second
    // byte. Each stray byte becomes one question mark, and the blank survives.
    MacTools::MessageAlert("caf\xE9 ok", "d\xC3", true);  // not UTF-8: shown lossily
    const auto& alerts = plat::fake::Alerts();
    // The checks below index the list, so the test must stop here if an alert is missing.
    ASSERT_EQ(alerts.size(), 4u);
    EXPECT_EQ(alerts[3].text, "caf? ok");
    EXPECT_EQ(alerts[3].detail, "d?");
    EXPECT_EQ(alerts[0].text, "No movies.");
    EXPECT_EQ(alerts[0].kind, plat::kNoteAlert);
    EXPECT_EQ(alerts[1].text, "Quit?");
    EXPECT_EQ(alerts[1].kind, plat::kCautionAlert);
    EXPECT_EQ(alerts[2].text, "50%");
}

TEST_F(ToolsTest, GeometryVersionsAndPrivateEvents) {
    MacRect r;
    r.right = 100, r.bottom = 50;
    MacRect bounds;
    bounds.right = 640, bounds.bottom = 480;
    // Keeps the size and moves the corner: (640 - 100) / 2 is 270 and (480 - 50) / 2 is 215.
    MacTools::CenterRect(r, bounds);
    EXPECT_EQ(r.left, 270);
    EXPECT_EQ(r.top, 215);
    EXPECT_EQ(r.right, 370);
    EXPECT_EQ(r.bottom, 265);

    NumVersion v;
    // Both bytes hold decimal digits: 0x10 is 10, and 0x39 is minor 3 with revision 9.
    v.majorRev = 0x10;
    v.minorAndBugRev = 0x39;
    EXPECT_TRUE(MacTools::IsValidVersion(v, 10, 3, 9));
    EXPECT_FALSE(MacTools::IsValidVersion(v, 10, 4, 0));
    // The major number decides first: 10.3.9 meets 9.9.9 although 3 is less than 9. Comparing each
    // part by itself would refuse it.
    EXPECT_TRUE(MacTools::IsValidVersion(v, 9, 9, 9));
    EXPECT_FALSE(MacTools::IsValidVersion(v, 11, 0, 0));

    std::map<std::string, std::string> d = {{"n", "12"}, {"f", "2.6"}, {"w", "word"}};
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "n"), 12);
    // Fractions are rounded, not cut, so 2.6 gives 3. A word and a missing key both give -1, which
    // a stored -1 would look like too.
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "f"), 3);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "w"), -1);
    EXPECT_EQ(MacTools::GetDictionaryValue(d, "none"), -1);

    plat::Event moved;
    moved.eventClass = plat::kEventClassMouse;
    moved.kind = plat::kEventMouseMoved;
    // The private event stands between two mouse moves, so the flush has to remove moves on both
    // sides of it and leave it in the queue.
    plat::fake::QueueEvent(moved);
    MacTools::PostPrivateEvent(7);
    plat::fake::QueueEvent(moved);
    MacTools::FlushMouseMoveEvents();
    plat::Event e;
    ASSERT_EQ(plat::ReceiveNextEvent(e), plat::kNoErr);
    EXPECT_EQ(e.kind, 7u);
    EXPECT_FALSE(e.hasParams);
    EXPECT_NE(plat::ReceiveNextEvent(e), plat::kNoErr);
}

TEST_F(ToolsTest, CursorShowsWithAWarpOnlyWhenAsked) {
    MacTools::HideCursor();
    EXPECT_FALSE(plat::fake::CursorShown());
    plat::Point p;
    p.h = 5, p.v = 6;
    MacTools::ShowCursor(true, &p);
    EXPECT_TRUE(plat::fake::CursorShown());
    ASSERT_EQ(plat::fake::CursorWarps().size(), 1u);
    EXPECT_EQ(plat::fake::CursorWarps()[0].h, 5);
    // The warp belongs to the change from hidden to visible, so a second call must not pull the
    // pointer back.
    MacTools::ShowCursor(true, &p);  // already visible: nothing
    EXPECT_EQ(plat::fake::CursorWarps().size(), 1u);
    MacTools::SetCursorID(4);
    EXPECT_EQ(plat::fake::CursorShape(), plat::kWatchCursor);
}

TEST_F(ToolsTest, BundleScriptsRunAndQuitRequestsReachThisProcess) {
    mkdir((app + "/resources/Scripts").c_str(), 0777);
    WriteFile(app + "/resources/Scripts/128.sh", "exit 0\n");
    WriteFile(app + "/resources/Scripts/129.sh", "exit 3\n");
    // Scripts are found by number. Any failure of the script itself is reported as -1, so its exit
    // code 3 is lost, while a missing file gives a code of its own.
    EXPECT_EQ(MacTools::ExecuteAppleScript(128), 0);
    EXPECT_EQ(MacTools::ExecuteAppleScript(129), -1);
    EXPECT_EQ(MacTools::ExecuteAppleScript(130), plat::kFnfErr);

    CMacGameEngine* engine = GetMacGameEngine();
    // The handlers go in before the request is sent, so that it is turned into the quit flag which
    // ProcessAllEvents returns.
    engine->InstallEventHandlers();
    ProcessSerialNumber self;
    // The low half of the serial number carries the process id here, so the request goes to this
    // very test process.
    self.lowLongOfPSN = static_cast<uint32_t>(getpid());
    MacTools::SendQuitAppleEvent(self);
    EXPECT_TRUE(CMacGameEngine::ProcessAllEvents());
}

}  // namespace
