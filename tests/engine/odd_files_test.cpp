// Files that are not what they should be: deep or huge XML, a pipe, a
// folder, an archive with a comment or entries the reader cannot take. Each
// is refused quickly with a message naming it, and nothing blocks.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/gui/GUI.h"
#include "engine/files/SafeFile.h"
#include "engine/Text.h"
#include "engine/files/ZIP.h"
#include "res_fixtures.h"

namespace {

using datagen::Bytes;

std::string Nested(int depth, const char* root = "GUI") {
    std::string xml = std::string("<") + root + ">";
    for (int i = 0; i < depth; ++i) xml += "<group name=\"g\">";
    for (int i = 0; i < depth; ++i) xml += "</group>";
    return xml + "</" + root + ">";
}

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(XmlShape, NestingAndSizeLimits) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"at the limit", Nested(kMaxXmlDepth - 1), true},
        {"one deeper", Nested(kMaxXmlDepth), false},
        {"deep as a hostile file", Nested(150000), false},
        {"empty elements do not nest", "<a>" + Repeated("<b x=\"1\"/>", 1000) + "</a>", true},
        {"comments, CDATA and quoted values are stepped over",
         "<a><!-- <b><b><b> --><![CDATA[<c><c>]]><d v=\"<e>\" w='>'/><?pi <f> ?></a>", true},
        {"unterminated tag", "<a><b", true},  // the parser reports it
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(CheckXmlShape(c.text.data(), c.text.size(), &why), c.ok) << c.what << ": " << why;
        if (!c.ok) EXPECT_NE(why.find("nested deeper than 256"), std::string::npos) << why;
    }
    // One nesting level per unclosed element, however they are closed.
    std::string flat;
    for (int i = 0; i < 10000; ++i) flat += "<x></x>";
    EXPECT_TRUE(CheckXmlShape(flat.data(), flat.size(), nullptr));
    std::string why;
    EXPECT_FALSE(CheckXmlShape(nullptr, kMaxXmlBytes + 1, &why));
    EXPECT_NE(why.find("larger than 32 MB"), std::string::npos) << why;
}

TEST(RegularFiles, PipesFoldersAndMissingFilesAreRefusedWithoutBlocking) {
    fixtures::TempDir dir;
    const std::string fifo = dir / "pipe", folder = dir / "folder", file = dir / "file";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(fixtures::WriteAll(file, Bytes{1, 2, 3}));
    struct Case {
        std::string path;
        const char* why;  // null: opens
    } cases[] = {{fifo, "not a regular file"}, {folder, "a folder, not a file"}, {dir / "none", "not found"}, {file, nullptr}};
    for (const Case& c : cases) {
        std::string why;
        FILE* f = OpenRegularFile(c.path.c_str(), &why);
        EXPECT_EQ(f != nullptr, c.why == nullptr) << c.path;
        if (f) {
            unsigned char b[4];
            EXPECT_EQ(fread(b, 1, 4, f), 3u);  // reads normally once open
            fclose(f);
        } else {
            EXPECT_EQ(why, c.why) << c.path;
        }
    }
}

// The file table, the archive and a data file each in turn replaced by a
// pipe or a folder: the start fails (or the file is missing) with its name.
TEST(OddFiles, APipeOrFolderInPlaceOfADataFileIsNamed) {
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "folder" : "pipe");
        auto replace = [asFolder](const std::string& path) {
            unlink(path.c_str());
            return asFolder ? mkdir(path.c_str(), 0700) == 0 : mkfifo(path.c_str(), 0600) == 0;
        };
        const std::string kind = asFolder ? "a folder, not a file" : "not a regular file";
        {
            fixtures::ResData data;
            data.Add("TEXTFILE", "data/a.txt", Bytes{'a'});
            ASSERT_TRUE(data.Mount());
            FILESYS.Release();
            ASSERT_TRUE(replace("Zantrio.xml"));
            EXPECT_FALSE(FILESYS.Init("Zantrio.xml"));
            EXPECT_EQ(std::string(FILESYS.error), "File <Zantrio.xml> cannot be read: " + kind + ".");
        }
        {
            fixtures::ResData data;
            data.Add("INSIDE", "data/in.txt", Bytes{'i'}, false);
            ASSERT_TRUE(data.Mount());
            FILESYS.Release();
            ASSERT_TRUE(replace("Zantrio.dat"));
            ASSERT_TRUE(FILESYS.Init("Zantrio.xml"));
            EXPECT_EQ(FILESYS.Open(FILESYS.GetFileId("INSIDE")), nullptr);
            EXPECT_NE(std::string(FILESYS.error).find("File <Zantrio.dat> cannot be read: " + kind), std::string::npos)
                << FILESYS.error;
        }
        {
            fixtures::ResData data;
            data.Add("LOOSE", "data/loose.txt", Bytes{'l'});
            ASSERT_TRUE(data.Mount());
            ASSERT_TRUE(replace("data/loose.txt"));
            EXPECT_EQ(FILESYS.Open(FILESYS.GetFileId("LOOSE")), nullptr);
            EXPECT_EQ(std::string(FILESYS.error), "File <data/loose.txt> cannot be read: " + kind + ".");
        }
    }
}

