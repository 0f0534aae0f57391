// Rendered output of the mixer-bus voices, checked as numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/sound_fixtures.h"

using soundtest::EngineTest;
using soundtest::Rms;
using soundtest::Sine16;

namespace {

// Plays generated PCM through mixer voices and compares the rendered floats with values worked out
// by hand. Rendering happens on the test's thread, so nothing advances between two Render calls
// and settings made there apply from the next frame on. Most tests start a voice with Play; those
// about queues, limits, 3D placement or bad formats take voices straight from the engine. A 16-bit
// sample s is expected as s / 32768 times its gain, and a position in the output counts 44.1 kHz
// stereo frames.
class VoiceRender : public EngineTest {};

TEST_F(VoiceRender, MonoVoiceAt22kComesOutAt44kStereoWithItsGainOnBothSides) {
    // 441 Hz at 22050 Hz: 50 input frames per period, 100 output frames.
    auto pcm = Sine16(441.0, 22050, 22050, 0.8);
    CSampleSound* voice = Play(pcm, 22050, 1);
    ASSERT_NE(voice, nullptr);
    // Play has already resumed the voice, but no cycle has run yet, so the gain holds from the
    // first output frame.
    voice->set_sample_volume(0.5f);
    auto out = Render(4410);
    // Both channels carry the same signal (centred)...
    for (size_t f = 0; f < 4410; ++f) ASSERT_EQ(out[2 * f], out[2 * f + 1]) << f;
    // ... at 0.8 x 0.5 peak: an RMS of 0.4 / sqrt(2).
    EXPECT_NEAR(Rms(out, 0, 100, 4400), 0.4 / std::sqrt(2.0), 0.002);
    // The frequency is kept: every output frame matches the sine at 44.1 kHz.
    double worst = 0;
    for (size_t f = 0; f < 4400; ++f)
        worst = std::fmax(worst, std::fabs(out[2 * f] - 0.4 * std::sin(2.0 * M_PI * 441.0 * double(f) / 44100.0)));
    // Room for the in-between frames: the mean of two neighbouring input samples is off by at most
    // 0.4 x (1 - cos(pi / 50)), about 0.0008.
    EXPECT_LT(worst, 0.003);
}

TEST_F(VoiceRender, EndlessLoopRepeatsItsDataSampleExactly) {
    // 300 frames of stereo at the output rate: no interpolation, so the
    // output must be the data itself, period after period.
    std::vector<int16_t> pcm(600);
    // 7919 is odd, so the 600 values all differ and a skipped, repeated or shifted sample cannot
    // go unnoticed. The first two are -32768 and -24849.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t((i * 7919) % 65536 - 32768);
    ASSERT_NE(Play(pcm, 44100, 2, 0), nullptr);
    // Seven full periods and 13 frames more, so the wrap is crossed at several places within the
    // render cycles.
    auto out = Render(300 * 7 + 13);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], pcm[i % 600] / 32768.0f) << i;
}

TEST_F(VoiceRender, LoopCountPlaysThatManyTimesThenTheVoiceIsDone) {
    auto pcm = Sine16(441.0, 22050, 500, 0.5);
    // The loop count is the total number of plays, not the repeats after the first: 3 x 500 input
    // frames, doubled by the rate conversion, make 3000.
    CSampleSound* voice = Play(pcm, 22050, 1, 3);
    auto out = Render(8000);
    // Three plays of 500 input frames: 3000 output frames (the last
    // in-between frame has nothing to lean on).
    EXPECT_NEAR(double(soundtest::SoundEnd(out)), 3000.0, 2.0);
    Render(512);
    EXPECT_EQ(voice->get_sample_status(), SMP_DONE);
}

TEST_F(VoiceRender, OncePlayedSampleKeepsItsLastBytesAndIsDoneAfterwards) {
    // 700 frames: the end falls inside the second render cycle.
    std::vector<int16_t> pcm(1400, 16384);
    CSampleSound* voice = Play(pcm, 44100, 2);
    auto out = Render(1024);
    EXPECT_EQ(soundtest::SoundEnd(out), 700u);
    // 16384 / 32768 is exactly 0.5, and the data is constant up to its end, so a tail that is
    // dropped or faded fails here.
    for (size_t f = 0; f < 700; ++f) ASSERT_EQ(out[2 * f], 0.5f) << f;
    EXPECT_EQ(voice->get_sample_status(), SMP_DONE);
}

