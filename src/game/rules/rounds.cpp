// Game starts, round set-up and the round sequence, winning a round, the
// wrap-up at the end of a game, and the podium and wheel display that goes
// with them.
#include <cstdio>
#include <cstring>

#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/gameplay_port.h"

using namespace rules;

namespace {

GameplayPort& P() { return Port(); }

// Indexed directly by roundType, so the order of the names must follow the round type values 0 to
// 6. OpenRoundStartPopup checks that range before it reads the table.
const char* const kRoundStartWindows[7] = {"START_TOSSUP1000",   "START_TOSSUP2000",   "START_ROUND1",
                                           "START_JACKPOTROUND", "START_MISTERYROUND", "START_BONUSROUND",
                                           "START_TIEBREAK"};

// The special-wedge overlays of each round, entries 0-9: S shown, H hidden,
// - unchanged, F shown while the FREE SPIN wedge is on the wheel, M shown
// while no mystery has been drawn.
struct OverlayPlan {
    // Each plan string needs one character for each of the ten entries, because ApplyOverlays
    // reads positions 0 to 9 without looking at the length.
    const char* mainWheel;
    const char* zoomWheel;
};
const OverlayPlan kFirstRoundOverlays = {"SSHHHHFHHS", "SSHHHHFHHS"};
// The dashes leave the main wheel as the previous round left it, while the zoomed wheel gets the
// same overlays as the first round.
const OverlayPlan kTossupOverlays = {"----------", "SSHHHHFHHS"};
const OverlayPlan kJackpotOverlays = {"HHSHHHFSSS", "HHSHHHFSSS"};
// Entry 9 is unchanged on the main wheel but shown on the zoomed one, so after a jackpot round,
// whose plan shows entry 9 on both, the two still agree.
const OverlayPlan kMysteryOverlays = {"-HSSMMFHH-", "-HSSMMFHHS"};

}  // namespace

// ---------------------------------------------------------------------------
// Game start

void tGameplay::StartGame() {
    // Nothing of an earlier game may run on: its timers, its pause.
    StopAllTimers();
    // Zero means the FREE SPIN wedge is on the wheel: ApplyOverlays shows the F entries only for
    // this value.
    freeSpinState = 0;
    jackpotWinner = 0;
    roundStarter = nullptr;
    standings.DeleteAll();
    statsPage = 0;
}

// Sets up a game for one contestant and goes straight to ROUND_1, without the toss-ups of a group
// game. The state set here must be complete before the round starts, since the round set-up reads
// it.
void tGameplay::StartSingleGame(int turns) {
    StartGame();
    tZTRPlayer* p = players[0];
    // Empty slots are how the rest of the code knows that nobody stands there; the loops over
    // players skip null entries.
    players[1] = players[2] = nullptr;
    playerCount = 1;
    // No profile to play (the round screen opened on its own): nothing
    // starts, the screen stays as it is.
    if (!p) return;
    p->podium = 1;
    p->totalScore = 0;
    p->roundsWon = 0;
    p->hasFreeSpin = false;
    p->outcome = 0;
    currentPlayer = p;
    roundStarter = p;
    // Has to be set before the round starts, because CommonInitRound copies it into turnsLeft.
    turnsPerRound = turns;
    P().SetView(1, p);
    P().SetView(2, nullptr);
    P().SetView(3, nullptr);
    InitRound_ROUND_1();
}

// The reset and playerCount = 3 take effect even when a slot is empty, but then no round is
// started. With all three present, the game opens with the first toss-up.
void tGameplay::StartGroupGame() {
    StartGame();
    playerCount = 3;
    if (!players[0] || !players[1] || !players[2]) return;  // a group game needs all three
    for (int k = 0; k < 3; ++k) {
        tZTRPlayer* p = players[k];
        // The podium number is the slot index plus one. NextStarter relies on this to find the
        // contestant who follows.
        p->podium = k + 1;
        p->totalScore = 0;
        p->roundsWon = 0;
        p->hasFreeSpin = false;
        p->outcome = 0;
        P().SetView(k + 1, p);
    }
    currentPlayer = players[0];
    roundStarter = players[0];
    // A negative count means no turn limit: WriteTurnsLeft shows a blank for it, and the
    // end-of-game tests look for exactly 0.
    turnsPerRound = -1;
    InitRound_TOSSUP_1000();
}

