// What the rules of play ask of the round screen, by name: start this timer,
// show that part, open that window, play that sound, ask a contestant for a
// gesture, put this message on the status bar, set this board tile. The
// rules (tGameplay, src/game/rules/*.cpp) talk to the screen only through
// this interface; the round screen's adapter (screens/round_screen_port)
// maps each operation onto the bound ROUND_WND entries, and tests install a
// recording fake, so the whole turn machinery runs without a display.
#pragma once

class Puzzle;
class ctrl_newpanel;
class control;
class tZTRPlayer;
struct rotation;

namespace rules {

// The round screen's timers, by their ROUND_WND entries.
enum Timer {
    kTimerFirstRoundWait = 68,  // the theme plays before the round-start window
    kTimerSpinDelay = 69,
    kTimerSolve = 70,
    kTimerThinkLoop = 71,  // think music loop and letter-choice time
    kTimerZoomStart = 72,
    kTimerZoomDisplay = 73,
    kTimerTossupLetter = 74,
    kTimerEndOfRound = 75,
    kTimerPodiumMessage = 76,
    kTimerTurnChange = 77,
    kTimerMystery = 78,
    kTimerIdleGestures = 79,
    kTimerFreeSpinAsk = 80,
    kTimerFailedSolve = 81,
};
const int kFirstTimer = kTimerFirstRoundWait;
const int kLastTimer = kTimerFailedSolve;

// Parts of the round screen that the rules show, hide, switch or write.
// The index says which one of a family (podium slot 1-3, city 0-9, entry of
// a group record); parts without a family ignore it.
enum Part {
    kMainView,          // the parts of the main view hidden with the zoomed wheel (0, 109)
    kBoardFrame,        // 67; state 1 lights it
    kMainWheelSide,     // 115 and the main wheel 116
    kBonusWheelSide,    // 117 and the bonus wheel 119
    kMainWheel,         // 116 alone (selectable or not)
    kBonusWheel,        // 119 alone (selectable or not)
    kZoomWheel,         // 129
    kZoomView,          // 102-108 and the zoomed wheel's arrows
    kZoomBackdrop,      // 102
    kZoomFrame,         // 103-105 by slot
    kZoomMarker,        // 106-108 by slot
    kZoomArrows,        // ZOOM_WHEEL_ARROW: the group (index -1) or its entry 0-2
    kContestantView,    // 98-100 by view 1-3
    kGauge,             // 0 the main wheel's (114), 1 the bonus wheel's (118)
    kPodiumHighlight,   // 110-112 by slot
    kPodiumScore,       // 120-122 by slot (text)
    kPodiumMessage,     // 123-128: index 2 x (slot - 1) + (0 first, 1 second)
    kToolbar,           // 136-138 by slot
    kCurrentTotal,      // 171 (text)
    kTurnsLeft,         // 172 (text)
    kTurnsPanel,        // 173
    kJackpotDisplay,    // 174-176; its text is the amount (176)
    kHint,              // 95 (text)
    kCityBackdrop,      // 1-10 and 84-93 by city (enabled or not)
    kWheelArrow,        // the main wheel's three arrow pictures (state)
    kWedgeAnim,         // WEDGE_ANIMS by entry
    kWheelOverlay,      // ALL_WEDGES by entry
    kZoomOverlay,       // ALL_WEDGES_SMALL by entry
    kZoomPrizes,        // ZOOM_PRIZES: the group (index -1) or its entry
    kPauseButton,       // 169
    kBonusMoney,        // BONUS_SHOW_MONEY entry 1: the bonus prize (text)
};

// The three choice buttons.
enum Button { kSpinButton, kBuyVowelButton, kSolveButton };

// Which volume a sound plays at.
enum Volume { kEffects, kMusic };

class GameplayPort {
public:
    virtual ~GameplayPort() = default;

    // Timers: started from their period, stopped (nothing left), paused
    // (the time left kept, not counting down) and resumed.
    virtual void StartTimer(Timer t) = 0;
    virtual void StopTimer(Timer t) = 0;
    virtual void PauseTimer(Timer t) = 0;
    virtual void ResumeTimer(Timer t) = 0;

    // Parts.
    virtual void Show(Part p, int index, bool shown) = 0;
    virtual void SetState(Part p, int index, int state) = 0;
    virtual void SetText(Part p, int index, const char* text) = 0;
    virtual void SetSelectable(Part p, int index, bool selectable) = 0;
    // Drawn or run without drawing (the gauges until the wheel is hovered).
    virtual void SetDrawn(Part p, int index, bool drawn) = 0;
    virtual void SetEnabled(Part p, int index, bool enabled) = 0;
    virtual void EnableButton(Button b, bool enabled) = 0;
    // Letter key A-Z (index 0-25) to a control state: 0 available, 5 chosen,
    // 6 unavailable.
    virtual void SetLetterKey(int index, int state) = 0;
    // The bonus prize envelope's animation frozen or running.
    virtual void FreezeEnvelope(bool frozen) = 0;

