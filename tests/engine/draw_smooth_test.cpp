// Which images are drawn by their nearest texel: opaque ones whose
// neighbouring pixels never step by more than kSmoothStep.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"

namespace {

// An RGB image of w x h whose red channel ramps by step per column and
// whose green channel ramps by rowStep per row.
std::vector<uint8_t> Ramp(int w, int h, int step, int rowStep) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[3 * (static_cast<size_t>(y) * w + x)];
            q[0] = static_cast<uint8_t>(x * step);
            q[1] = static_cast<uint8_t>(y * rowStep);
            q[2] = 90;
        }
    return p;
}

TEST(SmoothImage, OnlyOpaqueImagesWithoutAVisibleStepAreSmooth) {
    const int s = draw::kSmoothStep;
    const struct {
        const char* what;
        std::vector<uint8_t> pixels;
        int32_t format;
        bool smooth;
    } cases[] = {
        {"ramps of the largest step", Ramp(8, 6, s, s), draw::kRGB, true},
        {"flat", Ramp(8, 6, 0, 0), draw::kRGB, true},
        {"one more across", Ramp(8, 6, s + 1, 0), draw::kRGB, false},
        {"one more down", Ramp(8, 6, 0, s + 1), draw::kRGB, false},
        {"with alpha, though flat", std::vector<uint8_t>(8 * 6 * 4, 200), draw::kRGBA, false},
    };
    for (const auto& c : cases) EXPECT_EQ(draw::IsSmoothImage(c.pixels.data(), 8, 6, c.format), c.smooth) << c.what;
    EXPECT_FALSE(draw::IsSmoothImage(nullptr, 8, 6, draw::kRGB));

    // A single sharp pixel anywhere, even the last, makes an image sharp.
    std::vector<uint8_t> speck = Ramp(8, 6, 0, 0);
    speck[speck.size() - 1] = 255;
    EXPECT_FALSE(draw::IsSmoothImage(speck.data(), 8, 6, draw::kRGB));
}

TEST(SmoothImage, TheCountingBackendCountsTheUploadsDrawnByTheirNearestTexel) {
    draw::NullBackend backend;
    const std::vector<uint8_t> smooth = Ramp(4, 4, 1, 1), sharp = Ramp(4, 4, 60, 0);
    backend.UploadTexture(backend.CreateTexture(), 4, 4, draw::kRGB, smooth.data());
    backend.UploadTexture(backend.CreateTexture(), 4, 4, draw::kRGB, sharp.data());
    EXPECT_EQ(backend.counts.uploads, 2u);
    EXPECT_EQ(backend.counts.nearestUploads, 1u);
}

}  // namespace