void tGameplay::InitializeQuickPlay() { StartSingleGame(5); }

void tGameplay::InitializeAlonePlay() {
    // The menu chose the turns; a value that would end the game before it
    // starts keeps the default.
    StartSingleGame(turnsPerRound == 0 || turnsPerRound < -1 ? 3 : turnsPerRound);
}

void tGameplay::InitializePuzzleDay() { StartSingleGame(5); }
void tGameplay::InitializeGroupPlay() { StartGroupGame(); }
void tGameplay::InitializeRoadTripPlay() { StartGroupGame(); }

namespace {

// A computer contestant by its position in the list; null outside it.
tZTRPlayer* ComputerAt(int position) {
    // Must come before the cast, which would turn -1 into a very large unsigned position.
    if (position < 0) return nullptr;
    return GAME.players.GetZtrPlayer(static_cast<unsigned>(position), 1);
}

}  // namespace

// Fills the contestant slots for the chosen mode, then hands over to that mode's initializer,
// which sets up the first round before it returns. The assignments after the switch therefore run
// once the first round is already prepared.
void tGameplay::StartGameOfMode() {
    paused = false;
    // Must be true while the initializer runs: CommonInitRound then plays the chant and starts the
    // first-round timer instead of opening the round's popup.
    firstRound = true;
    freeSpinState = 0;
    // With no contestant chosen, the first entry of list 0 is taken; if that list is empty too, a
    // new profile named "Player" is created and added to it.
    if (!players[0]) GAME.SetFirstPlayer(GAME.players.GetZtrPlayer(0, 0));
    if (!players[0]) {
        tZTRPlayer* made = new tZTRPlayer(0u);
        made->SetName("Player");
        made->created.SetDate();
        GAME.players.AddPlayer(made, 0);
        GAME.SetFirstPlayer(made);
    }
    tZTRPlayer* first = players[0];
    switch (gameMode) {
        case GM_QUICK_PLAY:
            InitializeQuickPlay();
            break;
        case GM_PLAY_ALONE:
            InitializeAlonePlay();
            break;
        case GM_ROAD_TRIP:
            // The city indexes arrays of opponents, so it is checked first. Outside 0 to 9, slots
            // 1 and 2 keep their earlier contestants; an opponent position with no computer player
            // gives null, and StartGroupGame then starts no round.
            if (first && city >= 0 && city < 10) {
                players[1] = ComputerAt(first->cityOpponents1[city]);
                players[2] = ComputerAt(first->cityOpponents2[city]);
            }
            InitializeRoadTripPlay();
            break;
        case GM_GROUP_PLAY:
            if (first) {
                // Either opponent may be null here; StartGroupGame checks for that and starts no
                // round.
                players[1] = first->opponents[0];
                players[2] = first->opponents[1];
            }
            InitializeGroupPlay();
            break;
        case GM_PUZZLE_OF_THE_DAY:
            InitializePuzzleDay();
            break;
        default:
            break;
    }
    // Limited to 0 to 3 because the loop below indexes the three player slots.
    int count = playerCount < 0 ? 0 : playerCount > 3 ? 3 : playerCount;
    for (int slot = 0; slot < count; ++slot)
        if (players[slot]) players[slot]->outcome = 0;
    // Cleared only after the first round has been set up, so that each later round opens its start
    // popup.
    firstRound = false;
    jackpotWinner = 0;
    gameTime = 0;
}

// Accepts -1 for no limit, or 1 to 99. Other values, such as 0 or 100, are ignored and the earlier
// choice stays.
void tGameplay::ChooseTurnsPerRound(int turns) {
    if (turns == -1 || (turns >= 1 && turns <= 99)) turnsPerRound = turns;
}

// ---------------------------------------------------------------------------
// Rounds

bool tGameplay::LoadRoundPuzzle() {
    tZTRPlayer* first = players[0];
    // Stays null unless the mode is puzzle of the day and both calendar indexes are in range,
    // which also keeps the array access below within bounds.
    const char* dayKey = nullptr;
    if (gameMode == GM_PUZZLE_OF_THE_DAY && first && dayPuzzleYear >= 0 && dayPuzzleYear < tZTRPlayer::kCalendarYears &&
        dayPuzzleDay >= 0 && dayPuzzleDay < tZTRPlayer::kCalendarDays)
        dayKey = first->dayPuzzles[dayPuzzleYear][dayPuzzleDay].key;
    return P().LoadPuzzle(puzzle, first, gameMode, roundType, city, dayKey);
}

