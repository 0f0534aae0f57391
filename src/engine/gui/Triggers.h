// Triggers: the named game actions that screen descriptions call.
//
// A trigger text is a list of calls separated by ";", each a name followed by
// its argument text in parentheses: "OpenWindow(options);PlaySound(click)".
// The game registers every name with a handler before the screens load; the
// GUI compiles each event attribute into a gui_trigger of resolved handlers,
// which its owner executes when the event fires.
#pragma once

#include "engine/Types.h"

// sender: the control, screen or window whose trigger runs (null for the
// screen file's start trigger). argument: the text between the parentheses,
// null when they were empty. Returning false stops the rest of the trigger.
typedef bool (*TriggerHandler)(void* sender, const char* argument);

class gui_trigger {
public:
    gui_trigger() {}
    ~gui_trigger();
    gui_trigger(const gui_trigger&) = delete;
    gui_trigger& operator=(const gui_trigger&) = delete;

    // Runs the calls in order; false as soon as a handler returns false, true
    // otherwise (also when there are no calls).
    bool Execute(void* sender);

    // Appends one resolved call; the argument is copied (empty becomes null).
    void Append(TriggerHandler handler, const char* argument, size_t argumentLength);
    uint32_t CallCount() const { return handlers.count; }

    list<char*> arguments;  // owned, one per call, null for "()"
    list<TriggerHandler> handlers;
};

// Compiles text against registry. Always returns a new trigger (empty for a
// null or empty text). A call without "(" is dropped; a call without ")"
// takes its argument to the end of the call. Names that are not registered
// (or longer than 127 characters) are dropped, reported once per name on
// stderr so that typos in the data show.
gui_trigger* CompileTrigger(hash<TriggerHandler>& registry, const char* text);

// Forgets which unknown names were already reported (the GUI's release).
void ForgetReportedTriggerNames();

// Fires a trigger that may be absent; true when there is none.
inline bool FireTrigger(gui_trigger* trigger, void* sender) { return trigger ? trigger->Execute(sender) : true; }
