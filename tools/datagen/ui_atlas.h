// Where the looks of the control parts lie in the control textures
// ("TEX_UI", "TEX_UI_GOLD": 256 x 256, the same layout in other colours), so
// the texture step draws them where the model step maps them.
#pragma once

namespace datagen {

struct AtlasRect {
    int x0, y0, x1, y1;  // pixels, y down
};

const int kAtlasSize = 256;

const AtlasRect kAtlasBody = {0, 0, 128, 64};            // button face
const AtlasRect kAtlasBodyInactive = {128, 0, 256, 64};  // greyed face
const AtlasRect kAtlasBodyPressed = {0, 64, 128, 128};   // pressed / selected face
const AtlasRect kAtlasHighlight = {128, 64, 256, 128};   // glow around a face
const AtlasRect kAtlasPoint = {0, 128, 64, 192};         // slider knob
const AtlasRect kAtlasMark = {64, 128, 128, 192};        // tick
const AtlasRect kAtlasCursor = {128, 128, 144, 192};     // text cursor
const AtlasRect kAtlasExtra = {160, 128, 224, 192};      // arrow
const AtlasRect kAtlasBox = {224, 128, 256, 160};        // small square frame
const AtlasRect kAtlasRowSelected = {144, 128, 160, 192}; // a list's chosen row
const AtlasRect kAtlasRow = {224, 160, 256, 192};         // a list's row, a track
// Four numbered elements along the bottom row, 64 x 64 each.
inline AtlasRect AtlasElement(int i) { return AtlasRect{64 * i, 192, 64 * i + 64, 256}; }

}  // namespace datagen
