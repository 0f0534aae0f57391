// Reads back what a real window drew, for the tests that check pixels:
// the frame as RGB rows from the top, also written as a PNG when
// ZANTRIO_SHOT_DIR names a folder (to look at what a test saw).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datagen/png_writer.h"
#include "engine/draw/gl/gl.h"

namespace test {

// The frame as OpenGL holds it: RGBA rows from the bottom, once drawing
// has finished.
inline std::vector<unsigned char> ReadRgba(int width, int height) {
    glFinish();
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

inline std::vector<uint8_t> ReadFrame(int width, int height, const std::string& shotName) {
    const std::vector<unsigned char> rgba = ReadRgba(width, height);
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = height - 1; y >= 0; --y)  // GL rows go bottom up
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            rgb.insert(rgb.end(), p, p + 3);
        }
    if (const char* dir = getenv("ZANTRIO_SHOT_DIR")) {
        std::vector<uint8_t> png = datagen::EncodePNG8(width, height, 3, rgb);
        if (FILE* f = fopen((std::string(dir) + "/" + shotName + ".png").c_str(), "wb")) {
            fwrite(png.data(), 1, png.size(), f);
            fclose(f);
        }
    }
    return rgb;
}

}  // namespace test
