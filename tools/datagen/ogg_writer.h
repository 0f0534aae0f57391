// Ogg Vorbis encoding through libvorbisenc, reproducibly: the same samples,
// quality and serial number always give the same bytes.
#pragma once

#include <vector>

#include "datagen/dataset.h"

namespace datagen {

// Encodes interleaved float samples (-1..1; `channels` per frame) at `rate`.
// Empty on an encoder failure. A stream without samples is still a valid
// file (headers only).
Bytes EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality, int serial);

}  // namespace datagen
