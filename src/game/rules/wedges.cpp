// What the wheel gives in each round, what a called letter earns, how the
// special wedges are won and lost, and the status-bar messages.
#include <cstdio>
#include <cstring>

#include "engine/Random.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/gameplay_port.h"
#include "game/rules/wheel_spin.h"

using namespace rules;

namespace {

GameplayPort& P() { return Port(); }

// Wedges whose value depends on the state of the round.
enum {
    // These markers stand in the tables below for values that depend on the round, and each is
    // replaced by a real value before wedgeValue is written. The other negative entries, such as
    // -2 at wedge 18 and -1 at wedge 22, are stored as they are and reach the switch in
    // GetSpinResults unchanged.
    kFreeSpinWedge = -100,  // FREE SPIN while on the wheel, else 300
    kTenKWedge = -101,      // 10,000 on the middle peg, BANKRUPT on the others, 800 once settled
    kJackpotWedge = -102,   // JACKPOT while not landed, else 500
    kMysteryWedge = -103,   // a hidden side; an ordinary amount after a reveal
};

// Indexed by wedge, which is the landed peg divided by 3, so pegs 18 to 20 all read entry 6. Some
// branches below test wedge numbers directly (1, 6 and 22), so moving an entry here means changing
// those tests too.
const int kFirstRoundWedges[24] = {kFreeSpinWedge, 500, 900, 300, 400, 550, kTenKWedge, 500, 300, 600, 300, 2500,
                                   600,            300, 700, 450, 350, 800, -2,         300, 400, 600, -1,  900};
const int kJackpotRoundWedges[24] = {kFreeSpinWedge, 500, 900, 300, 400, 550, 800, kJackpotWedge, -1, 600, 300, 3500,
                                     600,            300, 700, 450, 350, 800, -2,  300,           400, 600, -1, 900};
const int kMysteryRoundWedges[24] = {kFreeSpinWedge, kMysteryWedge, 900, 300, 400, 550, -1,  500, 300, 600, 300, 3500,
                                     600,            kMysteryWedge, 700, 450, 350, 800, -2, 300, 400, 600, -1,  900};

// FREE SPIN while it is on the wheel (it is then landed on), else 300.
int FreeSpinLanding(int& freeSpinState) {
    // Only state 0 lets the wedge be won. A landing makes it 1 (pending), CorrectConsonant makes
    // it 2 (card given), and a miss or an unanswered turn puts 1 back to 0.
    if (freeSpinState != 0) return 300;
    freeSpinState = 1;
    return WV_FREE_SPIN;
}

}  // namespace

// ---------------------------------------------------------------------------
// Wedge values

void tGameplay::UpdateResultRound1(int wedge) {
    if (wedge < 0 || wedge > 23) return;
    int v = kFirstRoundWedges[wedge];
    int slot = SlotOf(currentPlayer);
    if (v == kFreeSpinWedge) {
        v = FreeSpinLanding(freeSpinState);
    } else if (v == kTenKWedge) {
        // tenKState is 0 on the wheel, 1 landed on and waiting for a letter, 2 held as a card, 3
        // card lost. Anything but 0 turns all three pegs into 800, so the card cannot be landed on
        // twice.
        if (tenKState != 0) {
            v = 800;
        } else if (landedPeg % 3 == 1) {
            // Wedge 6 spans pegs 18, 19 and 20. Since 19 % 3 is 1, peg 19 gives the card while 18
            // and 20 are BANKRUPT, so landedPeg must be up to date before this call.
            v = kPrize10k;
            tenKState = 1;
        } else {
            v = WV_BANKRUPT;
        }
    } else if (wedge == 22 && currentPlayer && currentPlayer->hasTenK) {
        // BANKRUPT takes the 10,000 card: it leaves the podium.
        currentPlayer->hasTenK = false;
        // 3 rather than 0: the lost card does not go back on the wheel, and wedge 6 is worth 800
        // from now on.
        tenKState = 3;
        if (slot) {
            // Slots count from 1, with 0 meaning no podium. The card has two entries per podium: 0
            // and 3 for slot 1, 2 and 5 for slot 3.
            P().Show(kWedgeAnim, slot - 1, false);
            P().Show(kWedgeAnim, 2 + slot, false);
        }
    }
    wedgeValue = v;
}

