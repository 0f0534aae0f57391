// The turn-state machine, the choices offered to a human contestant, solving
// on the board, and pausing.
#include <cstdio>

#include "engine/Random.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/gameplay_port.h"

using namespace rules;

namespace {

GameplayPort& P() { return Port(); }

// A null player counts as human here, so a state entered with no current player takes the human
// branch.
bool IsComputer(const tZTRPlayer* p) { return p && p->ai; }

void WheelsAndButtonsOff() {
    P().SetSelectable(kMainWheel, 0, false);
    P().SetSelectable(kBonusWheel, 0, false);
    P().EnableButton(kSpinButton, false);
    P().EnableButton(kBuyVowelButton, false);
    P().EnableButton(kSolveButton, false);
}

}  // namespace

// Handlers run nested: many of them call this method again before they return, so on return
// turnState may already be a later state than s. For example TS_SPIN_RESULT runs GetSpinResults,
// which moves on to TS_PICK_CONSONANT, TS_LOSE_TURN or TS_BANKRUPT. False comes from a TS_SOLVE
// that found nothing to type; a request ignored by the guards still returns true.
bool tGameplay::SetInternalState(int s) {
    GameplayPort& port = P();
    // A round ends once: a second win or end would bank it again or show
    // the solution twice.
    if (s == TS_ROUND_WON && (roundBanked || turnState == TS_ROUND_OVER)) return true;
    // Both end states are tested because TS_ROUND_WON falls through to the round-over work while
    // turnState stays TS_ROUND_WON.
    if (s == TS_ROUND_OVER && (turnState == TS_ROUND_OVER || turnState == TS_ROUND_WON)) return true;

    // Each accepted change stops the idle gestures; TS_CHOOSE_ACTION starts them again below.
    port.StopTimer(kTimerIdleGestures);
    previousTurnState = turnState;
    turnState = s;
    // This is the player at entry. TS_END_OF_TURN may replace currentPlayer, so that case reads
    // the field again and passes on through a nested call, which takes a fresh copy.
    tZTRPlayer* p = currentPlayer;
    switch (s) {
        case TS_SPIN: SpinTheWheel(); break;
        case TS_SPIN_RESULT: GetSpinResults(); break;
        case TS_PICK_CONSONANT:
            if (IsComputer(p))
                port.SetComputerState(7);
            else
                SetGUIState(2);
            break;
        case TS_PICK_BONUS_VOWEL: SetGUIState(3); break;
        case TS_BUY_VOWEL:
            if (!IsComputer(p)) SetGUIState(3);
            break;
        // The bonus letters are shown from index 3 down to 0, one for each entry. LettersRevealed
        // enters this state again while the index is at least 0; after letter 0 the index is -1
        // and it asks for TS_SOLVE instead.
        case TS_REVEAL_BONUS_LETTER:
            if (bonusLetterIndex < 0 || bonusLetterIndex > 3) return SetInternalState(TS_SOLVE);
            {
                char letter = bonusLetters[bonusLetterIndex];
                // The step down must come before SetLetterToPanel: a letter that is not in the
                // puzzle reaches LettersRevealed inside that call, which reads the index to choose
                // the next state. Stepping afterwards would show the same letter again.
                --bonusLetterIndex;
                SetLetterToPanel(letter);
            }
            break;
        case TS_WAIT_TURN_CHANGE:
            SetGUIState(0);
            port.StartTimer(kTimerTurnChange);
            break;
        case TS_END_OF_TURN: {
            UpdateMessageBar(0, nullptr);
            // After TS_LOSE_TURN or TS_BANKRUPT the wedge is already settled and this second call
            // changes nothing; it matters for a turn that gets here another way.
            SettleUnansweredWedge();
            int next = TS_CHOOSE_ACTION;
            if (IsSingleMode()) {
                // A single-player game keeps the same player and spends a turn instead. A negative
                // turnsLeft means no limit, so it never equals 0 here.
                NextTurn();
                EnablePlayerPrizes();
                if (turnsLeft == 0) next = TS_ROUND_OVER;
            } else {
                int slot = SlotOf(currentPlayer);
                // Slots count from 1 and players[] from 0. With playerCount 3, slot 1 is followed
                // by 2, and slot 3 wraps to 1. An empty entry leaves currentPlayer as it was.
                int nextSlot = slot >= playerCount ? 1 : slot + 1;
                if (players[nextSlot - 1]) currentPlayer = players[nextSlot - 1];
                EnablePlayerGUIToolbar(SlotOf(currentPlayer));
                EnablePlayerPrizes();
                EnablePodiumHighlights();
            }
            return SetInternalState(next);
        }
        case TS_SOLVE:
            // On false, ActivateSolve has already passed control to LettersRevealed, which may
            // have ended the round, so the solving controls and timers below must not be set up.
            if (!ActivateSolve()) return false;
            if (IsComputer(p))
                UpdateMessageBar(12, nullptr);
            else
                UpdateMessageBar(1, "MSGH_ON_SOLVE");
            SetGUIState(6);
            if (roundType == RT_BONUS) {
                // A wrong bonus answer comes back to TS_SOLVE with solvePhase 1. Skipping this
                // block lets the solve clock run on, so repeated attempts share one time limit.
                if (solvePhase == 0) {
                    port.StartTimer(kTimerSolve);
                    port.StopTimer(kTimerTossupLetter);
                    port.PlaySound("WHEEL_THINK", kEffects);
                    port.StartTimer(kTimerThinkLoop);
                    solvePhase = 1;
                }
            } else {
                port.PlaySound("WHEEL_THINK", kEffects);
                port.StartTimer(kTimerThinkLoop);
                port.StartTimer(kTimerSolve);
                port.StopTimer(kTimerTossupLetter);
            }
            break;
        case TS_LOSE_TURN:
        case TS_BANKRUPT:
            // A turn that ends without a letter settles its wedge as a miss.
            SettleUnansweredWedge();
            if (s == TS_BANKRUPT) {
                PodiumMessage(-1);
                // The assignment replaces the round score with 0, and a score of 0 is shown as an
                // empty podium text.
                UpdateCurrentPlayerRoundScore(0, '=');
            }
            // A held free spin keeps the turn from passing on yet: a computer gets state 10, a
            // human gets the timer for the question. Without one the turn goes straight to the
            // turn-change wait.
            if (p && p->hasFreeSpin) {
                if (IsComputer(p))
                    port.SetComputerState(10);
                else
                    port.StartTimer(kTimerFreeSpinAsk);
            } else {
                return SetInternalState(TS_WAIT_TURN_CHANGE);
            }
            break;
        case TS_ROUND_WON:
            // The flag is set before WinRound so that another TS_ROUND_WON requested while it runs
            // is turned away by the guard at the top.
            roundBanked = true;
            WinRound();
            [[fallthrough]];
        case TS_ROUND_OVER:
            ForcedRevealSolution();
            // Nothing of the turn may fire after the round.
            port.StopTimer(kTimerSolve);
            port.StopTimer(kTimerThinkLoop);
            port.StopTimer(kTimerTossupLetter);
            port.StartTimer(kTimerEndOfRound);
            SetGUIState(0);
            break;
        case TS_GAME_OVER: port.SaveGame(); break;
        case TS_CHOOSE_ACTION:
            port.StartTimer(kTimerIdleGestures);
            // A toss-up has no turn owner to wait for, so the computer side is set to state 0 and
            // the human controls are opened together, while the letter timer runs.
            if (IsTossupRound()) {
                port.StartTimer(kTimerTossupLetter);
                port.SetComputerState(0);
                SetGUIState(1);
            } else if (IsComputer(p)) {
                SetGUIState(0);
                port.SetComputerState(5);
            } else {
                SetGUIState(1);
            }
            break;
        default: break;
    }
    return true;
}

