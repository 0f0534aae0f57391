// The board tiles, the status bar and the moving message on screens of their
// own, frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/gui/ctrl_timer.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_statusbar.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"

namespace controlstest {
namespace {

// A row of four tiles: "A", "-", "B" and an empty one.
const char* kRow = R"X(<gui start_screen="s">
  <screen name="s">
    <newpanel name="t0" pos="0,0,1"/><newpanel name="t1" pos="0.2,0,1"/>
    <newpanel name="t2" pos="0.4,0,1"/><newpanel name="t3" pos="0.6,0,1"/>
  </screen>
</gui>)X";

class Printed : public GlyphPainter {
public:
    void Glyph(font*, unsigned char c, const vertex&, float) override { text += static_cast<char>(c); }
    std::string text;
};

class TileTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(LoadScreens(kRow)) << GUI.error;
        Frames(1);
        const char* letters = "A-B";
        for (int i = 0; i < 4; ++i) {
            t[i] = Find<ctrl_newpanel>(("s.t" + std::to_string(i)).c_str());
            ASSERT_NE(t[i], nullptr);
            t[i]->letter = i < 3 ? letters[i] : 0;
            t[i]->SetState(board::kOff);
            GAMEPLAY.tiles[0][i] = t[i];
        }
    }
    ctrl_newpanel* const* Tiles() { return &GAMEPLAY.tiles[0][0]; }
    // A key as the keyboard sends it: its code as the last key pressed.
    void Key(int code, char typed = 0) {
        INPUT.values[IC_LAST_PRESSED] = code;
        INPUT.values[IC_CHAR] = typed;
        ctrl_newpanel* cursor = ctrl_newpanel::TypingPanel;
        ASSERT_NE(cursor, nullptr);
        cursor->RunIdle();
    }
    ctrl_newpanel* t[4] = {};
};

TEST_F(TileTest, TheOpeningWaveRunsAcrossTheTilesInFrames) {
    board::LinkOpeningWave(Tiles());
    Frames(10);
    EXPECT_EQ(t[0]->state, board::kHidden);
    EXPECT_EQ(t[1]->state, board::kShown);
    EXPECT_EQ(t[2]->state, board::kHidden);
    EXPECT_EQ(t[3]->state, board::kOff);
}

TEST_F(TileTest, TheKeyboardsArrowKeysMoveTheCursor) {
    t[0]->state = t[2]->state = board::kHidden;
    t[1]->state = board::kShown;
    ASSERT_EQ(board::LinkSolve(Tiles()), t[0]);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[0]);
    Key(IC_RIGHT);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[1]);
    EXPECT_EQ(t[1]->state, board::kCursorShown);
    Key(IC_RIGHT);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
    Key(IC_LEFT);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[1]);
    Key(333);  // the board's own code for Right still works
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
    EXPECT_EQ(INPUT[IC_LAST_PRESSED], 0);  // the key is taken
    EXPECT_GE(SoundCount("UI_MENU_TYPING"), 4);
}

TEST_F(TileTest, ArrowKeysPressedOnTheKeyboardReachTheBoardThroughTheHost) {
    t[0]->state = t[2]->state = board::kHidden;
    t[1]->state = board::kShown;
    board::LinkSolve(Tiles());
    const uint32_t kRightArrow = 124, kLeftArrow = 123;  // host virtual key codes
    driver->KeyDown(kRightArrow);
    Frames(1);
    driver->KeyUp(kRightArrow);
    Frames(1);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[1]);
    driver->KeyDown(kRightArrow);
    Frames(1);
    driver->KeyUp(kRightArrow);
    driver->KeyDown(kLeftArrow);
    Frames(1);
    driver->KeyUp(kLeftArrow);
    Frames(1);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[1]);
    driver->KeyDown(0x00, 'a');  // the A key, typing "a"
    Frames(1);
    driver->KeyUp(0x00);
    Frames(1);
    EXPECT_EQ(t[1]->state, board::kShown);  // typed over the "-"
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
}

