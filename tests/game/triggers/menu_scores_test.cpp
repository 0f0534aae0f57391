// The high-score window, the trophy room and the scrolled texts on the real
// generated screens: what each tab shows, a table's rows, the trophies of a
// profile, the scroll bars; and a game's high score and trophies still shown
// after the game is started again on the same save folder.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/archive_fixtures.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_display.h"
#include "game/data/GameData.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_triggers.h"
#include "support/frame_driver.h"
#include "support/shared_session.h"

namespace {

test::GameSession& Session() { return test::SharedSession(); }

std::vector<std::string> Lines(control* c) {
    std::vector<std::string> out;
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    if (!t || !t->content) return out;
    for (unsigned i = 0; i < t->content->LineCount(); ++i) {
        const char* line = t->content->Line(static_cast<int>(i));
        if (line && *line) out.push_back(line);
    }
    return out;
}

std::string Line(control* c) {
    std::vector<std::string> lines = Lines(c);
    return lines.empty() ? "" : lines[0];
}

bool Hidden(control* c) { return c->HasFlags(CF_HIDDEN); }

tPlayerHighScore Row(int score, int position, int kind) {
    tPlayerHighScore row;
    row.score = score;
    row.position = position;
    row.kind = kind;
    row.date.day = 4;
    row.date.month = 1;
    row.date.year = 2027;
    return row;
}

// Waits until the named window is on top of the menu with its controls open.
bool OpenOverMenu(const char* window) {
    GUI.OpenWindow(window);
    return Session().FramesUntil(
               [window] {
                   if (Session().Top() != window || GUI.changes.count) return false;
                   // Hidden controls wait to open until they are shown.
                   for (unsigned i = 0; i < GUI.top->controlCount; ++i)
                       if (GUI.top->controls[i]->state == CS_OPENING && !Hidden(GUI.top->controls[i])) return false;
                   return true;
               },
               300) >= 0;
}

class MenuScores : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GUI.ChangeScreen("MENU");
        Session().FramesUntil([] { return Session().Screen() == "MENU" && GUI.changes.count == 0; }, 600);
        // The pointer in a corner, over nothing.
        Session().Driver().MoveMouse(2, 2);
        ann = new tZTRPlayer(0u);
        ann->SetName("Ann");
        GAME.players.AddPlayer(ann, 0);
        GAME.SetFirstPlayer(ann);
        GAME.highScores.Clear();
    }
    void TearDown() override {
        GUI.ChangeScreen("MENU");
        Session().FramesUntil([] { return Session().Screen() == "MENU" && GUI.changes.count == 0; }, 600);
        GAME.SetFirstPlayer(nullptr);
        GAME.players.trophyOwner = nullptr;
        GAME.players.DeletePlayer(static_cast<unsigned>(GAME.players.GetZtrPlayerPos(ann)), 0);
        GAME.highScores.Clear();
    }
    tPlayerHighScore* Table(int mode) { return GAME.highScores.rows[HighScoreTableOfType(mode)]; }

    tZTRPlayer* ann = nullptr;
};

// Each tab shows the table its label names, whatever number the modes give
// the tables: quick play, group play, road trip, play alone.
TEST_F(MenuScores, EachTabShowsTheTableItsLabelNames) {
    const int annAt = GAME.players.GetZtrPlayerPos(ann);
    const struct {
        const char* tab;
        int mode;
        int score;
    } cases[] = {{nullptr, GM_QUICK_PLAY, 1100}, {"0", GM_QUICK_PLAY, 1100}, {"1", GM_GROUP_PLAY, 3300},
                 {"2", GM_ROAD_TRIP, 2200},     {"3", GM_PLAY_ALONE, 4400}};
    for (const auto& c : cases) Table(c.mode)[0] = Row(c.score, annAt, 0);
    ASSERT_TRUE(OpenOverMenu("HIGHSCORE_WND"));
    for (const auto& c : cases) {
        ASSERT_TRUE(InitHighscore(nullptr, c.tab));
        EXPECT_EQ(Line(HIGHSCORE_WND[11]), "$" + std::to_string(c.score / 1000) + "," + std::to_string(c.score % 1000))
            << "tab " << (c.tab ? c.tab : "none");
        EXPECT_EQ(Line(HIGHSCORE_WND[9]), "Ann");
        EXPECT_EQ(Line(HIGHSCORE_WND[10]), "01/04/2027");
        EXPECT_FALSE(Hidden(HIGHSCORE_WND[8]));
        ctrl_radiobut* tab = dynamic_cast<ctrl_radiobut*>(HIGHSCORE_WND[1 + (c.tab ? c.tab[0] - '0' : 0)]);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetSelected(), 0) << "tab " << (c.tab ? c.tab : "none") << " is not the one selected";
        EXPECT_EQ(dynamic_cast<ctrl_animation*>(HIGHSCORE_WND[7])->GetPlayer(), ann);
    }
}

