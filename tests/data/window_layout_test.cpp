// The hand-written window layouts (data/screens/windows/<RECORD>.xml): the
// generator takes a record's whole layout from its file and refuses one that
// would ship a control nobody placed or named.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "datagen/dataset.h"

namespace {

namespace fs = std::filesystem;

// Each test writes one EXIT_WND layout into a scratch source folder, runs the generator on it
// inside the test process and checks the text that comes back. SetUp must have made the folder
// before Write can open its file, and TearDown deletes the whole tree, output included.
class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        sources_ = fs::temp_directory_path() / ("zantrio_layouts_" + std::to_string(::getpid()));
        fs::create_directories(sources_ / "screens/windows");
    }
    void TearDown() override { fs::remove_all(sources_); }

    // `root` is pasted straight after the panel attribute, so extra attributes must start with a
    // space, as in " z=\"5\"". Mode "wb" truncates, so a second call in one test replaces the
    // earlier layout.
    void Write(const std::string& body, const std::string& root = "") {
        FILE* f = fopen((sources_ / "screens/windows/EXIT_WND.xml").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs(("<layout record=\"EXIT_WND\" panel=\"0.7\"" + root + ">" + body + "</layout>").c_str(), f);
        fclose(f);
    }
    // The generated screen description, or "" when the generator refused.
    std::string Generate() {
        // A fresh DataSet per call keeps the files of one case from reaching the next.
        datagen::DataSet set(sources_.string(), (sources_ / "out").string());
        if (!datagen::WriteGameScreens(set)) return "";
        // Relies on the screen description being the last file that WriteGameScreens adds.
        const datagen::DataFile& screens = set.Files().back();
        return std::string(screens.bytes.begin(), screens.bytes.end());
    }

    fs::path sources_;
};

// Covers entries 0 to 3 exactly once. The range places its controls by adding the step: the first
// at -0.3,-0.5, the second at -0.3 + 0.6 = 0.3, still at -0.5.
const char* const kFourEntries =
    "<entry index=\"0\" name=\"question\" tag=\"text\" pos=\"0,0.3\" text=\"EXIT_ASK\"/>"
    "<entries first=\"1\" last=\"2\" name=\"choice_{n}\" tag=\"button\" pos=\"-0.3,-0.5\" step=\"0.6,0\" "
    "size=\"0.07\" labels=\"BUTTON_YES BUTTON_NO\" OnPress=\"Pick({i})\"/>"
    "<entry index=\"3\" name=\"escape\" tag=\"key\" value=\"1\"/>";

TEST_F(WindowLayout, AFileGivesTheRecordItsNamedLabelledControlsWithThePanelLast) {
    Write(kFourEntries);
    const std::string xml = Generate();
    ASSERT_FALSE(xml.empty());
    const size_t window = xml.find("<window name=\"EXIT_WND\"");
    ASSERT_NE(window, std::string::npos);
    // Cut at the window's own closing tag, so that controls of other windows can neither satisfy
    // nor spoil the checks below.
    const std::string body = xml.substr(window, xml.find("</window>", window) - window);
    EXPECT_NE(body.find("name=\"choice_1\" pos=\"-0.3,-0.5,1\""), std::string::npos) << body;
    EXPECT_NE(body.find("name=\"choice_2\" pos=\"0.3,-0.5,1\""), std::string::npos) << body;
    EXPECT_NE(body.find("OnPress=\"Pick(1)\""), std::string::npos);
    EXPECT_NE(body.find("name=\"choice_2_label\" font=\"small_bold\" text=\"BUTTON_NO\""), std::string::npos) << body;
    EXPECT_EQ(body.find("part_"), std::string::npos);
    EXPECT_GT(body.rfind("name=\"panel\""), body.rfind("_label"));
}

// Cases built on kFourEntries add a single element to a layout the generator accepts, so that
// element is what gets refused.
TEST_F(WindowLayout, TheGeneratorRefusesALayoutThatWouldShipAnUnplacedOrGenericControl) {
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"an entry left out", "<entry index=\"0\" name=\"a\"/><entry index=\"1\" name=\"b\"/><entry index=\"2\" name=\"c\"/>"},
        {"an entry placed twice", std::string(kFourEntries) + "<entry index=\"3\" name=\"again\"/>"},
        {"an entry past the record", std::string(kFourEntries) + "<entry index=\"4\" name=\"past\"/>"},
        {"a generic name", "<entries first=\"0\" last=\"3\" name=\"part_{i}\"/>"},
        {"an unnamed extra", std::string(kFourEntries) + "<text pos=\"0,0\"/>"},
        {"a position that is no point", "<entries first=\"0\" last=\"3\" name=\"e{i}\" pos=\"left\"/>"},
    };
    for (const auto& c : cases) {
        Write(c.body);
        EXPECT_EQ(Generate(), "") << c.what;
    }
    // Written by hand because Write would close the layout tag; this file breaks off inside an
    // entry.
    FILE* f = fopen((sources_ / "screens/windows/EXIT_WND.xml").c_str(), "wb");
    fputs("<layout record=\"EXIT_WND\"><entry index=\"0\"", f);
    fclose(f);
    EXPECT_EQ(Generate(), "") << "a file that is no XML";
}

// A window that opens over another lies in front of it as a whole: the
// layout's z moves the window, its controls keep their own depths in it.
TEST_F(WindowLayout, ALayoutZMovesTheWindowInFrontAndABadOneIsRefused) {
    // The layout's z is added to the window's usual depth of 5: 2.5 gives 7.5.
    const struct {
        const char* root;
        const char* pos;  // the window's, "" when refused
    } cases[] = {
        {"", "0,0,5"},
        {" z=\"5\"", "0,0,10"},
        {" z=\"2.5\"", "0,0,7.5"},
        {" z=\"deep\"", ""},
        {" z=\"5 \"", ""},
        {" z=\"-1\"", ""},
        {" z=\"500\"", ""},
    };
    for (const auto& c : cases) {
        Write(kFourEntries, c.root);
        const std::string xml = Generate();
        if (!*c.pos) {
            EXPECT_EQ(xml, "") << c.root;
            continue;
        }
        const std::string window = "<window name=\"EXIT_WND\" pos=\"" + std::string(c.pos) + "\">";
        EXPECT_NE(xml.find(window), std::string::npos) << c.root;
        // The control stays at depth 1 whatever the window's z is.
        EXPECT_NE(xml.find("name=\"choice_1\" pos=\"-0.3,-0.5,1\""), std::string::npos) << c.root;
    }
}

}  // namespace
