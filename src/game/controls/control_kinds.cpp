/*
 * Turns a screen-description tag into a new control by searching a fixed table that pairs each tag
 * with a creator function.
 */
#include "game/controls/control_kinds.h"

#include <cstring>

#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_timer.h"
#include "game/controls/ctrl_ai.h"

namespace {

// A constructor's address cannot be taken, so this gives every kind a plain function of one
// signature for the table.
template <class T>
control* Create() {
    return new T();
}

}  // namespace

// The length is repeated in the header. A shorter list would leave null tags at the end, which
// NewControl would pass to strcmp.
const ControlKind kControlKinds[29] = {
    {"static", Create<ctrl_static>},      {"button", Create<ctrl_button>},        {"edit", Create<ctrl_edit>},        {"text", Create<ctrl_text>},
    {"slider", Create<ctrl_slider>},      {"scroll", Create<ctrl_scroll>},        {"check", Create<ctrl_check>},       {"link", Create<ctrl_link>},
    {"key", Create<ctrl_key>},         {"fps", Create<ctrl_fps>},           {"timer", Create<ctrl_timer>},       {"list", Create<ctrl_list>},
    {"group", Create<ctrl_group>},       {"clone", Create<ctrl_clone>},         {"radiobut", Create<ctrl_radiobut>},    {"sound_trigger", Create<ctrl_sound_trigger>},
    {"power_meter", Create<ctrl_power_meter>}, {"gui_letter", Create<ctrl_gui_letter>},    {"picture", Create<ctrl_picture>},     {"animation", Create<ctrl_animation>},
    {"trophy", Create<ctrl_trophy>},      {"multielems", Create<ctrl_multielems>},    {"newspin", Create<ctrl_newspin>},     {"statusbar", Create<ctrl_statusbar>},
    {"ai", Create<ctrl_ai>},          {"newpanel", Create<ctrl_newpanel>},      {"fade", Create<ctrl_fade>},        {"bkwheel", Create<ctrl_bkwheel>},
    {"msg", Create<ctrl_msg>},
};

// Tags match exactly, including case. The control is allocated with new and handed to the caller.
control* NewControl(const char* name) {
    if (!name) return nullptr;
    for (const ControlKind& kind : kControlKinds) {
        // A known tag with a null creator gives null, just as an unknown tag does.
        if (strcmp(kind.tag, name) == 0) return kind.create ? kind.create() : nullptr;
    }
    return nullptr;
}
