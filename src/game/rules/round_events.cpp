// What the round screen reports, as the rules take it: the spin asked for and
// the wheels stopped, letters chosen, timers run out, the special wedges'
// questions answered, the bonus round's steps. The round's triggers only read
// their arguments and call these.
#include <cstdio>

#include "engine/Random.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/gameplay_port.h"
#include "game/rules/wheel_spin.h"

using namespace rules;

namespace {

GameplayPort& P() { return Port(); }

void Effect(const char* name) { P().PlaySound(name, kEffects); }

// The bonus prizes in thousands.
const int BONUS_VALUES[24] = {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25,
                              30, 30, 35, 35, 40, 40, 45, 45, 50, 50, 75, 100};

// The bonus round's given letters.
const char kBonusGivenLetters[] = "RSTLNE";

// WEDGE_ANIMS entries of the podium cards: base + podium 1-3.
enum {
    // Podiums count from 1, so the podium 1 card is entry 6. The families sit side by side, three
    // entries each: 6 to 8, 9 to 11, 12 to 14, 15 to 17, 18 to 20. A changed base would run into
    // its neighbour.
    kMysteryCard = 5,
    kMysteryPrizeCard = 8,
    kMysteryDropCard = 11,
    kMysteryBankruptCard = 14,
    kFreeSpinToken = 17,
    // The entry itself; no podium is added.
    kBonusEnvelope = 21,
};
// WEDGE_ANIMS entries by podium index 0-2: the 10,000 card and the one that
// falls from the podium, the mystery card and its fall.
enum { kTenKCard = 0, kTenKDown = 3, kMysteryHeld = 9, kMysteryDown = 12 };
// The mystery bankrupt animations (WEDGE_ANIMS 15-17).
const int kMysteryBankruptAnims[3] = {15, 16, 17};

// The two mystery wedges on both wheels (ALL_WEDGES, ALL_WEDGES_SMALL).
void ShowMysteryWedges(bool shown) {
    // Both wheels carry the same two entries and have to change together, or the zoomed wheel
    // would disagree with the main one.
    for (int entry : {4, 5}) {
        P().Show(kWheelOverlay, entry, shown);
        P().Show(kZoomOverlay, entry, shown);
    }
}

// The card base + podium shown at a state; nothing without a podium.
void ShowCard(int base, int podium, int state) {
    // Podium 0 stands for nobody; without this test the base alone would name a card of another
    // family.
    if (!podium) return;
    P().Show(kWedgeAnim, base + podium, true);
    P().SetState(kWedgeAnim, base + podium, state);
}

void HideCard(int base, int podium) {
    if (podium) P().Show(kWedgeAnim, base + podium, false);
}

// "$1,234" of an amount.
void SetMoney(Part part, int index, int amount) {
    char text[40];
    snprintf(text, sizeof(text), "$%s", tGameplay::CashConvert(amount).text);
    P().SetText(part, index, text);
}

}  // namespace

// ---------------------------------------------------------------------------
// The spin and the wheels

void tGameplay::SpinWithGauge() {
    // The bonus wheel has a gauge of its own. Its position and one random draw together make the
    // strength.
    const float gauge = P().GaugePosition(roundType == RT_BONUS);
    RequestSpin(wheel::GaugeStrength(gauge, GameRand()));
}

// One request for every contestant: the strength kept for the wheels, the
// choices off, the spin gestures, and the wheels start when the spin delay
// runs out.
void tGameplay::RequestSpin(float strength) {
    P().StopTimer(kTimerIdleGestures);
    // The turn state does not change until StartWheels, so this flag is what tells
    // PlayIdleAnimations that the choice has been made.
    spinRequested = true;
    // Stored before PlaySpinAnimations, which picks the spinner's gesture from it.
    spinStrength = strength;
    SetGUIState(0);
    PlaySpinAnimations();
    P().StartTimer(kTimerSpinDelay);
}

