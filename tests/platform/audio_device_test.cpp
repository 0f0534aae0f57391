// The audio devices: the null device's own render thread, the capture
// device's synchronous rendering and its WAV files.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/platform.h"

namespace {

// Runs the audio devices with one shared callback and checks which thread calls it and what comes
// out. Each test selects a device kind and opens it; two of them then start it with Count, which
// reports into a Counter that the test reads back. The fields Count writes are atomic because the
// null device calls it from a thread of its own. The caller field is plain, so it must be set
// before Start.
struct Counter {
    std::atomic<int> cycles{0};
    std::atomic<bool> otherThread{false};
    std::thread::id caller;
};

void Count(void* user, float* out, int frames) {
    Counter* c = static_cast<Counter*>(user);
    if (std::this_thread::get_id() != c->caller) c->otherThread = true;
    // A frame is a stereo pair, so out holds frames * 2 floats; 1500 frames make the 3000 floats
    // checked below.
    for (int i = 0; i < frames * 2; ++i) out[i] = 0.25f;
    ++c->cycles;
}

TEST(AudioDevice, NullDeviceRendersOnItsOwnThreadUntilStopped) {
    plat::SelectAudioDevice(plat::kAudioDeviceNull);
    std::unique_ptr<plat::AudioDevice> device(plat::OpenAudioDevice());
    ASSERT_EQ(device->Kind(), plat::kAudioDeviceNull);
    Counter counter;
    counter.caller = std::this_thread::get_id();
    ASSERT_TRUE(device->Start(&Count, &counter));
    // Real time: the test platform's own clock is scripted.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (counter.cycles.load() < 3 && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
    device->Stop();
    // Read after Stop returns, so that this count is the final one and the later comparison can
    // hold.
    int after = counter.cycles.load();
    EXPECT_GE(after, 3);
    EXPECT_TRUE(counter.otherThread.load());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(counter.cycles.load(), after);  // nothing runs after Stop
}

TEST(AudioDevice, SDLDummyDriverFallsBackToTheNullDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::BackendKind before = plat::CurrentBackendKind();
    plat::SelectBackend(plat::kBackendSDL);
    plat::SelectAudioDevice(plat::kAudioDeviceSDL);
    std::unique_ptr<plat::AudioDevice> device(plat::OpenAudioDevice());
    EXPECT_EQ(device->Kind(), plat::kAudioDeviceNull);
    device.reset();
    // The backend choice is global and would otherwise carry over into later tests.
    plat::SelectBackend(before);
}

TEST(AudioDevice, CaptureRendersTheAskedFramesOnTheCallersThreadAndWritesWav) {
    plat::SelectAudioDevice(plat::kAudioDeviceCapture);
    std::unique_ptr<plat::AudioDevice> device(plat::OpenAudioDevice());
    ASSERT_EQ(plat::CurrentCaptureDevice(), device.get());
    Counter counter;
    counter.caller = std::this_thread::get_id();
    device->Start(&Count, &counter);
    std::vector<float> out;
    plat::CurrentCaptureDevice()->Render(1500, out);
    EXPECT_EQ(out.size(), 3000u);
    EXPECT_EQ(out[2999], 0.25f);
    EXPECT_FALSE(counter.otherThread.load());

    char path[] = "/tmp/zantrio-wav-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(plat::CurrentCaptureDevice()->RenderToWav(path, 100));
    FILE* f = fopen(path, "rb");
    // Room for the 44-byte header and the first stereo frame of 4 bytes.
    unsigned char header[48] = {};
    ASSERT_EQ(fread(header, 1, 48, f), 48u);
    long size = 0;
    fseek(f, 0, SEEK_END);
    size = ftell(f);
    fclose(f);
    remove(path);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "RIFF");
    EXPECT_EQ(size, 44 + 100 * 4);
    // The first sample follows the header, low byte first; 0.25 * 32767 = 8191.75 is cut to 8191.
    int16_t first = int16_t(header[44] | (header[45] << 8));
    EXPECT_EQ(first, int16_t(0.25f * 32767));
    device.reset();
    EXPECT_EQ(plat::CurrentCaptureDevice(), nullptr);
}

}  // namespace