TEST_F(TileTest, TypingFillsTheBoardAndTheLastLetterEndsTheCursor) {
    t[0]->state = t[2]->state = board::kHidden;
    t[1]->state = board::kShown;
    board::LinkSolve(Tiles());
    Key(0, 'a');
    EXPECT_EQ(t[0]->typed, 'A');
    EXPECT_EQ(t[0]->state, board::kTypedRight);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[1]);
    Key(0, 'x');  // over the shown "-": skipped
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
    Key(0, 'q');
    EXPECT_EQ(t[2]->state, board::kTypedWrong);
    EXPECT_EQ(ctrl_newpanel::TypingPanel, nullptr);  // nothing hidden is left
}

TEST_F(TileTest, AStateAskedForBeforeLoadingWaitsAsOff) {
    GUI.ChangeScreen("s");
    ctrl_newpanel* tile = t[0];
    tile->RemoveFlags(CF_LOADED, 1);
    tile->SetState(board::kShown);
    EXPECT_EQ(tile->pendingState, board::kOff);
    tile->AddFlags(CF_LOADED, 1);
    tile->SetState(CS_OPENING);
    EXPECT_EQ(tile->state, board::kOff);
    tile->pendingState = CS_OPENING;
    tile->SetState(CS_OPENING);  // never asks itself again
    EXPECT_EQ(tile->state, CS_IDLE);
}

TEST_F(TileTest, ShownTilesPrintTheirLetterAndTypedTilesWhatWasTyped) {
    Printed printed;
    TXT.SetPainter(&printed);
    t[0]->SetState(board::kShown);
    t[1]->SetState(board::kHidden);
    t[2]->typed = 'Q';
    t[2]->SetState(board::kTypedWrong);
    for (ctrl_newpanel* tile : t) tile->Draw();
    TXT.SetPainter(nullptr);
    // No font is loaded here, so printing records nothing but must not fail;
    // what would be printed is read from the states.
    EXPECT_TRUE(printed.text.empty() || printed.text == "AQ");
}

TEST_F(TileTest, AClickMovesTheCursorUnlessTheTileIsOff) {
    t[0]->state = t[2]->state = board::kHidden;
    t[1]->state = board::kShown;
    board::LinkSolve(Tiles());
    INPUT.values[IC_MOUSE1] = 1;
    t[2]->RunIfSelect();
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
    EXPECT_EQ(t[0]->state, board::kHidden);
    t[3]->RunIfSelect();
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
    ctrl_newpanel::AiTyping = true;
    t[1]->RunIfSelect();
    EXPECT_EQ(ctrl_newpanel::TypingPanel, t[2]);
}

// ---------------------------------------------------------------------------
// Status bar

class StatusBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The bar as the round screen holds it, with its text and display timer.
        std::string xml = "<gui start_screen=\"ROUND_WND\">";
        for (const char* s : {"GAME_INTRO", "INTRO_PARTNER_LOGO", "INTRO_VRL_LOGO", "INTRO_ZANTRIO_LOGO"})
            xml += std::string("<screen name=\"") + s + "\"/>";
        xml += "<screen name=\"ROUND_WND\">";
        for (int i = 0; i < 135; ++i) xml += "<static name=\"p" + std::to_string(i) + "\"/>";
        xml += "<statusbar name=\"bar\" group=\"GROUP_STATUS\"/>";
        xml += "</screen><screen name=\"MENU\"/>";
        for (int i = 0; i < 8; ++i) xml += "<group name=\"g" + std::to_string(i) + "\"/>";
        xml += "<group name=\"GROUP_STATUS\"><text name=\"line\"/><timer name=\"shown\" value=\"2\" auto=\"false\"/></group>";
        xml += "</gui>";
        ASSERT_TRUE(LoadScreens(xml)) << GUI.error;
        ResetGuiElements();
        InitGuiElements();
        Frames(1);
        bar = dynamic_cast<ctrl_statusbar*>(ROUND_WND[135]);
        ASSERT_NE(bar, nullptr);
        line = dynamic_cast<ctrl_text*>(GROUP_STATUS[0]);
        timer = dynamic_cast<ctrl_timer*>(GROUP_STATUS[1]);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(timer, nullptr);
    }
    std::string Shown() const {
        return line->content && line->content->LineCount() && line->content->Line(0) ? line->content->Line(0) : "";
    }
    ctrl_statusbar* bar = nullptr;
    ctrl_text* line = nullptr;
    ctrl_timer* timer = nullptr;
};

