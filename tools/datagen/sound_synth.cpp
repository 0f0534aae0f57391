#include "datagen/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>

namespace datagen {

// A value counts only when strtod reads it to its last character: "0.5" gives 0.5, while "0.5s"
// stops at the "s" and gives the fallback, just as a missing key does.
double SoundRecipe::Number(const std::string& key, double fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    char* end = nullptr;
    double v = strtod(it->second.c_str(), &end);
    return end && *end == 0 ? v : fallback;
}

// Only a missing key gives the fallback; a key that is present with an empty value returns that
// empty text.
std::string SoundRecipe::Text(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

namespace {

constexpr double kTau = 6.283185307179586;

// ---------------------------------------------------------------------------
// Building blocks.

struct Rng {
    uint64_t state;
    // A xorshift state of zero would stay zero for good, so the seed is mixed with a non-zero
    // constant; seed 0 then starts from that constant. The multiplication moves neighbouring seeds
    // far apart, and the first output is thrown away.
    explicit Rng(unsigned seed) : state(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) * 0xBF58476D1CE4E5B9ull)) { Next(); }
    uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1 itself
    // cannot come out.
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    double Signed() { return Uniform() * 2.0 - 1.0; }
};

// Second-order filter sections (the usual cookbook forms).
struct Biquad {
    // These defaults pass the input through unchanged. z1 and z2 are the memory from one sample to
    // the next, so each continuous signal needs a Biquad of its own.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    double Run(double x) {
        double y = b0 * x + z1;
        // z1 has to be updated first, because it needs the z2 of the previous sample, which the
        // next line overwrites.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    // The frequency is held to 45 percent of the rate, just under the half where the formulas
    // break down: at 44100 nothing above 19845 Hz is used. q is a divisor and must not be zero.
    // Dividing by a0 at the end lets Run work without that coefficient.
    static Biquad Make(int kind, double hz, double q, double rate) {
        double w = kTau * std::min(hz, rate * 0.45) / rate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
        if (kind == 0) {  // low pass
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        } else if (kind == 1) {  // high pass
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        } else {  // band pass, peak gain 1
            b0 = alpha, b1 = 0, b2 = -alpha;
        }
        Biquad f;
        f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
        return f;
    }
    static Biquad LowPass(double hz, double q, double rate) { return Make(0, hz, q, rate); }
    static Biquad HighPass(double hz, double q, double rate) { return Make(1, hz, q, rate); }
    static Biquad BandPass(double hz, double q, double rate) { return Make(2, hz, q, rate); }
};

// One channel of samples. The rate is not stored with them, so parts that are mixed must have been
// made with the same rate.
typedef std::vector<float> Mono;

// A negative length gives an empty buffer instead of a huge unsigned size; a fraction of a sample
// is cut off.
Mono Silence(double seconds, int rate) { return Mono(size_t(std::max(0.0, seconds) * rate), 0.0f); }

// Mixes by adding, so overlapping parts sum and may pass 1 until a later Normalize. Samples that
// fall before the start or past the end of the target are dropped; the caller must have reserved
// room for the tail.
void AddAt(Mono& into, const Mono& what, double at, int rate, double gain = 1.0) {
    long start = long(at * rate);
    for (size_t i = 0; i < what.size(); ++i) {
        long k = start + long(i);
        if (k >= 0 && size_t(k) < into.size()) into[size_t(k)] += float(what[i] * gain);
    }
}

void Normalize(Mono& s, double peak) {
    double most = 0;
    for (float v : s) most = std::max(most, double(std::fabs(v)));
    // A silent buffer has no peak to scale by, so it is left as it is rather than divided by zero.
    if (most <= 0) return;
    for (float& v : s) v = float(v * peak / most);
}

// Short fades at both ends, so nothing starts or stops with a click.
void SoftEdges(Mono& s, int rate, double in = 0.002, double out = 0.01) {
    // Each fade is cut to the length of the sound, so a very short one gets both fades over the
    // same samples. At 44100 the default fade-in covers 88 samples, and the first and last sample
    // become exactly 0.
    size_t a = std::min(s.size(), size_t(in * rate)), b = std::min(s.size(), size_t(out * rate));
    for (size_t i = 0; i < a; ++i) s[i] *= float(double(i) / double(a));
    for (size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= float(double(i) / double(b));
}

// A note name ("C5", "F#4", "Bb3") as a frequency; 0 for a rest ("-").
double NoteHz(const std::string& name) {
    if (name.empty() || name == "-") return 0;
    // Indexed by letter, starting at A, but counted in semitones from C, because octave numbers
    // change at C.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = char(toupper(name[0]));
    // Text that does not start with a note letter is read as a plain frequency, so "440" means 440
    // Hz; text that is no number either gives 0, which is a rest.
    if (letter < 'A' || letter > 'G') return atof(name.c_str());
    int semitone = steps[letter - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
    int octave = i < name.size() ? atoi(name.c_str() + i) : 4;
    // A4 comes to (4 + 1) * 12 + 9 = 69, the reference for 440 Hz. "Bb3" starts at 11, drops to 10
    // for the flat and gives 4 * 12 + 10 = 58, eleven semitones lower, about 233 Hz. Without an
    // octave the fourth is used.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// hz is 0 for a rest, which the melody loops skip while still moving on by its beats. How many
// seconds a beat lasts is up to the generator.
struct Note {
    double hz;
    double beats;
};

// "C5:1 E5:0.5 -:0.5 G5:2" as notes of so many beats.
std::vector<Note> ParseNotes(const std::string& text) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        // Without a colon find returns npos, which makes substr take the whole word, and the note
        // lasts one beat. That lets a chord be written simply as "D4 F4 A4".
        size_t colon = word.find(':');
        double beats = colon == std::string::npos ? 1.0 : atof(word.c_str() + colon + 1);
        notes.push_back(Note{NoteHz(word.substr(0, colon)), beats});
    }
    return notes;
}

// ---------------------------------------------------------------------------
// Instruments: each returns one note, mono. A note depends on its arguments
// alone, and the music plays the same notes again and again (a chord's keys
// on three beats, the same kick in every bar), so each instrument keeps the
// notes it has made for the sound being made (`NoteCache`): a repeated note
// is the very same samples, made once.

// The notes made so far, by instrument and arguments; emptied after every
// sound (`Synthesise`).
// The arguments are keyed by their bits, so every value (a NaN from a bad
// recipe too) is a key of its own.
class NoteCache {
public:
    template <class Make>
    const Mono& Get(std::initializer_list<double> arguments, const Make& make) {
        std::vector<uint64_t> key;
        for (double a : arguments) {
            uint64_t bits;
            memcpy(&bits, &a, sizeof bits);
            key.push_back(bits);
        }
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(std::move(key), make()).first;
        return it->second;
    }
    void Clear() { notes_.clear(); }

private:
    std::map<std::vector<uint64_t>, Mono> notes_;
};

thread_local NoteCache t_notes;

enum Instrument { kBell, kKeys, kBrass, kPad, kBass, kKick };

// A struck bell or glockenspiel: inharmonic partials, each decaying.
Mono MakeBellNote(double hz, double seconds, int rate, double brightness) {
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.40};
    static const double levels[] = {1.0, 0.45, 0.30, 0.14, 0.08};
    Mono s = Silence(seconds, rate);
    for (int p = 0; p < 5; ++p) {
        double f = hz * ratios[p];
        if (f > rate * 0.45) continue;
        double decay = seconds / (1.0 + p * 1.6) * 0.6;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / rate;
            double attack = std::min(1.0, t / 0.002);
            s[i] += float(levels[p] * (p ? brightness : 1.0) * attack * std::exp(-t / decay) * std::sin(kTau * f * t));
        }
    }
    return s;
}

