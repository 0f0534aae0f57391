// The board's frame on the round screen (entry 67) stays whole: lit on a
// correct letter and on a win, shown again after the zoomed wheel, it never
// shrinks away for a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gui/GUI.h"
#include "game/rules/gameplay_port.h"
#include "support/round_in_play.h"
#include "support/shared_session.h"

namespace {

TEST(BoardFrame, NeverShrinksAwayWhenLitOrShownAgain) {
    test::GameSession& session = test::SharedSession();
    ASSERT_TRUE(session.Ok()) << session.Error();
    SeededRandom random(11);
    ASSERT_TRUE(test::EnterRoundInPlay(session, random));
    control* frame = ROUND_WND[67];
    ASSERT_NE(frame, nullptr);
    ASSERT_GE(session.FramesUntil([&] { return frame->state == CS_IDLE; }, 120), 0);
    area whole;
    ASSERT_TRUE(part::Box(frame->body, &whole));

    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        // What a correct letter and a won round ask of it.
        {"lit", [] { rules::Port().SetState(rules::kBoardFrame, 0, 1); }},
        {"lit twice", [] {
             rules::Port().SetState(rules::kBoardFrame, 0, 1);
             rules::Port().SetState(rules::kBoardFrame, 0, 1);
         }},
        {"shown after the zoomed wheel", [] {
             GAMEPLAY.EnableZoomWheel();
             GAMEPLAY.LeaveZoomWheel();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            session.Frame();
            ASSERT_TRUE(frame->IsLoaded() && frame->InDrawList());
            EXPECT_FALSE(frame->HasFlags(CF_HIDDEN | CF_NOT_DRAWN | CF_DISABLED));
            area now;
            ASSERT_TRUE(part::DrawnBox(frame->body, &now));
            // Drawn at least as large as it stands (a light may swell it).
            EXPECT_LE(now.min.x, whole.min.x + 1e-3f);
            EXPECT_GE(now.max.x, whole.max.x - 1e-3f);
            EXPECT_LE(now.min.y, whole.min.y + 1e-3f);
            EXPECT_GE(now.max.y, whole.max.y - 1e-3f);
        }
        EXPECT_EQ(frame->state, CS_IDLE);
    }
    test::LeaveRound();
}

}  // namespace
