// The data folder's place, item paths, the per-user folders, and the bundle
// string tables.
#include <sys/stat.h>
#include <unistd.h>

#include "host_fixture.h"

using hosttest::HostTest;
using hosttest::WriteFile;

namespace {

// Checks where the game looks for its files and texts, using a temporary installation in which
// each test makes just the folders and string tables it needs. The folder tests turn every lookup
// into a path or the word "(none)", so success and failure compare alike. The per-user tests steer
// the lookup through environment variables, which belong to the whole process and therefore have
// to be put back. The string tests rewrite table files or change the locale and then reset the
// cached strings, since a lookup may otherwise answer from what was read before.
class FoldersTest : public HostTest {
protected:
    // Folds the result code and the path into one string. A nonzero code becomes "(none)", which
    // cannot be mistaken for a path because those start with a slash.
    std::string DataPath() {
        char path[1024];
        return MacFolders::GetDataFolderPath(path, sizeof(path)) == 0 ? std::string(path) : std::string("(none)");
    }
    // Replaces the whole table, so the product family from the fixture is gone afterwards. The
    // cache reset makes the next lookup read the new file.
    void SetGameStrings(const std::string& dataName, const std::string& productName) {
        WriteFile(app + "/resources/Game.strings",
                  "product-name = " + productName + "\ndata-folder-name = " + dataName + "\nshort-name = TG\n");
        MacResources::ResetCaches();
    }
};

// "Inside" is root/app/Data and "beside" is root/Data. The folders appear one after the other,
// which also shows that neither an earlier miss nor an earlier hit is held on to: the inner folder
// takes over as soon as it exists.
TEST_F(FoldersTest, DataFolderInsideWinsOverBeside) {
    EXPECT_EQ(MacFolders::GetDataFolderID(), 0);
    EXPECT_EQ(DataPath(), "(none)");
    MakeDataFolder(root + "/Data");
    EXPECT_NE(MacFolders::GetDataFolderID(), 0);  // a folder made later is found
    EXPECT_EQ(DataPath(), root + "/Data");
    MakeDataFolder(app + "/Data");
    EXPECT_EQ(DataPath(), app + "/Data");
}

// A plain file in the preferred place must not stop the search, so the folder beside the
// application is still found.
TEST_F(FoldersTest, AFileNamedLikeTheDataFolderIsIgnored) {
    WriteFile(app + "/Data", "not a folder");
    EXPECT_EQ(MacFolders::GetDataFolderID(), 0);
    MakeDataFolder(root + "/Data");
    EXPECT_EQ(DataPath(), root + "/Data");
}

TEST_F(FoldersTest, NamesThatWouldLeaveTheirFolderCountAsMissing) {
    // The folder exists on purpose. From root/app the name "../Data" leads straight to it, so a
    // lookup that just joined the names would find it and the test would fail.
    MakeDataFolder(root + "/Data");
    for (const char* bad : {"..", ".", "../Data", "app/..", "a\\b", ""}) {
        SetGameStrings(bad, "Test Game");
        EXPECT_EQ(MacFolders::GetDataFolderID(), 0) << bad;
    }
    EXPECT_FALSE(MacFolders::IsSafeName("x/y"));
    EXPECT_TRUE(MacFolders::IsSafeName("Zantrio 2"));
    // Two leading dots alone do no harm. The name is refused when it is exactly "..", not when it
    // merely begins that way.
    EXPECT_TRUE(MacFolders::IsSafeName("..x"));
}

// Backslashes become slashes, and a leading separator of either kind does not produce a double
// slash: "\top.txt" ends as Data/top.txt.
TEST_F(FoldersTest, ItemPathsJoinWithOneSlashAndTurnBackslashes) {
    MakeDataFolder(app + "/Data");
    struct Case {
        const char* item;
        std::string expected;
    } cases[] = {{"Zantrio.xml", app + "/Data/Zantrio.xml"},
                 {"chars\\skin\\a.ski", app + "/Data/chars/skin/a.ski"},
                 {"\\top.txt", app + "/Data/top.txt"},
                 {"/top.txt", app + "/Data/top.txt"}};
    for (const Case& c : cases) {
        char path[1024];
        ASSERT_EQ(MacFolders::GetDataFolderItemPath(c.item, path, sizeof(path)), 0);
        EXPECT_EQ(std::string(path), c.expected);
    }
    // Eight bytes cannot hold even the temporary root, so the call must report an error instead of
    // handing back a shortened path.
    char small[8];
    EXPECT_NE(MacFolders::GetDataFolderItemPath("Zantrio.xml", small, sizeof(small)), 0);
    char path[1024];
    ASSERT_EQ(MacFolders::GetApplicationFolderItemPath("log.txt", path, sizeof(path)), 0);
    // Application items lie in root, the folder that contains app, and not in app itself.
    EXPECT_EQ(std::string(path), root + "/log.txt");
}

// The two forms differ in what they demand. A ref needs the item to exist, while a spec needs just
// the data folder and can therefore describe a file that is yet to be written.
TEST_F(FoldersTest, ItemRefsExistOrFail) {
    MakeDataFolder(app + "/Data");
    WriteFile(app + "/Data/a.txt", "a");
    FSRef ref;
    ASSERT_EQ(MacFolders::GetDataFolderItemRef("a.txt", ref), 0);
    EXPECT_EQ(std::string(ref.path), app + "/Data/a.txt");
    EXPECT_NE(MacFolders::GetDataFolderItemRef("missing.txt", ref), 0);
    FSSpec item;
    ASSERT_EQ(MacFolders::GetDataFolderItemSpec("missing.txt", item), 0);  // the folder exists
    EXPECT_STREQ(item.name, "missing.txt");
    // The spec names its parent by the same ID that GetDataFolderID returns.
    EXPECT_EQ(item.parID, MacFolders::GetDataFolderID());
}

// Sends both per-user locations into the temporary tree, so these tests do not write to the real
// home folder. Neither share nor docs exists at the start.
class UserFoldersTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root + "/docs").c_str(), 1);
    }
    // The variables outlive the fixture object, so they are removed here before later tests in the
    // same process can see them.
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        HostTest::TearDown();
    }
    std::string SupportFolder() {
        char path[1024];
        return MacFolders::GetApplicationSupportFolderPath(path, sizeof(path)) == 0 ? std::string(path)
                                                                                    : std::string("(none)");
    }
};