// An electric-piano like tone from two-operator frequency modulation.
Mono MakeKeysNote(double hz, double seconds, int rate, double index) {
    Mono s = Silence(seconds + 0.4, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / (0.35 + 0.25 * seconds));
        if (t > seconds) env *= std::exp(-(t - seconds) / 0.08);
        double mod = index * std::exp(-t / 0.25) * std::sin(kTau * hz * t);
        s[i] = float(env * std::sin(kTau * hz * t + mod));
    }
    return s;
}

// Band-limited sawtooth (polyBLEP), the source of brass, pads and voices.
struct Saw {
    double phase = 0;
    double Step(double hz, int rate) { return StepBy(hz / rate); }
    // A step of `dt` (the frequency over the rate) of the cycle.
    double StepBy(double dt) {
        phase += dt;
        if (phase >= 1) phase -= 1;
        double v = 2 * phase - 1;
        if (phase < dt) {
            double x = phase / dt;
            v -= x + x - x * x - 1;
        } else if (phase > 1 - dt) {
            double x = (phase - 1) / dt;
            v -= x * x + x + x + 1;
        }
        return v;
    }
};

// A brass note: a sawtooth whose filter opens with the attack.
Mono MakeBrassNote(double hz, double seconds, int rate, double vibrato) {
    Mono s = Silence(seconds + 0.15, rate);
    Saw a, b;
    Biquad lp;
    const double da = hz / rate, db = hz * 1.004 / rate;  // without vibrato the steps stand still
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double env = std::min(1.0, t / 0.03) * (t > seconds ? std::exp(-(t - seconds) / 0.05) : 1.0) *
                     (0.85 + 0.15 * std::exp(-t / 0.15));
        if (i % 32 == 0) {
            double cutoff = 500 + 2800 * std::min(1.0, t / 0.06) * (0.6 + 0.4 * std::exp(-t / 0.3));
            double z1 = lp.z1, z2 = lp.z2;
            lp = Biquad::LowPass(cutoff, 0.9, rate);
            lp.z1 = z1, lp.z2 = z2;
        }
        double v;
        if (vibrato == 0) {
            v = 0.6 * a.StepBy(da) + 0.4 * b.StepBy(db);
        } else {
            double f = hz * (1 + vibrato * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3));
            v = 0.6 * a.Step(f, rate) + 0.4 * b.Step(f * 1.004, rate);
        }
        s[i] = float(env * lp.Run(v));
    }
    return s;
}

// A soft pad: detuned sawtooths through a low pass, slow attack.
Mono MakePadNote(double hz, double seconds, int rate, double attack) {
    Mono s = Silence(seconds + 0.5, rate);
    Saw a, b, c;
    Biquad lp = Biquad::LowPass(hz * 3.0 + 400, 0.7, rate);
    const double da = hz * 0.997 / rate, db = hz * 1.003 / rate, dc = hz * 0.5 / rate;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double env = std::min(1.0, t / attack) * (t > seconds ? std::exp(-(t - seconds) / 0.25) : 1.0);
        double v = a.StepBy(da) + b.StepBy(db) + 0.5 * c.StepBy(dc);
        s[i] = float(env * lp.Run(v) * 0.4);
    }
    return s;
}

// A plucked bass: sine and a little of its octave.
Mono MakeBassNote(double hz, double seconds, int rate) {
    Mono s = Silence(seconds + 0.05, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double env = std::min(1.0, t / 0.005) * std::exp(-t / 0.5) * (t > seconds ? std::exp(-(t - seconds) / 0.02) : 1.0);
        s[i] = float(env * (std::sin(kTau * hz * t) + 0.3 * std::sin(2 * kTau * hz * t) + 0.1 * std::sin(3 * kTau * hz * t)));
    }
    return s;
}

Mono MakeKick(int rate) {
    Mono s = Silence(0.35, rate);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        phase += kTau * (45 + 90 * std::exp(-t / 0.03)) / rate;
        s[i] = float(std::exp(-t / 0.12) * std::sin(phase));
    }
    return s;
}

// The notes as the music asks for them, each made once per sound.
const Mono& Bell(double hz, double seconds, int rate, double brightness = 1.0) {
    return t_notes.Get({kBell, hz, seconds, double(rate), brightness},
                       [&] { return MakeBellNote(hz, seconds, rate, brightness); });
}
const Mono& Keys(double hz, double seconds, int rate, double index = 2.0) {
    return t_notes.Get({kKeys, hz, seconds, double(rate), index}, [&] { return MakeKeysNote(hz, seconds, rate, index); });
}
const Mono& Brass(double hz, double seconds, int rate, double vibrato = 0.0) {
    return t_notes.Get({kBrass, hz, seconds, double(rate), vibrato},
                       [&] { return MakeBrassNote(hz, seconds, rate, vibrato); });
}
const Mono& Pad(double hz, double seconds, int rate, double attack = 0.25) {
    return t_notes.Get({kPad, hz, seconds, double(rate), attack}, [&] { return MakePadNote(hz, seconds, rate, attack); });
}
const Mono& Bass(double hz, double seconds, int rate) {
    return t_notes.Get({kBass, hz, seconds, double(rate)}, [&] { return MakeBassNote(hz, seconds, rate); });
}
const Mono& Kick(int rate) { return t_notes.Get({kKick, double(rate)}, [&] { return MakeKick(rate); }); }

