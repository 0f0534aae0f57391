/*
 * Wraps the current drawing backend in small state changes that last until their counterpart call,
 * so begin and end, or push and pop, must be paired.
 */
#include "game/controls/control_draw.h"

#include "engine/draw/Draw.h"

namespace control_draw {

void BeginDepthPass() {
    draw::Current().ClearDepth();
    draw::Current().SetEnabled(draw::kDepthTest, true);
}

void EndDepthPass() { draw::Current().SetEnabled(draw::kDepthTest, false); }

void Tint(float r, float g, float b, float a) { draw::Current().SetColor(r, g, b, a); }

void PushTransform(const vertex& position, const rotation& r, float scale) {
    draw::Backend& d = draw::Current();
    d.SetMatrixMode(draw::kModelview);
    d.PushMatrix();
    d.Translate(position.x, position.y, position.z);
    // A zero angle skips the rotation, so its axis does not matter then.
    if (r.angle != 0) d.Rotate(r.angle, r.axis.x, r.axis.y, r.axis.z);
    d.Scale(scale, scale, scale);
}

void PopTransform() {
    // Selected again because drawing since the push may have changed the matrix mode.
    draw::Current().SetMatrixMode(draw::kModelview);
    draw::Current().PopMatrix();
}

void BothFaces(bool on) {
    // Faces are drawn filled either way; only culling changes.
    draw::Current().SetEnabled(draw::kCulling, !on);
    if (!on) draw::Current().SetFilledFront();
}

}  // namespace control_draw