// Clears what belongs to a single round. The free spin is left alone because it carries over
// between rounds, and totalScore is not touched.
void tGameplay::ClearRoundCards() {
    for (tZTRPlayer* p : players)
        if (p) {
            p->hasMystery = false;
            p->hasTenK = false;
            p->roundScore = 0;
        }
}

// A negative count, meaning no limit, is written as an empty text instead of a number.
static void WriteTurnsLeft(int turnsLeft) {
    char text[16] = "";
    if (turnsLeft >= 0) snprintf(text, sizeof(text), "%d", turnsLeft);
    P().SetText(kTurnsLeft, 0, text);
}

// Shared set-up for each round type. The caller must set roundType first, as it decides the
// puzzle, the popup, the gauge and the views. On false no puzzle was loaded and the game has been
// abandoned, so the caller must return without doing its own set-up.
bool tGameplay::CommonInitRound() {
    GameplayPort& port = P();
    solvePhase = 0;
    zoomShown = spinRequested = false;
    previousTurnState = turnState;
    turnState = TS_CHOOSE_ACTION;
    roundBanked = false;
    turnsLeft = turnsPerRound;
    WriteTurnsLeft(turnsLeft);
    port.Show(kTurnsPanel, 0, true);
    DisablePodiumMessages();

    if (!LoadRoundPuzzle()) {
        StopAllTimers();
        port.AbandonGame(puzzle.error);
        return false;
    }

    // Has to come before the first-round timer is started below, or that timer would be stopped
    // with the others.
    StopAllTimers();
    // Needs the new puzzle in place, because it fills the tiles and marks the letters from
    // puzzle.chars.
    ResetGameplay();
    if (firstRound) {
        port.PlaySound("WHEEL_CHANT", kMusic);
        port.StartTimer(kTimerFirstRoundWait);
    } else {
        OpenRoundStartPopup();
    }

    gauge = port.Gauge(roundType == RT_BONUS);
    port.SetDrawn(kGauge, 0, false);
    port.SetDrawn(kGauge, 1, false);

    // The bonus round assigns the views itself, showing just the one contestant who plays it.
    if (roundType != RT_BONUS)
        for (int k = 0; k < 3; ++k) port.SetView(k + 1, players[k]);

    SetGUIState(0);
    // Nobody may buzz during set-up; StartRound gives permission once a toss-up really begins.
    for (tZTRPlayer* p : players)
        if (p) p->hasMystery = p->hasTenK = p->mayBuzz = false;

    port.StopTimer(kTimerTossupLetter);
    port.Show(kJackpotDisplay, 0, false);
    for (int slot = 1; slot <= 3; ++slot) {
        port.SetText(kPodiumScore, slot, "");
        port.Show(kPodiumScore, slot, slot == 1 || !IsSingleMode());
    }
    for (int i = 0; i < 3; ++i) port.SetState(kWheelArrow, i, 2);
    port.Show(kMainView, 0, true);
    port.Show(kMainView, 1, true);
    port.Show(kBoardFrame, 0, true);
    port.Show(kMainWheelSide, 0, true);
    port.Show(kBonusWheelSide, 0, false);
    // The podium cards and tokens (not the bonus envelope).
    for (int e = 0; e <= 20; ++e) port.Show(kWedgeAnim, e, false);
    port.SetText(kHint, 0, "");
    PlayStartRoundAnimations();
    // Slot 0 hides all three toolbars and blanks the total line. The round's own set-up then turns
    // on the toolbar it needs.
    EnablePlayerGUIToolbar(0);
    return true;
}

void tGameplay::ResetGameplay() {
    DisableZoomWheel();
    ResetPanel();
    ResetLetters();
    for (int r = 0; r < Puzzle::kRows; ++r)
        for (int c = 0; c < Puzzle::kColumns; ++c) {
            char ch = puzzle.chars[r][c];
            // Only A to Z are marked; punctuation and the '%' filler are skipped. A 'C' on the
            // board marks letters[2]. This follows ResetLetters so that the marks belong to the
            // new puzzle.
            if (ch >= 'A' && ch <= 'Z') letters[ch - 'A'].inPuzzle = true;
        }
    ClearRoundCards();
}

