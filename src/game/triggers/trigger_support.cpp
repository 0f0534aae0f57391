/*
 * Small helpers for trigger handlers. The state, timer and text helpers pass over a null control,
 * and dynamic_cast makes the last two skip a control of another kind as well. The contestant and
 * money helpers forward to GAMEPLAY and tGameplay, and ReadNumber turns a handler's argument into
 * a checked int.
 */
#include "game/triggers/trigger_support.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/gui/Control.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_static.h"
#include "engine/gui/ctrl_timer.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "sound/Audio.h"

namespace triggers {

void Show(control* c) { SetShown(c, true); }

void Hide(control* c) { SetShown(c, false); }

void Show(group* g) { SetShown(g, true); }

void Hide(group* g) { SetShown(g, false); }

void SetState(control* c, unsigned state) {
    if (c) c->SetState(state);
}

void StartTimer(control* c) {
    ctrl_timer* timer = dynamic_cast<ctrl_timer*>(c);
    if (!timer) return;
    timer->remaining = timer->period;
    timer->AddFlags(CF_NOT_DRAWN, 0);
}

void StopTimer(control* c) {
    ctrl_timer* timer = dynamic_cast<ctrl_timer*>(c);
    if (!timer) return;
    timer->remaining = 0;
    timer->AddFlags(CF_NOT_DRAWN, 0);
}

void StartRoundTimer(int entry) {
    if (entry >= 68 && entry <= 81) StartTimer(ROUND_WND[entry]);
}

void StopRoundTimer(int entry) {
    if (entry >= 68 && entry <= 81) StopTimer(ROUND_WND[entry]);
}

void SetText(control* c, const char* line) {
    // The line goes through "%s" so that a percent sign in it is shown and not read as a format.
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(c)) t->SetValue("%s", line ? line : "");
}



tZTRPlayer* Current() { return GAMEPLAY.currentPlayer; }

int CurrentPodium() { return GAMEPLAY.CurrentPodium(); }

bool ReadNumber(const char* argument, int lowest, int highest, int* out) {
    if (!argument || !*argument) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    long value = strtol(argument, &end, 10);
    if (errno || end == argument) return false;
    while (*end == ' ') ++end;
    if (*end) return false;
    // Compared while still a long, before narrowing to int. With a range of 1 to 10, "7 " gives 7,
    // while "7x" and "11" give false and leave out untouched.
    if (value < lowest || value > highest) return false;
    *out = static_cast<int>(value);
    return true;
}

std::string Cash(int amount) { return tGameplay::CashConvert(amount).c_str(); }

}  // namespace triggers