// Band-passed noise makes the rattle, and a 190 Hz tone that fades twice as fast makes the stroke
// of the drum head. Each sample takes one random draw, so two strokes from the same generator
// differ.
Mono Snare(int rate, Rng& rng) {
    Mono s = Silence(0.25, rate);
    Biquad bp = Biquad::BandPass(3000, 0.8, rate);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        s[i] = float(0.8 * std::exp(-t / 0.06) * bp.Run(rng.Signed()) * 2.0 +
                     0.4 * std::exp(-t / 0.03) * std::sin(kTau * 190 * t));
    }
    return s;
}

Mono HiHat(int rate, Rng& rng, double decay = 0.03) {
    // Six decay times bring the level down to exp(-6), about 0.25 percent, so the cut at the end
    // is not heard.
    Mono s = Silence(decay * 6, rate);
    Biquad hp = Biquad::HighPass(7000, 0.7, rate);
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(std::exp(-double(i) / rate / decay) * hp.Run(rng.Signed()));
    return s;
}

// Noise shaped by a band pass and an envelope function of time.
template <class Shape>
Mono FilteredNoise(double seconds, int rate, Rng& rng, double hz, double q, const Shape& env) {
    Mono s = Silence(seconds, rate);
    Biquad bp = Biquad::BandPass(hz, q, rate);
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(env(double(i) / rate) * bp.Run(rng.Signed()));
    return s;
}

// ---------------------------------------------------------------------------
// Crowds.

// One clap: a burst of band-passed noise with a quick decay.
Mono Clap(int rate, Rng& rng) {
    // Each clap draws its own tone and decay, so a crowd does not sound like one sample repeated.
    // Seven decay times leave less than a thousandth of the level at the cut.
    double centre = rng.Range(900, 2400), tau = rng.Range(0.003, 0.008);
    return FilteredNoise(tau * 7, rate, rng, centre, 1.3, [tau](double t) { return std::exp(-t / tau) * 3.0; });
}

// Applause: `people` clappers, each at their own steady rate, under an
// envelope that swells in and dies away.
Mono Applause(double seconds, double people, int rate, Rng& rng, double swell = 0.25, double fade = 0.4) {
    Mono s = Silence(seconds + 0.2, rate);
    int count = int(std::max(1.0, people));
    for (int p = 0; p < count; ++p) {
        double period = 1.0 / rng.Range(3.5, 6.0);
        double loud = rng.Range(0.3, 1.0);
        // Clappers stop one by one rather than together: with the default fade of 0.4 and 2.5
        // seconds, each stops somewhere between 1.5 and 2.5 seconds.
        double stop = seconds * rng.Range(1.0 - fade, 1.0);
        for (double t = rng.Range(0.0, 0.2); t < stop; t += period * rng.Range(0.9, 1.1)) {
            // Rises over `swell` seconds and falls towards this clapper's own stop. The 0.05 keeps
            // the divisor above zero when fade is 0.
            double env = std::min(1.0, t / swell) * std::min(1.0, (stop - t) / (seconds * fade * 0.5 + 0.05));
            AddAt(s, Clap(rate, rng), t, rate, loud * env);
        }
    }
    // The room under the claps.
    Mono bed = FilteredNoise(seconds, rate, rng, 1800, 0.5, [&](double t) {
        return 0.04 * std::min(1.0, t / swell) * std::max(0.0, 1.0 - t / seconds);
    });
    // Unrelated sounds add up by power, so a crowd grows louder with the square root of its size.
    // The background follows the same rule: 100 people get 10 times the level of one.
    AddAt(s, bed, 0, rate, std::sqrt(double(count)));
    return s;
}

// Vowel formants (first and second) for the crowd's voices.
struct Vowel {
    double f1, f2;
};
// A name that is not listed gets the "ah" pair, so an unknown vowel in a recipe still makes a
// sound instead of an error.
Vowel VowelOf(const std::string& v) {
    if (v == "aw") return {650, 1000};
    if (v == "oo") return {350, 800};
    if (v == "eh") return {550, 1800};
    if (v == "ee") return {300, 2300};
    return {750, 1250};  // "ah"
}

// Many voices at once: each a sawtooth at its own pitch through two vowel
// formants, following a pitch contour and an amplitude contour; a little
// pitch jitter on every sample (the laugh's and the chant's voices).
template <class Pitch, class Loudness>
Mono Voices(double seconds, int count, const std::string& vowel, int rate, Rng& rng, const Pitch& pitch,
            const Loudness& loudness, double spread = 0.15) {
    Mono s = Silence(seconds + 0.3, rate);
    Vowel v = VowelOf(vowel);
    for (int k = 0; k < count; ++k) {
        bool high = rng.Uniform() < 0.5;
        double base = high ? rng.Range(190, 290) : rng.Range(100, 160);
        double start = rng.Range(0.0, spread), length = seconds * rng.Range(0.75, 1.0);
        double jitter = rng.Range(0.97, 1.03);
        double phase = rng.Uniform();
        Saw source;
        source.phase = phase;
        Biquad f1 = Biquad::BandPass(v.f1 * (high ? 1.15 : 1.0) * jitter, 4.0, rate);
        Biquad f2 = Biquad::BandPass(v.f2 * (high ? 1.12 : 1.0) * jitter, 6.0, rate);
        Biquad breath = Biquad::BandPass(v.f2, 2.0, rate);
        double level = rng.Range(0.5, 1.0);
        size_t from = size_t(start * rate), to = std::min(s.size(), size_t((start + length) * rate));
        for (size_t i = from; i < to; ++i) {
            double t = double(i - from) / rate, u = t / length;
            double wobble = 1 + 0.01 * std::sin(kTau * rng.Range(4, 6) * t);
            double x = source.Step(base * pitch(u) * wobble, rate) + 0.3 * rng.Signed();
            double y = f1.Run(x) + 0.6 * f2.Run(x) + 0.15 * breath.Run(rng.Signed());
            s[i] += float(level * loudness(u, t) * y);
        }
    }
    return s;
}

