// The data check of the sounds: every sound name the screens or the code
// play is in the generated catalogue "AUDIO" and decodes; effects are mono
// at 22050 Hz, music stereo at 44100 Hz; the menu music loops on a frame.
#include <dirent.h>
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datagen/ogg_writer.h"
#include "datagen/sound_synth.h"
#include "data/sound_measures.h"
#include "engine/files/Filesys.h"
#include "engine/archive_fixtures.h"
#include "game/screens/screen_wiring.h"
#include "platform/audio.h"
#include "sound/Audio.h"
#include "support/data_copy.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers simply find no
// names in it.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Names in PlaySound(...) and PlayMusic(...) calls of every attribute.
void ScreenNames(TiXmlElement* e, std::set<std::string>& names) {
    // The second capture is the text between the brackets, so PlaySound(DING) gives DING. An
    // attribute may hold several calls, and the iterator below takes them all.
    static const std::regex call("Play(Sound|Music)\\(([^)]*)\\)");
    for (; e; e = e->NextSiblingElement()) {
        for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            // The copy has to outlive the loop, because the regex iterators point into this
            // string.
            std::string value = a->Value();
            for (auto m = std::sregex_iterator(value.begin(), value.end(), call); m != std::sregex_iterator(); ++m)
                names.insert((*m)[2].str());
        }
        // The loop covers the siblings and this call the level below. A null element ends the
        // recursion, so an empty document adds nothing.
        ScreenNames(e->FirstChildElement(), names);
    }
}

// The upper-case literals of the play calls in the sources under a folder.
void CodeNames(const std::string& folder, std::set<std::string>& names) {
    static const std::regex callLine("\\b(PlaySoundA|PlaySound|PlayEffect|PlayMusic|PlayMusicVolume)\\s*\\(");
    // The quotes must enclose nothing but capitals, digits and underscores, at least two
    // characters: "MENU_2" is taken, "Menu" and "A" are not.
    static const std::regex literal("\"([A-Z][A-Z0-9_]+)\"");
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened adds no names and raises no failure here; the minimum count
    // in the catalogue test catches a scan that found too little.
    if (!dir) return;
    while (dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        if (d->d_type == DT_DIR) {
            CodeNames(path, names);
            continue;
        }
        // The length is tested first because size() - 4 would wrap round on a shorter name and
        // substr would throw.
        if (name.size() < 4 || (name.substr(name.size() - 4) != ".cpp" && name.substr(name.size() - 2) != ".h"))
            continue;
        std::istringstream lines(ReadText(path));
        std::string line;
        while (std::getline(lines, line)) {
            // The call and its literal must share a line. Every matching literal on such a line is
            // taken, whether or not it is an argument of the call.
            if (!std::regex_search(line, callLine)) continue;
            for (auto m = std::sregex_iterator(line.begin(), line.end(), literal); m != std::sregex_iterator(); ++m)
                names.insert((*m)[1].str());
        }
    }
    closedir(dir);
}

class SoundData : public ::testing::Test {
protected:
    // The capture device is selected before AUDIO.Init, and the data folder is entered before the
    // file table is opened by its bare name.
    void SetUp() override {
        plat::SelectAudioDevice(plat::kAudioDeviceCapture);
        ASSERT_TRUE(test::CopyBuiltData(dir.Path()));
        in = new fixtures::InFolder(dir.Path());
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.error;
    }
    void TearDown() override {
        // Reverse order of SetUp. The folder guard goes after FILESYS.Release, which rewrites the
        // archive and must do so in the copy.
        AUDIO.Release();
        FILESYS.Release();
        delete in;
        plat::SelectAudioDevice(plat::kAudioDeviceSDL);
    }

