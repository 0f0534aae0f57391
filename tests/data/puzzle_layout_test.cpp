// The board layout of puzzle phrases and the phrase-list reader.
#include "datagen/puzzle_layout.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using datagen::BoardRows;

// Checks the way from a phrase list to puzzle files. LayoutPhrase sets words on four rows of 14
// places, ParsePhraseList splits a list into phrases with category, section and origin, PuzzleXml
// writes the rows out, and BuildPuzzles runs over a folder of lists. The first three work on text
// in memory; the last reads files, so its tests use a temporary folder. Refusals are matched on
// part of the error text. A '%' is a place without a tile, so this constant is a row with nothing
// on it.
const std::string kEmpty(14, '%');

TEST(PuzzleLayout, LaysOutPhrasesCentredWithoutSplittingWords) {
    // "A PENNY SAVED IS A PENNY EARNED" shows the choice of breaks. Filling each row as far as
    // possible gives rows of 13, 10 and 6 characters; the expected rows have 7, 10 and 12, so the
    // longest is 12 instead of 13. HELLO WORLD leaves 14 - 11 = 3 free places, one on the left and
    // two on the right.
    struct Case {
        const char* phrase;
        BoardRows rows;
    } cases[] = {
        // One row sits in row 1, centred, the odd place on the right.
        {"hello world", {kEmpty, "%HELLO%WORLD%%", kEmpty, kEmpty}},
        // A full row of 14.
        {"HAPPY BIRTHDAY", {kEmpty, "HAPPY%BIRTHDAY", kEmpty, kEmpty}},
        // Two rows, balanced rather than filled greedily.
        {"THE GOLDEN GATE BRIDGE", {kEmpty, "%%THE%GOLDEN%%", "%GATE%BRIDGE%%", kEmpty}},
        // Three rows start at the top; the shortest longest row wins.
        {"A PENNY SAVED IS A PENNY EARNED", {"%%%A%PENNY%%%%", "%%SAVED%IS%A%%", "%PENNY%EARNED%", kEmpty}},
        // Four rows fill the board; signs and digits keep their places.
        {"DON'T COUNT YOUR CHICKENS BEFORE THEY HATCH",
         {"%DON'T%COUNT%%", "YOUR%CHICKENS%", "%%%%BEFORE%%%%", "%%THEY%HATCH%%"}},
        // A 14-letter word and a hyphenated word stay whole; extra spaces collapse.
        {"  SIMPLIFICATION   MOTHER-IN-LAW ", {kEmpty, "SIMPLIFICATION", "MOTHER-IN-LAW%", kEmpty}},
        {"ROCK & ROLL", {kEmpty, "%ROCK%&%ROLL%%", kEmpty, kEmpty}},
    };
    for (const Case& c : cases) {
        BoardRows rows;
        std::string error;
        ASSERT_TRUE(datagen::LayoutPhrase(c.phrase, rows, error)) << c.phrase << ": " << error;
        for (int r = 0; r < 4; ++r) EXPECT_EQ(rows[r], c.rows[r]) << c.phrase << " row " << r;
    }
}

TEST(PuzzleLayout, RejectsWhatTheBoardCannotShow) {
    // The reason is a part of the error text. The number phrase has 51 letters and 11 spaces, 62
    // characters in all, while four rows take at most 4 x 14 + 3 = 59 when the three row breaks
    // stand for spaces.
    struct Case {
        const char* phrase;
        const char* reason;
    } cases[] = {
        {"", "letter"},
        {"1, 2, 3!", "letter"},
        {"INCOMPREHENSIBLE", "longer than a row"},  // 16 letters
        {"ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE", "4 rows"},
        {"FIFTY % OFF", "<%>"},     // "%" marks places without a tile
        {"HASH#TAG", "<#>"},
        {"CAF\xC3\x89", "0xC3"},    // not ASCII
        {"TAB\x01", "0x01"},
    };
    for (const Case& c : cases) {
        BoardRows rows;
        std::string error;
        EXPECT_FALSE(datagen::LayoutPhrase(c.phrase, rows, error)) << c.phrase;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.phrase << ": " << error;
    }
}

