// What the computer contestant's control reads and changes in the game in
// progress, by name. The control times the decisions of rules/ai_decisions
// and applies them through this link only: the game's own link maps each
// operation onto GAMEPLAY and the round screen (screens/ai_game_link); tests
// install a recording one, so the control's states run without a game.
#pragma once

#include "game/rules/ai_decisions.h"

class tZTRPlayer;

class AiGame {
public:
    virtual ~AiGame() = default;

    // The game in progress.
    virtual bool Paused() = 0;
    virtual int TurnState() = 0;
    virtual int RoundType() = 0;
    virtual int TurnsLeft() = 0;
    virtual int MysteryState() = 0;
    virtual char SelectedLetter() = 0;
    virtual tZTRPlayer* CurrentPlayer() = 0;
    // Podium slot 0-2 (null when empty).
    virtual tZTRPlayer* Player(int slot) = 0;
    virtual void Letters(ai::Letter out[26]) = 0;
    virtual int LetterTileCount() = 0;
    virtual int GetRemainingPuzzleChars() = 0;
    virtual int GetNoLetterInThePuzzle(char letter) = 0;
    virtual bool IsPuzzleSolved() = 0;
    // The wedge a spin of this strength will land on for the current
    // contestant, read where the game reads it (the zoomed wheel).
    virtual int PredictWedge(float strength) = 0;
    // The puzzle letter under the board's typing cursor; 0 when there is no
    // cursor.
    virtual char TypingCursorLetter() = 0;

    // Changes.
    virtual void AddGameTime(float seconds) = 0;
    virtual void SetCurrentPlayer(tZTRPlayer* player) = 0;
    virtual bool SetInternalState(int state) = 0;
    virtual void SetGUIState(int state) = 0;
    virtual void EnablePlayerGUIToolbar(int slot) = 0;
    virtual void EnablePodiumHighlights() = 0;
    virtual void UpdateCurrentPlayerRoundScore(int amount, char op) = 0;
    // Status-bar message of a kind; key is the text key of kinds 1 and 2.
    virtual void UpdateMessageBar(int kind, const char* key) = 0;
    // The letter is marked called and becomes the selected letter.
    virtual void CallLetter(char letter) = 0;
    // The spin is asked for: strength and predicted wedge stored, the spin
    // gestures played and the spin delay timer started.
    virtual void RequestSpin(float strength, int predictedWedge) = 0;
    // The board receives one typed letter.
    virtual void TypeLetter(char letter) = 0;
    // The board's own typing blocked while the computer types (or after).
    virtual void SetComputerTyping(bool typing) = 0;
    // A WEDGE_ANIMS entry shown (with a control state) or hidden.
    virtual void ShowWedgeAnim(int entry, bool shown, int state) = 0;
    virtual void ShowJackpotDisplay(bool shown) = 0;
    virtual void SetJackpotState(int state) = 0;
    virtual void SetMysteryState(int state) = 0;
    virtual void SetMysteryRevealed() = 0;
    // The two mystery wedges on both wheels.
    virtual void ShowMysterySprites(bool shown) = 0;
    virtual void PlayBadWedgeAnimations() = 0;
    virtual void PlayCorrectLetterSpecialWedgeAnimations() = 0;
    virtual void PlayMysteryBkAnimations() = 0;
    virtual void SoundsDisappoint() = 0;
    virtual void SoundsDisappointMild() = 0;
    virtual void PlayEffect(const char* sound) = 0;
};

// The link every computer contestant's control uses unless it is given its
// own: the game's, connected at start-up (ConnectGame); none before, and a
// control without a link stands still.
void ConnectAiGame(AiGame* link);
AiGame* ConnectedAiGame();