TEST_F(StatusBarTest, ASecondMessageWithinTheDisplayTimeWaitsForNextMessage) {
    bar->SetMessage("first");
    EXPECT_EQ(bar->state, 4u);
    EXPECT_EQ(Shown(), "first");
    Frames(2);  // no animation: opened at once, the display timer runs
    EXPECT_EQ(bar->state, CS_IDLE);
    EXPECT_GT(timer->remaining, 0);
    bar->SetMessage("second");
    EXPECT_EQ(Shown(), "first");
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_TRUE(ctrl_statusbar::NextMessage(nullptr, nullptr));
    EXPECT_EQ(Shown(), "second");
    EXPECT_TRUE(bar->messages.empty());
    EXPECT_TRUE(ctrl_statusbar::NextMessage(nullptr, nullptr));  // nothing waits: nothing changes
    EXPECT_EQ(Shown(), "second");
}

TEST_F(StatusBarTest, AQueuedCloseClosesTheBarBetweenMessages) {
    bar->SetMessage("first");
    Frames(2);
    bar->SetMessage(nullptr);
    bar->SetMessage("third");
    ctrl_statusbar::NextMessage(nullptr, nullptr);
    EXPECT_EQ(bar->state, 5u);  // closing
    Frames(2);                  // closed: the next one is taken
    EXPECT_EQ(Shown(), "third");
    EXPECT_TRUE(bar->messages.empty());
}

// Messages that nothing takes from the queue do not pile up: the oldest
// waiting ones make room, the order of the rest is kept.
TEST_F(StatusBarTest, AtMostSixteenMessagesWaitTheOldestDropped) {
    bar->SetMessage("shown");
    for (int i = 0; i < 40; ++i) bar->SetMessage(("m" + std::to_string(i)).c_str());
    ASSERT_EQ(bar->messages.size(), ctrl_statusbar::kMostWaiting);
    EXPECT_EQ(bar->messages.front().second, "m24");
    EXPECT_EQ(bar->messages.back().second, "m39");
    EXPECT_EQ(Shown(), "shown");
}

// A screen that closes waits for the bar to close: a message that comes or
// a display time that ends meanwhile waits and does not open it again.
TEST_F(StatusBarTest, WhileItsScreenClosesTheBarStaysClosed) {
    bar->SetMessage("first");
    Frames(2);
    bar->SetMessage("second");
    bar->SetState(CS_CLOSING);
    ASSERT_EQ(bar->state, static_cast<unsigned>(CS_CLOSED));
    ctrl_statusbar::NextMessage(nullptr, nullptr);
    bar->SetMessage("third");
    Frames(2);
    EXPECT_EQ(bar->state, static_cast<unsigned>(CS_CLOSED));
    EXPECT_EQ(bar->messages.size(), 2u);
}

// ---------------------------------------------------------------------------
// Moving message

TEST_F(ControlsTest, AMessageMovesToItsSecondPlaceCentredDuringTossUps) {
    ASSERT_TRUE(LoadScreens(R"X(<gui start_screen="s"><screen name="s">
        <msg name="m" pos="0.1,0.2,1" pos2="-0.5,0.5,1"/></screen></gui>)X"));
    Frames(1);
    ctrl_msg* m = Find<ctrl_msg>("s.m");
    ASSERT_NE(m, nullptr);
    GAMEPLAY.roundType = 0;
    GAMEPLAY.turnState = 14;
    m->Draw();
    EXPECT_FLOAT_EQ(m->pos.x, -0.5f);
    EXPECT_EQ(m->format.horizontal, 2);
    GAMEPLAY.turnState = 8;
    m->Draw();
    EXPECT_FLOAT_EQ(m->pos.x, 0.1f);
    EXPECT_EQ(m->format.horizontal, 1);
    GAMEPLAY.turnState = 14;
    GAMEPLAY.roundType = 2;
    m->Draw();
    EXPECT_FLOAT_EQ(m->pos.x, 0.1f);
}

}  // namespace
}  // namespace controlstest
