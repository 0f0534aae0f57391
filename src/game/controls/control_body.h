// How the game's controls make their body: a 3D object of the control's
// model, part "body", with its texture, placed at the control's absolute
// position.
#pragma once

#include "engine/gui/Control.h"

namespace control_body {

enum Placement {
    kPlain = 0,
    kRotated = 1,  // the control's "rot"
    kPivoted = 2,  // turned and scaled about groupOffset + "pivot"
};

// scale x aspect on x, scale on y and z.
inline vertex AspectScale(const control& c) { return vertex(c.scale * c.aspect, c.scale, c.scale); }
inline vertex UniformScale(const control& c) { return vertex(c.scale, c.scale, c.scale); }

// Replaces the control's body by a new one.
void Make(control& c, const vertex& scale, unsigned placement);

}  // namespace control_body
