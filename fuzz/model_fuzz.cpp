// libFuzzer target for the model archive reader: the input is the archive.
// Every model its directory names (up to 16, plus a name that is not there)
// is read; a model that loads is walked frame by frame the way drawing
// walks it, so every list the reader built is touched.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Model.h"

namespace {

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

std::vector<std::string> NamesIn(const uint8_t* data, size_t size) {
    std::vector<std::string> names = {"body", "missing"};
    if (size < 8) return names;
    uint32_t directory = U32(data + size - 4);
    if (directory > size - 8) return names;
    uint32_t count = U32(data + directory);
    size_t at = directory + 4;
    for (uint32_t i = 0; i < count && i < 16 && at + 68 <= size; ++i, at += 68) {
        size_t n = 0;
        while (n < 63 && data[at + n]) ++n;
        names.push_back(std::string(reinterpret_cast<const char*>(data + at), n));
    }
    return names;
}

float Touch(model3D* m) {
    float sum = 0;
    if (m->box) sum += m->box->min.x + m->box->max.y;
    for (uint32_t a = 0; a < m->animations.count; ++a) {
        animation& anim = m->animations[a];
        const unsigned frames = anim.FrameCount() < 64 ? anim.FrameCount() : 64;
        for (unsigned f = 0; f <= frames; ++f) {
            sum += anim.Transform(f, vertex(1, 2, 3), vertex(0.5f, 0.5f, 0)).x;
            if (mesh* me = anim.MeshAt(f)) {
                for (uint32_t i = 0; i < me->count; ++i) sum += me->vertices[i].y + me->coords[i].u;
            }
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    volatile float sink = 0;
    for (const std::string& name : NamesIn(data, size)) {
        char error[256];
        model3D* m = ReadQXRModel(data, size, name.c_str(), error, sizeof(error));
        if (m) sink = sink + Touch(m);
        delete m;
    }
    (void)sink;
    return 0;
}
