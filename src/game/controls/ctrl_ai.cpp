/*
 * Plays computer contestants as a state machine that RunIdle advances by the frame step. SetState
 * enters a state and arms its delay; once that has run out, the matching Run method gets a
 * decision from the ai rules and applies it through the AiGame link. Decision methods drop to
 * kIdle before acting, so a request is answered once unless the answer sets a further state, such
 * as a spin or typing. Without a link RunIdle does nothing.
 */
#include "game/controls/ctrl_ai.h"

#include "engine/Random.h"
#include "engine/Video.h"
#include "game/controls/ai_game.h"
#include "game/data/Player.h"
#include "game/rules/ai_decisions.h"

namespace {

// Turn states the control reads or enters.
enum Turn {
    // These numbers are compared with TurnState and passed to SetInternalState, so they must agree
    // with the game's own turn states.
    kTurnBuyVowel = 4,
    kTurnWaitChange = 6,
    kTurnSolve = 8,
    kTurnBankrupt = 10,
    kTurnRoundWon = 12,
    kTurnGameOver = 13,
    kTurnChoose = 14,
    kTurnPickConsonant = 2,
    kTurnPickVowel = 3,
    kTurnRevealBonus = 5,
};
const int kBonusRound = 5;

// Mystery wedge draws.
const int kMysteryPrize = 10000;
const int kMysteryBankrupt = 10001;
// Replaces the bankrupt draw once it has been carried out, so the state no longer reads as a
// bankrupt still to come.
const int kMysterySettled = 10002;

// WEDGE_ANIMS entries, plus the podium slot.
const int kAnimMysteryCard = 8;
const int kAnimMysteryBankruptCard = 14;
const int kAnimFreeSpinToken = 17;

// Reads through the player's ai pointer, so the player must have passed IsComputer first.
ai::Parameters ParametersOf(const tZTRPlayer* player) { return ai::Parameters::From(*player->ai); }

bool IsComputer(const tZTRPlayer* player) { return player && player->ai; }

}  // namespace

namespace {
AiGame* gConnected = nullptr;
}

// Only the pointer is kept: the link must outlive its use here, and passing null disconnects it.
void ConnectAiGame(AiGame* link) { gConnected = link; }
AiGame* ConnectedAiGame() { return gConnected; }

ctrl_ai::ctrl_ai() : typeDelay(0), thinkDelay(0), pickDelay(0), game(nullptr) {}

void ctrl_ai::SetGame(AiGame* link) { game = link; }

// A link given to this control wins over the shared one. The shared one is looked up on each call,
// so a control built before the connection still finds it later.
AiGame* ctrl_ai::Link() const { return game ? game : ConnectedAiGame(); }

// Entering a timed state restarts its delay, even when the control is already in that state;
// RunType and RunBonusLetter rely on this to pace their letters. Requests 1 and 2 are translated
// to kIdle and 3 before being stored.
void ctrl_ai::SetState(unsigned s) {
    switch (s) {
    case 1:
        s = kIdle;
        break;
    case 2:
        s = 3;
        break;
    case kChoose:
    case kFreeSpin:
    case kJackpot:
    case kMystery:
        thinkDelay = kThinkDelay;
        break;
    case kConsonant:
        pickDelay = kPickDelay;
        break;
    case kType:
        if (Link()) Game().SetComputerTyping(true);
        typeDelay = kTypeDelay;
        break;
    default:
        break;
    }
    // Tested after the switch so that request 1, by now kIdle, also gives typing back to the
    // board.
    if (s == kIdle && Link()) Game().SetComputerTyping(false);
    state = s;
}

bool ctrl_ai::Elapsed(float& delay, float step) {
    delay -= step;
    return delay <= 0;
}

void ctrl_ai::RunIdle() {
    if (!Link()) return;
    AiGame& g = Game();
    if (g.Paused() || g.TurnState() == kTurnGameOver) return;
    const float step = VIDEO.FrameStep();
    // Added before the state is looked at, so game time also runs while the control is idle or a
    // human plays. It stands still during a pause and after the game is over.
    g.AddGameTime(step);

    // Handled ahead of the current player check, because a toss-up letter is open to all podiums
    // and RunTossup itself chooses who becomes current.
    if (state == kTossup) {
        RunTossup();
        return;
    }
    // This range test needs the states from kChoose to kMystery to stay numbered in one run.
    if (state < kChoose || state > kMystery) return;
    // Only a computer contestant is played; a state left over for a human
    // (the turn moved on under it) is dropped.
    tZTRPlayer* player = g.CurrentPlayer();
    if (!IsComputer(player)) {
        SetState(kIdle);
        return;
    }
    switch (state) {
    case kChoose:
        if (Elapsed(thinkDelay, step)) RunChoose(player);
        break;
    case kSpin:
        RunSpin(player);
        break;
    case kConsonant:
        if (Elapsed(pickDelay, step)) RunConsonant(player);
        break;
    case kVowel:
        RunVowel(player);
        break;
    case kType:
        if (Elapsed(typeDelay, step)) RunType();
        break;
    case kFreeSpin:
        if (Elapsed(thinkDelay, step)) RunFreeSpin(player);
        break;
    case kJackpot:
        if (Elapsed(thinkDelay, step)) RunJackpot(player);
        break;
    case kMystery:
        if (Elapsed(thinkDelay, step)) RunMystery(player);
        break;
    default:
        break;
    }
}

