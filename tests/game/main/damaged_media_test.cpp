// Damaged media on the game's own data: a sound, a music stream, a model
// archive, a PNG and a JPEG texture, an element file and a character file,
// each in turn random bytes, cut short, empty, a pipe or a folder. The first
// load of each says in one line which file and why, a second load says
// nothing more, and nothing blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "charsys/CharSys.h"
#include "engine/Res.h"
#include "engine/files/Faults.h"
#include "engine/files/Filesys.h"
#include "game_test_support.h"
#include "sound/Audio.h"
#include "support/data_copy.h"

using namespace gametest;

namespace {

enum Harm { kRandom, kCut, kEmpty, kPipe, kFolder };
const char* const kDamageNames[] = {"random bytes", "cut short", "empty", "a pipe", "a folder"};

struct Medium {
    const char* what;   // the line's first word(s)
    const char* label;  // null: a character file, by path
    const char* path;   // from the data folder
    std::function<void()> load;
    const char* why[5];  // per damage: what the line says after the file
};

class DamagedMedia : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zantrio-media-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_TRUE(test::CopyBuiltData(folder_));
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
        old_ = here;
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    }
    void TearDown() override {
        AUDIO.Release();
        RES.Release();
        FILESYS.Release();
        faults::Forget();
        if (!old_.empty()) EXPECT_EQ(chdir(old_.c_str()), 0);
        if (!folder_.empty()) EXPECT_EQ(system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }

    // The file's bytes as the game reads them (a loose file, else the
    // archive entry).
    Bytes Original(const Medium& m) {
        if (!m.label) return ReadAll(m.path);
        long length = 0;
        char* data = FILESYS.Load(static_cast<int>(FILESYS.GetFileId(m.label)), nullptr, &length);
        Bytes b(data, data + (data ? length : 0));
        delete[] data;
        return b;
    }

    // A loose file at the path is read before the archive entry, so every
    // file can be damaged in place.
    void Damage(const std::string& path, const Bytes& original, Harm d) {
        unlink(path.c_str());
        rmdir(path.c_str());
        if (d == kPipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (d == kFolder) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        } else {
            Bytes b;
            if (d == kRandom) {
                std::mt19937 random(7);
                b.resize(4096);
                for (auto& byte : b) byte = static_cast<uint8_t>(random());
                b[0] = 0;  // no image or stream signature by chance
            } else if (d == kCut) {
                // Its last 16 bytes missing: the headers are whole.
                b.assign(original.begin(), original.end() - 16);
            }
            WriteAll(path, b);
        }
    }

    void Restore(const std::string& path, const Bytes& original, bool wasLoose) {
        unlink(path.c_str());
        rmdir(path.c_str());
        if (wasLoose) WriteAll(path, original);
    }

    std::string folder_, old_;
};

// The lines of text that mention file.
std::vector<std::string> LinesNaming(const std::string& text, const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("<" + file + ">") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST_F(DamagedMedia, EachCaseIsToldOnceInOneLineNamingTheFileAndTheReason) {
    const auto scan = [] {
        cCharSys registry;
        registry.LoadDataFromDir("./data/Characters");
    };
    const Medium media[] = {
        {"Sound", "SND_WHEEL_CLICK", "sounds/wheel_click.ogg", [] { AUDIO.PlaySoundA("WHEEL_CLICK", 1, 0); },
         {"not played: not an Ogg Vorbis stream.", "played in part: the file is cut short.",
          "not played: not an Ogg Vorbis stream.", "not played: not a regular file.",
          "not played: a folder, not a file."}},
        {"Sound", "SND_UI_MENU_BG_LOOP_8BAR", nullptr, [] { AUDIO.PlaySoundA("UI_MENU_BG_LOOP_8BAR", 1, 1); },
         {"not played: not an Ogg Vorbis stream.", "played in part: the file is cut short.",
          "not played: not an Ogg Vorbis stream.", "not played: not a regular file.",
          "not played: a folder, not a file."}},
        {"Model", "MODEL_UI", "models/ui.qxr", [] { RES.Free(RES.Load("MODEL_UI", RES_MODEL, (void*)"button")); },
         {"not loaded: ", "not loaded: ", "not loaded: archive of 0 bytes is too short.",
          "not loaded: not a regular file.", "not loaded: a folder, not a file."}},
        {"Texture", "TEX_UI", "textures/ui.png", [] { RES.Free(RES.Load("TEX_UI", RES_TEXTURE)); },
         {"not loaded: neither a PNG nor a JPEG image.", "not loaded: damaged PNG data",
          "not loaded: an empty file.", "not loaded: not a regular file.", "not loaded: a folder, not a file."}},
        {"Texture", "TEX_BACKGROUND", "textures/background.jpg",
         [] { RES.Free(RES.Load("TEX_BACKGROUND", RES_TEXTURE)); },
         {"not loaded: neither a PNG nor a JPEG image.", "shown in part: the file is cut short.",
          "not loaded: an empty file.", "not loaded: not a regular file.", "not loaded: a folder, not a file."}},
        {"Character file", nullptr, "data/Characters/male.ski", scan,
         {"not loaded: an element of unknown type.", "not loaded: the file ends inside an element.",
          "not loaded: an empty file.", "not loaded: not a regular file.", "not loaded: a folder, not a file."}},
        {"Character file", nullptr, "data/Characters/host.skc", scan,
         {"not loaded: not loadable XML at (", "not loaded: not loadable XML at (", "not loaded: not loadable XML at (",
          "not loaded: not a regular file.", "not loaded: a folder, not a file."}},
    };
    for (const Medium& m : media) {
        const unsigned long id = m.label ? FILESYS.GetFileId(m.label) : 0;
        const std::string path = m.path ? m.path : FILESYS.GetPath(id);
        struct stat st;
        const bool wasLoose = stat(path.c_str(), &st) == 0;
        const Bytes original = Original(m);
        ASSERT_FALSE(original.empty()) << path;
        for (int d = kRandom; d <= kFolder; ++d) {
            SCOPED_TRACE(path + ", " + kDamageNames[d]);
            Damage(path, original, static_cast<Harm>(d));
            ASSERT_TRUE(RES.Init());
            ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.error;
            testing::internal::CaptureStderr();
            m.load();
            const std::string first = testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
            m.load();
            const std::string second = testing::internal::GetCapturedStderr();
            const std::vector<std::string> lines = LinesNaming(first, path);
            ASSERT_EQ(lines.size(), 1u) << first;
            const std::string start = std::string(m.what) + " <" + path + "> " + m.why[d];
            EXPECT_EQ(lines[0].compare(0, start.size(), start), 0) << lines[0];
            EXPECT_TRUE(LinesNaming(second, path).empty()) << "told twice: " << second;
            AUDIO.Release();
            RES.Release();
            faults::Forget();
            Restore(path, original, wasLoose);
        }
    }
}

}  // namespace
