// The game's three trigger vocabularies, registered in the order start-up
// uses: the debug names, the menu names, then the in-game names.
#pragma once

#include "game/triggers/gui_triggers.h"
#include "game/triggers/hack_triggers.h"
#include "game/triggers/menu_triggers.h"

inline void LoadTriggerVocabularies() {
    LoadHackTriggers();
    LoadMenuTriggers();
    LoadTriggers();
}
