/*
 * Turns the calls written in trigger texts, such as "StopSounds();NewGame()", into actions on GUI,
 * GAMEPLAY, AUDIO and GAME. LoadTriggers hands the name and handler pairs of kTriggers to
 * GUI.triggers; a call then reaches its handler with the sender and the argument text, and the
 * returned bool decides whether the rest of the text runs. Four flags are shared between calls:
 * one for the pause, three for loading the game data. Controls are reached by fixed entry numbers
 * and cast to the kind needed, so an entry that is absent or of another kind is passed over.
 */
#include "game/triggers/gui_triggers.h"

#include <cstdlib>
#include <cstring>

#include "charsys/SkTimer.h"
#include "engine/gui/GUI.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "engine/gui/ctrl_timer.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/intro_flow.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/trigger_support.h"
#include "sound/Audio.h"

using namespace triggers;

namespace {

// The pause triggers' own flag: the pause window pauses once and resumes
// once, whatever opens or closes it.
bool open_pause_menu = false;
// The game data (characters, their textures, the trophy list) is loaded
// once per run, however often the intro passes its trigger.
bool gameDataLoaded = false;
// See HoldGameDataUntilShown.
bool holdGameData = false;
// A request for the data that came under the hold, before the first frame was done;
// LoadHeldGameData answers it.
bool gameDataHeld = false;

// Both flags are settled before the load starts, so a failed load is not tried again: it is
// reported on stderr and the run goes on.
void LoadGameDataNow() {
    gameDataLoaded = true;
    gameDataHeld = false;
    if (!GAME.LoadData()) fprintf(stderr, "The trophy list could not be loaded: %s\n", GAME.trophies.error);
}

}  // namespace

// Only the four flags change. Data already in GAME stays there, and the next LoadGameData loads
// again.
void ResetTriggerState() {
    open_pause_menu = false;
    gameDataLoaded = false;
    holdGameData = false;
    gameDataHeld = false;
}

// Turning the hold off does not drop a request already noted: LoadHeldGameData looks at
// gameDataHeld, not at the hold.
void HoldGameDataUntilShown(bool on) { holdGameData = on; }

// The load clears the request, so a call after every frame loads once and otherwise costs two
// tests.
void LoadHeldGameData() {
    if (gameDataHeld && !gameDataLoaded) LoadGameDataNow();
}

bool PauseMenuOpen() { return open_pause_menu; }

// ---------------------------------------------------------------------------
// Screens, sounds, pause and quit

bool CloseWindow(void*, const char*) { return GUI.CloseActiveWindow(); }

// The GUI's answer is passed on: when it is false, the calls after this one in the trigger text do
// not run. CloseWindow and ChangeWindow do the same.
bool OpenWindow(void*, const char* argument) { return GUI.OpenWindow(argument); }

bool ChangeScreen(void* sender, const char* argument) {
    // The intro's own controls ask through its flow.
    bool result = true;
    // When the flow takes the request, its answer in result is returned and the GUI is not asked.
    // Only a request it leaves alone becomes a plain screen change.
    if (intro::TakeScreenChange(sender, argument, &result)) return result;
    return GUI.ChangeScreen(argument);
}

// Acts on the active window instead of opening a further one. From ESCAPE_WND to a confirm window
// and back, ResumeGame is not called, so the game stays paused throughout.
bool ChangeWindow(void*, const char* argument) { return GUI.ChangeActiveWindow(argument); }

// A path that names no timer starts nothing.
bool StartTimer(void*, const char* argument) {
    triggers::StartTimer(argument ? GUI.FindControl(argument) : nullptr);
    return true;
}

// Only a loaded control takes the input: one whose environment is not open
// has no parts to run. A path that names no such control changes nothing.
bool SetActiveControl(void*, const char* argument) {
    control* found = argument ? GUI.FindControl(argument) : nullptr;
    if (found && found->IsLoaded()) GUI.SetActiveControl(found);
    return true;
}

// Registered as "PlaySound", without the A. Empty parentheses play nothing, and the text goes on
// either way.
bool PlaySoundA(void*, const char* argument) {
    if (argument) PlayEffect(argument);
    return true;
}

bool PlayMusic(void*, const char* argument) {
    if (argument) GAMEPLAY.PlayMusic(argument, 1);
    return true;
}

