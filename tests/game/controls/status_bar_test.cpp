// The round screen's status bar on the real generated screens: every kind
// of message the game sends shows in the bar's text, one after another in
// the order sent, each readable (a font, drawn over the bar) and inside the
// bar's box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/GUI.h"
#include "engine/Text.h"
#include "engine/gui/ctrl_static.h"
#include "engine/gui/ctrl_timer.h"
#include "game/controls/ctrl_statusbar.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "support/round_in_play.h"
#include "support/shared_session.h"

namespace {

// All tests here share one running game, so each has to bring it to a known state first and leave
// nothing of its own behind.
test::GameSession& Session() { return test::SharedSession(); }

// The bar and its text are looked up by their place on every call. A control of another type there
// gives null, which SetUp reports before a test uses it.
ctrl_statusbar* Bar() { return dynamic_cast<ctrl_statusbar*>(ROUND_WND[135]); }
ctrl_text* BarText() { return dynamic_cast<ctrl_text*>(GROUP_STATUS[0]); }

// The bar's text as one line (its wrapped lines joined by spaces).
std::string Shown() {
    // An empty result means that nothing is shown, whether the text control, its content or its
    // lines are missing.
    ctrl_text* t = BarText();
    std::string all;
    if (!t || !t->content) return all;
    for (unsigned i = 0; i < t->content->LineCount(); ++i) {
        const char* line = t->content->Line(static_cast<int>(i));
        if (!line) continue;
        if (!all.empty()) all += " ";
        all += line;
    }
    return all;
}

class StatusBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GAMEPLAY.Reset();
        GUI.ChangeScreen("ROUND_WND");
        // Being on the right screen is not enough: a change still waiting in the list could switch
        // it again under the test.
        Session().FramesUntil([] { return Session().Screen() == "ROUND_WND" && GUI.changes.count == 0; }, 200);
        // Timers left from the round's opening could otherwise send messages of their own into the
        // test.
        GAMEPLAY.StopAllTimers();
        for (int i = 0; i < 10 && !Session().Top().empty(); ++i) {
            // Each window gets 30 frames to close. A condition that is always false makes
            // FramesUntil simply run the given number of frames.
            GUI.CloseActiveWindow();
            Session().FramesUntil([] { return false; }, 30);
        }
        ASSERT_NE(Bar(), nullptr);
        ASSERT_NE(BarText(), nullptr) << "the bar's text (GROUP_STATUS 0) is not a text";
        ASSERT_NE(dynamic_cast<ctrl_timer*>(GROUP_STATUS[1]), nullptr) << "GROUP_STATUS 1 is not a timer";
        // What the round's opening sent is shown and gone.
        Bar()->messages.clear();
        // Clearing the queue does not take away the message already on show, so these frames let
        // its display time run out.
        Session().FramesUntil([] { return false; }, 400);
        ann_.SetName("Priya");
        ann_.podium = 1;
        // The game keeps a plain pointer to the fixture's own player, which TearDown takes back
        // before the player is destroyed.
        GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = &ann_;
    }
    void TearDown() override {
        if (Bar()) Bar()->messages.clear();
        GAMEPLAY.players[0] = GAMEPLAY.currentPlayer = nullptr;
        // The computer player is a local variable of a test body and no longer exists here, so no
        // pointer to it may remain.
        ann_.ai = nullptr;
        GAMEPLAY.Reset();
    }
    tZTRPlayer ann_{0u};
};

