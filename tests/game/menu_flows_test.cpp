// The game modes started from the menu as a player starts them, on the real
// generated data and screens, headless: only what the windows offer is
// pressed (shown, enabled, selectable buttons and pictures), and each game
// is played to its end by a scripted player who always knows the answer.
// Group play with two computers chosen in the drop-downs; a road trip of
// three cities, each from the map; the puzzle of the day from its calendar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "engine/gui/ctrl_timer.h"
#include "game/Game.h"
#include "game/controls/ctrl_display.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/menu_modes.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/puzzle_calendar.h"
#include "support/shared_session.h"

namespace {

const double kFrame = 1.0 / 35.0;
const int kGameFrames = 35 * 60 * 40;  // forty minutes of play: a game that has not ended by then stalls

test::GameSession& Session() { return test::SharedSession(); }

// What a player can press: open, shown and selectable, with no screen
// change under way.
bool Usable(control* c) {
    return c && c->IsLoaded() && !c->HasFlags(CF_HIDDEN | CF_DISABLED | CF_NOT_SELECTABLE) && c->state != CS_OPENING &&
           c->state != CS_CLOSING && c->state != CS_CLOSED && GUI.changes.count == 0;
}

gui_trigger* OnPress(control* c) {
    if (ctrl_button* b = dynamic_cast<ctrl_button*>(c)) return b->onPress.get();
    if (ctrl_picture* p = dynamic_cast<ctrl_picture*>(c)) return p->onPress.get();
    return nullptr;
}

bool PressControl(control* c) {
    // A choice is selected as a click selects it.
    if (ctrl_radiobut* choice = dynamic_cast<ctrl_radiobut*>(c)) {
        if (!Usable(c)) return false;
        choice->Select(true);
        if (choice->onSelect) choice->onSelect->Execute(choice);
        return true;
    }
    gui_trigger* t = OnPress(c);
    if (!Usable(c) || !t) return false;
    t->Execute(c);
    return true;
}

control* Find(const char* environment, const char* name) {
    group* g = GUI.FindWindowA(environment);
    if (!g) g = GUI.FindScreen(environment);
    return g ? g->FindControl(name) : nullptr;
}

// Presses the named control of the window on top once it can be pressed.
bool PressWhenReady(const char* window, const char* name) {
    control* c = Find(window, name);
    if (!c) return false;
    if (Session().FramesUntil([&] { return Session().Top() == window && Usable(c); }, 600) < 0) return false;
    return PressControl(c);
}

bool WaitForTop(const char* window) {
    return Session().FramesUntil([&] { return Session().Top() == window && GUI.changes.count == 0; }, 900) >= 0;
}

// The player at the keyboard: buzzes in early in a toss-up, spins until
// the consonants are gone, calls letters of the puzzle, types the answer.
// Every window is answered with its button; the statistics pages are
// turned until the last, where the game is over.
class Player {
public:
    explicit Player(uint32_t seed) : random_(seed) {}

    // Plays from the round screen to the last statistics page; false when
    // the game did not get there.
    bool PlayToTheLastPage(std::string* stalled) {
        for (int frame = 0; frame < kGameFrames; ++frame) {
            if (LastPage()) return true;
            if (frame % 4 == 0) Act();
            Session().Frame(kFrame);
        }
        *stalled = Session().Screen() + "/" + Session().Top() + " in turn state " + std::to_string(GAMEPLAY.turnState);
        return false;
    }

    std::vector<std::string> windows;

private:
    static bool LastPage() {
        return Session().Top() == "PLAYER_STATS" && GAMEPLAY.turnState == TS_GAME_OVER &&
               GAMEPLAY.statsPage == static_cast<int>(GAMEPLAY.standings.count) &&
               (Usable(PLAYER_STATS[25]) || Usable(PLAYER_STATS[24]));
    }

    int Roll(int n) { return static_cast<int>(random_.Draw() % n); }

    static bool InPuzzle(char c) {
        for (auto& row : GAMEPLAY.puzzle.chars)
            for (char k : row)
                if (k == c) return true;
        return false;
    }

