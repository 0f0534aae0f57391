// The audio manager on the capture device: the catalogue, playing by name,
// the active list, pausing, volumes, and sounds that cannot play.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Video.h"
#include "sound/MacMSS_Engine.h"
#include "sound/MacMSS_Sample.h"
#include "sound/audio_fixture.h"
#include "support/sound_recorder.h"

namespace {

using soundtest::AudioTest;

// Adds nothing to the fixture but a suite name of its own. Files must be added before Start, which
// writes them out and builds the file table from them. Time passes only through rendering: Play
// pulls samples from the capture device and calls RefreshBuffers after each step.
class AudioManager : public AudioTest {};

TEST_F(AudioManager, PlaysByNameUntilTheEndThenDropsTheSound) {
    AddOgg("SND_DING", 0.3, 1, 22050);
    Start("<sound name=\"DING\" source_file=\"SND_DING\"/>\n");
    sound* s = AUDIO.PlaySoundA("DING", 1.0f, 0);
    ASSERT_NE(s, nullptr);
    // ValidateSound takes the pointer by reference and sets it to null once the sound is gone.
    // Validating a pointer that is already null just gives false.
    sound* handle = s;
    EXPECT_TRUE(AUDIO.ValidateSound(handle));
    auto first = Play(0.1);
    EXPECT_GT(Peak(first), 0.3);
    EXPECT_EQ(AUDIO.active.size(), 1u);
    // Together the two calls render just over 0.5 s, well past the 0.3 s file, so the manager has
    // had refreshes after the end in which to drop the sound.
    Play(0.4);
    EXPECT_TRUE(AUDIO.active.empty());
    EXPECT_FALSE(AUDIO.ValidateSound(handle));
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(AUDIO.ValidateSound(handle));
}

TEST_F(AudioManager, MissingNameIsAnErrorAndPlaysNothing) {
    Start("");
    EXPECT_EQ(AUDIO.PlaySoundA("NOPE", 1.0f, 0), nullptr);
    EXPECT_STREQ(AUDIO.error, "Source Sound <NOPE> not found");
    EXPECT_TRUE(AUDIO.active.empty());
    EXPECT_EQ(AUDIO.PlaySoundA(static_cast<const char*>(nullptr), 1.0f, 0), nullptr);
}

// The installed listener hears every name asked for, found or not, in order;
// an inner one hears only its own scope, and the outer one is back after it.
TEST_F(AudioManager, ListenerHearsEveryNameAskedForWhileInstalled) {
    AddOgg("SND_DING", 0.1, 1, 22050);
    Start("<sound name=\"DING\" source_file=\"SND_DING\"/>\n");
    AUDIO.PlaySoundA("DING", 1.0f, 0);  // before any listener: heard by none
    test::SoundRecorder outer;
    AUDIO.PlaySoundA("DING", 1.0f, 0);
    {
        test::SoundRecorder inner;
        AUDIO.PlaySoundA("NOPE", 1.0f, 0);
        // A null name is not reported to the listener, which is why the inner list holds NOPE
        // alone.
        AUDIO.PlaySoundA(static_cast<const char*>(nullptr), 1.0f, 0);
        EXPECT_EQ(inner.names, std::vector<std::string>{"NOPE"});
    }
    AUDIO.PlaySoundA("DING", 0.5f, 1);
    // Two of the three DING requests are here: the one before installation was missed, and NOPE
    // went to the inner recorder only. The changed volume and loop flag make no difference.
    EXPECT_EQ(outer.names, (std::vector<std::string>{"DING", "DING"}));
}

TEST_F(AudioManager, MissingCatalogueFailsInitWithTheFileTablesMessage) {
    // Written by hand because Start would add the AUDIO label and assert that Init succeeds.
    ASSERT_TRUE(fixtures::WriteText(dir / "Zantrio.xml", "<files res_path=\"\"><group path=\"\"/></files>\n"));
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml"));
    EXPECT_FALSE(AUDIO.Init(nullptr));
    EXPECT_STREQ(AUDIO.error, "File <AUDIO> not found");
}

TEST_F(AudioManager, BrokenCatalogueReportsRowAndColumn) {
    // The tag opened on row 2 is never closed, so the parser trips over the "<" that starts row 3,
    // hence (3,1).
    ASSERT_TRUE(fixtures::WriteText(dir / "audio.xml", "<sounds>\n  <sound name=\"A\"\n</sounds>\n"));
    ASSERT_TRUE(fixtures::WriteText(dir / "Zantrio.xml",
                                    "<files res_path=\"\"><group path=\"\"><file label=\"AUDIO\" path=\"audio.xml\"/>"
                                    "</group></files>\n"));
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml"));
    EXPECT_FALSE(AUDIO.Init(nullptr));
    // Compares just the 18 characters of file name and position, leaving the parser's own wording
    // free.
    EXPECT_EQ(strncmp(AUDIO.error, "audio.xml: (3,1): ", 18), 0) << AUDIO.error;
}

TEST_F(AudioManager, OtherElementIsFoundButNeverPlays) {
    AddOgg("SND_A", 0.2, 1, 22050);
    Start("<music name=\"ODD\" source_file=\"SND_A\"/>\n");
    EXPECT_NE(AUDIO.FindSourceSound("ODD"), nullptr);
    // The file exists and the entry is found, so the null result comes from the element's kind and
    // not from a failed lookup or load.
    EXPECT_EQ(AUDIO.PlaySoundA("ODD", 1.0f, 0), nullptr);
    EXPECT_TRUE(AUDIO.active.empty());
}

TEST_F(AudioManager, FirstOfTwoEntriesWithTheSameNamePlays) {
    // The two files differ in channels and rate, so the entry's fields show which one was used:
    // 22050 is the mono file's rate, 44100 the stereo one's.
    AddOgg("SND_MONO", 0.2, 1, 22050);
    AddOgg("SND_STEREO", 0.2, 2, 44100);
    Start("<sound name=\"SAME\" source_file=\"SND_MONO\"/>\n<sound name=\"SAME\" source_file=\"SND_STEREO\"/>\n");
    ASSERT_NE(AUDIO.PlaySoundA("SAME", 1.0f, 0), nullptr);
    source_sound* entry = AUDIO.FindSourceSound("SAME");
    EXPECT_STREQ(entry->source_file, "SND_MONO");
    EXPECT_EQ(entry->sample_type, 1);
    EXPECT_EQ(entry->rate, 22050);
}

TEST_F(AudioManager, TwoStopsNeedTwoResumes) {
    AddOgg("SND_LOOP", 0.5, 1, 22050);
    Start("<sound name=\"LOOP\" source_file=\"SND_LOOP\"/>\n");
    // Looped, so that the silence checked below can come only from the pause and not from the end
    // of the file.
    AUDIO.PlaySoundA("LOOP", 1.0f, 1);
    EXPECT_GT(Peak(Play(0.05)), 0.3);
    AUDIO.StopExistingSounds();
    AUDIO.StopExistingSounds();
    // Stops are counted: two stops and one resume leave one outstanding, and the sound stays
    // silent until the second resume.
    AUDIO.ResumeExistingSounds();
    Play(0.03);  // the voice's callback leaves at the next cycle
    EXPECT_EQ(Peak(Play(0.1)), 0.0);
    AUDIO.ResumeExistingSounds();
    EXPECT_GT(Peak(Play(0.1)), 0.3);
}

TEST_F(AudioManager, TerminatedWhilePausedIsDroppedAllTheSame) {
    AddOgg("SND_A", 0.5, 1, 22050);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n");
    AUDIO.PlaySoundA("A", 1.0f, 1);
    AUDIO.PlaySoundA("A", 1.0f, 0);
    AUDIO.StopExistingSounds();
    AUDIO.TerminateExistingSounds();
    // Nothing is rendered between the stop and this call, so dropping the sounds must not depend
    // on the device running. It covers a looping sound and a once-played one.
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.active.empty());
}

