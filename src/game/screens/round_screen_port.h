// The rules' port onto the real round screen: every named operation of
// rules::GameplayPort mapped onto the bound ROUND_WND entries and group
// records, the audio manager, the text table and the game file. Entries
// that the loaded screens lack are skipped, so the rules run (and do
// nothing visible) before the screens are bound.
#pragma once

#include "game/rules/gameplay_port.h"

namespace rules {

// The one production port.
GameplayPort& RoundScreenPort();

// A question of the turn names the contestant it asks: the window's
// "question" becomes the name followed by the text-table entry
// "<WINDOW>_NAMED" ("Priya" and ", use your free spin?"), laid out on its
// lines. Without a name (or that entry) it asks in its own words, the entry
// named like the window.
void NameTheAsked(const char* window, const char* name);

}  // namespace rules
