// The end of a round and of a game: the round-won windows, the statistics
// pages of the contestants and their trophies.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/Text.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/data/Trophy.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/menu_profiles.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/stats_triggers.h"
#include "game/triggers/trigger_support.h"
#include "sound/Audio.h"

using namespace triggers;

namespace {

// Index, in the shown contestant's recent trophies, of the trophy shown.
int curr_trophy = 0;

std::string Dollars(int amount) { return "$" + Cash(amount); }

// The first line of a text-table entry; "" when the table lacks it.
const char* TableLine(const char* key) {
    // The key is passed as an argument to "%s", so a percent sign inside it is not read as a
    // format.
    text* t = TXT.FindText("%s", key);
    if (!t || !t->LineCount() || !t->lines[0]) return "";
    return t->lines[0];
}

tPlayerTrophy* RecentTrophy(tZTRPlayer* c, int i) {
    if (!c || i < 0 || i >= static_cast<int>(c->recentTrophies.count)) return nullptr;
    return c->recentTrophies[i];
}

}  // namespace

// A round-won window names the winner and shows the round's money and the
// new total.
void FillWinWindow(const char* name, tZTRPlayer* c) {
    group* w = GUI.FindWindowA(name);
    if (!w || !c) return;
    const std::string winner = std::string(c->GetName() ? c->GetName() : "") + " " + TableLine("WIN_SOLVED");
    SetText(w->FindControl("winner"), winner.c_str());
    SetText(w->FindControl("won"), Dollars(c->roundScore).c_str());
    SetText(w->FindControl("total"), Dollars(c->totalScore).c_str());
    if (!strcmp(name, "WIN_ROUND_JACKPOT")) {
        SetText(WIN_ROUND_JACKPOT[3], Dollars(GAMEPLAY.jackpot).c_str());
        SetText(WIN_ROUND_JACKPOT[4], Dollars(c->totalScore).c_str());
    }
}

namespace {

void OpenWinWindow(const char* name, tZTRPlayer* c) {
    FillWinWindow(name, c);
    GUI.OpenWindow(name);
}

}  // namespace

bool EndShowSolution(void*, const char*) {
    tZTRPlayer* c = Current();
    if (GAMEPLAY.turnState != TS_ROUND_WON || !c) {
        GAMEPLAY.GoToNextRound();
        return true;
    }
    const int podium = CurrentPodium();
    if (!c->ai) {
        if (GAMEPLAY.PlaysForJackpot()) {
            OpenWinWindow("WIN_ROUND_JACKPOT", c);
        } else if (GAMEPLAY.OneHumanPlayer()) {
            OpenWinWindow("WIN_ROUND", c);
        } else if (podium == 1) {
            OpenWinWindow("RED_WIN_ROUND", c);
        } else if (podium == 2) {
            OpenWinWindow("YELLOW_WIN_ROUND", c);
        } else if (podium == 3) {
            OpenWinWindow("BLUE_WIN_ROUND", c);
        } else {
            GAMEPLAY.GoToNextRound();
        }
        return true;
    }
    // A computer winner has its podium's window too; one on no podium lets
    // the game go on rather than wait for a window that never opens.
    static const char* const windows[] = {"RED_WIN_ROUND", "YELLOW_WIN_ROUND", "BLUE_WIN_ROUND"};
    if (podium)
        OpenWinWindow(windows[podium - 1], c);
    else
        GAMEPLAY.GoToNextRound();
    return true;
}

bool GoToNextRound(void*, const char*) {
    GAMEPLAY.GoToNextRound();
    return true;
}

bool WrapUpStats(void*, const char*) {
    GAMEPLAY.WrapUpStats();
    return true;
}