// A sine oscillator by rotation: one step per sample, no sine to compute.
struct Rotor {
    double c = 1, s = 0, dc = 1, ds = 0;
    Rotor(double hz, double phase, int rate)
        : c(std::cos(phase)), s(std::sin(phase)), dc(std::cos(kTau * hz / rate)), ds(std::sin(kTau * hz / rate)) {}
    double Step() {
        double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return s;
    }
};

// A crowd of voices, each one its own person: its own pitch and speaking
// rate, its own vibrato, its own vocal tract (formants a little higher or
// lower), starting when it likes within `spread` seconds and following the
// contours at its own pace (`pitch(u)` and `loudness(u)` over its own
// length, u from 0 to 1, its rise or fall scaled by `reach` around 1). The
// source is a sawtooth with a breath of noise, through three formants wide
// enough to let the voice's harmonics through, so no two voices resonate on
// one note and the crowd sounds like people rather than a hum or wind.
template <class Pitch, class Loudness>
Mono Crowd(double seconds, int count, const std::string& vowel, int rate, Rng& rng, const Pitch& pitch,
           const Loudness& loudness, double spread) {
    Mono s = Silence(seconds + spread + 0.3, rate);
    Vowel v = VowelOf(vowel);
    Mono one;
    for (int k = 0; k < count; ++k) {
        const bool high = rng.Uniform() < 0.5;
        const double base = high ? rng.Range(175, 340) : rng.Range(95, 175);
        const double start = rng.Range(0.0, spread), length = seconds * rng.Range(0.7, 1.0);
        const double reach = rng.Range(0.7, 1.3);
        // Each voice slides through its own stretch of pitches as it goes.
        const double glide = (rng.Uniform() < 0.7 ? 1.0 : -1.0) * rng.Range(0.1, 0.3);
        const double tract = rng.Range(0.88, 1.12) * (high ? 1.14 : 1.0);
        const double level = rng.Range(0.6, 1.0);
        // The pitch, its vibrato and drift move at a control rate of one
        // step every kBlock samples (2.7 kHz), far above what they carry.
        const int kBlock = 8;
        Rotor vibrato(rng.Range(4.0, 6.5), rng.Range(0.0, kTau), rate / kBlock);
        const double depth = rng.Range(0.025, 0.05);
        Rotor drift(rng.Range(0.4, 1.1), rng.Range(0.0, kTau), rate / kBlock);
        Saw source;
        source.phase = rng.Uniform();
        Biquad f1 = Biquad::BandPass(v.f1 * tract, 1.2, rate);
        Biquad f2 = Biquad::BandPass(v.f2 * tract, 3.0, rate);
        Biquad f3 = Biquad::BandPass(2600 * tract, 4.0, rate);
        // A gentle fall above the voice's twelfth harmonic (one pole).
        const double pole = std::exp(-kTau * std::min(base * 12, rate * 0.45) / rate);
        double tilted = 0;
        const size_t from = size_t(start * rate), to = std::min(s.size(), from + size_t(length * rate));
        if (to <= from) continue;
        one.assign(to - from, 0.0f);
        const double toU = 1.0 / (length * rate);
        double energy = 0, hz = base, gain = 0, dt = 0;
        for (size_t i = 0; i < one.size(); ++i) {
            if (i % kBlock == 0) {
                const double u = double(i) * toU;
                const double contour = 1.0 + (pitch(u) - 1.0) * reach + glide * (u - 0.3);
                hz = base * contour * (1.0 + depth * vibrato.Step() + 0.035 * drift.Step());
                dt = hz / rate;
                gain = loudness(u);
            }
            tilted = source.StepBy(dt) * (1.0 - pole) + tilted * pole;
            const double x = tilted + 0.04 * rng.Signed();
            const double y = (0.6 * x + 0.8 * f1.Run(x) + 0.7 * f2.Run(x) + 0.3 * f3.Run(x)) * gain;
            one[i] = float(y);
            energy += y * y;
        }
        // Every voice as loud as its level says, whatever its pitch makes of
        // the formants: no voice sitting on a formant drowns the rest.
        const double scale = energy > 0 ? level / std::sqrt(energy / double(one.size())) * 0.1 : 0.0;
        for (size_t i = 0; i < one.size(); ++i) s[from + i] += float(one[i] * scale);
    }
    return s;
}

// Drops the silence after a sound's last sample (a crowd's buffer leaves
// room for its latest voice and claps, most of it unused), so none is
// encoded or played; a sound all silence is left as it is.
void TrimSilence(Mono& s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == 0.0f) --n;
    if (n > 0) s.resize(n);
}

// attack and release are shares of the whole length, and both must be above zero. With 0.08 and
// 0.45 the level is one half at u = 0.04 and again at u = 0.775. u must stay within 0 to 1, since
// past 1 the result turns negative.
double Envelope(double u, double attack, double release) {
    return std::min(1.0, u / attack) * std::min(1.0, (1.0 - u) / release);
}

// ---------------------------------------------------------------------------
// Stereo helpers for the music.