void tGameplay::ResetPanel() {
    GameplayPort& port = P();
    letterTileCount = 0;
    for (int k = 0; k < 56; ++k) {
        // The 56 tiles are numbered row by row, 14 to a row: tile 30 is row 2, column 2, counting
        // from 0.
        tiles[k / 14][k % 14] = port.Tile(k);
        port.SetTileState(k, 4);
        char ch = puzzle.chars[k / 14][k % 14];
        // '%' stands for a cell without a character and is sent to the tile as 0. letterTileCount
        // counts the other cells, punctuation included.
        port.SetTileLetter(k, ch == '%' ? 0 : ch);
        if (ch != '%') ++letterTileCount;
    }
}

void tGameplay::DrawBeginLetter() {
    // A board with no character has no wave to wait for.
    if (!P().StartOpeningWave()) StartRound();
}

void tGameplay::OpenRoundStartPopup() {
    if (roundType >= 0 && roundType <= 6) P().OpenWindow(kRoundStartWindows[roundType]);
    SoundsStartRound();
}

// A toss-up or the tie-break: one fixed value for the whole puzzle, no turn
// count, no highlight; the message is the round's.
static bool InitTossupRound(tGameplay& g, int type, int value) {
    g.roundType = type;
    if (!g.CommonInitRound()) return false;
    g.EnableTossupWedges();
    g.DisablePodiumHighlights();
    // This is the prize itself: WinRound adds wedgeValue to the round score when a toss-up is
    // solved.
    g.wedgeValue = value;
    P().SetText(kTurnsLeft, 0, "");
    // CommonInitRound has just shown this panel, so it can only be hidden afterwards.
    P().Show(kTurnsPanel, 0, false);
    return true;
}

void tGameplay::InitRound_TOSSUP_1000() {
    if (InitTossupRound(*this, RT_TOSSUP_1000, 1000)) UpdateMessageBar(1, "MSG_PLAY_TOSSUP1000");
}

void tGameplay::InitRound_TOSSUP_2000() {
    if (InitTossupRound(*this, RT_TOSSUP_2000, 2000)) UpdateMessageBar(1, "MSG_PLAY_TOSSUP2000");
}

void tGameplay::InitRound_TIEBREAK() {
    if (!InitTossupRound(*this, RT_TIEBREAK, 1000)) return;
    // Contestants already out (outcome 1) lose their view. This must follow CommonInitRound, which
    // assigns all three views.
    for (int k = 0; k < 3; ++k)
        if (players[k] && players[k]->outcome == 1) P().SetView(k + 1, nullptr);
    UpdateMessageBar(1, "MSG_PLAY_TIEBREAK");
}

void tGameplay::InitRound_ROUND_1() {
    roundType = RT_ROUND_1;
    tenKState = 0;
    jackpotState = 0;
    if (!CommonInitRound()) return;
    if (!IsSingleMode()) {
        // In a group game the leader after the toss-ups starts. Storing that contestant as
        // roundStarter also fixes the order for the later rounds, which NextStarter continues from
        // here.
        tZTRPlayer* leader = GetMaxScorePlayer();
        if (leader) currentPlayer = roundStarter = leader;
        P().SetText(kTurnsLeft, 0, "");
        P().Show(kTurnsPanel, 0, false);
    }
    EnablePlayerGUIToolbar(SlotOf(currentPlayer));
    EnablePodiumHighlights();
    EnableFirstRoundWedge();
    UpdateMessageBar(1, "MSG_PLAY_ROUND_1");
}

// The contestant after the last round's starter starts the round (group
// modes); the one who starts has its toolbar, its free-spin token and its
// highlight.
static void NextStarter(tGameplay& g) {
    if (!g.IsSingleMode()) {
        tZTRPlayer* last = g.roundStarter;
        int slot = last && last->podium >= 1 && last->podium <= 3 ? last->podium : 0;
        // A podium number counts from 1 and the slots from 0, so the number itself is the index of
        // the next contestant: after podium 2 comes players[2], and after podium 3 comes
        // players[0], since 3 % 3 is 0. Without a valid last starter, players[0] starts.
        tZTRPlayer* next = g.players[slot % 3];
        if (next) g.currentPlayer = g.roundStarter = next;
        P().SetText(kTurnsLeft, 0, "");
        P().Show(kTurnsPanel, 0, false);
    }
    g.EnablePlayerGUIToolbar(g.CurrentPodium());
    g.EnablePlayerPrizes();
    g.EnablePodiumHighlights();
}

