// The in-game trigger vocabulary: the game actions that the screen
// descriptions call by name ("OpenWindow(OPTIONS)", "ExitGame()" ...).
//
// Every handler takes the sender (the control, screen or window whose
// trigger runs) and the argument text between the parentheses (null for
// empty ones), and returns false only to stop the rest of its trigger.
#pragma once

// Registers the in-game names on the GUI's trigger registry, in their fixed
// order. Call once before gui::Load: triggers are resolved when the screens
// load, and a name registered later is never seen by them.
void LoadTriggers();

// The generic screen actions.
bool CloseWindow(void* sender, const char* argument);       // closes the top window
bool OpenWindow(void* sender, const char* argument);        // window name
bool ChangeScreen(void* sender, const char* argument);      // screen name
bool ChangeWindow(void* sender, const char* argument);      // closes the top window, opens the named one
bool StartTimer(void* sender, const char* argument);        // "ENVIRONMENT.timer"
bool SetActiveControl(void* sender, const char* argument);  // "ENVIRONMENT.control"
bool ExitGame(void* sender, const char* argument);          // the frame loop ends after this frame