struct Stereo {
    Mono left, right;
    explicit Stereo(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    // Adds a mono part at a time, panned (-1 left .. 1 right); with `wrap`
    // what runs past the end comes back at the start (a seamless loop).
    void Add(const Mono& what, double at, int rate, double gain, double pan, bool wrap = false) {
        double l = gain * std::cos((pan + 1) * kTau / 8), r = gain * std::sin((pan + 1) * kTau / 8);
        long start = long(std::lround(at * rate)), n = long(left.size());
        if (n == 0) return;
        if (wrap) {
            size_t k = size_t(((start % n) + n) % n);
            for (size_t i = 0; i < what.size(); ++i) {
                left[k] += float(what[i] * l);
                right[k] += float(what[i] * r);
                if (++k == size_t(n)) k = 0;
            }
            return;
        }
        const long first = std::max(0L, -start), end = std::min(long(what.size()), n - start);
        for (long i = first; i < end; ++i) {
            left[size_t(start + i)] += float(what[size_t(i)] * l);
            right[size_t(start + i)] += float(what[size_t(i)] * r);
        }
    }
};

// A small room: feedback delays with a damped loop per side. With `wrap`
// the room is run twice over the loop and the second pass kept, so the tail
// of the end rings into the start.
void Room(Stereo& s, int rate, double wet, bool wrap) {
    static const double delays[2][3] = {{0.0297, 0.0371, 0.0411}, {0.0313, 0.0359, 0.0437}};
    Mono* sides[2] = {&s.left, &s.right};
    for (int c = 0; c < 2; ++c) {
        Mono& side = *sides[c];
        // The three delays run side by side (each its own line), their
        // outputs summed in order.
        std::vector<double> line[3];
        size_t n[3], at[3] = {0, 0, 0};
        double damp[3] = {0, 0, 0};
        for (int d = 0; d < 3; ++d) {
            n[d] = size_t(delays[c][d] * rate);
            line[d].assign(n[d], 0.0);
        }
        for (int pass = 0; pass < (wrap ? 2 : 1); ++pass) {
            const bool keep = pass == (wrap ? 1 : 0);
            for (size_t i = 0; i < side.size(); ++i) {
                const float dry = side[i];
                float out = 0.0f;
                for (int d = 0; d < 3; ++d) {
                    double y = line[d][at[d]];
                    damp[d] = 0.6 * damp[d] + 0.4 * y;
                    line[d][at[d]] = dry + 0.72 * damp[d];
                    if (++at[d] == n[d]) at[d] = 0;
                    out += float(y / 3.0);
                }
                if (keep) side[i] = float(dry + wet * out);
            }
        }
    }
}

void ToInterleaved(const Stereo& s, Synthesised& out, double peak) {
    double most = 0;
    for (size_t i = 0; i < s.left.size(); ++i) most = std::max({most, double(std::fabs(s.left[i])), double(std::fabs(s.right[i]))});
    // One scale serves both sides, so the balance between them is kept; silence keeps a scale of 1
    // to avoid dividing by zero.
    double scale = most > 0 ? peak / most : 1.0;
    out.samples.resize(s.left.size() * 2);
    for (size_t i = 0; i < s.left.size(); ++i) {
        out.samples[2 * i] = float(s.left[i] * scale);
        out.samples[2 * i + 1] = float(s.right[i] * scale);
    }
    out.channels = 2;
    // Only the label is set here and nothing is resampled, so the parts in s must have been made
    // at kMusicRate.
    out.rate = kMusicRate;
}

// ---------------------------------------------------------------------------
// The generators.

typedef bool (*Generator)(const SoundRecipe&, Rng&, Synthesised&);

// The fades come before the scaling, so `peak` is the level of the finished sound even when its
// loudest sample lay in a faded edge. The buffer is moved into out, and the caller must not use it
// afterwards.
void MonoOut(Mono&& s, Synthesised& out, double peak) {
    SoftEdges(s, kEffectRate);
    Normalize(s, peak);
    out.samples = std::move(s);
    out.channels = 1;
    out.rate = kEffectRate;
}

// A wooden tick: a resonant burst over a short noise snap.
bool MakeClick(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kEffectRate;
    double hz = r.Number("pitch", 2300), body = r.Number("body", 700);
    Mono s = FilteredNoise(0.04, rate, rng, hz, 3.0, [](double t) { return std::exp(-t / 0.0025) * 2.0; });
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        // The noise fades within 2.5 ms and this tone within 8 ms, so the ear gets a snap first
        // and the pitch of the wood just after it.
        s[i] += float(0.6 * std::exp(-t / 0.008) * std::sin(kTau * body * t));
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.7));
    return true;
}

// Bell notes one after the other ("notes", "gap" in seconds).
bool MakeChime(const SoundRecipe& r, Rng&, Synthesised& out) {
    const int rate = kEffectRate;
    std::vector<Note> notes = ParseNotes(r.Text("notes", "E6"));
    double gap = r.Number("gap", 0.09), ring = r.Number("ring", 0.9);
    Mono s = Silence(gap * double(notes.size()) + ring + 0.1, rate);
    double at = 0;
    for (const Note& n : notes) {
        if (n.hz > 0) AddAt(s, Bell(n.hz, ring, rate, r.Number("bright", 0.8)), at, rate);
        // With the defaults a bell rings for 0.9 seconds while the next starts 0.09 seconds later,
        // so the notes overlap. A rest adds no bell but still moves the time on.
        at += gap * n.beats;
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.7));
    return true;
}

// A short soft tone gliding from one pitch to another.
bool MakeBlip(const SoundRecipe& r, Rng&, Synthesised& out) {
    const int rate = kEffectRate;
    // Without "to" the tone stays on the pitch of "from". Both must be real pitches and not rests,
    // because the glide below uses their ratio.
    double from = NoteHz(r.Text("from", "A5")), to = NoteHz(r.Text("to", r.Text("from", "A5")));
    double length = r.Number("length", 0.07);
    Mono s = Silence(length + 0.05, rate);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate, u = std::min(1.0, t / length);
        // The glide multiplies rather than adds, so it covers equal musical intervals in equal
        // times: half way from 440 to 880 Hz it is at 622, not 660.
        double hz = from * std::pow(to / from, u);
        phase += kTau * hz / rate;
        double env = std::min(1.0, t / 0.003) * std::exp(-t / (length * 0.45));
        s[i] = float(env * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)));
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.5));
    return true;
}

// A buzzer: odd harmonics, pulsed.
bool MakeBuzzer(const SoundRecipe& r, Rng&, Synthesised& out) {
    const int rate = kEffectRate;
    double hz = NoteHz(r.Text("pitch", "A2")), length = r.Number("length", 0.8);
    int pulses = int(r.Number("pulses", 1));
    Mono s = Silence(length + 0.05, rate);
    Biquad lp = Biquad::LowPass(2500, 0.7, rate);
    // The length is shared evenly among the pulses, so there must be at least one. Within each,
    // the level rises over 10 ms and falls over the last 30 ms, which separates neighbouring
    // pulses.
    double pulse = length / pulses;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate, within = std::fmod(t, pulse);
        double env = t < length ? std::min(1.0, within / 0.01) * std::min(1.0, (pulse - within) / 0.03) : 0.0;
        double v = 0;
        // Adds the odd harmonics 1 to 15, each weaker by its own number, which is the start of a
        // square wave. For A2 at 110 Hz the highest is 1650 Hz, still under the filter.
        for (int k = 1; k < 16; k += 2) v += std::sin(kTau * hz * k * t) / k;
        s[i] = float(env * lp.Run(v));
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.6));
    return true;
}