TEST_F(VoiceRender, QueueThatRunsDryIsSilentButStaysPlayingAndPlaysTheNextBufferAtOnce) {
    CSoundObject* voice = engine->NewSampleSound();
    voice->set_sample_type(3);
    voice->set_sample_playback_rate(44100);
    std::vector<int16_t> a(2 * 256, 8192), b(2 * 256, -8192);
    // 1024 bytes are 256 stereo frames, half of the 512 rendered next. There is no resume_sample
    // call: loading a buffer starts the voice by itself.
    voice->load_sample_buffer(0, a.data(), 1024);
    auto first = Render(512);
    EXPECT_EQ(soundtest::SoundEnd(first), 256u);
    auto dry = Render(512);
    EXPECT_EQ(soundtest::SoundEnd(dry), 0u);
    // An empty queue is not the end of a queued voice, unlike a sample set by address, which
    // becomes SMP_DONE when its data runs out.
    EXPECT_EQ(voice->get_sample_status(), SMP_PLAYING);
    long slot = voice->sample_buffer_ready();
    ASSERT_GE(slot, 0);
    voice->load_sample_buffer((unsigned long)slot, b.data(), 1024);
    auto again = Render(512);
    // -8192 / 32768 in the very first sample: the new buffer starts with the cycle and no silence
    // comes before it.
    EXPECT_EQ(again[0], -0.25f);
    EXPECT_EQ(soundtest::SoundEnd(again), 256u);
}

TEST_F(VoiceRender, MutedVoiceStillEndsOnTime) {
    // 22050 input frames at 22.05 kHz last one second: 44100 output frames.
    auto pcm = Sine16(441.0, 22050, 22050, 0.5);
    CSampleSound* voice = Play(pcm, 22050, 1);
    voice->set_sample_volume_levels(0.0f, 0.0f);
    EXPECT_TRUE(voice->IsMuted());
    // Stops 1024 frames short of the end; the 2048 below carry the voice 1024 past it. A muted
    // voice must therefore use up its data at the normal pace.
    auto early = Render(44100 - 1024);
    EXPECT_EQ(soundtest::SoundEnd(early), 0u);
    EXPECT_EQ(voice->get_sample_status(), SMP_PLAYING);
    Render(2048);
    EXPECT_EQ(voice->get_sample_status(), SMP_DONE);
}

TEST_F(VoiceRender, VolumeBecomesBusGainInDecibels) {
    CSoundObject* voice = engine->NewSampleSound();
    struct Case {
        float volume, left, right, db;
    } cases[] = {{0.00001f, 0.5f, 0.5f, -100.0f}, {1.0f, 0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, -6.0206f},
                 {0.1f, 0.5f, 0.5f, -20.0f}};
    // The type comes before the levels because the doubling of mono levels depends on it; with
    // both sides at 1.0 the bus gain is the volume alone.
    voice->set_sample_type(1);
    for (const Case& c : cases) {
        voice->set_sample_volume_levels(c.left, c.right);  // mono: stored doubled, as 1.0
        voice->set_sample_volume(c.volume);
        float db = 1;
        ASSERT_EQ(engine->Graph().GetBusParameter(voice->GetBusIndex(), kBusGain, db), 0);
        // The gain is 20 x log10(volume): 0.5 gives -6.0206 dB, 0.1 gives -20 and 0.00001 gives
        // -100.
        EXPECT_NEAR(db, c.db, 0.001) << c.volume;
    }
}

TEST_F(VoiceRender, StopThenResumeBeforeTheNextCycleKeepsTheCallbackInstalled) {
    auto pcm = Sine16(441.0, 44100, 44100, 0.5);
    // An endless loop, so the callback cannot go away because the data ended.
    CSampleSound* voice = Play(pcm, 44100, 1, 0);
    Render(512);
    voice->stop_sample();
    voice->resume_sample();
    Render(512);
    EXPECT_TRUE(voice->RenderProcsInstalled());
    voice->stop_sample();
    // After a stop with no resume, one rendered cycle is enough for the callback to be gone.
    Render(512);
    EXPECT_FALSE(voice->RenderProcsInstalled());
    auto out = Render(512);
    EXPECT_EQ(soundtest::SoundEnd(out), 0u);
}

