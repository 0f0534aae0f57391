// The voice state: queue, levels, formats, status changes; the thread and
// lock classes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sound/sound_fixtures.h"

namespace {

// Checks what a voice reports about itself, mostly without rendering: its queue slots, stored
// levels, position and status after each call. The format tests cover the sample type numbers
// those voices use, where 1 is 16-bit mono and 3 is 16-bit stereo. The thread tests exercise
// CThread and CMutex on their own, without an engine.
class VoiceState : public soundtest::EngineTest {};

TEST_F(VoiceState, FullQueueReportsNoSlotAndKeepsItsDataButStillResumes) {
    CSoundObject* v = engine->NewSampleSound();
    // Static, so the bytes stay valid for as long as the voice may refer to them.
    static const char data[4][8] = {};
    for (unsigned long i = 0; i < 4; ++i) v->load_sample_buffer(i, data[i], 8);
    EXPECT_EQ(v->sample_buffer_ready(), -1);
    v->stop_sample();
    EXPECT_EQ(v->get_sample_status(), SMP_STOPPED);
    static const char other[8] = {};
    // All four slots are taken, so there is no room for this buffer, yet the call still turns
    // SMP_STOPPED into SMP_PLAYING.
    v->load_sample_buffer(2, other, 8);
    EXPECT_EQ(v->get_sample_status(), SMP_PLAYING);
    EXPECT_EQ(v->sample_buffer_ready(), -1);
}

TEST_F(VoiceState, NextSlotIsSearchedFromTheCurrentOneUpwardsFirst) {
    // Two slots played through leave slot 2 current; 0 and 3 empty, 1 empty.
    CSoundObject* v = engine->NewSampleSound();
    v->set_sample_type(3);
    v->set_sample_playback_rate(44100);
    std::vector<int16_t> pcm(2 * 64, 100);
    v->load_sample_buffer(0, pcm.data(), 256);
    v->load_sample_buffer(1, pcm.data(), 256);
    v->load_sample_buffer(2, pcm.data(), 256);
    // Each buffer holds 64 stereo frames, so 160 frames use up two of them and 32 frames of the
    // third.
    Render(160);  // slot 0 and 1 used up, slot 2 current
    // Slot 0 is free as well, but the search goes upwards from slot 2 and meets 3 first.
    EXPECT_EQ(v->sample_buffer_ready(), 3);
}

TEST_F(VoiceState, MonoLevelsAreStoredDoubledAndReadBackHalved) {
    CSoundObject* v = engine->NewSampleSound();
    v->set_sample_type(1);
    v->set_sample_volume_levels(0.5f, 0.5f);
    float left, right;
    v->get_sample_volume_levels(&left, &right);
    EXPECT_EQ(left, 0.5f);
    EXPECT_EQ(right, 0.5f);
    // Doubling happens on set and halving on get, each by the type at that moment. The stored 1.0
    // therefore reads as 0.5 for mono and unchanged for stereo.
    v->set_sample_type(3);
    v->get_sample_volume_levels(&left, &right);
    EXPECT_EQ(left, 1.0f);  // stored 1.0
}

TEST_F(VoiceState, StatusChangesFollowTheTable) {
    CSoundObject* v = engine->NewSampleSound();
    EXPECT_EQ(v->get_sample_status(), SMP_DONE);
    v->stop_sample();
    // Stopping a voice that is done must not make it SMP_STOPPED; only a playing one can be
    // stopped. Resuming, in contrast, leaves SMP_DONE for SMP_PLAYING even with no data set.
    EXPECT_EQ(v->get_sample_status(), SMP_DONE);
    v->resume_sample();
    EXPECT_EQ(v->get_sample_status(), SMP_PLAYING);
    v->end_sample();
    EXPECT_EQ(v->get_sample_status(), SMP_DONE);
    EXPECT_EQ(v->get_sample_position(), 0u);
}

TEST_F(VoiceState, SixteenBitPositionsAreEven) {
    CSoundObject* v = engine->NewSampleSound();
    v->set_sample_type(1);
    v->set_sample_position(7);
    // A 16-bit sample takes two bytes, so byte 7 is rounded down to 6. Type 0 is 8-bit, where any
    // byte is a sample start.
    EXPECT_EQ(v->get_sample_position(), 6u);
    v->set_sample_type(0);
    v->set_sample_position(7);
    EXPECT_EQ(v->get_sample_position(), 7u);
}

TEST(VoiceFormats, DescriptionsOfTheSampleTypes) {
    AudioFormat f;
    FormatToDescription(22050, 1, f);
    // Mono is described as two channels, not interleaved, so the 2 bytes per frame count one
    // channel's buffer. Interleaved stereo has 4 bytes for both.
    EXPECT_EQ(f.channelsPerFrame, 2u);
    EXPECT_EQ(f.bytesPerFrame, 2u);
    EXPECT_TRUE(f.formatFlags & kFormatFlagNonInterleaved);
    FormatToDescription(44100, 3, f);
    EXPECT_EQ(f.bytesPerFrame, 4u);
    EXPECT_FALSE(f.formatFlags & kFormatFlagNonInterleaved);
    FormatToDescription(44100, 7, f);
    // Zero channels mark a type that is not known.
    EXPECT_EQ(f.channelsPerFrame, 0u);
    EXPECT_EQ(GetMSSFormat(16, 2), 3);
    EXPECT_EQ(GetMSSFormat(8, 1), 0);
}

TEST(VoiceFormats, ZeroFieldsCompareAsAny) {
    AudioFormat a = CanonicalFloatFormat(44100, 2), b = a;
    b.sampleRate = 0;
    EXPECT_TRUE(IsEqualDescriptions(a, b));
    // The zero rate still matches anything, so it is the channel count, 1 against 2, that makes
    // them differ.
    b.channelsPerFrame = 1;
    EXPECT_FALSE(IsEqualDescriptions(a, b));
    AudioFormat pcm;
    FormatToDescription(44100, 1, pcm);
    // Rate and channel count agree here; float against 16-bit samples must be enough to tell them
    // apart.
    EXPECT_FALSE(IsEqualDescriptions(a, pcm));
}

TEST(Threads, RunTwiceStartsOneThread) {
    struct Counter : CThread {
        // Atomic because the worker raises it while the test's thread polls it.
        std::atomic<int> runs{0};
        void Execute(void*) override {
            ++runs;
            while (IsRunning()) std::this_thread::yield();
        }
    } t;
    EXPECT_EQ(t.Run(), 0);
    // The first thread is held in Execute until Stop, so this call meets a running thread; it
    // reports success without starting another.
    EXPECT_EQ(t.Run(), 0);
    while (t.runs.load() == 0) std::this_thread::yield();
    // Called after the wait for runs to leave 0; an earlier Stop could come before Execute was
    // entered.
    t.Stop();
    EXPECT_EQ(t.runs.load(), 1);
    EXPECT_FALSE(t.IsRunning());
}

TEST(Threads, MutexIsRecursive) {
    CMutex m;
    ASSERT_TRUE(m.Lock());
    EXPECT_TRUE(m.Lock());
    EXPECT_EQ(m.Unlock(), 0);
    // Two locks need two unlocks before the mutex is free.
    EXPECT_EQ(m.Unlock(), 0);
    // Not held any more: another thread gets it.
    bool other = false;
    // This has to be another thread, since the owner of a recursive mutex could lock it again even
    // if it were still held. The join makes it right to read other afterwards.
    std::thread([&] {
        StMutexLock hold(m);
        other = hold.IsLocked();
    }).join();
    EXPECT_TRUE(other);
}

}  // namespace
