/*
 * Makes a control from its tag by looking it up in a small table of makers; the match is
 * case-sensitive, and the new object belongs to the caller.
 */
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
    {"ai", Make<ctrl_ai>},
};

}  // namespace

control* NewPlaceholderControl(const char* tag) {
    if (!tag) return nullptr;
    for (const Placeholder& p : kPlaceholders)
        if (!strcmp(p.tag, tag)) return p.make();
    return nullptr;
}