// Sets up the controls for TS_CHOOSE_ACTION through SetGUIState(1). Toss-up and bonus rounds have
// fixed layouts and return early; the wheel rounds work theirs out from the score and the letters
// left.
void tGameplay::ChooseActionGUI() {
    GameplayPort& port = P();
    tZTRPlayer* p = currentPlayer;
    SetGUILettersState(0);
    if (IsTossupRound()) {
        // The solve button serves a toss-up when player 1 may buzz and both others are computers.
        // IsComputer is false for null, so a missing second or third player also leaves it off.
        bool solo = players[0] && players[0]->mayBuzz && IsComputer(players[1]) && IsComputer(players[2]);
        port.EnableButton(kSolveButton, solo);
        port.SetSelectable(kMainWheel, 0, false);
        port.EnableButton(kSpinButton, false);
        port.EnableButton(kBuyVowelButton, false);
        UpdateMessageBar(1, OneHumanInTossup() ? "MSGH_TOSSUP_SOLVE" : "MSGH_TOSSUP_PRESSKEY");
        return;
    }
    if (roundType == RT_BONUS) {
        port.EnableButton(kSolveButton, false);
        port.EnableButton(kSpinButton, true);
        port.SetSelectable(kMainWheel, 0, false);
        port.SetSelectable(kBonusWheel, 0, true);
        port.EnableButton(kBuyVowelButton, false);
        UpdateMessageBar(1, "MSGH_SPIN");
        return;
    }
    port.EnableButton(kSolveButton, true);
    // A vowel needs both the money and a vowel still hidden. A score exactly equal to kVowelPrice
    // is enough.
    bool buyVowel = p && p->roundScore >= kVowelPrice && GetRemainingPuzzleVowels() > 0;
    // With no consonants left a spin could not be answered, so the wheel and its button go off
    // together and the message offers a vowel or solving.
    bool consonants = GetRemainingPuzzleConsonants() > 0;
    port.EnableButton(kBuyVowelButton, buyVowel);
    port.SetSelectable(kMainWheel, 0, consonants);
    port.EnableButton(kSpinButton, consonants);
    port.SetSelectable(kBonusWheel, 0, false);
    // Group games use message kind 2, which puts the player's name before the text; the other
    // modes use kind 1, the text alone.
    bool group = gameMode == GM_ROAD_TRIP || gameMode == GM_GROUP_PLAY;
    const char* key = nullptr;
    if (!consonants)
        key = group ? "MSGC_GROUP_VOWEL_SOLVE" : "MSGH_VOWEL_OR_SOLVE";
    else if (buyVowel)
        key = group ? "MSGC_GROUP_SPIN_VOWEL_OR_SOLVE" : "MSGH_SPIN_VOWEL_OR_SOLVE";
    else
        key = group ? "MSGC_GROUP_SPIN_OR_SOLVE" : "MSGH_SPIN_OR_SOLVE";
    UpdateMessageBar(group ? 2 : 1, key);
}

