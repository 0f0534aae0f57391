// The resource paths that run per load or per frame: reading a model out of
// a model archive, padding a decoded image, and stepping 3D objects.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Res.h"
#include "engine/Video.h"

namespace {

// Writes the least significant byte first whatever the host's byte order: 0x01020304 goes out as
// 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The bits are copied with memcpy because reading a float through an integer pointer is undefined;
// PutU32 then fixes their byte order.
void PutFloat(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    memcpy(&bits, &f, 4);
    PutU32(out, bits);
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// One model "grid": one animation of `frames` frames, each frame its own
// mesh of a side x side grid of quads (two triangles each).
std::vector<uint8_t> GridArchive(int side, int frames) {
    std::vector<uint8_t> out;
    PutU32(out, 1);  // animations
    // The name field is 64 zero-filled bytes at offset 4, so the four letters copied in next are
    // followed by a terminating zero.
    out.resize(out.size() + 64, 0);
    memcpy(&out[4], "wave", 4);
    PutU32(out, static_cast<uint32_t>(frames));
    PutU32(out, static_cast<uint32_t>(frames));
    // A row of side quads needs side + 1 points: side 8 gives 81 vertices and 128 triangles.
    // Indices are 16-bit, so n * n must not exceed 65536, which limits side to 255.
    const int n = side + 1;
    for (int f = 0; f < frames; ++f) {
        PutU32(out, static_cast<uint32_t>(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                PutFloat(out, static_cast<float>(x));
                PutFloat(out, static_cast<float>(y));
                // The frame number is the depth, so no two frames hold the same mesh.
                PutFloat(out, static_cast<float>(f));
            }
        // Collected apart because the same indices are written twice, after the positions and
        // after the texture coordinates. That works because both lists run row by row over the
        // same n * n points.
        std::vector<uint8_t> faces;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Corners go round the quad, and both triangles share the diagonal a-c. With side
                // 8 the first quad is 0, 1, 10, 9, giving 0 1 10 and 0 10 9.
                uint16_t a = static_cast<uint16_t>(y * n + x), b = static_cast<uint16_t>(a + 1),
                         c = static_cast<uint16_t>(a + n + 1), d = static_cast<uint16_t>(a + n);
                for (uint16_t i : {a, b, c, a, c, d}) PutU16(faces, i);
            }
        PutU32(out, static_cast<uint32_t>(side * side * 2));
        out.insert(out.end(), faces.begin(), faces.end());
        PutU32(out, static_cast<uint32_t>(n * n));
        for (int i = 0; i < n * n; ++i) {
            // Column and row scaled to 0..1; for side 8, point 10 is column 1, row 1, so both
            // values are 0.125.
            PutFloat(out, static_cast<float>(i % n) / side);
            PutFloat(out, static_cast<float>(i / n) / side);
        }
        PutU32(out, static_cast<uint32_t>(side * side * 2));
        out.insert(out.end(), faces.begin(), faces.end());
    }
    for (int keys = 0; keys < 3; ++keys) PutU32(out, 0);
    // Taken before the directory is written, so it is the directory's own offset: 31808 for side 8
    // and 10 frames.
    const uint32_t directory = static_cast<uint32_t>(out.size());
    PutU32(out, 1);
    // Kept as an index, since the resize may move the buffer and leave a pointer dangling.
    size_t name = out.size();
    out.resize(name + 64, 0);
    memcpy(&out[name], "grid", 4);
    // The model's data starts at offset 0, the front of the archive.
    PutU32(out, 0);
    // The last four bytes repeat where the directory starts.
    PutU32(out, directory);
    return out;
}

// The archive is built before timing starts; freeing the model is part of the measured time.
void BM_ReadModel(benchmark::State& state) {
    const std::vector<uint8_t> archive = GridArchive(static_cast<int>(state.range(0)), 10);
    for (auto _ : state) {
        model3D* m = ReadQXRModel(archive.data(), archive.size(), "grid");
        benchmark::DoNotOptimize(m);
        delete m;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(archive.size()));
}
BENCHMARK(BM_ReadModel)->Arg(8)->Arg(64);

void BM_PadImage(benchmark::State& state) {
    const uint32_t w = 1000, h = 600, pw = 1024, ph = 1024;
    // PadImage gets a single pointer, so the buffer has the padded size from the start: 4194304
    // bytes, of which the image needs 2400000.
    std::vector<uint8_t> pixels(static_cast<size_t>(pw) * ph * 4, 7);
    for (auto _ : state) {
        PadImage(pixels.data(), w, h, pw, ph, 4);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PadImage);

// A screenful of animated objects stepped once per video frame.
void BM_StepObjects(benchmark::State& state) {
    const std::vector<uint8_t> archive = GridArchive(1, 10);
    // One model serves all 200 objects, so it is deleted only after them.
    model3D* m = ReadQXRModel(archive.data(), archive.size(), "grid");
    std::vector<object3D*> objects;
    for (int i = 0; i < 200; ++i) {
        object3D* o = new object3D();
        o->model = m;  // kind 0: the object does not free it
        o->SetAnimation("wave", ANIM_LOOP, 0);
        objects.push_back(o);
    }
    // VIDEO is shared with the other benchmarks here, so it is reset before this one sets its
    // frame time.
    VIDEO.Reset();
    VIDEO.frameTime = 1.0f / 35;
    for (auto _ : state) {
        ++VIDEO.frameCount;
        for (object3D* o : objects) benchmark::DoNotOptimize(o->UpdateAnimation());
    }
    // Counts objects, not frames: 200 items per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
    for (object3D* o : objects) delete o;
    delete m;
}
BENCHMARK(BM_StepObjects);

// The same screenful drawn through the counting backend: what the drawing
// seam and the matrix walk cost per object, without a display.
void BM_DrawObjectsThroughTheNullBackend(benchmark::State& state) {
    const std::vector<uint8_t> archive = GridArchive(static_cast<int>(state.range(0)), 10);
    model3D* m = ReadQXRModel(archive.data(), archive.size(), "grid");
    tex2D texture;
    texture.u = texture.v = 1;
    std::vector<object3D*> objects;
    for (int i = 0; i < 200; ++i) {
        object3D* o = new object3D();
        o->model = m;
        o->texture = &texture;
        o->SetAnimation("wave", ANIM_LOOP, 0);
        objects.push_back(o);
    }
    VIDEO.Reset();
    VIDEO.frameTime = 1.0f / 35;
    draw::NullBackend backend;
    // Declared after the backend, so it is destroyed first and never outlives what it points to.
    draw::ScopedBackend scoped(&backend);
    for (auto _ : state) {
        ++VIDEO.frameCount;
        for (object3D* o : objects) benchmark::DoNotOptimize(o->Draw());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
    // The backend's count runs over the whole loop, so dividing by the iterations gives the
    // average for one frame.
    state.counters["draws/frame"] =
        static_cast<double>(backend.counts.draws) / static_cast<double>(state.iterations());
    for (object3D* o : objects) {
        // The texture is a local variable shared by all the objects, so each one lets go of it
        // before being deleted.
        o->texture = nullptr;
        delete o;
    }
    delete m;
}
// Sides 1 and 16 give 2 and 512 triangles per object, which separates the cost per object from the
// cost of mesh size.
BENCHMARK(BM_DrawObjectsThroughTheNullBackend)->Arg(1)->Arg(16);

}  // namespace