    // Wheels: the main and zoomed wheels (bonus false) or the bonus wheel
    // start turning by the travel given; a wheel turned by an angle.
    virtual void StartSpin(bool bonus, float strength) = 0;
    virtual void TurnZoomWheel(float degrees) = 0;
    // Where the zoomed wheel stands (its accumulated rotation); false, out
    // untouched, when the screen has no zoomed wheel.
    virtual bool ZoomWheelRotation(rotation* out) = 0;
    // The main wheel's clicks over the pegs heard or not.
    virtual void SetWheelClicks(bool audible) = 0;
    // Where the power gauge's animation stands: its frame over its frame
    // count, 0 and 1 at its ends (0 without a gauge or an animation).
    virtual float GaugePosition(bool bonus) = 0;

    // The spin sound: played (at the effects volume) and held, then faded
    // out when the wheel stops, if it still plays.
    virtual void PlaySpinSound(const char* name) = 0;
    virtual void FadeSpinSound() = 0;

    // Windows by name; the active one closed.
    virtual void OpenWindow(const char* name) = 0;
    virtual void CloseWindow() = 0;

    // Sounds and music.
    virtual void PlaySound(const char* name, Volume volume) = 0;
    // The end-of-game lead-up: played and watched, so that its end moves on.
    virtual void PlayWatchedSound(const char* name) = 0;
    virtual void TerminateSounds() = 0;
    virtual void PauseSounds() = 0;
    virtual void ResumeSounds() = 0;
    // The current music replaced (flags 1 loops) or ended.
    virtual void PlayMusic(const char* name, unsigned flags) = 0;
    virtual void StopMusic() = 0;
    // The contestants' shared animation clock.
    virtual void PauseCharacters(bool paused) = 0;

    // Contestant views 1-3 (ROUND_WND 98-100) show a contestant or nobody.
    virtual void SetView(int view, tZTRPlayer* player) = 0;
    // A gesture request on the contestant's view (delay in seconds; an
    // unforced one does not replace a pending one).
    virtual void PlayGesture(tZTRPlayer* player, int id, float delay, bool force) = 0;
    // The contestant's character plays an animation at once.
    virtual void PlayAnimationNow(tZTRPlayer* player, int id, bool loop) = 0;

    // The computer contestant's control state.
    virtual void SetComputerState(int state) = 0;

    // The status bar: a message, or null to close it.
    virtual void SetStatusMessage(const char* message) = 0;
    // Line (0 first) of a text-table entry; "" when missing.
    virtual const char* Text(const char* key, int line) = 0;

    // The board: tile k = row x 14 + column. Its chains are the board
    // model's (rules/board.h); the rules start them and read the states.
    virtual ctrl_newpanel* Tile(int k) = 0;
    virtual int TileState(int k) = 0;
    // The puzzle character the tile carries; 0 for a cell without one.
    virtual char TileLetter(int k) = 0;
    virtual void SetTileState(int k, int state) = 0;
    // The tile's puzzle character (0 none), with nothing typed and no links.
    virtual void SetTileLetter(int k, char letter) = 0;
    // The opening wave over every tile with a character; false when the
    // board has none (nothing will report).
    virtual bool StartOpeningWave() = 0;
    // The reveal of a called letter; how many tiles hold it (0: nothing
    // starts, nothing will report).
    virtual int StartReveal(char letter) = 0;
    // The reveal of the bonus round's given letters: every tile's revealed
    // flag and link cleared, the tiles holding one of the letters chained in
    // board order; how many (0: nothing starts, nothing will report).
    virtual int StartGivenReveal(const char* letters) = 0;
    // A letter typed on the board as a key would (while solving).
    virtual void TypeLetter(char letter) = 0;
    // Every tile's chain links cleared.
    virtual void ClearChainLinks() = 0;
    // The board linked for typing a solution, the cursor on the first hidden
    // letter; false when no letter is hidden.
    virtual bool StartSolve() = 0;
    // After a wrong solution: typed letters wiped, hidden letters hidden
    // again; cells without a character untouched.
    virtual void WipeFailedSolve() = 0;
    virtual void SetBoardTyping(bool blocked) = 0;
    virtual control* Gauge(bool bonus) = 0;

    // The round's puzzle: the one of dayKey when given (the puzzle of the
    // day), else one the first player has not met, for the mode, round type
    // and city. False (the reason in the puzzle's error) when none loads.
    virtual bool LoadPuzzle(Puzzle& puzzle, tZTRPlayer* first, int mode, int roundType, int city,
                            const char* dayKey) = 0;

    // The game file saved.
    virtual void SaveGame() = 0;
    // A round cannot be set up (no puzzle loads): back to the menu.
    virtual void AbandonGame(const char* reason) = 0;
};

// The port the rules use: the round screen's adapter, which the game
// connects at start-up (ConnectGame), or a test's; before any is installed,
// a port onto no screen (nothing shown, no tile, no puzzle). Returns the one
// installed before. The caller keeps ownership.
GameplayPort* SetGameplayPort(GameplayPort* port);
GameplayPort& Port();

}  // namespace rules
