// The stream voice on small media files written by the test: opening,
// playing through its bus, rate, levels and loop count.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "datagen/ogg_writer.h"
#include "engine/archive_fixtures.h"
#include "host/MacFolders.h"
#include "host/MacResources.h"
#include "platform/audio.h"
#include "sound/MacMSS_Stream.h"
#include "sound/audio_fixture.h"
#include "sound/sound_fixtures.h"

namespace {

// Opens real media files from a throwaway application folder and plays them through one stream
// voice on the capture device. SetUp points the host's folder lookups at that folder, so the names
// given to open_stream resolve against the test's own Data folder. The tests then set rate, levels
// or loops and call Run, which alternates rendering with CStreamSound::UpdateAllStreams on the
// test's thread. What comes out is measured in 44.1 kHz output frames, whatever the rate of the
// file.
class StreamVoice : public soundtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string app = dir / "app";
        mkdir(app.c_str(), 0777);
        ASSERT_TRUE(fixtures::WriteText(app + "/resources/Game.strings", "data-folder-name = Data\n"));
        ASSERT_TRUE(fixtures::WriteText(app + "/Data/notes.txt", "not a media file\n"));
        MacFolders::SetExecutableFolderForTests(app);
        MacResources::SetResourceFolder(app + "/resources");
        // Half a second of a 441 Hz tone, 16-bit stereo at 22050 Hz, as WAV.
        auto tone = soundtest::SineFloat(441.0, 22050, 0.5, 0.5, 2);
        ASSERT_TRUE(plat::WriteWavFile((app + "/Data/tone.wav").c_str(), tone.data(), int(tone.size() / 2), 22050, 2));
        datagen::Bytes ogg = datagen::EncodeOggVorbis(soundtest::SineFloat(441.0, 44100, 0.5, 0.5, 1), 1, 44100, 0.4f, 9);
        ASSERT_TRUE(fixtures::WriteAll(app + "/Data/tone.ogg", ogg));
        stream = engine->NewStreamSound();
    }
    // The stream goes back while its engine still exists, since the base TearDown destroys the
    // engine. The null check covers a SetUp that failed before the stream was made, because gtest
    // runs TearDown then too.
    void TearDown() override {
        if (stream) stream->Release();
        MacFolders::SetExecutableFolderForTests("");
        MacResources::SetResourceFolder("");
        EngineTest::TearDown();
    }

    // Renders in steps, giving the streams time after each.
    std::vector<float> Run(double seconds) {
        std::vector<float> all;
        // Whole steps only, so the result is rounded up: 0.8 s asks for 35280 frames and gets 35
        // steps, 35840 frames.
        for (int done = 0; done < int(seconds * 44100); done += 1024) {
            auto part = Render(1024);
            all.insert(all.end(), part.begin(), part.end());
            CStreamSound::UpdateAllStreams();
        }
        return all;
    }

    fixtures::TempDir dir;
    CStreamSound* stream = nullptr;
};

TEST_F(StreamVoice, OnlyMediaFilesInTheDataFolderOpen) {
    EXPECT_EQ(stream->open_stream("missing.wav"), 0);
    EXPECT_EQ(stream->open_stream("notes.txt"), 0);
    // This path leads to the real tone.wav, yet it is refused: a name that climbs out of the
    // folder fails even when it would come back to a valid file.
    EXPECT_EQ(stream->open_stream("../Data/tone.wav"), 0);
    EXPECT_EQ(stream->open_stream("/etc/passwd"), 0);
    // The same voice opens a good file after four failures, so a failed open must leave it usable.
    // Opening does not start playback; the status below is still SMP_DONE.
    EXPECT_EQ(stream->open_stream("tone.wav"), 1);
    EXPECT_EQ(stream->NaturalRate(), 22050);
    EXPECT_EQ(stream->get_sample_type(), 3);
    EXPECT_EQ(stream->get_sample_status(), SMP_DONE);
}

TEST_F(StreamVoice, PlaysItsTrackAtItsLevelAndThenIsDone) {
    ASSERT_EQ(stream->open_stream("tone.wav"), 1);
    stream->resume_sample();
    EXPECT_EQ(stream->MovieRate(), 1.0);
    auto out = Run(0.8);
    // A sine of peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. Frames 2000 to 20000 lie inside
    // the 22050 that the tone fills, clear of its start and end.
    EXPECT_NEAR(soundtest::Rms(out, 0, 2000, 20000), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(soundtest::Rms(out, 1, 2000, 20000), 0.5 / std::sqrt(2.0), 0.01);
    // Half a second of sound, give or take a render step.
    EXPECT_NEAR(double(soundtest::SoundEnd(out)), 22050.0, 1100.0);
    EXPECT_EQ(stream->get_sample_status(), SMP_DONE);
    long total = 0, current = 0;
    stream->get_sample_ms_position(&total, &current);
    EXPECT_NEAR(total, 500, 5);
}

TEST_F(StreamVoice, RateTwiceTheNaturalRatePlaysTwiceAsFast) {
    ASSERT_EQ(stream->open_stream("tone.ogg"), 1);
    stream->resume_sample();
    // The rate changes after the resume, so it must reach a stream that is already playing. The
    // file's 0.5 s then last 0.25 s, which is 11025 output frames.
    stream->set_sample_playback_rate(2 * stream->NaturalRate());
    EXPECT_EQ(stream->MovieRate(), 2.0);
    auto out = Run(0.5);
    EXPECT_NEAR(double(soundtest::SoundEnd(out)), 11025.0, 1100.0);
    stream->set_sample_playback_rate(stream->NaturalRate());
    // The track has run out by now, so this resume has to start a finished stream again, at the
    // restored natural rate.
    stream->resume_sample();
    EXPECT_EQ(stream->get_sample_status(), SMP_PLAYING);
    EXPECT_EQ(stream->MovieRate(), 1.0);
}

TEST_F(StreamVoice, LevelsBecomeBalanceAndVolumeBecomesTrackVolume) {
    ASSERT_EQ(stream->open_stream("tone.wav"), 1);
    stream->set_sample_volume_levels(1.0f, 0.0f);
    EXPECT_EQ(stream->Balance(), -128);
    // Starts at 1 so that a call that leaves it untouched fails the check for 0, the far left. The
    // volume pointer may be null.
    float pan = 1;
    stream->get_sample_volume_pan(nullptr, &pan);
    EXPECT_EQ(pan, 0.0f);
    stream->resume_sample();
    auto out = Run(0.2);
    EXPECT_GT(soundtest::Rms(out, 0, 1000, 8000), 0.3);
    EXPECT_EQ(soundtest::Rms(out, 1, 1000, 8000), 0.0);
    stream->set_sample_volume_levels(1.0f, 1.0f);
    stream->set_sample_volume(0.5f);
    // Volume and balance are separate: 0.5 becomes 128 here, while equal levels bring the balance
    // back to 0.
    EXPECT_EQ(stream->TrackVolume(), 128);
    EXPECT_EQ(stream->Balance(), 0);
}

TEST_F(StreamVoice, LoopCountThreePlaysThreeTimesThenIsDone) {
    ASSERT_EQ(stream->open_stream("tone.wav"), 1);
    stream->set_sample_loop_count(3);
    stream->resume_sample();
    // Three passes need 66150 frames and 2.0 s gives at least 88200, so a fourth pass would show
    // up as a later SoundEnd.
    auto out = Run(2.0);
    EXPECT_NEAR(double(soundtest::SoundEnd(out)), 3 * 22050.0, 3000.0);
    EXPECT_EQ(stream->get_sample_status(), SMP_DONE);
}

}  // namespace
