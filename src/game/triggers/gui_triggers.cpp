#include "game/triggers/gui_triggers.h"

#include "engine/GUI.h"
#include "engine/ctrl_timer.h"
#include "game/Game.h"

bool CloseWindow(void*, const char*) { return GUI.CloseActiveWindow(); }

bool OpenWindow(void*, const char* argument) { return GUI.OpenWindow(argument); }

bool ChangeScreen(void*, const char* argument) { return GUI.ChangeScreen(argument); }

bool ChangeWindow(void*, const char* argument) { return GUI.ChangeActiveWindow(argument); }

// Reloads the countdown from its period; flag 32 keeps the digits hidden
// until the timer shows them itself. A path that names no timer starts
// nothing.
bool StartTimer(void*, const char* argument) {
    control* found = argument ? GUI.FindControl(argument) : nullptr;
    ctrl_timer* timer = dynamic_cast<ctrl_timer*>(found);
    if (!timer) return true;
    timer->remaining = timer->period;
    timer->AddFlags(CF_NOT_DRAWN, 0);
    return true;
}

// Only a loaded control takes the input: one whose environment is not open
// has no parts to run. A path that names no such control changes nothing.
bool SetActiveControl(void*, const char* argument) {
    control* found = argument ? GUI.FindControl(argument) : nullptr;
    if (found && found->IsLoaded()) GUI.SetActiveControl(found);
    return true;
}

bool ExitGame(void*, const char*) {
    GAME.quit = true;
    return true;
}

void LoadTriggers() {
    // The vocabulary grows here as the game's screens get their behaviour;
    // the order of registration is fixed.
    struct Entry {
        const char* name;
        TriggerHandler handler;
    };
    static const Entry kTriggers[] = {
        {"CloseWindow", CloseWindow},   {"OpenWindow", OpenWindow}, {"ChangeScreen", ChangeScreen},
        {"ChangeWindow", ChangeWindow}, {"StartTimer", StartTimer}, {"SetActiveControl", SetActiveControl},
        {"ExitGame", ExitGame},
    };
    for (const Entry& e : kTriggers) GUI.triggers.New(e.name, e.handler);
}
