// The file table on a data folder made by the data-set writer: labels and
// ids, loose files before archive entries, handles, loading and parsing, the
// start-up failures and the archive's end-record rewrite at release.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <string>

#include "datagen/finish.h"
#include "engine/files/Filesys.h"
#include "engine/files/ZIP.h"
#include "engine/archive_fixtures.h"
#include "support/data_copy.h"

using datagen::Bytes;
using datagen::ToBytes;
using fixtures::TempDir;

namespace {

// The digit at offset n is n modulo 10, so the text of a read shows where it began: three bytes
// from offset 28 are "890".
const char kForty[] = "0123456789012345678901234567890123456789";

// A small data folder in the shape the game gets: ids 1-8.
void WriteDataFolder(const std::string& folder) {
    // Ids follow the order of the Add calls, starting at 1. The tests use the bare numbers, so a
    // new file belongs at the end of the list, or the ids after it shift.
    datagen::DataSet set("", folder);
    set.Add("GUI", "data/gui.xml", ToBytes("<screens><screen name=\"a\"/></screens>"));  // 1 loose
    set.Add("TEXT", "data/Text.XML", ToBytes("<texts/>"), false);                        // 2 archive only
    set.Add("BOTH", "data/both.txt", ToBytes("archived"), true, true);                    // 3 both
    set.Add("", "data/nolabel.txt", ToBytes("no label"));                                // 4
    set.Add("GUI", "data/gui2.xml", ToBytes("<second/>"));                               // 5 same label
    set.Add("GONE", "data/gone.txt", ToBytes("gone"));                                   // 6 deleted below
    set.Add("FORTY", "data/forty.bin", ToBytes(kForty), false);                          // 7 archive only
    set.Add("BAD", "data/bad.xml", ToBytes("<a>\n  <b>\n</a>"));                         // 8 malformed
    set.Add("SOUND", "sfx/beep.txt", ToBytes("beep"), false, false, "sounds");           // 9 archive only
    // Gets no id: the table still counts nine files.
    set.AddUnlisted("data/Characters/x.ske", ToBytes("ske"));
    ASSERT_TRUE(datagen::Finish(set));
    // The loose copy differs from the archived one, to see which is read.
    ASSERT_TRUE(fixtures::WriteText(folder + "/data/both.txt", "loose"));
    // Id 6 stays in the table, but neither a loose file nor an archive entry backs it. It serves
    // as the listed file that cannot be opened.
    ASSERT_EQ(remove((folder + "/data/gone.txt").c_str()), 0);
}

// The tests share the global FILESYS, so each one starts from a fresh folder and an empty message
// and ends with a release. Init is left to the test, since some tests change the folder or the
// main file first.
class FileTable : public testing::Test {
protected:
    void SetUp() override {
        WriteDataFolder(dir.Path());
        ASSERT_TRUE(in.Ok());
        FILESYS.error[0] = 0;
    }
    // Runs before the members are destroyed, so the folder still exists when the release rewrites
    // the archive in it.
    void TearDown() override { FILESYS.Release(); }

    // Loads a whole file by its label. Given no buffer, Load returns an array that the caller
    // frees with delete[]. The string is built from the reported length, and the zero after the
    // last byte is checked apart from it.
    std::string LoadText(const char* label) {
        long length = -1;
        char* text = FILESYS.Load(static_cast<int>(FILESYS.GetFileId(label)), nullptr, &length);
        // A failed load becomes a text that no test file holds, so the comparison fails readably
        // instead of building a string from null.
        if (!text) return "<null>";
        std::string out(text, static_cast<size_t>(length));
        EXPECT_EQ(text[length], 0);
        delete[] text;
        return out;
    }

    TempDir dir;
    // Declared after dir because it needs the path, and so destroyed before it: the test leaves
    // the folder before the folder goes. The relative paths in the tests count on being inside it.
    fixtures::InFolder in{dir.Path()};
};

}  // namespace