void tGameplay::InitRound_JACKPOT() {
    roundType = RT_JACKPOT;
    jackpotState = 0;
    tenKState = 0;
    if (!CommonInitRound()) return;
    NextStarter(*this);
    EnableJackpotRoundWedge();
    // Each jackpot round starts again from the same amount. The display is filled and shown here
    // because CommonInitRound hides it.
    jackpot = kJackpotStart;
    char text[40];
    snprintf(text, sizeof(text), "$%s", CashConvert(jackpot).text);
    P().SetText(kJackpotDisplay, 0, text);
    P().Show(kJackpotDisplay, 0, true);
    UpdateMessageBar(1, "MSG_PLAY_JACKPOT");
}

void tGameplay::InitRound_MISTERY() {
    roundType = RT_MYSTERY;
    mysteryRevealed = false;
    // Zero means no mystery has been drawn, so EnableMisteryRoundWedge shows both M entries, 4 and
    // 5.
    mysteryState = 0;
    jackpotState = 0;
    if (!CommonInitRound()) return;
    NextStarter(*this);
    EnableMisteryRoundWedge();
    UpdateMessageBar(1, "MSG_PLAY_MYSTERY");
}

void tGameplay::InitRound_BONUS() {
    roundType = RT_BONUS;
    freeSpinState = 0;
    if (!CommonInitRound()) return;
    GameplayPort& port = P();
    bonusLetterIndex = 3;
    memset(bonusLetters, 0, sizeof(bonusLetters));
    for (int slot = 1; slot <= 3; ++slot) port.Show(kPodiumScore, slot, false);
    tZTRPlayer* leader = GetMaxScorePlayer();
    // The highest scorer plays the bonus round. If there is none, currentPlayer stays as it was.
    if (leader) currentPlayer = leader;
    // The contestant appears in view 1 whatever their slot, while the toolbar below still follows
    // the real slot.
    port.SetView(1, currentPlayer);
    port.SetView(2, nullptr);
    port.SetView(3, nullptr);
    EnablePlayerGUIToolbar(SlotOf(currentPlayer));
    if (currentPlayer) currentPlayer->hasFreeSpin = false;
    DisablePodiumHighlights();
    port.SetText(kTurnsLeft, 0, "");
    port.Show(kTurnsPanel, 0, false);
    port.Show(kMainView, 1, false);
    port.Show(kMainWheelSide, 0, false);
    port.Show(kBonusWheelSide, 0, true);
    port.SetSelectable(kBonusWheel, 0, false);
    UpdateMessageBar(1, "MSG_PLAY_BONUSROUND");
}

void tGameplay::StartRound() {
    if (IsTossupRound()) {
        // In the toss-ups each contestant may buzz; in a tie-break those with outcome 1 are kept
        // out.
        for (tZTRPlayer* p : players)
            if (p) p->mayBuzz = roundType != RT_TIEBREAK || p->outcome != 1;
        PlayTossupStartAnimations();
    }
    SetInternalState(TS_CHOOSE_ACTION);
    P().SetText(kHint, 0, puzzle.hint ? puzzle.hint : "");
}

// In a group game the order is the two toss-ups, ROUND_1, jackpot, mystery, then the wrap-up. A
// game for one joins at ROUND_1. The bonus round and the first tie-break are not reached from here
// but through InitRoundAfterStats, once the statistics have been shown.
void tGameplay::GoToNextRound() {
    if (turnsLeft == 0 || gameMode == GM_PUZZLE_OF_THE_DAY) {
        WrapUpStats();
        return;
    }
    switch (roundType) {
        case RT_TOSSUP_1000: InitRound_TOSSUP_2000(); break;
        case RT_TOSSUP_2000: InitRound_ROUND_1(); break;
        case RT_ROUND_1: InitRound_JACKPOT(); break;
        case RT_JACKPOT: InitRound_MISTERY(); break;
        case RT_MYSTERY: WrapUpStats(); break;
        case RT_TIEBREAK:
            // A tie-break that leaves the contestants level is followed by another one.
            if (IsTieBreak())
                InitRound_TIEBREAK();
            else
                WrapUpStats();
            break;
        case RT_BONUS:
            if (turnState == TS_ROUND_OVER) UpdateMessageBar(1, "MSG_LOST_ROUND_BONUS");
            // The bonus prize is added here, not in WinRound, which awards no money for this round
            // type.
            if (turnState == TS_ROUND_WON) UpdateCurrentPlayerRoundScore(wedgeValue, '+');
            P().OpenWindow("BONUS_SHOW_MONEY");
            break;
        default: break;
    }
}