namespace {

// The end-of-game lead-up is no longer waited for: its end would otherwise
// fire into whatever comes next.
void ForgetOutroWatch() {
    // The wiring plays WHEEL_CHANT when the watched sound ends; with no sound to watch, that end
    // cannot come.
    if (ctrl_sound_trigger* watch = dynamic_cast<ctrl_sound_trigger*>(ROUND_WND[82])) watch->watchedSound = nullptr;
}

}  // namespace

// The watch is cleared before the sounds are cut off, so that cutting them off cannot count as the
// end it waits for.
bool StopSounds(void*, const char*) {
    ForgetOutroWatch();
    GAMEPLAY.StopAllTimers();
    AUDIO.TerminateExistingSounds();
    return true;
}

// Leaving a game ends everything it had running, the pause included: a
// game left from the pause window must not start the next one paused.
bool ExitToMainMenu(void*, const char*) {
    ForgetOutroWatch();
    GUI.ChangeScreen("MENU");
    AUDIO.TerminateExistingSounds();
    GAMEPLAY.StopAllTimers();
    // The clock is resumed whether or not the pause flag is set, while ResumeGame does nothing
    // without the flag. The flag must be cleared as well: left set, it would make the next
    // PauseGame return without pausing.
    if (g_timer) g_timer->Resume();
    open_pause_menu = false;
    return true;
}

// Only raises the flag, so the rest of the trigger text still runs after it.
bool ExitGame(void*, const char*) {
    GAME.quit = true;
    return true;
}

bool PauseGame(void*, const char* argument) {
    // ESCAPE_WND pauses each time it opens, also when "no" in a confirm window leads back to it.
    // The game is still paused then, and this return keeps it from being paused twice.
    if (open_pause_menu) return false;
    open_pause_menu = true;
    // The word must match exactly; empty parentheses or any other word pass false. The wiring
    // gives pause and resume the same word, so what one does with the sounds the other is told to
    // undo.
    GAMEPLAY.PauseGameplay(argument && !strcmp(argument, "WITH_SOUNDS"));
    return true;
}

bool ResumeGame(void*, const char* argument) {
    // Without a pause there is nothing to undo, and false ends the trigger text. In the wiring
    // CloseWindow stands before this call, so the window closes in any case.
    if (!open_pause_menu) return false;
    open_pause_menu = false;
    GAMEPLAY.ResumeGameplay(argument && !strcmp(argument, "WITH_SOUNDS"));
    return true;
}

bool LoadGameData(void*, const char*) {
    if (gameDataLoaded) return true;
    // With the hold on, a call at frame 0 is only noted, while one at frame 5 loads at once. Both
    // return true, so a later call in the same text cannot take the data as loaded.
    if (holdGameData && VIDEO.frameCount == 0)
        gameDataHeld = true;
    else
        LoadGameDataNow();
    return true;
}

// The step to the next screen is not taken here: the wiring leaves it to the "next" control of the
// logo's own screen.
bool StartNorvaneLogo(void*, const char*) {
    GAMEPLAY.SoundsNorvaneLogo();
    return true;
}

bool StartZTRIntro(void*, const char*) {
    GAMEPLAY.SoundsIntroAnim();
    return true;
}

// ---------------------------------------------------------------------------
// Menu actions

// The profile views of the list stand in profile order.
bool SetPlayerAndReturn(void*, const char*) {
    ctrl_radiobut* first = dynamic_cast<ctrl_radiobut*>(PLAYER_PROFILES_POPUP[1]);
    int selected = first ? first->GetSelected() : -1;
    tZTRPlayer* chosen = nullptr;
    // The index of the chosen view is the profile's index, 0 to 9. A missing list or no choice
    // (-1), like a slot without a profile, falls back to profile 0.
    if (selected >= 0 && selected < 10) chosen = GAME.players.GetZtrPlayer(static_cast<unsigned>(selected), 0);
    if (!chosen) chosen = GAME.players.GetZtrPlayer(0, 0);
    GAME.SetFirstPlayer(chosen);
    GUI.ChangeActiveWindow("MAIN_MENU");
    return true;
}

// Opens no window itself. It clears the first player's road trip mark, so the next OpenRoadTrip
// leads to CHOOSE_MODE_WND and not to CHOOSE_ROADTRIP_WND.
bool OpenChooseMode(void*, const char*) {
    if (tZTRPlayer* first = GAME.FirstPlayer()) first->SetParameter(player_stat::kRoadTripInProgress, 0);
    return true;
}