// The share folder is missing at first, so the call has to make the parent as well as the game's
// own folder. The second call must accept a folder that is already there.
TEST_F(UserFoldersTest, ApplicationSupportIsMadeUnderTheDataHome) {
    EXPECT_EQ(SupportFolder(), root + "/share/Test Game");
    EXPECT_TRUE(hosttest::Exists(root + "/share/Test Game"));
    EXPECT_EQ(SupportFolder(), root + "/share/Test Game");  // again: already there
}

// Starts with a success, to show that the fallback text is empty while nothing has been given up.
TEST_F(UserFoldersTest, FallsBackToDocumentsWhenTheDataHomeCannotHoldIt) {
    EXPECT_EQ(SupportFolder(), root + "/share/Test Game");
    EXPECT_STREQ(MacFolders::ApplicationSupportFallback(), "");
    ASSERT_EQ(system(("rm -rf '" + root + "/share'").c_str()), 0);
    // A file in the folder's place blocks it for any user. Taking away write permission would not
    // stop a test run as root.
    WriteFile(root + "/share", "a file where the folder should be");
    EXPECT_EQ(SupportFolder(), root + "/docs/Test Game");
    EXPECT_TRUE(hosttest::Exists(root + "/docs/Test Game"));
    // The game names the folder it had to give up.
    EXPECT_EQ(std::string(MacFolders::ApplicationSupportFallback()), "<" + root + "/share/Test Game> cannot be written");
}

// The name ".." would turn the support folder into the data home's parent, so the call has to fail
// outright instead of falling back to documents.
TEST_F(UserFoldersTest, AnUnsafeProductNameIsNeverAFolder) {
    WriteFile(app + "/resources/Game.strings", "product-name = ..\n");
    MacResources::ResetCaches();
    EXPECT_EQ(SupportFolder(), "(none)");
    // This path resolves only if share itself exists, so the check shows that not even the data
    // home was made.
    EXPECT_FALSE(hosttest::Exists(root + "/share/.."));
}

TEST_F(UserFoldersTest, WithoutHomeOrSettingsThereIsNoFolder) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    // Copied into a string before unsetenv, because the pointer from getenv need not stay valid
    // after the environment changes.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("HOME");
    // With no variable and no home there is nothing to build a path from, and the answer is a
    // failure rather than a path relative to the current folder.
    EXPECT_EQ(SupportFolder(), "(none)");
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

