// Puzzle choice (ranges, labels, used bits), the board layout and loading.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/files/Filesys.h"
#include "game/data/Bit.h"
#include "game/data/Player.h"
#include "game/data/Puzzle.h"
#include "game_test_support.h"

using namespace gametest;

namespace {

// The profile keeps its played puzzles as packed bits, so the test reads them through the same
// tBit view that the puzzle code's helpers work on.
bool Bit(tZTRPlayer& p, int n) { return GetBitArray(reinterpret_cast<tBit*>(p.usedPuzzles), n) != 0; }

// Counts the set bits from first up to, but not including, first + count. With 0 and 2200 it
// covers the whole field, because the last range in use starts at 1797 and holds 399 puzzles,
// ending at bit 2195.
int CountBits(tZTRPlayer& p, int first, int count) {
    int n = 0;
    for (int k = 0; k < count; ++k) n += Bit(p, first + k);
    return n;
}

}  // namespace

// Bit numbers outside 0 to 7 are refused by the single-byte form, and the byte stays as it was.
// The array form splits the number into byte and bit: 9 is byte 9 / 8 = 1, bit 9 % 8 = 1, hence
// the value 0x02.
TEST(Bits, SingleByteAndArrayForms) {
    tBit b;
    EXPECT_FALSE(b.SetBit(8));
    EXPECT_FALSE(b.SetBit(-1));
    EXPECT_EQ(b.bits, 0);
    EXPECT_TRUE(b.SetBit(7));
    EXPECT_EQ(b.bits, 0x80);
    EXPECT_EQ(b.GetBit(7), 1);
    EXPECT_EQ(b.GetBit(9), 0);
    EXPECT_TRUE(b.ResetBit(7));
    EXPECT_EQ(b.bits, 0);

    tBit set[3];
    SetBitArray(set, 9);
    EXPECT_EQ(set[1].bits, 0x02);
    // A negative number is ignored instead of reaching in front of the array, and reading one
    // gives 0.
    SetBitArray(set, -4);
    EXPECT_EQ(set[0].bits, 0);
    EXPECT_EQ(GetBitArray(set, 9), 1);
    EXPECT_EQ(GetBitArray(set, -1), 0);
    ResetBitArray(set, 9);
    EXPECT_EQ(set[1].bits, 0);
}