bool OpenAloneOrAI(void*, const char*) {
    // Three turns are in force from here on, even if the player picks nothing; OnTurnSelect
    // replaces the number later.
    GAMEPLAY.ChooseTurnsPerRound(3);
    if (ctrl_radiobut* choice = dynamic_cast<ctrl_radiobut*>(ALONE_WND[2])) choice->Select(true);
    return true;
}

bool OpenRoadTrip(void*, const char*) {
    tZTRPlayer* first = GAME.FirstPlayer();
    // A nonzero mark means a trip is under way and leads to its own window. Zero, or no first
    // player, falls through to the choice of mode, with entry 2 selected before the window
    // appears.
    if (first && *first->GetParameter(player_stat::kRoadTripInProgress) != 0) {
        GUI.ChangeActiveWindow("CHOOSE_ROADTRIP_WND");
        return true;
    }
    if (ctrl_radiobut* choice = dynamic_cast<ctrl_radiobut*>(CHOOSE_MODE_WND[2])) choice->Select(true);
    GUI.ChangeActiveWindow("CHOOSE_MODE_WND");
    return true;
}

// A number of turns: -1 (unlimited) or 1-99; anything else changes nothing.
bool OnTurnSelect(void*, const char* argument) {
    int turns = 0;
    if (ReadNumber(argument, -1, 99, &turns)) GAMEPLAY.ChooseTurnsPerRound(turns);
    return true;
}

// Runs when ROUND_WND opens and again directly from NewGame, which stays on that screen. The
// clearing of old state therefore belongs here and not in either caller.
bool OnGameStart(void*, const char*) {
    // A game starts unpaused, whatever the last one was left in, and waits
    // for no sound of the last one: the last game's closing music would
    // stop this game's timers.
    ForgetOutroWatch();
    open_pause_menu = false;
    GAMEPLAY.StartGameOfMode();
    return true;
}

bool StartGroupPlay(void*, const char*) {
    tZTRPlayer* first = GAME.FirstPlayer();
    tZTRPlayer* yellow = first ? first->opponents[0] : nullptr;
    tZTRPlayer* blue = first ? first->opponents[1] : nullptr;
    // Both opponents must be chosen; with one missing, the error opens as a further window and no
    // game starts.
    if (!yellow || !blue) {
        GUI.OpenWindow("PLAYERS_ERROR");
        return true;
    }
    // Two computer opponents go straight to the round screen; with at least one person among them
    // the instructions come first. StartGame has to precede the screen change, because opening
    // ROUND_WND runs OnGameStart, which starts the game of the chosen mode.
    if (yellow->ai && blue->ai) {
        StartGame(nullptr, "GROUP_PLAY");
        GUI.ChangeScreen("ROUND_WND");
    } else {
        GUI.ChangeActiveWindow("TOSSUP_INSTRUCTIONS");
    }
    return true;
}

bool NewGame(void*, const char*) {
    // A road trip goes back to the choice of mode instead of restarting, and false ends the
    // trigger text.
    if (GAMEPLAY.gameMode == GM_ROAD_TRIP) {
        // The window in place of the main menu, never over it.
        GUI.ChangeScreen("MENU");
        if (ctrl_radiobut* choice = dynamic_cast<ctrl_radiobut*>(CHOOSE_MODE_WND[2])) choice->Select(true);
        GUI.ChangeActiveWindow("CHOOSE_MODE_WND");
        return false;
    }
    if (GAMEPLAY.gameMode == GM_PUZZLE_OF_THE_DAY) {
        GUI.ChangeScreen("MENU");
        GUI.ChangeActiveWindow("PUZZLE_OF_THE_DAY");
        return true;
    }
    // The statistics window closes over the new game's board.
    GUI.CloseActiveWindow();
    // The round screen is still open, so its "OnOpen" does not run again and the start is called
    // by hand.
    return OnGameStart(nullptr, nullptr);
}