// In the expected text the group path "data/" is cut from its files' paths, while "sfx/s.ogg" does
// not lie under "sounds" and keeps its full path beneath an empty group path. The file without a
// group is not listed, and "&" is escaped. Whether a file is loose or archived leaves no trace in
// the table.
TEST(FileTableWriter, WritesTheMainXmlFileWithGroupsAndTheArchivePath) {
    std::vector<datagen::DataFile> files = {
        {"GUI", "data", "data/gui.xml", {}, true, false},
        {"", "data", "data/a&b.txt", {}, true, false},
        {"S", "sounds", "sfx/s.ogg", {}, false, true},
        {"", "", "data/Characters/x.ske", {}, true, false},
    };
    Bytes table = datagen::MakeFileTable(files, "Zantrio.dat");
    std::string xml(table.begin(), table.end());
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
              "<files res_path=\"\" dat_path=\"Zantrio.dat\">\n"
              "  <group name=\"data\" path=\"data/\">\n"
              "    <file label=\"GUI\" path=\"gui.xml\" />\n"
              "    <file label=\"\" path=\"a&amp;b.txt\" />\n"
              "  </group>\n"
              "  <group name=\"sounds\" path=\"\">\n"
              "    <file label=\"S\" path=\"sfx/s.ogg\" />\n"
              "  </group>\n"
              "</files>\n");
}

TEST_F(FileTable, MapsLabelsToIdsInDocumentOrder) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    // The deleted file counts as well: Init lists what the main file names without checking that
    // it exists.
    EXPECT_EQ(FILESYS.FileCount(), 9u);
    EXPECT_EQ(FILESYS.GetFileId("GUI"), 1u);  // the lowest of two
    EXPECT_EQ(FILESYS.GetFileId("TEXT"), 2u);
    EXPECT_EQ(FILESYS.GetFileId("SOUND"), 9u);
    EXPECT_STREQ(FILESYS.GetPath(9), "sfx/beep.txt");
    EXPECT_STREQ(FILESYS.GetPath(1), "data/gui.xml");
    EXPECT_EQ(FILESYS.GetLabel(4), nullptr);
    EXPECT_EQ(FILESYS.GetPath(0), nullptr);
    EXPECT_EQ(FILESYS.GetPath(10), nullptr);

    EXPECT_EQ(FILESYS.GetFileId("gui"), 0u);  // labels are case-sensitive
    EXPECT_STREQ(FILESYS.error, "File <gui> not found");
    EXPECT_EQ(FILESYS.GetFileId(""), 0u);  // the empty label is no label
    // A marker rather than an empty text, so that clearing the message would show up too. A null
    // label returns 0 and leaves the message alone, unlike an unknown one.
    strcpy(FILESYS.error, "untouched");
    EXPECT_EQ(FILESYS.GetFileId(nullptr), 0u);
    EXPECT_STREQ(FILESYS.error, "untouched");
}

TEST_F(FileTable, ReadsTheLooseFileFirstAndTheArchiveEntryOtherwise) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    EXPECT_EQ(LoadText("BOTH"), "loose");
    EXPECT_EQ(LoadText("TEXT"), "<texts/>");  // entry named in another letter case
    EXPECT_EQ(LoadText("SOUND"), "beep");
    EXPECT_EQ(LoadText("FORTY"), kForty);
    EXPECT_EQ(FILESYS.current, nullptr);  // Load closes what it opened

    FileHandle* loose = FILESYS.Open(1);
    ASSERT_NE(loose, nullptr);
    // A handle reads from one of two sources: a loose one has a file and entry 0, an archived one
    // has a null file and a nonzero entry.
    EXPECT_NE(loose->file, nullptr);
    EXPECT_EQ(loose->entry, 0);
    FileHandle* entry = FILESYS.Open(7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->file, nullptr);
    EXPECT_EQ(entry->entry, 7);
    FILESYS.Close(loose);
    FILESYS.Close(entry);
}