// The ranges lie end to end in one bit field. A city takes 60 bits: 20 toss-ups, 30 round puzzles,
// 10 bonus puzzles. City 3 therefore starts at 3 * 60 = 180, its round puzzles at 200 and its
// bonus puzzles at 230. Ten cities end at 600, where the 1197 main puzzles begin, and the main
// bonus puzzles follow at 600 + 1197 = 1797. Changing one count shifts what saved bits mean.
TEST(PuzzleRanges, EveryModeAndRoundHasItsRangeAndLabel) {
    struct Case {
        int mode, round, city;
        int first, count;
        const char* lastLabel;
    } cases[] = {
        {0, 2, 0, 600, 1197, "MAIN_ROUND_PUZZLE_1197"},
        {1, 0, 0, 600, 1197, "MAIN_ROUND_PUZZLE_1197"},
        {3, 6, 0, 600, 1197, "MAIN_ROUND_PUZZLE_1197"},
        {4, 5, 0, 1797, 399, "MAIN_BONUS_PUZZLE_399"},
        {2, 0, 3, 180, 20, "NASHVILLE_TOSSUP_PUZZLE_20"},
        {2, 1, 9, 540, 20, "SAN_FRANCISCO_TOSSUP_PUZZLE_20"},
        {2, 6, 0, 0, 20, "LAS_VEGAS_TOSSUP_PUZZLE_20"},
        {2, 3, 3, 200, 30, "NASHVILLE_ROUND_PUZZLE_30"},
        {2, 5, 3, 230, 10, "NASHVILLE_BONUS_PUZZLE_10"},
        {2, 5, 9, 590, 10, "SAN_FRANCISCO_BONUS_PUZZLE_10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastLabel);
        int first = -1, count = -1;
        ASSERT_TRUE(GetPuzzleRange(c.mode, c.round, c.city, &first, &count));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(count, c.count);
        char label[50];
        // The index counts from 0 but labels count from 1, so index count - 1 gives the label
        // numbered count, and index count is already outside the range.
        ASSERT_TRUE(GetPuzzleLabel(c.mode, c.round, c.city, c.count - 1, label, sizeof(label)));
        EXPECT_STREQ(label, c.lastLabel);
        EXPECT_FALSE(GetPuzzleLabel(c.mode, c.round, c.city, c.count, label, sizeof(label)));
    }
    EXPECT_FALSE(GetPuzzleRange(2, 2, 10, nullptr, nullptr));
    EXPECT_FALSE(GetPuzzleRange(2, 2, -1, nullptr, nullptr));
    EXPECT_FALSE(GetPuzzleRange(0, 7, 0, nullptr, nullptr));
    EXPECT_TRUE(GetPuzzleRange(0, 2, 99, nullptr, nullptr)) << "the city matters only on the road trip";
    // A label that does not fit the buffer is refused, not cut short, since a shortened label
    // would name no puzzle or the wrong one.
    char tiny[8];
    EXPECT_FALSE(GetPuzzleLabel(0, 2, 0, 0, tiny, sizeof(tiny)));
}

// The seed makes the draw repeatable, but the checks hold for whichever puzzle comes out. Label
// number n belongs to bit 600 + n - 1, so puzzle 1 is bit 600, and one draw marks exactly one bit.
TEST(PuzzleChoice, FreshProfileGetsAMainPuzzleAndItsBit) {
    tZTRPlayer p(0u);
    Puzzle puzzle;
    srand(42);
    char* key = puzzle.NewPuzzle(&p, 0, 2, 0);
    ASSERT_NE(key, nullptr);
    int number = 0;
    ASSERT_EQ(sscanf(key, "MAIN_ROUND_PUZZLE_%d", &number), 1) << key;
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 1197);
    EXPECT_TRUE(Bit(p, 600 + number - 1));
    EXPECT_EQ(CountBits(p, 0, 2200), 1);
}

TEST(PuzzleChoice, RoadTripUsesTheCitysBits) {
    tZTRPlayer p(0u);
    Puzzle puzzle;
    srand(3);
    std::set<std::string> seen;
    // Rounds 0 and 1 take turns here because both draw from the same toss-up range. Twenty draws
    // must then use up bits 180 to 199 without a repeat, whichever round asked.
    for (int i = 0; i < 20; ++i) {
        char* key = puzzle.NewPuzzle(&p, 2, i % 2, 3);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(std::string(key).rfind("NASHVILLE_TOSSUP_PUZZLE_", 0), 0u) << key;
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 20u) << "no toss-up repeats before all 20 were played";
    EXPECT_EQ(CountBits(p, 180, 20), 20);
    char* bonus = puzzle.NewPuzzle(&p, 2, 5, 3);
    int number = 0;
    ASSERT_EQ(sscanf(bonus, "NASHVILLE_BONUS_PUZZLE_%d", &number), 1);
    EXPECT_TRUE(Bit(p, 230 + number - 1));
    // Twenty toss-ups and one bonus puzzle make 21; a bit marked in another city's range would
    // show up here.
    EXPECT_EQ(CountBits(p, 0, 2200), 21);
}

TEST(PuzzleChoice, LastFreePuzzleThenTheWrap) {
    tZTRPlayer p(0u);
    tBit* used = reinterpret_cast<tBit*>(p.usedPuzzles);
    // Leaves k = 500 as the one free main puzzle, bit 1100, so the random draw can only end at
    // label 501.
    for (int k = 0; k < 1197; ++k)
        if (k != 500) SetBitArray(used, 600 + k);
    SetBitArray(used, 1797);  // a bonus bit that the wrap must keep
    Puzzle puzzle;
    srand(9);
    EXPECT_STREQ(puzzle.NewPuzzle(&p, 1, 3, 0), "MAIN_ROUND_PUZZLE_501");
    EXPECT_EQ(CountBits(p, 600, 1197), 1197);
    // With the range full, the next draw clears its 1197 bits and marks the new puzzle, which
    // leaves a count of 1. Bit 1797 sits directly behind the range and shows that the clearing
    // stops at its end.
    ASSERT_NE(puzzle.NewPuzzle(&p, 1, 3, 0), nullptr);
    EXPECT_EQ(CountBits(p, 600, 1197), 1) << "the exhausted range starts over";
    EXPECT_TRUE(Bit(p, 1797));
}