    // A letter of the puzzle on offer, or, with none left, any on offer.
    bool Letter(bool vowels) {
        ctrl_gui_letter* fallback = nullptr;
        for (int l = 0; l < 26; ++l) {
            ctrl_gui_letter* key = dynamic_cast<ctrl_gui_letter*>(ROUND_WND[140 + l]);
            const bool vowel = strchr("AEIOU", 'A' + l) != nullptr;
            if (vowel != vowels || !key || !key->onPress || key->state != 0 || key->HasFlags(CF_HIDDEN | CF_DISABLED))
                continue;
            if (!fallback) fallback = key;
            if (!InPuzzle(static_cast<char>('A' + l))) continue;
            key->onPress->Execute(key);
            return true;
        }
        if (!fallback) return false;
        fallback->onPress->Execute(fallback);
        return true;
    }

    void Act() {
        const std::string top = Session().Top();
        if (!top.empty()) {
            if (windows.empty() || windows.back() != top) windows.push_back(top);
            const char* w = top.c_str();
            if (top == "FREE_SPIN_ASK" || top == "JACKPOT_ASK" || top == "MISTERY_ASK") {
                PressControl(Find(w, "no"));
            } else if (top == "PLAYER_STATS") {
                PressControl(PLAYER_STATS[25]);
            } else if (top == "ESCAPE_WND") {
                PressControl(Find(w, "resume"));
            } else {
                PressControl(Find(w, "go"));
            }
            return;
        }
        if (Session().Screen() != "ROUND_WND") return;
        const bool tossup = GAMEPLAY.roundType == RT_TOSSUP_1000 || GAMEPLAY.roundType == RT_TOSSUP_2000 ||
                            GAMEPLAY.roundType == RT_TIEBREAK;
        if (tossup && GAMEPLAY.turnState == TS_CHOOSE_ACTION) {
            if (Roll(8) == 0) PressControl(Find("ROUND_WND", "solve"));
            return;
        }
        tZTRPlayer* c = GAMEPLAY.currentPlayer;
        if (c && c->ai) return;
        if (GAMEPLAY.turnState == TS_SOLVE) {
            ctrl_newpanel* cursor = ctrl_newpanel::TypingPanel;
            if (!cursor || ctrl_newpanel::AiTyping) return;
            const char letter = cursor->letter >= 'A' && cursor->letter <= 'Z' ? cursor->letter : 'A';
            ChoseLetter(nullptr, std::string(1, letter).c_str());
            return;
        }
        if (GAMEPLAY.guiState == 1) {
            if (GAMEPLAY.GetRemainingPuzzleConsonants() == 0 && PressControl(Find("ROUND_WND", "solve"))) return;
            if (PressControl(Find("ROUND_WND", "spin"))) return;
            PressControl(Find("ROUND_WND", "solve"));
            return;
        }
        if (GAMEPLAY.lettersState == 2) Letter(false);
        if (GAMEPLAY.lettersState == 3) Letter(true);
    }

    SeededRandom random_;
};

class MenuFlows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GAMEPLAY.Reset();
        ResetTriggerState();
        ann = new tZTRPlayer(0u);
        ann->SetName("Ann");
        ann->created.SetDate();
        GAME.players.AddPlayer(ann, 0);
        GAME.SetFirstPlayer(ann);
        SetRandomSource(&random);
        GUI.ChangeScreen("MENU");
        ASSERT_TRUE(WaitForTop("MAIN_MENU"));
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        GAMEPLAY.StopAllTimers();
        GUI.ChangeScreen("MENU");
        Session().FramesUntil([] { return Session().Screen() == "MENU"; }, 300);
        GAME.players.DeletePlayer(static_cast<unsigned>(GAME.players.GetZtrPlayerPos(ann)), 0);
        GAMEPLAY.Reset();
        ResetTriggerState();
    }

    // From the round screen to the last statistics page.
    void PlayTheGame(uint32_t seed) {
        ASSERT_GE(Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 600), 0);
        Player player(seed);
        std::string stalled;
        ASSERT_TRUE(player.PlayToTheLastPage(&stalled)) << "the game stalled on " << stalled;
        EXPECT_EQ(GAMEPLAY.turnState, TS_GAME_OVER);
    }

    tZTRPlayer* ann = nullptr;
    SeededRandom random{11};
};

