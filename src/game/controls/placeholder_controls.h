// The game's own control kinds. The ones still to come stand here as
// placeholders in the shape the screen description and the binding need:
// each shows its model like a static control and does nothing else. A
// kind's real class replaces its placeholder here.
#pragma once

#include "engine/gui/Control.h"
#include "engine/gui/ctrl_static.h"
// The kinds built so far.
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_display.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"
#include "game/controls/ctrl_statusbar.h"

// A placeholder for one of the game's own tags ("ai" ...); null for
// any other tag.
control* NewPlaceholderControl(const char* tag);
