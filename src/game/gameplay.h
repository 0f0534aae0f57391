// The game in progress (GAMEPLAY): who plays, whose turn it is, the round,
// the turn state, the letters called, the special wedges and the money.
//
// The operations are the rules of play; they live in src/game/rules/ and
// reach the round screen only through rules::GameplayPort (show, start,
// play, open ...), so a test drives whole rounds without a display. The
// first contestant slot is the first player (the profile of the menus);
// currentPlayer is whose turn it is.
#pragma once

#include <cstdint>

#include "engine/Types.h"
#include "game/data/Puzzle.h"

class control;
class ctrl_newpanel;
class cSkCharacter;
class tZTRPlayer;

struct tLetter {
    bool used;      // called this round
    bool inPuzzle;  // on the board
    bool isVowel;   // A, E, I, O, U
    char letter;    // upper case
};

// An amount of money as text ("1,234,567", "-250", "0"), by value so that
// two amounts fit in one message.
struct tCashText {
    char text[24];
    const char* c_str() const { return text; }
};

// Turn states.
enum {
    TS_SPIN = 0,
    TS_SPIN_RESULT = 1,
    TS_PICK_CONSONANT = 2,
    TS_PICK_BONUS_VOWEL = 3,
    TS_BUY_VOWEL = 4,
    TS_REVEAL_BONUS_LETTER = 5,
    TS_WAIT_TURN_CHANGE = 6,
    TS_END_OF_TURN = 7,
    TS_SOLVE = 8,
    TS_LOSE_TURN = 9,
    TS_BANKRUPT = 10,
    TS_ROUND_OVER = 11,
    TS_ROUND_WON = 12,
    TS_GAME_OVER = 13,
    TS_CHOOSE_ACTION = 14,
};

// Round types and game modes.
enum {
    RT_TOSSUP_1000 = 0,
    RT_TOSSUP_2000 = 1,
    RT_ROUND_1 = 2,
    RT_JACKPOT = 3,
    RT_MYSTERY = 4,
    RT_BONUS = 5,
    RT_TIEBREAK = 6,
};
enum {
    GM_QUICK_PLAY = 0,
    GM_PLAY_ALONE = 1,
    GM_ROAD_TRIP = 2,
    GM_GROUP_PLAY = 3,
    GM_PUZZLE_OF_THE_DAY = 4,
};

// Wedge values that are not amounts.
enum {
    WV_BANKRUPT = -1,
    WV_LOSE_A_TURN = -2,
    WV_FREE_SPIN = -3,
    WV_JACKPOT = -4,
    WV_MYSTERY_BANKRUPT = -5,
    WV_MYSTERY_PRIZE = -6,
};

// Gesture names by id.
extern const char* const AnimationStr[19];

class tGameplay {
public:
    static const int kVowelPrice = 250;
    static const int kJackpotStart = 5000;
    static const int kPrize10k = 10000;
    static const int kRoundMinimum = 1000;

    tGameplay();
    // Tests: back to the state after construction.
    void Reset();

    // --- Game set-up (the game-start trigger has filled players).
    void InitializeQuickPlay();
    void InitializeAlonePlay();
    void InitializePuzzleDay();
    void InitializeGroupPlay();
    void InitializeRoadTripPlay();
    // The game of the current gameMode starts (its menus have chosen it):
    // unpaused; without a first player the first profile plays, or on a
    // fresh start a profile made for it; a road trip takes the current
    // city's opponents and group play the first player's two; every
    // contestant's outcome cleared.
    void StartGameOfMode();
    // The turns of a round the menus chose: -1 (unlimited) or 1-99; any
    // other number changes nothing.
    void ChooseTurnsPerRound(int turns);
    void SetCurrentPuzzle(int year, int day);

    // --- Rounds.
    bool CommonInitRound();
    void InitRound_TOSSUP_1000();
    void InitRound_TOSSUP_2000();
    void InitRound_ROUND_1();
    void InitRound_JACKPOT();
    void InitRound_MISTERY();
    void InitRound_BONUS();
    void InitRound_TIEBREAK();
    void StartRound();
    void GoToNextRound();
    void WinRound();
    void EndRoundAwardPrizes();
    void WrapUpStats();
    // The statistics pages WrapUpStats opened, one per standing: the
    // contestant of the next page, counted as shown (null past the
    // standings, or for an empty standing); the one shown; whether pages
    // are left and whether the last has been shown.
    tZTRPlayer* NextStatsPage();
    tZTRPlayer* StatsPageShown();
    bool MoreStatsPages() const;
    bool LastStatsPageShown() const;
    // After the last page: the tie-break when the totals tie, else the bonus
    // round.
    void InitRoundAfterStats();
    void ResetGameplay();
    void ResetPanel();
    void OpenRoundStartPopup();
    // The board's opening wave: every tile with a character chained in
    // board order, the first one starts it.
    void DrawBeginLetter();