// The XDG rules: a relative value is ignored like an unset one, so files
// never land wherever the game happens to be started.
TEST_F(UserFoldersTest, RelativeXdgFoldersAreIgnored) {
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    // Moves the home into the temporary tree, so the default locations the rows expect are known
    // and lie inside it.
    setenv("HOME", (root + "/home").c_str(), 1);
    struct Case {
        const char* variable;
        const char* value;
        std::string expected;
    } cases[] = {
        {"XDG_DATA_HOME", "share", root + "/home/.local/share"},
        {"XDG_DATA_HOME", "./share", root + "/home/.local/share"},
        {"XDG_DATA_HOME", "", root + "/home/.local/share"},
        {"XDG_DATA_HOME", "/abs/share", "/abs/share"},
        {"XDG_CONFIG_HOME", "conf", root + "/home/.config"},
    };
    // Each row sets one variable and passes the default that belongs to it. Just the absolute
    // value "/abs/share" is taken as given, and the relative ones yield the default.
    for (const Case& c : cases) {
        setenv(c.variable, c.value, 1);
        std::string fallback = std::string(c.variable) == "XDG_DATA_HOME" ? root + "/home/.local/share" : root + "/home/.config";
        EXPECT_EQ(MacFolders::XdgFolder(c.variable, fallback), c.expected) << c.variable << "=" << c.value;
    }
    // Started from another folder: nothing is made there.
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(mkdir((root + "/started-here").c_str(), 0700), 0);
    ASSERT_EQ(chdir((root + "/started-here").c_str()), 0);
    // Read against the current folder, this value would mean started-here/share, which is the path
    // checked below.
    setenv("XDG_DATA_HOME", "share", 1);
    EXPECT_EQ(SupportFolder(), root + "/home/.local/share/Test Game");
    EXPECT_FALSE(hosttest::Exists(root + "/started-here/share"));
    // Leaves the temporary folder before TearDown deletes it, so later tests do not run in a
    // folder that is gone.
    ASSERT_EQ(chdir(cwd), 0);
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
    // The fixture's TearDown does not cover this variable, so the test removes it itself.
    unsetenv("XDG_CONFIG_HOME");
}

class StringsTest : public HostTest {};

// Without its resources folder the game still names itself and its data
// folder, and its alerts read as English text rather than keys.
TEST_F(StringsTest, AMissingResourcesFolderStillGivesReadableTexts) {
    MacResources::SetResourceFolder(root + "/no-such-folder");
    EXPECT_STREQ(MacResources::GetProductName(), "Zantrio 2");
    EXPECT_STREQ(MacResources::GetDataFolderName(), "ZantrioData");
    EXPECT_STREQ(MacResources::GetMissingDataFolderError(),
                 "Zantrio 2 cannot find its data folder \"ZantrioData\". Keep the folder beside the Zantrio program.");
    EXPECT_STREQ(MacResources::GetQuitConfirmPrompt(), "Do you really want to quit?");
}

// A missing key stays visible as its own name instead of turning into an empty text. The fixture's
// tables leave out "needs-32bit" on purpose for this, while keys that are present still give their
// texts.
TEST_F(StringsTest, MissingKeysAreTheKeyItself) {
    EXPECT_EQ(MacResources::GetGameStringCopy("no-such-key"), "no-such-key");
    EXPECT_EQ(MacResources::GetLocalizedStringCopy("needs-32bit"), "needs-32bit");
    EXPECT_STREQ(MacResources::GetNeeds32BitError(), "needs-32bit");
    EXPECT_STREQ(MacResources::GetProductName(), "Test Game");
    EXPECT_STREQ(MacResources::GetQuitConfirmPrompt(), "Quit?");
    // The table holds "Find old %s." and the place is filled with the product family, not the
    // product name.
    EXPECT_STREQ(MacResources::GetLocateOldAppPrompt(), "Find old Test Family.");
}

// Arguments are copied in as plain text. In the first row "A%sB" keeps its %s, which a second pass
// would have replaced. A place with no argument left becomes empty, so "%9$s|" gives "|", and
// directives other than %s, %@, their numbered form and %% are left alone.
TEST_F(StringsTest, SubstitutionNeverTreatsTextAsAFormat) {
    const std::string args[] = {"A%sB", "%n%n", "third"};
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%s and %s", "A%sB and %n%n"},     // arguments are not expanded again
        {"%2$s before %1$s", "%n%n before A%sB"},
        {"%@ %@ %@", "A%sB %n%n third"},
        {"100%% sure", "100% sure"},
        {"%d %x %n", "%d %x %n"},          // other directives stay as text
        {"%s %s %s %s", "A%sB %n%n third "},  // more places than arguments
        {"%9$s|", "|"},
        {"ends with %", "ends with %"},
    };
    for (const Case& c : cases) EXPECT_EQ(MacResources::Substitute(c.text, args, 3), c.expected) << c.text;
}

