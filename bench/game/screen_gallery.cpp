// The gallery: every screen and every window of the generated data drawn by
// the real game into an offscreen buffer and written as <outdir>/<NAME>.png,
// so the whole game's screens can be looked at in a minute.
//
//   zantrio_gallery [outdir] [NAME...]
//
// A sample profile ("Sam", a few trophies, a high score in each table)
// stands in for the player. The menu's windows open over the menu screen,
// the round's windows over a quick-play round in play (Sam and two computer
// contestants, a puzzle on the board), each as the game opens it (its own
// opening triggers fill it, and the round-won windows are filled by the
// game's own function with the sample winner's money) and drawn once its
// opening is over. Plain groups show inside the windows that embed them:
// groups.txt in outdir says where.
// With names given, only those screens and windows are drawn.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/triggers/menu_modes.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/puzzle_calendar.h"
#include "game/triggers/stats_triggers.h"
#include "game/screens/gui_elements_table.h"
#include "game/screens/round_screen_port.h"
#include "offscreen_context.h"
#include "support/frame_shot.h"
#include "support/game_session.h"

namespace {

using bench::kHeight;
using bench::kWidth;

std::string g_out;
std::set<std::string> g_only;
int g_written = 0, g_failed = 0;

bool Wanted(const std::string& name) { return g_only.empty() || g_only.count(name) > 0; }

// Every shown control of the environment has finished opening (a hidden
// one waits to open until it is shown).
bool Opened(group* g) {
    if (!g) return false;
    // A control hidden while it opened (by the window's own opening) is not
    // run, so it never finishes opening: it is not waited for.
    for (unsigned i = 0; i < g->controlCount; ++i)
        if (g->controls[i]->state == CS_OPENING && !g->controls[i]->HasFlags(CF_HIDDEN)) return false;
    return true;
}

void Write(const std::string& name) {
    setenv("ZANTRIO_SHOT_DIR", g_out.c_str(), 1);
    test::ReadFrame(kWidth, kHeight, name);
    unsetenv("ZANTRIO_SHOT_DIR");
    ++g_written;
}

void Miss(const std::string& name, const char* why) {
    ++g_failed;
    fprintf(stderr, "gallery: %s: %s\n", name.c_str(), why);
}

// The contestant a round-won window names: the one on its podium (red,
// yellow, blue), a computer contestant for the computer's window, the
// sample player for the others.
tZTRPlayer* WinnerOf(const std::string& window) {
    const char* const podiums[] = {"RED_WIN_ROUND", "YELLOW_WIN_ROUND", "BLUE_WIN_ROUND"};
    for (int k = 0; k < 3; ++k)
        if (window == podiums[k] && GAMEPLAY.players[k]) return GAMEPLAY.players[k];
    if (window == "AI_WIN_ROUND")
        for (tZTRPlayer* p : GAMEPLAY.players)
            if (p && p->ai) return p;
    return GAME.FirstPlayer();
}

// The money of the moment a round window shows (a round won, the jackpot,
// a bonus prize), set as play would have set it before the window opens;
// Restore puts the round back as it was.
struct RoundMoment {
    tZTRPlayer* winner = nullptr;
    int roundScore = 0, totalScore = 0, jackpot = 0, wedgeValue = 0;

