/*
 * Compiles trigger text such as "A(x);B()" into a list of calls and runs them in order.
 * CompileTrigger splits the text, looks each name up in the registry and hands the handler and its
 * argument to Append; Execute later walks the stored pairs. Names without a handler are left out
 * at compile time and reported on stderr, once per name.
 */
#include "engine/gui/Triggers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

std::set<std::string>& ReportedNames() {
    static std::set<std::string> names;
    return names;
}

// The name points into the trigger text and has no terminator of its own, hence the length.
void ReportUnknown(const char* name, size_t length) {
    std::string key(name, length);
    if (!ReportedNames().insert(key).second) return;
    fprintf(stderr, "GUI: trigger <%s> is not registered; its calls are skipped\n", key.c_str());
}

}  // namespace

gui_trigger::~gui_trigger() {
    for (uint32_t i = 0; i < arguments.count; ++i) free(arguments[static_cast<int>(i)]);
    arguments.DeleteAll();
    handlers.DeleteAll();
}

// Both lists grow together, a null standing for an empty argument, so one index always finds a
// handler and its argument.
void gui_trigger::Append(TriggerHandler handler, const char* argument, size_t argumentLength) {
    char* copy = nullptr;
    if (argument && argumentLength) {
        copy = static_cast<char*>(malloc(argumentLength + 1));
        memcpy(copy, argument, argumentLength);
        copy[argumentLength] = 0;
    }
    handlers.New(handler);
    arguments.New(copy);
}

bool gui_trigger::Execute(void* sender) {
    // Handlers may run for a long time and call back into the GUI, but they
    // never change this trigger, so walking by index stays valid.
    for (uint32_t i = 0; i < handlers.count; ++i) {
        TriggerHandler handler = handlers[static_cast<int>(i)];
        const char* argument = arguments[static_cast<int>(i)];
        // A handler returning false cancels the calls after it.
        if (!handler(sender, argument)) return false;
    }
    return true;
}

gui_trigger* CompileTrigger(hash<TriggerHandler>& registry, const char* text) {
    gui_trigger* trigger = new gui_trigger();
    if (!text) return trigger;
    const char* piece = text;
    while (*piece) {
        // The split comes before the parentheses are looked at, so an argument can't contain a
        // semicolon.
        const char* end = strchr(piece, ';');
        if (!end) end = piece + strlen(piece);
        if (end > piece) {
            const char* open = static_cast<const char*>(memchr(piece, '(', static_cast<size_t>(end - piece)));
            if (open) {
                size_t nameLength = static_cast<size_t>(open - piece);
                const char* argument = open + 1;
                const char* close =
                    static_cast<const char*>(memchr(argument, ')', static_cast<size_t>(end - argument)));
                // Without a closing parenthesis the argument runs to the end of the piece: "A(x"
                // passes "x".
                size_t argumentLength = static_cast<size_t>((close ? close : end) - argument);
                TriggerHandler handler = nullptr;
                // A longer name wouldn't fit the buffer; it counts as unregistered.
                if (nameLength <= hash<TriggerHandler>::kMaxName) {
                    char name[hash<TriggerHandler>::kMaxName + 1];
                    memcpy(name, piece, nameLength);
                    name[nameLength] = 0;
                    handler = *registry[name];
                }
                if (handler)
                    trigger->Append(handler, argument, argumentLength);
                else
                    ReportUnknown(piece, nameLength);
            }
        }
        piece = *end ? end + 1 : end;
    }
    return trigger;
}

void ForgetReportedTriggerNames() { ReportedNames().clear(); }