TEST_F(MenuFlows, GroupPlayWithTwoComputersChosenInTheDropDowns) {
    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_3"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_WND"));
    // Nobody chosen yet: Play says so and starts nothing.
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "play"));
    ASSERT_TRUE(WaitForTop("PLAYERS_ERROR"));
    ASSERT_TRUE(PressWhenReady("PLAYERS_ERROR", "ok"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_WND"));

    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "choose_yellow"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_YELLOW_DROPDOWN"));
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_YELLOW_DROPDOWN", "level_easy"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_WND"));
    tZTRPlayer* yellow = ann->opponents[0];
    ASSERT_NE(yellow, nullptr);
    ASSERT_NE(yellow->ai, nullptr);
    EXPECT_EQ(yellow->ai->GetAIType(), 0);

    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "choose_blue"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_BLUE_DROPDOWN"));
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_BLUE_DROPDOWN", "level_hard"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_WND"));
    tZTRPlayer* blue = ann->opponents[1];
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(blue->ai, nullptr);
    EXPECT_EQ(blue->ai->GetAIType(), 2);
    ctrl_text* yellowName = dynamic_cast<ctrl_text*>(GROUP_PLAY_WND[3]);
    ASSERT_TRUE(yellowName && yellowName->content && yellowName->content->Line(0));
    EXPECT_STREQ(yellowName->content->Line(0), yellow->GetName());

    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "play"));
    ASSERT_NO_FATAL_FAILURE(PlayTheGame(21));
    EXPECT_EQ(GAMEPLAY.gameMode, GM_GROUP_PLAY);
    EXPECT_EQ(GAMEPLAY.players[0], ann);
    EXPECT_EQ(GAMEPLAY.players[1], yellow);
    EXPECT_EQ(GAMEPLAY.players[2], blue);
    EXPECT_EQ(*ann->GetParameter(13), 0) << "no road trip began";
    // The last page leads back to the main menu.
    ASSERT_TRUE(PressControl(PLAYER_STATS[24]));
    EXPECT_TRUE(WaitForTop("MAIN_MENU"));
}