TEST_F(AudioManager, VolumeToExistingSoundsSparesTheMusic) {
    AddOgg("SND_A", 0.5, 1, 22050);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n");
    sound* effect = AUDIO.PlaySoundA("A", 0.8f, 1);
    sound* music = AUDIO.PlaySoundA("A", 0.6f, 1);
    AUDIO.SetVolumeToExistingSounds(0.0f, music);
    // A volume of 0 is raised to 0.00001, which keeps the decibel value finite: 20 *
    // log10(0.00001) = -100, the bus gain read back below.
    EXPECT_FLOAT_EQ(effect->volume, 0.00001f);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    float db = 0;
    CSoundEngine* engine = CurrentSoundEngine();
    ASSERT_NE(engine, nullptr);
    engine->Graph().GetBusParameter(static_cast<CSampleSound*>(effect->voice)->GetBusIndex(), kBusGain, db);
    EXPECT_NEAR(db, -100.0f, 0.01);
    // And it is heard that way: only the music is left to hear, at 0.6.
    AUDIO.StopExistingSounds();
    // Resuming must not bring back the effect's old volume. Both sounds play the same sine in
    // step, so at 0.8 and 0.6 they would peak near 0.5 * 1.4 = 0.7 instead of 0.3.
    AUDIO.ResumeExistingSounds();
    Play(0.03);
    EXPECT_NEAR(Peak(Play(0.1)), 0.5 * 0.6, 0.05);
}