// The fixture has no French table, so fr_FR falls back to English with code 0, just as the C
// locale does. German gets its own table from this test.
TEST_F(StringsTest, LocaleChoosesTheTableAndEnglishIsTheFallback) {
    WriteFile(app + "/resources/de.strings", "language-code = 2\nno-quicktime = Keine Filme.\n");
    struct Case {
        const char* locale;
        int code;
        const char* text;
    } cases[] = {{"de_DE.UTF-8", 2, "Keine Filme."}, {"fr_FR.UTF-8", 0, "No movies."}, {"C", 0, "No movies."}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        // The choice of table is cached along with the strings, so each new locale needs a reset
        // before it counts.
        MacResources::ResetCaches();
        EXPECT_EQ(MacResources::GetLanguageCode(), c.code) << c.locale;
        EXPECT_STREQ(MacResources::GetNoQuickTimeError(), c.text) << c.locale;
    }
    setenv("LC_ALL", "C", 1);
}

// Reads the tables in the source tree instead of the fixture's. A missing key comes back as
// itself, so a result that differs from the key proves the entry is there.
TEST_F(StringsTest, ShippedTablesCarryEveryKey) {
    MacResources::SetResourceFolder(std::string(ZANTRIO_SOURCE_DIR) + "/resources");
    for (const char* key : {"product-family", "product-name", "short-name", "data-folder-name"})
        EXPECT_NE(MacResources::GetGameStringCopy(key), key);
    const char* localized[] = {"language-code", "what-language", "no-quicktime", "needs-newer-os",
                               "run-from-drive", "no-data-folder", "quit-confirm", "locate-old",
                               "needs-32bit", "multiple-instance"};
    for (const char* locale : {"C", "de_DE", "fr_FR"}) {
        setenv("LC_ALL", locale, 1);
        MacResources::ResetCaches();
        for (const char* key : localized) EXPECT_NE(MacResources::GetLocalizedStringCopy(key), key) << locale;
    }
    setenv("LC_ALL", "C", 1);
}

// The forms differ when space runs out: the char and Pascal forms fail, the UTF-16 form shortens
// the text and succeeds. In the word with the cedilla, the literal is split after \xA7 because a
// hex escape would otherwise swallow the following "a".
TEST_F(StringsTest, BufferFormsFitOrFail) {
    char small[5];
    EXPECT_FALSE(MacResources::GetGameString("product-name", small, sizeof(small)));
    // "Test Game" has nine characters, so ten bytes with the terminator are an exact fit.
    char fits[10];
    EXPECT_TRUE(MacResources::GetGameString("product-name", fits, sizeof(fits)));
    EXPECT_STREQ(fits, "Test Game");
    unsigned char pascal[256];
    ASSERT_TRUE(MacResources::GetGameString("product-name", pascal));
    // A Pascal string keeps its length in the first byte. That allows 255 characters at most,
    // which is why the 300-character value below is refused.
    EXPECT_EQ(pascal[0], 9);
    WriteFile(app + "/resources/Game.strings", "long = " + std::string(300, 'x') + "\n");
    MacResources::ResetCaches();
    EXPECT_FALSE(MacResources::GetGameString("long", pascal));
    // UTF-16: bounded by the buffer, always terminated.
    WriteFile(app + "/resources/en.strings", "word = Fran\xC3\xA7" "ais\n");
    MacResources::ResetCaches();
    // The size is passed in bytes: four units are eight bytes, enough for "Fra" and the
    // terminator.
    unsigned short wide[4];
    EXPECT_TRUE(MacResources::GetLocalizedString("word", wide, sizeof(wide)));
    EXPECT_EQ(wide[0], 'F');
    EXPECT_EQ(wide[2], 'a');
    EXPECT_EQ(wide[3], 0);
    unsigned short full[16];
    EXPECT_TRUE(MacResources::GetLocalizedString("word", full, sizeof(full)));
    // The two UTF-8 bytes C3 A7 become the single unit E7, so the eight letters end at index 7 and
    // the terminator sits at 8.
    EXPECT_EQ(full[4], 0xE7);
    EXPECT_EQ(full[7], 's');
    EXPECT_EQ(full[8], 0);
}

}  // namespace
