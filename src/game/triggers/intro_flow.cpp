#include "game/triggers/intro_flow.h"

#include "engine/Input.h"
#include "engine/gui/GUI.h"
#include "engine/gui/Triggers.h"
#include "engine/gui/ctrl_timer.h"
#include "game/screens/gui_elements.h"

namespace intro {

namespace {

// A timer watching the keys fires again in the next frame.
const float kWatchStep = 1e-6f;

group* const* Screens() {
    static group* screens[4];
    screens[0] = EnvironmentOf(GAME_INTRO);
    screens[1] = EnvironmentOf(INTRO_PARTNER_LOGO);
    screens[2] = EnvironmentOf(INTRO_VRL_LOGO);
    screens[3] = EnvironmentOf(INTRO_ZANTRIO_LOGO);
    return screens;
}

bool IsIntroScreen(const group* g) {
    if (!g) return false;
    group* const* screens = Screens();
    for (int i = 0; i < 4; ++i)
        if (screens[i] == g) return true;
    return false;
}

// The intro screen that holds the sender among its controls; null for any
// other sender (a control elsewhere, an environment, none).
group* ScreenOf(void* sender, control** which) {
    if (!sender) return nullptr;
    group* const* screens = Screens();
    for (int s = 0; s < 4; ++s) {
        group* g = screens[s];
        if (!g) continue;
        for (unsigned i = 0; i < g->controlCount; ++i)
            if (g->controls[i] == sender) {
                *which = g->controls[i];
                return g;
            }
    }
    return nullptr;
}

// The screen the queue switches to last; null when no switch is queued.
group* PendingSwitch() {
    list<gui_change>& changes = GUI.changes;
    for (int i = static_cast<int>(changes.count) - 1; i >= 0; --i)
        if (changes[i].kind == gui_change::kSwitchScreen) return changes[i].environment;
    return nullptr;
}

// The queued hand-over to an intro screen goes to `to` instead: the screen
// closing now closes once, and the intro screen it handed on to never opens.
void Redirect(group* from, group* to) {
    list<gui_change>& changes = GUI.changes;
    for (uint32_t i = 0; i < changes.count; ++i) {
        gui_change& c = changes[static_cast<int>(i)];
        if ((c.kind == gui_change::kCloseAll || c.kind == gui_change::kSwitchScreen) && c.environment == from)
            c.environment = to;
    }
    if (screen* s = dynamic_cast<screen*>(to))
        if (s->startWindow) GUI.OpenWindow(s->startWindow);
}

// While the screen closes its hot keys are closed too: a key pressed now
// does what the key says, as if it were still open.
void RunClosedKeys(group* here) {
    for (unsigned i = 0; i < here->controlCount; ++i) {
        ctrl_key* key = dynamic_cast<ctrl_key*>(here->controls[i]);
        if (!key || key->keyCode < 0 || key->keyCode >= Input::kCodes) continue;
        if (INPUT[key->keyCode] == 1) FireTrigger(key->onPress.get(), key);
    }
}

void Watch(ctrl_timer* timer) {
    if (timer) timer->remaining = kWatchStep;
}

}  // namespace

bool TakeScreenChange(void* sender, const char* name, bool* result) {
    control* asking = nullptr;
    group* here = ScreenOf(sender, &asking);
    group* target = name ? GUI.FindScreen(name) : nullptr;
    if (!here || !target) return false;
    *result = true;
    // A control of an intro screen that is no longer shown asks too late.
    if (here != GUI.currentScreen) return true;
    ctrl_timer* timer = dynamic_cast<ctrl_timer*>(asking);
    group* pending = PendingSwitch();
    if (!pending) {
        *result = GUI.ChangeScreen(name);
        // Handing on: the timer watches the keys while this screen closes.
        if (*result && timer && IsIntroScreen(target)) Watch(timer);
        return true;
    }
    if (IsIntroScreen(pending) && !IsIntroScreen(target)) {
        // A skip while the intro hands on: the skip wins.
        Redirect(pending, target);
        return true;
    }
    // The hand-over under way (the watching timer, or a repeat) or one
    // after a skip: no further change. The watch goes on while this screen
    // closes to hand on.
    if (timer && IsIntroScreen(pending)) {
        RunClosedKeys(here);
        if (IsIntroScreen(PendingSwitch())) Watch(timer);
    }
    return true;
}

}  // namespace intro