// A total of 0 leaves just the name and a colon, without an amount; a null contestant blanks the
// line.
void tGameplay::ShowTotalLine(tZTRPlayer* p) {
    char line[160] = "";
    if (p) {
        const char* name = p->GetName() ? p->GetName() : "";
        if (p->totalScore >= 1)
            snprintf(line, sizeof(line), "%s: $%s", name, CashConvert(p->totalScore).text);
        else
            snprintf(line, sizeof(line), "%s:", name);
    }
    P().SetText(kCurrentTotal, 0, line);
}

// Adds the special prizes to the round score. A card alone is not enough: the mystery card pays
// only in its own round with mysteryState at 10000, and the ten-thousand card only in ROUND_1 with
// tenKState at 2.
void tGameplay::EndRoundAwardPrizes() {
    tZTRPlayer* p = currentPlayer;
    if (!p) return;
    if (PlaysForJackpot()) UpdateCurrentPlayerRoundScore(jackpot, '+');
    if (roundType == RT_MYSTERY && mysteryState == 10000 && p->hasMystery) UpdateCurrentPlayerRoundScore(kPrize10k, '+');
    if (roundType == RT_ROUND_1 && tenKState == 2 && p->hasTenK) UpdateCurrentPlayerRoundScore(kPrize10k, '+');
}

void tGameplay::WinRound() {
    GameplayPort& port = P();
    tZTRPlayer* p = currentPlayer;
    port.SetState(kBoardFrame, 0, 1);
    if (IsTossupRound()) {
        PlayTossupEndAnimations();
        UpdateCurrentPlayerRoundScore(wedgeValue, '+');
    } else if (roundType == RT_ROUND_1 || roundType == RT_JACKPOT || roundType == RT_MYSTERY) {
        if (roundType == RT_JACKPOT && jackpotState == 2) jackpotWinner = SlotOf(p);
        EndRoundAwardPrizes();
        // Runs after the prizes so that they count towards the minimum. The '=' replaces a lower
        // round score with the minimum and does not add to it.
        if (p && p->roundScore < kRoundMinimum) UpdateCurrentPlayerRoundScore(kRoundMinimum, '=');
    }
    port.StopTimer(kTimerSolve);
    port.StopTimer(kTimerThinkLoop);
    port.TerminateSounds();
    SoundsWinRound();
    port.PlaySound("PUZZLE_WIN", kMusic);
    PlayCorrectSolveAnimations();
    if (roundType == RT_BONUS) {
        UpdateMessageBar(0, nullptr);
    } else {
        UpdateMessageBar(3, nullptr);
        // The round score must be final by now, with prizes and minimum applied. A solved 1000
        // toss-up reaches the total this way too, through roundScore.
        if (p) p->totalScore += p->roundScore;
    }
    if (p) ++p->roundsWon;
    // Comes last so that the line shows the total with this round included.
    ShowTotalLine(p);
}

