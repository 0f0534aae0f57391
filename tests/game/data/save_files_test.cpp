// The three save files: byte layouts, safe saving, and loading of damaged
// files (nothing read beyond the file, nothing good overwritten).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "game/data/File.h"
#include "game/Game.h"
#include "game/gameplay.h"
#include "game_test_support.h"

#include <sys/stat.h>

using namespace gametest;

namespace {

class SaveFiles : public SaveFolderTest {};

// Saves one record to the given path and returns its bytes. The inner block closes the writer
// before the file is read back. The profile stays with the caller, who still has to delete it or
// hand it on.
Bytes RecordBytes(tZTRPlayer* p, const std::string& path) {
    {
        cFile f(path.c_str(), cFile::kWrite);
        EXPECT_TRUE(p->SaveZtrPlayer(&f));
        EXPECT_TRUE(f.Commit());
    }
    return ReadAll(path);
}

// Two human profiles, one computer contestant, a first player and a
// high-score row, saved; returns the game file's bytes.
Bytes SaveTypicalGame(SaveFiles& t) {
    // The order fixes the positions the tests rely on: Ann is human 0, Bob is human 1 and the
    // first player. Robo goes into list 1, which the game file does not hold, so its profile count
    // is 2.
    GAME.players.AddPlayer(MakeComputer("Robo"), 1);
    GAME.players.AddPlayer(MakeHuman("Ann", 1), 0);
    GAME.players.AddPlayer(MakeHuman("Bob", 2), 0);
    GAME.SetFirstPlayer(GAME.players.GetZtrPlayer(1, 0));
    GAME.AddHighScore(GAME.players.GetZtrPlayer(0, 0), 7000, 0);
    EXPECT_TRUE(GAME.Save()) << GAME.error;
    return ReadAll(GAME.GamePath());
}

}  // namespace

// With a name of N bytes, the common part is sex, name length, name, skeleton, six skin and
// texture pairs, kind at 60+N and 27 statistics from 64+N. That ends at 172+N. A computer record
// adds the AI type and seven float parameters, 32 bytes, which makes 204+N. The name is stored
// without a closing zero.
TEST_F(SaveFiles, ComputerRecordIs204BytesPlusTheName) {
    tZTRPlayer* p = MakeComputer("Chip", 2);
    Bytes b = RecordBytes(p, Path("record"));
    ASSERT_EQ(b.size(), 204u + 4);
    EXPECT_EQ(IntAt(b, 0), 1);  // sex
    EXPECT_EQ(IntAt(b, 4), 4);  // name length
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "Chip");
    EXPECT_EQ(IntAt(b, 12), 0);             // skeleton
    EXPECT_EQ(IntAt(b, 16), -1);            // skin of part 0
    EXPECT_EQ(IntAt(b, 64), 1);             // kind at 60+N
    EXPECT_EQ(IntAt(b, 68), 0);             // statistic 0 at 64+N
    EXPECT_EQ(IntAt(b, 176), 2);            // AI type at 172+N
    EXPECT_FLOAT_EQ(FloatAt(b, 180), 5.0f); // parameter 0 at 176+N
    EXPECT_FLOAT_EQ(FloatAt(b, 204), 65.0f);

    tZTRPlayer back;
    cFile in(Path("record").c_str(), cFile::kRead);
    ASSERT_TRUE(back.LoadZtrPlayer(&in)) << back.error;
    EXPECT_STREQ(back.GetName(), "Chip");
    ASSERT_NE(back.ai, nullptr);
    EXPECT_EQ(back.ai->GetAIType(), 2);
    EXPECT_FLOAT_EQ(back.ai->GetParameter(6), 65.0f);
    // Nothing may be left over: the reader has to consume exactly what the writer wrote, or the
    // next record in a real file would start at the wrong byte.
    EXPECT_EQ(in.Remaining(), 0);
    delete p;
}