TEST_F(FileTable, AFailedOpenLeavesNoHandleAndNoCurrentHandle) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    FileHandle* first = FILESYS.Open(1);
    ASSERT_EQ(FILESYS.current, first);

    // The listed but deleted file, the id below the first, the one just past the last of nine, and
    // one far beyond the table's capacity.
    for (unsigned long id : {6ul, 0ul, 10ul, 99999ul}) {
        SCOPED_TRACE(id);
        // Set again for each id, so that the null seen below is the work of this Open. If a failed
        // Open left the old handle current, a following Read without a handle would quietly read
        // the wrong file.
        FILESYS.current = first;
        EXPECT_EQ(FILESYS.Open(id), nullptr);
        EXPECT_EQ(FILESYS.current, nullptr);
    }
    // Left by the last id of the loop. An id outside the table has no path, hence the empty
    // brackets.
    EXPECT_STREQ(FILESYS.error, "File <> not found, file ID = 99999.");
    EXPECT_EQ(FILESYS.Open(6), nullptr);
    EXPECT_STREQ(FILESYS.error, "File <data/gone.txt> not found, file ID = 6.");
    EXPECT_EQ(FILESYS.Load(6, nullptr, nullptr), nullptr);
    TiXmlDocument document;
    EXPECT_FALSE(FILESYS.LoadXML(6, &document));
    EXPECT_STREQ(FILESYS.error, "File <data/gone.txt> not found, file ID = 6.");

    // The earlier handle still works when named.
    char buffer[8];
    // Losing its place as the current handle did not close it: it still reads, and it still has to
    // be closed by name.
    EXPECT_EQ(FILESYS.Read(buffer, sizeof(buffer), sizeof(buffer), first), 8u);
    FILESYS.Close(first);
}

TEST_F(FileTable, OperationsWithoutAHandleNeedAnOpenFile) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    char buffer[4];
    struct Case {
        const char* what;
        long (*call)(char*);
        long result;
    };
    // Lambdas without captures convert to plain function pointers, so one loop can check all five
    // calls. The results are cast to long, and Close, which is called for its message only,
    // reports a fixed 0.
    const Case cases[] = {
        {"Read", [](char* b) { return static_cast<long>(FILESYS.Read(b, 4, 4)); }, 0},
        {"Seek", [](char*) { return static_cast<long>(FILESYS.Seek(0, SEEK_SET)); }, -1},
        {"Tell", [](char*) { return FILESYS.Tell(); }, -1},
        {"GetLength", [](char*) { return FILESYS.GetLength(); }, -1},
        {"Close", [](char*) { FILESYS.Close(); return 0L; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the message of the previous call would satisfy the check
        // below.
        FILESYS.error[0] = 0;
        EXPECT_EQ(c.call(buffer), c.result);
        EXPECT_STREQ(FILESYS.error, "Open file first.");
    }
    // Closing the current handle clears it; the next call needs a new one.
    FILESYS.Open(1);
    FILESYS.Close();
    EXPECT_EQ(FILESYS.current, nullptr);
    EXPECT_EQ(FILESYS.Tell(), -1);
}

TEST_F(FileTable, ReadSeekTellAndLengthAgreeOnLooseFilesAndEntries) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    // A loose copy of the forty bytes beside the archived one.
    ASSERT_TRUE(fixtures::WriteText("data/forty-loose.bin", kForty));
    // Points id 4 at the loose copy without a new Init. The realloc relies on the table's paths
    // coming from the malloc family, so a change to how Filesys allocates them must reach this
    // line. The new path takes 21 bytes with its terminator.
    FILESYS.paths[4] = static_cast<char*>(realloc(FILESYS.paths[4], 32));
    strcpy(FILESYS.paths[4], "data/forty-loose.bin");

    // Id 4 now reads a loose file and id 7 an archive entry with the same forty bytes, so each
    // expectation holds for both sources.
    for (unsigned long id : {4ul, 7ul}) {
        SCOPED_TRACE(id);
        FileHandle* h = FILESYS.Open(id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(FILESYS.GetLength(), 40);
        char buffer[100];
        ASSERT_EQ(FILESYS.Seek(30, SEEK_SET), 0);
        EXPECT_EQ(FILESYS.GetLength(), 40);  // measuring keeps the position
        EXPECT_EQ(FILESYS.Tell(), 30);
        // Asked for 100 bytes at offset 30, it returns the ten that are left and stops at 40. The
        // next read gives 0, which is the end of the file and not an error.
        EXPECT_EQ(FILESYS.Read(buffer, sizeof(buffer), 100), 10u);
        EXPECT_EQ(std::string(buffer, 10), "0123456789");
        EXPECT_EQ(FILESYS.Tell(), 40);
        EXPECT_EQ(FILESYS.Read(buffer, sizeof(buffer), 100), 0u);
        // 12 before the end is offset 28. Reading three bytes moves to 31, and the relative seek
        // of 2 ends at 33.
        ASSERT_EQ(FILESYS.Seek(-12, SEEK_END, h), 0);
        // The buffer's capacity bounds the read, whatever was asked.
        EXPECT_EQ(FILESYS.Read(buffer, 3, 100, h), 3u);
        EXPECT_EQ(std::string(buffer, 3), "890");
        EXPECT_EQ(FILESYS.Seek(2, SEEK_CUR, h), 0);
        EXPECT_EQ(FILESYS.Tell(h), 33);
        EXPECT_EQ(FILESYS.Read(nullptr, 10, 10, h), 0u);
        FILESYS.Close(h);
    }
    // Only the archive refuses seeks outside the file.
    FileHandle* h = FILESYS.Open(7);
    EXPECT_EQ(FILESYS.Seek(41, SEEK_SET), -1);
    EXPECT_EQ(FILESYS.Seek(-1, SEEK_SET), -1);
    // The end itself is a valid position, as after reading everything; 41 is the first one
    // refused.
    EXPECT_EQ(FILESYS.Seek(40, SEEK_SET), 0);
    FILESYS.Close(h);
}

TEST_F(FileTable, TwoHandlesOnOneArchivedFileReadIndependently) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    FileHandle* a = FILESYS.Open(7);
    FileHandle* b = FILESYS.Open(7);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    char x[16], y[16];
    // The reads alternate on purpose. Were the position kept in the archive instead of the handle,
    // b would start at offset 5 and the second read of a would not continue with "56789".
    ASSERT_EQ(FILESYS.Read(x, sizeof(x), 5, a), 5u);
    ASSERT_EQ(FILESYS.Read(y, sizeof(y), 3, b), 3u);
    ASSERT_EQ(FILESYS.Read(x + 5, sizeof(x) - 5, 5, a), 5u);
    EXPECT_EQ(std::string(x, 10), "0123456789");
    EXPECT_EQ(std::string(y, 3), "012");
    EXPECT_EQ(FILESYS.Tell(a), 10);
    EXPECT_EQ(FILESYS.Tell(b), 3);
    FILESYS.Close(a);
    // Close clears the current handle only when that is the one being closed.
    EXPECT_EQ(FILESYS.current, b);  // b was opened last and stays current
    ASSERT_EQ(FILESYS.Read(y, sizeof(y), 2), 2u);
    EXPECT_EQ(std::string(y, 2), "34");
    FILESYS.Close(b);
}