// States 0 to 3 and 6 set controls only. States 4 and 5 also act on selectedLetter and can move
// the turn state, so the caller must store the letter first.
void tGameplay::SetGUIState(int g) {
    GameplayPort& port = P();
    guiState = g;
    switch (g) {
        case 0:
            SetGUILettersState(0);
            WheelsAndButtonsOff();
            break;
        case 1: ChooseActionGUI(); break;
        case 2:
            WheelsAndButtonsOff();
            SetGUILettersState(2);
            break;
        case 3:
            WheelsAndButtonsOff();
            SetGUILettersState(3);
            break;
        // Collects the bonus letters. Starting from index 3, consonants go to slots 3, 2 and 1;
        // filling slot 1 moves on to the vowel, which goes to slot 0.
        case 4:
            if (turnState == TS_PICK_CONSONANT) {
                SetGUIState(2);
                // The nested call has just set guiState to 2, so the 4 is put back.
                guiState = 4;
                if (bonusLetterIndex >= 1 && bonusLetterIndex <= 3) {
                    int index = bonusLetterIndex;
                    bonusLetters[index] = selectedLetter;
                    --bonusLetterIndex;
                    if (index == 1) {
                        UpdateMessageBar(1, "MSGH_BONUS_PICK_VOWEL");
                        SetInternalState(TS_PICK_BONUS_VOWEL);
                    }
                } else {
                    SetInternalState(TS_PICK_BONUS_VOWEL);
                }
            } else if (turnState == TS_PICK_BONUS_VOWEL) {
                bonusLetters[0] = selectedLetter;
                // The index returns to 3 before the reveal starts, because TS_REVEAL_BONUS_LETTER
                // counts down from it and goes straight to solving when it is outside 0 to 3.
                bonusLetterIndex = 3;
                SetGUILettersState(0);
                SetInternalState(TS_REVEAL_BONUS_LETTER);
            }
            break;
        case 5:
            port.SetSelectable(kMainWheel, 0, false);
            port.EnableButton(kSpinButton, false);
            port.EnableButton(kSolveButton, false);
            port.EnableButton(kBuyVowelButton, false);
            SetGUILettersState(0);
            // This comes last because a letter with no match changes the turn state within the
            // call, and switching controls off afterwards would undo what the new state had set.
            SetLetterToPanel(selectedLetter);
            break;
        case 6:
            SetGUILettersState(4);
            WheelsAndButtonsOff();
            break;
        default: break;
    }
}

