// The game object's life cycle: load, start, the per-frame step, quit.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/Filesys.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game_test_support.h"

using namespace gametest;

class GameObject : public SaveFolderTest {
protected:
    void TearDown() override {
        FILESYS.Release();
        VIDEO.Reset();
        SaveFolderTest::TearDown();
    }
};

TEST_F(GameObject, LoopAddsTheCappedFrameStep) {
    GAME.playTime = 12;
    ASSERT_TRUE(GAME.Start());
    EXPECT_FLOAT_EQ(GAME.playTime, 0.0f);
    VIDEO.referenceFrameTime = 1.0f / 35;
    VIDEO.frameTime = 0.01f;
    GAME.Loop();
    VIDEO.frameTime = 0.5f;  // a long frame counts as one capped step
    GAME.Loop();
    EXPECT_FLOAT_EQ(GAME.playTime, 0.01f + 1.0f / 35);
}

// A first start: no save files, the game data from the file table fills the
// tables from the presets; quit writes both files, a second start reads them.
TEST_F(GameObject, FirstStartThenQuitThenSecondStart) {
    std::string game =
        "<game><ai easy=\"1\" normal=\"2\" hard=\"3\"/>"
        "<hiquickplay><highscore ai_id=\"0\" score=\"900\" month=\"1\" day=\"1\" year=\"2020\"/></hiquickplay>"
        "</game>";
    WriteAll(Path("game.xml"), Bytes(game.begin(), game.end()));
    std::string table = "<files res_path=\"" + dir + "/\"><group path=\"\"><file label=\"GAME\" path=\"game.xml\"/>"
                        "</group></files>";
    WriteAll(Path("Zantrio.xml"), Bytes(table.begin(), table.end()));
    ASSERT_TRUE(FILESYS.Init(Path("Zantrio.xml").c_str())) << FILESYS.error;
    GAME.players.AddPlayer(MakeComputer("Robo"), 1);
    ASSERT_TRUE(GAME.SaveAIFile(Path("Zantrio.ai").c_str()));
    GAME.players.DeleteAll();

    ASSERT_TRUE(GAME.Load());
    EXPECT_TRUE(GAME.noGameFile);
    ASSERT_TRUE(GAME.Start());
    EXPECT_FLOAT_EQ(GAME.aiDifficulty[2], 3.0f);
    EXPECT_EQ(GAME.GetHighScoreType(0)[0].score, 900);
    GAME.settings.Set(3, 1280);
    GAME.Quit();
    EXPECT_EQ(GAME.saveFolder, nullptr);
    EXPECT_EQ(ReadAll(Path("Zantrio.set")).size(), 40u);

    GAME.Reset();
    GAME.SetSaveFolder((dir + "/").c_str());
    GAME.SetAIPath(Path("Zantrio.ai").c_str());
    ASSERT_TRUE(GAME.Load());
    EXPECT_FALSE(GAME.noGameFile);
    EXPECT_FLOAT_EQ(GAME.settings.Get(3), 1280.0f);
    EXPECT_EQ(GAME.GetHighScoreType(0)[0].score, 900);
    EXPECT_EQ(GAME.GetHighScoreType(0)[0].kind, 1);
}