void tGameplay::UpdateResultJakpot(int wedge) {
    if (wedge < 0 || wedge > 23) return;
    int v = kJackpotRoundWedges[wedge];
    if (v == kFreeSpinWedge) {
        v = FreeSpinLanding(freeSpinState);
    } else if (v == kJackpotWedge) {
        if (jackpotState == 0) {
            // The first landing adds 500 to the pot and marks the jackpot as pending. Later
            // landings find state 1, 2 or 3 and are worth a plain 500.
            jackpot += 500;
            v = WV_JACKPOT;
            jackpotState = 1;
        } else {
            v = 500;
        }
    }
    wedgeValue = v;
    // Money wedges feed the pot on the landing itself, before a letter is called and whether or
    // not it is right: with 5000 in the pot, landing on 900 makes it 5900.
    if (v > 0) jackpot += v;
    char text[40];
    snprintf(text, sizeof(text), "$%s", CashConvert(jackpot).text);
    P().SetText(kJackpotDisplay, 0, text);
}

// mysteryState holds the drawn side: 0 none, 10000 the prize, 10001 BANKRUPT, 10002 a prize card
// won and then lost. Wedges 1 and 13 share it, so a side drawn on one also holds for the other
// until it is settled.
void tGameplay::UpdateResultMistery(int wedge) {
    if (wedge < 0 || wedge > 23) return;
    int v = kMysteryRoundWedges[wedge];
    if (v == kFreeSpinWedge) {
        v = FreeSpinLanding(freeSpinState);
    } else if (v == kMysteryWedge) {
        if (mysteryRevealed) {
            v = wedge == 1 ? 500 : 300;
        } else if (mysteryState == 0) {
            // The remainder runs from 0 to 99: 0 to 49 draw the prize, 50 to 99 BANKRUPT.
            if (GameRand() % 100 < 50) {
                v = WV_MYSTERY_PRIZE;
                mysteryState = 10000;
            } else {
                v = WV_MYSTERY_BANKRUPT;
                mysteryState = 10001;
            }
        } else {
            // A side drawn and never settled: the same side again, no new
            // draw.
            v = mysteryState == 10000 ? WV_MYSTERY_PRIZE : WV_MYSTERY_BANKRUPT;
        }
    } else if ((wedge == 6 || wedge == 22) && mysteryState == 10000 && currentPlayer && currentPlayer->hasMystery) {
        // BANKRUPT takes the mystery prize card.
        mysteryState = 10002;
        currentPlayer->hasMystery = false;
        int slot = SlotOf(currentPlayer);
        if (slot) {
            P().Show(kWedgeAnim, 8 + slot, false);
            P().Show(kWedgeAnim, 11 + slot, false);
        }
    }
    wedgeValue = v;
}

// Acts on the wedgeValue left by one of the UpdateResult methods, so it must run after them. LOSE
// A TURN and BANKRUPT end the turn without a letter; the other landings go on to pick a consonant.
void tGameplay::GetSpinResults() {
    int slot = SlotOf(currentPlayer);
    // Slots 1 to 3 turn the zoomed wheel by 0, -30 or -60 degrees. Without a slot the angle is 0
    // and the wheel keeps its place.
    P().TurnZoomWheel(-wheel::PodiumAngle(slot));
    switch (wedgeValue) {
        case WV_MYSTERY_BANKRUPT:
        case WV_MYSTERY_PRIZE:
            PlayCommonWedgeAnimations();
            UpdateMessageBar(7, nullptr);
            SetInternalState(TS_PICK_CONSONANT);
            break;
        case WV_JACKPOT:
            PlayCommonWedgeAnimations();
            UpdateMessageBar(6, nullptr);
            SetInternalState(TS_PICK_CONSONANT);
            break;
        case WV_FREE_SPIN:
            PlayCommonWedgeAnimations();
            UpdateMessageBar(5, nullptr);
            SetInternalState(TS_PICK_CONSONANT);
            // With 0 here CorrectConsonant adds no money and the correct-letter message names no
            // amount; a right letter earns the card instead.
            wedgeValue = 0;
            break;
        case WV_LOSE_A_TURN:
            PlayBadWedgeAnimations();
            UpdateMessageBar(9, nullptr);
            PodiumMessage(-2);
            SetInternalState(TS_LOSE_TURN);
            break;
        case WV_BANKRUPT:
            PlayBadWedgeAnimations();
            UpdateMessageBar(8, nullptr);
            SetInternalState(TS_BANKRUPT);
            break;
        default:
            PlayCommonWedgeAnimations();
            // This message prints wedgeValue, so it has to come before the 10,000 is set to 0
            // below.
            UpdateMessageBar(4, nullptr);
            // The 10,000 wedge pays with its card, not per letter.
            if (wedgeValue == kPrize10k) wedgeValue = 0;
            SetInternalState(TS_PICK_CONSONANT);
            break;
    }
}