// Walks through a human record with `at` as a running offset, since the trophies, tours and day
// texts vary in length and shift what follows. A change in the order or size of a field breaks
// files already saved.
TEST_F(SaveFiles, HumanRecordFieldsSitAtTheirOffsets) {
    tZTRPlayer* p = MakeHuman("Eve", 3);
    Bytes b = RecordBytes(p, Path("record"));
    const size_t N = 3;
    EXPECT_EQ(IntAt(b, 4), 3);
    EXPECT_EQ(IntAt(b, 8 + N), 0);        // skeleton
    EXPECT_EQ(IntAt(b, 12 + N), 3);       // skin 0
    EXPECT_EQ(IntAt(b, 16 + N), 3);       // texture 0
    EXPECT_EQ(IntAt(b, 52 + N), 8);       // skin 5
    EXPECT_EQ(IntAt(b, 60 + N), 0);       // kind
    EXPECT_EQ(IntAt(b, 64 + N + 4 * 26), 263);
    // The human part starts where a computer record has its AI type. It opens with 275 bytes of
    // used-puzzle bits, which is 2200 bits.
    size_t at = 172 + N;
    EXPECT_EQ(b[at], 0x81);
    EXPECT_EQ(b[at + 274], 3);
    at += 275;
    ASSERT_EQ(IntAt(b, at), 2);  // two trophies, key 3 awarded twice
    // A trophy takes 20 bytes: key, a float count and a date of three integers. The second
    // trophy's key is therefore at 4 + 20 = 24 behind the list's count.
    EXPECT_EQ(IntAt(b, at + 4), 3);
    EXPECT_FLOAT_EQ(FloatAt(b, at + 8), 1.0f);
    EXPECT_EQ(IntAt(b, at + 24), 7);
    at += 4 + 2 * 20;
    ASSERT_EQ(IntAt(b, at), 3);
    EXPECT_EQ(IntAt(b, at + 12), 9);
    at += 4 + 12;
    EXPECT_EQ(IntAt(b, at), 1);  // cities played
    at += 4;
    // The tour name is a fixed field of 64 bytes filled up with zeros, unlike the profile name,
    // which has its length in front.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[at])), "TOUR3_3");
    EXPECT_EQ(b[at + 63], 0);
    at += 64;
    // Ten cities with five integers each make 200 bytes. City 4's second value is integer 4 * 5 +
    // 1 = 21, at byte 84.
    EXPECT_EQ(IntAt(b, at + 4 * (4 * 5 + 1)), 12348);  // city 4, money
    at += 200;
    // The tour flags take one byte each, 35 in total.
    EXPECT_EQ(b[at + 14], 1);       // tours3Played[14]
    EXPECT_EQ(b[at + 15 + 10], 1);  // tours7Played[0]
    at += 35;
    EXPECT_EQ(IntAt(b, at + 36), 3);  // cityOpponents1[9]
    EXPECT_EQ(IntAt(b, at + 40), 4);  // cityOpponents2[0]
    at += 80;
    // Day 0: key, hint, money, date; every other day is empty and unplayed.
    ASSERT_EQ(b[at], 20);
    // Day texts have a length byte in front and no closing zero, so this 20-character key takes 21
    // bytes and the hint PHRASE takes 7. Money and a three-integer date add 16.
    EXPECT_EQ(std::string(b.begin() + at + 1, b.begin() + at + 21), "MAIN_ROUND_PUZZLE_12");
    at += 21;
    ASSERT_EQ(b[at], 6);
    at += 7;
    EXPECT_EQ(IntAt(b, at), 2500);
    EXPECT_EQ(IntAt(b, at + 4), 4);
    at += 16;
    EXPECT_EQ(b[at], 0);
    EXPECT_EQ(b[at + 1], 0);
    EXPECT_EQ(IntAt(b, at + 2), -1);  // unplayed: money -1, date 0/0/0
    EXPECT_EQ(IntAt(b, at + 6), 0);
    // An empty day takes 18 bytes: two zero lengths, money and date. The table has 4 * 366 days,
    // and day 0 has been passed already.
    at += 18 * (4 * 366 - 1);
    EXPECT_EQ(IntAt(b, at), 1);  // created: day, month, year
    EXPECT_EQ(IntAt(b, at + 8), 2026);
    at += 12;
    EXPECT_EQ(IntAt(b, at), -1);  // opponent positions and lists
    EXPECT_EQ(IntAt(b, at + 12), -1);
    // The record ends with two opponent positions and two list numbers, 16 bytes; -1 means no
    // opponent.
    EXPECT_EQ(b.size(), at + 16);
    delete p;
}

// Saving the loaded profile again must give the same bytes. That covers fields the checks above it
// do not name, so a field that is written but not read back is noticed here. The reader's block
// closes the file before the second save.
TEST_F(SaveFiles, HumanRecordRoundTrips) {
    tZTRPlayer* p = MakeHuman("", 2);
    Bytes first = RecordBytes(p, Path("a"));
    tZTRPlayer back;
    {
        cFile in(Path("a").c_str(), cFile::kRead);
        ASSERT_TRUE(back.LoadZtrPlayer(&in)) << back.error;
    }
    EXPECT_EQ(back.GetName(), nullptr);  // no name: length 0, read back empty
    EXPECT_EQ(back.trophies.count, 2u);
    EXPECT_EQ(back.tourCities.count, 3u);
    EXPECT_STREQ(back.dayPuzzles[0][0].hint, "PHRASE");
    EXPECT_EQ(back.dayPuzzles[3][365].money, -1);
    EXPECT_EQ(RecordBytes(&back, Path("b")), first);
    delete p;
}

// The one-byte length could carry up to 255 characters, and the reader takes them all, but the
// writer stops at 127. The 200-character hint therefore comes back with 127.
TEST_F(SaveFiles, DayTextsWriteAtMost127BytesAndRead255) {
    tZTRPlayer* p = MakeHuman("Kim");
    std::string longHint(200, 'H');
    strcopy(p->dayPuzzles[1][7].hint, longHint.c_str());
    Bytes b = RecordBytes(p, Path("a"));
    tZTRPlayer back;
    {
        cFile in(Path("a").c_str(), cFile::kRead);
        ASSERT_TRUE(back.LoadZtrPlayer(&in));
    }
    EXPECT_EQ(strlen(back.dayPuzzles[1][7].hint), 127u);

    // A file with a 255-byte key (another writer) is read whole.
    tZTRPlayer blank(0u);
    blank.SetName("K");
    Bytes raw = RecordBytes(&blank, Path("c"));
    // A fresh profile has no trophies and no tour cities, so both lists are just their counts.
    // With the one-letter name, day 0 starts at byte 839, and its first byte is the length of the
    // key.
    size_t day0 = 172 + 1 + 275 + 4 + 4 + 4 + 64 + 200 + 35 + 80;
    ASSERT_EQ(raw[day0], 0);
    // The length byte and the inserted text have to change together; otherwise the reader would
    // take the following fields for the key.
    raw[day0] = 255;
    raw.insert(raw.begin() + day0 + 1, 255, 'K');
    WriteAll(Path("c"), raw);
    tZTRPlayer wide;
    cFile in(Path("c").c_str(), cFile::kRead);
    ASSERT_TRUE(wide.LoadZtrPlayer(&in)) << wide.error;
    EXPECT_EQ(strlen(wide.dayPuzzles[0][0].key), 255u);
    delete p;
}

TEST_F(SaveFiles, SettingsFileIsTenFloatsAndReadsBack) {
    const float stored[10] = {0.25f, 0.75f, 0, 1024, 768, 16, 75, 0, 0.125f, 0.875f};
    for (int i = 0; i < 10; ++i) GAME.settings.Set(i, stored[i]);
    ASSERT_TRUE(GAME.Save());
    Bytes b = ReadAll(GAME.SettingsPath());
    ASSERT_EQ(b.size(), 40u);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(FloatAt(b, 4 * i), stored[i]) << i;
    // Every entry is spoilt in memory first, so the values found after Load can only come from the
    // file.
    for (int i = 0; i < 10; ++i) GAME.settings.Set(i, -7);
    GAME.Load();
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(GAME.settings.Get(i), stored[i]) << i;
}

