// Player profiles and the player database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/Game.h"
#include "game/data/Player.h"
#include "game_test_support.h"

using namespace gametest;

TEST(Profile, ConstructionGivesTheEmptyValues) {
    tZTRPlayer human(0u), computer(1u);
    EXPECT_EQ(human.GetName(), nullptr);
    EXPECT_EQ(human.GetSex(), 2);
    EXPECT_EQ(human.GetSkeleton(), -1);
    EXPECT_EQ(human.GetSkin(5), -1);
    EXPECT_EQ(human.stats.count, 27u);
    EXPECT_EQ(human.opponentPos[1], -1);
    EXPECT_EQ(human.dayPuzzles[3][365].money, -1);
    EXPECT_EQ(human.ai, nullptr);
    ASSERT_NE(computer.ai, nullptr);
    EXPECT_EQ(computer.kind, 1);
    EXPECT_FLOAT_EQ(computer.ai->GetParameter(6), 0.0f);
}

TEST(Profile, SexOtherThanZeroOrOneIsMale) {
    tZTRPlayer p;
    for (int sex : {5, -1, 2}) {
        p.SetSex(1);
        p.SetSex(sex);
        EXPECT_EQ(p.GetSex(), 0) << sex;
    }
    p.SetSex(1);
    EXPECT_EQ(p.GetSex(), 1);
}

TEST(Profile, AddTrophyCountsRepeatsOnce) {
    tZTRPlayer p;
    EXPECT_TRUE(p.AddTrophy(4));
    EXPECT_FALSE(p.AddTrophy(4));
    EXPECT_TRUE(p.AddTrophy(9));
    ASSERT_EQ(p.trophies.count, 2u);
    EXPECT_FLOAT_EQ(p.trophies[0].count, 1.0f);
    EXPECT_GT(p.trophies[0].date.year, 2000);
    ASSERT_EQ(p.recentTrophies.count, 2u);
    EXPECT_EQ(p.recentTrophies[0], &p.trophies[0]);

    p.DeleteTrophy(0);  // no dangling recent pointer
    ASSERT_EQ(p.recentTrophies.count, 1u);
    EXPECT_EQ(p.recentTrophies[0]->key, 9);
}

TEST(Profile, DateFormatPadsSingleDigits) {
    tDate d;
    d.day = 3;
    d.month = 11;
    d.year = 2026;
    EXPECT_STREQ(d.ReturnConvertedDate(), "11/03/2026");
    d.month = 7;
    d.day = 25;
    EXPECT_STREQ(d.ReturnConvertedDate(), "07/25/2026");
}

TEST(Profile, ParameterStatusDrawsAgainstTheParameter) {
    tZTRPlayerAI ai;
    ai.SetParameter(0, 100);
    ai.SetParameter(1, 0);
    srand(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(ai.GetParameterStatus(0));
        EXPECT_FALSE(ai.GetParameterStatus(1));
    }
}

TEST(Profile, TransfersNeedTheRightMode) {
    tZTRPlayer p;
    cFile closed;
    EXPECT_FALSE(p.LoadZtrPlayer(nullptr));
    EXPECT_FALSE(p.LoadZtrPlayer(&closed));
    EXPECT_FALSE(p.SaveZtrPlayer(&closed));
    EXPECT_FALSE(p.LoadPlayer(&closed));
}

class Database : public SaveFolderTest {};

TEST_F(Database, LookupsByPositionNameAndPointer) {
    tPlayersInfo& db = GAME.players;
    db.AddPlayer(MakeHuman("Ann"), 0);
    db.AddPlayer(MakeHuman("Bob"), 0);
    db.AddPlayer(MakeComputer("Robo"), 1);
    EXPECT_EQ(db.GetNoPlayers(0), 2u);
    EXPECT_EQ(db.GetNoPlayers(static_cast<unsigned>(-1)), 2u);  // the current list
    EXPECT_EQ(db.GetNoPlayers(27), 0u);
    EXPECT_STREQ(db.GetZtrPlayer(static_cast<unsigned>(-1), 0)->GetName(), "Ann");
    EXPECT_EQ(db.GetZtrPlayer(2, 0), nullptr);
    EXPECT_EQ(db.GetZtrPlayer(0, 5), nullptr);
    EXPECT_EQ(db.GetZtrPlayerPos(db.GetZtrPlayer(0, 1)), 0);
    EXPECT_EQ(db.GetZtrPlayerPos(db.GetZtrPlayer(1, 0)), 1);
    EXPECT_EQ(db.GetZtrPlayerPos(nullptr), -1);
    tZTRPlayer stranger;
    EXPECT_EQ(db.GetZtrPlayerPos(&stranger), -1);
    EXPECT_EQ(db.GetZtrPlayerByName("Bob", 0), db.GetZtrPlayer(1, 0));
    EXPECT_EQ(db.GetZtrPlayerByName("bob", 0), nullptr);
    EXPECT_EQ(db.GetZtrPlayerByName(nullptr, 0), nullptr);
    tZTRPlayer* bob = db.GetZtrPlayer(1, 0);
    bob->SetOpponent(1, db.GetZtrPlayer(0, 0), 0);
    GAMEPLAY.players[0] = db.GetZtrPlayer(0, 0);
    db.DeletePlayer(0, 0);
    EXPECT_STREQ(db.GetZtrPlayer(0, 0)->GetName(), "Bob");
    EXPECT_EQ(bob->opponents[0], nullptr) << "no link to a deleted profile";
    EXPECT_EQ(GAMEPLAY.players[0], nullptr);
    db.DeletePlayer(9, 0);  // nothing there
    EXPECT_EQ(db.GetNoPlayers(0), 1u);
}

