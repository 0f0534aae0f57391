// The game's own control kinds. The ones still to come stand here as
// placeholders in the shape the screen description and the binding need:
// each shows its model like a static control and does nothing else. A
// kind's real class replaces its placeholder here.
#pragma once

#include "engine/Control.h"
#include "engine/ctrl_static.h"
// The kinds built so far.
#include "game/controls/ctrl_display.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"
#include "game/controls/ctrl_statusbar.h"

class tZTRPlayer;

// "animation": a contestant view. Until the characters are drawn it keeps
// the profile it shows and the gesture it was last asked for.
class ctrl_animation : public ctrl_static {
public:
    // Shows that profile (null: nobody); any pending gesture is dropped.
    void SetPlayer(tZTRPlayer* p);
    // Queues a gesture after delay seconds; an unforced request leaves a
    // pending one in place (and returns its id). 0 without a player.
    int Play(int id, float delay, bool force);

    tZTRPlayer* player = nullptr;
    bool shown = false;
    int pendingGesture = -1;
    float gestureDelay = 0;
    bool gestureForced = false;
};

// A placeholder for one of the game's own tags ("animation" ...); null for
// any other tag.
control* NewPlaceholderControl(const char* tag);