// A tab outside 0-3 is refused: the window keeps the table it shows.
TEST_F(MenuScores, ATabOutsideTheFourChangesNothing) {
    Table(GM_GROUP_PLAY)[0] = Row(3300, GAME.players.GetZtrPlayerPos(ann), 0);
    ASSERT_TRUE(InitHighscore(nullptr, "1"));
    for (const char* tab : {"4", "-1", "12", "x", "", "1x"}) {
        EXPECT_TRUE(InitHighscore(nullptr, tab));
        EXPECT_EQ(Line(HIGHSCORE_WND[11]), "$3,300") << "tab <" << tab << ">";
        EXPECT_FALSE(Hidden(HIGHSCORE_WND[11])) << "tab <" << tab << ">";
    }
}

TEST_F(MenuScores, AnEmptyTableShowsNoBestRowAndNoLists) {
    ASSERT_TRUE(InitHighscore(nullptr, "0"));
    for (int entry : {8, 9, 10, 11}) EXPECT_TRUE(Hidden(HIGHSCORE_WND[entry])) << entry;
    EXPECT_EQ(dynamic_cast<ctrl_animation*>(HIGHSCORE_WND[7])->GetPlayer(), nullptr);
    for (int entry : {5, 13, 14, 16}) EXPECT_TRUE(Lines(HIGHSCORE_WND[entry]).empty()) << entry;
}

// Rows without a score are skipped; a scored row whose player is gone keeps
// its score under the table's word for a missing player; the lists belong
// to their texts, built again at every call.
TEST_F(MenuScores, TheListsSkipEmptyRowsAndNameAMissingPlayer) {
    const int annAt = GAME.players.GetZtrPlayerPos(ann);
    tPlayerHighScore* t = Table(GM_QUICK_PLAY);
    t[0] = Row(9000, annAt, 0);
    t[1] = Row(5000, 7, 0);    // no seventh human profile
    t[2] = Row(4500, 3, 5);    // no such kind of list
    t[3] = Row(0, annAt, 0);
    t[4] = Row(4000, annAt, 0);
    for (int call = 0; call < 3; ++call) ASSERT_TRUE(InitHighscore(nullptr, "0"));
    EXPECT_EQ(Lines(HIGHSCORE_WND[13]), (std::vector<std::string>{"(player gone)", "(player gone)", "Ann"}));
    EXPECT_EQ(Lines(HIGHSCORE_WND[16]), (std::vector<std::string>{"$5,000", "$4,500", "$4,000"}));
    EXPECT_EQ(Lines(HIGHSCORE_WND[14]).size(), 3u);
    EXPECT_EQ(Lines(HIGHSCORE_WND[5]), (std::vector<std::string>{"2.", "3.", "5."}));
    for (int entry : {13, 14, 16}) {
        ctrl_text* list = dynamic_cast<ctrl_text*>(HIGHSCORE_WND[entry]);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(OwnedText(list->content)) << entry;
    }
    // The best row with its player gone: the score without a view.
    t[0] = Row(9000, 9, 0);
    ASSERT_TRUE(InitHighscore(nullptr, "0"));
    EXPECT_EQ(Line(HIGHSCORE_WND[9]), "(player gone)");
    EXPECT_EQ(Line(HIGHSCORE_WND[11]), "$9,000");
    EXPECT_EQ(dynamic_cast<ctrl_animation*>(HIGHSCORE_WND[7])->GetPlayer(), nullptr);
}

TEST_F(MenuScores, TheTrophyButtonWithoutAnOwnerDoesNothing) {
    ASSERT_TRUE(OpenOverMenu("HIGHSCORE_WND"));
    GAME.players.trophyOwner = nullptr;
    EXPECT_TRUE(OnPressTrophy(nullptr, nullptr));
    Session().FramesUntil([] { return false; }, 30);
    EXPECT_EQ(Session().Top(), "HIGHSCORE_WND");
    // The high scores set the owner: then it opens the room.
    ASSERT_TRUE(InitHighscore(nullptr, nullptr));
    EXPECT_EQ(GAME.players.trophyOwner, ann);
    EXPECT_TRUE(OnPressTrophy(nullptr, nullptr));
    EXPECT_GE(Session().FramesUntil([] { return Session().Top() == "TROPHY_WND"; }, 300), 0);
}