TEST(PuzzleLayout, EveryLayoutReadsBackAsThePhrase) {
    // Phrases of every length a row can take, built word by word.
    const char* words[] = {"A", "BIG", "BOWL", "OF", "CHERRIES", "AND", "TWO", "SPOONS", "FOR", "THE", "PICNIC"};
    std::string phrase;
    for (const char* w : words) {
        phrase += (phrase.empty() ? "" : " ") + std::string(w);
        BoardRows rows;
        std::string error;
        ASSERT_TRUE(datagen::LayoutPhrase(phrase, rows, error)) << phrase << ": " << error;
        std::string back;
        for (const std::string& row : rows) {
            ASSERT_EQ(row.size(), 14u);
            size_t first = row.find_first_not_of('%');
            if (first == std::string::npos) continue;
            size_t last = row.find_last_not_of('%');
            // 13 is the index of the last place, so this is the number of free places on the
            // right. It may equal the left side or exceed it by one.
            size_t left = first, right = 13 - last;
            EXPECT_TRUE(left == right || left + 1 == right) << phrase << ": <" << row << "> is not centred";
            std::string text = row.substr(first, last - first + 1);
            for (char& ch : text)
                if (ch == '%') ch = ' ';
            back += (back.empty() ? "" : " ") + text;
        }
        EXPECT_EQ(back, phrase);
    }
}

TEST(PhraseList, ReadsCategoriesSectionsAndComments) {
    std::vector<datagen::Phrase> out;
    std::string error;
    // The input mixes what a list may hold: a comment, a CRLF line end, an empty line, a section
    // and stray spaces. The section is followed by a new category line because the category before
    // it no longer applies.
    ASSERT_TRUE(datagen::ParsePhraseList("# a comment\n= phrase\nbreak a leg\r\n\n@ROUND\n=  Food &  Drink \n  apple pie\n",
                                         "list.txt", out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].hint, "PHRASE");
    EXPECT_EQ(out[0].text, "BREAK A LEG");
    EXPECT_EQ(out[0].section, "");
    EXPECT_EQ(out[0].where, "list.txt:3");
    EXPECT_EQ(out[1].hint, "FOOD & DRINK");
    EXPECT_EQ(out[1].text, "APPLE PIE");
    EXPECT_EQ(out[1].section, "ROUND");
}

TEST(PhraseList, RejectsPhrasesWithoutCategoryAndBadCategories) {
    struct Case {
        std::string text;
        const char* where;
    } cases[] = {
        {"= THING\n@BONUS\nA TENT\n", "list.txt:3"},  // a section starts without a category
        {"BREAK A LEG\n", "list.txt:1"},
        {"=\n", "list.txt:1"},
        {"= " + std::string(128, 'X') + "\n", "list.txt:1"},
        {"= CAF\xC3\x89\n", "list.txt:1"},
    };
    for (const Case& c : cases) {
        std::vector<datagen::Phrase> out;
        std::string error;
        EXPECT_FALSE(datagen::ParsePhraseList(c.text, "list.txt", out, error)) << c.text;
        // The error has to begin with the file and line, not merely contain them.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
    std::vector<datagen::Phrase> out;
    std::string error;
    // 127 characters is the longest category accepted; the case above with 128 is refused.
    EXPECT_TRUE(datagen::ParsePhraseList("= " + std::string(127, 'X') + "\nA TENT\n", "list.txt", out, error)) << error;
}

TEST(PuzzleXml, WritesTheElementsTheGameReads) {
    BoardRows rows = {kEmpty, "%ROCK%&%ROLL%%", kEmpty, kEmpty};
    // The ampersands in the category and the row test escaping: the XML only parses back to the
    // same text if they were written as entities.
    std::string xml = datagen::PuzzleXml("FOOD & DRINK", "", rows);
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "PUZZLE");
    ASSERT_NE(root->FirstChildElement("HINT"), nullptr);
    EXPECT_STREQ(root->FirstChildElement("HINT")->GetText(), "FOOD & DRINK");
    // The message passed in is empty, yet its element must still be written.
    ASSERT_NE(root->FirstChildElement("MESSAGE"), nullptr);
    int n = 0;
    for (TiXmlElement* e = root->FirstChildElement("LINE"); e; e = e->NextSiblingElement("LINE"), ++n) {
        ASSERT_NE(e->Attribute("aValue"), nullptr);
        EXPECT_EQ(std::string(e->Attribute("aValue")), rows[n]);
    }
    EXPECT_EQ(n, 4);
}

