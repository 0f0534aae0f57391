// The computer contestant's link to the game in progress: GAMEPLAY and the
// round screen's bound controls.
//
// The board's typing cursor and the wheels are not wired yet: the computer
// finds no cursor to type at (its typing state then stops) and predicts its
// spins from a wheel at rest at angle 0.
#include "game/controls/ai_game.h"

#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/trigger_support.h"

namespace {

const int kSpinDelayTimer = 69;

// Holds no state of its own, so an answer is the game's value at the moment of the call. The
// control should ask again on a later frame instead of keeping an old answer.
class GameplayLink : public AiGame {
public:
    bool Paused() override { return GAMEPLAY.paused; }
    int TurnState() override { return GAMEPLAY.turnState; }
    int RoundType() override { return GAMEPLAY.roundType; }
    int TurnsLeft() override { return GAMEPLAY.turnsLeft; }
    int MysteryState() override { return GAMEPLAY.mysteryState; }
    char SelectedLetter() override { return GAMEPLAY.selectedLetter; }
    tZTRPlayer* CurrentPlayer() override { return GAMEPLAY.currentPlayer; }
    // A slot outside 0 to 2 gives null, as an empty podium does, so -1 or 3 never indexes past the
    // three seats.
    tZTRPlayer* Player(int slot) override { return slot >= 0 && slot < 3 ? GAMEPLAY.players[slot] : nullptr; }
    // Fills the caller's array with a snapshot of two flags per letter. Index 0 is 'A', the same
    // numbering CallLetter uses, and later calls do not show up in a copy already taken.
    void Letters(ai::Letter out[26]) override {
        for (int i = 0; i < 26; ++i) {
            out[i].used = GAMEPLAY.letters[i].used;
            out[i].inPuzzle = GAMEPLAY.letters[i].inPuzzle;
        }
    }
    int LetterTileCount() override { return GAMEPLAY.letterTileCount; }
    int GetRemainingPuzzleChars() override { return GAMEPLAY.GetRemainingPuzzleChars(); }
    int GetNoLetterInThePuzzle(char letter) override { return GAMEPLAY.GetNoLetterInThePuzzle(letter); }
    bool IsPuzzleSolved() override { return GAMEPLAY.IsPuzzleSolved(); }

    // The current contestant's podium selects the zoom angle. With no current contestant, podium 1
    // stands in, so a null player is not dereferenced.
    int PredictWedge(float strength) override {
        const tZTRPlayer* p = GAMEPLAY.currentPlayer;
        return ai::PredictWedge(strength, 0, ai::PodiumZoomAngle(p ? p->podium : 1));
    }

    char TypingCursorLetter() override { return 0; }

    void AddGameTime(float seconds) override { GAMEPLAY.gameTime += seconds; }
    void SetCurrentPlayer(tZTRPlayer* player) override { GAMEPLAY.currentPlayer = player; }
    bool SetInternalState(int state) override { return GAMEPLAY.SetInternalState(state); }
    void SetGUIState(int state) override { GAMEPLAY.SetGUIState(state); }
    void EnablePlayerGUIToolbar(int slot) override { GAMEPLAY.EnablePlayerGUIToolbar(slot); }
    void EnablePodiumHighlights() override { GAMEPLAY.EnablePodiumHighlights(); }
    void UpdateCurrentPlayerRoundScore(int amount, char op) override {
        GAMEPLAY.UpdateCurrentPlayerRoundScore(amount, op);
    }
    void UpdateMessageBar(int kind, const char* key) override { GAMEPLAY.UpdateMessageBar(kind, key); }
    // Only capitals are accepted, because the letter becomes an array index: 'C' marks entry 2.
    // Zero or a lower-case letter leaves both the called flags and the selected letter as they
    // were.
    void CallLetter(char letter) override {
        if (letter < 'A' || letter > 'Z') return;
        GAMEPLAY.letters[letter - 'A'].used = true;
        GAMEPLAY.selectedLetter = letter;
    }
    // Strength and peg are stored before the request flag is raised, so whatever acts on the flag
    // finds both filled in. The animations and the delay timer follow.
    void RequestSpin(float strength, int predictedWedge) override {
        GAMEPLAY.spinStrength = strength;
        GAMEPLAY.landedPeg = predictedWedge;  // until the zoomed wheel reports where it stopped
        GAMEPLAY.spinRequested = true;
        GAMEPLAY.PlaySpinAnimations();
        triggers::StartRoundTimer(kSpinDelayTimer);
    }
    void TypeLetter(char) override {}
    void SetComputerTyping(bool) override {}
    // Callers add a podium number to a base entry, so the sum is checked against the record's size
    // before it is used as an index; an entry outside is ignored. When hiding, the state argument
    // has no effect.
    void ShowWedgeAnim(int entry, bool shown, int state) override {
        if (entry < 0 || entry >= gui_elements::RecordSize("WEDGE_ANIMS")) return;
        if (!shown) {
            triggers::Hide(WEDGE_ANIMS[entry]);
            return;
        }
        triggers::Show(WEDGE_ANIMS[entry]);
        // Set after Show so that the requested state is the one left standing, whatever showing
        // the control does to its state.
        triggers::SetState(WEDGE_ANIMS[entry], static_cast<unsigned>(state));
    }
    void ShowJackpotDisplay(bool shown) override {
        // These are positions in the bound ROUND_WND record, so they must follow any change to its
        // order. The three entries are switched together.
        for (int entry : {174, 175, 176}) shown ? triggers::Show(ROUND_WND[entry]) : triggers::Hide(ROUND_WND[entry]);
    }
    void SetJackpotState(int state) override { GAMEPLAY.jackpotState = state; }
    void SetMysteryState(int state) override { GAMEPLAY.mysteryState = state; }
    void SetMysteryRevealed() override { GAMEPLAY.mysteryRevealed = true; }
    void ShowMysterySprites(bool shown) override {
        // The same two positions are used in the large and the small wheel's record, which keeps
        // both wheels showing the same wedges.
        for (int entry : {4, 5})
            for (control* overlay : {ALL_WEDGES[entry], ALL_WEDGES_SMALL[entry]})
                shown ? triggers::Show(overlay) : triggers::Hide(overlay);
    }
    void PlayBadWedgeAnimations() override { GAMEPLAY.PlayBadWedgeAnimations(); }
    void PlayCorrectLetterSpecialWedgeAnimations() override { GAMEPLAY.PlayCorrectLetterSpecialWedgeAnimations(); }
    void PlayMysteryBkAnimations() override { GAMEPLAY.PlayMysteryBkAnimations(); }
    void SoundsDisappoint() override { GAMEPLAY.SoundsDisappoint(); }
    void SoundsDisappointMild() override { GAMEPLAY.SoundsDisappointMild(); }
    void PlayEffect(const char* sound) override { triggers::PlayEffect(sound); }
};

}  // namespace

// The link is built on the first call and lives until the program ends, so its address can be
// handed to ConnectAiGame, which keeps only a pointer.
AiGame& GameplayAiGame() {
    static GameplayLink link;
    return link;
}
