#include "game/controls/placeholder_controls.h"

#include "game/controls/ctrl_ai.h"

#include <cstring>

namespace {

template <class T>
control* Make() {
    return new T();
}

struct Placeholder {
    const char* tag;
    control* (*make)();
};

const Placeholder kPlaceholders[] = {
    {"group", Make<ctrl_group>},
    {"clone", Make<ctrl_clone>},
    {"sound_trigger", Make<ctrl_sound_trigger>},
    {"power_meter", Make<ctrl_power_meter>},
    {"gui_letter", Make<ctrl_gui_letter>},
    {"picture", Make<ctrl_picture>},
    {"animation", Make<ctrl_animation>},
    {"trophy", Make<ctrl_trophy>},
    {"statusbar", Make<ctrl_statusbar>},
    {"ai", Make<ctrl_ai>},
    {"fade", Make<ctrl_fade>},
    {"bkwheel", Make<ctrl_bkwheel>},
    {"msg", Make<ctrl_msg>},
};

}  // namespace

control* NewPlaceholderControl(const char* tag) {
    if (!tag) return nullptr;
    for (const Placeholder& p : kPlaceholders)
        if (!strcmp(p.tag, tag)) return p.make();
    return nullptr;
}

bool ctrl_statusbar::NextMessage(void*, const char*) { return true; }