TEST_F(MenuFlows, ARoadTripOfThreeCitiesPlayedCityByCity) {
    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_2"));
    ASSERT_TRUE(WaitForTop("CHOOSE_MODE_WND"));
    // Three cities are offered first.
    ASSERT_TRUE(PressWhenReady("CHOOSE_MODE_WND", "start"));
    ASSERT_TRUE(WaitForTop("ROAD_TRIP_WND"));
    ASSERT_EQ(ann->tourCities.count, 3u);
    EXPECT_EQ(*ann->GetParameter(13), 3);
    group* route = GUI.FindGroup(ann->tourLabel);
    ASSERT_NE(route, nullptr);
    std::vector<int> cities;
    for (uint32_t s = 0; s < 3; ++s) cities.push_back(ann->tourCities[s]);

    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE("city " + std::to_string(leg + 1));
        ASSERT_TRUE(WaitForTop("ROAD_TRIP_WND"));
        EXPECT_EQ(ann->citiesPlayed, leg);
        // The legs travelled are drawn, the next city's pin is the gold one.
        for (unsigned l = 0; l < route->controlCount; ++l)
            EXPECT_EQ(route->controls[l]->IsLoaded(), static_cast<int>(l) < leg) << "leg " << l;
        for (int s = 0; s < 3; ++s) {
            ctrl_picture* pin = dynamic_cast<ctrl_picture*>(ROAD_TRIP_WND[13 + cities[static_cast<size_t>(s)]]);
            ASSERT_NE(pin, nullptr);
            EXPECT_TRUE(pin->IsLoaded());
            EXPECT_EQ(pin->pictureState, s == leg ? 2 : 0) << "stop " << s;
        }
        // A city's record shows while the pointer is on its pin.
        ASSERT_TRUE(OpenCityInfo(nullptr, std::to_string(cities[static_cast<size_t>(leg)] + 1).c_str()));
        EXPECT_FALSE(ROAD_TRIP_WND[1]->HasFlags(CF_HIDDEN));
        CloseCityInfo(nullptr, nullptr);

        ASSERT_TRUE(PressWhenReady("ROAD_TRIP_WND", "play"));
        ASSERT_NO_FATAL_FAILURE(PlayTheGame(31 + leg));
        const int city = cities[static_cast<size_t>(leg)];
        EXPECT_EQ(GAMEPLAY.gameMode, GM_ROAD_TRIP);
        EXPECT_EQ(GAMEPLAY.city, city);
        EXPECT_EQ(GAMEPLAY.players[1], GAME.players.GetZtrPlayer(static_cast<unsigned>(ann->cityOpponents1[city]), 1));
        EXPECT_EQ(GAMEPLAY.players[2], GAME.players.GetZtrPlayer(static_cast<unsigned>(ann->cityOpponents2[city]), 1));
        EXPECT_EQ(ann->cityRecords[city][0], 1) << "games played in the city";
        EXPECT_EQ(ann->citiesPlayed, leg + 1);
        if (leg < 2) {
            // The next page is the map again, the trip under way.
            EXPECT_NE(*ann->GetParameter(13), 0);
            ASSERT_TRUE(Usable(PLAYER_STATS[25]) || !Usable(PLAYER_STATS[24]));
        }
        // The last page of a city on the way goes back to the map; after
        // the last city the trip is over and the page offers the menu.
        if (!PressControl(PLAYER_STATS[25])) {
            ASSERT_EQ(leg, 2) << "a city on the way ends on the menu";
        }
    }
    EXPECT_EQ(*ann->GetParameter(13), 0) << "the trip is over";
    ASSERT_TRUE(PressControl(PLAYER_STATS[24]));
    EXPECT_TRUE(WaitForTop("MAIN_MENU"));
}

TEST_F(MenuFlows, ThePuzzleOfTheDayFromItsCalendar) {
    AssignPuzzles(ann);
    tDate today;
    today.SetDate();
    int firsts[12];
    bool leap = false;
    ASSERT_TRUE(menu_modes::GetMounthFirstDay(today.year, firsts, 12, leap));
    const int cell = firsts[today.month - 1] + today.day - 1;
    const int dayIndex = menu_modes::GetYearDay(today.month - 1, today.day - 1, leap);
    tPuzzzleOfTheDay& day = ann->dayPuzzles[0][dayIndex];
    ASSERT_NE(day.key, nullptr);

    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_4"));
    ASSERT_TRUE(WaitForTop("PUZZLE_OF_THE_DAY"));
    control* todayCell = PUZZLE_OF_THE_DAY[17 + cell];
    ctrl_picture* picture = dynamic_cast<ctrl_picture*>(todayCell);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pictureState, 1) << "today can be played";
    if (cell + 1 < menu_modes::kDayCells) {
        ctrl_picture* tomorrow = dynamic_cast<ctrl_picture*>(PUZZLE_OF_THE_DAY[18 + cell]);
        EXPECT_EQ(tomorrow->pictureState, 2) << "tomorrow cannot";
        EXPECT_TRUE(tomorrow->HasFlags(CF_NOT_SELECTABLE));
    }
    ASSERT_TRUE(PressWhenReady("PUZZLE_OF_THE_DAY", ("day_" + std::to_string(cell)).c_str()));
    ASSERT_GE(Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 600), 0);
    EXPECT_EQ(GAMEPLAY.gameMode, GM_PUZZLE_OF_THE_DAY);
    // The round's puzzle is the day's.
    ASSERT_GE(Session().FramesUntil([] { return Session().Top().compare(0, 6, "START_") == 0; }, 900), 0);
    EXPECT_STREQ(GAMEPLAY.puzzle.key, day.key);
    ASSERT_NO_FATAL_FAILURE(PlayTheGame(41));
    EXPECT_GE(day.money, 0) << "the day is played";

    // Playing again goes back to the calendar, where the day shows its score.
    ASSERT_TRUE(PressControl(PLAYER_STATS[23]));
    ASSERT_TRUE(WaitForTop("PUZZLE_OF_THE_DAY"));
    EXPECT_EQ(picture->pictureState, 0);
    EXPECT_TRUE(todayCell->HasFlags(CF_NOT_SELECTABLE));
    ctrl_text* score = dynamic_cast<ctrl_text*>(SCORE_VALUE[cell]);
    ASSERT_TRUE(score && score->content && score->content->Line(0));
    EXPECT_EQ(score->content->Line(0)[0], '$');
    EXPECT_FALSE(score->HasFlags(CF_HIDDEN));
    ASSERT_TRUE(PressWhenReady("PUZZLE_OF_THE_DAY", "back"));
    EXPECT_TRUE(WaitForTop("MAIN_MENU"));
}


