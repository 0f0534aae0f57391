// The audio device: the sound card's output, pulled one render cycle at a
// time by the device's own render thread.
//
// Three devices: the SDL device (the real output), the null device (no sound
// card, or SDL's dummy driver: a clock-driven thread that pulls and discards)
// and the capture device (tests and recordings: nothing runs by itself, each
// Render call pulls the frames synchronously on the caller's thread).
// Every device delivers interleaved float stereo at 44100 Hz.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Fills `frames` frames of interleaved stereo float into `out`. Called on
// the device's render thread (the caller of Render for the capture device),
// one cycle after the other, never two at once.
typedef void (*AudioRenderProc)(void* user, float* out, int frames);

enum AudioDeviceKind { kAudioDeviceSDL, kAudioDeviceNull, kAudioDeviceCapture };

constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

class AudioDevice {
public:
    virtual ~AudioDevice() {}
    // Starts the render cycles; false when the device cannot run.
    virtual bool Start(AudioRenderProc proc, void* user) = 0;
    // Stops them; when it returns no render cycle runs or will run. Never
    // call it from inside the render proc.
    virtual void Stop() = 0;
    virtual AudioDeviceKind Kind() const = 0;
    // A name for messages ("SDL: pulseaudio", "Null device", "Capture").
    virtual const char* Name() const = 0;
    // Frames per render cycle.
    virtual int CycleFrames() const = 0;
    // Share of real time the render proc used over the recent cycles, 0..1;
    // negative when unknown. Only for profiling.
    virtual double Load() const = 0;
};

// The capture device: renders on demand.
class CaptureAudioDevice : public AudioDevice {
public:
    // Pulls `frames` frames through the render proc into `out` (interleaved
    // stereo, appended). Silence when not started. Not thread-safe: one
    // caller at a time.
    virtual void Render(int frames, std::vector<float>& out) = 0;
    // Renders `frames` frames into a 16-bit stereo WAV file; false when the
    // file cannot be written.
    virtual bool RenderToWav(const char* path, int frames) = 0;
};

// Which device OpenAudioDevice opens. kAudioDeviceSDL (the default) falls back
// to the null device when no output opens or SDL's dummy driver is chosen.
// ZANTRIO_AUDIO=null or =capture in the environment picks the others.
void SelectAudioDevice(AudioDeviceKind kind);
AudioDeviceKind SelectedAudioDevice();

// A new device of the selected kind, never null. The first fallback to the
// null device is said once on stderr.
AudioDevice* OpenAudioDevice();
// The capture device opened last and not yet destroyed, else null (tests).
CaptureAudioDevice* CurrentCaptureDevice();

// Writes interleaved stereo float samples as a 16-bit PCM WAV file.
bool WriteWavFile(const char* path, const float* interleaved, int frames, int rate, int channels);

}  // namespace plat
