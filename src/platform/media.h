// Media files: the audio track of a sound or movie file, decoded to float.
#pragma once

#include <cstddef>

namespace plat {

class MediaFile {
public:
    virtual ~MediaFile() {}
    // The audio track's own sample rate and channel count, and the bits of
    // its samples (16 or 8 for integer PCM, 0 for anything else).
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    virtual int Bits() const = 0;
    // Length of the track in seconds (0 when unknown).
    virtual double Duration() const = 0;
    // Decodes up to `frames` frames of interleaved stereo float at the
    // track's rate (mono is doubled, more channels are mixed down). Returns
    // the frames decoded: 0 at the end, -1 on an error.
    virtual int Read(float* out, int frames) = 0;
    // Moves to a time in seconds (0 = the start); false when it cannot.
    virtual bool Seek(double seconds) = 0;
};

// Opens the file at `path`; null (with a message in `error`) when it is not
// a media file with an audio track.
MediaFile* OpenMediaFile(const char* path, char* error, size_t size);

}  // namespace plat
