// The game's control kinds and the factory the screens are loaded with: the
// engine's kinds and the game's own, by their screen-description tags.
#pragma once

#include "engine/gui/Control.h"
#include "engine/gui/ctrl_static.h"
// The game's own kinds.
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_display.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"
#include "game/controls/ctrl_statusbar.h"

// A new control for a screen-description tag, null for an unknown tag.
control* NewControl(const char* name);

// The factory table, in its fixed order; a null creator is a control class
// that is not built yet.
struct ControlKind {
    const char* tag;
    control* (*create)();
};
extern const ControlKind kControlKinds[29];