TEST_F(AudioManager, LoopingSoundStaysUntilTerminated) {
    AddOgg("SND_A", 0.1, 1, 22050);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n");
    sound* s = AUDIO.PlaySoundA("A", 1.0f, 1);
    auto out = Play(0.5);
    EXPECT_EQ(AUDIO.active.size(), 1u);
    // The output is interleaved stereo, so the last 4000 values are 2000 frames, the final 45 ms
    // or so.
    EXPECT_GT(Peak(out, out.size() - 4000), 0.3);  // still sounding after five plays
    s->Terminate();
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.active.empty());
}

TEST_F(AudioManager, SoundWithoutFileFinishesAtOnceAndIsTriedAgainNextTime) {
    Start("<sound name=\"GONE\" source_file=\"SND_GONE\"/>\n");
    // A missing file still yields a sound object, so a non-null result does not mean that anything
    // will be heard. The reason is found in AUDIO.error.
    ASSERT_NE(AUDIO.PlaySoundA("GONE", 1.0f, 0), nullptr);
    EXPECT_STREQ(AUDIO.error, "File <SND_GONE> not found");
    Play(0.03);
    Play(0.03);
    EXPECT_TRUE(AUDIO.active.empty());
    // Cleared so that the message checked next must come from a new attempt to load, not from the
    // first one.
    AUDIO.error[0] = 0;
    AUDIO.PlaySoundA("GONE", 1.0f, 0);
    EXPECT_STREQ(AUDIO.error, "File <SND_GONE> not found");
}

TEST_F(AudioManager, OncePlayedSoundWithoutAVoiceFinishesAtOnce) {
    AddOgg("SND_A", 0.5, 1, 22050);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n");
    // Take every voice first.
    for (int i = 0; i < 32; ++i) AUDIO.PlaySoundA("A", 1.0f, 1);
    // The 32 looping sounds never give up their voices, so this one gets an object but a null
    // voice. Callers must check voice before using it.
    sound* once = AUDIO.PlaySoundA("A", 1.0f, 0);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->voice, nullptr);
    // Without a voice there is no playback whose end could finish the sound, so the refreshes
    // alone must do it. No rendering happens here.
    AUDIO.RefreshBuffers();
    AUDIO.RefreshBuffers();
    sound* handle = once;
    EXPECT_FALSE(AUDIO.ValidateSound(handle));
    EXPECT_EQ(AUDIO.active.size(), 32u);
}

TEST_F(AudioManager, ReleaseDropsEverythingAndStopsTheEngine) {
    AddOgg("SND_A", 0.5, 1, 22050);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n");
    AUDIO.PlaySoundA("A", 1.0f, 1);
    ASSERT_NE(CurrentSoundEngine(), nullptr);
    // TearDown releases the manager again, so Release has to bear being called twice. After it,
    // asking for a known name gives null, as the catalogue is empty.
    AUDIO.Release();
    EXPECT_TRUE(AUDIO.active.empty());
    EXPECT_EQ(AUDIO.catalogue.count, 0u);
    EXPECT_EQ(CurrentSoundEngine(), nullptr);
    EXPECT_EQ(AUDIO.PlaySoundA("A", 1.0f, 0), nullptr);
}

// ---------------------------------------------------------------------------
// Files that cannot be played.

