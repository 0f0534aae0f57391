// The SDL audio output: float stereo at 44100 Hz; SDL's audio thread is the
// render thread.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/audio_devices.h"

namespace plat {

namespace {

// Lifecycle is construct, Open, Start, Stop, destroy. The constructor only formats the name; Start
// and Stop need the id_ that a successful Open leaves. SDL's thread enters through Callback, and
// Cycle passes the buffer to proc_.
class SDLAudioDevice : public AudioDevice {
public:
    explicit SDLAudioDevice(const char* driver) { snprintf(name_, sizeof(name_), "SDL: %s", driver); }
    ~SDLAudioDevice() override {
        if (id_) {
            Stop();
            SDL_CloseAudioDevice(id_);  // waits for the callback to return
        }
        // Balances the SDL_InitSubSystem in MakeSDLAudioDevice. It also runs when Open failed, so
        // the factory only has to delete the object there.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Opens the default output, paused; SDL converts to the card's format.
    bool Open(char* why, size_t size) {
        SDL_AudioSpec want, have;
        SDL_zero(want);
        want.freq = kAudioRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kCycleFrames;
        want.callback = &SDLAudioDevice::Callback;
        want.userdata = this;
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id_ == 0) snprintf(why, size, "%s", SDL_GetError());
        return id_ != 0;
    }
    bool Start(AudioRenderProc proc, void* user) override {
        // The lock keeps a callback from seeing the new proc_ with the old user_.
        SDL_LockAudioDevice(id_);
        proc_ = proc;
        user_ = user;
        SDL_UnlockAudioDevice(id_);
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }
    void Stop() override {
        SDL_PauseAudioDevice(id_, 1);
        // The device lock is held by SDL around every callback: taking it
        // waits for a running cycle to end.
        SDL_LockAudioDevice(id_);
        proc_ = nullptr;
        user_ = nullptr;
        SDL_UnlockAudioDevice(id_);
    }
    AudioDeviceKind Kind() const override { return kAudioDeviceSDL; }
    const char* Name() const override { return name_; }
    int CycleFrames() const override { return kCycleFrames; }
    double Load() const override { return loadPpm_.load() / 1e6; }

    static void Callback(void* self, Uint8* stream, int bytes) {
        // One frame is two floats, 8 bytes, so a stream of 4096 bytes is 512 frames.
        static_cast<SDLAudioDevice*>(self)->Cycle(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
    }

private:
    void Cycle(float* out, int frames) {
        // SDL plays whatever the buffer holds, so without a renderer it must be filled with
        // silence.
        if (!proc_) {
            memset(out, 0, size_t(frames) * 2 * sizeof(float));
            return;
        }
        uint64_t start = NowMicros();
        proc_(user_, out, frames);
        busy_ += NowMicros() - start;
        // Adds the playing time of the cycle in microseconds: 441 frames at 44100 Hz add 10000.
        window_ += uint64_t(frames) * 1000000u / kAudioRate;
        // The load is renewed after each half second of audio. 50000 busy microseconds in a window
        // of 500000 store 100000, which Load returns as 0.1.
        if (window_ >= 500000) {
            loadPpm_ = busy_ * 1000000 / window_;
            busy_ = window_ = 0;
        }
    }

    SDL_AudioDeviceID id_ = 0;
    char name_[96];
    AudioRenderProc proc_ = nullptr;  // written under the device lock
    void* user_ = nullptr;
    uint64_t busy_ = 0, window_ = 0;  // render thread only
    std::atomic<uint64_t> loadPpm_{0};
};

}  // namespace

AudioDevice* MakeSDLAudioDevice(char* why, size_t size) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        snprintf(why, size, "%s", SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy and disk drivers open without a sound card, so success alone does not mean that
    // anything can be heard.
    if (!driver || strcmp(driver, "dummy") == 0 || strcmp(driver, "disk") == 0) {
        snprintf(why, size, "SDL audio driver \"%s\"", driver ? driver : "none");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto* device = new SDLAudioDevice(driver);
    if (!device->Open(why, size)) {
        delete device;
        return nullptr;
    }
    return device;
}

}  // namespace plat
