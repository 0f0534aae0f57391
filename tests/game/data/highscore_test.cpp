// High-score tables: insertion, ranking ties, deletion and the presets of
// the game data file.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "game_test_support.h"

using namespace gametest;

namespace {

class HighScores : public SaveFolderTest {
protected:
    // Adds a new profile to list 0 on every call, even for a name already used, so a player's
    // position is the number of Human calls before it.
    tZTRPlayer* Human(const char* name) {
        tZTRPlayer* p = new tZTRPlayer(0u);
        p->SetName(name);
        GAME.players.AddPlayer(p, 0);
        return p;
    }
    // Computer contestants go into list 1, the list that preset ai_id values index.
    tZTRPlayer* Computer(const char* name) {
        tZTRPlayer* p = MakeComputer(name);
        GAME.players.AddPlayer(p, 1);
        return p;
    }
    std::vector<int> Scores(int type) {
        std::vector<int> s;
        for (int r = 0; r < 10; ++r) s.push_back(GAME.GetHighScoreType(type)[r].score);
        return s;
    }
    // A row stores no name, only a list (kind) and an index (position) to look up. An empty row
    // and a nameless player both give "", so check the score as well where that matters.
    const char* NameAt(int type, int row) {
        const tPlayerHighScore& h = GAME.GetHighScoreType(type)[row];
        if (h.Empty()) return "";
        const char* name =
            GAME.players.GetZtrPlayer(static_cast<unsigned>(h.position), static_cast<unsigned>(h.kind))->GetName();
        return name ? name : "";
    }
};

// Preset rows for every group: computer contestant i of the list scores
// base - 100 * i.
std::string PresetXml(int base, int badId = -1) {
    // The tours are valid except for two: five-city tour 4 has only four cities, and seven-city
    // tour 2 names city 12 where only 0 to 9 exist. A badId of 0 to 9 turns that row's ai_id into
    // 40, past the ten contestants the tests add; the default -1 matches no row.
    std::string xml = "<game><ai easy=\"20\" normal=\"50.5\" hard=\"80\"/><roadtrip>";
    for (int c = 0; c < 10; ++c) xml += "<city info_pos=\"" + std::to_string(c) + ",0.5,-1\"/>";
    for (int t = 0; t < 15; ++t) xml += "<tour3 cities=\"" + std::to_string(t % 10) + ",1,2\"/>";
    for (int t = 0; t < 10; ++t) xml += t == 4 ? "<tour5 cities=\"1,2,3,4\"/>" : "<tour5 cities=\"0,1,2,3,4\"/>";
    for (int t = 0; t < 10; ++t) xml += t == 2 ? "<tour7 cities=\"0,1,2,3,4,5,12\"/>" : "<tour7 cities=\"9,8,7,6,5,4,3\"/>";
    xml += "</roadtrip>";
    for (const char* group : {"hiquickplay", "hiroadtrip", "higroupplay", "hialoneplay"}) {
        xml += std::string("<") + group + ">";
        for (int i = 0; i < 10; ++i)
            xml += "<highscore ai_id=\"" + std::to_string(i == badId ? 40 : i) + "\" score=\"" +
                   std::to_string(base - 100 * i) + "\" month=\"1\" day=\"2\" year=\"2020\"/>";
        xml += std::string("</") + group + ">";
    }
    return xml + "</game>";
}

}  // namespace

// Types are not table indexes: type 1 is stored in rows[3], while types 2 and 3 use rows[1] and
// rows[2]. A type of 4 has no table, so adding to it is refused, as is a null player.
TEST_F(HighScores, TypesMapToTheirTables) {
    EXPECT_EQ(GAME.GetHighScoreType(0), GAME.highScores.rows[0]);
    EXPECT_EQ(GAME.GetHighScoreType(1), GAME.highScores.rows[3]);
    EXPECT_EQ(GAME.GetHighScoreType(2), GAME.highScores.rows[1]);
    EXPECT_EQ(GAME.GetHighScoreType(3), GAME.highScores.rows[2]);
    EXPECT_EQ(GAME.GetHighScoreType(4), nullptr);
    EXPECT_FALSE(GAME.AddHighScore(Human("X"), 100, 4));
    EXPECT_FALSE(GAME.AddHighScore(nullptr, 100, 0));
}