TEST_F(AudioManager, DamagedFilesGiveAnErrorAndSilence) {
    // Serves as the source of SND_SHORT, whose first 200 bytes start out as a valid Ogg file and
    // then break off.
    datagen::Bytes good = datagen::EncodeOggVorbis(soundtest::SineFloat(440, 22050, 0.5, 0.5, 1), 1, 22050, 0.4f, 3);
    struct Case {
        const char* label;
        datagen::Bytes bytes;
        const char* says;
    } cases[] = {
        {"SND_EMPTY", datagen::EncodeOggVorbis({}, 1, 22050, 0.4f, 3), "has no samples"},
        {"SND_THREE", datagen::EncodeOggVorbis(soundtest::SineFloat(440, 22050, 0.2, 0.5, 3), 3, 22050, 0.4f, 3),
         "has 3 channels"},
        {"SND_SHORT", datagen::Bytes(good.begin(), good.begin() + 200), "is not an Ogg Vorbis file"},
        {"SND_GARBAGE", datagen::Bytes(3000, 0x5A), "is not an Ogg Vorbis file"},
        {"SND_NOTHING", datagen::Bytes(), "is not an Ogg Vorbis file"},
    };
    std::string body;
    for (const Case& c : cases) {
        AddBytes(c.label, c.bytes);
        body += std::string("<sound name=\"") + c.label + "\" source_file=\"" + c.label + "\"/>\n";
        // Each file is listed twice, as an in-memory sound and, with an S in front of its name, as
        // a stream, so both ways of playing meet the same damage.
        body += std::string("<stream name=\"S") + c.label + "\" source_file=\"" + c.label + "\"/>\n";
    }
    Start(body);
    for (const Case& c : cases) {
        source_sound* entry = AUDIO.FindSourceSound(c.label);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->Load()) << c.label;
        EXPECT_NE(strstr(AUDIO.error, c.says), nullptr) << c.label << ": " << AUDIO.error;
        // A failed load must leave no sample data behind in the entry.
        EXPECT_EQ(entry->data, nullptr);
        AUDIO.PlaySoundA(c.label, 1.0f, 0);
        AUDIO.PlaySoundA((std::string("S") + c.label).c_str(), 1.0f, 0);
    }
    EXPECT_EQ(Peak(Play(0.2)), 0.0);
    // Once played, they end: at once, but a stream of a file without samples
    // plays its silent first buffer of two seconds.
    EXPECT_EQ(AUDIO.active.size(), 1u);
    // With the 0.2 s already rendered this makes about 2.3 s, enough to outlast that two-second
    // buffer.
    EXPECT_EQ(Peak(Play(2.1)), 0.0);
    EXPECT_TRUE(AUDIO.active.empty());
}

TEST_F(AudioManager, FileCutShortPlaysWhatIsThereOrNothing) {
    datagen::Bytes good = datagen::EncodeOggVorbis(soundtest::SineFloat(440, 22050, 1.0, 0.5, 1), 1, 22050, 0.4f, 3);
    std::string body;
    // The cuts fall at a third, at half and 7 bytes before the end. Where a cut lands among the
    // Ogg pages decides how much can be decoded, so the test accepts either outcome below.
    for (size_t cut : {good.size() / 3, good.size() / 2, good.size() - 7}) {
        std::string label = "SND_CUT_" + std::to_string(cut);
        AddBytes(label, datagen::Bytes(good.begin(), good.begin() + long(cut)));
        body += "<sound name=\"" + label + "\" source_file=\"" + label + "\"/>\n";
    }
    Start(body);
    for (uint32_t i = 0; i < AUDIO.catalogue.count; ++i) {
        source_sound& entry = AUDIO.catalogue[int(i)];
        // A whole file is 1 s of 16-bit mono at 22050 Hz, so a successful load may give at most
        // 22050 * 2 = 44100 bytes.
        bool loaded = entry.Load();
        // Either decoded data no longer than the whole file's, or an error.
        if (loaded) EXPECT_LE(entry.bytes, 22050u * 2) << entry.name;
        else EXPECT_NE(AUDIO.error[0], 0) << entry.name;
    }
}

// ---------------------------------------------------------------------------
// Streams.

TEST_F(AudioManager, OncePlayedShortStreamFinishesWhenItsDataIsPlayed) {
    AddOgg("SND_S", 0.5, 2, 44100);
    Start("<stream name=\"S\" source_file=\"SND_S\"/>\n");
    sound* s = AUDIO.PlaySoundA("S", 1.0f, 0);
    ASSERT_NE(s->voice, nullptr);
    // Renders about 0.46 s of the 0.5 s file, so the stream must still be listed and audible. The
    // next 0.1 s passes the end, and the sound goes then, without waiting out a full buffer.
    auto out = Play(0.45);
    EXPECT_EQ(AUDIO.active.size(), 1u);
    EXPECT_GT(Peak(out, out.size() - 2000), 0.3);
    Play(0.1);
    EXPECT_TRUE(AUDIO.active.empty());
}

TEST_F(AudioManager, LoopingStreamRestartsWithoutAGap) {
    // At 441 Hz and 44100 frames a second one period is 100 frames. The sine crosses zero steeply,
    // about 0.03 a frame, so in normal play just a frame or so in a row falls under the 0.01
    // threshold.
    AddOgg("SND_S", 0.6, 2, 44100, 441.0);
    Start("<stream name=\"S\" source_file=\"SND_S\"/>\n");
    AUDIO.PlaySoundA("S", 1.0f, 1);
    auto out = Play(3.0);
    EXPECT_EQ(AUDIO.active.size(), 1u);
    // No stretch of silence anywhere after the start: the longest run of
    // near-zero samples is shorter than one period of the tone.
    size_t run = 0, longest = 0;
    // Skips the first 2000 frames to leave out the start of playback. Looking at the left channel
    // is enough, as both carry the same sine.
    for (size_t f = 2000; f < out.size() / 2; ++f) {
        run = std::fabs(out[2 * f]) < 0.01 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 20u);
}

