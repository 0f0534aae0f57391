// The game's sounds, synthesised: clicks and claps from noise bursts,
// chimes from decaying sines, crowds from filtered noise and many small
// voices, jingles from tone sequences, and the menu music loop. Every sound
// is made from its recipe and a seed, so the same recipe gives the same
// samples.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace datagen {

struct SoundRecipe {
    std::string make;                          // the generator ("chime", "applause" ...)
    std::map<std::string, std::string> values; // its other attributes
    unsigned seed = 1;

    double Number(const std::string& key, double fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
};

struct Synthesised {
    std::vector<float> samples;  // interleaved when stereo
    int channels = 1;
    int rate = 22050;
};

// False (with the reason) for an unknown generator or a bad value.
bool Synthesise(const SoundRecipe& recipe, Synthesised& out, std::string& error);

// Effects are mono at 22050 Hz, music stereo at 44100 Hz.
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

}  // namespace datagen