void tGameplay::ShowGauge(bool shown) {
    // Only the drawing is switched; an undrawn gauge keeps running, so SpinWithGauge still finds a
    // position to read.
    if (gauge) P().SetDrawn(kGauge, roundType == RT_BONUS ? 1 : 0, shown);
}

void tGameplay::StartWheels() {
    SetInternalState(TS_SPIN);
    P().PlaySpinSound("WHEEL_SPIN");
    Effect("AUD_HAPPY_4");
    // The delay has done its work and is stopped, so that it does not start the same spin twice.
    P().StopTimer(kTimerSpinDelay);
}

void tGameplay::EnableZoomWheel() {
    GameplayPort& port = P();
    // 0 when there is no contestant in a slot; the parts that belong to a podium are then left
    // alone.
    const int p = SlotOf(currentPlayer);
    zoomShown = true;
    port.FadeSpinSound();
    port.SetWheelClicks(true);
    for (int v = 1; v <= 3; ++v) port.Show(kContestantView, v, false);
    port.Show(kBoardFrame, 0, false);
    port.Show(kMainView, 0, false);
    port.Show(kMainView, 1, false);
    port.Show(kZoomArrows, -1, true);
    // The prizes of the contestant and of its neighbours on the zoomed wheel.
    ShowZoomPrizes(2);
    // Group 2 belongs to the contestant, 1 and 3 to the neighbours. Podium 1 shows groups 2 and 1,
    // podium 3 shows 2 and 3, and podium 2 passes both tests and shows all three.
    if (p == 1 || p == 2) ShowZoomPrizes(1);
    if (p == 2 || p == 3) ShowZoomPrizes(3);
    if (p) {
        for (int s = 1; s <= 3; ++s) {
            // All three slots are written, so the frame and marker of the contestant before are
            // hidden in the same pass.
            port.Show(kZoomFrame, s, s == p);
            port.Show(kZoomMarker, s, s == p);
        }
        // The outer podiums have no neighbour on one side.
        if (p == 1) port.Show(kZoomArrows, 0, false);
        if (p == 3) port.Show(kZoomArrows, 2, false);
    }
    port.SetDrawn(kZoomWheel, 0, true);
    port.Show(kZoomBackdrop, 0, true);
    // p is tested first: currentPlayer may be read only because a slot other than 0 means there is
    // one.
    if (p && currentPlayer->hasFreeSpin) port.Show(kWedgeAnim, kFreeSpinToken + p, true);
    if (p) port.TurnZoomWheel(wheel::PodiumAngle(p));
}

void tGameplay::ReadZoomLanding() {
    rotation zoom;
    // Without a zoomed wheel landedPeg keeps its value, so a peg set beforehand decides the wedge.
    if (P().ZoomWheelRotation(&zoom)) landedPeg = wheel::LandedPeg(zoom);
    // A wedge spans three pegs: pegs 9, 10 and 11 all give wedge 3.
    const int wedge = landedPeg / 3;
    // The round's own update comes before the sounds, which are chosen by wedgeValue.
    switch (roundType) {
        case RT_ROUND_1: UpdateResultRound1(wedge); break;
        case RT_JACKPOT: UpdateResultJakpot(wedge); break;
        case RT_MYSTERY: UpdateResultMistery(wedge); break;
        default: break;
    }
    switch (wedgeValue) {
        case WV_MYSTERY_PRIZE:
        case WV_MYSTERY_BANKRUPT:
        case WV_JACKPOT: SoundsApplauseCheer(); break;
        case WV_FREE_SPIN: break;
        case WV_LOSE_A_TURN: SoundsDisappointMild(); break;
        case WV_BANKRUPT:
            // Above 5000, draws of 50 to 99 bring the strong groan: a score of 6000 has an even
            // chance of it, while 5000 gets the mild one without a draw.
            Effect("LAND_ON_BANKRUPT");
            // The draw is made only for a contestant who loses much.
            if (currentPlayer && currentPlayer->roundScore > 5000 && GameRand() % 100 > 49)
                SoundsDisappoint();
            else
                SoundsDisappointMild();
            break;
        default: SoundsNormalWedges(); break;
    }
    // Gives the result its time on screen; LeaveZoomWheel stops this timer.
    P().StartTimer(kTimerZoomDisplay);
}