// A bad entry is replaced by its default by itself, and the load still succeeds. NaN needs its own
// case because comparisons with it are false, so a plain test for too small or too large would let
// it through.
TEST_F(SaveFiles, SettingsOutOfRangeTakeTheirDefaults) {
    struct Case {
        int index;
        float stored, loaded;
    } cases[] = {
        {0, 0.7f, 0.7f},   {0, NAN, 0.5f},       {1, 2.0f, 0.5f},   {1, -0.1f, 0.5f},
        {2, 0.0f, 0.0f},   {2, INFINITY, 1.0f},  {3, 1e9f, 800.0f}, {4, -5.0f, 600.0f},
        {5, 16.0f, 16.0f}, {6, -INFINITY, 60.0f}, {8, 7.0f, 0.5f},   {9, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Bytes b;
        // Writes a file of full length in which just the entry under test is unusual.
        for (int i = 0; i < 10; ++i) PutFloat(b, i == c.index ? c.stored : (i == 3 ? 1024.f : 0.0f));
        WriteAll(GAME.SettingsPath(), b);
        for (int i = 0; i < 10; ++i) GAME.settings.Set(i, 0);
        cFile f(GAME.SettingsPath(), cFile::kRead);
        EXPECT_TRUE(GAME.settings.LoadSettings(&f));
        EXPECT_FLOAT_EQ(GAME.settings.Get(c.index), c.loaded) << "entry " << c.index << " stored " << c.stored;
    }
}

// One byte short of 40. The file still holds nine whole floats, but none of them is used: a file
// of the wrong length counts as damaged altogether.
TEST_F(SaveFiles, ShortSettingsFileIsIgnoredAndKeptAside) {
    Bytes b(39, 0x11);
    WriteAll(GAME.SettingsPath(), b);
    GAME.Load();
    const float defaults[9] = {0.5f, 0.5f, 1, 800, 600, 32, 60, 1, 0.5f};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(GAME.settings.Get(i), defaults[i]) << i;
    EXPECT_FLOAT_EQ(GAME.settings.Get(9), 0.0f);
    EXPECT_EQ(ReadAll(std::string(GAME.SettingsPath()) + ".bad"), b);
    EXPECT_NE(strstr(GAME.error, "Zantrio.set"), nullptr) << GAME.error;
}

// The game file starts with the number of profiles and the first player's position, followed by
// the records. It ends with four tables of ten 24-byte rows, 960 bytes. A row has its score at 0,
// the contestant's position at 16 and kind at 20; an empty row has -1 in both of the last two.
TEST_F(SaveFiles, GameFileLayoutAndFirstPlayer) {
    Bytes b = SaveTypicalGame(*this);
    EXPECT_EQ(IntAt(b, 0), 2);
    EXPECT_EQ(IntAt(b, 4), 1);  // Bob
    // The tables close the file: quick play first, row 0 is Ann's 7000.
    size_t tables = b.size() - 960;
    EXPECT_EQ(IntAt(b, tables), 7000);
    EXPECT_EQ(IntAt(b, tables + 16), 0);  // position
    EXPECT_EQ(IntAt(b, tables + 20), 0);  // kind
    EXPECT_EQ(IntAt(b, tables + 24 + 16), -1);
    EXPECT_EQ(IntAt(b, tables + 24 + 20), -1);

    // The profiles are deleted and the gameplay state reset so that Load starts with empty lists
    // and no pointer to a deleted profile.
    GAME.players.DeleteAll();
    GAMEPLAY.Reset();
    GAME.Load();
    EXPECT_EQ(GAME.error[0], 0) << GAME.error;
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 2u);
    EXPECT_STREQ(GAME.FirstPlayer()->GetName(), "Bob");
    EXPECT_FALSE(GAME.noGameFile);
    EXPECT_EQ(GAME.GetHighScoreType(0)[0].score, 7000);
    // Loading a whole file must not rewrite it.
    EXPECT_EQ(ReadAll(GAME.GamePath()), b);
}

// -1 is a valid stored value and no damage. On loading, the profile at position 0 takes the place.
TEST_F(SaveFiles, NoFirstPlayerIsStoredAsMinusOneAndLoadsTheFirstProfile) {
    GAME.players.AddPlayer(MakeHuman("Ann"), 0);
    GAME.players.AddPlayer(MakeHuman("Bob"), 0);
    ASSERT_TRUE(GAME.Save());
    EXPECT_EQ(IntAt(ReadAll(GAME.GamePath()), 4), -1);
    GAME.players.DeleteAll();
    GAME.Load();
    ASSERT_NE(GAME.FirstPlayer(), nullptr);
    EXPECT_STREQ(GAME.FirstPlayer()->GetName(), "Ann");
}

// No profiles and full tables, 8 + 960 = 968 bytes, is a whole file, so noGameFile stays false.
// The rows name computer contestant 0, which is why the computer file must exist too. Scores run
// down from 100, so row 9 holds 91.
TEST_F(SaveFiles, EmptyGameFileWithTablesKeepsThemAndSkipsThePresets) {
    Bytes b;
    PutInt(b, 0);
    PutInt(b, -1);
    for (int t = 0; t < 4; ++t)
        for (int r = 0; r < 10; ++r) {
            PutInt(b, 100 - r);
            for (int k = 0; k < 3; ++k) PutInt(b, 1);
            PutInt(b, 0);  // the computer contestant at position 0
            PutInt(b, 1);
        }
    WriteAll(GAME.GamePath(), b);
    GAME.players.AddPlayer(MakeComputer("Robo"), 1);
    {
        Bytes ai;
        PutInt(ai, 1);
        WriteAll(Path("Zantrio.ai"), ai);  // rewritten below by SaveAIFile
    }
    ASSERT_TRUE(GAME.SaveAIFile(Path("Zantrio.ai").c_str()));
    GAME.players.DeleteAll();
    GAME.Load();
    EXPECT_FALSE(GAME.noGameFile);
    EXPECT_EQ(GAME.players.GetNoPlayers(1), 1u);
    EXPECT_EQ(GAME.GetHighScoreType(1)[9].score, 91);
    EXPECT_EQ(GAME.FirstPlayer(), nullptr);
}