// Callers have already gone idle, so when the solve state is refused the control simply stays
// idle.
void ctrl_ai::Solve() {
    AiGame& g = Game();
    if (!g.SetInternalState(kTurnSolve)) return;  // nothing left to type: the round is over
    g.SetGUIState(0);
    SetState(kType);
}

void ctrl_ai::RunTossup() {
    AiGame& g = Game();
    SetState(kIdle);  // one decision per revealed letter
    // A contestant who buzzed first (a key pressed before this frame) is
    // already solving: the letter is no longer open to anyone.
    if (g.TurnState() != kTurnChoose) return;

    bool mayBuzz[3];
    for (int slot = 0; slot < 3; ++slot) {
        tZTRPlayer* p = g.Player(slot);
        mayBuzz[slot] = IsComputer(p) && p->mayBuzz;
    }
    g.SetCurrentPlayer(nullptr);
    const int slot = ai::ChooseBuzzer(mayBuzz);
    // A negative slot means no computer was chosen to buzz; the player in slot 0 is then made
    // current.
    if (slot < 0) {
        g.SetCurrentPlayer(g.Player(0));
        return;
    }
    tZTRPlayer* candidate = g.Player(slot);
    g.SetCurrentPlayer(candidate);
    // A candidate who declines stays current and keeps the right to buzz, so a later letter can
    // ask again.
    if (!ai::Buzzes(g.GetRemainingPuzzleChars(), g.LetterTileCount(), ParametersOf(candidate))) return;

    // The right to buzz is spent before the solve is requested, so it is gone even if that request
    // is refused.
    candidate->mayBuzz = false;
    if (!g.SetInternalState(kTurnSolve)) return;
    g.SetGUIState(0);
    g.EnablePlayerGUIToolbar(candidate->podium);
    g.EnablePodiumHighlights();
    SetState(kType);
}

void ctrl_ai::RunChoose(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    // Asked in the choice of a turn; if the turn has moved on, nothing to do.
    if (g.TurnState() != kTurnChoose) return;
    ai::Letter letters[26];
    g.Letters(letters);
    const ai::LetterPools pools = ai::ClassifyLetters(letters);
    switch (ai::ChooseAction(pools, player->roundScore, g.GetRemainingPuzzleChars(), g.LetterTileCount(),
                             ParametersOf(player))) {
    case ai::Action::kBuyVowel:
        SetState(kVowel);
        break;
    case ai::Action::kSolve:
        Solve();
        break;
    case ai::Action::kSpin:
        SetState(kSpin);
        break;
    }
}

void ctrl_ai::RunSpin(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    // The planner tests strengths through the callback, which holds the link by reference and is
    // meant for use during this call only. The wedge it settles on travels with the strength into
    // the request.
    const ai::SpinPlan plan = ai::PlanSpin(ParametersOf(player), g.RoundType(),
                                           [&g](float strength) { return g.PredictWedge(strength); });
    g.RequestSpin(plan.strength, plan.wedge);
    g.SetGUIState(0);
}

void ctrl_ai::RunConsonant(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    if (g.RoundType() == kBonusRound) {
        RunBonusLetter(player);
        return;
    }
    // The letters are sorted again now: the lists of the choice may be stale.
    ai::Letter letters[26];
    g.Letters(letters);
    const char letter = ai::PickConsonant(ai::ClassifyLetters(letters), ParametersOf(player));
    // Zero means there is no consonant to call, so the contestant goes for the solution instead.
    if (!letter) {
        Solve();
        return;
    }
    g.CallLetter(letter);
    g.SetGUIState(5);
}

void ctrl_ai::RunBonusLetter(tZTRPlayer* player) {
    // In the bonus round the computer chooses all four letters itself: three
    // consonants while the turn asks for consonants, then the vowel, one per
    // pick delay. It then waits, a pick delay at a time, while the board
    // reveals them, and types the solution once the solve begins.
    AiGame& g = Game();
    const int turn = g.TurnState();
    if (turn == kTurnSolve) {
        SetState(kType);
        return;
    }
    if (turn == kTurnPickConsonant || turn == kTurnPickVowel) {
        ai::Letter letters[26];
        g.Letters(letters);
        const ai::LetterPools pools = ai::ClassifyLetters(letters);
        const ai::Parameters p = ParametersOf(player);
        const char letter = turn == kTurnPickConsonant ? ai::PickConsonant(pools, p) : ai::PickVowel(pools, p);
        if (!letter) {
            Solve();
            return;
        }
        g.CallLetter(letter);
        g.SetGUIState(4);
    } else if (turn != kTurnRevealBonus) {
        // In any turn state other than solving, picking or revealing, the control stays idle and
        // the sequence ends here.
        return;
    }
    // Entering kConsonant again rearms the pick delay, which spaces the letters out and also
    // serves as the wait during the reveal.
    SetState(kConsonant);
}