namespace {

// The trophy views and buttons of the trophy window: trophy t at 2 + t and
// 38 + t.
const int kTrophyViews = 36;

// Trophy 0 is entry 2 and trophy 35 is entry 37. The range is tested before the lookup, so a wrong
// number gives null and not one of the buttons from 38 on.
control* TrophyView(int t) { return t >= 0 && t < kTrophyViews ? TROPHY_WND[2 + t] : nullptr; }

// With no text given, the line keeps what it showed before.
void SetTextContent(control* c, text* t) {
    ctrl_text* line = dynamic_cast<ctrl_text*>(c);
    if (!line) return;
    if (t) line->RefreshLines(t);
}

}  // namespace

// Empty parentheses mean trophy 0; a malformed number or one outside 0 to 35 changes nothing.
bool SelectTrophy(void*, const char* argument) {
    int t = 0;
    if (argument && !ReadNumber(argument, 0, kTrophyViews - 1, &t)) return true;
    control* v = TrophyView(t);
    tTrophies* definition = GAME.trophies.GetTrophy(t);
    // Tested before anything is shown, so a trophy lacking its view, picture or definition leaves
    // the previous selection whole.
    if (!v || !v->texture || !definition) return true;
    // Trophies 0 to 29 use the first detail entry and 30 to 35 the second; the other is hidden, so
    // the two never show together.
    if (t <= 29) {
        Show(TROPHY_DETAILS[0]);
        Hide(TROPHY_DETAILS[1]);
    } else {
        Hide(TROPHY_DETAILS[0]);
        Show(TROPHY_DETAILS[1]);
    }
    control* highlight = TROPHY_WND[74];
    // Only x and y come from the view; the highlight keeps its own depth.
    if (highlight) highlight->MoveTo(vertex(v->pos.x, v->pos.y, highlight->pos.z));
    SetTextContent(TROPHY_DETAILS[2], definition->name);
    SetTextContent(TROPHY_DETAILS[3], definition->message);
    const tPlayerTrophy* won = nullptr;
    // The profile whose trophies the room shows.
    tZTRPlayer* owner = GAME.players.trophyOwner ? GAME.players.trophyOwner : GAME.FirstPlayer();
    if (owner)
        for (uint32_t i = 0; i < owner->trophies.count; ++i)
            if (owner->trophies[static_cast<int>(i)].key == t) won = &owner->trophies[static_cast<int>(i)];
    if (won) {
        tDate date = won->date;
        PlayEffect("UI_MENU_TRPHY_WON_ON");
        SetText(TROPHY_DETAILS[5], date.ReturnConvertedDate());
        Show(TROPHY_DETAILS[5]);
        Show(TROPHY_DETAILS[4]);
    } else {
        // The date and its companion entry are hidden, or those of a trophy selected earlier would
        // stay on screen.
        PlayEffect("UI_MENU_TRPHY_UNWON_ON");
        Hide(TROPHY_DETAILS[5]);
        Hide(TROPHY_DETAILS[4]);
    }
    Show(highlight);
    return true;
}

// Takes away only the highlight; the details of the last selected trophy stay. It does not check
// that the highlight stands on the trophy named.
bool SetTrohyIdle(void*, const char* argument) {
    int t = 0;
    if (argument && !ReadNumber(argument, 0, kTrophyViews - 1, &t)) return true;
    control* v = TrophyView(t);
    if (v && v->texture) Hide(TROPHY_WND[74]);
    return true;
}

// ---------------------------------------------------------------------------
// Registration

