// The game in progress (GAMEPLAY): the contestants in podium order (the
// first slot is the first player), what is being played and the state of the
// turn.
#pragma once

#include <cstdint>

#include "engine/Types.h"

class control;
class ctrl_newpanel;
class tZTRPlayer;

struct tLetter {
    bool used;      // called this round
    bool inPuzzle;  // on the board
    bool isVowel;
    char letter;
};

class tGameplay {
public:
    tGameplay();

    // Tests: back to the state after construction.
    void Reset();

    // --- Operations the screen's triggers call. Each does the least that
    // keeps a caller consistent until the turn machinery gives it its
    // behaviour (see gameplay_calls.cpp).
    bool SetInternalState(int state);
    void SetGUIState(int state);
    void UpdateMessageBar(int kind, const char* argument);
    void UpdateCurrentPlayerRoundScore(int amount, char op);
    int GetNoLetterInThePuzzle(char c);
    bool IsPuzzleSolved();
    bool IsVowel(char c);
    bool OneHumanPlayer();
    int IsTieBreak();
    bool TossupPutRandomLetter();
    void LettersRevealed(bool found);
    // The board's reports: its opening wave has run through; a letter was
    // typed while solving (false while a letter is still missing).
    void StartRound();
    bool CompleteSolveSolution();
    void DrawBeginLetter();
    void FailedSolveSolution();
    void OpenRoundStartPopup();
    void GoToNextRound();
    void WrapUpStats();
    void InitializeQuickPlay();
    void InitializeAlonePlay();
    void InitializeRoadTripPlay();
    void InitializeGroupPlay();
    void InitializePuzzleDay();
    void InitRound_TIEBREAK();
    void InitRound_BONUS();
    void UpdateResultRound1(int wedge);
    void UpdateResultJakpot(int wedge);
    void UpdateResultMistery(int wedge);
    void EnablePlayerGUIToolbar(int slot);
    void EnablePodiumHighlights();
    void EnablePlayerPrizes();
    void DisablePodiumMessages();
    void ShowZoomPrizes(int slot);
    void DisableZoomWheel();
    void PauseGameplay(bool withSounds);
    void ResumeGameplay(bool withSounds);
    void StopAllTimers();
    void PlayMusic(const char* name, int flags);
    void PlaySpinAnimations();
    void PlayIdleAnimations();
    void PlayMystery10kAnimations();
    void PlayMysteryBkAnimations();
    void SetAnimation(control* view, int animation, bool loop);
    void SoundsNorvaneLogo();
    void SoundsIntroAnim();
    void SoundsApplauseCheer();
    void SoundsNormalWedges();
    void SoundsExcitement();
    void SoundsDisappoint();
    void SoundsDisappointMild();
    void SoundsBonusRevealWin();
    void SoundsBonusRevealLose();

    // --- What the computer contestant reads and plays (the turn machinery
    // gives them their behaviour; see gameplay_calls.cpp).
    int GetRemainingPuzzleChars();
    void PlayBadWedgeAnimations();
    void PlayCorrectLetterSpecialWedgeAnimations();
    int32_t letterTileCount;

    // --- The state.
    bool paused;
    int32_t wedgeValue;
    bool firstRound;
    float spinStrength;
    float gameTime;
    int32_t jackpotWinner;
    tLetter letters[26];
    char selectedLetter;
    int32_t lettersState;
    int32_t guiState;
    list<tZTRPlayer*> standings;
    int32_t statsPage;
    tZTRPlayer* players[3];
    tZTRPlayer* currentPlayer;
    ctrl_newpanel* tiles[4][14];
    int32_t playerCount;
    control* gauge;
    int32_t landedPeg;
    int32_t roundType;  // 0 toss-up 1000 ... 6 tie-break
    int32_t gameMode;   // 0 quick play ... 4 puzzle of the day
    int32_t city;       // road-trip city 0-9
    int32_t turnsPerRound;
    int32_t turnsLeft;
    int32_t solvePhase;
    int32_t freeSpinState;
    int32_t mysteryState;
    int32_t turnState;
    int32_t jackpot;
    int32_t jackpotState;
    bool mysteryRevealed;
    bool spinRequested;
    bool zoomShown;
};

extern tGameplay GAMEPLAY;