TEST_F(VoiceRender, SeveralVoicesAddUp) {
    std::vector<int16_t> a(2 * 1024, 4096), b(2 * 1024, 8192);
    Play(a, 44100, 2, 0);
    Play(b, 44100, 2, 0);
    auto out = Render(512);
    // 4096 / 32768 + 8192 / 32768 = 0.125 + 0.25. Voices are summed without being scaled down for
    // their number.
    EXPECT_FLOAT_EQ(out[100], 0.375f);
}

TEST_F(VoiceRender, ThirtyThirdVoiceIsRefusedUntilOneIsGivenBack) {
    std::vector<CSoundObject*> voices;
    for (int i = 0; i < 32; ++i) voices.push_back(engine->NewSampleSound());
    for (CSoundObject* v : voices) ASSERT_NE(v, nullptr);
    EXPECT_EQ(engine->NewSampleSound(), nullptr);
    voices[7]->Release();
    CSoundObject* again = engine->NewSampleSound();
    ASSERT_NE(again, nullptr);
    // With 31 voices still held, bus 7 is the only free one, so a released bus has to be usable
    // again.
    EXPECT_EQ(again->GetBusIndex(), 7u);
}

TEST(VoiceEngine, MixerThatRefusesTheBusCountGivesItsOwnNumberOfVoices) {
    plat::SelectAudioDevice(plat::kAudioDeviceCapture);
    // Built here rather than by the fixture, whose engine has no third argument. The voices on
    // offer must follow mixer_count(), not the 32 asked for.
    CSoundEngine engine(32, 0, 16);
    EXPECT_LT(engine.mixer_count(), 32u);
    unsigned long got = 0;
    while (engine.NewSampleSound()) ++got;
    EXPECT_EQ(got, engine.mixer_count());
    plat::SelectAudioDevice(plat::kAudioDeviceSDL);
}

TEST_F(VoiceRender, ThreeDimensionalPlacementAroundTheDefaultListener) {
    CSampleSound* voice = static_cast<CSampleSound*>(engine->NewSampleSound3D());
    ASSERT_NE(voice, nullptr);
    struct Case {
        float x, y, z, azimuth, elevation;
    } cases[] = {{0, 0, 5, 0, 0}, {5, 0, 0, 90, 0}, {0, 0, -5, -180, 0}, {0, 5, 0, 0, 90}};
    for (const Case& c : cases) {
        voice->set_3D_position(c.x, c.y, c.z);
        float azimuth, elevation, distance;
        voice->Calculate3DAttributes(azimuth, elevation, distance);
        EXPECT_NEAR(azimuth, c.azimuth, 0.01) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(elevation, c.elevation, 0.01) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(distance, 5.0f, 0.001);
    }
    // Two million units away: the reported distance is capped at 10000.
    voice->set_3D_position(0, 0, 2e6f);
    float azimuth, elevation, distance;
    voice->Calculate3DAttributes(azimuth, elevation, distance);
    EXPECT_EQ(distance, 10000.0f);
}

TEST_F(VoiceRender, RateOfZeroOrUnknownTypeGetsNoConverterAndRendersSilence) {
    auto pcm = Sine16(441.0, 22050, 22050, 0.5);
    for (long type : {1L, 7L}) {
        CSoundObject* voice = engine->NewSampleSound();
        voice->set_sample_type(type);
        voice->set_sample_address(pcm.data(), (unsigned long)(pcm.size() * 2));
        // Each round has one fault: type 1 is valid but gets rate 0, while type 7 is unknown but
        // gets a valid rate.
        voice->set_sample_playback_rate(type == 1 ? 0 : 22050);
        voice->resume_sample();
        auto out = Render(1024);
        EXPECT_EQ(soundtest::SoundEnd(out), 0u) << type;
        voice->Release();
    }
}

}  // namespace
