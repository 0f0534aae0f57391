// The sound system's hot paths: mixing a full set of voices, and decoding
// Ogg Vorbis files whole. Run by hand:
//   build/bench/zantrio_sound_bench
// "core_percent" is the share of one core that one second of mixed output
// costs; "realtime_x" how many times faster than real time a file decodes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "datagen/ogg_writer.h"
#include "engine/files/Filesys.h"
#include "platform/audio.h"
#include "sound/Audio.h"
#include "sound/MacMSS_Engine.h"

namespace {

std::vector<int16_t> Tone(double hz, int rate, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) out[size_t(f)] = int16_t(8000 * std::sin(2 * M_PI * hz * f / rate));
    return out;
}

// 32 voices, each a looping mono 16-bit sound at 22050 Hz converted to the
// 44.1 kHz stereo bus format, mixed with its gain: one iteration renders one
// second of output.
void BM_Mix32Voices(benchmark::State& state) {
    plat::SelectAudioDevice(plat::kAudioDeviceCapture);
    CSoundEngine engine(32, 0);
    std::vector<std::vector<int16_t>> data;
    for (int v = 0; v < 32; ++v) data.push_back(Tone(200.0 + 37.0 * v, 22050, 22050 + 101 * v));
    for (int v = 0; v < 32; ++v) {
        CSoundObject* voice = engine.NewSampleSound();
        voice->set_sample_type(1);
        voice->set_sample_address(data[size_t(v)].data(), (unsigned long)(data[size_t(v)].size() * 2));
        voice->set_sample_playback_rate(22050);
        voice->set_sample_loop_count(0);
        voice->set_sample_volume(0.5f);
        voice->resume_sample();
    }
    std::vector<float> out;
    out.reserve(44100 * 2);
    double seconds = 0;
    for (auto _ : state) {
        out.clear();
        auto start = std::chrono::steady_clock::now();
        plat::CurrentCaptureDevice()->Render(44100, out);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    // One iteration is one second of output: its share of a core, in percent.
    state.counters["core_percent"] = 100.0 * seconds / double(state.iterations());
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);

// Whole-file decoding of a 10 s effect (mono 22.05 kHz) and of 10 s of
// music (stereo 44.1 kHz) through the manager's decoder.
void BM_OggDecode(benchmark::State& state) {
    const int channels = int(state.range(0)), rate = channels == 2 ? 44100 : 22050;
    const double seconds = 10.0;
    std::vector<float> pcm(size_t(seconds * rate) * size_t(channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = float(0.4 * std::sin(i * 0.01) + 0.1 * std::sin(i * 0.37));
    datagen::Bytes ogg = datagen::EncodeOggVorbis(pcm, channels, rate, channels == 2 ? 0.4f : 0.3f, 1);
    char folder[] = "/tmp/zantrio-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        state.SkipWithError("no temporary folder");
        return;
    }
    FILE* f = fopen("a.ogg", "wb");
    fwrite(ogg.data(), 1, ogg.size(), f);
    fclose(f);
    f = fopen("Zantrio.xml", "w");
    fputs("<files res_path=\"\"><group path=\"\"><file label=\"SND_A\" path=\"a.ogg\"/></group></files>\n", f);
    fclose(f);
    FILESYS.Init("Zantrio.xml");
    source_sound entry;
    entry.source_file = strdup("SND_A");
    for (auto _ : state) {
        delete[] entry.data;
        entry.data = nullptr;
        if (!entry.Load()) state.SkipWithError(AUDIO.error);
    }
    FILESYS.Release();
    state.counters["realtime_x"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
    std::string clean = std::string("rm -rf '") + folder + "'";
    if (system(clean.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", folder);
}
BENCHMARK(BM_OggDecode)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