// A missing file is the normal first start and not damage: defaults apply, no message is set and
// no copy is made.
TEST_F(SaveFiles, MissingFilesGiveDefaultsAndThePresetFlag) {
    GAME.Load();
    EXPECT_TRUE(GAME.noGameFile);
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 0u);
    EXPECT_EQ(GAME.players.GetNoPlayers(1), 0u);
    EXPECT_FLOAT_EQ(GAME.settings.Get(3), 800.0f);
    EXPECT_EQ(GAME.error[0], 0) << GAME.error;
    EXPECT_FALSE(Exists(std::string(GAME.GamePath()) + ".bad"));
}

// Cutting the file anywhere keeps the profiles that are whole, keeps the
// original aside, and the next save writes a file that loads cleanly.
TEST_F(SaveFiles, TruncatedGameFileKeepsWholeRecordsAndTheOriginal) {
    Bytes full = SaveTypicalGame(*this);
    const size_t record1 = 8;
    // The first record starts behind the two header integers. Ann's record is built again with the
    // same arguments to measure where Bob's begins, since record lengths vary with their contents.
    size_t record2 = 0, tables = full.size() - 960;
    {
        tZTRPlayer* ann = MakeHuman("Ann", 1);
        record2 = record1 + RecordBytes(ann, Path("r")).size();
        delete ann;
    }
    struct Case {
        size_t length;
        unsigned kept;
    } cases[] = {
        {0, 0},           {3, 0},           {4, 0},           {7, 0},          {8, 0},
        {10, 0},          {record1 + 200, 0}, {record2 - 1, 0}, {record2, 1},    {record2 + 5, 1},
        {tables - 1, 1},  {tables, 2},      {tables + 100, 2}, {full.size() - 1, 2},
    };
    // The cuts lie on both sides of the borders. A cut at record2 leaves Ann whole and nothing of
    // Bob, while one at tables - 1 takes Bob's last byte. Even a file of length 0 counts as
    // damaged, unlike a missing one.
    for (const Case& c : cases) {
        SCOPED_TRACE("cut at " + std::to_string(c.length));
        Bytes cut(full.begin(), full.begin() + static_cast<long>(c.length));
        WriteAll(GAME.GamePath(), cut);
        // Removes the copy of the previous case; otherwise this one would be kept under the next
        // free name and the comparison below would read old bytes.
        unlink((std::string(GAME.GamePath()) + ".bad").c_str());
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();
        GAME.highScores.Clear();
        GAME.error[0] = 0;
        EXPECT_FALSE(GAME.Load());  // damage is reported
        EXPECT_EQ(GAME.players.GetNoPlayers(0), c.kept);
        // A file without whole tables sets the preset flag even when profiles were read from it.
        EXPECT_TRUE(GAME.noGameFile);
        EXPECT_NE(strstr(GAME.error, "Zantrio.gam"), nullptr) << GAME.error;
        EXPECT_EQ(ReadAll(std::string(GAME.GamePath()) + ".bad"), cut);
        // The file names position 1, Bob. When just Ann is left, position 1 no longer exists and
        // the choice falls back to position 0.
        if (c.kept) EXPECT_STREQ(GAME.FirstPlayer()->GetName(), c.kept == 2 ? "Bob" : "Ann");

        ASSERT_TRUE(GAME.Save());
        // The save writes a new game file but must leave the copy untouched, as it is the one
        // place where the lost data still exists.
        EXPECT_EQ(ReadAll(std::string(GAME.GamePath()) + ".bad"), cut);
        GAME.players.DeleteAll();
        GAME.error[0] = 0;
        GAME.Load();
        EXPECT_EQ(GAME.players.GetNoPlayers(0), c.kept);
        EXPECT_EQ(GAME.error[0], 0) << GAME.error;
    }
}

// Values the writer never produces mark the file damaged where they stand.
TEST_F(SaveFiles, OutOfRangeFieldsAreDamage) {
    Bytes full = SaveTypicalGame(*this);
    const size_t ann = 8, annName = 3;
    // Ann's record starts at 8 and has a three-letter name, so her human part starts at 8 + 172 +
    // 3 = 183. Her trophy count is 275 bytes further on, and the tour count follows that count and
    // two trophies of 20 bytes.
    const size_t human = ann + 172 + annName;  // Ann's human part
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        unsigned kept;
    } cases[] = {
        {"negative count", 0, -1, 0},
        {"eleven profiles", 0, 11, 2},
        {"first player beyond the profiles", 4, 2, 2},
        {"first player below -1", 4, -2, 2},
        // Damage in Ann's record: Bob, behind it, is found and kept.
        {"negative name length", ann + 4, -3, 1},
        {"name longer than 255", ann + 4, 300, 1},
        {"name longer than the file", ann + 4, 250, 1},
        {"computer record in the game file", ann + 60 + annName, 1, 1},
        {"huge trophy count", human + 275, 0x7fffffff, 1},
        {"tour of four cities", human + 275 + 4 + 40, 4, 1},
        {"tour city 10", human + 275 + 4 + 40 + 4, 10, 1},
    };
    // Each case changes one integer in an otherwise whole file. A bad header value loses no whole
    // record, except a negative profile count, which leaves nothing to read. Damage inside Ann's
    // record costs her alone, and Bob moves up to position 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = full;
        SetIntAt(b, c.at, c.value);
        WriteAll(GAME.GamePath(), b);
        unlink((std::string(GAME.GamePath()) + ".bad").c_str());  // each case its own first copy
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();
        GAME.error[0] = 0;
        GAME.Load();
        EXPECT_EQ(GAME.players.GetNoPlayers(0), c.kept);
        if (c.kept == 1 && std::string(c.what) != "first player beyond the profiles")
            EXPECT_STREQ(GAME.players.GetZtrPlayer(0, 0)->GetName(), "Bob");
        EXPECT_NE(strstr(GAME.error, "damaged"), nullptr) << GAME.error;
        EXPECT_EQ(ReadAll(std::string(GAME.GamePath()) + ".bad"), b);
    }
}

