// The sound system with real threads: the null device's render thread pulls
// the voices while the main thread plays, pauses, re-levels and drops them,
// and the engine is torn down while the device still runs. Meant for the
// ThreadSanitizer run (./test.sh), cheap enough for every run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio.h"
#include "sound/MacMSS_Engine.h"
#include "sound/MacMSS_Sample.h"
#include "sound/audio_fixture.h"
#include "sound/sound_fixtures.h"

namespace {

// Real time (the test platform's clock is scripted and stands still).
uint64_t Now() {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}
void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits (up to a few seconds) until the graph has rendered `more` cycles.
bool CyclesPass(CSoundEngine& engine, uint64_t more) {
    uint64_t target = engine.Graph().Cycles() + more, give_up = Now() + 5000000;
    while (engine.Graph().Cycles() < target && Now() < give_up) SleepMs(1);
    return engine.Graph().Cycles() >= target;
}

TEST(LiveThreads, VoicesChangeWhileTheNullDeviceRendersThem) {
    plat::SelectAudioDevice(plat::kAudioDeviceNull);
    {
        // The samples outlive the engine: its render thread reads them
        // until the engine is gone.
        auto pcm = soundtest::Sine16(441.0, 22050, 2205, 0.5);
        CSoundEngine engine(32, 0);
        ASSERT_TRUE(CyclesPass(engine, 2));
        std::vector<CSoundObject*> voices;
        for (int round = 0; round < 40; ++round) {
            CSoundObject* v = engine.NewSampleSound();
            ASSERT_NE(v, nullptr);
            v->set_sample_type(1);
            v->set_sample_address(pcm.data(), (unsigned long)(pcm.size() * 2));
            v->set_sample_playback_rate(22050);
            v->set_sample_loop_count(round % 3);
            v->resume_sample();
            voices.push_back(v);
            for (CSoundObject* w : voices) {
                w->set_sample_volume(0.1f + 0.02f * float(round % 10));
                w->set_sample_volume_levels(0.5f, 0.5f * float(round % 2));
                (void)w->get_sample_status();
                (void)w->get_sample_position();
            }
            if (round % 4 == 3) voices.front()->stop_sample();
            if (round % 4 == 0 && !voices.empty()) voices.front()->resume_sample();
            if (voices.size() > 12) {
                voices.front()->Release();
                voices.erase(voices.begin());
            }
            SleepMs(2);
        }
        EXPECT_TRUE(CyclesPass(engine, 2));
        // The engine goes while the device thread still renders its voices.
    }
    plat::SelectAudioDevice(plat::kAudioDeviceSDL);
}

TEST(LiveThreads, QueuedBuffersRefillWhileTheyPlay) {
    plat::SelectAudioDevice(plat::kAudioDeviceNull);
    CSoundEngine engine(32, 0);
    CSoundObject* v = engine.NewSampleSound();
    v->set_sample_type(3);
    v->set_sample_playback_rate(44100);
    std::vector<std::vector<int16_t>> buffers(4, std::vector<int16_t>(2 * 512, 1000));
    uint64_t until = Now() + 300000;
    int queued = 0;
    while (Now() < until) {
        long slot = v->sample_buffer_ready();
        if (slot >= 0) {
            v->load_sample_buffer((unsigned long)slot, buffers[size_t(slot)].data(), 2048);
            ++queued;
        }
        SleepMs(1);
    }
    EXPECT_GT(queued, 8);  // the render thread freed slots as it played them
    v->Release();
    plat::SelectAudioDevice(plat::kAudioDeviceSDL);
}

class LiveManager : public soundtest::AudioTest {};

TEST_F(LiveManager, ManagerPlaysPumpsAndReleasesWhileTheDeviceRuns) {
    plat::SelectAudioDevice(plat::kAudioDeviceNull);
    AddOgg("SND_A", 0.2, 1, 22050);
    AddOgg("SND_M", 1.0, 2, 44100);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n<stream name=\"M\" source_file=\"SND_M\"/>\n");
    sound* music = AUDIO.PlaySoundA("M", 0.5f, 1);
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 3 == 0) AUDIO.PlaySoundA("A", 0.7f, frame % 6 == 0 ? 1 : 0);
        if (frame % 10 == 5) AUDIO.StopExistingSounds();
        if (frame % 10 == 7) AUDIO.ResumeExistingSounds();
        if (frame % 15 == 14) AUDIO.SetVolumeToExistingSounds(0.3f, music);
        if (frame == 40 && AUDIO.ValidateSound(music)) music->FadeOut();
        AUDIO.RefreshBuffers();
        SleepMs(5);
    }
    AUDIO.TerminateExistingSounds();
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.active.empty());
    ASSERT_NE(CurrentSoundEngine(), nullptr);
    EXPECT_TRUE(CyclesPass(*CurrentSoundEngine(), 2));
    AUDIO.Release();  // stops the engine: its thread and the device's joined
    EXPECT_EQ(CurrentSoundEngine(), nullptr);
}

}  // namespace
