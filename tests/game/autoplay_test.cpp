// Self-playing computer games on the real data and screens, headless: from
// the menu the first game starts, and each game over starts the next with
// the next three computers.
#include <gtest/gtest.h>

#include "engine/gui/GUI.h"
#include "engine/Random.h"
#include "engine/Video.h"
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

}  // namespace