// Across every wrap the stream goes on with the file's first sample: the
// output repeats with the file's length exactly, so a sample lost or a
// silent one added at the loop point shifts everything after it.
TEST_F(AudioManager, LoopingStreamRepeatsSampleExactlyAcrossTheLoopPoint) {
    AddOgg("SND_S", 0.6, 2, 44100, 441.0);
    Start("<stream name=\"S\" source_file=\"SND_S\"/>\n<sound name=\"WHOLE\" source_file=\"SND_S\"/>\n");
    // Loading the same file in memory gives its exact decoded length, which the stream's repeat
    // distance is then measured against.
    source_sound* whole = AUDIO.FindSourceSound("WHOLE");
    ASSERT_NE(whole, nullptr);
    ASSERT_TRUE(whole->Load());
    const size_t length = whole->bytes / 4;  // frames of 16-bit stereo
    // Guards the comparison below: a wrongly short length, or too few frames rendered, could let
    // it pass with little or nothing compared.
    ASSERT_GT(length, 20000u);
    AUDIO.PlaySoundA("S", 1.0f, 1);
    auto out = Play(3.0);
    const size_t frames = out.size() / 2;
    ASSERT_GT(frames, 2000 + 3 * length);
    size_t differing = 0;
    // Each value is compared with the one a full file length later, exactly and without a
    // tolerance. This works because the volume is steady and each pass decodes the same data.
    for (size_t f = 2000; f + length < frames; ++f)
        for (int c = 0; c < 2; ++c) differing += out[2 * f + c] != out[2 * (f + length) + c];
    EXPECT_EQ(differing, 0u);
}

TEST_F(AudioManager, StreamFadeReachesSilenceInItsTime) {
    AddOgg("SND_S", 3.0, 2, 44100);
    Start("<stream name=\"S\" source_file=\"SND_S\"/>\n");
    // Looped, so that the sound can end only through the fade.
    sound* s = AUDIO.PlaySoundA("S", 0.5f, 1);
    Play(0.1);
    VIDEO.referenceFrameTime = 1.0f / 35.0f;
    VIDEO.frameTime = 0.1f;  // capped to 1/35 s
    s->FadeOut();
    int frames = 0;
    float last = s->volume;
    // ValidateSound has to come first: it nulls s when the sound is gone, and the state is read
    // through s right after. The limit of 100 keeps a fade that never ends from hanging the test.
    while (AUDIO.ValidateSound(s) && s->state != sound::kFinished && frames < 100) {
        // 1260 frames at 44100 Hz are exactly 1/35 s, so the audio rendered keeps pace with the
        // capped frame time.
        Render(1260);
        AUDIO.RefreshBuffers();
        ++frames;
        if (s->state != sound::kFinished) {
            EXPECT_LT(s->volume, last);
            last = s->volume;
        }
    }
    // 0.5 s of fading at 1/35 s a frame: 17 frames falling, the 18th ends it.
    EXPECT_EQ(frames, 18);
    // Each refresh takes off 1/35, about 0.0286. After 17 of them 0.5 has become 0.0143, less than
    // one more step, so the 18th finishes the sound. last keeps the value from before that.
    EXPECT_NEAR(last, 0.5f - 17.0f / 35.0f, 1e-4);
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.active.empty());
}

TEST_F(AudioManager, FadeOutOfAnInMemoryEffectKeepsItsLoudness) {
    AddOgg("SND_A", 0.3, 1, 22050);
    Start("<sound name=\"A\" source_file=\"SND_A\"/>\n");
    sound* s = AUDIO.PlaySoundA("A", 1.0f, 0);
    // For a sound held in memory this changes nothing that can be heard: the volume stays at 1 and
    // the sound plays to its natural end at 0.3 s.
    s->FadeOut();
    auto out = Play(0.2);
    EXPECT_GT(Peak(out, out.size() - 2000), 0.4);
    // Only 0.2 s of the 0.3 s has been rendered, so the sound is still in the active list and s
    // may be read.
    EXPECT_FLOAT_EQ(s->volume, 1.0f);
    Play(0.2);
    EXPECT_TRUE(AUDIO.active.empty());
}

}  // namespace