    // Joins three sources: the screen description, the hand-kept list and the literals in the
    // sources. The checks are EXPECT because ASSERT needs a function returning void.
    std::set<std::string> UsedNames() {
        std::set<std::string> names;
        unsigned long gui = FILESYS.GetFileId("GUI");
        EXPECT_NE(gui, 0u);
        TiXmlDocument screens;
        EXPECT_TRUE(FILESYS.LoadXML(int(gui), &screens)) << FILESYS.error;
        ScreenNames(screens.RootElement(), names);
        std::istringstream listed(ReadText(std::string(ZANTRIO_SOURCE_DIR) + "/data/sounds/used_by_code.txt"));
        std::string line;
        // Lines are taken whole, without trimming, so a trailing space would become part of the
        // name.
        while (std::getline(listed, line))
            if (!line.empty() && line[0] != '#') names.insert(line);
        CodeNames(std::string(ZANTRIO_SOURCE_DIR) + "/src", names);
        return names;
    }

    // A mono entry's samples as floats.
    std::vector<float> Samples(const char* name) {
        source_sound* entry = AUDIO.FindSourceSound(name);
        EXPECT_NE(entry, nullptr) << name;
        if (!entry || !(entry->data || entry->Load())) return {};
        EXPECT_EQ(entry->sample_type, 1) << name;
        const int16_t* pcm = reinterpret_cast<const int16_t*>(entry->data);
        std::vector<float> out(entry->bytes / 2);
        for (size_t i = 0; i < out.size(); ++i) out[i] = float(pcm[i]) / 32768.0f;
        return out;
    }