TEST_F(StatusBar, EveryKindOfMessageShowsInTurnInsideTheBar) {
    // Only its address matters here: a player with an ai is spoken of by name, as in "Priya picks
    // a consonant", where a person is told "Pick a consonant".
    tZTRPlayerAI computer;
    GAMEPLAY.roundType = RT_ROUND_1;
    GAMEPLAY.selectedLetter = 'T';
    ann_.roundScore = 1250;
    // The bonus row adds the two scores: 10,000 + 1,250 = 11,250.
    ann_.totalScore = 10000;
    // The rows are in the order of sending. Neighbours must not produce the same full text,
    // because the loop below notices a new message only by a change of text.
    const struct {
        int kind;
        const char* arg;
        bool computer;
        int wedgeValue;
        int round;
        const char* expected;  // a piece of the message shown
    } sent[] = {
        {1, "MSG_PLAY_TIEBREAK", false, 0, RT_ROUND_1, "Tie-break!"},
        {2, "MSG_MYSTER_NO", false, 0, RT_ROUND_1, "Priya keeps the wedge closed"},
        {3, nullptr, false, 0, RT_ROUND_1, "Priya wins $1,250"},
        {4, nullptr, false, 600, RT_ROUND_1, "Landed on $600. Pick a consonant."},
        {4, nullptr, true, 2500, RT_ROUND_1, "$2,500. Priya picks a consonant."},
        {5, nullptr, false, 0, RT_ROUND_1, "FREE SPIN"},
        {6, nullptr, true, 0, RT_ROUND_1, "JACKPOT"},
        {7, nullptr, false, 0, RT_ROUND_1, "MYSTERY"},
        {8, nullptr, true, 0, RT_ROUND_1, "BANKRUPT. Priya has lost the turn."},
        {9, nullptr, false, 0, RT_ROUND_1, "LOSE A TURN. You have lost your turn."},
        {10, "T", false, 0, RT_ROUND_1, "T"},
        {11, "T", false, 600, RT_ROUND_1, "T"},
        {12, nullptr, true, 0, RT_ROUND_1, "Priya is solving"},
        {1, "MSGH_ON_SOLVE", false, 0, RT_ROUND_1, "Backspace"},
        {13, nullptr, false, 0, RT_ROUND_1, "Time is up!"},
        {14, nullptr, true, 0, RT_ROUND_1, "That is not the answer."},
        {15, nullptr, true, 0, RT_ROUND_1, "uses the free spin"},
        {16, nullptr, true, 0, RT_ROUND_1, "keeps the mystery wedge closed"},
        {17, nullptr, true, 0, RT_ROUND_1, "turns the mystery wedge over"},
        {18, nullptr, true, 0, RT_ROUND_1, "lets the jackpot go"},
        // The longest: a name of the most letters a profile takes, the
        // bonus round's win. It wraps to a second line.
        {3, nullptr, false, 0, RT_BONUS, "WWWWWWWWWWWW wins $1,250 in the bonus round, for a total of $11,250 !"},
    };
    const size_t count = sizeof(sent) / sizeof(sent[0]);
    // Sent in two bursts, each within what the queue holds.
    size_t sentSoFar = 0;
    auto send = [&](size_t upTo) {
        for (; sentSoFar < upTo && sentSoFar < count; ++sentSoFar) {
            const auto& s = sent[sentSoFar];
            // The message is put together when it is sent, so the player, round and wedge are set
            // just before each call and may change while earlier messages still wait.
            ann_.ai = s.computer ? &computer : nullptr;
            GAMEPLAY.roundType = s.round;
            // The name is not set back afterwards, so the bonus row has to stay the last one.
            if (s.round == RT_BONUS) ann_.SetName("WWWWWWWWWWWW");
            GAMEPLAY.wedgeValue = s.wedgeValue;
            GAMEPLAY.UpdateMessageBar(s.kind, s.arg);
        }
        ann_.ai = nullptr;
    };
    // Ten of the 21 messages go now and eleven later. Sent all at once, they would overflow the
    // queue and the oldest waiting ones would be dropped.
    send(count / 2);

    ctrl_statusbar* bar = Bar();
    ctrl_text* text = BarText();
    ASSERT_NE(text->textFont, nullptr) << "the bar's text has no font";
    // A greater z lies nearer to the viewer, so the text must have the greater one to be drawn
    // over the bar.
    EXPECT_GT(text->AbsolutePosition().z, bar->AbsolutePosition().z) << "the text lies under the bar";
    area box;
    ASSERT_TRUE(part::Box(bar->body, &box)) << "the bar has no box";
    const float halfWidth = (box.max.x - box.min.x) / 2, halfHeight = (box.max.y - box.min.y) / 2;
    ASSERT_GT(halfWidth, 0.3f) << "a bar too small to read";

    // Each message in turn, each for a while.
    size_t next = 0;
    std::string last;
    // The limit is 9600 frames, or 160 seconds at 60 a second, which leaves each message more than
    // seven seconds. The loop ends as soon as the last one has shown.
    for (int frame = 0; frame < 60 * 8 * 20 && next < count; ++frame) {
        // The second burst goes out once all of the first have been seen, when the queue has room
        // again.
        if (next == sentSoFar) send(count);
        Session().Frame();
        const std::string now = Shown();
        // The bar can be empty between two messages. The last text is kept over such a gap, so the
        // same message coming back is not counted twice.
        if (now == last || now.empty()) continue;
        last = now;
        // Each new text is held against the next row in turn, so a message that was lost or out of
        // order fails here.
        EXPECT_NE(now.find(sent[next].expected), std::string::npos)
            << "message " << next << " (kind " << sent[next].kind << ") shows \"" << now << "\"";
        EXPECT_FALSE(text->HasFlags(CF_HIDDEN | CF_NOT_DRAWN | CF_DISABLED)) << now;
        ASSERT_NE(text->content, nullptr);
        EXPECT_LE(text->content->LineCount(), 2u) << now;
        for (unsigned i = 0; i < text->content->LineCount(); ++i) {
            const char* line = text->content->Line(static_cast<int>(i));
            const float width = TXT.LineLength(line ? line : "", text->textFont) * text->scale;
            // The text is centred on the bar, as checked below, so half its width must fit into
            // half of the bar's. The factor leaves a margin of five percent at each side.
            EXPECT_LT(width / 2, halfWidth * 0.95f) << "\"" << (line ? line : "") << "\" runs out of the bar";
        }
        // The height grows with the number of lines, so the message that wraps to two is the one
        // that tests it.
        const float height = text->textFont->size * text->scale * text->content->LineCount();
        EXPECT_LT(height / 2, halfHeight) << now << " is taller than the bar";
        EXPECT_NEAR(text->AbsolutePosition().x, (box.min.x + box.max.x) / 2, 0.01f);
        EXPECT_NEAR(text->AbsolutePosition().y, (box.min.y + box.max.y) / 2, 0.01f);
        ++next;
    }
    EXPECT_EQ(next, count) << "not every message showed; the last was \"" << last << "\"";
}