control* NoControls(const char*) { return nullptr; }

// Every XML loader goes through the file table's XML reader, which refuses
// deep and huge files before the parser sees them and names the label.
TEST(OddFiles, DeepAndHugeXmlIsRefusedByEveryLoader) {
    struct Case {
        const char* label;
        std::string text;
        const char* why;
    } cases[] = {
        {"GUI", Nested(300000), "elements nested deeper than 256 levels"},
        {"TEXT", Nested(1000, "TEXTS"), "elements nested deeper than 256 levels"},
        {"GUI", std::string(kMaxXmlBytes + 10, ' '), "larger than 32 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fixtures::ResData data;
        data.Add(c.label, "data/x.xml", AsBytes(c.text));
        ASSERT_TRUE(data.Mount());
        const std::string expected = std::string("XML file <") + c.label + "> refused: " + c.why + ".";
        bool loaded = std::string(c.label) == "GUI" ? GUI.Load(NoControls) : TXT.Load();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(std::string(std::string(c.label) == "GUI" ? GUI.error : TXT.error), expected);
        TiXmlDocument document;
        EXPECT_FALSE(FILESYS.LoadXML(static_cast<int>(FILESYS.GetFileId(c.label)), &document));
        EXPECT_EQ(std::string(FILESYS.error), expected);
        GUI.Release();
        TXT.Release();
    }
    // The file table itself.
    fixtures::ResData data;
    data.Add("ANY", "data/any.txt", Bytes{'a'});
    ASSERT_TRUE(data.Mount());
    FILESYS.Release();
    ASSERT_TRUE(fixtures::WriteText("Zantrio.xml", Nested(100000, "files")));
    EXPECT_FALSE(FILESYS.Init("Zantrio.xml"));
    EXPECT_STREQ(FILESYS.error, "File <Zantrio.xml> refused: elements nested deeper than 256 levels.");
}

// Archives the reader cannot index say so, and the message reaches whoever
// asks for an entry; an end record followed by a comment is found.
TEST(OddFiles, ArchiveCommentsAndUnreadableArchivesAreHandled) {
    fixtures::TempDir dir;
    datagen::Bytes good = datagen::MakeStoredZip({{"data/one.txt", Bytes{'1'}}});
    struct Case {
        const char* what;
        Bytes bytes;
        bool readable;
        const char* message;
    };
    Bytes commented = good;
    const char comment[] = "made by a common tool";
    commented[commented.size() - 2] = sizeof(comment) - 1;
    commented.insert(commented.end(), comment, comment + sizeof(comment) - 1);
    Bytes deflated = good;  // method 8 in the central record
    size_t central = 0;
    for (size_t i = 0; i + 4 <= deflated.size(); ++i)
        if (deflated[i] == 0x50 && deflated[i + 1] == 0x4b && deflated[i + 2] == 1 && deflated[i + 3] == 2) central = i;
    deflated[central + 10] = 8;
    Bytes zip64 = good;
    for (int k = 0; k < 4; ++k) zip64[zip64.size() - 6 + k] = 0xFF;  // directory offset 0xFFFFFFFF
    Case cases[] = {
        {"comment after the end record", commented, true, ""},
        {"deflated entry", deflated, false, "holds <data/one.txt> compressed or encrypted"},
        {"zip64 marker", zip64, false, "is a zip64 archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "a.dat";
        ASSERT_TRUE(fixtures::WriteAll(path, c.bytes));
        char one[] = "data/one.txt";
        char* paths[2] = {nullptr, one};
        {
            zip archive(path.c_str(), paths, 2);
            EXPECT_EQ(archive.size(1) == 1, c.readable) << archive.error;
            EXPECT_NE(std::string(archive.error).find(c.message), std::string::npos) << archive.error;
        }
        // Closing a commented archive rewrites its end record in place and
        // keeps the comment.
        if (c.readable) {
            Bytes after = fixtures::ReadAll(path);
            ASSERT_EQ(after.size(), c.bytes.size());
            EXPECT_EQ(std::string(after.end() - 22 - (sizeof(comment) - 1), after.end() - 18 - (sizeof(comment) - 1)),
                      "QX.R");
        }
    }
    // Through the file table: an entry the archive could not give names the
    // archive's reason.
    fixtures::ResData data;
    data.Add("FONT_SMALL", "data/font.png", Bytes{1, 2, 3}, false);
    ASSERT_TRUE(data.Mount());
    FILESYS.Release();
    ASSERT_TRUE(fixtures::WriteAll("Zantrio.dat", zip64));
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml"));
    RES.Init();
    EXPECT_EQ(RES.Load("FONT_SMALL", RES_TEXTURE, nullptr), nullptr);
    EXPECT_NE(std::string(RES.error).find("<FONT_SMALL> texture not loaded."), std::string::npos) << RES.error;
    EXPECT_NE(std::string(RES.error).find("File <Zantrio.dat> is a zip64 archive"), std::string::npos) << RES.error;
}

}  // namespace