// Modes: 0 offers no letter, 1 every unused one, 2 unused consonants, 3 unused vowels, 4 is for
// solving. An unused key gets 0 when offered and 6 when not, so in mode 2 a vowel gets 6 and a
// consonant 0. Used letters get 5, except in mode 4, which leaves their keys as they are.
void tGameplay::SetGUILettersState(int s) {
    GameplayPort& port = P();
    for (int i = 0; i < 26; ++i) {
        const tLetter& l = letters[i];
        if (s == 4) {
            if (!l.used) port.SetLetterKey(i, 0);
            continue;
        }
        if (l.used) {
            port.SetLetterKey(i, 5);
            continue;
        }
        switch (s) {
            case 0: port.SetLetterKey(i, 6); break;
            case 1: port.SetLetterKey(i, 0); break;
            case 2: port.SetLetterKey(i, l.isVowel ? 6 : 0); break;
            case 3: port.SetLetterKey(i, l.isVowel ? 0 : 6); break;
            default: break;
        }
    }
    lettersState = s;
}

// The wheel rounds spin the main wheel and set the three arrows moving; the bonus round spins its
// own wheel. Other round types start no spin but still show the message.
void tGameplay::SpinTheWheel() {
    spinRequested = false;
    if (roundType == RT_ROUND_1 || roundType == RT_JACKPOT || roundType == RT_MYSTERY) {
        P().StartSpin(false, spinStrength);
        for (int i = 0; i < 3; ++i) P().SetState(kWheelArrow, i, 1);
    } else if (roundType == RT_BONUS) {
        P().StartSpin(true, spinStrength);
    }
    UpdateMessageBar(1, "MSG_WHEEL_SPINS");
}

void tGameplay::NextTurn() {
    // Unlimited turns stay unlimited.
    if (turnsLeft > 0) --turnsLeft;
    char text[16] = "";
    // A negative count shows an empty text. A count of 1 becomes 0 and is shown as 0, and
    // TS_END_OF_TURN then ends the round.
    if (turnsLeft >= 0) snprintf(text, sizeof(text), "%d", turnsLeft);
    P().SetText(kTurnsLeft, 0, text);
}

// Rotates players as TS_END_OF_TURN does but updates only the toolbar: the turn state, prizes and
// podium highlights are left to the caller.
void tGameplay::ChangePlayer() {
    int slot = SlotOf(currentPlayer);
    int nextSlot = slot >= playerCount ? 1 : slot + 1;
    if (players[nextSlot - 1]) currentPlayer = players[nextSlot - 1];
    EnablePlayerGUIToolbar(SlotOf(currentPlayer));
}

// ---------------------------------------------------------------------------
// Solving

bool tGameplay::ActivateSolve() {
    if (P().StartSolve()) return true;
    // Nothing left to type: the round ends through the letter result.
    LettersRevealed(true);
    return false;
}

// Returns false while a character tile is still in state 6, meaning not yet filled. True means the
// answer was complete and has been judged, whether right or wrong.
bool tGameplay::CompleteSolveSolution() {
    GameplayPort& port = P();
    for (int k = 0; k < 56; ++k)
        if (HasCharacter(k) && port.TileState(k) == 6) return false;
    if (roundType != RT_BONUS && solvePhase != 1) StopThinking();
    port.SetComputerState(0);
    if (IsPuzzleSolved()) {
        SetInternalState(TS_ROUND_WON);
    } else {
        UpdateMessageBar(14, nullptr);
        port.StartTimer(kTimerFailedSolve);
        // FailedSolveSolution sets this back to false when it has dealt with the wrong answer.
        port.SetBoardTyping(true);
    }
    return true;
}

void tGameplay::StopThinking() {
    P().StopTimer(kTimerSolve);
    P().StopTimer(kTimerThinkLoop);
}

// With r from 0 to 99, as FailedSolveSolution draws it, 0 to 19 give the mild reaction, about one
// time in five.
void tGameplay::FailedSolveSound(int r) {
    if (r < 20)
        SoundsDisappointMild();
    else
        SoundsDisappointWApp();
}