// A bad first player is a small fault: position 0 is used, the tables are read and the preset flag
// stays false. The file is copied aside all the same, since the next save will replace the stored
// value.
TEST_F(SaveFiles, FirstPlayerOutOfRangeStillReadsTheTables) {
    Bytes b = SaveTypicalGame(*this);
    SetIntAt(b, 4, 7);
    WriteAll(GAME.GamePath(), b);
    GAME.players.DeleteAll();
    GAMEPLAY.Reset();
    GAME.highScores.Clear();
    GAME.Load();
    EXPECT_STREQ(GAME.FirstPlayer()->GetName(), "Ann");
    EXPECT_FALSE(GAME.noGameFile);
    EXPECT_EQ(GAME.GetHighScoreType(0)[0].score, 7000);
    EXPECT_EQ(ReadAll(std::string(GAME.GamePath()) + ".bad"), b);
}

// When the damaged file cannot be copied aside, it is not replaced either.
TEST_F(SaveFiles, DamagedFileThatCannotBeKeptIsNotOverwritten) {
    Bytes b = SaveTypicalGame(*this);
    b.resize(b.size() - 100);
    WriteAll(GAME.GamePath(), b);
    GAME.players.DeleteAll();
    cFile::SetWriteLimit(0);  // the copy cannot be written
    EXPECT_FALSE(GAME.Load());
    // The limit is lifted before Save, so the refusal below comes from what Load remembered and
    // not from the limit itself.
    cFile::SetWriteLimit(-1);
    EXPECT_NE(strstr(GAME.error, "will not be overwritten"), nullptr) << GAME.error;
    EXPECT_FALSE(GAME.Save());
    EXPECT_EQ(ReadAll(GAME.GamePath()), b);
}