void ctrl_ai::RunVowel(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    ai::Letter letters[26];
    g.Letters(letters);
    const char letter = ai::PickVowel(ai::ClassifyLetters(letters), ParametersOf(player));
    if (!letter) {  // no vowel left to buy: nothing is charged
        Solve();
        return;
    }
    // The letter is known by now, so the price is taken only for a vowel that will really be
    // called.
    g.SetInternalState(kTurnBuyVowel);
    g.UpdateCurrentPlayerRoundScore(ai::kVowelPrice, '-');
    g.CallLetter(letter);
    g.SetGUIState(5);
}

void ctrl_ai::RunType() {
    AiGame& g = Game();
    const char letter = g.TurnState() == kTurnSolve ? g.TypingCursorLetter() : 0;
    if (!letter) {  // no solve in progress, or no cursor: nothing to type
        SetState(kIdle);
        return;
    }
    g.TypeLetter(letter);
    // Rearms the typing delay, giving one letter per delay until the cursor has no letter or the
    // solve ends.
    SetState(kType);
}

void ctrl_ai::RunFreeSpin(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    if (ai::UsesFreeSpin(g.GetRemainingPuzzleChars(), g.LetterTileCount())) {
        g.UpdateMessageBar(15, nullptr);
        // The token's entry is the base plus the podium, so podium 2 uses 19. It is hidden
        // together with clearing the player's flag, to keep display and data in step; declining
        // leaves both alone.
        g.ShowWedgeAnim(kAnimFreeSpinToken + player->podium, false, 0);
        player->hasFreeSpin = false;
        g.SetInternalState(kTurnChoose);
    } else {
        g.SetInternalState(kTurnWaitChange);
    }
}

void ctrl_ai::RunJackpot(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    // Hidden before the decision, since the offer ends whichever way it goes.
    g.ShowJackpotDisplay(false);
    if (ai::PlaysForJackpot(g.GetRemainingPuzzleChars(), g.LetterTileCount(), ParametersOf(player))) {
        g.SetJackpotState(2);
        Solve();
    } else {
        g.UpdateMessageBar(18, nullptr);
        g.SetJackpotState(3);
        g.SetInternalState(kTurnChoose);
    }
}

void ctrl_ai::RunMystery(tZTRPlayer* player) {
    AiGame& g = Game();
    SetState(kIdle);
    // Read once, up front, so each way out below judges the board the same: a solved one wins the
    // round, even after a bankrupt.
    const bool solved = g.IsPuzzleSolved();
    if (!ai::RevealsMystery()) {
        g.UpdateMessageBar(16, nullptr);
        g.UpdateMessageBar(2, "MSG_MYSTER_NO");
        // Declining the mystery pays 1000 for each place the selected letter has in the puzzle:
        // three places add 3000.
        g.UpdateCurrentPlayerRoundScore(1000 * g.GetNoLetterInThePuzzle(g.SelectedLetter()), '+');
        g.SetMysteryState(0);
        g.ShowMysterySprites(true);
        g.SetInternalState(solved ? kTurnRoundWon : kTurnChoose);
        return;
    }
    g.UpdateMessageBar(17, nullptr);
    g.SetMysteryRevealed();
    if (g.MysteryState() == kMysteryBankrupt) {
        g.PlayBadWedgeAnimations();
        // Draws 0 to 79 take the stronger reaction, about four times in five.
        if (GameRand() % 100 < 80)
            g.SoundsDisappoint();
        else
            g.SoundsDisappointMild();
        g.SetMysteryState(kMysterySettled);
        g.PlayMysteryBkAnimations();
        g.PlayEffect("LAND_ON_BANKRUPT");
        // With no turns left the turn state changes only if the board is solved, and the card and
        // wedge changes below are skipped.
        if (g.TurnsLeft() == 0) {
            if (solved) g.SetInternalState(kTurnRoundWon);
            return;
        }
        // The bankrupt is settled before a solved board banks the round.
        if (solved) g.UpdateCurrentPlayerRoundScore(0, '=');
        g.ShowWedgeAnim(kAnimMysteryBankruptCard + player->podium, true, 1);
        g.ShowMysterySprites(false);
        g.SetInternalState(solved ? kTurnRoundWon : kTurnBankrupt);
        return;
    }
    if (g.MysteryState() == kMysteryPrize) {
        g.PlayCorrectLetterSpecialWedgeAnimations();
        player->hasMystery = true;
        g.ShowWedgeAnim(kAnimMysteryCard + player->podium, true, 1);
    }
    g.ShowMysterySprites(false);
    g.SetInternalState(solved ? kTurnRoundWon : kTurnChoose);
}
