// Self-playing computer games on the real data and screens, headless: from
// the menu the first game starts, and each game over starts the next with
// the next three computers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/Random.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/autoplay.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/triggers/gui_triggers.h"
#include "support/game_session.h"

namespace {

TEST(Autoplay, EachNewGameSeatsTheNextThreeComputers) {
    test::GameSession session;
    ASSERT_TRUE(session.Ok()) << session.Error();
    SeededRandom random(5);
    ScopedRandomSource scope(&random);
    autoplay::Start(autoplay::kComputers);
    GUI.ChangeScreen("MENU");
    const auto frame = [&] {
        session.Frame(1.0 / 35.0);
        autoplay::Frame();
    };
    tZTRPlayer* first[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 2000 && !first[0]; ++i) {
        frame();
        if (session.Screen() == "ROUND_WND")
            for (int s = 0; s < 3; ++s) first[s] = GAMEPLAY.players[s];
    }
    ASSERT_NE(first[0], nullptr) << "the first game never started";
    // A game is some 11,000 frames; the next starts in the frame the last
    // one is counted.
    for (int i = 0; i < 40000 && autoplay::GamesPlayed() == 0; ++i) frame();
    ASSERT_EQ(autoplay::GamesPlayed(), 1) << "the first game did not end";
    bool same = true;
    for (int s = 0; s < 3; ++s) {
        ASSERT_NE(GAMEPLAY.players[s], nullptr) << "slot " << s + 1;
        EXPECT_TRUE(GAMEPLAY.players[s]->ai) << "slot " << s + 1;
        same = same && GAMEPLAY.players[s] == first[s];
    }
    EXPECT_FALSE(same) << "the second game replays the first one's contestants on the same podiums";
    autoplay::Start(autoplay::kOff);
    GAMEPLAY.StopAllTimers();
    GAMEPLAY.Reset();
    ResetTriggerState();
}

// With nothing to play, computer autoplay says why and ends the program with
// a failure within a second (35 frames) instead of waiting at the menu or
// starting games that fall back to it. A file of zeros reads as an empty
// list: it is as good as none.
TEST(Autoplay, NothingToPlayIsToldAndEndsTheProgramWithAFailure) {
    struct Case {
        const char* what;
        test::GameSession::Prepare prepare;
        const char* told;
    } cases[] = {
        {"empty computer-contestant file",
         [](const std::string& folder) { return truncate((folder + "/Zantrio.ai").c_str(), 0) == 0; },
         "no computer contestants were read from <"},
        {"computer-contestant file of zeros",
         [](const std::string& folder) {
             const std::string path = folder + "/Zantrio.ai";
             return truncate(path.c_str(), 0) == 0 && truncate(path.c_str(), 1 << 20) == 0;
         },
         "no computer contestants were read from <"},
        {"no puzzles",
         [](const std::string& folder) {
             // Every puzzle label renamed: no round finds one.
             const std::string command = "sed -i 's/_PUZZLE_/_GONE_/g' '" + folder + "/Zantrio.xml'";
             return system(command.c_str()) == 0;
         },
         "game 1 could not go on: Puzzle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameSession session(test::GameSession::kCounted, c.prepare);
        ASSERT_TRUE(session.Ok()) << session.Error();
        autoplay::Start(autoplay::kComputers);
        GUI.ChangeScreen("MENU");
        testing::internal::CaptureStderr();
        int frames = 0;
        for (; frames < 35 && !GAME.quit; ++frames) {
            session.Frame(1.0 / 35.0);
            autoplay::Frame();
        }
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(GAME.quit) << "still running after " << frames << " frames";
        EXPECT_TRUE(autoplay::Failed());
        EXPECT_NE(told.find("autoplay: nothing to play: "), std::string::npos) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_EQ(autoplay::GamesPlayed(), 0);
        autoplay::Start(autoplay::kOff);
        EXPECT_FALSE(autoplay::Failed());
        GAME.quit = false;
        GAMEPLAY.StopAllTimers();
        GAMEPLAY.Reset();
        ResetTriggerState();
    }
}

}  // namespace
