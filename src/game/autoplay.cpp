#include "game/autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gui/Control.h"
#include "engine/gui/GUI.h"
#include "engine/gui/Triggers.h"
#include "engine/Video.h"
#include "engine/gui/ctrl_button.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/triggers/menu_triggers.h"

namespace autoplay {

namespace {

const int kComputerList = 1;
const int kGameOver = 13;
// How long a window stays before its button is pressed, seconds.
const float kWindowPause = 0.8f;
// A round screen with no window whose turn state does not change for this
// long is reported once (something waits for an input that never comes).
const float kStuckAfter = 120.0f;

struct State {
    Mode mode = kOff;
    int gamesWanted = 0;
    int gamesPlayed = 0;
    bool started = false;  // a game was started from the menu
    bool changing = false; // the round screen was asked for and is not up yet
    group* window = nullptr;
    float windowTime = 0;
    int lastTurn = -1;
    float turnTime = 0;
    bool stuckReported = false;
    bool failed = false;   // stopped: there was nothing to play
};
State sState;

bool Named(const group* g, const char* name) { return g && g->name && !strcmp(g->name, name); }

bool Pressable(control* c) {
    ctrl_button* b = dynamic_cast<ctrl_button*>(c);
    // Not while it opens or closes: a closing window's button pressed again
    // would move the game on twice.
    return b && b->onPress && b->IsLoaded() && !b->HasFlags(CF_HIDDEN | CF_DISABLED) &&
           (b->state == CS_IDLE || b->state > CS_CLOSED);
}

bool Press(group* g, const char* controlName) {
    control* c = g->FindControl(controlName);
    if (!Pressable(c)) return false;
    static_cast<ctrl_button*>(c)->onPress->Execute(c);
    return true;
}

// Three computer contestants, one of each level when the list mixes them,
// their podiums turning with every game.
void ChooseComputers(tZTRPlayer* out[3], int game) {
    const int count = static_cast<int>(GAME.players.GetNoPlayers(kComputerList));
    for (int slot = 0; slot < 3; ++slot) {
        const int seat = (slot + game) % 3;
        out[slot] = count ? GAME.players.GetZtrPlayer((3 * game + seat) % count, kComputerList) : nullptr;
    }
}

// Seats the three contestants of the next game: the first is the game's
// first player, the other two his opponents (whom a new game, from the menu
// or played again, takes). False when one is missing.
bool Seat(tZTRPlayer* const players[3]) {
    if (!players[0] || !players[1] || !players[2]) return false;
    players[0]->opponents[0] = players[1];
    players[0]->opponents[1] = players[2];
    GAMEPLAY.players[0] = players[0];
    fprintf(stderr, "autoplay: game %d starts: %s, %s, %s\n", sState.gamesPlayed + 1, players[0]->GetName(),
            players[1]->GetName(), players[2]->GetName());
    return true;
}

// Ends the program with a failure: the games cannot be played, and waiting
// at the menu for ever would say nothing.
void Stop(const char* why) {
    fprintf(stderr, "autoplay: nothing to play: %s\n", why);
    sState.failed = true;
    GAME.quit = true;
}

void StartGame() {
    tZTRPlayer* players[3] = {nullptr, nullptr, nullptr};
    if (sState.mode == kComputers && GAME.players.GetNoPlayers(kComputerList) == 0) {
        char why[1200];
        snprintf(why, sizeof(why), "no computer contestants were read from <%s>", GAME.AIPath());
        Stop(why);
        return;
    }
    if (sState.mode == kComputers) {
        ChooseComputers(players, sState.gamesPlayed);
    } else {
        // The player needs a profile: without one yet, one is made.
        if (!GAME.FirstPlayer()) {
            tZTRPlayer* player = new tZTRPlayer(0u);
            player->SetName("Player");
            GAME.players.AddPlayer(player, 0);
            GAME.SetFirstPlayer(player);
        }
        players[0] = GAME.FirstPlayer();
        players[1] = GAME.players.GetZtrPlayer(1, kComputerList);
        players[2] = GAME.players.GetZtrPlayer(2, kComputerList);
    }
    if (!Seat(players)) return;
    // As the menu starts it: the menu music stops first.
    ::StartGame(nullptr, "GROUP_PLAY");
    sState.started = true;
    sState.changing = true;
    GUI.ChangeScreen("ROUND_WND");
}

// A line of the process's status in kB ("VmRSS:", "VmHWM:"; 0 when it
// cannot be read).
long StatusKb(const char* key) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (!strncmp(line, key, n)) kb = atol(line + n);
    fclose(f);
    return kb;
}

// Starts the peak resident size (VmHWM) over from the resident size now, so
// the next report gives the next game's own peak.
void ResetPeakResident() {
    FILE* f = fopen("/proc/self/clear_refs", "w");
    if (!f) return;
    fputs("5", f);
    fclose(f);
}

void ReportGame() {
    ++sState.gamesPlayed;
    fprintf(stderr, "autoplay: game %d over (%.0f s played):", sState.gamesPlayed, GAMEPLAY.gameTime);
    for (tZTRPlayer* p : GAMEPLAY.players)
        if (p)
            fprintf(stderr, " %s (level %d) %d rounds $%d;", p->GetName(), p->ai ? p->ai->GetAIType() : -1,
                    p->roundsWon, p->totalScore);
    fprintf(stderr, " resident %ld kB, peak %ld kB\n", StatusKb("VmRSS:"), StatusKb("VmHWM:"));
    ResetPeakResident();
}

// Presses the button that moves a window on.
void PressThrough(group* top) {
    if (Named(top, "PLAYER_STATS")) {
        if (Press(top, "next_page")) return;  // the next page
        if (GAMEPLAY.turnState == kGameOver && Pressable(top->FindControl("play_again"))) {
            ReportGame();
            if (Finished()) {
                GAME.quit = true;
                return;
            }
            // A new game: playing again replays the contestants seated, so
            // the next three sit down first.
            tZTRPlayer* next[3];
            ChooseComputers(next, sState.gamesPlayed);
            Seat(next);
            Press(top, "play_again");
        }
        return;
    }
    if (top->name && !strncmp(top->name, "START_", 6))
        fprintf(stderr, "autoplay: game %d, %s at frame %d (%.0f s played)\n", sState.gamesPlayed + 1, top->name,
                VIDEO.frameCount, GAMEPLAY.gameTime);
    if (Named(top, "ESCAPE_WND")) {
        GUI.CloseActiveWindow();
        return;
    }
    Press(top, "go");
}

void WatchTurns(float step) {
    if (GAMEPLAY.turnState != sState.lastTurn) {
        sState.lastTurn = GAMEPLAY.turnState;
        sState.turnTime = 0;
        sState.stuckReported = false;
        return;
    }
    sState.turnTime += step;
    if (sState.turnTime > kStuckAfter && !sState.stuckReported) {
        fprintf(stderr, "autoplay: no progress for %.0f s in turn state %d (round type %d)\n", sState.turnTime,
                GAMEPLAY.turnState, GAMEPLAY.roundType);
        sState.stuckReported = true;
    }
}

}  // namespace