namespace {

struct Entry {
    const char* name;
    TriggerHandler handler;
};

// The names are what trigger texts call, so renaming a function is free but renaming a string
// breaks the texts that use it. Row order is both the registration order and the index of
// InGameTriggerName: 0 is "CloseWindow", 6 is "PlaySound".
const Entry kTriggers[] = {
    {"CloseWindow", CloseWindow},
    {"OpenWindow", OpenWindow},
    {"ChangeScreen", ChangeScreen},
    {"ChangeWindow", ChangeWindow},
    {"StartTimer", StartTimer},
    {"SetActiveControl", SetActiveControl},
    {"PlaySound", PlaySoundA},
    {"PlayMusic", PlayMusic},
    {"StopSounds", StopSounds},
    {"SetPlayerAndReturn", SetPlayerAndReturn},
    {"OpenChooseMode", OpenChooseMode},
    {"OpenAloneOrAI", OpenAloneOrAI},
    {"OpenRoadTrip", OpenRoadTrip},
    {"ExitToMainMenu", ExitToMainMenu},
    {"ExitGame", ExitGame},
    {"OnTurnSelect", OnTurnSelect},
    {"OnGameStart", OnGameStart},
    {"StartGroupPlay", StartGroupPlay},
    {"HideMysteryWedge", HideMysteryWedge},
    {"HideMysteryBkWedge", HideMysteryBkWedge},
    {"HideMysteryWinWedge", HideMysteryWinWedge},
    {"SelectTrophy", SelectTrophy},
    {"SetTrohyIdle", SetTrohyIdle},
    {"OnTossupSolve", OnTossupSolve},
    {"Solve", Solve},
    {"Spin", Spin},
    {"ShowGauge", ShowGauge},
    {"HideGauge", HideGauge},
    {"OnDrawFullPanel", OnDrawFullPanel},
    {"Round_VerifTimer", Round_VerifTimer},
    {"OnTimerOpenFreeSpinAsk", OnTimerOpenFreeSpinAsk},
    {"OnTimerFailedSolveSolution", OnTimerFailedSolveSolution},
    {"ShowBonusWinMsg", ShowBonusWinMsg},
    {"EndRotateWheel", EndRotateWheel},
    {"EndRotateBonusWheel", EndRotateBonusWheel},
    {"EndRotateZoomWheel", EndRotateZoomWheel},
    {"ExitZoomWheel", ExitZoomWheel},
    {"OnSolveTimerUp", OnSolveTimerUp},
    {"OnChooseLetterTimerUp", OnChooseLetterTimerUp},
    {"LoopSound", LoopSound},
    {"OnTossupTimer", OnTossupTimer},
    {"NextMessage", ctrl_statusbar::NextMessage},
    {"FreeSpinYes", FreeSpinYes},
    {"FreeSpinNo", FreeSpinNo},
    {"JackpotYes", JackpotYes},
    {"JackpotNo", JackpotNo},
    {"EndShowSolution", EndShowSolution},
    {"GoToNextRound", GoToNextRound},
    {"InitPlayerStats", InitPlayerStats},
    {"ShowNextPlayer", ShowNextPlayer},
    {"NewGame", NewGame},
    {"WrapUpStats", WrapUpStats},
    {"PlayerStatsChangeTrophy", PlayerStatsChangeTrophy},
    {"PlayerStatsHoverTrophy", PlayerStatsHoverTrophy},
    {"PlayerStatsEndHoverTrophy", PlayerStatsEndHoverTrophy},
    {"OnEndTimerShowPodiumsScore", OnEndTimerShowPodiumsScore},
    {"MisteryRevealYes", MisteryRevealYes},
    {"PlayMysteryWinAnims", PlayMysteryWinAnims},
    {"PlayMysteryBkAnims", PlayMysteryBkAnims},
    {"MisteryRevealNo", MisteryRevealNo},
    {"ChangeTurn", ChangeTurn},
    {"PauseGame", PauseGame},
    {"ResumeGame", ResumeGame},
    {"CheckPuzzleIsSolved", CheckPuzzleIsSolved},
    {"RevealBonusInitial", RevealBonusInitial},
    {"ChooseBonusLetters", ChooseBonusLetters},
    {"SetBonusMoney", SetBonusMoney},
    {"OnOpupOnlyVowelsClose", OnOpupOnlyVowelsClose},
    {"OnEndTimerMystery", OnEndTimerMystery},
    {"OnPressBuyVowel", OnPressBuyVowel},
    {"ChoseLetter", ChoseLetter},
    {"OnTimerPlayIdleAnims", OnTimerPlayIdleAnims},
    {"OnTimerEndWaitForTheme", OnTimerEndWaitForTheme},
    {"StartNorvaneLogo", StartNorvaneLogo},
    {"LoadGameData", LoadGameData},
    {"StartZTRIntro", StartZTRIntro},
    {"PlayBk10kDownAnim", PlayBk10kDownAnim},
    {"PlayMystery10kDownAnim", PlayMystery10kDownAnim},
};

}  // namespace

size_t InGameTriggerCount() { return sizeof(kTriggers) / sizeof(kTriggers[0]); }

const char* InGameTriggerName(size_t i) { return i < InGameTriggerCount() ? kTriggers[i].name : nullptr; }

// Names and handlers are literals and plain functions, so they stay valid for the whole run.
void LoadTriggers() {
    for (const Entry& e : kTriggers) GUI.triggers.New(e.name, e.handler);
}