void tGameplay::LeaveZoomWheel() {
    GameplayPort& port = P();
    // Undoes EnableZoomWheel: the parts of the main view hidden there are shown again.
    zoomShown = false;
    for (int i = 0; i < 3; ++i) port.SetState(kWheelArrow, i, 2);
    port.Show(kBoardFrame, 0, true);
    port.Show(kMainView, 0, true);
    port.Show(kMainView, 1, true);
    DisableZoomWheel();
    port.StopTimer(kTimerZoomDisplay);
    EnablePlayerPrizes();
    // The state moves on last, when the main view and the prizes are already back.
    SetInternalState(TS_SPIN_RESULT);
}

int tGameplay::BonusPrize(int draw) {
    // The remainder of a negative draw would be negative and index before the table.
    if (draw < 0) draw = -draw;
    // Each of the 24 entries covers five draws of 120. A draw of 64 gives entry 12, or 30000; 0 to
    // 59 all give 25000, half the cases, and only 115 to 119 gives 100000.
    return BONUS_VALUES[(draw % 120) / 5] * 1000;
}

void tGameplay::DrawBonusPrize() {
    // In the bonus round wedgeValue carries the prize: ShowBonusPrize writes it, and the reveal
    // sounds are weighed by it.
    wedgeValue = BonusPrize(GameRand());
    Effect("BONUS_QUESTION");
    P().Show(kWedgeAnim, kBonusEnvelope, true);
    P().SetState(kWedgeAnim, kBonusEnvelope, 1);
    UpdateMessageBar(0, nullptr);
}

// ---------------------------------------------------------------------------
// Turns, letters and solving

void tGameplay::SolveNow() {
    if (IsTossupRound()) {
        // The Solve button of a toss-up is the first player's.
        tZTRPlayer* first = players[0];
        currentPlayer = first;
        if (first) {
            // Spends the first player's buzz, as BuzzIn does for the others, so one contestant
            // cannot try twice.
            first->mayBuzz = false;
            EnablePlayerGUIToolbar(first->podium);
        }
        // Refreshed after currentPlayer has changed, so the highlights follow the new contestant.
        EnablePodiumHighlights();
    }
    SetInternalState(TS_SOLVE);
}

bool tGameplay::BuzzIn(int contestant) {
    if (contestant < 1 || contestant > 3) return false;
    tZTRPlayer* c = players[contestant - 1];
    // Only a human contestant who still has a buzz may come in here.
    if (!c || c->ai || !c->mayBuzz) return false;
    // Relies on the order of the round types: all from RT_ROUND_1 to RT_BONUS are refused, so a
    // type added between them would be refused too.
    if (roundType >= RT_ROUND_1 && roundType <= RT_BONUS) return false;
    if (turnState == TS_SOLVE || turnState == TS_ROUND_OVER || turnState == TS_ROUND_WON) return false;
    // The state is asked first. If it refuses, the contestant keeps the buzz and nobody's turn
    // changes.
    if (!SetInternalState(TS_SOLVE)) return false;
    c->mayBuzz = false;
    currentPlayer = c;
    EnablePlayerGUIToolbar(c->podium);
    EnablePodiumHighlights();
    return true;
}

void tGameplay::BuyVowel() {
    // No money is taken yet; ChooseLetter charges for the vowel once a letter is picked.
    SetInternalState(TS_BUY_VOWEL);
    UpdateMessageBar(1, "MSG_VOWEL_PICK");
}