// The room shows the owner's trophies won, the others greyed; keys past the
// 36 places and a list longer than 36 reach nothing outside the room.
TEST_F(MenuScores, TheTrophyRoomShowsTheOwnersTrophiesAndNoMoreThanThirtySix) {
    ann->AddTrophy(0);
    ann->AddTrophy(3);
    ann->AddTrophy(35);
    ASSERT_TRUE(OpenOverMenu("TROPHY_WND"));
    for (int t = 0; t < 36; ++t) {
        const bool won = t == 0 || t == 3 || t == 35;
        ctrl_trophy* view = dynamic_cast<ctrl_trophy*>(TROPHY_WND[2 + t]);
        ctrl_picture* cell = dynamic_cast<ctrl_picture*>(TROPHY_WND[38 + t]);
        ASSERT_TRUE(view && cell) << t;
        EXPECT_EQ(view->trophyLook, won ? 0 : 1) << t;
        EXPECT_EQ(cell->pictureState, won ? 2 : 0) << t;
        EXPECT_STREQ(view->texture, GAME.trophies.GetTrophy(t)->texture) << t;
    }
    EXPECT_EQ(Line(TROPHY_WND[0]), "Ann");
    EXPECT_TRUE(Hidden(TROPHY_WND[74]));

    // A list of 40 trophies, and a profile holding keys beyond 35.
    TiXmlDocument longer;
    std::string xml = "<trophy_group>";
    for (int i = 0; i < 40; ++i) xml += "<trophy name=\"TROPHY_NAME_0\" tex_id=\"TROPHY_TEX_1\" model_id=\"TROPHY_MODEL\"/>";
    longer.Parse((xml + "</trophy_group>").c_str());
    ASSERT_TRUE(GAME.trophies.Load(&longer, "TROPHY"));
    ann->AddTrophy(38);
    EXPECT_TRUE(InitTrophy(nullptr, nullptr));
    EXPECT_EQ(dynamic_cast<ctrl_trophy*>(TROPHY_WND[2 + 35])->trophyLook, 0);
    EXPECT_EQ(dynamic_cast<ctrl_picture*>(TROPHY_WND[38 + 35])->pictureState, 2);
    EXPECT_TRUE(Hidden(TROPHY_WND[74]));
    for (int cell = 38; cell < 42; ++cell) EXPECT_STREQ(TROPHY_WND[cell]->texture, "TEX_TROPHY_CELL") << cell;
    ASSERT_TRUE(GAME.trophies.Load("TROPHY"));
}

// The scrolled texts follow their bars: the first shown line runs from 0 to
// the last page, and the page keys, the wheel and the bar move them alike.
TEST_F(MenuScores, TheInstructionsAndTheCreditsFollowTheirScrollBars) {
    const struct {
        const char* window;
        control* text;
        control* bar;
        bool (*init)(void*, const char*);
        bool (*update)(void*, const char*);
        bool (*page)(void*, const char*);
        bool (*wheel)(void*, const char*);
    } cases[] = {{"INSTRUCTIONS_WND", INSTRUCTIONS_WND[1], INSTRUCTIONS_WND[2], InstructionInit, UpdateInstructionsText,
                  ChangePage, RotateMouseWheel},
                 {"CREDITS_MORE_WND", CREDITS_MORE_WND[5], CREDITS_MORE_WND[6], CreditsMoreInit, UpdateCreditsText,
                  ChangeCreditsPage, CreditsRotateMouseWheel}};
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenOverMenu(c.window)) << c.window;
        ctrl_text* t = dynamic_cast<ctrl_text*>(c.text);
        ctrl_scroll* bar = dynamic_cast<ctrl_scroll*>(c.bar);
        ASSERT_TRUE(t && bar) << c.window;
        // The written text is longer than the window shows.
        EXPECT_GT(t->content->LineCount(), static_cast<unsigned>(t->format.lineCount)) << c.window;
        text thirty;
        for (int i = 0; i < 30; ++i) thirty.AddLine(("line " + std::to_string(i)).c_str());
        t->RefreshLines(&thirty);
        t->format.lineCount = 10;
        bar->value = 1;
        c.update(nullptr, nullptr);
        EXPECT_EQ(t->format.firstLine, 20) << c.window;  // int(21 x 0.999)
        ASSERT_TRUE(c.init(nullptr, nullptr));
        EXPECT_EQ(t->format.firstLine, 0) << c.window;
        EXPECT_EQ(bar->value, 0) << c.window;
        c.page(nullptr, "DOWN");
        EXPECT_FLOAT_EQ(bar->value, bar->jump) << c.window;
        EXPECT_EQ(t->format.firstLine, static_cast<int>(21 * bar->jump * 0.999f)) << c.window;
        for (const char* other : {"SIDEWAYS", "down", ""}) {
            c.page(nullptr, other);
            EXPECT_FLOAT_EQ(bar->value, bar->jump) << c.window << " " << other;
        }
        c.page(nullptr, nullptr);
        EXPECT_FLOAT_EQ(bar->value, bar->jump) << c.window;
        c.page(nullptr, "UP");
        EXPECT_EQ(bar->value, 0) << c.window;
        // The wheel turned towards the player scrolls down.
        INPUT.SetStoredValue(IC_WHEEL, -1);
        c.wheel(nullptr, nullptr);
        INPUT.SetStoredValue(IC_WHEEL, 0);
        EXPECT_FLOAT_EQ(bar->value, bar->jump) << c.window;
        GUI.CloseActiveWindow();
        Session().FramesUntil([] { return GUI.changes.count == 0; }, 300);
    }
}