// Profiles behind damaged ones are found again record by record; only the
// damaged ones are lost (they stay in the copy aside).
TEST_F(SaveFiles, ProfilesBehindADamagedOneAreRecovered) {
    const char* names[] = {"Ann", "Bob", "Cat", "Dan", "Eve"};
    std::vector<size_t> starts;
    size_t at = 8;
    // The start of each record is noted while the profiles are made, as the sum of the record
    // lengths before it plus the 8 header bytes. Once added, the profiles belong to the database
    // list and are not deleted here.
    for (int i = 0; i < 5; ++i) {
        tZTRPlayer* p = MakeHuman(names[i], i + 1);
        starts.push_back(at);
        at += RecordBytes(p, Path("r")).size();
        GAME.players.AddPlayer(p, 0);
    }
    ASSERT_TRUE(GAME.Save());
    const Bytes full = ReadAll(GAME.GamePath());
    struct Case {
        std::vector<int> damaged;  // records whose name length is spoilt
        std::vector<const char*> kept;
    } cases[] = {
        {{1}, {"Ann", "Cat", "Dan", "Eve"}},
        {{0, 2}, {"Bob", "Dan", "Eve"}},
        {{3, 4}, {"Ann", "Bob", "Cat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept[0]);
        Bytes b = full;
        // The name length follows the four bytes of sex. With -7 there, the record's own length
        // can no longer be worked out, so the next one has to be found by searching.
        for (int r : c.damaged) SetIntAt(b, starts[r] + 4, -7);
        WriteAll(GAME.GamePath(), b);
        unlink((std::string(GAME.GamePath()) + ".bad").c_str());
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();
        EXPECT_FALSE(GAME.Load());
        // The survivors keep their order and close the gaps: with Ann and Cat damaged, Bob is at
        // 0, Dan at 1 and Eve at 2.
        ASSERT_EQ(GAME.players.GetNoPlayers(0), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_STREQ(GAME.players.GetZtrPlayer(i, 0)->GetName(), c.kept[i]);
        EXPECT_NE(strstr(GAME.error, (std::to_string(c.damaged.size()) + " damaged profiles skipped").c_str()), nullptr)
            << GAME.error;
        EXPECT_EQ(ReadAll(std::string(GAME.GamePath()) + ".bad"), b);
    }
}

// A second damage never replaces the first copy: each is kept under its own
// name, and the message names the one just made.
TEST_F(SaveFiles, EveryDamagedFileIsKeptBesideTheEarlierCopies) {
    Bytes full = SaveTypicalGame(*this);
    const std::string game = GAME.GamePath();
    std::vector<Bytes> damaged;
    // The three cuts differ in length, so a copy stored under the wrong name or written over would
    // be noticed.
    for (size_t cut : {full.size() - 1, full.size() - 2, size_t(9)}) damaged.push_back(Bytes(full.begin(), full.begin() + long(cut)));
    const char* names[] = {".bad", ".bad.2", ".bad.3"};
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(names[i]);
        WriteAll(game, damaged[i]);
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();  // no first player left pointing at a deleted profile
        EXPECT_FALSE(GAME.Load());
        EXPECT_NE(strstr(GAME.error, (game + names[i]).c_str()), nullptr) << GAME.error;
        // The save puts a whole file in place of the damaged one. The copies made so far have to
        // survive this as well.
        ASSERT_TRUE(GAME.Save());
    }
    for (size_t i = 0; i < damaged.size(); ++i) EXPECT_EQ(ReadAll(game + names[i]), damaged[i]) << names[i];
    // The settings file too.
    WriteAll(GAME.SettingsPath(), Bytes{1, 2, 3});
    GAME.players.DeleteAll();
    GAMEPLAY.Reset();
    GAME.Load();
    // A second damaged settings file of different length, with no save in between, gets the next
    // free name too.
    WriteAll(GAME.SettingsPath(), Bytes{4, 5});
    GAME.players.DeleteAll();
    GAMEPLAY.Reset();
    GAME.Load();
    EXPECT_EQ(ReadAll(std::string(GAME.SettingsPath()) + ".bad"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadAll(std::string(GAME.SettingsPath()) + ".bad.2"), (Bytes{4, 5}));
}

// What saves cut short left in the save folder goes at the next start; other
// files, folders and look-alikes stay.
TEST_F(SaveFiles, TemporaryFilesOfInterruptedSavesAreRemovedAtLoad) {
    SaveTypicalGame(*this);
    // A leftover is recognised by a save file's name, or the name of one of its copies, followed
    // by a dot and exactly six letters or digits. The names in `kept` each miss one part of this:
    // the length, the allowed characters or the save file's name.
    const char* stale[] = {"Zantrio.gam.aB3xY9", "Zantrio.set.000000", "Zantrio.gam.bad.Qw12Er", "Zantrio.gam.bad.2.zzzzzz"};
    const char* kept[] = {"Zantrio.gam.bad", "Zantrio.gam.bad.2", "Zantrio.gam.toolong1", "Zantrio.gam.ab-def",
                          "Other.gam.aB3xY9", "notes.txt"};
    for (const char* n : stale) WriteAll(Path(n), Bytes{1});
    for (const char* n : kept) WriteAll(Path(n), Bytes{2});
    ASSERT_EQ(mkdir(Path("Zantrio.gam.folder").c_str(), 0755), 0);  // six characters, but a folder
    GAME.players.DeleteAll();
    // The leftovers do not count as damage, so Load still reports success.
    EXPECT_TRUE(GAME.Load()) << GAME.error;
    for (const char* n : stale) EXPECT_FALSE(Exists(Path(n))) << n;
    for (const char* n : kept) EXPECT_TRUE(Exists(Path(n))) << n;
    EXPECT_TRUE(Exists(Path("Zantrio.gam.folder")));
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 2u);
}

// A pipe or a folder where a save file or the computer contestants' file
// should be: loading never blocks, says which file, and the game file is
// not replaced.
TEST_F(SaveFiles, APipeOrFolderInPlaceOfASaveFileIsNamedAndLeftAlone) {
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "folder" : "pipe");
        for (const std::string& path : {std::string(GAME.GamePath()), dir + "/Zantrio.ai"}) {
            // unlink removes a file or pipe and rmdir an empty folder. Calling both clears the
            // path whatever the previous round left there, and the call that does not fit simply
            // fails.
            unlink(path.c_str());
            rmdir(path.c_str());
            ASSERT_EQ(asFolder ? mkdir(path.c_str(), 0700) : mkfifo(path.c_str(), 0600), 0);
        }
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();
        // Opening a pipe for plain reading waits until somebody writes to it. A loader that did so
        // would hang here instead of failing.
        EXPECT_FALSE(GAME.Load());
        EXPECT_NE(strstr(GAME.error, "Game file <"), nullptr) << GAME.error;
        EXPECT_NE(strstr(GAME.error, "will not be overwritten"), nullptr) << GAME.error;
        EXPECT_NE(strstr(GAME.error, "Computer contestants file <"), nullptr) << GAME.error;
        EXPECT_FALSE(GAME.Save());
        struct stat st;
        // The entry itself is examined without opening it, because opening the pipe could block
        // the test as well.
        ASSERT_EQ(lstat(GAME.GamePath(), &st), 0);
        EXPECT_EQ(asFolder ? S_ISDIR(st.st_mode) : S_ISFIFO(st.st_mode), true);
        for (const std::string& path : {std::string(GAME.GamePath()), dir + "/Zantrio.ai"}) {
            unlink(path.c_str());
            rmdir(path.c_str());
        }
    }
}

