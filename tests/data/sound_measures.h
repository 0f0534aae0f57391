// Measures of a sound's samples (mono, float -1..1) as a listener hears them:
// the share of a band's energy that sits on one pitch, the longest quiet
// stretch, the level of windows in decibels.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace soundmeasure {

// In-place radix-2 transform; the size must be a power of two.
inline void Transform(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The power spectrum averaged over half-overlapping Hann windows of `size`
// samples (bin k at k * rate / size Hz).
inline std::vector<double> AverageSpectrum(const std::vector<float>& s, size_t size) {
    std::vector<double> power(size / 2 + 1, 0.0);
    std::vector<std::complex<double>> a(size);
    int windows = 0;
    for (size_t from = 0; from + size <= s.size(); from += size / 2, ++windows) {
        for (size_t i = 0; i < size; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(size));
            a[i] = s[from + i] * hann;
        }
        Transform(a);
        for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(a[k]);
    }
    if (windows) for (double& p : power) p /= windows;
    return power;
}

// The share of the energy between `low` and `high` Hz that lies within
// `width` Hz of the strongest frequency of that band (a hum on one pitch
// gives a large share; voices of many pitches a small one). Bins of 2.7 Hz
// (8192 at 22050 Hz).
inline double OnePitchShare(const std::vector<float>& s, int rate, double low = 100, double high = 1000,
                            double width = 10) {
    const size_t size = 8192;
    std::vector<double> p = AverageSpectrum(s, size);
    const double bin = double(rate) / double(size);
    size_t a = size_t(std::ceil(low / bin)), b = std::min(p.size() - 1, size_t(std::floor(high / bin)));
    double total = 0;
    size_t peak = a;
    for (size_t k = a; k <= b; ++k) {
        total += p[k];
        if (p[k] > p[peak]) peak = k;
    }
    double near = 0;
    for (size_t k = a; k <= b; ++k)
        if (std::fabs(double(k) - double(peak)) * bin <= width) near += p[k];
    return total > 0 ? near / total : 0;
}

// The level of each window of `seconds`, in dB relative to full scale (RMS).
inline std::vector<double> WindowLevels(const std::vector<float>& s, int rate, double seconds) {
    const size_t n = std::max<size_t>(1, size_t(seconds * rate));
    std::vector<double> levels;
    for (size_t from = 0; from + n <= s.size(); from += n) {
        double sum = 0;
        for (size_t i = from; i < from + n; ++i) sum += double(s[i]) * s[i];
        levels.push_back(10.0 * std::log10(sum / double(n) + 1e-20));
    }
    return levels;
}

// The longest run of 10 ms windows quieter than `below` dB under the
// loudest window, in seconds.
inline double LongestQuiet(const std::vector<float>& s, int rate, double below = 40) {
    std::vector<double> levels = WindowLevels(s, rate, 0.01);
    if (levels.empty()) return 0;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    int run = 0, longest = 0;
    for (double l : levels) {
        run = l < loudest - below ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * 0.01;
}

// How long the sound stays more than `below` dB under its loudest 10 ms
// window at its end, in seconds (whole windows).
inline double TrailingQuiet(const std::vector<float>& s, int rate, double below = 90) {
    std::vector<double> levels = WindowLevels(s, rate, 0.01);
    if (levels.empty()) return 0;
    const double loudest = *std::max_element(levels.begin(), levels.end());
    size_t run = 0;
    while (run < levels.size() && levels[levels.size() - 1 - run] < loudest - below) ++run;
    return double(run) * 0.01;
}

}  // namespace soundmeasure