// A letter already called is not called again.
void tGameplay::ChooseLetter(char letter) {
    if (letter < 'A' || letter > 'Z') return;
    // While solving, a letter is only typed on the board. The used flag is neither read nor set,
    // so letters called earlier can be typed again.
    if (turnState == TS_SOLVE) {
        selectedLetter = letter;
        P().TypeLetter(letter);
        return;
    }
    tLetter& entry = letters[letter - 'A'];
    if (entry.used) return;
    selectedLetter = letter;
    if (roundType == RT_BONUS) Effect(IsVowel(letter) ? "GAME_VWL_LET_SEL" : "GAME_CONS_LET_SEL");
    entry.used = true;
    // The bonus round stops at its own interface state, 4, and charges nothing.
    if (roundType == RT_BONUS) {
        SetGUIState(4);
        return;
    }
    // lettersState 3 is the case that costs money. The used test above comes first, so picking a
    // spent vowel is free.
    if (lettersState == 3) UpdateCurrentPlayerRoundScore(kVowelPrice, '-');
    SetGUIState(5);
}

void tGameplay::WinIfSolved() {
    // With no turns left a full board does not win here.
    if (turnsLeft != 0 && IsPuzzleSolved()) SetInternalState(TS_ROUND_WON);
}

void tGameplay::LetterTimeUp() {
    Effect("TIMES_UP");
    SetInternalState(TS_LOSE_TURN);
    P().StopTimer(kTimerThinkLoop);
}

void tGameplay::SolveTimeUp() {
    // A board finished just as the time ran out is not treated as a failure.
    if (IsPuzzleSolved()) return;
    if (roundType == RT_BONUS) solvePhase = 2;
    UpdateMessageBar(13, nullptr);
    P().StopTimer(kTimerThinkLoop);
    P().StartTimer(kTimerFailedSolve);
    // True blocks typing, so the board cannot change while the failed-solve timer runs.
    P().SetBoardTyping(true);
}

void tGameplay::LoopThinkSound() {
    Effect("WHEEL_THINK");
    // Started again each time, which is what makes the sound loop.
    P().StartTimer(kTimerThinkLoop);
}

bool tGameplay::NextTossupLetter() {
    // The timer is set again only after a letter was placed; once none is, the chain of letters
    // ends.
    if (!TossupPutRandomLetter()) return false;
    P().StartTimer(kTimerTossupLetter);
    return true;
}

void tGameplay::RepeatIdleAnimations() {
    PlayIdleAnimations();
    // Set again even when no gesture was due, so idling picks up by itself once the choice is
    // open.
    P().StartTimer(kTimerIdleGestures);
}

void tGameplay::StartPuzzle() {
    Effect("AUD_HAPPY_4");
    Effect("BEGIN_PUZZLE");
    DrawBeginLetter();
}

void tGameplay::EndFailedSolve() {
    ResumeGameplay(false);
    SetGUIState(0);
    FailedSolveSolution();
}

void tGameplay::ShowPodiumScores() {
    DisablePodiumMessages();
    // Modes with opponents write all three podiums; the others touch only the first.
    const int slots = gameMode == GM_ROAD_TRIP || gameMode == GM_GROUP_PLAY ? 3 : 1;
    for (int slot = 1; slot <= slots; ++slot) {
        tZTRPlayer* c = players[slot - 1];
        const int score = c ? c->roundScore : 0;
        // A score of 0 clears the podium instead of writing $0, and an empty slot is treated the
        // same way.
        if (score)
            SetMoney(kPodiumScore, slot, score);
        else
            P().SetText(kPodiumScore, slot, "");
    }
}

// ---------------------------------------------------------------------------
// Special wedges

void tGameplay::UseFreeSpin() {
    P().CloseWindow();
    // The token is found through currentPlayer, so it is hidden before the state change can pass
    // the turn on.
    HideCard(kFreeSpinToken, SlotOf(currentPlayer));
    if (currentPlayer) currentPlayer->hasFreeSpin = false;
    SetInternalState(TS_CHOOSE_ACTION);
}

