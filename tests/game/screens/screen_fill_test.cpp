// What the game's screens cost a software renderer to fill: the window area
// a frame's draws cover, measured by the counting backend on the real
// generated data. A screen is one backdrop plus what stands on it; a
// control nobody placed, a road-trip city the round does not show, or a
// second stage behind the first adds a whole view.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "support/game_session.h"
#include "support/round_in_play.h"

namespace {

const double kView = 800.0 * 600.0;

// The views' worth of pixels the next frame of the session covers.
double FrameFill(test::GameSession& session) {
    draw::NullBackend& backend = session.Backend();
    backend.measureArea = true;
    backend.ResetCounts();
    session.Frame();
    backend.measureArea = false;
    return backend.counts.area / kView;
}

TEST(ScreenFill, TheMenuCoversLessThanTwoViews) {
    test::GameSession session;
    ASSERT_TRUE(session.Ok()) << session.Error();
    ASSERT_GE(session.FramesUntil([&] { return session.Screen() == "MENU"; }, 600), 0);
    session.FramesUntil([] { return false; }, 120);
    // The stage, the menu window's panels, its buttons and texts: 1.8.
    const double fill = FrameFill(session);
    EXPECT_GT(fill, 1.0) << fill << " views";
    EXPECT_LT(fill, 2.0) << fill << " views";
}

TEST(ScreenFill, TheRoundInPlayCoversLessThanTwoAndAHalfViews) {
    test::GameSession session;
    ASSERT_TRUE(session.Ok()) << session.Error();
    SeededRandom random(7);
    const bool entered = test::EnterRoundInPlay(session, random) && test::PressRoundStart(session);
    if (entered) {
        session.FramesUntil([] { return false; }, 120);
        // The stage, the board and its frame, the wheel, podiums, keys: 1.7.
        const double fill = FrameFill(session);
        EXPECT_GT(fill, 1.0) << fill << " views";
        EXPECT_LT(fill, 2.5) << fill << " views";
    }
    test::LeaveRound();
    EXPECT_TRUE(entered) << "the round never started";
}

}  // namespace