// Each case ties with Zed's 5000 in row 1. "Amy" and the empty name sort before "Zed" and take row
// 1, pushing Zed down; "Zoe" sorts after and lands in row 2.
TEST_F(HighScores, EqualScoresRankByName) {
    struct Case {
        const char* name;
        int row;
    } cases[] = {{"Amy", 1}, {"Zoe", 2}, {"Zed", 2}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAME.Reset();
        GAME.SetSaveFolder((dir + "/").c_str());
        ASSERT_TRUE(GAME.AddHighScore(Human("Top"), 9000, 0));
        ASSERT_TRUE(GAME.AddHighScore(Human("Zed"), 5000, 0));
        ASSERT_TRUE(GAME.AddHighScore(Human("Low"), 4000, 0));
        ASSERT_TRUE(GAME.AddHighScore(Human(c.name), 5000, 0));
        EXPECT_EQ(Scores(0), (std::vector<int>{9000, 5000, 5000, 4000, 0, 0, 0, 0, 0, 0}));
        EXPECT_STREQ(NameAt(0, c.row), c.name);
    }
}

// Scores arrive in rising order, so each new one enters at the top. Once ten rows are filled, 5500
// goes between 6000 and 5000 into row 5 and the 1000 falls off the end.
TEST_F(HighScores, FullTableRefusesALowerScoreAndDropsTheLastRow) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(GAME.AddHighScore(Human("P"), 1000 * (i + 1), 2));
    EXPECT_FALSE(GAME.AddHighScore(Human("Q"), 999, 2));
    EXPECT_FALSE(GAME.AddHighScore(Human("Q"), 1000, 2));  // "Q" sorts after "P"
    ASSERT_TRUE(GAME.AddHighScore(Human("Q"), 5500, 2));
    EXPECT_EQ(Scores(2), (std::vector<int>{10000, 9000, 8000, 7000, 6000, 5500, 5000, 4000, 3000, 2000}));
    const tPlayerHighScore& row = GAME.GetHighScoreType(2)[5];
    EXPECT_EQ(row.kind, 0);
    // Human adds the profile before the score is judged, so the two refused Q entries hold
    // positions 10 and 11 after the ten P profiles, and the accepted one is 12.
    EXPECT_EQ(row.position, 12);
    EXPECT_GT(row.date.year, 2000);
}

// The rule looks at the score, not the contestant: Other is refused because a computer row with
// 3000 already exists. This also keeps presets from being entered twice when they are offered
// again.
TEST_F(HighScores, AComputerScoreIsEnteredOnce) {
    tZTRPlayer* robo = Computer("Robo");
    tZTRPlayer* other = Computer("Other");
    EXPECT_TRUE(GAME.AddHighScore(robo, 3000, 0));
    EXPECT_FALSE(GAME.AddHighScore(other, 3000, 0));
    EXPECT_TRUE(GAME.AddHighScore(Human("Hu"), 3000, 0));
    EXPECT_TRUE(GAME.AddHighScore(Human("Hu"), 3000, 0));  // humans may tie
    // Lives on the stack and is never added to a player list, so no kind and position could point
    // to it.
    tZTRPlayer outsider(0u);
    EXPECT_FALSE(GAME.AddHighScore(&outsider, 3000, 1)) << "not in the database";
    EXPECT_TRUE(GAME.GetHighScoreType(1)[0].Empty());
}