void tGameplay::KeepFreeSpin() {
    P().CloseWindow();
    // The flag and the token stay as they are, so the free spin can be offered again on a later
    // turn.
    SetInternalState(TS_WAIT_TURN_CHANGE);
}

void tGameplay::AskFreeSpin() { P().OpenWindow("FREE_SPIN_ASK"); }

void tGameplay::PlayForJackpot() {
    jackpotState = 2;
    P().CloseWindow();
    SetInternalState(TS_SOLVE);
}

void tGameplay::DeclineJackpot() {
    P().Show(kJackpotDisplay, 0, false);
    // Only state 1 makes AskAfterOnlyVowels put the question, so a jackpot turned down is not
    // offered again.
    jackpotState = 3;
    P().CloseWindow();
    SetInternalState(TS_CHOOSE_ACTION);
}

// The question the only-vowels window held back.
void tGameplay::AskAfterOnlyVowels() {
    // A computer contestant gets a control state, 11 or 12, in place of a window it could not
    // answer.
    const bool computer = currentPlayer && currentPlayer->ai;
    if (roundType == RT_JACKPOT && jackpotState == 1) {
        if (computer)
            P().SetComputerState(11);
        else
            P().OpenWindow("JACKPOT_ASK");
    } else if (roundType == RT_MYSTERY && !mysteryRevealed && mysteryState != 0) {
        if (computer)
            P().SetComputerState(12);
        else
            P().OpenWindow("MISTERY_ASK");
    }
}

void tGameplay::RevealMystery() {
    P().CloseWindow();
    // Set before either branch, so AskAfterOnlyVowels no longer asks. mysteryState then tells what
    // was behind the card: 10001 the bankrupt, 10000 the prize. Any other value changes nothing
    // more.
    mysteryRevealed = true;
    if (mysteryState == 10001) {
        if (GameRand() % 100 <= 79)
            SoundsDisappoint();
        else
            SoundsDisappointMild();
        // On a solved board the BANKRUPT takes the round's money before the
        // round is won (and banked, with its minimum).
        const bool solved = IsPuzzleSolved();
        if (solved) {
            UpdateCurrentPlayerRoundScore(0, '=');
            SetInternalState(TS_ROUND_WON);
        }
        // Marks the bankrupt as dealt with; 10002 matches neither branch, so a second call would
        // not take it again.
        mysteryState = 10002;
        PlayMysteryBkAnimations();
        Effect("LAND_ON_BANKRUPT");
        // With no turns left the bankrupt state and the card are both left out.
        if (turnsLeft == 0) return;
        // A solved board has already gone to TS_ROUND_WON above and must not be pulled back to a
        // bankrupt.
        if (!solved) SetInternalState(TS_BANKRUPT);
        ShowCard(kMysteryBankruptCard, SlotOf(currentPlayer), 1);
        ShowMysteryWedges(false);
    } else if (mysteryState == 10000) {
        SoundsExcitement();
        if (currentPlayer) currentPlayer->hasMystery = true;
        ShowCard(kMysteryPrizeCard, SlotOf(currentPlayer), 1);
        ShowMysteryWedges(false);
        // The question answered, a solved board wins the round now.
        SetInternalState(IsPuzzleSolved() ? TS_ROUND_WON : TS_CHOOSE_ACTION);
    }
}

void tGameplay::DeclineMystery() {
    P().CloseWindow();
    UpdateMessageBar(2, "MSG_MYSTER_NO");
    // 1000 for each time the letter stands in the puzzle: three of them add 3000. It depends on
    // selectedLetter still being the letter just called.
    UpdateCurrentPlayerRoundScore(1000 * GetNoLetterInThePuzzle(selectedLetter), '+');
    // 0 closes the question for this landing, while mysteryRevealed is left alone and the wedges
    // return to the wheel.
    mysteryState = 0;
    ShowCard(kMysteryCard, SlotOf(currentPlayer), 2);
    ShowMysteryWedges(true);
    SetInternalState(IsPuzzleSolved() ? TS_ROUND_WON : TS_CHOOSE_ACTION);
}