    // The names of the sounds that data/sounds/sounds.xml makes with `make`.
    static std::vector<std::string> MadeWith(const std::string& make) {
        TiXmlDocument recipes((std::string(ZANTRIO_SOURCE_DIR) + "/data/sounds/sounds.xml").c_str());
        EXPECT_TRUE(recipes.LoadFile());
        std::vector<std::string> names;
        if (!recipes.RootElement()) return names;
        for (TiXmlElement* e = recipes.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
            if (e->Attribute("make") && make == e->Attribute("make") && e->Attribute("name"))
                names.push_back(e->Attribute("name"));
        return names;
    }

    fixtures::TempDir dir;
    // Stays null if copying the data fails; TearDown still runs then, and deleting null does
    // nothing.
    fixtures::InFolder* in = nullptr;
};

float RoundTimer(int entry) {
    for (const screen_wiring::Timer& t : screen_wiring::kRoundTimers)
        if (t.entry == entry) return t.period;
    return 0;
}

// While a contestant solves, the think music is started with the solve and
// again by the think-loop timer each time it runs out (a frame late at
// worst): over the whole solve time no quiet stretch lasts 0.2 s.
TEST_F(SoundData, ThinkMusicPlaysWithoutAGapForAWholeSolve) {
    std::vector<float> think = Samples("WHEEL_THINK");
    ASSERT_FALSE(think.empty());
    const int rate = 22050;
    const double solve = RoundTimer(70), loop = RoundTimer(71), frame = 1.0 / 35.0;
    ASSERT_GT(solve, 0);
    ASSERT_GT(loop, 0);
    std::vector<float> heard(size_t((solve + 1) * rate), 0.0f);
    for (double at = 0; at < solve + 1; at += loop + frame) {
        const size_t from = size_t(at * rate);
        for (size_t i = 0; i < think.size() && from + i < heard.size(); ++i) heard[from + i] += think[i];
    }
    heard.resize(size_t(solve * rate));
    EXPECT_LE(soundmeasure::LongestQuiet(heard, rate, 40), 0.2)
        << "the think music lasts " << double(think.size()) / rate << " s, restarted every " << loop << " s";
}

// A cheer is many people: its energy between 100 and 1000 Hz is spread over
// their pitches, not held on one note (under a tenth within 10 Hz of the
// strongest frequency).
TEST_F(SoundData, CheersHoldNoOnePitch) {
    std::vector<std::string> cheers = MadeWith("cheer");
    EXPECT_GE(cheers.size(), 15u);
    for (const std::string& name : cheers) {
        std::vector<float> s = Samples(name.c_str());
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_LT(soundmeasure::OnePitchShare(s, 22050), 0.10) << name;
    }
}

// A crowd's cheer or sigh ends with its last voice or clap: no stretch of
// silence is kept after it (its buffer leaves room for late voices).
TEST_F(SoundData, CrowdSoundsEndWithTheirLastVoiceOrClap) {
    std::vector<std::string> crowds = MadeWith("cheer"), sighs = MadeWith("sigh");
    crowds.insert(crowds.end(), sighs.begin(), sighs.end());
    EXPECT_GE(crowds.size(), 25u);
    for (const std::string& name : crowds) {
        std::vector<float> s = Samples(name.c_str());
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_LE(soundmeasure::TrailingQuiet(s, 22050), 0.05) << name;
    }
}

// The bonus question's music rings out and fades to silence: its last tenth
// of a second lies 50 dB under its loudest, and it gets there without a step
// (no 20 ms window more than 10 dB under the one before while still heard).
TEST_F(SoundData, BonusQuestionFadesOutInsteadOfStopping) {
    std::vector<float> s = Samples("BONUS_QUESTION");
    ASSERT_FALSE(s.empty());
    std::vector<double> levels = soundmeasure::WindowLevels(s, 22050, 0.02);
    ASSERT_GT(levels.size(), 60u);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    for (size_t i = levels.size() - 5; i < levels.size(); ++i)
        EXPECT_LT(levels[i] - loudest, -50.0) << "window " << i << " of " << levels.size();
    for (size_t i = levels.size() - 50; i < levels.size(); ++i)
        if (levels[i - 1] - loudest > -60.0) EXPECT_GT(levels[i] - levels[i - 1], -10.0) << "window " << i;
}

TEST_F(SoundData, EveryNameTheGamePlaysIsInTheCatalogueAndDecodes) {
    std::set<std::string> names = UsedNames();
    // Guards the loop below, which would pass without checking anything if the scans found no
    // names.
    EXPECT_GT(names.size(), 70u);
    for (const std::string& name : names) {
        source_sound* entry = AUDIO.FindSourceSound(name.c_str());
        // Goes on after a missing name, so one run reports them all.
        if (!entry) {
            ADD_FAILURE() << "sound <" << name << "> is played but not in the catalogue";
            continue;
        }
        EXPECT_TRUE(entry->kind == source_sound::kSound || entry->kind == source_sound::kStream) << name;
        EXPECT_TRUE(entry->data || entry->Load()) << name << ": " << AUDIO.error;
        EXPECT_GT(entry->bytes, 0u) << name;
    }
}

TEST_F(SoundData, EffectsAreMonoAt22kAndMusicStereoAt44k) {
    int mono = 0, stereo = 0;
    for (uint32_t i = 0; i < AUDIO.catalogue.count; ++i) {
        source_sound& entry = AUDIO.catalogue[int(i)];
        ASSERT_TRUE(entry.Load()) << entry.name << ": " << AUDIO.error;
        if (entry.sample_type == 1) {
            EXPECT_EQ(entry.rate, 22050) << entry.name;
            ++mono;
        } else {
            EXPECT_EQ(entry.sample_type, 3) << entry.name;
            EXPECT_EQ(entry.rate, 44100) << entry.name;
            ++stereo;
        }
        // Not silent, not clipped all over.
        const int16_t* pcm = reinterpret_cast<const int16_t*>(entry.data);
        int peak = 0;
        // Samples are 16 bits, hence bytes / 2, and both channels of a stereo sound count. The
        // peak can reach 32768, so 3000 is about 9% of full scale.
        for (uint32_t k = 0; k < entry.bytes / 2; ++k) peak = std::max(peak, std::abs(int(pcm[k])));
        EXPECT_GT(peak, 3000) << entry.name;
    }
    EXPECT_GT(mono, 50);
    EXPECT_GE(stereo, 7);
}

TEST_F(SoundData, MenuMusicIsAStreamOfEightWholeBarsThatSoundsAcrossItsJoin) {
    source_sound* loop = AUDIO.FindSourceSound("UI_MENU_BG_LOOP_8BAR");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->kind, source_sound::kStream);
    ASSERT_TRUE(loop->Load()) << AUDIO.error;
    EXPECT_EQ(loop->sample_type, 3);
    const int16_t* pcm = reinterpret_cast<const int16_t*>(loop->data);
    // A stereo frame is two 16-bit samples, four bytes. The length expected below is 32 beats * 60
    // / 112 * 44100 = 756000 frames.
    size_t frames = loop->bytes / 4;
    // Eight bars of four beats at 112 beats a minute, to the frame.
    EXPECT_EQ(frames, size_t(std::lround(8 * 4 * 60.0 / 112 * 44100)));
    // Music on both sides of the join: no silent lead-in or tail.
    auto rms = [&](size_t from, size_t count) {
        // Reads the left channel only, at even indices, and sums in double; the result is scaled
        // so that 1.0 is full scale.
        double sum = 0;
        for (size_t f = from; f < from + count; ++f) sum += double(pcm[2 * f]) * pcm[2 * f];
        return std::sqrt(sum / double(count)) / 32768.0;
    };
    // 2205 frames are a twentieth of a second at 44100 Hz.
    EXPECT_GT(rms(0, 2205), 0.02);
    EXPECT_GT(rms(frames - 2205, 2205), 0.02);
    // The step across the join is no bigger than the steps inside the music.
    int largest = 0;
    // Steps are taken between neighbouring left samples, two apart in the interleaved data, the
    // same measure as the step from the last frame to the first.
    for (size_t f = 1; f < frames; ++f) largest = std::max(largest, std::abs(pcm[2 * f] - pcm[2 * f - 2]));
    EXPECT_LE(std::abs(pcm[0] - pcm[2 * (frames - 1)]), largest);
}

