/*
 * Rebuilds a control's body: the old one is deleted first, then the new one is scaled, turned if
 * asked, and placed last.
 */
#include "game/controls/control_body.h"

namespace control_body {

void Make(control& c, const vertex& scale, unsigned placement) {
    part::Delete(c.body);
    c.body = part::New(c.model, "body", c.texture);
    part::Scale(c.body, scale);
    if (placement & kRotated) part::Rotate(c.body, c.rot);
    if (placement & kPivoted) part::Pivot(c.body, c.pivot + c.groupOffset);
    part::Place(c.body, c.groupOffset + c.pos);
}

}  // namespace control_body
