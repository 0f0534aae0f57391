// The looks of the game's display controls (the prize wheels and their
// overlays and arrows, the board tiles, the letter keys, the power gauges,
// the status bar): their models and textures, and the attributes a screen
// layout gives each control so it wears them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

typedef std::vector<std::pair<std::string, std::string>> ControlAttributes;

// The three wheels of the round screen.
enum WheelKind { kMainWheel, kZoomWheel, kBonusWheel };

// Spin factors of a wheel ("speed", "accel", "speed_accel", "min_degree").
struct WheelSpinFactors {
    float speed, accel, jerk, minDegree;
};
WheelSpinFactors SpinFactorsOf(WheelKind kind);

// A wheel at the given size (its radius in view units): model, texture,
// scale, rotation and spin factors. arrows names the group of its pointer
// arrows ("" for none); the special-wedge overlays are its child group.
ControlAttributes WheelAttributes(WheelKind kind, float radius, const std::string& arrows,
                                  const std::string& overlays);
// Overlay 0-9 of the special wedges (ALL_WEDGES, ALL_WEDGES_SMALL order),
// drawn over a wheel of that kind and radius at the same position.
ControlAttributes WedgeOverlayAttributes(int overlay, WheelKind kind, float radius);
// Pointer arrow j (0-2) of a wheel centred at (x, y) of that radius: the
// podium arrows of the main wheel, or the zoomed wheel's left, middle and
// right arrows.
ControlAttributes WheelArrowAttributes(WheelKind kind, int j, float x, float y, float z, float radius);
// Where arrow j of a wheel points, in degrees about z from the x axis.
float WheelArrowDirection(WheelKind kind, int j);

// A board tile of the given height.
ControlAttributes BoardTileAttributes(float height);
// The letter key of a letter A-Z, of the given height.
ControlAttributes LetterKeyAttributes(char letter, float height);
// A power gauge of the given height.
ControlAttributes PowerGaugeAttributes(float height);
// The status bar, of the given height, aspect (width / height).
ControlAttributes StatusBarAttributes(float height, float aspect);

// WEDGE_ANIMS entry 0-21 (the podium cards, their loss looks, the tokens and
// the bonus envelope) and ZOOM_PRIZES entry 0-6, of the given height.
ControlAttributes PrizeCardAttributes(int entry, float height);
ControlAttributes ZoomPrizeAttributes(int entry, float height);

// The desk of podium slot 1-3 (its money text prints on its display, in
// the upper half) and the light that rings the podium in play.
ControlAttributes PodiumAttributes(int slot, float height);
ControlAttributes PodiumLightAttributes(float height);

// Adds every model and texture above to the data set.
bool WriteGameControls(DataSet& set);

}  // namespace datagen