TEST(SoundSynthesis, SameRecipeGivesTheSameBytes) {
    datagen::SoundRecipe recipe;
    recipe.make = "cheer";
    recipe.values["length"] = "0.5";
    recipe.seed = 99;
    datagen::Synthesised a, b;
    std::string error;
    ASSERT_TRUE(datagen::Synthesise(recipe, a, error)) << error;
    ASSERT_TRUE(datagen::Synthesise(recipe, b, error)) << error;
    datagen::Bytes first = datagen::EncodeOggVorbis(a.samples, a.channels, a.rate, 0.3f, 5);
    datagen::Bytes again = datagen::EncodeOggVorbis(b.samples, b.channels, b.rate, 0.3f, 5);
    // Two empty results would compare equal, so the encoding must have produced something.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    recipe.seed = 100;  // another seed, another crowd
    ASSERT_TRUE(datagen::Synthesise(recipe, b, error));
    // Compares raw samples, with a still holding those of seed 99.
    EXPECT_NE(a.samples, b.samples);
}

// A recipe whose numbers are not finite, or whose notes ask for a sound of
// no sensible length, is refused with the reason, not a crash (the music's
// generators would ask for a buffer of no size there is).
TEST(SoundSynthesis, RecipesWithoutAFiniteLengthAreRefused) {
    const struct {
        const char* make;
        const char* key;
        const char* value;
        const char* reason;
    } cases[] = {
        {"fanfare", "tempo", "nan", "not a finite number"},
        {"menu_loop", "tempo", "inf", "not a finite number"},
        {"cheer", "length", "-inf", "not a finite number"},
        {"fanfare", "notes", "C5:nan G5:1", "too long"},
        {"wah", "notes", "C4:nan", "made no sound"},
    };
    for (const auto& c : cases) {
        datagen::SoundRecipe recipe;
        recipe.make = c.make;
        recipe.values[c.key] = c.value;
        datagen::Synthesised out;
        std::string error;
        EXPECT_FALSE(datagen::Synthesise(recipe, out, error)) << c.make << " " << c.key << "=" << c.value;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(out.samples.empty());
    }
}

TEST(SoundSynthesis, UnknownGeneratorIsRefused) {
    datagen::SoundRecipe recipe;
    recipe.make = "theremin";
    datagen::Synthesised out;
    std::string error;
    EXPECT_FALSE(datagen::Synthesise(recipe, out, error));
    // The message must name the generator that was asked for.
    EXPECT_NE(error.find("theremin"), std::string::npos);
}

}  // namespace