TEST_F(FileTable, LoadIntoACallersBufferMustFit) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    char buffer[64];
    // Filled with a nonzero byte, so the string below ends after forty characters only if Load
    // wrote the terminator itself.
    memset(buffer, 'x', sizeof(buffer));
    long length = 0;
    EXPECT_EQ(FILESYS.Load(7, buffer, &length, sizeof(buffer)), buffer);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(std::string(buffer), kForty);  // terminated, there being room

    // One byte short of the file. Load then gives nothing instead of a cut file, and still closes
    // the handle it opened.
    char small[39];
    EXPECT_EQ(FILESYS.Load(7, small, &length, sizeof(small)), nullptr);
    EXPECT_STREQ(FILESYS.error, "File <data/forty.bin> does not fit its buffer.");
    EXPECT_EQ(FILESYS.current, nullptr);
}

TEST_F(FileTable, LoadXmlParsesOrNamesTheFileAndTheSpot) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    TiXmlDocument good;
    ASSERT_TRUE(FILESYS.LoadXML(1, &good)) << FILESYS.error;
    ASSERT_NE(good.RootElement(), nullptr);
    EXPECT_STREQ(good.RootElement()->Value(), "screens");
    TiXmlDocument archived;
    EXPECT_TRUE(FILESYS.LoadXML(2, &archived));

    TiXmlDocument bad;
    EXPECT_FALSE(FILESYS.LoadXML(8, &bad));
    // Built from the document's own row, column and description, so the test does not depend on
    // TinyXML's wording.
    EXPECT_EQ(std::string(FILESYS.error), "data/bad.xml(" + std::to_string(bad.ErrorRow()) + "," +
                                              std::to_string(bad.ErrorCol()) + "): " + bad.ErrorDesc());
    EXPECT_GT(bad.ErrorRow(), 0);
    EXPECT_FALSE(FILESYS.LoadXML(1, nullptr));
}

