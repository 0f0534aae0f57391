// Helpers of the sound tests: a voice engine on the capture device, PCM
// makers and a few measurements of rendered output.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "sound/MacMSS_Engine.h"
#include "sound/MacMSS_Sample.h"

namespace soundtest {

// 16-bit PCM of a sine, interleaved when stereo (both channels alike).
inline std::vector<int16_t> Sine16(double hz, int rate, int frames, double amplitude, int channels = 1) {
    std::vector<int16_t> out(size_t(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        int16_t v = int16_t(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * f / rate)));
        for (int c = 0; c < channels; ++c) out[size_t(f) * channels + c] = v;
    }
    return out;
}

// Root mean square of one channel of interleaved stereo, frames [from, to).
inline double Rms(const std::vector<float>& s, int channel, size_t from, size_t to) {
    double sum = 0;
    for (size_t f = from; f < to; ++f) sum += double(s[2 * f + channel]) * s[2 * f + channel];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Frames from `from` on until the first non-zero sample (either channel).
inline size_t FirstSound(const std::vector<float>& s, size_t from = 0) {
    for (size_t f = from; f < s.size() / 2; ++f)
        if (s[2 * f] != 0.0f || s[2 * f + 1] != 0.0f) return f;
    return s.size() / 2;
}

// Last frame with sound, plus one (0 when silent).
inline size_t SoundEnd(const std::vector<float>& s) {
    for (size_t f = s.size() / 2; f > 0; --f)
        if (s[2 * f - 2] != 0.0f || s[2 * f - 1] != 0.0f) return f;
    return 0;
}

// A voice engine on the capture device; renders on the test's thread.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SelectAudioDevice(plat::kAudioDeviceCapture);
        engine.reset(new CSoundEngine(32, 0));
        capture = plat::CurrentCaptureDevice();
        ASSERT_NE(capture, nullptr);
    }
    void TearDown() override {
        engine.reset();
        plat::SelectAudioDevice(plat::kAudioDeviceSDL);
    }

    std::vector<float> Render(int frames) {
        std::vector<float> out;
        capture->Render(frames, out);
        return out;
    }

    // A voice playing 16-bit PCM once (loops = 1), n times or endlessly (0).
    CSampleSound* Play(const std::vector<int16_t>& pcm, int rate, int channels, unsigned long loops = 1) {
        CSoundObject* v = engine->NewSampleSound();
        if (!v) return nullptr;
        v->set_sample_type(channels == 2 ? 3 : 1);
        v->set_sample_address(pcm.data(), (unsigned long)(pcm.size() * 2));
        v->set_sample_playback_rate(rate);
        v->set_sample_loop_count(loops);
        v->resume_sample();
        return static_cast<CSampleSound*>(v);
    }

    std::unique_ptr<CSoundEngine> engine;
    plat::CaptureAudioDevice* capture = nullptr;
};

}  // namespace soundtest