void tGameplay::HideMysteryBankruptCards() {
    // Goes over the entries of all three podiums, so it works even after the turn has passed on.
    for (int entry : kMysteryBankruptAnims) P().Show(kWedgeAnim, entry, false);
}

// An open wedge only starts the mystery timer; a closed one has its card taken away at once.
void tGameplay::HideMysteryWedge(bool open) {
    if (open)
        P().StartTimer(kTimerMystery);
    else
        HideCard(kMysteryCard, SlotOf(currentPlayer));
}

void tGameplay::SettleMysteryBankrupt() {
    P().StartTimer(kTimerMystery);
    mysteryState = 10002;
    Effect("LAND_ON_BANKRUPT");
    // On a solved board the round's money is set to 0 and the turn state is left alone, so it does
    // not become a bankrupt turn.
    if (!IsPuzzleSolved())
        SetInternalState(TS_BANKRUPT);
    else
        UpdateCurrentPlayerRoundScore(0, '=');
}

void tGameplay::StartMysteryCardTimer() { P().StartTimer(kTimerMystery); }

void tGameplay::HideMysteryCards() {
    const int podium = SlotOf(currentPlayer);
    for (int base : {kMysteryCard, kMysteryPrizeCard, kMysteryDropCard}) HideCard(base, podium);
}

void tGameplay::DropTenKCard(int i) {
    // i counts from 0 here, unlike the podium numbers the card bases expect. Podium 1 is i 0:
    // entry 0 is hidden and entry 3 falls.
    if (i < 0 || i > 2) return;
    P().Show(kWedgeAnim, kTenKCard + i, false);
    P().Show(kWedgeAnim, kTenKDown + i, true);
    P().SetState(kWedgeAnim, kTenKDown + i, 1);
}

void tGameplay::DropMysteryCard(int i) {
    if (i < 0 || i > 2) return;
    // The same pictures as kMysteryPrizeCard and kMysteryDropCard, counted from 0: 9 + 0 is 8 + 1.
    P().Show(kWedgeAnim, kMysteryHeld + i, false);
    P().Show(kWedgeAnim, kMysteryDown + i, true);
    P().SetState(kWedgeAnim, kMysteryDown + i, 1);
}

// ---------------------------------------------------------------------------
// The bonus round

void tGameplay::RevealBonusGivenLetters() {
    // Marked as used so that ChooseLetter refuses them when the contestant picks letters.
    for (const char* c = kBonusGivenLetters; *c; ++c) letters[*c - 'A'].used = true;
    // With none of these letters on the board no report will come, so the round is moved on from
    // here.
    if (P().StartGivenReveal(kBonusGivenLetters) == 0) LettersRevealed(false);
}

void tGameplay::ChooseBonusLetters() {
    UpdateMessageBar(1, "MSGH_BONUS_PICK_3CONSONTANTS");
    SetInternalState(TS_PICK_CONSONANT);
}

void tGameplay::ShowBonusPrize() {
    P().Show(kWedgeAnim, kBonusEnvelope, false);
    // A round score above 0 is the sign of a win; the prize is written either way, so a loser sees
    // what was missed.
    if (currentPlayer && currentPlayer->roundScore > 0)
        SoundsBonusRevealWin();
    else
        SoundsBonusRevealLose();
    SetMoney(kBonusMoney, 0, wedgeValue);
}

void tGameplay::BankBonusRound() {
    UpdateMessageBar(3, nullptr);
    tZTRPlayer* c = currentPlayer;
    if (!c) return;
    // The round score is added but not cleared, so this must run once for each bonus round.
    c->totalScore += c->roundScore;
    // A total of 0 leaves the text on the screen as it was.
    if (c->totalScore > 0) {
        char line[160];
        snprintf(line, sizeof(line), "%s: $%s", c->GetName() ? c->GetName() : "", CashConvert(c->totalScore).text);
        P().SetText(kCurrentTotal, 0, line);
    }
}