bool InitPlayerStats(void*, const char*) {
    // A page past the standings has no contestant: nothing to fill.
    tZTRPlayer* c = GAMEPLAY.NextStatsPage();
    if (!c) return true;
    // The page shows its contestant, in his own look.
    if (ctrl_animation* view = dynamic_cast<ctrl_animation*>(PLAYER_STATS[3])) {
        view->SetPlayer(c);
        view->StartAnimation(1, true, -1);
    }
    SetText(PLAYER_STATS[1], c->GetName());
    SetText(PLAYER_STATS[8], Dollars(c->totalScore).c_str());
    const int seconds = GAMEPLAY.GameSeconds();
    char clock[32];
    snprintf(clock, sizeof(clock), "%02i:%02i", seconds / 60, seconds % 60);
    SetText(PLAYER_STATS[12], clock);
    SetText(PLAYER_STATS[10], std::to_string(c->roundsWon).c_str());
    Show(PLAYER_STATS[9]);
    SetText(PLAYER_STATS[14], "");
    SetText(PLAYER_STATS[16], "");
    Hide(PLAYER_STATS[13]);
    Hide(PLAYER_STATS[15]);
    if (GAMEPLAY.gameMode == GM_PUZZLE_OF_THE_DAY) {
        SetText(PLAYER_STATS[10], "");
        Hide(PLAYER_STATS[9]);
    } else {
        if (GAMEPLAY.gameMode == GM_ROAD_TRIP && !c->ai) {
            std::string line = std::to_string(c->citiesPlayed) + " " + TableLine("OF") + " " +
                               std::to_string(c->tourCities.count);
            SetText(PLAYER_STATS[14], line.c_str());
            Show(PLAYER_STATS[13]);
        }
        if (!c->ai) {
            int money = *c->GetParameter(player_stat::kMoneyWon);
            if (c->outcome == 2 || c->outcome == 3) money += c->totalScore;
            SetText(PLAYER_STATS[16], Dollars(money).c_str());
            Show(PLAYER_STATS[15]);
        }
    }
    static const char* const outcomes[] = {nullptr, "LOST_THE_GAME", "ADVANCE_TO_TIEBREAK", "ADVANCE_TO_BONUS",
                                           "WON_THE_GAME"};
    if (c->outcome >= 1 && c->outcome <= 4)
        if (ctrl_text* line = dynamic_cast<ctrl_text*>(PLAYER_STATS[17]))
            if (text* t = TXT.FindText("%s", outcomes[c->outcome])) {
                line->RefreshLines(t);
            }
    for (int entry : {4, 5, 6}) Hide(PLAYER_STATS[entry]);
    if (c->podium >= 1 && c->podium <= 3) Show(PLAYER_STATS[3 + c->podium]);
    // A button goes with its label.
    ShowButton(PLAYER_STATS[23], false);
    ShowButton(PLAYER_STATS[24], false);
    ShowButton(PLAYER_STATS[25], true);
    if (GAMEPLAY.LastStatsPageShown() && GAMEPLAY.GameOver() && !GAMEPLAY.RoadTripGoesOn()) {
        ShowButton(PLAYER_STATS[23], true);
        ShowButton(PLAYER_STATS[24], true);
        ShowButton(PLAYER_STATS[25], false);
    }
    if (c->recentTrophies.count) {
        for (int entry : {19, 20}) Show(PLAYER_STATS[entry]);
        // Its details wait until the trophy is pointed at.
        Hide(PLAYER_STATS[22]);
        for (int entry : {18, 21}) ShowButton(PLAYER_STATS[entry], true);
        // The details stand off the trophy by its "dist".
        if (ctrl_trophy* trophy = dynamic_cast<ctrl_trophy*>(PLAYER_STATS[19]))
            if (PLAYER_STATS[22])
                PLAYER_STATS[22]->MoveTo(trophy->pos + vertex(trophy->dist[0], trophy->dist[1], trophy->dist[2]));
        PlayerStatsChangeTrophy(nullptr, "0");
    } else {
        for (int entry : {19, 20, 22}) Hide(PLAYER_STATS[entry]);
        for (int entry : {18, 21}) ShowButton(PLAYER_STATS[entry], false);
    }
    return true;
}

bool ShowNextPlayer(void*, const char*) {
    if (GAMEPLAY.MoreStatsPages()) {
        // The window is open: it closes and opens again, and its opening
        // fills the next page. Opening it over itself would stack it twice.
        group* stats = GUI.FindWindowA("PLAYER_STATS");
        if (stats && GUI.top == stats)
            GUI.ChangeActiveWindow("PLAYER_STATS");
        else
            GUI.OpenWindow("PLAYER_STATS");
        return true;
    }
    if (GAMEPLAY.GameOver() && GAMEPLAY.RoadTripGoesOn()) {
        AUDIO.TerminateExistingSounds();
        GUI.ChangeScreen("MENU");
        // The map in place of the main menu (never over it), showing the
        // next leg.
        GotoRoadTrip(nullptr, nullptr);
        GUI.ChangeActiveWindow("ROAD_TRIP_WND");
        return true;
    }
    // The statistics window makes way for the round that follows.
    GUI.CloseActiveWindow();
    GAMEPLAY.InitRoundAfterStats();
    return true;
}

bool PlayerStatsChangeTrophy(void* sender, const char* argument) {
    tZTRPlayer* c = GAMEPLAY.StatsPageShown();
    if (!c || !c->recentTrophies.count) return true;
    int k = 0;
    if (!ReadNumber(argument, -1000, 1000, &k)) return true;
    const int wanted = sender ? curr_trophy - k : k;
    // A step past either end of the list stays on the trophy shown.
    if (wanted < 0 || wanted >= static_cast<int>(c->recentTrophies.count)) return true;
    curr_trophy = wanted;
    tPlayerTrophy* e = RecentTrophy(c, curr_trophy);
    tTrophies* d = e ? GAME.trophies.GetTrophy(e->key) : nullptr;
    control* view = PLAYER_STATS[19];
    if (d && view && d->texture) {
        view->Release();
        free(view->texture);
        view->texture = strdup(d->texture);
        view->Load();
    }
    // A trophy of the contestant's list is one he has won: its won look.
    if (ctrl_trophy* trophy = dynamic_cast<ctrl_trophy*>(view)) trophy->Activate(0);
    ShowButton(PLAYER_STATS[18], curr_trophy != 0);
    ShowButton(PLAYER_STATS[21], curr_trophy != static_cast<int>(c->recentTrophies.count) - 1);
    return true;
}

bool PlayerStatsHoverTrophy(void*, const char*) {
    tZTRPlayer* c = GAMEPLAY.StatsPageShown();
    tPlayerTrophy* e = RecentTrophy(c, curr_trophy);
    tTrophies* d = e ? GAME.trophies.GetTrophy(e->key) : nullptr;
    if (!d) return true;
    Show(PLAYER_STATS[22]);
    Hide(TROPHY_DETAILS[1]);
    Show(TROPHY_DETAILS[0]);
    for (int i : {2, 3})
        if (ctrl_text* line = dynamic_cast<ctrl_text*>(TROPHY_DETAILS[i])) {
            line->RefreshLines(i == 2 ? d->name : d->message);
        }
    tDate date = e->date;
    SetText(TROPHY_DETAILS[5], date.ReturnConvertedDate());
    // A trophy of this game has its day, whatever the trophy room hid last.
    Show(TROPHY_DETAILS[4]);
    Show(TROPHY_DETAILS[5]);
    return true;
}

bool PlayerStatsEndHoverTrophy(void*, const char*) {
    Hide(PLAYER_STATS[22]);
    return true;
}