Mode ModeFromEnvironment() {
    const char* v = getenv("ZANTRIO_AUTOPLAY");
    if (!v) return kOff;
    if (!strcmp(v, "computers")) return kComputers;
    if (!strcmp(v, "group")) return kGroup;
    return kOff;
}

void Start(Mode mode, int games) {
    sState = State();
    sState.mode = mode;
    sState.gamesWanted = games > 0 ? games : 0;
    // Computers need no one to watch them: the game runs as fast as frames
    // are drawn, each counting as the longest step the game takes.
    VIDEO.fixedFrameTime = mode == kComputers ? 1.0f / 35.0f : 0.0f;
    if (mode == kComputers) VIDEO.SetVSync(false);
}

int GamesPlayed() { return sState.gamesPlayed; }

bool Failed() { return sState.failed; }

bool Finished() { return sState.gamesWanted > 0 && sState.gamesPlayed >= sState.gamesWanted; }

void Frame() {
    if (sState.mode == kOff) return;
    const float step = VIDEO.FrameStep();
    group* screenNow = GUI.currentScreen;
    group* top = GUI.top;
    const bool windowOpen = top && top != screenNow;

    if (sState.changing) {
        if (!Named(screenNow, "ROUND_WND")) return;
        sState.changing = false;
    }
    if (Named(screenNow, "MENU")) {
        // A game that fell back to the menu before its end could not go on
        // (no puzzle for a round): the next would fall back the same way.
        if (sState.mode == kComputers && sState.started) {
            const char* why = GAMEPLAY.puzzle.error[0] ? GAMEPLAY.puzzle.error : "the game went back to the menu";
            char text[1200];
            snprintf(text, sizeof(text), "game %d could not go on: %s", sState.gamesPlayed + 1, why);
            Stop(text);
            return;
        }
        // Computers go back to the round screen whenever the menu shows; the
        // group player is taken there once.
        if (sState.mode == kComputers || !sState.started) StartGame();
        return;
    }
    if (sState.mode != kComputers || !Named(screenNow, "ROUND_WND")) return;

    if (!windowOpen) {
        sState.window = nullptr;
        WatchTurns(step);
        return;
    }
    if (top != sState.window) {
        sState.window = top;
        sState.windowTime = 0;
    }
    sState.windowTime += step;
    if (sState.windowTime < kWindowPause) return;
    sState.windowTime = 0;
    PressThrough(top);
}

}  // namespace autoplay