void tGameplay::FailedSolveSolution() {
    GameplayPort& port = P();
    int r = GameRand() % 100;
    // The wrong letters are wiped before the state changes, since those transitions work on the
    // board again: TS_SOLVE starts new typing and TS_ROUND_OVER shows the solution.
    port.WipeFailedSolve();
    if (IsTossupRound()) {
        port.StopTimer(kTimerThinkLoop);
        port.TerminateSounds();
        FailedSolveSound(r);
        PlayIncorrectSolveAnimations();
        EnablePlayerGUIToolbar(0);
        DisablePodiumHighlights();
        SetInternalState(TossupAllPlayers() ? TS_ROUND_OVER : TS_CHOOSE_ACTION);
    } else if (roundType == RT_BONUS) {
        PlayIncorrectSolveAnimations();
        // Phase 2 ends the bonus round. In phase 1 the player returns to typing, and TS_SOLVE
        // leaves the running clock alone.
        if (solvePhase == 2) {
            solvePhase = 0;
            SetInternalState(TS_ROUND_OVER);
        } else {
            SetInternalState(TS_SOLVE);
        }
    } else {
        // A wrong answer forfeits a jackpot standing at state 2. State 3 is the same mark a missed
        // letter leaves, and from then on the wedge is worth 500.
        if (roundType == RT_JACKPOT && jackpotState == 2) {
            port.Show(kJackpotDisplay, 0, false);
            jackpotState = 3;
        }
        port.StopTimer(kTimerThinkLoop);
        port.TerminateSounds();
        FailedSolveSound(r);
        PlayIncorrectSolveAnimations();
        SetInternalState(TS_LOSE_TURN);
    }
    port.SetBoardTyping(false);
}

void tGameplay::ForcedRevealSolution() {
    for (int k = 0; k < 56; ++k)
        if (HasCharacter(k)) P().SetTileState(k, 10);
}

// ---------------------------------------------------------------------------
// Pause

void tGameplay::PauseGameplay(bool withSounds) {
    if (paused) return;
    GameplayPort& port = P();
    paused = true;
    port.SetEnabled(kPauseButton, 0, false);
    port.FreezeEnvelope(true);
    // Slot 0 means there is no current player to mark, so the podium pieces are left alone.
    int slot = SlotOf(currentPlayer);
    if (slot) {
        port.Show(kPodiumHighlight, slot, false);
        port.Show(kZoomMarker, slot, false);
    }
    for (int i = 0; i < 3; ++i) port.SetState(kWheelArrow, i, 2);
    PauseAllTimers();
    // ResumeGameplay must be given the same value, or sounds and characters paused here would stay
    // paused.
    if (withSounds) {
        port.PauseSounds();
        port.PauseCharacters(true);
    }
}

void tGameplay::ResumeGameplay(bool withSounds) {
    if (!paused) return;
    GameplayPort& port = P();
    paused = false;
    port.SetEnabled(kPauseButton, 0, true);
    port.FreezeEnvelope(false);
    int slot = SlotOf(currentPlayer);
    // The podium highlight belongs to the rounds played in turns, so in toss-up and bonus rounds
    // it stays hidden after a pause.
    if (slot && (roundType == RT_ROUND_1 || roundType == RT_JACKPOT || roundType == RT_MYSTERY)) {
        port.Show(kPodiumHighlight, slot, true);
        if (zoomShown) port.Show(kZoomMarker, slot, true);
    }
    // The arrows move again only if a spin was interrupted; in other states they keep the value 2
    // that the pause gave them.
    if (turnState == TS_SPIN)
        for (int i = 0; i < 3; ++i) port.SetState(kWheelArrow, i, 1);
    ResumeAllTimers();
    if (withSounds) {
        port.ResumeSounds();
        port.PauseCharacters(false);
    }
}

void tGameplay::PauseAllTimers() {
    for (int t = kFirstTimer; t <= kLastTimer; ++t) {
        // The solve clock and its thinking loop are handled only during TS_SOLVE. ResumeAllTimers
        // makes the same test, so turnState must not cross TS_SOLVE during a pause, or the two
        // would be paused without being resumed, or the reverse.
        if ((t == kTimerSolve || t == kTimerThinkLoop) && turnState != TS_SOLVE) continue;
        P().PauseTimer(static_cast<Timer>(t));
    }
}

void tGameplay::ResumeAllTimers() {
    for (int t = kFirstTimer; t <= kLastTimer; ++t) {
        if ((t == kTimerSolve || t == kTimerThinkLoop) && turnState != TS_SOLVE) continue;
        P().ResumeTimer(static_cast<Timer>(t));
    }
}

void tGameplay::StopAllTimers() {
    GameplayPort& port = P();
    for (int t = kFirstTimer; t <= kLastTimer; ++t) port.StopTimer(static_cast<Timer>(t));
    // With every timer stopped there is nothing left to hold paused: a game
    // left from its pause window must not start the next one paused.
    if (paused) {
        paused = false;
        port.SetEnabled(kPauseButton, 0, true);
        port.FreezeEnvelope(false);
        port.PauseCharacters(false);
    }
}
