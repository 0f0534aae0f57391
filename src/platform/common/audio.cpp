// Choosing the audio device, and the WAV writer of the capture device.
#include "platform/audio.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/audio_devices.h"
#include "platform/platform.h"

namespace plat {

namespace {

// Settles which kind of audio device the program uses, opens it, and writes float samples out as a
// 16-bit WAV file. The choice sits in sKind and sSelected under sSelectLock: an explicit selection
// replaces it at once, otherwise the first query takes it from the environment and keeps it.
// Opening falls back to the null device when no SDL device can be made.
std::mutex sSelectLock;
bool sSelected = false;
AudioDeviceKind sKind = kAudioDeviceSDL;
std::atomic<bool> sFallbackSaid{false};

// An unset variable or an unknown word gives the SDL device.
AudioDeviceKind KindFromEnvironment() {
    const char* which = getenv("ZANTRIO_AUDIO");
    if (which && strcmp(which, "null") == 0) return kAudioDeviceNull;
    if (which && strcmp(which, "capture") == 0) return kAudioDeviceCapture;
    return kAudioDeviceSDL;
}

// Writes the low byte first: 16 in four bytes becomes 10 00 00 00 in hex.
void PutLE(FILE* f, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) fputc((value >> (8 * i)) & 0xFF, f);
}

}  // namespace

void SelectAudioDevice(AudioDeviceKind kind) {
    std::lock_guard<std::mutex> hold(sSelectLock);
    sKind = kind;
    sSelected = true;
}

AudioDeviceKind SelectedAudioDevice() {
    std::lock_guard<std::mutex> hold(sSelectLock);
    if (!sSelected) {
        sKind = KindFromEnvironment();
        sSelected = true;
    }
    return sKind;
}

AudioDevice* OpenAudioDevice() {
    switch (SelectedAudioDevice()) {
    case kAudioDeviceCapture:
        return MakeCaptureAudioDevice();
    case kAudioDeviceNull:
        return MakeNullAudioDevice();
    case kAudioDeviceSDL:
        break;
    }
    // The test platform has no sound card; the real one may have none either.
    char why[256] = "the test platform has no audio output";
    if (CurrentBackendKind() != kBackendFake) {
        if (AudioDevice* device = MakeSDLAudioDevice(why, sizeof(why))) return device;
    }
    // exchange returns the old value, so one caller prints this even when several threads open
    // devices.
    if (!sFallbackSaid.exchange(true))
        fprintf(stderr, "Sound: no audio output (%s); playing silently on the null device.\n", why);
    return MakeNullAudioDevice();
}

bool WriteWavFile(const char* path, const float* samples, int frames, int rate, int channels) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    uint32_t dataBytes = uint32_t(frames) * uint32_t(channels) * 2;
    fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    PutLE(f, 36 + dataBytes, 4);
    fwrite("WAVEfmt ", 1, 8, f);
    PutLE(f, 16, 4);
    PutLE(f, 1, 2);  // PCM
    PutLE(f, uint32_t(channels), 2);
    PutLE(f, uint32_t(rate), 4);
    PutLE(f, uint32_t(rate * channels * 2), 4);
    PutLE(f, uint32_t(channels * 2), 2);
    PutLE(f, 16, 2);
    fwrite("data", 1, 4, f);
    PutLE(f, dataBytes, 4);
    for (long i = 0; i < long(frames) * channels; ++i) {
        float s = samples[i];
        // Clamp before the cast, because converting a float outside the int16_t range is
        // undefined.
        s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
        PutLE(f, uint32_t(uint16_t(int16_t(s * 32767.0f))), 2);
    }
    bool ok = ferror(f) == 0;
    // fclose comes first in the test so that the file is closed even after a write error, and a
    // failed final flush also returns false.
    return fclose(f) == 0 && ok;
}

}  // namespace plat
