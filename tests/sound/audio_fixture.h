// A data folder of Ogg Vorbis files and a catalogue for the audio manager's
// tests, on the capture device.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "datagen/ogg_writer.h"
#include "engine/files/Filesys.h"
#include "engine/archive_fixtures.h"
#include "platform/audio.h"
#include "sound/Audio.h"

namespace soundtest {

// Interleaved float of a sine (every channel alike).
inline std::vector<float> SineFloat(double hz, int rate, double seconds, double amplitude, int channels) {
    std::vector<float> out(size_t(seconds * rate) * size_t(channels));
    for (size_t f = 0; f < out.size() / size_t(channels); ++f)
        for (int c = 0; c < channels; ++c)
            out[f * size_t(channels) + size_t(c)] = float(amplitude * std::sin(2.0 * M_PI * hz * double(f) / rate));
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    struct File {
        std::string label, path;
        datagen::Bytes bytes;
    };

    void SetUp() override {
        plat::SelectAudioDevice(plat::kAudioDeviceCapture);
        in = new fixtures::InFolder(dir.Path());
        ASSERT_TRUE(in->Ok());
    }
    void TearDown() override {
        AUDIO.Release();
        FILESYS.Release();
        delete in;
        plat::SelectAudioDevice(plat::kAudioDeviceSDL);
    }

    // An Ogg Vorbis file of a sine under a label.
    void AddOgg(const std::string& label, double seconds, int channels, int rate, double hz = 440.0) {
        files.push_back(File{label, "sounds/" + label + ".ogg",
                             datagen::EncodeOggVorbis(SineFloat(hz, rate, seconds, 0.5, channels), channels, rate, 0.4f, 7)});
    }
    void AddBytes(const std::string& label, const datagen::Bytes& bytes) {
        files.push_back(File{label, "sounds/" + label + ".ogg", bytes});
    }

    // Writes the files, the catalogue (its body given) and the file table,
    // then starts the file table and the manager.
    void Start(const std::string& catalogueBody) {
        std::string table = "<files res_path=\"\" dat_path=\"none.dat\">\n<group name=\"data\" path=\"\">\n";
        table += "<file label=\"AUDIO\" path=\"sounds/audio.xml\"/>\n";
        for (const File& f : files) {
            ASSERT_TRUE(fixtures::WriteAll(dir / f.path, f.bytes));
            table += "<file label=\"" + f.label + "\" path=\"" + f.path + "\"/>\n";
        }
        table += "</group>\n</files>\n";
        ASSERT_TRUE(fixtures::WriteText(dir / "sounds/audio.xml", "<sounds>\n" + catalogueBody + "</sounds>\n"));
        ASSERT_TRUE(fixtures::WriteText(dir / "Zantrio.xml", table));
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.error;
    }

    std::vector<float> Render(int frames) {
        std::vector<float> out;
        if (plat::CurrentCaptureDevice()) plat::CurrentCaptureDevice()->Render(frames, out);
        return out;
    }

    // Renders in frame-sized steps, pumping the manager after each.
    std::vector<float> Play(double seconds, int framesPerStep = 1260) {
        std::vector<float> all;
        for (int done = 0; done < int(seconds * 44100); done += framesPerStep) {
            auto part = Render(framesPerStep);
            all.insert(all.end(), part.begin(), part.end());
            AUDIO.RefreshBuffers();
        }
        return all;
    }

    static double Peak(const std::vector<float>& s, size_t from = 0, size_t to = size_t(-1)) {
        double most = 0;
        for (size_t i = from; i < s.size() && i < to; ++i) most = std::fmax(most, std::fabs(s[i]));
        return most;
    }

    fixtures::TempDir dir;
    fixtures::InFolder* in = nullptr;
    std::vector<File> files;
};

}  // namespace soundtest