// A sources folder of phrase lists, removed at the end.
class PuzzleSources : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zantrio-puzzles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_EQ(mkdir((dir_ + "/puzzles").c_str(), 0700), 0);
    }
    void TearDown() override {
        // dir_ is set only once the folder exists, so after a failed SetUp there is nothing to
        // delete.
        if (!dir_.empty()) {
            EXPECT_EQ(system(("rm -rf '" + dir_ + "'").c_str()), 0);
        }
    }
    // Replaces any earlier file of that name, which lets a test write the same list anew for each
    // case. Binary mode keeps the line ends as given.
    void Write(const std::string& name, const std::string& text) {
        FILE* f = fopen((dir_ + "/puzzles/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    std::string dir_;
};

TEST_F(PuzzleSources, FailsLoudlyOnListsThatCannotBecomePuzzles) {
    // The repeat is found although the second phrase differs in case and spacing, so phrases are
    // compared after they are normalised. The last case gives one phrase to a range that needs
    // 1197, and the error names the range by its last label.
    struct Case {
        const char* list;
        const char* message;
    } cases[] = {
        {"= PHRASE\nBREAK A LEG\nbreak  a leg\n", "puzzles/main_round_1.txt:3: <BREAK A LEG> repeats the phrase of puzzles/main_round_1.txt:2"},
        {"= THING\nA TENT\nSUPERCALIFRAGILISTIC\n", "puzzles/main_round_1.txt:3: <SUPERCALIFRAGILISTIC>"},
        {"@ROUND\n= THING\nA TENT\n", "unknown section <@ROUND>"},
        {"= THING\nA TENT\n", "<MAIN_ROUND_PUZZLE_1197> has 1 phrases, needs 1197"},
    };
    // A missing list is an error of its own, as the end of this test shows, so the other
    // main-round lists are written empty and only the first one decides the outcome.
    for (const char* empty : {"main_round_2.txt", "main_round_3.txt", "main_round_4.txt"}) Write(empty, "");
    for (const Case& c : cases) {
        Write("main_round_1.txt", c.list);
        std::vector<datagen::PuzzleFile> out;
        std::string error;
        EXPECT_FALSE(datagen::BuildPuzzles(dir_, out, error)) << c.list;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A list file that is missing is named.
    ASSERT_EQ(unlink((dir_ + "/puzzles/main_round_1.txt").c_str()), 0);
    std::vector<datagen::PuzzleFile> out;
    std::string error;
    EXPECT_FALSE(datagen::BuildPuzzles(dir_, out, error));
    EXPECT_NE(error.find("<puzzles/main_round_1.txt> missing"), std::string::npos) << error;
}

// Every phrase written is played: a list with more than its range takes is
// refused, naming what would be left out; a short word left over is named
// too, while the phrases themselves all get labels.
TEST_F(PuzzleSources, APhraseThatWouldNeverBePlayedFailsTheBuild) {
    auto phrases = [](int n) {
        std::string list = "= THING\n";
        for (int i = 0; i < n; ++i) {
            char words[16];
            // Counts in base 26 with three letters, so each i gives a different two-word phrase.
            // For i = 1197: 1197 / 676 = 1 is B, 1197 / 26 % 26 = 20 is U and 1197 % 26 = 1 is B,
            // which gives "BU BX".
            snprintf(words, sizeof(words), "%c%c %c%c", 'A' + i / 676, 'A' + i / 26 % 26, 'A' + i % 26, 'X');
            list += std::string(words) + "\n";
        }
        return list;
    };
    for (const char* empty : {"main_round_2.txt", "main_round_3.txt", "main_round_4.txt"}) Write(empty, "");
    // The range takes 1197 phrases. In the first case the phrase with index 1197 is one too many;
    // in the second the phrases fill the range exactly and ZOO is left over.
    struct Case {
        std::string list;
        const char* named;
    } cases[] = {
        {phrases(1198), "<BU BX>"},                  // the last phrase has no label left
        {phrases(1197) + "= PLACE\nZOO\n", "<ZOO>"},  // a lone short word left over
    };
    for (const Case& c : cases) {
        Write("main_round_1.txt", c.list);
        std::vector<datagen::PuzzleFile> out;
        std::string error;
        EXPECT_FALSE(datagen::BuildPuzzles(dir_, out, error));
        // The error is cut to 300 characters in the failure output, which keeps a long message
        // readable.
        EXPECT_NE(error.find("would never be played"), std::string::npos) << error.substr(0, 300);
        EXPECT_NE(error.find(c.named), std::string::npos) << error.substr(0, 300);
    }
}

}  // namespace
