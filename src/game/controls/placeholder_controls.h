// The game's own control kinds, in the shape the screen description and the
// binding need while their behaviour is still to come: each shows its model
// like a static control (or nothing, where the kind never draws) and does
// nothing else. A kind's real class replaces its placeholder here.
#pragma once

#include "engine/Control.h"
#include "engine/ctrl_static.h"
// The kinds built so far.
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"

// "group": embeds a plain group through its "group" attribute; nothing else.
class ctrl_group : public control {};

// "power_meter": the power gauge, an animated static element.
class ctrl_power_meter : public ctrl_static {};

// "msg": a text of the status bar.
class ctrl_msg : public ctrl_text {};

class ctrl_clone : public ctrl_static {};
class sound;
class ctrl_sound_trigger : public ctrl_static {
public:
    sound* watchedSound = nullptr;  // fires "OnEnd" when it has finished
};
class ctrl_gui_letter : public ctrl_static {};
class ctrl_picture : public ctrl_static {};
class ctrl_animation : public ctrl_static {};
class ctrl_trophy : public ctrl_static {};
class ctrl_statusbar : public ctrl_static {
public:
    // The trigger that shows the next queued message.
    static bool NextMessage(void* sender, const char* argument);
};
class ctrl_fade : public ctrl_static {};
class ctrl_bkwheel : public ctrl_static {};

// A placeholder for one of the game's own tags ("group", "newspin" ...);
// null for any other tag.
control* NewPlaceholderControl(const char* tag);