// Bytes after the last record, a computer-contestant file of zeros (it
// reads as an empty list) and a pipe in place of the settings: each is told,
// and the save files are kept aside before the next save replaces them.
TEST_F(SaveFiles, TrailingBytesAndAPipeAsSettingsAreToldAndKeptAside) {
    // 1024 differs from the default 800, so the check on entry 3 tells whether the settings were
    // read or replaced by defaults.
    GAME.settings.Set(3, 1024);
    const Bytes game = SaveTypicalGame(*this);
    const Bytes settings = ReadAll(GAME.SettingsPath());
    const Bytes extra{0, 0, 0, 0, 7};
    // Takes its argument by value, so the whole file's bytes stay unchanged for the other cases.
    auto plus = [&extra](Bytes b) {
        b.insert(b.end(), extra.begin(), extra.end());
        return b;
    };
    struct Case {
        const char* what;
        std::string path;
        Bytes bytes;  // empty: a pipe
        const char* told;
        bool keptAside;
    } cases[] = {
        {"game file", GAME.GamePath(), plus(game), "Game file <", true},
        {"settings", GAME.SettingsPath(), plus(settings), "Settings file <", true},
        {"settings pipe", GAME.SettingsPath(), Bytes(), "Settings file <", true},
        {"zeros as computers", Path("Zantrio.ai"), Bytes(1 << 20, 0), "Computer contestants file <", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with both save files whole and no computer file, and then spoils one
        // path. The path must be free before mkfifo, which fails if something exists there.
        WriteAll(GAME.GamePath(), game);
        WriteAll(GAME.SettingsPath(), settings);
        unlink(Path("Zantrio.ai").c_str());
        const std::string bad = c.path + ".bad";
        unlink(bad.c_str());
        unlink(c.path.c_str());
        if (c.bytes.empty())
            ASSERT_EQ(mkfifo(c.path.c_str(), 0600), 0);
        else
            WriteAll(c.path, c.bytes);
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();
        EXPECT_FALSE(GAME.Load());
        // The computer file of zeros reads as a count of 0 followed by bytes that belong to no
        // record, so it gets the same message as the extended files.
        const std::string why = c.bytes.empty() ? "not a regular file" : "bytes after the last record";
        EXPECT_NE(strstr(GAME.error, c.told), nullptr) << GAME.error;
        EXPECT_NE(strstr(GAME.error, why.c_str()), nullptr) << GAME.error;
        // The whole records still count.
        EXPECT_EQ(GAME.players.GetNoPlayers(0), 2u);
        EXPECT_FLOAT_EQ(GAME.settings.Get(3), c.bytes.empty() ? 800 : 1024);
        struct stat st;
        // A pipe cannot be kept by copying its bytes, so the checks look for the pipe itself under
        // the .bad name. The computer file is not replaced by Save and gets no copy.
        EXPECT_EQ(lstat(bad.c_str(), &st) == 0, c.keptAside);
        if (c.keptAside && c.bytes.empty()) EXPECT_TRUE(S_ISFIFO(st.st_mode));
        if (c.keptAside && !c.bytes.empty()) EXPECT_EQ(ReadAll(bad), c.bytes);
        // Since the odd file was put aside, saving is allowed, and a regular file must stand in
        // its place afterwards.
        EXPECT_TRUE(GAME.Save()) << GAME.error;
        if (c.keptAside) EXPECT_TRUE(lstat(c.path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
        unlink(bad.c_str());
    }
}

// A save that fails at quit is reported, not swallowed.
TEST_F(SaveFiles, AFailedSaveAtQuitIsReported) {
    Bytes old = SaveTypicalGame(*this);
    cFile::SetWriteLimit(10);
    EXPECT_FALSE(GAME.Quit());
    // The write limit is shared by all cFile objects and outlives the test, so it has to be lifted
    // again or later saves would fail.
    cFile::SetWriteLimit(-1);
    EXPECT_NE(strstr(GAME.error, "not saved"), nullptr) << GAME.error;
    EXPECT_EQ(ReadAll(GAME.GamePath()), old);
}

TEST_F(SaveFiles, RandomBytesNeverCrashAndAreKeptAside) {
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        Bytes b(static_cast<size_t>(random() % 4000));
        for (auto& byte : b) byte = static_cast<uint8_t>(random());
        // Purely random bytes nearly always fail at the profile count. Every second round
        // therefore gets a count from 0 to 2 and no first player, which leads the loader further
        // into the records.
        if (round % 2 && b.size() >= 8) {  // a plausible header now and then
            SetIntAt(b, 0, static_cast<int32_t>(random() % 3));
            SetIntAt(b, 4, -1);
        }
        WriteAll(GAME.GamePath(), b);
        std::string bad = std::string(GAME.GamePath()) + ".bad";
        unlink(bad.c_str());
        GAME.players.DeleteAll();
        GAMEPLAY.Reset();
        GAME.error[0] = 0;
        GAME.Load();
        // Zero profiles and any 960 bytes of tables is a well-formed file.
        if (GAME.error[0])
            EXPECT_EQ(ReadAll(bad), b);
        else
            EXPECT_TRUE(IntAt(b, 0) == 0 && b.size() == 968) << b.size();
        EXPECT_LE(GAME.players.GetNoPlayers(0), 2u);
        // Whatever was loaded, a filled high-score row must point at a contestant that exists in
        // the list of its kind, because the row holds a position and not a name.
        for (int t = 0; t < 4; ++t)
            for (const auto& row : GAME.highScores.rows[t])
                EXPECT_TRUE(row.Empty() || row.position < static_cast<int>(GAME.players.GetNoPlayers(row.kind)));
    }
}

TEST_F(SaveFiles, ComputerFileStopsAtAHumanRecordOrABadCount) {
    GAME.players.AddPlayer(MakeComputer("One"), 1);
    GAME.players.AddPlayer(MakeComputer("Two"), 1);
    ASSERT_TRUE(GAME.SaveAIFile(Path("Zantrio.ai").c_str()));
    Bytes good = ReadAll(Path("Zantrio.ai"));
    // Four bytes of count and two records of 204 + 3 bytes.
    EXPECT_EQ(good.size(), 4u + 2 * 207);

    struct Case {
        const char* what;
        Bytes bytes;
        unsigned kept;
    } cases[] = {
        {"whole", good, 2},
        {"cut in the second record", Bytes(good.begin(), good.end() - 10), 1},
        {"count beyond the bytes", good, 2},
        {"human record", good, 0},
    };
    // The count claims a million records in 418 bytes. The reader has to stop at the end of the
    // file and keep the two it found.
    SetIntAt(cases[2].bytes, 0, 1000000);
    // Sets the kind of the first record to human: 4 bytes of count, then offset 60 plus the
    // three-letter name. Unlike in the game file, the records behind a bad one are not searched
    // for, so none is kept.
    SetIntAt(cases[3].bytes, 4 + 60 + 3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Path("Zantrio.ai"), c.bytes);
        GAME.players.DeleteAll();
        GAME.error[0] = 0;
        GAME.Load();
        EXPECT_EQ(GAME.players.GetNoPlayers(1), c.kept);
        // The count case keeps both records and must still report an error, so the number kept is
        // not enough to tell; the bytes are compared too.
        EXPECT_EQ(c.kept == 2 && c.bytes == good, GAME.error[0] == 0) << GAME.error;
    }
}

// The file stores an opponent as a position and a list number, not as a pointer. The links can be
// made only when both lists are loaded, as Ann's first opponent is in the computer list and her
// second in the human list.
TEST_F(SaveFiles, OpponentsAreLinkedAfterLoadingAndCheckedAgainstTheLists) {
    GAME.players.AddPlayer(MakeComputer("Robo"), 1);
    GAME.players.AddPlayer(MakeHuman("Ann"), 0);
    GAME.players.AddPlayer(MakeHuman("Bob"), 0);
    tZTRPlayer* ann = GAME.players.GetZtrPlayer(0, 0);
    ann->SetOpponent(1, GAME.players.GetZtrPlayer(0, 1), 0);
    ann->SetOpponent(2, GAME.players.GetZtrPlayer(1, 0), 1);
    ASSERT_TRUE(GAME.Save());
    ASSERT_TRUE(GAME.SaveAIFile(Path("Zantrio.ai").c_str()));
    GAME.players.DeleteAll();
    GAME.Load();
    // DeleteAll destroyed the old profile, so the pointer has to be fetched again after each load.
    ann = GAME.players.GetZtrPlayer(0, 0);
    EXPECT_EQ(ann->opponents[0], GAME.players.GetZtrPlayer(0, 1));
    EXPECT_EQ(ann->opponentList[0], 1);
    EXPECT_EQ(ann->opponents[1], GAME.players.GetZtrPlayer(1, 0));

    // Without the computer file the first link has nothing to point at.
    unlink(Path("Zantrio.ai").c_str());
    GAME.players.DeleteAll();
    GAME.Load();
    ann = GAME.players.GetZtrPlayer(0, 0);
    // A link whose target does not exist is emptied completely: pointer, position and list. The
    // link to Bob in the other slot is not affected.
    EXPECT_EQ(ann->opponents[0], nullptr);
    EXPECT_EQ(ann->opponentPos[0], -1);
    EXPECT_EQ(ann->opponentList[0], -1);
    EXPECT_NE(ann->opponents[1], nullptr);
}

// A failing write at any point keeps the old bytes and leaves no temporary.
TEST_F(SaveFiles, FailingWriteKeepsTheOldFile) {
    Bytes old = SaveTypicalGame(*this);
    Bytes oldSettings = ReadAll(GAME.SettingsPath());
    // Adding Cat makes the new game file longer than the old one, so even a limit of the old size
    // plus 40 stops the save partway through.
    GAME.players.AddPlayer(MakeHuman("Cat"), 0);
    // The limits sit at the borders of what is written: 40 is the length of the settings file, and
    // 44 and 48 add the game file's two header integers. 5000 ends within a profile.
    for (long long limit : {0LL, 39LL, 40LL, 44LL, 48LL, 5000LL, static_cast<long long>(old.size()) + 40}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        cFile::SetWriteLimit(limit);
        EXPECT_FALSE(GAME.Save());
        cFile::SetWriteLimit(-1);
        EXPECT_EQ(ReadAll(GAME.GamePath()), old);
        EXPECT_EQ(ReadAll(GAME.SettingsPath()), oldSettings);
        // Just the game file and the settings may remain; a temporary file left by the failed save
        // would make three.
        EXPECT_EQ(ListDir(dir).size(), 2u);
        EXPECT_NE(strstr(GAME.error, "not saved"), nullptr) << GAME.error;
    }
    EXPECT_TRUE(GAME.Save());
    EXPECT_NE(ReadAll(GAME.GamePath()), old);
}

// Save returns the outcome of the game file, so it is true here, while the settings failure is
// told through the error text alone.
TEST_F(SaveFiles, UnwritableSettingsDoNotStopTheGameFile) {
    ASSERT_EQ(mkdir(GAME.SettingsPath(), 0755), 0);  // a folder in the way
    GAME.players.AddPlayer(MakeHuman("Ann"), 0);
    EXPECT_TRUE(GAME.Save());
    EXPECT_NE(strstr(GAME.error, "Settings not saved"), nullptr) << GAME.error;
    EXPECT_EQ(IntAt(ReadAll(GAME.GamePath()), 0), 1);
}

// Save does not create the folder; a wrong path must not leave a new one behind.
TEST_F(SaveFiles, MissingSaveFolderFailsCleanly) {
    GAME.SetSaveFolder((dir + "/missing/").c_str());
    EXPECT_FALSE(GAME.Save());
    EXPECT_FALSE(Exists(dir + "/missing"));
}

TEST(cFile, OpenOnAnOpenFileKeepsTheFirst) {
    std::string dir = MakeTempDir();
    std::string a = dir + "/a", b = dir + "/b";
    WriteAll(a, Bytes{1, 2, 3, 4});
    WriteAll(b, Bytes{9, 9, 9, 9});
    cFile f(a.c_str(), cFile::kRead);
    // Open on an object that is already open returns the mode it has and does not touch the second
    // file.
    EXPECT_EQ(f.Open(b.c_str(), cFile::kWrite), cFile::kRead);
    int32_t v = 0;
    EXPECT_TRUE(f.ReadInt(v));
    // Integers are stored with the lowest byte first: 1, 2, 3, 4 reads as 0x04030201.
    EXPECT_EQ(v, 0x04030201);
    EXPECT_FALSE(f.Write(&v, 4, 1));  // read mode
    EXPECT_EQ(f.Remaining(), 0);
    EXPECT_FALSE(f.ReadInt(v));

    cFile none;
    // Open returns 0 for whatever it cannot use: no name, an unknown mode, a folder or a missing
    // file.
    EXPECT_EQ(none.Open(nullptr, cFile::kRead), 0);
    EXPECT_EQ(none.Open("", cFile::kRead), 0);
    EXPECT_EQ(none.Open(a.c_str(), 3), 0);
    EXPECT_EQ(none.Open(dir.c_str(), cFile::kRead), 0);  // a folder is not a file
    EXPECT_EQ(none.Open((dir + "/nothing").c_str(), cFile::kRead), 0);

    // A writer destroyed without Commit leaves the old bytes.
    {
        cFile w(b.c_str(), cFile::kWrite);
        EXPECT_TRUE(w.WriteInt(5));
    }
    EXPECT_EQ(ReadAll(b), (Bytes{9, 9, 9, 9}));
    // The writer's bytes go to a temporary file until Commit puts it in place. Without Commit the
    // destructor has to remove it, so a and b are the two entries left.
    EXPECT_EQ(ListDir(dir).size(), 2u);
    RemoveTree(dir);
}