// ---------------------------------------------------------------------------
// Letters

void tGameplay::SetLetterToPanel(char letter) {
    GameplayPort& port = P();
    // The letter's tiles are chained now but start only after the message
    // and the gestures, as the board's first frame comes after them.
    int found = letter ? GetNoLetterInThePuzzle(letter) : 0;
    if (found == 0) {
        LettersRevealed(false);
        return;
    }
    if (roundType != RT_BONUS) {
        // The address of a single char is enough, because kinds 10 and 11 read one character of
        // the argument. Kinds 1 and 2 take a whole string as a text key and need its terminating
        // zero.
        UpdateMessageBar(11, &letter);
        // Both states are still 1 here for a pending wedge, because CorrectConsonant moves them to
        // 2 only after the letter has been revealed.
        if (tenKState == 1 || freeSpinState == 1)
            PlayCorrectLetterSpecialWedgeAnimations();
        else
            PlayCorrectLetterAnimations();
    }
    // Tiles the screen lacks cannot report; the letter counts as revealed.
    if (port.StartReveal(letter) == 0) LettersRevealed(true);
}

void tGameplay::TellOnlyLeft(const char* window) {
    P().PlaySound("VOWELS_LEFT", kEffects);
    P().OpenWindow(window);
}

void tGameplay::NextChoiceUnlessWon(int leftOfKind, const char* window) {
    // Solved is tested first: a finished board has no letters of this kind left either, and would
    // otherwise open the popup and offer another choice.
    if (IsPuzzleSolved()) {
        SetInternalState(TS_ROUND_WON);
        return;
    }
    if (leftOfKind == 0) TellOnlyLeft(window);
    SetInternalState(TS_CHOOSE_ACTION);
}

void tGameplay::OfferMysteryOrVowels() {
    // A board that this letter has just solved still gets the question; it is skipped only when
    // the puzzle is unsolved and has no consonants left. Neither path adds money or settles
    // mysteryState here.
    if (GetRemainingPuzzleConsonants() > 0 || IsPuzzleSolved()) {
        if (currentPlayer && currentPlayer->ai)
            P().SetComputerState(12);
        else
            P().OpenWindow("MISTERY_ASK");
    } else {
        TellOnlyLeft("POPUP_ONLY_VOWELS");
    }
}

void tGameplay::CorrectConsonant() {
    GameplayPort& port = P();
    tZTRPlayer* p = currentPlayer;
    int slot = SlotOf(p);
    // A 500 wedge with three tiles of the letter adds 1500. FREE SPIN and 10,000 arrive with
    // wedgeValue 0 and add nothing.
    if (wedgeValue > 0) UpdateCurrentPlayerRoundScore(wedgeValue * GetNoLetterInThePuzzle(selectedLetter), '+');
    if (tenKState == 1) {
        // From 2 on the wedge counts as 800, so its overlay is hidden on both the main and the
        // zoomed wheel while the card appears on the podium.
        tenKState = 2;
        if (p) p->hasTenK = true;
        if (slot) {
            port.Show(kWedgeAnim, slot - 1, true);
            port.SetState(kWedgeAnim, slot - 1, 1);
        }
        port.Show(kWheelOverlay, 1, false);
        port.Show(kZoomOverlay, 1, false);
    }
    if (freeSpinState == 1) {
        freeSpinState = 2;
        if (p) p->hasFreeSpin = true;
        if (slot) {
            // The FREE SPIN cards have their own entries, 18 for slot 1 up to 20 for slot 3.
            port.Show(kWedgeAnim, 17 + slot, true);
            port.SetState(kWedgeAnim, 17 + slot, 1);
        }
        port.Show(kWheelOverlay, 6, false);
        port.Show(kZoomOverlay, 6, false);
    }
    NextChoiceUnlessWon(GetRemainingPuzzleConsonants(), "POPUP_ONLY_VOWELS");
}