// A game's high score and trophies are saved with its player and shown by
// the windows when the game starts again on the same save folder.
TEST(MenuScoresAfterARestart, AGamesHighScoreAndTrophiesShowInTheirWindows) {
    // This test runs sessions of its own, one after the other.
    delete test::SharedSessionSlot();
    test::SharedSessionSlot() = nullptr;
    fixtures::TempDir saves;
    const char* const kSaveFiles[] = {"Zantrio.set", "Zantrio.gam"};
    auto copy = [&](const std::string& from, const std::string& to) {
        for (const char* f : kSaveFiles) {
            std::error_code error;
            std::filesystem::copy_file(from + "/" + f, to + "/" + f, std::filesystem::copy_options::overwrite_existing,
                                       error);
            if (error) return false;
        }
        return true;
    };
    {
        test::GameSession first;
        ASSERT_TRUE(first.Ok()) << first.Error();
        ASSERT_GE(first.FramesUntil([&] { return first.Screen() == "MENU"; }, 1200), 0);
        tZTRPlayer* ann = new tZTRPlayer(0u);
        ann->SetName("Ann");
        GAME.players.AddPlayer(ann, 0);
        GAME.SetFirstPlayer(ann);
        // A quick-play game: the round screen opens on its first round, and
        // the game ends after Ann's bonus round with $23,450.
        GAMEPLAY.gameMode = GM_QUICK_PLAY;
        GUI.ChangeScreen("ROUND_WND");
        ASSERT_GE(first.FramesUntil([&] { return first.Screen() == "ROUND_WND" && GUI.changes.count == 0; }, 600), 0);
        ann->totalScore = 23450;
        ann->roundsWon = 3;
        GAMEPLAY.roundType = RT_BONUS;
        GAMEPLAY.WrapUpStats();
        first.FramesUntil([&] { return first.Top() == "PLAYER_STATS"; }, 600);
        GAMEPLAY.StopAllTimers();
        ASSERT_TRUE(GAME.Save()) << GAME.error;
        ASSERT_TRUE(copy(first.Folder(), saves.Path())) << "nothing saved";
    }
    // The next run on the same save files.
    test::GameSession second(test::GameSession::kCounted,
                             [&](const std::string& folder) { return copy(saves.Path(), folder); });
    ASSERT_TRUE(second.Ok()) << second.Error();
    ASSERT_GE(second.FramesUntil([&] { return second.Screen() == "MENU" && second.Top() == "MAIN_MENU"; }, 1200), 0);
    tZTRPlayer* ann = GAME.players.GetZtrPlayerByName("Ann", 0);
    ASSERT_NE(ann, nullptr) << "the profile was not saved";
    GAME.SetFirstPlayer(ann);

    GUI.ChangeActiveWindow("HIGHSCORE_WND");
    ASSERT_GE(second.FramesUntil([&] { return second.Top() == "HIGHSCORE_WND" && GUI.changes.count == 0; }, 600), 0);
    EXPECT_EQ(Line(HIGHSCORE_WND[9]), "Ann");
    EXPECT_EQ(Line(HIGHSCORE_WND[11]), "$23,450");
    EXPECT_FALSE(Hidden(HIGHSCORE_WND[9]));
    EXPECT_EQ(dynamic_cast<ctrl_animation*>(HIGHSCORE_WND[7])->GetPlayer(), ann);

    GUI.ChangeActiveWindow("TROPHY_WND");
    ASSERT_GE(second.FramesUntil([&] { return second.Top() == "TROPHY_WND" && GUI.changes.count == 0; }, 600), 0);
    // The first game finished, a place in a high-score table, $10,000 in
    // one game; not yet $25,000.
    const struct {
        int trophy;
        bool won;
    } trophies[] = {{4, true}, {6, true}, {19, true}, {20, false}, {0, false}};
    for (const auto& t : trophies) {
        ctrl_trophy* view = dynamic_cast<ctrl_trophy*>(TROPHY_WND[2 + t.trophy]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->trophyLook, t.won ? 0 : 1) << "trophy " << t.trophy;
    }
    GAME.SetFirstPlayer(nullptr);
}

}  // namespace
