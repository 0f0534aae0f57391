// "LoadGameData" held until the first frame is on screen: during the first
// frame the trigger only notes the wish, the frame loop's call after it
// loads the characters and trophies once; later, or without the hold, the
// trigger loads at once, as it always did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/files/Filesys.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/gui_test_support.h"
#include "game/main.h"
#include "game/Game.h"
#include "game/triggers/gui_triggers.h"
#include "support/data_copy.h"

namespace {

// The generated data as the current folder, with the file table and the
// resources started on it.
class GameDataHold : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectGame();  // the game data as the game loads it, characters and all
        const std::string data = folder_ / "data";
        std::filesystem::create_directories(data);
        ASSERT_TRUE(test::CopyBuiltData(data));
        ASSERT_NE(getcwd(old_, sizeof(old_)), nullptr);
        ASSERT_EQ(chdir(data.c_str()), 0);
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml"));
        ASSERT_TRUE(RES.Init());
        ResetTriggerState();
        GAME.characterTextures.UnLoad();
        memset(GAME.characterTextures.skinCounts, 0, sizeof(GAME.characterTextures.skinCounts));
    }
    void TearDown() override {
        ResetTriggerState();
        GAME.characterTextures.UnLoad();
        RES.Release();
        FILESYS.Release();
        VIDEO.frameCount = 0;
        if (old_[0]) EXPECT_EQ(chdir(old_), 0);
    }
    // Whether LoadData has run: it counts the registry's skins.
    static bool Loaded() { return GAME.characterTextures.skinCounts[0][1] > 0; }

    guitest::TempFolder folder_;
    char old_[4096] = {};
};

TEST_F(GameDataHold, DuringTheFirstFrameTheLoadWaitsForTheFrameLoop) {
    HoldGameDataUntilShown(true);
    VIDEO.frameCount = 0;
    EXPECT_TRUE(LoadGameData(nullptr, nullptr));
    EXPECT_FALSE(Loaded()) << "the first frame does not wait for the character files";
    LoadHeldGameData();
    EXPECT_TRUE(Loaded());
    EXPECT_NE(GAME.characterTextures.GetTexture(0, 3, 0), nullptr);

    // Once only: neither the trigger nor the loop loads it again.
    memset(GAME.characterTextures.skinCounts, 0, sizeof(GAME.characterTextures.skinCounts));
    EXPECT_TRUE(LoadGameData(nullptr, nullptr));
    LoadHeldGameData();
    EXPECT_FALSE(Loaded());
}

TEST_F(GameDataHold, LaterOrWithoutTheHoldTheTriggerLoadsAtOnce) {
    struct Case {
        const char* what;
        bool hold;
        int frameCount;
    } cases[] = {{"held, after the first frame", true, 1}, {"no hold, first frame", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTriggerState();
        memset(GAME.characterTextures.skinCounts, 0, sizeof(GAME.characterTextures.skinCounts));
        HoldGameDataUntilShown(c.hold);
        VIDEO.frameCount = c.frameCount;
        EXPECT_TRUE(LoadGameData(nullptr, nullptr));
        EXPECT_TRUE(Loaded());
    }
    // Nothing held: the loop's call does nothing.
    ResetTriggerState();
    memset(GAME.characterTextures.skinCounts, 0, sizeof(GAME.characterTextures.skinCounts));
    LoadHeldGameData();
    EXPECT_FALSE(Loaded());
}

}  // namespace