TEST_F(MenuFlows, PlayAloneWithTheSpinsChosen) {
    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_1"));
    ASSERT_TRUE(WaitForTop("ALONE_WND"));
    EXPECT_EQ(GAMEPLAY.turnsPerRound, 3);
    ASSERT_TRUE(PressWhenReady("ALONE_WND", "turns_5"));
    EXPECT_EQ(GAMEPLAY.turnsPerRound, 5);
    ASSERT_TRUE(PressWhenReady("ALONE_WND", "play"));
    ASSERT_GE(Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 600), 0);
    EXPECT_EQ(GAMEPLAY.gameMode, GM_PLAY_ALONE);
    EXPECT_EQ(GAMEPLAY.playerCount, 1);
}

// With another player at the keyboard, the toss-up's keys are explained
// before the game starts.
TEST_F(MenuFlows, GroupPlayWithAnotherPlayerExplainsTheBuzzers) {
    tZTRPlayer* bob = new tZTRPlayer(0u);
    bob->SetName("Bob");
    GAME.players.AddPlayer(bob, 0);
    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_3"));
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "choose_yellow"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_YELLOW_DROPDOWN"));
    EXPECT_TRUE(GROUP_PLAY_YELLOW_DROPDOWN[9]->HasFlags(CF_HIDDEN)) << "one player listed";
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_YELLOW_DROPDOWN", "player_1"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_WND"));
    EXPECT_EQ(ann->opponents[0], bob);
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "choose_blue"));
    ASSERT_TRUE(WaitForTop("GROUP_PLAY_BLUE_DROPDOWN"));
    // Bob is taken: the blue list has nobody.
    EXPECT_TRUE(GROUP_PLAY_BLUE_DROPDOWN[8]->HasFlags(CF_HIDDEN));
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_BLUE_DROPDOWN", "level_medium"));
    ASSERT_TRUE(PressWhenReady("GROUP_PLAY_WND", "play"));
    ASSERT_TRUE(WaitForTop("TOSSUP_INSTRUCTIONS"));
    EXPECT_EQ(Session().Screen(), "MENU");
    ASSERT_TRUE(PressWhenReady("TOSSUP_INSTRUCTIONS", "go"));
    ASSERT_GE(Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 600), 0);
    EXPECT_EQ(GAMEPLAY.gameMode, GM_GROUP_PLAY);
    EXPECT_EQ(GAMEPLAY.players[1], bob);
    GAMEPLAY.StopAllTimers();
    GUI.ChangeScreen("MENU");
    Session().FramesUntil([] { return Session().Screen() == "MENU"; }, 300);
    GAME.players.DeletePlayer(static_cast<unsigned>(GAME.players.GetZtrPlayerPos(bob)), 0);
}

