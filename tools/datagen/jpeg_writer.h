// JPEG encoding (libjpeg) for the data set and for tests. Deterministic.
#pragma once

#include <cstdint>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

// An 8-bit image of 1 (gray) or 3 (RGB) components per pixel, rows top
// first, at a quality of 1-100. Empty when the image cannot be encoded.
Bytes EncodeJPEG(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& pixels,
                 int quality = 90);

}  // namespace datagen