TEST_F(StatusBar, AMessageStaysForItsDisplayTimeBeforeTheNextOne) {
    GAMEPLAY.UpdateMessageBar(1, "MSG_PLAY_JACKPOT");
    GAMEPLAY.UpdateMessageBar(1, "MSG_PLAY_MYSTERY");
    int frames = Session().FramesUntil([] { return Shown().find("Jackpot") != std::string::npos; }, 120);
    // FramesUntil returns the number of frames it ran, and a negative number when the condition
    // was not met in time.
    ASSERT_GE(frames, 0);
    const int shownFor = Session().FramesUntil([] { return Shown().find("Mystery") != std::string::npos; }, 60 * 10);
    ASSERT_GE(shownFor, 0) << "the second message never came";
    // The first message is on show at once and the second has to wait in the queue, so the count
    // between them is the display time of the first.
    EXPECT_GT(shownFor, 60) << "the first message was gone within a second";
}

}  // namespace

// The solve clock (ROUND_WND 70): a solve started by the player shows the
// seconds left from the first one, in a font, inside the view and clear of
// the board; when they run out the bar says the time is up.
TEST(SolveClock, ShowsTheSecondsLeftAndTellsWhenTheTimeIsUp) {
    test::GameSession& session = Session();
    ASSERT_TRUE(session.Ok()) << session.Error();
    // A fixed seed makes the same round come up in every run.
    SeededRandom random(7);
    ASSERT_TRUE(test::EnterRoundInPlay(session, random));
    ASSERT_TRUE(test::PressRoundStart(session));
    ASSERT_GE(session.FramesUntil([] { return GAMEPLAY.turnState == TS_CHOOSE_ACTION && GAMEPLAY.guiState == 1; }, 1200), 0)
        << "the first turn never came";
    ctrl_timer* clock = dynamic_cast<ctrl_timer*>(ROUND_WND[70]);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(clock->timerFont, nullptr) << "the solve clock prints nothing";
    // The clock prints only while the time left is below showBelow, so that has to be more than
    // the whole period for the first second to be seen.
    EXPECT_GT(clock->showBelow, clock->period) << "the first seconds of the solve are not shown";
    const vertex at = clock->AbsolutePosition();
    EXPECT_LT(std::fabs(at.x), 1.3f);
    EXPECT_LT(std::fabs(at.y), 0.95f);
    for (int k = 11; k <= 66; ++k) {
        area tile;
        // A tile without a box takes up no room and cannot be covered.
        if (!part::Box(ROUND_WND[k]->body, &tile)) continue;
        // Only the clock's position is compared, not the size of its digits, so the tile is
        // widened by 0.1 on both sides.
        EXPECT_FALSE(at.x > tile.min.x - 0.1f && at.x < tile.max.x + 0.1f && at.y > tile.min.y && at.y < tile.max.y)
            << "the clock stands on tile " << k;
    }

    // The trigger is called directly, with no control behind it, as if the player had chosen to
    // solve.
    Solve(nullptr, nullptr);
    ASSERT_EQ(GAMEPLAY.turnState, TS_SOLVE);
    session.Frame();
    session.Frame();
    // Two frames have passed, so less than one second of the period may be gone.
    EXPECT_GT(clock->remaining, clock->period - 1);
    EXPECT_FALSE(clock->HasFlags(CF_NOT_DRAWN | CF_HIDDEN | CF_DISABLED)) << "the clock is not drawn as the solve starts";
    ASSERT_GE(session.FramesUntil([] { return Shown().find("Backspace") != std::string::npos; }, 400), 0)
        << "the solving rule was not told";
    // The wait covers the clock's full period and ten seconds more, since the message may have to
    // queue behind one still on show.
    const int frames = session.FramesUntil([] { return Shown().find("Time is up!") != std::string::npos; },
                                           static_cast<int>(60 * (clock->period + 10)));
    EXPECT_GE(frames, 0) << "the bar never said the time was up";
    // The session goes on to other tests, so the round is left, the menu is brought back and the
    // game state is reset.
    test::LeaveRound();
    GUI.ChangeScreen("MENU");
    session.FramesUntil([&] { return session.Screen() == "MENU"; }, 400);
    GAMEPLAY.Reset();
}