    void Set(const std::string& window) {
        jackpot = GAMEPLAY.jackpot;
        wedgeValue = GAMEPLAY.wedgeValue;
        if (window.find("WIN_ROUND") != std::string::npos && (winner = WinnerOf(window))) {
            roundScore = winner->roundScore;
            totalScore = winner->totalScore;
            winner->roundScore = 2750;
            winner->totalScore = 8450;
            if (window == "WIN_ROUND_JACKPOT") {
                GAMEPLAY.jackpot = 12500;
                winner->totalScore = 18750;
            }
            FillWinWindow(window.c_str(), winner);
        }
        // The bonus prize the envelope held.
        if (window == "BONUS_SHOW_MONEY") GAMEPLAY.wedgeValue = 25000;
    }
    void Restore() {
        if (winner) {
            winner->roundScore = roundScore;
            winner->totalScore = totalScore;
        }
        winner = nullptr;
        GAMEPLAY.jackpot = jackpot;
        GAMEPLAY.wedgeValue = wedgeValue;
    }
};

// Frames until the named window is on top and opened, a few more for the
// panel's grow and the texts' fade, then the picture.
void Shoot(test::GameSession& session, const std::string& name, const std::string& top) {
    if (session.FramesUntil([&] { return session.Top() == top && Opened(GUI.top); }, 600) < 0) {
        Miss(name, ("never opened (on top: <" + session.Top() + ">)").c_str());
        return;
    }
    session.FramesUntil([] { return false; }, 20);
    if (session.Top() != top) {
        Miss(name, ("closed by itself (on top: <" + session.Top() + ">)").c_str());
        return;
    }
    Write(name);
}

// Closes every window over the current screen.
void CloseAll(test::GameSession& session) {
    for (int i = 0; i < 8 && !session.Top().empty(); ++i) {
        GUI.CloseActiveWindow();
        session.FramesUntil([&] { return GUI.changes.count == 0; }, 300);
    }
}

// The sample player: a profile with a look, three trophies won and a score
// in every table.
tZTRPlayer* SamplePlayer() {
    tZTRPlayer* sam = new tZTRPlayer(0u);
    sam->SetName("Sam");
    GAME.players.AddPlayer(sam, 0);
    GAME.SetFirstPlayer(sam);
    for (int key : {0, 3, 7}) sam->AddTrophy(key);
    for (int type = 0; type < 4; ++type) GAME.AddHighScore(sam, 12500 + 1000 * type, type);
    // Two opponents for group play, a road trip two cities on, and a
    // calendar begun on the first of last month, two days of this one played.
    sam->SetOpponent(1, GAME.players.GetZtrPlayer(0, 1), 0);
    sam->SetOpponent(2, GAME.players.GetZtrPlayer(1, 1), 1);
    if (menu_modes::SetNoCities(5)) {
        sam->citiesPlayed = 2;
        GotoRoadTrip(nullptr, nullptr);
    }
    sam->created.SetDate();
    sam->created.day = 1;
    if (--sam->created.month < 1) {
        sam->created.month = 12;
        --sam->created.year;
    }
    AssignPuzzles(sam);
    tDate today;
    today.SetDate();
    const int block = today.year - sam->created.year;
    for (int day = 0; day < 3 && day < today.day - 1; day += 2) {
        const int index = menu_modes::GetYearDay(today.month - 1, day, menu_modes::VerifyIfBisYear(today.year));
        if (index >= 0) sam->dayPuzzles[block][index].money = 4250 + 3000 * day;
    }
    return sam;
}

// The statistics page of the sample player at the end of a game: his
// podium, total, rounds won and time, the bonus round ahead, his trophies.
void SampleStatsPage() {
    tZTRPlayer* sam = GAME.FirstPlayer();
    if (!sam) return;
    sam->podium = 1;
    sam->totalScore = 18750;
    sam->roundsWon = 3;
    sam->outcome = 3;
    GAMEPLAY.gameTime = 341;
    GAMEPLAY.standings.DeleteAll();
    GAMEPLAY.standings.New(sam);
    GAMEPLAY.statsPage = 0;
}

// The toss-up instructions lie among the round's windows in the table but
// open in the menu, from group play.
bool IsMenuWindow(size_t i, size_t firstMenuWindow) {
    return i >= firstMenuWindow || !strcmp(gui_elements::kWindows[i].name, "TOSSUP_INSTRUCTIONS");
}

// The menu's windows, each over the menu screen.
void MenuWindows(test::GameSession& session, size_t firstMenuWindow) {
    for (size_t i = 0; i < static_cast<size_t>(gui_elements::kWindowCount); ++i) {
        const std::string name = gui_elements::kWindows[i].name;
        if (!IsMenuWindow(i, firstMenuWindow) || !Wanted(name)) continue;
        if (session.Screen() != "MENU") {
            GUI.ChangeScreen("MENU");
            session.FramesUntil([&] { return session.Screen() == "MENU" && GUI.changes.count == 0; }, 600);
        }
        CloseAll(session);
        if (name == "EDIT_PROFILE") {
            // The look editor shows the sample player's look, as the main
            // menu's button opens it.
            GUI.OpenWindow("MAIN_MENU");
            session.FramesUntil([&] { return GUI.changes.count == 0; }, 300);
            OpenEditProfile(nullptr, "CURRENT");
        } else {
            GUI.OpenWindow(name.c_str());
        }
        Shoot(session, name, name);
    }
    if (Wanted("MENU")) {
        GUI.ChangeScreen("MENU");
        Shoot(session, "MENU", "MAIN_MENU");
    }
}

// A quick-play round with the sample player to move, whatever window the
// round opened with closed; false when the round never came.
bool EnterRound(test::GameSession& session) {
    GAMEPLAY.gameMode = 0;
    GUI.ChangeScreen("ROUND_WND");
    if (session.FramesUntil([&] { return session.Screen() == "ROUND_WND"; }, 600) < 0) return false;
    // The round's start window: pressed as the player would.
    group* start = nullptr;
    session.FramesUntil(
        [&] {
            start = session.Top().compare(0, 6, "START_") == 0 ? GUI.FindWindowA(session.Top().c_str()) : nullptr;
            return start != nullptr && Opened(start);
        },
        900);
    if (start)
        if (ctrl_button* go = dynamic_cast<ctrl_button*>(start->FindControl("go")))
            if (go->onPress) go->onPress->Execute(go);
    session.FramesUntil([&] { return session.Top().empty(); }, 600);
    session.FramesUntil([] { return false; }, 120);  // the board's opening wave
    return true;
}

void RoundWindows(test::GameSession& session, size_t firstMenuWindow) {
    bool any = Wanted("ROUND_WND") || Wanted("ESCAPE_WND_OVER_PLAYER_STATS");
    for (size_t i = 0; i < firstMenuWindow; ++i) any |= !IsMenuWindow(i, firstMenuWindow) && Wanted(gui_elements::kWindows[i].name);
    if (!any) return;
    if (!EnterRound(session)) {
        Miss("ROUND_WND", "the round screen never opened");
        return;
    }
    if (Wanted("ROUND_WND")) {
        if (session.Top().empty())
            Write("ROUND_WND");
        else
            Miss("ROUND_WND", ("a window stayed open: <" + session.Top() + ">").c_str());
    }
    for (size_t i = 0; i < firstMenuWindow; ++i) {
        const std::string name = gui_elements::kWindows[i].name;
        if (IsMenuWindow(i, firstMenuWindow) || !Wanted(name)) continue;
        if (session.Screen() != "ROUND_WND") {
            Miss(name, ("the round was left for <" + session.Screen() + ">").c_str());
            continue;
        }
        CloseAll(session);
        if (name == "PLAYER_STATS") SampleStatsPage();
        // Filled as the game fills them: the round-won windows by the end
        // of the round, the others by the round's own opening of them (the
        // category of a round's start, the contestant a question asks).
        RoundMoment moment;
        moment.Set(name);
        rules::RoundScreenPort().OpenWindow(name.c_str());
        Shoot(session, name, name);
        moment.Restore();
    }
    // The pause window over the statistics page (its Escape key opens it
    // there): the one window stacked on another that the round shows.
    const std::string paused = "ESCAPE_WND_OVER_PLAYER_STATS";
    if (Wanted(paused) && session.Screen() == "ROUND_WND") {
        CloseAll(session);
        SampleStatsPage();
        GUI.OpenWindow("PLAYER_STATS");
        session.FramesUntil([&] { return session.Top() == "PLAYER_STATS" && Opened(GUI.top); }, 600);
        GUI.OpenWindow("ESCAPE_WND");
        Shoot(session, paused, "ESCAPE_WND");
    }
    CloseAll(session);
}

// The intro screens last: they lead on to the menu by themselves.
void IntroScreens(test::GameSession& session) {
    for (const auto& s : gui_elements::kScreens) {
        const std::string name = s.name;
        if (name == "MENU" || name == "ROUND_WND" || !Wanted(name)) continue;
        GUI.ChangeScreen(name.c_str());
        if (session.FramesUntil([&] { return session.Screen() == name && Opened(GUI.currentScreen); }, 120) < 0) {
            Miss(name, "never opened");
            continue;
        }
        session.FramesUntil([] { return false; }, 6);
        if (session.Screen() == name)
            Write(name);
        else
            Miss(name, "left before it could be drawn");
    }
}

// Where each plain group shows: the screens and windows whose controls
// embed it, directly or through another group.
void ListGroups() {
    FILE* f = fopen((g_out + "/groups.txt").c_str(), "w");
    if (!f) return;
    fprintf(f, "# plain group: the screens and windows it shows in\n");
    for (const auto& g : gui_elements::kPlainGroups) {
        group* plain = GUI.FindGroup(g.name);
        std::string hosts;
        for (group** list : {GUI.screens, GUI.windows})
            for (int i = 0; list[i]; ++i)
                if (plain && list[i]->Embeds(plain)) hosts += std::string(" ") + list[i]->name;
        fprintf(f, "%s:%s\n", g.name, hosts.empty() ? " (in no screen or window of the data)" : hosts.c_str());
    }
    fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    g_out = argc > 1 ? argv[1] : "gallery";
    for (int i = 2; i < argc; ++i) g_only.insert(argv[i]);
    if (mkdir(g_out.c_str(), 0755) != 0 && errno != EEXIST) {
        fprintf(stderr, "gallery: cannot make %s: %s\n", g_out.c_str(), strerror(errno));
        return 1;
    }
    if (g_out[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof(here))) g_out = std::string(here) + "/" + g_out;
    }
    bench::OffscreenContext gl;
    if (!gl.Ok()) {
        fprintf(stderr, "gallery: %s\n", gl.Error().c_str());
        return 1;
    }
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) {
        fprintf(stderr, "gallery: %s\n", session.Error().c_str());
        return 1;
    }
    if (session.FramesUntil([&] { return session.Screen() == "MENU"; }, 1200) < 0) {
        fprintf(stderr, "gallery: the menu screen never opened\n");
        return 1;
    }
    SeededRandom random(7);
    SetRandomSource(&random);
    SamplePlayer();
    // The windows before the first menu window belong to the round screen.
    size_t firstMenuWindow = 0;
    while (firstMenuWindow < static_cast<size_t>(gui_elements::kWindowCount) &&
           strcmp(gui_elements::kWindows[firstMenuWindow].name, "ENTER_NAME") != 0)
        ++firstMenuWindow;
    ListGroups();
    MenuWindows(session, firstMenuWindow);
    RoundWindows(session, firstMenuWindow);
    IntroScreens(session);
    SetRandomSource(nullptr);
    printf("gallery: %d pictures in %s (%s)%s\n", g_written, g_out.c_str(), gl.Renderer().c_str(),
           g_failed ? ", some missing (above)" : "");
    return g_failed ? 2 : 0;
}
