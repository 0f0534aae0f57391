// The entry points of tGameplay that the screen's triggers call, in their
// simplest consistent form: a turn state is stored, money adds up, letters
// are counted. The turn machinery and the rules core replace these bodies
// one by one.
#include <cstdio>

#include "engine/ctrl_timer.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "sound/Audio.h"

// Stores the state as given and always reports true; previousTurnState is left as it was.
bool tGameplay::SetInternalState(int state) {
    turnState = state;
    return true;
}

void tGameplay::SetGUIState(int state) { guiState = state; }

void tGameplay::UpdateMessageBar(int, const char*) {}

// Changes roundScore only, never totalScore. Without a current player the amount is dropped, and
// an op other than '+', '-' or '=' changes nothing. There is no floor at 0: 200 less 250 leaves
// -50.
void tGameplay::UpdateCurrentPlayerRoundScore(int amount, char op) {
    if (!currentPlayer) return;
    if (op == '+') currentPlayer->roundScore += amount;
    if (op == '-') currentPlayer->roundScore -= amount;
    if (op == '=') currentPlayer->roundScore = amount;
}

int tGameplay::GetNoLetterInThePuzzle(char) { return 0; }
bool tGameplay::IsPuzzleSolved() { return false; }
bool tGameplay::IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

bool tGameplay::OneHumanPlayer() {
    // Begins at 1 because the first slot is not part of the question; an empty slot passes like a
    // computer contestant.
    for (int slot = 1; slot < 3; ++slot)
        if (players[slot] && !players[slot]->ai) return false;
    return true;
}

int tGameplay::IsTieBreak() { return 0; }
bool tGameplay::TossupPutRandomLetter() { return false; }
void tGameplay::LettersRevealed(bool) {}
void tGameplay::DrawBeginLetter() {}
void tGameplay::FailedSolveSolution() {}
void tGameplay::OpenRoundStartPopup() {}
void tGameplay::GoToNextRound() {}
void tGameplay::WrapUpStats() {}
void tGameplay::InitializeQuickPlay() {}
void tGameplay::InitializeAlonePlay() {}
void tGameplay::InitializeRoadTripPlay() {}
void tGameplay::InitializeGroupPlay() {}
void tGameplay::InitializePuzzleDay() {}
void tGameplay::InitRound_TIEBREAK() {}
void tGameplay::InitRound_BONUS() {}
void tGameplay::UpdateResultRound1(int) {}
void tGameplay::UpdateResultJakpot(int) {}
void tGameplay::UpdateResultMistery(int) {}
void tGameplay::EnablePlayerGUIToolbar(int) {}
void tGameplay::EnablePodiumHighlights() {}
void tGameplay::EnablePlayerPrizes() {}
void tGameplay::DisablePodiumMessages() {}
void tGameplay::ShowZoomPrizes(int) {}
void tGameplay::DisableZoomWheel() {}

namespace {

// Null when the entry holds another kind of control, which is why the loops below test the result
// before using it.
ctrl_timer* RoundTimer(int entry) { return dynamic_cast<ctrl_timer*>(ROUND_WND[entry]); }

}  // namespace

void tGameplay::PauseGameplay(bool withSounds) {
    paused = true;
    // The same 14 entries, 68 to 81, appear in ResumeGameplay and StopAllTimers. Keep the three
    // ranges equal, or a timer paused here could stay negative after the resume.
    for (int entry = 68; entry <= 81; ++entry)
        if (ctrl_timer* t = RoundTimer(entry))
            if (t->remaining > 0) t->remaining = -t->remaining;
    if (withSounds) AUDIO.StopExistingSounds();
}

// Flips negative times only, so running timers are left alone when nothing was paused.
void tGameplay::ResumeGameplay(bool withSounds) {
    paused = false;
    for (int entry = 68; entry <= 81; ++entry)
        if (ctrl_timer* t = RoundTimer(entry))
            if (t->remaining < 0) t->remaining = -t->remaining;
    // Pass the same withSounds as for the pause, since sounds are stopped and resumed only on
    // request.
    if (withSounds) AUDIO.ResumeExistingSounds();
}

// Every timer of the round, so that none fires into the next game.
void tGameplay::StopAllTimers() {
    for (int entry = 68; entry <= 81; ++entry)
        if (ctrl_timer* t = RoundTimer(entry)) {
            // Zero fails both sign tests above, so neither a pause nor a resume brings a stopped
            // timer back. This also discards the time held by a paused one.
            t->remaining = 0;
            // Pausing and resuming leave the flags alone; only stopping adds this one.
            t->AddFlags(CF_NOT_DRAWN, 0);
        }
}

void tGameplay::PlayMusic(const char*, int) {}
void tGameplay::PlaySpinAnimations() {}
void tGameplay::PlayIdleAnimations() {}
void tGameplay::PlayMystery10kAnimations() {}
void tGameplay::PlayMysteryBkAnimations() {}
void tGameplay::SetAnimation(control*, int, bool) {}
void tGameplay::SoundsNorvaneLogo() {}
void tGameplay::SoundsIntroAnim() {}
void tGameplay::SoundsApplauseCheer() {}
void tGameplay::SoundsNormalWedges() {}
void tGameplay::SoundsExcitement() {}
void tGameplay::SoundsDisappoint() {}
void tGameplay::SoundsDisappointMild() {}
void tGameplay::SoundsBonusRevealWin() {}
void tGameplay::SoundsBonusRevealLose() {}

// What the computer contestant reads and plays.
int tGameplay::GetRemainingPuzzleChars() { return 0; }
void tGameplay::PlayBadWedgeAnimations() {}
void tGameplay::PlayCorrectLetterSpecialWedgeAnimations() {}
