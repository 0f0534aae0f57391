// Which event of the game's screens runs which trigger text: the timers of
// the round screen with their periods, the wheels, buttons and keys, the
// windows' own opening and closing, the intro. The screen generator writes
// these rows into the screen description and the data check reads them back
// from it, so code and data cannot drift apart.
#pragma once

namespace screen_wiring {

// One event of one control (or, with control null, of the environment
// itself: "OnOpen", "OnClose").
struct Wire {
    const char* environment;
    const char* control;
    const char* event;
    const char* call;
};

// The round screen's timer entries (68-81): name, period in seconds and
// what runs when it runs out.
struct Timer {
    int entry;
    const char* name;
    float period;
    const char* onEnd;
};

constexpr Timer kRoundTimers[] = {
    {68, "theme_wait", 3.0f, "OnTimerEndWaitForTheme()"},
    {69, "spin_delay", 0.4f, "Round_VerifTimer()"},
    {70, "solve_time", 20.0f, "OnSolveTimerUp()"},
    {71, "think_loop", 8.0f, "LoopSound()"},
    {72, "letter_time", 10.0f, "OnChooseLetterTimerUp()"},
    {73, "zoom_display", 1.5f, "ExitZoomWheel()"},
    {74, "tossup_letter", 1.2f, "OnTossupTimer()"},
    {75, "round_end", 2.5f, "EndShowSolution()"},
    {76, "podium_message", 2.0f, "OnEndTimerShowPodiumsScore()"},
    {77, "turn_change", 1.5f, "ChangeTurn()"},
    {78, "mystery_card", 2.0f, "OnEndTimerMystery()"},
    {79, "idle_gestures", 6.0f, "OnTimerPlayIdleAnims()"},
    {80, "free_spin_ask", 1.0f, "OnTimerOpenFreeSpinAsk()"},
    {81, "failed_solve", 2.0f, "OnTimerFailedSolveSolution()"},
};

// The bonus round's solve time.
constexpr float kBonusSolveTime = 10.0f;

constexpr Wire kWires[] = {
    // The intro: the first screen loads the game data, each logo hands on
    // to the next, and a key or a click skips to the menu.
    {"GAME_INTRO", nullptr, "OnOpen", "LoadGameData()"},
    {"GAME_INTRO", "next", "OnEnd", "ChangeScreen(INTRO_PARTNER_LOGO)"},
    {"INTRO_PARTNER_LOGO", nullptr, "OnOpen", "StartNorvaneLogo()"},
    {"INTRO_PARTNER_LOGO", "next", "OnEnd", "ChangeScreen(INTRO_VRL_LOGO)"},
    {"INTRO_VRL_LOGO", "next", "OnEnd", "ChangeScreen(INTRO_ZANTRIO_LOGO)"},
    {"INTRO_ZANTRIO_LOGO", nullptr, "OnOpen", "StartZTRIntro()"},
    {"INTRO_ZANTRIO_LOGO", "next", "OnEnd", "ChangeScreen(MENU)"},
    // The menu plays its music and, at the first start, asks for a name.
    {"MENU", nullptr, "OnOpen", "InitMenu()"},

    // The round screen.
    {"ROUND_WND", nullptr, "OnOpen", "OnGameStart()"},
    {"ROUND_WND", "wheel", "OnEnd", "EndRotateWheel()"},
    {"ROUND_WND", "bonus_wheel", "OnEnd", "EndRotateBonusWheel();OpenWindow(BONUS_REVEAL_INITIAL)"},
    {"ROUND_WND", "wheel", "OnPress", "Spin()"},
    {"ROUND_WND", "bonus_wheel", "OnPress", "Spin()"},
    {"ROUND_WND", "zoom_wheel", "OnEnd", "EndRotateZoomWheel()"},
    {"ROUND_WND", "spin", "OnPress", "Spin()"},
    {"ROUND_WND", "buy_vowel", "OnPress", "OnPressBuyVowel()"},
    {"ROUND_WND", "solve", "OnPress", "Solve()"},
    {"ROUND_WND", "pause", "OnPress", "OpenWindow(ESCAPE_WND)"},
    {"ROUND_WND", "escape", "OnPress", "OpenWindow(ESCAPE_WND)"},
    {"ROUND_WND", "buzz_1", "OnPress", "OnTossupSolve(1)"},
    {"ROUND_WND", "buzz_2", "OnPress", "OnTossupSolve(2)"},
    {"ROUND_WND", "buzz_3", "OnPress", "OnTossupSolve(3)"},
    // The game's theme follows the end-of-game lead-up.
    {"ROUND_WND", "outro_watch", "OnEnd",
     "PlayMusic(WHEEL_CHANT)"},

    // The round-start windows: the board opens when they close.
    {"START_TOSSUP1000", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},
    {"START_TOSSUP2000", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},
    {"START_ROUND1", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},
    {"START_JACKPOTROUND", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},
    {"START_MISTERYROUND", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},
    {"START_BONUSROUND", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},
    {"START_TIEBREAK", "go", "OnPress", "CloseWindow();OnDrawFullPanel()"},

    // The round-won windows lead to the next round.
    {"WIN_ROUND", "go", "OnPress", "CloseWindow();GoToNextRound()"},
    {"WIN_ROUND_JACKPOT", "go", "OnPress", "CloseWindow();GoToNextRound()"},
    {"AI_WIN_ROUND", "go", "OnPress", "CloseWindow();GoToNextRound()"},
    {"RED_WIN_ROUND", "go", "OnPress", "CloseWindow();GoToNextRound()"},
    {"YELLOW_WIN_ROUND", "go", "OnPress", "CloseWindow();GoToNextRound()"},
    {"BLUE_WIN_ROUND", "go", "OnPress", "CloseWindow();GoToNextRound()"},

    // The questions.
    {"FREE_SPIN_ASK", "yes", "OnPress", "FreeSpinYes()"},
    {"FREE_SPIN_ASK", "no", "OnPress", "FreeSpinNo()"},
    {"JACKPOT_ASK", "yes", "OnPress", "JackpotYes()"},
    {"JACKPOT_ASK", "no", "OnPress", "JackpotNo()"},
    {"MISTERY_ASK", "yes", "OnPress", "MisteryRevealYes()"},
    {"MISTERY_ASK", "no", "OnPress", "MisteryRevealNo()"},
    {"POPUP_ONLY_VOWELS", "go", "OnPress", "CloseWindow()"},
    {"POPUP_ONLY_VOWELS", nullptr, "OnClose", "OnOpupOnlyVowelsClose()"},
    {"POPUP_ONLY_CONSONANTS", "go", "OnPress", "CloseWindow()"},

    // The bonus round.
    {"BONUS_REVEAL_INITIAL", "go", "OnPress", "CloseWindow();RevealBonusInitial()"},
    {"BONUS_CHOOSE_LETTERS", "go", "OnPress", "CloseWindow();ChooseBonusLetters()"},
    {"BONUS_SHOW_MONEY", nullptr, "OnOpen", "SetBonusMoney()"},
    {"BONUS_SHOW_MONEY", "go", "OnPress", "CloseWindow();ShowBonusWinMsg();WrapUpStats()"},

    // The end of the game.
    {"PLAYER_STATS", nullptr, "OnOpen", "InitPlayerStats()"},
    {"PLAYER_STATS", "trophy_prev", "OnPress", "PlayerStatsChangeTrophy(1)"},
    {"PLAYER_STATS", "trophy_next", "OnPress", "PlayerStatsChangeTrophy(-1)"},
    {"PLAYER_STATS", "trophy_frame", "OnHoverStart", "PlayerStatsHoverTrophy()"},
    {"PLAYER_STATS", "trophy_frame", "OnHoverEnd", "PlayerStatsEndHoverTrophy()"},
    {"PLAYER_STATS", "play_again", "OnPress", "StopSounds();NewGame()"},
    {"PLAYER_STATS", "to_menu", "OnPress", "StopSounds();ExitToMainMenu()"},
    {"PLAYER_STATS", "next_page", "OnPress", "ShowNextPlayer()"},
    {"PLAYER_STATS", "escape", "OnPress", "OpenWindow(ESCAPE_WND)"},

    // The pause: resume, back to the menu or quit, each asked once more.
    {"ESCAPE_WND", nullptr, "OnOpen", "PauseGame(WITH_SOUNDS)"},
    {"ESCAPE_WND", "resume", "OnPress", "CloseWindow();ResumeGame(WITH_SOUNDS)"},
    {"ESCAPE_WND", "escape", "OnPress", "CloseWindow();ResumeGame(WITH_SOUNDS)"},
    {"ESCAPE_WND", "options", "OnPress", "ChangeWindow(GAME_SETTINGS_IGM_WND)"},
    {"ESCAPE_WND", "to_menu", "OnPress", "ChangeWindow(MAINMENU_CONFIRM_WND)"},
    {"ESCAPE_WND", "quit", "OnPress", "ChangeWindow(EXIT_CONFIRM_WND)"},
    {"MAINMENU_CONFIRM_WND", "yes", "OnPress", "ExitToMainMenu()"},
    {"MAINMENU_CONFIRM_WND", "no", "OnPress", "ChangeWindow(ESCAPE_WND)"},
    {"MAINMENU_CONFIRM_WND", "escape", "OnPress", "ChangeWindow(ESCAPE_WND)"},
    {"EXIT_CONFIRM_WND", "yes", "OnPress", "ExitGame()"},
    {"EXIT_CONFIRM_WND", "no", "OnPress", "ChangeWindow(ESCAPE_WND)"},
    {"EXIT_CONFIRM_WND", "escape", "OnPress", "ChangeWindow(ESCAPE_WND)"},
};

}  // namespace screen_wiring