    // --- Turns.
    bool SetInternalState(int state);
    void SetGUIState(int state);
    void SetGUILettersState(int state);
    void SpinTheWheel();
    void GetSpinResults();
    void LettersRevealed(bool found);
    void SetLetterToPanel(char letter);
    bool ActivateSolve();
    bool CompleteSolveSolution();
    void FailedSolveSolution();
    void ForcedRevealSolution();
    void NextTurn();
    void ChangePlayer();
    bool TossupPutRandomLetter();

    // --- Wheel results and money.
    void UpdateResultRound1(int wedge);
    void UpdateResultJakpot(int wedge);
    void UpdateResultMistery(int wedge);
    void UpdateCurrentPlayerRoundScore(int amount, char op);
    static tCashText CashConvert(int amount);
    void UpdateMessageBar(int kind, const char* argument);

    // --- What the round screen reports (rules/round_events.cpp; its
    // triggers call one each).
    // The spin: asked for with the power gauge (the strength from where the
    // gauge stands and one draw) or with a strength of its own (a computer);
    // the wheels start when the spin delay has run out.
    void SpinWithGauge();
    void RequestSpin(float strength);
    void ShowGauge(bool shown);
    void StartWheels();
    // The main wheel has stopped: the zoomed wheel shows the current
    // contestant's side of the wheel, turned by its podium's angle.
    void EnableZoomWheel();
    // The zoomed wheel has stopped: the landed peg read from it, the wedge's
    // value and the crowd's reaction; its display then runs out.
    void ReadZoomLanding();
    void LeaveZoomWheel();
    // The bonus wheel has stopped: its prize is drawn.
    void DrawBonusPrize();
    // The bonus prize of a draw: BONUS_VALUES[(draw % 120) / 5] thousands.
    static int BonusPrize(int draw);
    // Turns, letters and solving.
    void SolveNow();
    // Contestant 1-3 buzzes in a toss-up; false when it may not.
    bool BuzzIn(int contestant);
    void BuyVowel();
    // A letter A-Z chosen on the keys (typed while solving).
    void ChooseLetter(char letter);
    void WinIfSolved();
    void LetterTimeUp();
    void SolveTimeUp();
    void LoopThinkSound();
    // False when no hidden letter was left to put on the board.
    bool NextTossupLetter();
    void RepeatIdleAnimations();
    void StartPuzzle();
    void EndFailedSolve();
    void ShowPodiumScores();
    // The special wedges' questions, cards and animations.
    void UseFreeSpin();
    void KeepFreeSpin();
    void AskFreeSpin();
    void PlayForJackpot();
    void DeclineJackpot();
    void AskAfterOnlyVowels();
    void RevealMystery();
    void DeclineMystery();
    void HideMysteryBankruptCards();
    void HideMysteryWedge(bool open);
    void SettleMysteryBankrupt();
    void StartMysteryCardTimer();
    void HideMysteryCards();
    // Podium index 0-2; any other index touches no card.
    void DropTenKCard(int podiumIndex);
    void DropMysteryCard(int podiumIndex);
    // The bonus round.
    void RevealBonusGivenLetters();
    void ChooseBonusLetters();
    void ShowBonusPrize();
    void BankBonusRound();

    // --- Queries.
    tZTRPlayer* GetPlayer(int i);
    tZTRPlayer* GetMaxScorePlayer();
    tZTRPlayer* GetWinner();
    int IsTieBreak();
    bool TieBreakNoHuman();
    bool OneHumanPlayer();
    bool OneHumanInTossup();
    bool TossupAllPlayers();
    bool IsPuzzleSolved();
    static bool IsVowel(char c);
    int GetRemainingVowels();
    int GetRemainingConsonants();
    int GetRemainingPuzzleVowels();
    int GetRemainingPuzzleConsonants();
    int GetRemainingPuzzleChars();
    int GetNoLetterInThePuzzle(char c);
    tZTRPlayer* ApplySelectedPlayer(tZTRPlayer* player, int list, int index);
    // Entry i of standings; null outside the list.
    tZTRPlayer* GetStanding(int i);
    bool IsSingleMode() const;
    bool GameOver() const;
    // The jackpot round, its contestant playing for the jackpot.
    bool PlaysForJackpot() const;
    // The podium 1-3 of the contestant whose turn it is; 0 when there is
    // none or its podium is outside 1-3.
    int CurrentPodium() const;
    // A road trip whose first player still has a trip in progress (the
    // game over is not the trip's end).
    bool RoadTripGoesOn() const;
    // The whole seconds of the game so far.
    int GameSeconds() const;
    bool IsTossupRound() const;

