// The intro's flow: its four screens hand on from one to the next when a
// screen's time is up ("next", a timer), and its hot keys skip to the menu.
// Both ask through the screen-change trigger; the intro takes the requests
// of its own controls so that a skip is never lost nor undone:
// - once a key has skipped the intro, a screen's time running out while it
//   closes hands on to nothing (the intro does not play on over the menu);
// - while a screen closes to hand on, its hot keys (closed with it) are
//   watched by its timer, and a key pressed then turns the hand-over into
//   the skip.
#pragma once

namespace intro {

// The screen change a control of the intro asks for: true when the intro
// took it (*result: the trigger's result), false when the sender is no
// control of the intro's screens (the change is not the intro's to take).
bool TakeScreenChange(void* sender, const char* screen, bool* result);

}  // namespace intro
