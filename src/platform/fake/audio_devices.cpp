// The null device (a clock-driven render thread whose output is dropped) and
// the capture device (renders when asked, on the asking thread).
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio_devices.h"

namespace plat {

namespace {

// Calls a client's render procedure without touching sound hardware. The null device keeps a
// thread that renders into one scratch buffer each cycle, sleeps until a moving deadline and
// measures the share of time spent rendering. The capture device only stores the procedure at
// Start; Render then calls it in slices and appends the samples to the caller's vector. The newest
// capture device is also reachable through a global pointer with its own lock.
class NullAudioDevice : public AudioDevice {
public:
    ~NullAudioDevice() override { Stop(); }

    bool Start(AudioRenderProc proc, void* user) override {
        // A second Start keeps the first procedure and user pointer. Assigning over a joinable
        // std::thread would terminate the program.
        if (thread_.joinable()) return true;
        // Must be set before the thread exists, or Loop could see false and return at once.
        running_ = true;
        thread_ = std::thread([this, proc, user] { Loop(proc, user); });
        return true;
    }
    void Stop() override {
        running_ = false;
        // Loop tests the flag once per cycle, so this can wait out one render and one sleep.
        if (thread_.joinable()) thread_.join();
    }
    AudioDeviceKind Kind() const override { return kAudioDeviceNull; }
    const char* Name() const override { return "Null device"; }
    int CycleFrames() const override { return kCycleFrames; }
    double Load() const override { return loadPpm_.load() / 1e6; }

private:
    void Loop(AudioRenderProc proc, void* user) {
        std::vector<float> scratch(kCycleFrames * kAudioChannels);
        // Cycle length in microseconds, rounded down: 512 frames at 48000 a second would give
        // 10666.
        const uint64_t period = uint64_t(kCycleFrames) * 1000000u / kAudioRate;
        uint64_t deadline = NowMicros();
        uint64_t busy = 0, window = 0;
        while (running_) {
            uint64_t start = NowMicros();
            proc(user, scratch.data(), kCycleFrames);
            busy += NowMicros() - start;
            window += period;
            if (window >= 500000) {  // half a second per load figure
                // Kept as an integer in parts per million: 100000 busy in a window of 500000
                // stores 200000, which Load returns as 0.2.
                loadPpm_ = busy * 1000000 / window;
                busy = window = 0;
            }
            // Stepping from the old deadline, not from now, lets a late cycle be made up by
            // shorter sleeps.
            deadline += period;
            uint64_t now = NowMicros();
            if (now > deadline + 10 * period) deadline = now;  // fell far behind: skip, do not race
            std::this_thread::sleep_for(std::chrono::microseconds(deadline > now ? deadline - now : 0));
        }
    }

    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<uint64_t> loadPpm_{0};
};

std::mutex sCaptureLock;
class CaptureDevice;
CaptureDevice* sCapture = nullptr;

class CaptureDevice : public CaptureAudioDevice {
public:
    CaptureDevice() {
        std::lock_guard<std::mutex> hold(sCaptureLock);
        sCapture = this;
    }
    ~CaptureDevice() override {
        std::lock_guard<std::mutex> hold(sCaptureLock);
        // A newer device may have taken the pointer over; its entry must stay.
        if (sCapture == this) sCapture = nullptr;
    }
    bool Start(AudioRenderProc proc, void* user) override {
        std::lock_guard<std::mutex> hold(lock_);
        proc_ = proc;
        user_ = user;
        return true;
    }
    void Stop() override {
        std::lock_guard<std::mutex> hold(lock_);
        proc_ = nullptr;
        user_ = nullptr;
    }
    AudioDeviceKind Kind() const override { return kAudioDeviceCapture; }
    const char* Name() const override { return "Capture"; }
    int CycleFrames() const override { return kCycleFrames; }
    double Load() const override { return -1; }

    void Render(int frames, std::vector<float>& out) override {
        // Held during the callbacks, so Stop waits for a running Render, and the procedure must
        // not call back into Start, Stop or Render here.
        std::lock_guard<std::mutex> hold(lock_);
        while (frames > 0) {
            int n = frames < kCycleFrames ? frames : kCycleFrames;
            size_t at = out.size();
            // The zero fill leaves silence when no procedure is set.
            out.resize(at + size_t(n) * kAudioChannels, 0.0f);
            if (proc_) proc_(user_, out.data() + at, n);
            frames -= n;
        }
    }
    bool RenderToWav(const char* path, int frames) override {
        std::vector<float> samples;
        Render(frames, samples);
        return WriteWavFile(path, samples.data(), frames, kAudioRate, kAudioChannels);
    }

private:
    std::mutex lock_;
    AudioRenderProc proc_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace

AudioDevice* MakeNullAudioDevice() { return new NullAudioDevice; }
AudioDevice* MakeCaptureAudioDevice() { return new CaptureDevice; }

CaptureAudioDevice* CurrentCaptureDevice() {
    std::lock_guard<std::mutex> hold(sCaptureLock);
    return sCapture;
}

}  // namespace plat