// Ranks the contestants still in the game, gives each an outcome, updates their statistics and
// opens the statistics window. It runs after the main rounds and again after a tie-break, so it
// must work with fewer than three contestants.
void tGameplay::WrapUpStats() {
    standings.DeleteAll();
    // Those already out are not listed again, so their statistics are not updated a second time.
    for (tZTRPlayer* p : players)
        if (p && p->outcome != 1) standings.New(p);
    int n = static_cast<int>(standings.count);
    for (int j = 0; j < n; ++j)
        for (int l = j + 1; l < n; ++l) {
            tZTRPlayer*& a = standings[j];
            tZTRPlayer*& b = standings[l];
            const char* an = a->GetName() ? a->GetName() : "";
            const char* bn = b->GetName() ? b->GetName() : "";
            // Sorts by rising total, so the leader ends up last: 5000, 2000, 9000 becomes 2000,
            // 5000, 9000. On equal totals the alphabetically earlier name goes later, so Ann comes
            // after Bob.
            if (a->totalScore > b->totalScore || (a->totalScore == b->totalScore && strcmp(an, bn) < 0)) {
                tZTRPlayer* t = a;
                a = b;
                b = t;
            }
        }
    statsPage = 0;
    bool gameOver = true;
    tZTRPlayer* bestPlayer = GetMaxScorePlayer();
    int best = bestPlayer ? bestPlayer->totalScore : 0;
    // Read once before the loop, which changes the outcomes.
    int tie = IsTieBreak();
    for (int j = n - 1; j >= 0; --j) {
        tZTRPlayer* p = standings[j];
        // Outcome 1 is out, 2 is tied for the lead, 3 leads alone, and 4 has finished the last
        // round as leader. With totals 9000, 9000 and 4000 and a tie reported, the first two get 2
        // and the third gets 1. Running out of turns puts even the leader out.
        if (p->totalScore < best || turnsLeft == 0) {
            p->outcome = 1;
        } else if (roundType == RT_BONUS || gameMode == GM_PUZZLE_OF_THE_DAY) {
            p->outcome = 4;
        } else {
            p->outcome = tie ? 2 : 3;
            // Only a human who goes on to another round keeps the game open; if just computer
            // contestants are left in, the game ends here.
            if (!p->ai) gameOver = false;
        }
        UpdatePlayerStats(p);
    }
    if (gameOver) {
        SetInternalState(TS_GAME_OVER);
        P().PlayWatchedSound("GAME_OUTRO_LEADUP");
    }
    P().OpenWindow("PLAYER_STATS");
}

// Hands out the standings one at a time, lowest total first, and null after the last. statsPage
// counts the pages already handed out, so it is one ahead of the page on screen.
tZTRPlayer* tGameplay::NextStatsPage() {
    if (statsPage < 0 || statsPage >= static_cast<int>(standings.count)) return nullptr;
    return standings[statsPage++];
}

// Subtracts one because NextStatsPage has already moved on: after the first call statsPage is 1
// and the page shown is standings[0].
tZTRPlayer* tGameplay::StatsPageShown() { return GetStanding(statsPage - 1); }

bool tGameplay::MoreStatsPages() const { return statsPage < static_cast<int>(standings.count); }

// Also true when the standings are empty, as both sides are then 0.
bool tGameplay::LastStatsPageShown() const { return statsPage == static_cast<int>(standings.count); }

void tGameplay::InitRoundAfterStats() {
    if (IsTieBreak() != 0)
        InitRound_TIEBREAK();
    else
        InitRound_BONUS();
}

// ---------------------------------------------------------------------------
// Podiums and wheels

void tGameplay::EnablePlayerGUIToolbar(int slot) {
    GameplayPort& port = P();
    // All three are hidden first so that at most one toolbar is visible.
    for (int s = 1; s <= 3; ++s) port.Show(kToolbar, s, false);
    if (slot < 1 || slot > 3) {
        port.SetText(kCurrentTotal, 0, "");
        return;
    }
    port.Show(kToolbar, slot, true);
    ShowTotalLine(players[slot - 1]);
}

void tGameplay::EnablePodiumHighlights() {
    for (int s = 1; s <= 3; ++s) P().Show(kPodiumHighlight, s, false);
    // SlotOf gives 0 when there is no matching slot, and then no podium is highlighted.
    int slot = SlotOf(currentPlayer);
    if (slot) P().Show(kPodiumHighlight, slot, true);
}

void tGameplay::DisablePodiumHighlights() {
    for (int s = 1; s <= 3; ++s) P().Show(kPodiumHighlight, s, false);
}

void tGameplay::EnablePlayerPrizes() {
    GameplayPort& port = P();
    port.Show(kZoomPrizes, -1, false);
    for (int e = 18; e <= 20; ++e) port.Show(kWedgeAnim, e, false);
    int slot = SlotOf(currentPlayer);
    // Entries 18 to 20 are the free-spin tokens of slots 1 to 3, so slot 2 uses entry 19. Only the
    // current contestant's token is shown, even if others hold one.
    if (slot && currentPlayer->hasFreeSpin) port.Show(kWedgeAnim, 17 + slot, true);
}

