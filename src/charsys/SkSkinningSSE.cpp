// The vector skinning path: every bind position and normal is kept as three
// splat records (x, x, x, x), (y, y, y, y), (z, z, z, z), so a vertex is
// moved by a matrix with three products and three sums on whole columns.
#include "charsys/SkJobs.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define ZANTRIO_HAVE_SSE 1
#endif

bool SkSkinningJob::VectorAvailable() {
#if ZANTRIO_HAVE_SSE
    // GCC's documentation asks for this call before __builtin_cpu_supports when the query may run
    // ahead of the static constructors.
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse");
#else
    return false;
#endif
}

bool SkSkinningJob::RunVector() {
#if ZANTRIO_HAVE_SSE
    if (!ValidateVector()) return false;
    // The splat tables are looked up only when there are vertices; with a count of 0 the loop
    // never reads these pointers.
    const t_splat* PX = vertexCount ? positionSplats[0] : nullptr;
    const t_splat* PY = vertexCount ? positionSplats[1] : nullptr;
    const t_splat* PZ = vertexCount ? positionSplats[2] : nullptr;
    const bool withNormals = bindNormals != nullptr;
    const t_splat* NX = withNormals ? normalSplats[0] : nullptr;
    const t_splat* NY = withNormals ? normalSplats[1] : nullptr;
    const t_splat* NZ = withNormals ? normalSplats[2] : nullptr;
    alignas(16) float lanes[4];
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const __m128 px = _mm_load_ps(PX[i].v), py = _mm_load_ps(PY[i].v), pz = _mm_load_ps(PZ[i].v);
        __m128 nx = _mm_setzero_ps(), ny = nx, nz = nx;
        if (withNormals) {
            nx = _mm_load_ps(NX[i].v);
            ny = _mm_load_ps(NY[i].v);
            nz = _mm_load_ps(NZ[i].v);
        }
        // Both sums start at zero, so a vertex without a usable link ends up at the origin.
        __m128 pos = _mm_setzero_ps(), nor = _mm_setzero_ps();
        const uint16_t n = linkCounts[i];
        const uint16_t* bones = boneIndices[i];
        const float* w = weights[i];
        for (uint16_t k = 0; k < n; ++k) {
            // A link to a bone outside the matrix table is dropped, and the remaining weights are
            // not scaled up to make good its share.
            if (bones[k] >= matrixCount) continue;
            const float* M = matrices[bones[k]].skin.m;
            // _mm_load_ps needs 16-byte alignment; t_float4x4 is alignas(16), so its four columns
            // start at multiples of 16.
            const __m128 g0 = _mm_load_ps(M), g1 = _mm_load_ps(M + 4), g2 = _mm_load_ps(M + 8),
                         g3 = _mm_load_ps(M + 12);
            const __m128 s = _mm_set1_ps(w[k]);
            // Lanes 0 to 2 of v become the moved x, y and z. Two links of weight 0.5 that move x
            // to 2 and to 4 blend to 3.
            __m128 v = _mm_add_ps(_mm_mul_ps(px, g0), _mm_mul_ps(py, g1));
            v = _mm_add_ps(v, _mm_add_ps(_mm_mul_ps(pz, g2), g3));
            pos = _mm_add_ps(pos, _mm_mul_ps(v, s));
            if (withNormals) {
                // Translation column g3 is left out because a normal is a direction. The blended
                // normal is not brought back to unit length here.
                __m128 u = _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, g0), _mm_mul_ps(ny, g1)), _mm_mul_ps(nz, g2));
                nor = _mm_add_ps(nor, _mm_mul_ps(u, s));
            }
        }
        // A store writes four floats but a t_float3 holds three, so the result goes through lanes
        // rather than over the next vertex.
        _mm_store_ps(lanes, pos);
        outPositions[i] = t_float3{lanes[0], lanes[1], lanes[2]};
        if (withNormals) {
            _mm_store_ps(lanes, nor);
            outNormals[i] = t_float3{lanes[0], lanes[1], lanes[2]};
        }
    }
    return true;
#else
    return false;
#endif
}
