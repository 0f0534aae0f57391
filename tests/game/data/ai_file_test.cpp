// The computer-contestant file of the data set, written from the
// hand-written contestants by the game's own record writer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "aiwriter/ai_writer.h"
#include "game_test_support.h"

using namespace gametest;

class AIFile : public SaveFolderTest {};

// A round trip: the source list is written to Zantrio.ai in the save folder, loaded through GAME,
// and compared contestant by contestant in the same order.
TEST_F(AIFile, ContestantSourcesWriteAFileTheGameReadsBack) {
    Bytes xml = ReadAll(std::string(ZANTRIO_SOURCE_DIR) + "/data/game/contestants.xml");
    if (xml.empty()) GTEST_SKIP() << "no contestant list in data/game yet";
    std::vector<datagen::ContestantSource> contestants;
    std::string error;
    ASSERT_TRUE(datagen::ReadContestants(xml, contestants, error)) << error;
    ASSERT_TRUE(aiwriter::WriteAIFile(contestants, Path("Zantrio.ai").c_str(), error)) << error;

    GAME.players.DeleteAll();
    GAME.Load();
    EXPECT_EQ(GAME.error[0], 0) << GAME.error;
    // Stops the test on a mismatch, because the loop below indexes the loaded players by the
    // source count.
    ASSERT_EQ(GAME.players.GetNoPlayers(1), contestants.size());
    ASSERT_GE(contestants.size(), 12u);
    std::set<std::string> names;
    int perLevel[3] = {0, 0, 0};
    for (unsigned i = 0; i < contestants.size(); ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, 1);
        EXPECT_EQ(p->GetName(), contestants[i].name);
        names.insert(p->GetName());
        ASSERT_NE(p->ai, nullptr);
        // These two checks must stay fatal: the type indexes the three counters in perLevel.
        ASSERT_GE(p->ai->GetAIType(), 0);
        ASSERT_LE(p->ai->GetAIType(), 2);
        ++perLevel[p->ai->GetAIType()];
        EXPECT_EQ(p->GetSkin(0), contestants[i].skins[0]);
        for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(p->ai->GetParameter(k), contestants[i].params[k]);
    }
    // The set drops duplicates, so equal sizes mean that no two contestants share a name.
    EXPECT_EQ(names.size(), contestants.size());
    // Each of the three types needs at least two contestants.
    for (int level : perLevel) EXPECT_GE(level, 2);
}