// A pending special wedge is lost with the turn: FREE SPIN and 10,000 go back
// on the wheel, the jackpot is lost for the round, a drawn mystery is put
// back. Returns through the flags whether any applied.
void tGameplay::SettleUnansweredWedge() {
    // Only an undecided side is dropped, so the next landing draws afresh. A revealed mystery and
    // a lost card (10002) keep their state.
    if (roundType == RT_MYSTERY && !mysteryRevealed && (mysteryState == 10000 || mysteryState == 10001))
        mysteryState = 0;
    if (freeSpinState == 1) freeSpinState = 0;
    if (tenKState == 1) tenKState = 0;
    // 3 keeps the jackpot wedge at 500 from here on, as UpdateResultJakpot gives the jackpot only
    // in state 0. A jackpot already won (2) is not touched.
    if (jackpotState == 1) {
        jackpotState = 3;
        P().Show(kJackpotDisplay, 0, false);
    }
}

// Settles the same pending wedges as SettleUnansweredWedge, but also plays the gestures for them,
// and then gives up the turn. The round score is not changed.
void tGameplay::AfterMissedConsonant() {
    char letter = selectedLetter;
    UpdateMessageBar(10, &letter);
    bool special = false;
    if (roundType == RT_MYSTERY && !mysteryRevealed && mysteryState != 0 && mysteryState != 10002) {
        mysteryState = 0;
        PlayIncorrectLetterSpecialWedgeAnimations();
        special = true;
    }
    if (freeSpinState == 1) {
        freeSpinState = 0;
        PlayIncorrectLetterSpecialWedgeAnimations();
        special = true;
    }
    if (tenKState == 1) {
        tenKState = 0;
        PlayIncorrectLetterSpecialWedgeAnimations();
        special = true;
    }
    // Unlike FREE SPIN and 10,000, which return to 0 and can be landed on again, a missed jackpot
    // goes to 3 and its display disappears.
    if (jackpotState == 1) {
        jackpotState = 3;
        PlayIncorrectLetterSpecialWedgeAnimations();
        P().Show(kJackpotDisplay, 0, false);
        special = true;
    }
    // The ordinary gestures are for a miss with no special wedge pending; otherwise they would
    // follow the special ones started above.
    if (!special) PlayIncorrectLetterAnimations();
    SetInternalState(TS_LOSE_TURN);
}