// Also brings back the scores that PodiumMessage hid. Slot 1 gets its score even when it has no
// contestant.
void tGameplay::DisablePodiumMessages() {
    GameplayPort& port = P();
    for (int i = 0; i < 6; ++i) port.Show(kPodiumMessage, i, false);
    for (int slot = 1; slot <= 3; ++slot)
        if (players[slot - 1] || slot == 1) port.Show(kPodiumScore, slot, true);
}

void tGameplay::PodiumMessage(int m) {
    DisablePodiumMessages();
    int slot = SlotOf(currentPlayer);
    if (!slot) return;
    // Each podium owns two neighbouring messages: slot 3 uses entry 4 for -1 and entry 5 for -2.
    if (m == -1) P().Show(kPodiumMessage, 2 * (slot - 1), true);
    if (m == -2) P().Show(kPodiumMessage, 2 * (slot - 1) + 1, true);
    P().Show(kPodiumScore, slot, false);
    P().StartTimer(kTimerPodiumMessage);
}

void tGameplay::ShowZoomPrizes(int slot) {
    if (slot < 1 || slot > 3) return;
    tZTRPlayer* p = players[slot - 1];
    int current = SlotOf(currentPlayer);
    if (!p || !current) return;
    // The cards are placed relative to the current contestant. With slot 2 playing, slot 3 gives k
    // = 1 and uses entries 4 and 5; slot 2 itself uses 2 and 3. A distance of two, such as slot 1
    // while slot 3 plays, shows nothing.
    int k = slot - current;
    if (k < -1 || k > 1) return;
    if (p->hasTenK) P().Show(kZoomPrizes, 2 * (k + 1), true);
    if (p->hasMystery) P().Show(kZoomPrizes, 2 * (k + 1) + 1, true);
    // Entry 6 is the single free-spin card, shown just for the contestant who is playing.
    if (k == 0 && p->hasFreeSpin) P().Show(kZoomPrizes, 6, true);
}

void tGameplay::DisableZoomWheel() {
    GameplayPort& port = P();
    for (int v = 1; v <= 3; ++v) port.Show(kContestantView, v, true);
    port.Show(kZoomView, 0, false);
    // The zoomed view's prize cards go with it.
    port.Show(kZoomPrizes, -1, false);
    port.SetSelectable(kZoomWheel, 0, false);
    port.SetDrawn(kZoomWheel, 0, false);
}

static void ApplyOverlays(const OverlayPlan& plan, int freeSpinState, int mysteryState) {
    const char* plans[2] = {plan.mainWheel, plan.zoomWheel};
    Part parts[2] = {kWheelOverlay, kZoomOverlay};
    for (int w = 0; w < 2; ++w)
        for (int e = 0; e < 10; ++e) {
            char c = plans[w][e];
            // F and M are first turned into S or H from the current state, so the final test
            // handles them like fixed entries. With freeSpinState 0, entry 6 of the jackpot plan
            // is shown. A dash passes through and changes nothing.
            if (c == 'F') c = freeSpinState == 0 ? 'S' : 'H';
            if (c == 'M') c = mysteryState == 0 ? 'S' : 'H';
            if (c == 'S' || c == 'H') P().Show(parts[w], e, c == 'S');
        }
}

void tGameplay::EnableFirstRoundWedge() { ApplyOverlays(kFirstRoundOverlays, freeSpinState, mysteryState); }
void tGameplay::EnableTossupWedges() { ApplyOverlays(kTossupOverlays, freeSpinState, mysteryState); }
void tGameplay::EnableJackpotRoundWedge() { ApplyOverlays(kJackpotOverlays, freeSpinState, mysteryState); }
void tGameplay::EnableMisteryRoundWedge() { ApplyOverlays(kMysteryOverlays, freeSpinState, mysteryState); }

// Turns on one backdrop without turning off the others; DisableAllCareerBackground does that.
// Numbers outside 0 to 9 are ignored.
void tGameplay::EnableCareerBackground(int c) {
    if (c >= 0 && c <= 9) P().SetEnabled(kCityBackdrop, c, true);
}

void tGameplay::DisableAllCareerBackground() {
    for (int c = 0; c <= 9; ++c) P().SetEnabled(kCityBackdrop, c, false);
}
