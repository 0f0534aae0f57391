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

}  // namespace rules
