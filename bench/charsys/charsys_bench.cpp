// The character system's hot paths: skinning a mesh on the scalar and the
// SSE path (items are vertex influences), and one frame of three contestants
// of the generated data (sampling, blending, bone matrices, skinning).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "charsys/CharSys.h"
#include "charsys/SkCharacter.h"
#include "charsys/SkJobs.h"

namespace {

// A mesh of n vertices with two weighted links each over 19 bones, posed.
struct Mesh {
    // ForSkin receives the raw data pointer of matrices, so the vector must not be resized while a
    // job built on it is in use.
    cSkin skin;
    std::vector<SkBoneMatrices> matrices;
    uint64_t influences = 0;

    // The generator has a fixed seed, so the scalar and the SSE benchmark skin the same mesh for
    // the same n and their times can be compared.
    explicit Mesh(uint32_t n) {
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> coord(-1, 1), w(0.2f, 0.8f);
        skin.SetDataSize(n, 0, cSkin::HAS_NORMALS);
        for (uint32_t i = 0; i < n; ++i) {
            skin.bindPositions[i] = t_float3{coord(gen), coord(gen), coord(gen)};
            skin.bindNormals[i] = t_float3{0, 0, 1};
            skin.SetBoneLinksNo(i, 2);
            // The first weight lies between 0.2 and 0.8 and the second is its complement: 0.3
            // gives 0.3 and 0.7. Both links count and the pair sums to 1.
            float a = w(gen);
            // The remainder keeps indices within 0 to 18, one for each of the 19 matrices; both
            // links may land on the same bone.
            skin.boneIndices[i][0] = static_cast<uint16_t>(gen() % 19);
            skin.boneIndices[i][1] = static_cast<uint16_t>(gen() % 19);
            skin.weights[i][0] = a;
            skin.weights[i][1] = 1 - a;
            influences += 2;
        }
        skin.BuildSplats();
        skin.RecordHighestBone();
        matrices.resize(19);
        for (SkBoneMatrices& m : matrices) {
            // The sine of a value within -1 to 1 stays below 0.85 in size, so the root's argument
            // never drops below about 0.29. As s² + c² = 1, the quaternion has unit length.
            float s = sinf(coord(gen)), c = sqrtf(1 - s * s);
            gPosQuat2Matrix(t_float3{coord(gen), coord(gen), coord(gen)}, t_quat{0, s, 0, c}, m.absolute);
            t_float4x4 bind;
            gPosQuat2Matrix(t_float3{coord(gen), 0, 0}, t_quat{0, 0, 0, 1}, bind);
            SkMakeBoneMat(m.skin, bind, m.absolute);
            // Whatever these four elements held is overwritten, which leaves each skin matrix
            // exactly affine.
            m.skin.m[3] = m.skin.m[7] = m.skin.m[11] = 0;
            m.skin.m[15] = 1;
        }
    }
};

void BM_SkinningScalar(benchmark::State& state) {
    Mesh mesh(static_cast<uint32_t>(state.range(0)));
    SkSkinningJob job = SkSkinningJob::ForSkin(mesh.skin, mesh.matrices.data(), 19);
    for (auto _ : state) {
        job.Run();
        // Makes the compiler assume that memory is read here, so the skinned output cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    // An item is one influence, two per vertex: 4096 vertices give 8192 items per iteration.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mesh.influences));
}
BENCHMARK(BM_SkinningScalar)->Arg(4096)->Arg(65536);

void BM_SkinningSSE(benchmark::State& state) {
    Mesh mesh(static_cast<uint32_t>(state.range(0)));
    SkSkinningJob job = SkSkinningJob::ForSkin(mesh.skin, mesh.matrices.data(), 19);
    // RunVector is reached only once this check has passed; otherwise the run is reported as an
    // error and not timed.
    if (!job.ValidateVector()) {
        state.SkipWithError("no vector path on this processor");
        return;
    }
    for (auto _ : state) {
        job.RunVector();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mesh.influences));
}
BENCHMARK(BM_SkinningSSE)->Arg(4096)->Arg(65536);

// Three contestants of the generated data, each posed, faded and skinned
// once per frame, as the round screen does.
void BM_ThreeContestantsFrame(benchmark::State& state) {
    cCharSys& r = g_char_sys;
    r.Clear();
    // A load that reports success but brings no skin is refused too, since there would be nothing
    // to skin.
    if (r.LoadDataFromDir(ZANTRIO_BINARY_DIR "/ZantrioData/data/Characters") < 0 || !r.GetSkElemsNo(SK_SKIN)) {
        state.SkipWithError("no generated characters");
        return;
    }
    // The column is the slot number given to SetSkin, and a null entry leaves that slot unset.
    // Each row names five skins.
    const char* const looks[3][6] = {
        {"hi_m_hair1", "hi_m_body_head", "hi_m_body_hands", "hi_m_body_torso", "hi_m_facehair2", nullptr},
        {"hi_f_hair2", "hi_f_body_head", "hi_f_body_hands", "hi_f_body_torso", nullptr, "hi_f_glasses1"},
        {"hi_m_hair4", "hi_m_body_head", "hi_m_body_hands", "hi_m_body_torso", nullptr, "hi_m_glasses1"}};
    const char* const playing[3] = {"avatar_idle_02", "clap", "spin_fast"};
    cSkCharacter characters[3];
    uint64_t vertices = 0;
    for (int i = 0; i < 3; ++i) {
        characters[i].SetSkeleton(static_cast<cSkeleton*>(r.GetSkElem(SK_SKELETON, 0u)));
        for (int s = 0; s < 6; ++s)
            if (looks[i][s]) {
                cSkin* skin = static_cast<cSkin*>(r.GetSkElem(SK_SKIN, looks[i][s]));
                characters[i].SetSkin(s, skin);
                // Only skins that were found add to the count.
                if (skin) vertices += skin->vertexCount;
            }
        characters[i].PlayAnimation(static_cast<cSkAnimation*>(r.GetSkElem(SK_ANIMATION, playing[i])), PLAY_LOOP, 0,
                                    -1);
    }
    float t = 0;
    int frame = 0;
    for (auto _ : state) {
        // The clock advances by a fixed 1/60 second per iteration, whatever time the iteration
        // really takes, so the animation does not depend on the machine's speed.
        t += 1.0f / 60;
        // Every two seconds a new gesture cross-fades in.
        if (++frame % 120 == 0)
            characters[frame / 120 % 3].PlayAnimation(
                static_cast<cSkAnimation*>(r.GetSkElem(SK_ANIMATION, playing[frame / 120 % 3])), PLAY_LOOP, -1, 0.5f);
        for (cSkCharacter& c : characters) c.ProcessAnimation(t);
        benchmark::ClobberMemory();
    }
    // This is the total over the three characters, which is what one frame handles, so it is not
    // divided by the iterations.
    state.counters["vertices"] = static_cast<double>(vertices);
    r.Clear();
}
BENCHMARK(BM_ThreeContestantsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