// A sad trombone: descending brass notes, the last one wobbling.
bool MakeWah(const SoundRecipe& r, Rng&, Synthesised& out) {
    const int rate = kEffectRate;
    std::vector<Note> notes = ParseNotes(r.Text("notes", "Eb4:1 D4:1 Db4:1 C4:3"));
    double beat = r.Number("beat", 0.32);
    double total = 0;
    for (const Note& n : notes) total += n.beats * beat;
    Mono s = Silence(total + 0.4, rate);
    double at = 0;
    for (size_t k = 0; k < notes.size(); ++k) {
        bool last = k + 1 == notes.size();
        double length = notes[k].beats * beat * 0.92;
        // Notes sound an octave below the way they are written, and only the last one gets
        // vibrato. Each sounds for 92 percent of its time, so repeated notes stay apart.
        if (notes[k].hz > 0) AddAt(s, Brass(notes[k].hz * 0.5, length, rate, last ? 0.03 : 0.0), at, rate);
        at += notes[k].beats * beat;
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.7));
    return true;
}

// The wheel turning: flapper clicks slowing down over a low whoosh.
bool MakeSpin(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kEffectRate;
    double length = r.Number("length", 4.0), start = r.Number("fast", 22), end = r.Number("slow", 3);
    Mono s = Silence(length + 0.2, rate);
    for (double t = 0; t < length;) {
        double u = t / length;
        // The rate falls by equal ratios: with the defaults it is 22 clicks a second at the start,
        // about 8 half way and 3 at the end. Both rates must be above zero for the ratio and for
        // the step to the next click.
        double clicks = start * std::pow(end / start, u);
        Mono tick = FilteredNoise(0.03, rate, rng, rng.Range(2100, 2500), 3.0, [](double x) { return std::exp(-x / 0.002) * 2; });
        AddAt(s, tick, t, rate, 0.5 + 0.3 * (1 - u));
        t += 1.0 / clicks;
    }
    Mono whoosh = FilteredNoise(length, rate, rng, 300, 0.7, [length](double t) {
        return 0.6 * std::min(1.0, t / 0.2) * (1 - t / length) * (1 + 0.3 * std::sin(kTau * 3 * t));
    });
    AddAt(s, whoosh, 0, rate);
    MonoOut(std::move(s), out, r.Number("peak", 0.6));
    return true;
}

// Applause of `people` for `length` seconds.
bool MakeApplause(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    Mono s = Applause(r.Number("length", 2.5), r.Number("people", 30), kEffectRate, rng, r.Number("swell", 0.2),
                      r.Number("fade", 0.4));
    MonoOut(std::move(s), out, r.Number("peak", 0.6));
    return true;
}

// A crowd's cheer ("woo", "yay"): rising voices, with applause under it.
bool MakeCheer(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kEffectRate;
    double length = r.Number("length", 2.5), rise = r.Number("rise", 1.25);
    Mono s = Crowd(length, int(r.Number("voices", 24)), r.Text("vowel", "oo"), rate, rng,
                   [rise](double u) { return 1.0 + (rise - 1.0) * std::min(1.0, u * 4) - 0.1 * u; },
                   [](double u) { return Envelope(u, 0.08, 0.45); }, 0.3);
    Normalize(s, 1.0);
    double clap = r.Number("claps", 0.7);
    if (clap > 0) {
        Mono a = Applause(length, r.Number("people", 30), rate, rng, 0.15, 0.5);
        Normalize(a, 1.0);
        AddAt(s, a, 0.05, rate, clap);
    }
    TrimSilence(s);
    MonoOut(std::move(s), out, r.Number("peak", 0.65));
    return true;
}

// A disappointed crowd ("aww", "ohh"): falling voices, polite claps after.
bool MakeSigh(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kEffectRate;
    double length = r.Number("length", 1.6), fall = r.Number("fall", 0.75);
    Mono s = Crowd(length, int(r.Number("voices", 24)), r.Text("vowel", "aw"), rate, rng,
                   [fall](double u) { return 1.12 - (1.12 - fall) * u; },
                   [](double u) { return Envelope(u, 0.12, 0.5); }, 0.2);
    Normalize(s, 1.0);
    double clap = r.Number("claps", 0.0);
    if (clap > 0) {
        double tail = r.Number("clap_length", 1.8);
        Mono a = Applause(tail, r.Number("people", 20), rate, rng, 0.3, 0.5);
        Normalize(a, 1.0);
        Mono longer = Silence(length * 0.7 + tail + 0.3, rate);
        AddAt(longer, s, 0, rate);
        AddAt(longer, a, length * 0.7, rate, clap);
        s.swap(longer);
    }
    TrimSilence(s);
    MonoOut(std::move(s), out, r.Number("peak", 0.6));
    return true;
}

// A laughing crowd: "ha" syllables at five or six a second, falling.
bool MakeLaugh(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kEffectRate;
    double length = r.Number("length", 2.0);
    Mono s = Silence(length + 0.3, rate);
    int people = int(r.Number("voices", 16));
    for (int p = 0; p < people; ++p) {
        double speed = rng.Range(4.5, 6.5), phase = rng.Uniform();
        // Voices is called for one person at a time, because a single call shares one loudness
        // contour among its voices, and the whole crowd would then laugh in step.
        Mono one = Voices(length, 1, "ah", rate, rng, [](double u) { return 1.2 - 0.3 * u; },
                          [speed, phase](double u, double t) {
                              double syllable = std::fmod(t * speed + phase, 1.0);
                              // The squared sine falls to zero at both ends of each syllable,
                              // which cuts the steady vowel into separate "ha"s.
                              return Envelope(u, 0.05, 0.5) * std::pow(std::sin(M_PI * syllable), 2.0);
                          },
                          0.3);
        AddAt(s, one, 0, rate);
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.6));
    return true;
}

// The think music: marimba-like notes over a ticking clock, in a loop.
bool MakeThink(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kEffectRate;
    double beat = 60.0 / r.Number("tempo", 132);
    std::vector<Note> notes = ParseNotes(r.Text("notes", "A4:1 C5:1 E5:1 C5:1 B4:1 D5:1 E5:1 D5:1"));
    double total = 0;
    for (const Note& n : notes) total += n.beats * beat;
    // The buffer is exactly as long as the notes, with no room for a tail, so that a repeat comes
    // in on the beat. What rings past the end is dropped.
    Mono s = Silence(total, rate);
    double at = 0;
    for (const Note& n : notes) {
        if (n.hz > 0) AddAt(s, Keys(n.hz, n.beats * beat * 0.6, rate, 1.2), at, rate, 0.5);
        at += n.beats * beat;
    }
    // Two ticks fall on each beat. The small margin keeps rounding errors in t from adding one
    // more tick right at the end.
    for (double t = 0; t < total - 0.01; t += beat / 2) {
        Mono tick = FilteredNoise(0.02, rate, rng, 3000, 4.0, [](double x) { return std::exp(-x / 0.002) * 2; });
        AddAt(s, tick, t, rate, 0.25);
    }
    MonoOut(std::move(s), out, r.Number("peak", 0.55));
    return true;
}

