// PNG encoding for the data set and for tests: images drawn by code, in any
// colour type and bit depth libpng writes, with palette and transparency.
// Deterministic: no time stamp or other varying chunk is written.
#pragma once

#include <cstdint>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

// PNG colour types.
enum PngColourType {
    PNG_GRAY = 0,
    PNG_RGB = 2,
    PNG_PALETTE = 3,
    PNG_GRAY_ALPHA = 4,
    PNG_RGBA = 6
};

struct PngImage {
    uint32_t width = 0, height = 0;
    int colourType = PNG_RGB;
    int bitDepth = 8;                    // 1, 2, 4, 8 or 16 (as the colour type allows)
    std::vector<uint16_t> samples;       // width * height * channels, rows top first; palette: indices
    std::vector<uint8_t> palette;        // RGB triples (palette images)
    std::vector<uint8_t> transparency;   // tRNS: alpha per palette entry
    bool hasTransparentColour = false;   // tRNS for gray or RGB images
    uint16_t transparentColour[3] = {0, 0, 0};
    bool interlaced = false;
};

// Samples per pixel of a colour type (1 for palette indices).
int PngChannels(int colourType);

// The PNG file; empty when libpng refuses the image.
Bytes EncodePNG(const PngImage& image);

// An 8-bit image with 1 (gray), 2 (gray, alpha), 3 (RGB) or 4 (RGBA) bytes
// per pixel, rows top first.
Bytes EncodePNG8(uint32_t width, uint32_t height, int channels, const std::vector<uint8_t>& pixels);

}  // namespace datagen