TEST_F(FileTable, LoadLabelXmlSaysWhyALabelsFileDidNotParse) {
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    TiXmlDocument bad;
    // Parsed once beforehand only to learn the place and description that the messages below must
    // repeat.
    ASSERT_FALSE(FILESYS.LoadXML(8, &bad));
    const std::string spot = "(" + std::to_string(bad.ErrorRow()) + "," + std::to_string(bad.ErrorCol()) + "): " +
                             bad.ErrorDesc();
    // The prefix matters only for parse errors, where it replaces the path: "GUI: (row,column):
    // text" instead of "data/bad.xml(row,column): text". An unknown label and an unreadable file
    // give the same message with or without it, and the result code tells the failures apart.
    struct Case {
        const char* label;
        const char* prefix;
        filesys::XmlLoad result;
        std::string message;  // "" for a loaded file (the message is left alone)
    } cases[] = {
        {"GUI", "GUI", filesys::XML_LOADED, ""},
        {"TEXT", nullptr, filesys::XML_LOADED, ""},  // from the archive
        {"BAD", "GUI", filesys::XML_PARSE_ERROR, "GUI: " + spot},
        {"BAD", nullptr, filesys::XML_PARSE_ERROR, "data/bad.xml" + spot},
        {"NOPE", "GUI", filesys::XML_UNKNOWN_LABEL, "File <NOPE> not found"},
        {"GONE", "GUI", filesys::XML_UNREADABLE, "File <data/gone.txt> not found, file ID = 6."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.prefix ? " with prefix" : ""));
        TiXmlDocument document;
        char message[1024] = "untouched";
        EXPECT_EQ(FILESYS.LoadLabelXML(c.label, &document, message, sizeof(message), c.prefix), c.result);
        EXPECT_EQ(std::string(message), c.message.empty() ? "untouched" : c.message);
        if (c.result == filesys::XML_LOADED) EXPECT_NE(document.RootElement(), nullptr);
    }
    // A short message buffer is cut, never overrun.
    TiXmlDocument document;
    // Eight bytes hold seven characters and the terminator, which is exactly "File <N".
    char small[8];
    EXPECT_EQ(FILESYS.LoadLabelXML("NOPE", &document, small, sizeof(small)), filesys::XML_UNKNOWN_LABEL);
    EXPECT_STREQ(small, "File <N");
}

TEST_F(FileTable, InitFailsOnABadMainFileAndNamesIt) {
    struct Case {
        const char* what;
        // The message is null where the text comes from the XML parser; for those cases only the
        // start, the file name and an opening bracket, is checked.
        const char* text;  // null: no file at all
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "Zantrio.xml(0,0): Failed to open file"},
        {"malformed", "<files>\n<group>\n</files>", nullptr},
        {"no root element", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the good main file of SetUp, and later the one the previous case wrote, so that
        // "missing" really finds none.
        remove("Zantrio.xml");
        if (c.text) {
            ASSERT_TRUE(fixtures::WriteText("Zantrio.xml", c.text));
        }
        EXPECT_FALSE(FILESYS.Init("Zantrio.xml"));
        // A search from the back that may only match at position 0, which makes it a test for how
        // the message starts.
        EXPECT_EQ(std::string(FILESYS.error).rfind("Zantrio.xml(", 0), 0u) << FILESYS.error;
        if (c.message) {
            EXPECT_STREQ(FILESYS.error, c.message);
        }
        EXPECT_EQ(FILESYS.FileCount(), 0u);
        EXPECT_EQ(FILESYS.archive, nullptr);
    }
}

TEST_F(FileTable, MoreFilesThanTheTableHoldsIsAnError) {
    std::string xml = "<files res_path=\"\" dat_path=\"Zantrio.dat\"><group path=\"x/\">";
    // Fills the table to exactly its limit, which must still load; the one file added below tips
    // it over. The files named do not exist and share one label, and Init minds neither.
    for (unsigned i = 0; i < filesys::kMaxFiles; ++i) xml += "<file label=\"L\" path=\"f\"/>";
    ASSERT_TRUE(fixtures::WriteText("full.xml", xml + "</group></files>"));
    ASSERT_TRUE(FILESYS.Init("full.xml")) << FILESYS.error;
    EXPECT_EQ(FILESYS.FileCount(), filesys::kMaxFiles);

    ASSERT_TRUE(fixtures::WriteText("over.xml", xml + "<file path=\"g\"/></group></files>"));
    EXPECT_FALSE(FILESYS.Init("over.xml"));
    EXPECT_STREQ(FILESYS.error, "File <over.xml> lists more than 9999 files.");
    // The overfull list is dropped whole. Nothing remains of its first 9999 files, nor of the
    // table loaded just before.
    EXPECT_EQ(FILESYS.FileCount(), 0u);
    EXPECT_EQ(FILESYS.GetPath(1), nullptr);
}