// The table holds 10 down to 1, so row 4 is the score 6 and deleting it closes the gap. Rows 10
// and -1 lie outside the table and must leave it unchanged.
TEST_F(HighScores, DeletingARowMovesTheRestUp) {
    struct Case {
        int row;
        std::vector<int> after;
    } cases[] = {
        {0, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {4, {10, 9, 8, 7, 5, 4, 3, 2, 1, 0}},
        {9, {10, 9, 8, 7, 6, 5, 4, 3, 2, 0}},
        {10, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {-1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        GAME.highScores.Clear();
        for (int i = 1; i <= 10; ++i) GAME.AddHighScore(Human("P"), i, 1);
        GAME.DeleteHighScorePlayer(c.row, 1);
        EXPECT_EQ(Scores(1), c.after);
        if (c.row >= 0 && c.row <= 9) EXPECT_TRUE(GAME.GetHighScoreType(1)[9].Empty());
    }
}

TEST_F(HighScores, GameDataFillsTheToursAndThePresets) {
    // The presets refer to contestants 0 to 9, so ten must exist before the game data is loaded.
    for (int i = 0; i < 10; ++i) Computer("R");
    TiXmlDocument doc;
    doc.Parse(PresetXml(8000).c_str());
    ASSERT_FALSE(doc.Error());
    GAME.noGameFile = true;
    ASSERT_TRUE(GAME.LoadGameVars(&doc));
    EXPECT_FLOAT_EQ(GAME.aiDifficulty[1], 50.5f);
    EXPECT_FLOAT_EQ(GAME.cityInfoPos[7].x, 7.0f);
    EXPECT_FLOAT_EQ(GAME.cityInfoPos[7].z, -1.0f);
    // Tour 13 starts with city 13 % 10 = 3.
    EXPECT_EQ(GAME.tours3[13][0], 3);
    EXPECT_EQ(GAME.tours5[3][4], 4);
    EXPECT_EQ(GAME.tours5[4][0], 0) << "a tour of four cities is ignored";
    EXPECT_EQ(GAME.tours7[2][0], 0) << "a tour with city 12 is ignored";
    EXPECT_EQ(GAME.tours7[3][6], 3);
    EXPECT_NE(strstr(GAME.error, "2 tours ignored"), nullptr) << GAME.error;
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(Scores(type), (std::vector<int>{8000, 7900, 7800, 7700, 7600, 7500, 7400, 7300, 7200, 7100}));
    EXPECT_EQ(GAME.GetHighScoreType(2)[3].kind, 1);
    // Preset row 3 belongs to contestant 3, since scores fall by 100 per contestant.
    EXPECT_EQ(GAME.GetHighScoreType(2)[3].position, 3);

    // Offering the presets again changes nothing.
    GAME.UpdateHighScore(0);
    EXPECT_EQ(Scores(0)[9], 7100);
}

TEST_F(HighScores, PresetsOfUnknownContestantsAreSkipped) {
    for (int i = 0; i < 10; ++i) Computer("R");
    TiXmlDocument doc;
    doc.Parse(PresetXml(8000, 2).c_str());
    GAME.noGameFile = true;
    GAME.LoadGameVars(&doc);
    // Contestant 2's 7800 is missing; the later rows close up and leave the last one empty.
    EXPECT_EQ(Scores(3), (std::vector<int>{8000, 7900, 7700, 7600, 7500, 7400, 7300, 7200, 7100, 0}));

    // Without a game-file flag the tables stay as loaded.
    GAME.highScores.Clear();
    GAME.noGameFile = false;
    GAME.LoadGameVars(&doc);
    EXPECT_EQ(Scores(3)[0], 0);
}

TEST_F(HighScores, DeletedRowIsRefilledByTheBestMissingPreset) {
    for (int i = 0; i < 10; ++i) Computer("R");
    TiXmlDocument doc;
    doc.Parse(PresetXml(8000).c_str());
    GAME.LoadGameVars(&doc);
    // A human's 9000 pushed the 7100 preset out of quick play.
    tZTRPlayer* ann = Human("Ann");
    // Puts the presets into the tables, so that Ann's score meets a full one.
    GAME.InitHighScore();
    ASSERT_TRUE(GAME.AddHighScore(ann, 9000, 0));
    EXPECT_EQ(Scores(0)[9], 7200);
    GAME.DeleteHighScorePlayer(0, 0);
    GAME.UpdateHighScore(0);
    // Deleting Ann's row leaves 8000 to 7200 and one free row. All presets are offered again, but
    // those still present are refused as repeated computer scores, so only 7100 gets in.
    EXPECT_EQ(Scores(0), (std::vector<int>{8000, 7900, 7800, 7700, 7600, 7500, 7400, 7300, 7200, 7100}));
}

// With four human rows on top, only the presets 800 to 300 fit. Removing B's two rows leaves
// eight, and the presets 200 and 100 fill the table again.
TEST_F(HighScores, DeletingAProfileRemovesItsRowsFromEveryTable) {
    for (int i = 0; i < 10; ++i) Computer("R");
    TiXmlDocument doc;
    doc.Parse(PresetXml(800).c_str());
    GAME.LoadGameVars(&doc);
    tZTRPlayer* a = Human("A");
    tZTRPlayer* b = Human("B");
    tZTRPlayer* c = Human("C");
    for (int type = 0; type < 4; ++type) {
        GAME.AddHighScore(a, 5000, type);
        GAME.AddHighScore(b, 4000, type);
        GAME.AddHighScore(b, 3000, type);
        GAME.AddHighScore(c, 2000, type);
    }
    GAME.InitHighScore();
    GAME.players.RefreshOpponents(1, 0);
    GAME.players.DeletePlayer(1, 0);
    // Runs after the player is deleted and takes the index that player had. Rows of later profiles
    // must shift with the list: C was at position 2 and is at 1 afterwards.
    GAME.DeleteHighScoreRowsOf(1);
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Scores(type), (std::vector<int>{5000, 2000, 800, 700, 600, 500, 400, 300, 200, 100}));
        EXPECT_STREQ(NameAt(type, 1), "C");
        EXPECT_EQ(GAME.GetHighScoreType(type)[1].position, 1);
    }
}

TEST_F(HighScores, LoadedRowsThatNameNobodyAreDropped) {
    tZTRPlayer* ann = Human("Ann");
    GAME.AddHighScore(ann, 500, 0);
    GAME.AddHighScore(Computer("Robo"), 400, 0);
    GAME.AddHighScore(ann, 300, 0);
    ASSERT_TRUE(GAME.Save());
    GAME.players.DeleteAll();
    GAME.Load();  // no computer file: the computer row names nobody
    // Ann's rows survive because her profile was saved too; her 300 moves up into the place of the
    // dropped 400.
    EXPECT_EQ(Scores(0), (std::vector<int>{500, 300, 0, 0, 0, 0, 0, 0, 0, 0}));
}

namespace {

// The counter starts at row 2 and steps down even when the row names nobody: position 7 gives
// null, row 1 gives player 0 (Ann), row 0 gives player 1 (Bob). At row 0 it stays and repeats Bob.
// DecNextPlayer moves it back up, from 0 to 1.
TEST(PresetHighScores, TheCounterWalksThePresetRowsOfTheGivenPlayerList) {
    tPlayersInfo players;  // not the game's own
    players.AddPlayer(MakeComputer("Ann"), 1);
    players.AddPlayer(MakeComputer("Bob"), 1);
    tAIHighScore presets;
    presets.rows[0][0].position = 1;
    presets.rows[0][1].position = 0;
    presets.rows[0][2].position = 7;  // nobody in the list
    presets.next[0] = 2;
    EXPECT_EQ(presets.GetNextPlayer(0, players), nullptr);
    tZTRPlayer* second = presets.GetNextPlayer(0, players);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetName(), "Ann");
    EXPECT_STREQ(presets.GetNextPlayer(0, players)->GetName(), "Bob");
    EXPECT_STREQ(presets.GetNextPlayer(0, players)->GetName(), "Bob");  // stays at row 0
    EXPECT_EQ(presets.next[0], 0);
    presets.DecNextPlayer(0);
    EXPECT_EQ(presets.next[0], 1);
    // kTables is one past the last table and must give null.
    EXPECT_EQ(presets.GetNextPlayer(tHighScore::kTables, players), nullptr);
}

}  // namespace
