#include "game/rules/gameplay_port.h"

#include <cstdio>

#include "game/data/Puzzle.h"

namespace rules {

namespace {

// The port before the round screen is connected (and in a program without
// one): nothing is shown, played or saved; no tile, no wheel, no puzzle.
class NoScreen : public GameplayPort {
public:
    void StartTimer(Timer) override {}
    void StopTimer(Timer) override {}
    void PauseTimer(Timer) override {}
    void ResumeTimer(Timer) override {}
    void Show(Part, int, bool) override {}
    void SetState(Part, int, int) override {}
    void SetText(Part, int, const char*) override {}
    void SetSelectable(Part, int, bool) override {}
    void SetDrawn(Part, int, bool) override {}
    void SetEnabled(Part, int, bool) override {}
    void EnableButton(Button, bool) override {}
    void SetLetterKey(int, int) override {}
    void FreezeEnvelope(bool) override {}
    void StartSpin(bool, float) override {}
    void TurnZoomWheel(float) override {}
    // False leaves the caller's rotation unset, and ReadZoomLanding then keeps the landedPeg it
    // already had.
    bool ZoomWheelRotation(rotation*) override { return false; }
    void SetWheelClicks(bool) override {}
    float GaugePosition(bool) override { return 0; }
    void PlaySpinSound(const char*) override {}
    void FadeSpinSound() override {}
    void OpenWindow(const char*) override {}
    void CloseWindow() override {}
    void PlaySound(const char*, Volume) override {}
    void PlayWatchedSound(const char*) override {}
    void TerminateSounds() override {}
    void PauseSounds() override {}
    void ResumeSounds() override {}
    void PlayMusic(const char*, unsigned) override {}
    void StopMusic() override {}
    void PauseCharacters(bool) override {}
    void SetView(int, tZTRPlayer*) override {}
    void PlayGesture(tZTRPlayer*, int, float, bool) override {}
    void PlayAnimationNow(tZTRPlayer*, int, bool) override {}
    void SetComputerState(int) override {}
    void SetStatusMessage(const char*) override {}
    const char* Text(const char*, int) override { return ""; }
    ctrl_newpanel* Tile(int) override { return nullptr; }
    int TileState(int) override { return 0; }
    char TileLetter(int) override { return 0; }
    void SetTileState(int, int) override {}
    void SetTileLetter(int, char) override {}
    bool StartOpeningWave() override { return false; }
    int StartReveal(char) override { return 0; }
    // Zero tells the caller that no report will follow; RevealBonusGivenLetters then calls
    // LettersRevealed itself instead of waiting.
    int StartGivenReveal(const char*) override { return 0; }
    void TypeLetter(char) override {}
    void ClearChainLinks() override {}
    bool StartSolve() override { return false; }
    void WipeFailedSolve() override {}
    void SetBoardTyping(bool) override {}
    control* Gauge(bool) override { return nullptr; }
    bool LoadPuzzle(Puzzle& puzzle, tZTRPlayer*, int, int, int, const char*) override {
        // The reason goes into the puzzle's own buffer, cut to its size.
        snprintf(puzzle.error, sizeof(puzzle.error), "no round screen is connected");
        return false;
    }
    void SaveGame() override {}
    void AbandonGame(const char*) override {}
};

GameplayPort* gInstalled = nullptr;

}  // namespace

GameplayPort* SetGameplayPort(GameplayPort* port) {
    GameplayPort* before = gInstalled;
    gInstalled = port;
    return before;
}

GameplayPort& Port() {
    // Built at the first call, so Port can be used however early it is called.
    static NoScreen none;
    return gInstalled ? *gInstalled : none;
}

}  // namespace rules
