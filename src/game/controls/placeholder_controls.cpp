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
    {"animation", Make<ctrl_animation>},
    {"ai", Make<ctrl_ai>},
};

}  // namespace

control* NewPlaceholderControl(const char* tag) {
    if (!tag) return nullptr;
    for (const Placeholder& p : kPlaceholders)
        if (!strcmp(p.tag, tag)) return p.make();
    return nullptr;
}

void ctrl_animation::SetPlayer(tZTRPlayer* p) {
    player = p;
    shown = p != nullptr;
    pendingGesture = -1;
    gestureDelay = 0;
    gestureForced = false;
}

int ctrl_animation::Play(int id, float delay, bool force) {
    if (!player) return 0;
    if (!force && pendingGesture >= 0) return pendingGesture;
    pendingGesture = id;
    gestureDelay = delay;
    gestureForced = force;
    return id;
}