TEST_F(FileTable, JoinsResPathGroupPathAndFilePath) {
    ASSERT_TRUE(fixtures::WriteText("sub/deep/x.txt", "joined"));
    // The three parts are joined as they stand, so the slashes must come from the attributes:
    // "sub/" + "deep/" + "x.txt". The name of the root element does not matter, as "root" shows.
    ASSERT_TRUE(fixtures::WriteText("t.xml",
                                    "<root res_path=\"sub/\"><group path=\"deep/\"><file label=\"X\" path=\"x.txt\"/>"
                                    "</group><group><file label=\"Y\"/></group></root>"));
    ASSERT_TRUE(FILESYS.Init("t.xml")) << FILESYS.error;
    EXPECT_STREQ(FILESYS.GetPath(1), "sub/deep/x.txt");
    EXPECT_STREQ(FILESYS.GetPath(2), "sub/");  // missing attributes count as empty
    EXPECT_EQ(LoadText("X"), "joined");
    // A folder is not a file.
    EXPECT_EQ(FILESYS.Open(2), nullptr);
}

TEST_F(FileTable, AMissingArchiveLeavesLooseFilesWorking) {
    // Without its archive Init still succeeds. Only files that exist solely as entries fail to
    // open, and the reason is kept in the archive's own message.
    ASSERT_EQ(remove(datagen::kArchivePath), 0);
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    EXPECT_EQ(LoadText("GUI"), "<screens><screen name=\"a\"/></screens>");
    EXPECT_EQ(FILESYS.Open(2), nullptr);
    EXPECT_STREQ(FILESYS.archive->error, "File <Zantrio.dat> not found.");
}

TEST_F(FileTable, ReleaseRewritesTheArchiveEndSignature) {
    Bytes before = fixtures::ReadAll(datagen::kArchivePath);
    // A ZIP end record without a comment is 22 bytes long and closes the file, so its four
    // signature bytes begin 22 from the end. The release replaces just those, and the size stays
    // the same.
    ASSERT_GE(before.size(), 22u);
    ASSERT_EQ(fixtures::Get32(before, before.size() - 22), 0x06054b50u);
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    FILESYS.Release();
    Bytes after = fixtures::ReadAll(datagen::kArchivePath);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::string(after.end() - 22, after.end() - 18), "QX.R");
    // The rewritten archive reads alike.
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    EXPECT_EQ(LoadText("SOUND"), "beep");
    FILESYS.Release();
    FILESYS.Release();  // twice is harmless
    // Rewriting an archive that was already rewritten changes nothing, so the bytes stay equal
    // over any number of runs.
    EXPECT_EQ(fixtures::ReadAll(datagen::kArchivePath), after);
}

TEST(GeneratedData, EveryListedFileOpensAsALooseFileOrAnArchiveEntry) {
    const std::string built = std::string(ZANTRIO_BINARY_DIR) + "/ZantrioData";
    // The generated data is a separate build product, so its absence skips the test instead of
    // failing it.
    if (fixtures::ReadAll(built + "/Zantrio.xml").empty()) GTEST_SKIP() << "no generated data in " << built;
    // A copy: releasing the table rewrites the archive.
    TempDir dir;
    ASSERT_TRUE(test::CopyBuiltData(dir.Path()));
    fixtures::InFolder in(dir.Path());
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    ASSERT_TRUE(FILESYS.archive->IsOpen()) << FILESYS.archive->error;
    EXPECT_STREQ(FILESYS.archive->error, "");
    for (unsigned long id = 1; id <= FILESYS.FileCount(); ++id) {
        SCOPED_TRACE(FILESYS.GetPath(id));
        long length = -1;
        char* bytes = FILESYS.Load(static_cast<int>(id), nullptr, &length);
        EXPECT_NE(bytes, nullptr) << FILESYS.error;
        // An empty file is allowed; the starting value of -1 shows whether Load set the length at
        // all.
        EXPECT_GE(length, 0);
        delete[] bytes;
    }
    // There is no fixture here to release the global table, so it is done by hand while the copied
    // folder still exists.
    FILESYS.Release();
}