// A trip under way: go on with it, or end it for a new one (asked once more).
TEST_F(MenuFlows, ATripUnderWayGoesOnOrStartsAgain) {
    ASSERT_TRUE(menu_modes::SetNoCities(5));
    ann->citiesPlayed = 1;
    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_2"));
    ASSERT_TRUE(WaitForTop("CHOOSE_ROADTRIP_WND"));
    ASSERT_TRUE(PressWhenReady("CHOOSE_ROADTRIP_WND", "go_on"));
    ASSERT_TRUE(WaitForTop("ROAD_TRIP_WND"));
    EXPECT_EQ(ann->citiesPlayed, 1);
    ASSERT_TRUE(PressWhenReady("ROAD_TRIP_WND", "back"));
    ASSERT_TRUE(WaitForTop("MAIN_MENU"));
    ASSERT_TRUE(PressWhenReady("MAIN_MENU", "menu_2"));
    ASSERT_TRUE(PressWhenReady("CHOOSE_ROADTRIP_WND", "new_trip"));
    ASSERT_TRUE(WaitForTop("RESTART_ROADTRIP_WND"));
    ASSERT_TRUE(PressWhenReady("RESTART_ROADTRIP_WND", "no"));
    ASSERT_TRUE(WaitForTop("CHOOSE_ROADTRIP_WND"));
    EXPECT_EQ(*ann->GetParameter(13), 5);
    ASSERT_TRUE(PressWhenReady("CHOOSE_ROADTRIP_WND", "new_trip"));
    ASSERT_TRUE(PressWhenReady("RESTART_ROADTRIP_WND", "yes"));
    ASSERT_TRUE(WaitForTop("CHOOSE_MODE_WND"));
    EXPECT_EQ(*ann->GetParameter(13), 0);
    ASSERT_TRUE(PressWhenReady("CHOOSE_MODE_WND", "cities_7"));
    ASSERT_TRUE(PressWhenReady("CHOOSE_MODE_WND", "start"));
    ASSERT_TRUE(WaitForTop("ROAD_TRIP_WND"));
    EXPECT_EQ(ann->tourCities.count, 7u);
    EXPECT_EQ(ann->citiesPlayed, 0);
}

// Every window of the game modes has a way back: Escape, and a button.
TEST_F(MenuFlows, EveryModeWindowIsLeftWithEscape) {
    ASSERT_TRUE(menu_modes::SetNoCities(3));
    const struct {
        const char* window;
        const char* back;    // the button that leaves it
        const char* under;   // where Escape and the button lead
        bool over;           // opened over the window under it
    } windows[] = {
        {"ALONE_WND", "back", "MAIN_MENU", false},
        {"GROUP_PLAY_WND", "back", "MAIN_MENU", false},
        {"CHOOSE_MODE_WND", "back", "MAIN_MENU", false},
        {"CHOOSE_ROADTRIP_WND", "back", "MAIN_MENU", false},
        {"RESTART_ROADTRIP_WND", "no", "CHOOSE_ROADTRIP_WND", false},
        {"ROAD_TRIP_WND", "back", "MAIN_MENU", false},
        {"PUZZLE_OF_THE_DAY", "back", "MAIN_MENU", false},
        {"TOSSUP_INSTRUCTIONS", "back", "GROUP_PLAY_WND", false},
        {"GROUP_PLAY_YELLOW_DROPDOWN", "back", "MAIN_MENU", true},
        {"GROUP_PLAY_BLUE_DROPDOWN", "back", "MAIN_MENU", true},
        {"PLAYERS_ERROR", "ok", "MAIN_MENU", true},
        {"CITIES_ERROR", "ok", "MAIN_MENU", true},
    };
    for (const auto& w : windows) {
        for (const char* way : {"escape", w.back}) {
            SCOPED_TRACE(std::string(w.window) + " by " + way);
            GUI.ChangeScreen("MENU");
            ASSERT_TRUE(WaitForTop("MAIN_MENU"));
            if (w.over)
                GUI.OpenWindow(w.window);
            else
                GUI.ChangeActiveWindow(w.window);
            ASSERT_TRUE(WaitForTop(w.window));
            control* leave = Find(w.window, way);
            ASSERT_NE(leave, nullptr);
            ctrl_key* key = dynamic_cast<ctrl_key*>(leave);
            if (key) {
                ASSERT_TRUE(key->onPress);
                key->onPress->Execute(key);
            } else {
                ASSERT_TRUE(PressWhenReady(w.window, way));
            }
            EXPECT_TRUE(WaitForTop(w.under)) << "on top: " << Session().Top();
        }
    }
}

}  // namespace