TEST_F(Database, TemporaryPlayersAndCopiedLooks) {
    tPlayersInfo& db = GAME.players;
    db.CreateTempPlayer(static_cast<unsigned>(-1));
    ASSERT_NE(db.temp[0], nullptr);
    EXPECT_EQ(db.temp[0]->kind, 0);
    tZTRPlayer* source = MakeHuman("Dee", 4);
    source->skeleton = -1;
    source->sex = 7;
    db.CopyPlayerProperties(source, db.temp[0]);
    EXPECT_STREQ(db.temp[0]->GetName(), "Dee");
    EXPECT_EQ(db.temp[0]->GetSkeleton(), 0);
    EXPECT_EQ(db.temp[0]->GetSex(), 0);
    EXPECT_EQ(db.temp[0]->GetTexture(5), 14);
    tZTRPlayer* made = db.temp[0];
    db.AddTempPlayer(0, 0);
    EXPECT_EQ(db.temp[0], nullptr);
    EXPECT_EQ(db.GetZtrPlayer(0, 0), made);
    db.DestroyTempPlayer(2);
    EXPECT_EQ(db.temp[1], nullptr);
    delete source;
}

// A deleted profile leaves the game's standings and its round starter, at
// whatever position it stood; the others keep their order, and the
// statistics pages still to show stay those of the same contestants.
TEST_F(Database, ADeletedProfileLeavesTheStandingsAndTheRoundStarter) {
    struct Case {
        unsigned deleted;        // position in the human list
        const char* standings;   // standing names before, lowest first
        int page;                // statsPage before
        const char* starter;     // round starter before
        const char* left;        // standings after
        int pageAfter;
        const char* starterAfter;  // "" none
    };
    const Case cases[] = {
        {0, "ABC", 0, "A", "BC", 0, ""},
        {1, "ABC", 2, "B", "AC", 1, ""},    // the page after B's stays C's
        {2, "ABC", 3, "A", "AB", 2, "A"},   // the last; every page was shown
        {1, "CBA", 1, "C", "CA", 1, "C"},   // after the page shown: it stays
        {2, "AB", 1, "A", "AB", 1, "A"},    // one who does not stand there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.standings) + " without " + std::string(1, static_cast<char>('A' + c.deleted)));
        tPlayersInfo& db = GAME.players;
        for (const char* name : {"A", "B", "C"}) db.AddPlayer(MakeHuman(name), 0);
        for (const char* n = c.standings; *n; ++n) GAMEPLAY.standings.New(db.GetZtrPlayerByName(std::string(1, *n).c_str(), 0));
        GAMEPLAY.statsPage = c.page;
        GAMEPLAY.roundStarter = db.GetZtrPlayerByName(c.starter, 0);
        db.DeletePlayer(c.deleted, 0);
        // Named through the profiles still there: a pointer to the deleted
        // one reads "?" (its name is gone with it).
        auto nameOf = [&db](tZTRPlayer* p) -> std::string {
            if (!p) return "";
            for (unsigned i = 0; i < db.GetNoPlayers(0); ++i)
                if (db.GetZtrPlayer(i, 0) == p) return p->GetName();
            return "?";
        };
        std::string left;
        for (uint32_t i = 0; i < GAMEPLAY.standings.count; ++i) left += nameOf(GAMEPLAY.standings[static_cast<int>(i)]);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(GAMEPLAY.statsPage, c.pageAfter);
        EXPECT_EQ(nameOf(GAMEPLAY.roundStarter), c.starterAfter);
        GAMEPLAY.standings.DeleteAll();
        GAMEPLAY.roundStarter = nullptr;
        while (db.GetNoPlayers(0)) db.DeletePlayer(0, 0);
    }
}

// Deleting human profile 1 moves only the later human positions; the
// computer opponent at position 3 stays where it is.
TEST_F(Database, RefreshOpponentsShiftsOnlyTheDeletedProfilesList) {
    tPlayersInfo& db = GAME.players;
    for (const char* name : {"A", "B", "C", "D"}) db.AddPlayer(MakeHuman(name), 0);
    for (const char* name : {"R0", "R1", "R2", "R3"}) db.AddPlayer(MakeComputer(name), 1);
    tZTRPlayer* a = db.GetZtrPlayer(0, 0);
    tZTRPlayer* c = db.GetZtrPlayer(2, 0);
    a->SetOpponent(1, db.GetZtrPlayer(1, 0), 1);  // B, the one deleted
    a->SetOpponent(2, db.GetZtrPlayer(3, 1), 3);  // a computer contestant
    c->SetOpponent(1, db.GetZtrPlayer(3, 0), 3);  // D, after B
    c->SetOpponent(2, db.GetZtrPlayer(0, 0), 0);  // A, before B
    db.RefreshOpponents(1, 0);
    db.DeletePlayer(1, 0);
    EXPECT_EQ(a->opponents[0], nullptr);
    EXPECT_EQ(a->opponentPos[0], -1);
    EXPECT_EQ(a->opponentList[0], -1);
    EXPECT_EQ(a->opponentPos[1], 3);
    EXPECT_EQ(a->opponentList[1], 1);
    EXPECT_EQ(c->opponentPos[0], 2);
    EXPECT_EQ(db.GetZtrPlayer(2, 0), c->opponents[0]);
    EXPECT_EQ(c->opponentPos[1], 0);

    a->SetOpponent(3, nullptr, 0);  // no such slot: nothing changes
    EXPECT_EQ(a->opponentPos[1], 3);
}
