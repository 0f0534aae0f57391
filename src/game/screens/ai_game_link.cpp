/*
 * Connects the computer player's logic to the running game through the AiGame interface. Questions
 * are answered from the GAMEPLAY object, and orders are passed on to it or to the screen's
 * controls and sprites. The adapter keeps no data of its own, so each answer reflects the game at
 * the moment of the call. Wedge prediction is the one step with work of its own: it collects the
 * factors of both wheels, the zoomed wheel's rotation and the podium angle before asking for a
 * landing.
 */
#include "game/screens/ai_game_link.h"

#include "engine/Video.h"
#include "engine/gui/Control.h"
#include "engine/gui/GUI.h"
#include "game/Game.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"

namespace {

const int kMainWheel = 116;
const int kZoomWheel = 129;

// Gives null when the entry is empty or holds another kind of control, so callers must test the
// result.
ctrl_newspin* Wheel(int entry) { return dynamic_cast<ctrl_newspin*>(ROUND_WND[entry]); }

class GameplayLink : public AiGame {
public:
    bool Paused() override { return GAMEPLAY.paused; }
    int TurnState() override { return GAMEPLAY.turnState; }
    int RoundType() override { return GAMEPLAY.roundType; }
    int TurnsLeft() override { return GAMEPLAY.turnsLeft; }
    int MysteryState() override { return GAMEPLAY.mysteryState; }
    char SelectedLetter() override { return GAMEPLAY.selectedLetter; }
    tZTRPlayer* CurrentPlayer() override { return GAMEPLAY.currentPlayer; }
    // Slots run from 0 to 2 here, while PodiumAngle counts podiums from 1.
    tZTRPlayer* Player(int slot) override { return slot >= 0 && slot < 3 ? GAMEPLAY.players[slot] : nullptr; }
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

    int PredictWedge(float strength) override {
        const tZTRPlayer* p = GAMEPLAY.currentPlayer;
        // Podium 1 stands in when there is no current player, which gives an angle of 0.
        const float podium = wheel::PodiumAngle(p ? p->podium : 1);
        ctrl_newspin* mainWheel = Wheel(kMainWheel);
        ctrl_newspin* zoom = Wheel(kZoomWheel);
        // Both wheels are needed for their factors; without either one the simpler prediction is
        // used.
        if (!mainWheel || !zoom) return ai::PredictWedge(strength, 0, podium);
        ai::ZoomLanding landing;
        landing.mainFactors = mainWheel->Factors();
        landing.zoomFactors = zoom->Factors();
        landing.zoomWheel = zoom->wheelRotation;
        landing.podiumAngle = podium;
        // Falls back to the reference frame time when no frame step is available, as a step of 0
        // would never move a simulated wheel.
        landing.dt = VIDEO.FrameStep() > 0 ? VIDEO.FrameStep() : VIDEO.referenceFrameTime;
        return landing.Wedge(strength);
    }

    char TypingCursorLetter() override {
        // Null when no panel is being typed into, which is returned as letter 0.
        const ctrl_newpanel* cursor = ctrl_newpanel::TypingPanel;
        return cursor ? cursor->letter : 0;
    }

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
    void CallLetter(char letter) override {
        // Anything but a capital letter would index outside the 26 entries.
        if (letter < 'A' || letter > 'Z') return;
        // Only records the call; revealing tiles and paying are not started here.
        GAMEPLAY.letters[letter - 'A'].used = true;
        GAMEPLAY.selectedLetter = letter;
    }
    void RequestSpin(float strength, int predictedWedge) override {
        GAMEPLAY.landedPeg = predictedWedge;  // until the zoomed wheel reports where it stopped
        GAMEPLAY.RequestSpin(strength);
    }
    void TypeLetter(char letter) override { ctrl_newpanel::InputChar = letter; }
    void SetComputerTyping(bool typing) override { ctrl_newpanel::AiTyping = typing; }
    void ShowWedgeAnim(int entry, bool shown, int state) override {
        // Entries outside the record are ignored. The state is set only when the animation is
        // being shown, so hiding it leaves its state alone.
        if (entry < 0 || entry >= gui_elements::RecordSize("WEDGE_ANIMS")) return;
        control* anim = WEDGE_ANIMS[entry];
        SetShown(anim, shown);
        if (shown && anim) anim->SetState(static_cast<unsigned>(state));
    }
    void ShowJackpotDisplay(bool shown) override {
        // The jackpot display consists of three controls that must appear and disappear together.
        for (int entry : {174, 175, 176}) SetShown(ROUND_WND[entry], shown);
    }
    void SetJackpotState(int state) override { GAMEPLAY.jackpotState = state; }
    void SetMysteryState(int state) override { GAMEPLAY.mysteryState = state; }
    // One way only: this interface can set the flag but not clear it.
    void SetMysteryRevealed() override { GAMEPLAY.mysteryRevealed = true; }
    void ShowMysterySprites(bool shown) override {
        // Two mystery wedges, each with a sprite in both overlay sets, make four sprites to switch
        // together.
        for (int entry : {4, 5})
            for (control* overlay : {ALL_WEDGES[entry], ALL_WEDGES_SMALL[entry]})
                SetShown(overlay, shown);
    }
    void PlayBadWedgeAnimations() override { GAMEPLAY.PlayBadWedgeAnimations(); }
    void PlayCorrectLetterSpecialWedgeAnimations() override { GAMEPLAY.PlayCorrectLetterSpecialWedgeAnimations(); }
    void PlayMysteryBkAnimations() override { GAMEPLAY.PlayMysteryBkAnimations(); }
    void SoundsDisappoint() override { GAMEPLAY.SoundsDisappoint(); }
    void SoundsDisappointMild() override { GAMEPLAY.SoundsDisappointMild(); }
    // The leading :: selects the global function; without it the method would call itself without
    // end.
    void PlayEffect(const char* sound) override { ::PlayEffect(sound); }
};

}  // namespace

AiGame& GameplayAiGame() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller shares one object.
    static GameplayLink link;
    return link;
}