// Fades the last `seconds` out to silence (a raised cosine), so a sound
// dies away instead of stopping while it is still heard.
void FadeTail(Mono& s, int rate, double seconds) {
    const size_t n = std::min(s.size(), size_t(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const double left = double(n - i) / double(n);  // 1 at the fade's start, towards 0 at the end
        s[s.size() - n + i] *= float(0.5 - 0.5 * std::cos(M_PI * left));
    }
}

// A rising tremolo chord: suspense, the bell at its top ringing out.
bool MakeSuspense(const SoundRecipe& r, Rng&, Synthesised& out) {
    const int rate = kEffectRate;
    double length = r.Number("length", 2.4), ring = r.Number("ring", 1.8);
    std::vector<Note> chord = ParseNotes(r.Text("notes", "D4 F4 A4 D5"));
    Mono s = Silence(length - 0.1 + ring, rate);
    for (const Note& n : chord) AddAt(s, Pad(n.hz, length, rate, length * 0.6), 0, rate, 0.5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        s[i] *= float(0.7 + 0.3 * std::sin(kTau * 9 * t));
    }
    Mono bell = Bell(NoteHz(r.Text("bell", "D6")), ring, rate, 0.6);
    AddAt(s, bell, length - 0.1, rate, 0.3);
    FadeTail(s, rate, ring * 0.6);
    MonoOut(std::move(s), out, r.Number("peak", 0.6));
    return true;
}

// ---------------------------------------------------------------------------
// Music (stereo, 44.1 kHz).

// A fanfare: a brass melody over held chords, a timpani roll and a cymbal.
bool MakeFanfare(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kMusicRate;
    double beat = 60.0 / r.Number("tempo", 150);
    // The melody needs at least one note, since its last one decides where the chord and the crash
    // enter. With the defaults a beat is 0.4 seconds, the melody lasts 1.6, and the last note
    // begins at 0.6.
    std::vector<Note> melody = ParseNotes(r.Text("notes", "C5:0.5 E5:0.5 G5:0.5 C6:2.5"));
    std::vector<Note> chord = ParseNotes(r.Text("chord", "C4 E4 G4"));
    double total = 0;
    for (const Note& n : melody) total += n.beats * beat;
    double tail = r.Number("tail", 1.2);
    Stereo s(size_t((total + tail) * rate));
    double at = 0;
    for (const Note& n : melody) {
        if (n.hz > 0) {
            Mono lead = Brass(n.hz, n.beats * beat * 0.9, rate, n.beats >= 2 ? 0.006 : 0.0);
            s.Add(lead, at, rate, 0.55, -0.2);
            s.Add(Brass(n.hz * 0.5, n.beats * beat * 0.9, rate), at, rate, 0.25, 0.3);
        }
        at += n.beats * beat;
    }
    // The chord comes in under the last note.
    double last = total - melody.back().beats * beat;
    int voice = 0;
    for (const Note& n : chord) {
        s.Add(Brass(n.hz, melody.back().beats * beat, rate), last, rate, 0.25, voice++ % 2 ? 0.5 : -0.5);
        s.Add(Pad(n.hz, melody.back().beats * beat, rate, 0.05), last, rate, 0.3, 0.0);
    }
    if (r.Number("roll", 1) > 0) {
        // The roll is made of kicks 45 ms apart that grow from 0.12 to nearly 0.37. With a
        // single-note melody `last` is 0 and the loop does not run, so the division by it is never
        // reached.
        for (double t = 0; t < last; t += 0.045) s.Add(Kick(rate), t, rate, 0.12 + 0.25 * t / last, 0.0);
        s.Add(Kick(rate), last, rate, 0.6, 0.0);
        Mono crash = FilteredNoise(1.5, rate, rng, 7000, 0.5, [](double t) { return std::exp(-t / 0.5) * 0.8; });
        s.Add(crash, last, rate, 0.35, 0.3);
    }
    if (r.Number("sparkle", 0) > 0) {
        double t = last;
        for (const Note& n : chord) {
            // The chord notes are played two octaves up, one after the other 0.07 seconds apart,
            // as a quick run.
            s.Add(Bell(n.hz * 4, 1.0, rate), t, rate, 0.15, 0.6);
            t += 0.07;
        }
    }
    Room(s, rate, 0.35, false);
    ToInterleaved(s, out, r.Number("peak", 0.75));
    return true;
}

// A crowd chanting on the beat, clapping between the shouts.
bool MakeChant(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kMusicRate;
    double beat = 60.0 / r.Number("tempo", 120);
    int shouts = int(r.Number("shouts", 3));
    // Each shout takes two beats, and two more are kept for the closing cheer: three shouts make 8
    // beats, or 4 seconds at tempo 120.
    double total = beat * (2 * shouts + 2);
    Stereo s(size_t(total * rate));
    for (int k = 0; k < shouts; ++k) {
        double at = beat * 2 * k;
        // "whee-eel": a long rising vowel, then a short low one.
        Mono a = Voices(beat * 0.9, 20, "ee", rate, rng, [](double u) { return 1.0 + 0.15 * u; },
                        [](double u, double) { return Envelope(u, 0.1, 0.3); }, 0.04);
        Mono b = Voices(beat * 0.5, 20, "eh", rate, rng, [](double u) { return 0.95 - 0.1 * u; },
                        [](double u, double) { return Envelope(u, 0.1, 0.4); }, 0.04);
        Normalize(a, 1.0);
        Normalize(b, 1.0);
        s.Add(a, at, rate, 0.6, -0.15);
        s.Add(b, at + beat, rate, 0.5, 0.15);
        // Fourteen claps scattered over 30 ms and across the stereo width sound like a group
        // clapping together; without the scatter they would merge into one.
        for (int c = 0; c < 14; ++c) s.Add(Clap(rate, rng), at + beat * 1.5 + rng.Range(0, 0.03), rate, 0.4, rng.Signed() * 0.7);
        s.Add(Kick(rate), at, rate, 0.5, 0.0);
    }
    Mono cheer = Voices(beat * 2, 24, "oo", rate, rng, [](double u) { return 1.0 + 0.3 * std::min(1.0, u * 3); },
                        [](double u, double) { return Envelope(u, 0.1, 0.5); }, 0.2);
    Normalize(cheer, 1.0);
    s.Add(cheer, beat * 2 * shouts, rate, 0.5, 0.0);
    Room(s, rate, 0.3, false);
    ToInterleaved(s, out, r.Number("peak", 0.7));
    return true;
}

// The menu music: eight bars that loop without a gap. Keys on the chords,
// a bass line, a soft pad, a light beat and a little tune.
bool MakeMenuLoop(const SoundRecipe& r, Rng& rng, Synthesised& out) {
    const int rate = kMusicRate;
    const double tempo = r.Number("tempo", 112), beat = 60.0 / tempo;
    const int bars = int(r.Number("bars", 8));
    // Exactly bars x 4 beats of frames: the loop joins on a frame.
    const size_t frames = size_t(std::lround(bars * 4 * beat * rate));
    Stereo s(frames);
    // The first three names of a bar are the chord and the fourth is the root for the bass. Chords
    // and tune are both picked with bar % 8, so more bars than eight repeat them from the start.
    const char* chords[8][4] = {{"C4", "E4", "G4", "C3"},  {"A3", "C4", "E4", "A2"}, {"F3", "A3", "C4", "F2"},
                                {"G3", "B3", "D4", "G2"},  {"C4", "E4", "G4", "C3"}, {"A3", "C4", "E4", "A2"},
                                {"D4", "F4", "A4", "D3"},  {"G3", "B3", "D4", "G2"}};
    const char* tune[8] = {"E5:1.5 D5:0.5 C5:1 G4:1", "A4:1.5 C5:0.5 E5:2",   "F5:1 E5:0.5 D5:0.5 C5:2",
                           "D5:1.5 E5:0.5 D5:1 B4:1", "E5:1.5 D5:0.5 C5:1 E5:1", "A5:1.5 G5:0.5 E5:2",
                           "F5:1 A5:1 G5:0.5 F5:0.5 E5:1", "D5:2 -:2"};
    for (int bar = 0; bar < bars; ++bar) {
        const char** c = chords[bar % 8];
        double at = bar * 4 * beat;
        for (int k = 0; k < 3; ++k) {
            double hz = NoteHz(c[k]);
            // The three chord notes sit at the left, centre and right. Parts here are added with
            // wrap, so the pad's tail from the last bar sounds under the first one.
            s.Add(Pad(hz, 4 * beat, rate, 0.4), at, rate, 0.10, k - 1.0, true);
            // Keys on beats 1, 2-and, 4.
            for (double b : {0.0, 1.5, 3.0}) s.Add(Keys(hz, beat * 0.8, rate, 1.5), at + b * beat, rate, 0.16, 0.4 - 0.2 * k, true);
        }
        // On the off-beats 1.5 and 3.5 the bass plays 1.5 times this frequency, a fifth above the
        // root.
        double root = NoteHz(c[3]);
        for (double b : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5})
            s.Add(Bass(b == 1.5 || b == 3.5 ? root * 1.5 : root, beat * 0.45, rate), at + b * beat, rate, 0.42, 0.0, true);
        double t = at;
        // The notes of each tune line add up to four beats, which keeps the tune level with the
        // bars; a changed line has to keep that sum.
        for (const Note& n : ParseNotes(tune[bar % 8])) {
            if (n.hz > 0) s.Add(Bell(n.hz, std::min(1.2, n.beats * beat + 0.4), rate, 0.5), t, rate, 0.22, -0.35, true);
            t += n.beats * beat;
        }
        for (int b = 0; b < 4; ++b) {
            // b counts from 0, so the kick falls on beats 1 and 3 and the snare on 2 and 4. The
            // hi-hat plays every half beat, softer in between.
            if (b % 2 == 0) s.Add(Kick(rate), at + b * beat, rate, 0.45, 0.0, true);
            else s.Add(Snare(rate, rng), at + b * beat, rate, 0.16, 0.1, true);
            for (int h = 0; h < 2; ++h) s.Add(HiHat(rate, rng), at + (b + 0.5 * h) * beat, rate, h ? 0.06 : 0.09, 0.45, true);
        }
    }
    Room(s, rate, 0.3, true);
    ToInterleaved(s, out, r.Number("peak", 0.7));
    return true;
}