// Decides what follows once a letter's result is known, first by round type and then by turnState.
// found tells whether the letter is in the puzzle; toss-up and bonus rounds ignore it and look
// only at whether the board is solved.
void tGameplay::LettersRevealed(bool found) {
    GameplayPort& port = P();
    if (IsTossupRound()) {
        if (IsPuzzleSolved()) {
            port.SetState(kBoardFrame, 0, 1);
            SetInternalState(TS_ROUND_OVER);
        } else {
            port.SetComputerState(4);
        }
        return;
    }
    if (roundType == RT_BONUS) {
        if (IsPuzzleSolved()) {
            port.SetState(kBoardFrame, 0, 1);
            SetInternalState(TS_ROUND_WON);
        } else if (turnState == TS_REVEAL_BONUS_LETTER) {
            // While bonusLetterIndex is 0 or above, the same state is entered again for the next
            // letter; below 0 the given letters are done and solving begins.
            SetInternalState(bonusLetterIndex >= 0 ? TS_REVEAL_BONUS_LETTER : TS_SOLVE);
        } else if (turnState != TS_SOLVE) {
            port.OpenWindow("BONUS_CHOOSE_LETTERS");
        }
        return;
    }
    if (roundType != RT_ROUND_1 && roundType != RT_JACKPOT && roundType != RT_MYSTERY) return;

    if (turnState == TS_PICK_CONSONANT) {
        // A pending jackpot is handled before the general case because it pays a fixed amount and
        // asks its own question. Its overlay leaves both wheels on a hit and on a miss alike.
        if (roundType == RT_JACKPOT && jackpotState == 1) {
            port.Show(kWheelOverlay, 8, false);
            port.Show(kZoomOverlay, 8, false);
            if (!found) {
                // The miss below plays the special-wedge gestures (once).
                AfterMissedConsonant();
                return;
            }
            // wedgeValue holds the WV_JACKPOT marker here and not an amount, so the 500 per letter
            // is written out: two tiles add 1000.
            UpdateCurrentPlayerRoundScore(500 * GetNoLetterInThePuzzle(selectedLetter), '+');
            port.SetState(kBoardFrame, 0, 1);
            if (IsPuzzleSolved()) {
                port.Show(kJackpotDisplay, 0, false);
                // Set to 2 only when this letter completes the puzzle. In the branches below
                // jackpotState stays 1, so the jackpot is still pending while the player decides.
                jackpotState = 2;
                SetInternalState(TS_ROUND_WON);
            } else if (GetRemainingPuzzleConsonants() > 0) {
                if (currentPlayer && currentPlayer->ai)
                    port.SetComputerState(11);
                else
                    port.OpenWindow("JACKPOT_ASK");
            } else {
                TellOnlyLeft("POPUP_ONLY_VOWELS");
            }
            return;
        }
        if (!found) {
            AfterMissedConsonant();
            return;
        }
        port.SetState(kBoardFrame, 0, 1);
        // A drawn but unrevealed side takes this path instead of CorrectConsonant, so the letter
        // earns nothing until the question is answered.
        if (roundType == RT_MYSTERY && !mysteryRevealed && mysteryState != 0 && mysteryState != 10002) {
            OfferMysteryOrVowels();
            return;
        }
        CorrectConsonant();
        return;
    }

    if (turnState == TS_BUY_VOWEL) {
        // A missed vowel costs the turn but touches no wedge state and no score here.
        if (!found) {
            PlayIncorrectLetterAnimations();
            char letter = selectedLetter;
            UpdateMessageBar(10, &letter);
            SetInternalState(TS_LOSE_TURN);
            return;
        }
        port.SetState(kBoardFrame, 0, 1);
        NextChoiceUnlessWon(GetRemainingPuzzleVowels(), "POPUP_ONLY_CONSONANTS");
        return;
    }

    // Any other state (a solve asked for on a board with nothing left to
    // type): the round ends here instead of waiting for a letter result
    // that never comes.
    if (IsPuzzleSolved()) {
        port.SetState(kBoardFrame, 0, 1);
        SetInternalState(TS_ROUND_WON);
    } else if (turnState != TS_CHOOSE_ACTION) {
        SetInternalState(TS_CHOOSE_ACTION);
    }
}

// Turns one random hidden tile and returns false when none is left. Other tiles with the same
// letter stay hidden, unlike a called letter, which reveals all of its tiles.
bool tGameplay::TossupPutRandomLetter() {
    GameplayPort& port = P();
    // One entry for each of the 56 board positions, so the loop below cannot overrun it even if
    // every tile is hidden.
    int hidden[56];
    int count = 0;
    port.ClearChainLinks();
    for (int k = 0; k < 56; ++k)
        if (HasCharacter(k) && port.TileState(k) == 6) hidden[count++] = k;
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) return false;
    // With hidden tiles 3, 10 and 41 and a draw of 7, 7 % 3 is 1 and tile 10 is turned.
    int k = hidden[GameRand() % count];
    port.PlaySound("CORRECT_LETTER", kEffects);
    port.SetTileState(k, 9);
    return true;
}

// ---------------------------------------------------------------------------
// Money