    // --- Display.
    void EnablePlayerGUIToolbar(int slot);
    void EnablePodiumHighlights();
    void DisablePodiumHighlights();
    void EnablePlayerPrizes();
    void PodiumMessage(int m);
    void DisablePodiumMessages();
    void ShowZoomPrizes(int slot);
    void DisableZoomWheel();
    void EnableFirstRoundWedge();
    void EnableTossupWedges();
    void EnableJackpotRoundWedge();
    void EnableMisteryRoundWedge();
    void EnableCareerBackground(int city);
    void DisableAllCareerBackground();

    // --- Pause.
    void PauseGameplay(bool withSounds);
    void ResumeGameplay(bool withSounds);
    void PauseAllTimers();
    void ResumeAllTimers();
    void StopAllTimers();

    // --- Gestures.
    void SetAnimation(cSkCharacter* character, unsigned id, int mode);
    void ChangeAnim(unsigned id, tZTRPlayer* player, int mode);
    int GetAnimation(cSkCharacter* character);
    void PlayTossupStartAnimations();
    void PlayTossupEndAnimations();
    void PlayTossupSolveAnimations();
    void PlayStartRoundAnimations();
    void DesyncClaps();
    void PlaySpinAnimations();
    void PlayCommonWedgeAnimations();
    void PlayBadWedgeAnimations();
    void PlayCorrectLetterAnimations();
    void PlayIncorrectLetterAnimations();
    void PlayCorrectLetterSpecialWedgeAnimations();
    void PlayIncorrectLetterSpecialWedgeAnimations();
    void PlayCorrectSolveAnimations();
    void PlayIncorrectSolveAnimations();
    void PlayIdleAnimations();
    void PlayMystery10kAnimations();
    void PlayMysteryBkAnimations();

    // --- Sounds.
    void PlayMusic(const char* name, unsigned flags);
    void StopMusic();
    void SoundsStartRound();
    void SoundsNorvaneLogo();
    void SoundsIntroAnim();
    void SoundsKeyType();
    void SoundsUIRadioSlide(int k);
    void PlayAudienceSound();
    void PlayAudienceSounds();
    void SoundsApplause();
    void SoundsApplauseCheer();
    void SoundsNormalWedges();
    void SoundsExcitement();
    void SoundsDisappoint();
    void SoundsDisappointMild();
    void SoundsDisappointWApp();
    void SoundsWinRound();
    void SoundsBonusRevealWin();
    void SoundsBonusRevealLose();

    // --- End of game.
    void UpdatePlayerStats(tZTRPlayer* player);
    void SetTrophy(tZTRPlayer* player);
    void GiveAllTrophy(tZTRPlayer* player);
    int GetBestScorePlayers(tZTRPlayer** out, int count, unsigned statistic);

    // --- The state.
    bool paused;
    int32_t wedgeValue;
    int32_t letterTileCount;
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
    tZTRPlayer* roundStarter;
    ctrl_newpanel* tiles[4][14];
    int32_t playerCount;
    Puzzle puzzle;
    control* gauge;
    int32_t landedPeg;
    int32_t roundType;
    int32_t gameMode;
    int32_t city;
    int32_t turnsPerRound;
    int32_t turnsLeft;
    int32_t bonusLetterIndex;
    char bonusLetters[4];
    int32_t solvePhase;
    int32_t freeSpinState;
    int32_t mysteryState;
    int32_t tenKState;
    int32_t turnState;
    int32_t previousTurnState;
    int32_t jackpot;
    int32_t jackpotState;
    bool mysteryRevealed;
    int32_t dayPuzzleDay;
    int32_t dayPuzzleYear;
    bool spinRequested;
    bool zoomShown;
    // The round has been won and banked (turn state 12 is entered once).
    bool roundBanked;

private:
    void StartGame();
    void StartSingleGame(int turns);
    void StartGroupGame();
    bool LoadRoundPuzzle();
    void ResetLetters();
    void ClearRoundCards();
    void SettleUnansweredWedge();
    void ShowTotalLine(tZTRPlayer* p);
    void AfterMissedConsonant();
    void OfferMysteryOrVowels();
    // Only letters of one kind are left to call: the sound and the window
    // that say so.
    void TellOnlyLeft(const char* window);
    // After a letter found on the board: the round won when the puzzle is
    // solved; else the next choice, told first when none of the letter's
    // kind is left (leftOfKind).
    void NextChoiceUnlessWon(int leftOfKind, const char* window);
    void CorrectConsonant();
    void ChooseActionGUI();
    bool HasCharacter(int k) const;
    int SlotOf(tZTRPlayer* p) const;
    void StopThinking();
    void FailedSolveSound(int r);
};

extern tGameplay GAMEPLAY;
