// The computer contestant's link to the game in progress: GAMEPLAY and the
// round screen.
//
// Only the contestants and the round type are kept by GAMEPLAY so far; the
// turn machinery, the letter table, the board and the wheels are not wired
// here yet, so the link answers as for a game with no turn in play (turn
// state -1) and its changes do nothing. The control is then never asked to
// act.
#include "game/controls/ai_game.h"

#include "game/gameplay.h"

namespace {

class GameplayLink : public AiGame {
public:
    bool Paused() override { return false; }
    int TurnState() override { return -1; }
    int RoundType() override { return GAMEPLAY.roundType; }
    int TurnsLeft() override { return -1; }
    int MysteryState() override { return 0; }
    char SelectedLetter() override { return 0; }
    tZTRPlayer* CurrentPlayer() override { return GAMEPLAY.currentPlayer; }
    tZTRPlayer* Player(int slot) override { return slot >= 0 && slot < 3 ? GAMEPLAY.players[slot] : nullptr; }
    void Letters(ai::Letter out[26]) override {
        for (int i = 0; i < 26; ++i) out[i] = ai::Letter();
    }
    int LetterTileCount() override { return 0; }
    int GetRemainingPuzzleChars() override { return 0; }
    int GetNoLetterInThePuzzle(char) override { return 0; }
    bool IsPuzzleSolved() override { return false; }
    int PredictWedge(float) override { return 0; }
    char TypingCursorLetter() override { return 0; }

    void AddGameTime(float) override {}
    void SetCurrentPlayer(tZTRPlayer* player) override { GAMEPLAY.currentPlayer = player; }
    bool SetInternalState(int) override { return false; }
    void SetGUIState(int) override {}
    void EnablePlayerGUIToolbar(int) override {}
    void EnablePodiumHighlights() override {}
    void UpdateCurrentPlayerRoundScore(int, char) override {}
    void UpdateMessageBar(int, const char*) override {}
    void CallLetter(char) override {}
    void RequestSpin(float, int) override {}
    void TypeLetter(char) override {}
    void SetComputerTyping(bool) override {}
    void ShowWedgeAnim(int, bool, int) override {}
    void ShowJackpotDisplay(bool) override {}
    void SetJackpotState(int) override {}
    void SetMysteryState(int) override {}
    void SetMysteryRevealed() override {}
    void ShowMysterySprites(bool) override {}
    void PlayBadWedgeAnimations() override {}
    void PlayCorrectLetterSpecialWedgeAnimations() override {}
    void PlayMysteryBkAnimations() override {}
    void SoundsDisappoint() override {}
    void SoundsDisappointMild() override {}
    void PlayEffect(const char*) override {}
};

}  // namespace

AiGame& GameplayAiGame() {
    static GameplayLink link;
    return link;
}
