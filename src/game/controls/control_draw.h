// The few drawing steps the game's controls take besides drawing their 3D
// parts: the wheel's own depth pass, the fade's tint and the clone's
// transform. Kept in one place so the controls never touch the drawing API.
#pragma once

#include "engine/Types.h"

namespace control_draw {

// Starts a pass of its own in depth: the depth buffer cleared, depth testing on.
void BeginDepthPass();
void EndDepthPass();
// The colour every later drawing of this frame is tinted with.
void Tint(float r, float g, float b, float a);
// Pushes the model-view matrix and applies a translation, a rotation and a
// uniform scale.
void PushTransform(const vertex& position, const rotation& r, float scale);
void PopTransform();
// Both faces drawn filled and nothing culled (true), or the usual front faces
// only with culling (false).
void BothFaces(bool on);

}  // namespace control_draw