// The keys are the names a recipe gives in `make`, so a new generator can be reached only once it
// has a row here. The table is built on the first call and then shared.
const std::map<std::string, Generator>& Generators() {
    static const std::map<std::string, Generator> table = {
        {"click", MakeClick},     {"chime", MakeChime},   {"blip", MakeBlip},         {"buzzer", MakeBuzzer},
        {"wah", MakeWah},         {"spin", MakeSpin},     {"applause", MakeApplause}, {"cheer", MakeCheer},
        {"sigh", MakeSigh},       {"laugh", MakeLaugh},   {"think", MakeThink},       {"suspense", MakeSuspense},
        {"fanfare", MakeFanfare}, {"chant", MakeChant},   {"menu_loop", MakeMenuLoop},
    };
    return table;
}

}  // namespace

bool Synthesise(const SoundRecipe& recipe, Synthesised& out, std::string& error) {
    auto it = Generators().find(recipe.make);
    if (it == Generators().end()) {
        error = "unknown sound generator <" + recipe.make + ">";
        return false;
    }
    for (const auto& value : recipe.values) {
        const char* text = value.second.c_str();
        char* end = nullptr;
        const double v = strtod(text, &end);
        if (end != text && *end == 0 && !std::isfinite(v)) {
            error = "value " + value.first + "=\"" + value.second + "\" is not a finite number";
            return false;
        }
    }
    Rng rng(recipe.seed);
    out = Synthesised();
    bool made = false, tooLong = false;
    try {
        made = it->second(recipe, rng, out);
    } catch (const std::length_error&) {
        tooLong = true;
    } catch (const std::bad_alloc&) {
        tooLong = true;
    }
    t_notes.Clear();
    if (tooLong) {
        out = Synthesised();
        error = "generator <" + recipe.make + ">: the recipe asks for a sound too long to make";
        return false;
    }
    if (!made || out.samples.empty()) {
        error = "generator <" + recipe.make + "> made no sound";
        return false;
    }
    for (float& v : out.samples) {
        if (!std::isfinite(v)) v = 0.0f;
        v = std::max(-1.0f, std::min(1.0f, v));
    }
    return true;
}

}  // namespace datagen