void tGameplay::UpdateCurrentPlayerRoundScore(int amount, char op) {
    tZTRPlayer* p = currentPlayer;
    if (!p) return;
    if (op == '+') p->roundScore += amount;
    if (op == '-') p->roundScore -= amount;
    if (op == '=') p->roundScore = amount;
    int slot = SlotOf(p);
    // A player without a podium still has the score changed above; only the text is skipped.
    if (!slot) return;
    char text[40] = "";
    // A score of 0 leaves the podium blank instead of showing $0.
    if (p->roundScore != 0) snprintf(text, sizeof(text), "$%s", CashConvert(p->roundScore).text);
    P().SetText(kPodiumScore, slot, text);
}

// ---------------------------------------------------------------------------
// Status-bar messages

void tGameplay::UpdateMessageBar(int kind, const char* arg) {
    GameplayPort& port = P();
    if (kind == 0) {
        // A null message is sent only for kind 0; an unknown kind ends in an empty string instead.
        port.SetStatusMessage(nullptr);
        return;
    }
    auto T = [&port](const char* key) { return port.Text(key, 0); };
    // Some texts have two parts that enclose a value: part 0, the letter, then part 1.
    auto T2 = [&port](const char* key) { return port.Text(key, 1); };
    tZTRPlayer* p = currentPlayer;
    const char* name = p && p->GetName() ? p->GetName() : "";
    bool computer = p && p->ai;
    int roundScore = p ? p->roundScore : 0;
    int total = p ? p->totalScore : 0;
    // Meaningful for kinds 10 and 11, where arg is the letter. For kinds 1 and 2 arg is a text key
    // and this value goes unused.
    char letter = arg && *arg ? *arg : selectedLetter;
    // Long names and texts are cut at the end of the buffer.
    char m[512] = "";
    const size_t n = sizeof(m);
    switch (kind) {
        case 1: snprintf(m, n, "%s", T(arg ? arg : "")); break;
        case 2: snprintf(m, n, "%s %s", name, T(arg ? arg : "")); break;
        case 3: {
            // The total shown is the one after this round's money, whether
            // or not it has been added yet.
            int after = total + roundScore;
            if (roundType == RT_BONUS)
                snprintf(m, n, "%s %s $%s %s $%s %s", name, T("MSG_WON"), CashConvert(roundScore).text,
                         T("MSG_WIN_BONUS_SCORE_1"), CashConvert(after).text, T("MSG_WIN_BONUS_SCORE_2"));
            else if (total >= 1)
                snprintf(m, n, "%s %s $%s %s $%s", name, T("MSG_WON"), CashConvert(roundScore).text,
                         T("MSG_WIN_ROUND_SCORE"), CashConvert(after).text);
            else
                snprintf(m, n, "%s %s $%s", name, T("MSG_WIN_ROUND_1_SCORE"), CashConvert(roundScore).text);
            break;
        }
        case 4:
            if (computer)
                snprintf(m, n, "%s $%s. %s %s", T("MSG_LANDED_ON"), CashConvert(wedgeValue).text, name,
                         T("MSGC_SHOULD_PICK_CONSONANT"));
            else
                snprintf(m, n, "%s $%s. %s", T("MSG_LANDED_ON"), CashConvert(wedgeValue).text, T("MSGH_PICK_CONSONANT"));
            break;
        case 5:
        case 6:
        case 7: {
            const char* w = kind == 5 ? "MSG_FREESPIN" : kind == 6 ? "MSG_JACKPOT" : "MSG_MYSTERY";
            if (computer)
                snprintf(m, n, "%s %s. %s %s", T("MSG_LANDED_ON"), T(w), name, T("MSGC_SHOULD_PICK_CONSONANT"));
            else
                snprintf(m, n, "%s %s. %s", T("MSG_LANDED_ON"), T(w), T("MSGH_PICK_CONSONANT"));
            break;
        }
        case 8:
        case 9: {
            const char* w = kind == 8 ? "MSG_BANKRUPT" : "MSG_LOSE_A_TURN";
            if (computer)
                snprintf(m, n, "%s %s. %s %s", T("MSG_LANDED_ON"), T(w), name, T("MSGC_HAVE_LOST_TURN"));
            else
                snprintf(m, n, "%s %s. %s", T("MSG_LANDED_ON"), T(w), T("MSGH_YOUVE_LOST_TURN"));
            break;
        }
        case 10:
            port.PlaySound("WHEEL_WRONG", kEffects);
            if (computer)
                snprintf(m, n, "%s%c%s %s %s", T("MSG_WRONG_LETTER"), letter, T2("MSG_WRONG_LETTER"), name,
                         T("MSGC_HAVE_LOST_TURN"));
            else
                snprintf(m, n, "%s%c%s %s", T("MSG_WRONG_LETTER"), letter, T2("MSG_WRONG_LETTER"),
                         T("MSGH_YOUVE_LOST_TURN"));
            break;
        case 11: {
            // The count comes from selectedLetter while the text prints the letter from arg, so
            // selectedLetter must already hold the same letter.
            int count = GetNoLetterInThePuzzle(selectedLetter);
            if (count > 2 || tenKState == 1)
                SoundsApplauseCheer();
            else
                SoundsApplause();
            bool vowel = IsVowel(letter);
            // wedgeValue is 0 for FREE SPIN and 10,000, so their message names the letter without
            // an amount. Vowels show a fixed 250 however many tiles they open, while three
            // consonants on a 500 wedge show 1500.
            bool paid = !vowel && wedgeValue >= 1;
            if (count < 2) {
                if (vowel || paid)
                    snprintf(m, n, "%s%c for $%s.", T("MSG_CORECT_LETTER"), letter,
                             vowel ? "250" : CashConvert(wedgeValue).text);
                else
                    snprintf(m, n, "%s%c.", T("MSG_CORECT_LETTER"), letter);
            } else {
                if (vowel || paid)
                    snprintf(m, n, "%s%i %c%s for $%s.", T("MSG_CORECT_LETTERS"), count, letter,
                             T2("MSG_CORECT_LETTERS"), vowel ? "250" : CashConvert(count * wedgeValue).text);
                else
                    snprintf(m, n, "%s%i %c%s.", T("MSG_CORECT_LETTERS"), count, letter, T2("MSG_CORECT_LETTERS"));
            }
            break;
        }
        case 12: snprintf(m, n, "%s %s", name, T("MSGC_SOLVING")); break;
        case 13:
            port.PlaySound("TIMES_UP", kEffects);
            if (roundType == RT_BONUS)
                snprintf(m, n, "%s", T("MSG_SOLVE_TIME_OUT"));
            else if (computer)
                snprintf(m, n, "%s %s %s", T("MSG_SOLVE_TIME_OUT"), name, T("MSGC_HAVE_LOST_TURN"));
            else
                snprintf(m, n, "%s %s", T("MSG_SOLVE_TIME_OUT"), T("MSGH_YOUVE_LOST_TURN"));
            break;
        case 14:
            // In the bonus round there is no turn to lose, so both the sound and the lost-turn
            // text are left out; a toss-up keeps the sound but drops that text.
            if (roundType != RT_BONUS) port.PlaySound("WHEEL_WRONG", kEffects);
            if (IsTossupRound() || roundType == RT_BONUS)
                snprintf(m, n, "%s", T("MSG_SOLVE_WRONG"));
            else if (computer)
                snprintf(m, n, "%s %s %s", T("MSG_SOLVE_WRONG"), name, T("MSGC_HAVE_LOST_TURN"));
            else
                snprintf(m, n, "%s %s", T("MSG_SOLVE_WRONG"), T("MSGH_YOUVE_LOST_TURN"));
            break;
        case 15: snprintf(m, n, "%s %s", name, T("MSGC_USE_FREE_SPIN")); break;
        case 16: snprintf(m, n, "%s %s", name, T("MSGC_MYSTERY_NOT_REVEAL")); break;
        case 17: snprintf(m, n, "%s %s", name, T("MSGC_MYSTERY_REVEAL")); break;
        case 18: snprintf(m, n, "%s %s", name, T("MSGC_LOSE_JACKPOT")); break;
        default: break;
    }
    port.SetStatusMessage(m);
}