// A refused draw must leave no trace: no bit is used up and the key stays empty, so a caller can
// tell that no puzzle was chosen.
TEST(PuzzleChoice, RefusesWithoutAProfileOrAValidCity) {
    Puzzle puzzle;
    puzzle.kinds[0][0] = 1;
    EXPECT_EQ(puzzle.NewPuzzle(nullptr, 0, 2, 0), nullptr);
    EXPECT_NE(strstr(puzzle.error, "no player"), nullptr);
    tZTRPlayer p(0u);
    EXPECT_EQ(puzzle.NewPuzzle(&p, 2, 2, 10), nullptr);
    EXPECT_EQ(puzzle.GetRandomPuzzle(&p, 2, 2, -1), -1);
    EXPECT_EQ(CountBits(p, 0, 2200), 0);
    EXPECT_EQ(puzzle.key[0], 0);
}

// Kind 1 is a capital letter, kind 2 is any other character shown on a tile, such as an
// apostrophe, space, digit or small letter, and 0 means no tile, for '%' or past the end of the
// line. Tiles start in state 2, empty places in state 0. Text beyond column 14 gets no tile.
TEST(PuzzleBoard, UpdateLinesGivesTheTileKinds) {
    struct Case {
        const char* line;
        const char* kinds;  // one digit per column
    } cases[] = {
        {"%HELLO%WORLD%%", "01111101111100"},
        {"IT'S 4 YOU%%%%", "11212221110000"},
        {"lower%CASE%%%%", "22222011110000"},
        {"SHORT", "11111000000000"},
        {"", "00000000000000"},
        {"ABCDEFGHIJKLMNOPQ", "11111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Puzzle puzzle;
        strcopy(puzzle.lines[1], c.line);
        puzzle.UpdateLines();
        for (int col = 0; col < 14; ++col) {
            int kind = c.kinds[col] - '0';
            EXPECT_EQ(puzzle.kinds[1][col], kind) << col;
            EXPECT_EQ(puzzle.states[1][col], kind ? 2 : 0) << col;
            EXPECT_EQ(puzzle.kinds[0][col], 0);  // a row without a line has no tiles
        }
        // An empty line is filled with '%', so the character grid holds the filler and not a zero
        // byte.
        EXPECT_EQ(puzzle.chars[1][0], c.line[0] ? c.line[0] : '%');
    }
}

// UpdateLines fills in only kinds that are still 0. Column 5 keeps its 1 although its character is
// '%'. Code that reuses a board therefore has to call ClearBoard first, or tiles of the previous
// puzzle stay.
TEST(PuzzleBoard, AKindAlreadySetIsKept) {
    Puzzle puzzle;
    strcopy(puzzle.lines[0], "AB%%%%%%%%%%%%");
    puzzle.kinds[0][0] = 2;
    puzzle.kinds[0][5] = 1;
    puzzle.UpdateLines();
    EXPECT_EQ(puzzle.kinds[0][0], 2);
    EXPECT_EQ(puzzle.kinds[0][1], 1);
    EXPECT_EQ(puzzle.kinds[0][5], 1);
    EXPECT_EQ(puzzle.chars[0][5], '%');
    puzzle.ClearBoard();
    EXPECT_EQ(puzzle.kinds[0][5], 0);
}

// The fifth LINE is there to show that lines beyond the four rows are left out. An empty MESSAGE
// element gives an empty text.
TEST(PuzzleFile, LoadReadsHintMessageAndFourLines) {
    TiXmlDocument doc;
    doc.Parse(
        "<PUZZLE><HINT>PHRASE</HINT><MESSAGE/>"
        "<LINE aValue=\"%%%%%%%%%%%%%%\"/><LINE aValue=\"%%GOOD%LUCK%%%\"/>"
        "<LINE aValue=\"%%%%%%%%%%%%%%\"/><LINE aValue=\"%%%%%%%%%%%%%%\"/>"
        "<LINE aValue=\"EXTRA%%%%%%%%%\"/></PUZZLE>");
    Puzzle puzzle;
    ASSERT_TRUE(puzzle.Load(&doc, "P"));
    EXPECT_STREQ(puzzle.hint, "PHRASE");
    EXPECT_STREQ(puzzle.message, "");
    EXPECT_EQ(puzzle.kinds[1][2], 1);
    EXPECT_EQ(puzzle.chars[1][6], '%');
    EXPECT_EQ(puzzle.kinds[3][0], 0);

    TiXmlDocument wrong;
    wrong.Parse("<TROPHY/>");
    // The root element is checked before anything is stored, and the error names the label passed
    // in, here Q.
    EXPECT_FALSE(puzzle.Load(&wrong, "Q"));
    EXPECT_NE(strstr(puzzle.error, "<Q>"), nullptr);
    EXPECT_STREQ(puzzle.hint, "PHRASE") << "a failed load changes nothing";
}

// Through the file table: a label whose file is missing is skipped for
// another one of the same range.
class PuzzleFiles : public ::testing::Test {
protected:
    // The table lists ten bonus puzzles of city 0, but only number 7 gets a file on disk.
    // Zantrio.xml has to be written before Init, which reads it.
    void SetUp() override {
        dir = MakeTempDir();
        std::string xml = "<files res_path=\"" + dir + "/\" dat_path=\"none.dat\"><group name=\"p\" path=\"\">";
        for (int i = 1; i <= 10; ++i)
            xml += "<file label=\"LAS_VEGAS_BONUS_PUZZLE_" + std::to_string(i) + "\" path=\"b" + std::to_string(i) +
                   ".xml\"/>";
        xml += "</group></files>";
        WriteAll(dir + "/Zantrio.xml", Bytes(xml.begin(), xml.end()));
        std::string puzzle =
            "<PUZZLE><HINT>THING</HINT><MESSAGE>GO</MESSAGE><LINE aValue=\"%%%%%%%%%%%%%%\"/>"
            "<LINE aValue=\"%%%%LAMP%%%%%%\"/></PUZZLE>";
        WriteAll(dir + "/b7.xml", Bytes(puzzle.begin(), puzzle.end()));
        ASSERT_TRUE(FILESYS.Init((dir + "/Zantrio.xml").c_str())) << FILESYS.error;
    }
    // FILESYS is shared by the whole program, so it is released before the folder it refers to is
    // removed.
    void TearDown() override {
        FILESYS.Release();
        RemoveTree(dir);
    }
    std::string dir;
};

// Different seeds try the labels in different orders, yet each run must end at number 7, the one
// that loads. City 0's bonus range starts at bit 50, so number 7 is bit 50 + 6. In its second line
// the L of LAMP stands in column 4.
TEST_F(PuzzleFiles, MissingLabelsAreSkippedForAnotherUnusedOne) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        srand(seed);
        tZTRPlayer p(0u);
        Puzzle puzzle;
        ASSERT_TRUE(puzzle.LoadNewPuzzle(&p, 2, 5, 0)) << puzzle.error;
        EXPECT_STREQ(puzzle.key, "LAS_VEGAS_BONUS_PUZZLE_7");
        EXPECT_STREQ(puzzle.hint, "THING");
        EXPECT_EQ(puzzle.kinds[1][4], 1);
        EXPECT_TRUE(Bit(p, 50 + 6));
    }
}

// City 1 has no toss-up labels in this table, so the search has to end with an error instead of
// drawing forever.
TEST_F(PuzzleFiles, NoLoadableLabelFailsWithAMessage) {
    tZTRPlayer p(0u);
    Puzzle puzzle;
    EXPECT_FALSE(puzzle.LoadNewPuzzle(&p, 2, 0, 1));
    EXPECT_NE(strstr(puzzle.error, "DALLAS_TOSSUP_PUZZLE_"), nullptr) << puzzle.error;
    EXPECT_FALSE(puzzle.Load("NO_SUCH_LABEL"));
    EXPECT_FALSE(puzzle.LoadNewPuzzle(nullptr, 2, 5, 0));
}
