// The character system's computations as small jobs with plain inputs and
// outputs: sampling an animation into a pose, cross-fading two poses,
// building the bone matrices of a pose, and skinning a mesh (a scalar path
// and a vector path that must agree). Each job's Validate() says whether
// its inputs are acceptable; Run() refuses (false) what Validate refuses
// and does nothing else. A character gathers their inputs; tests and
// benchmarks call them directly.
#pragma once

#include <cstdint>

#include "charsys/SkElements.h"

enum E_PLAY_ANIMATION { PLAY_ONCE = 0, PLAY_LOOP = 1 };

// The skin matrix and the absolute matrix of one bone, side by side.
struct alignas(16) SkBoneMatrices {
    t_float4x4 skin;
    t_float4x4 absolute;
};

// Samples an animation at time `time` (seconds from its start) into the
// pose entries its index table names, with the end rule of the mode: a loop
// wraps (and reports how far its start moved), a play-once animation past
// its end holds its last key.
struct SkSamplingJob {
    const cSkAnimation* animation = nullptr;
    float frameRate = 0;  // keys per second: (frames - 1) / duration
    int mode = PLAY_LOOP;
    float time = 0;
    sChBone* pose = nullptr;
    uint32_t poseCount = 0;

    // Results of Run.
    bool finished = false;    // the once rule held the end, or the loop wrapped
    float startShift = 0;     // seconds the loop rule moved the start forward

    // Refused: no animation, no keys, a driven bone beyond the pose, no pose.
    bool Validate() const;
    bool Run();
};

// pose[d] = w * snapshot[d] + (1 - w) * target[d] (rotations by slerp) for
// every bone d of the index table; other bones keep their pose.
struct SkBlendJob {
    const sChBone* snapshot = nullptr;
    const sChBone* target = nullptr;
    const uint16_t* boneIndices = nullptr;
    uint32_t indexCount = 0;
    float weight = 1;  // of the snapshot
    sChBone* pose = nullptr;
    uint32_t poseCount = 0;

    bool Validate() const;
    bool Run();
};

// Absolute matrix of every bone from its pose, then its skin matrix: the
// inverse of the (rigid) bind matrix followed by the absolute matrix.
struct SkBoneMatrixJob {
    const sChBone* pose = nullptr;
    const sSkBone* bones = nullptr;  // the skeleton's bind matrices
    uint32_t boneCount = 0;
    SkBoneMatrices* out = nullptr;

    bool Validate() const;
    bool Run();
};

// out = the skin matrix of a bone with bind matrix `bind` posed at `absolute`.
void SkMakeBoneMat(t_float4x4& out, const t_float4x4& bind, const t_float4x4& absolute);

// Moves every vertex of a mesh by the weighted sum of its bones' skin
// matrices (normals without translation). Weights are used as stored.
struct SkSkinningJob {
    const SkBoneMatrices* matrices = nullptr;
    uint32_t matrixCount = 0;
    uint32_t vertexCount = 0;
    const t_float3* bindPositions = nullptr;
    const t_float3* bindNormals = nullptr;            // optional
    const t_splat* const* positionSplats = nullptr;   // three arrays; the vector path only
    const t_splat* const* normalSplats = nullptr;     // three arrays, with normals
    const uint16_t* linkCounts = nullptr;
    const uint16_t* const* boneIndices = nullptr;
    const float* const* weights = nullptr;
    int32_t highestBone = -1;  // highest bone index of any link
    t_float3* outPositions = nullptr;
    t_float3* outNormals = nullptr;  // with bind normals

    // The job for a skin's own arrays.
    static SkSkinningJob ForSkin(cSkin& skin, const SkBoneMatrices* matrices, uint32_t matrixCount);

    // Refused: a link to a bone beyond the matrices, missing arrays.
    bool Validate() const;
    bool ValidateVector() const;  // also needs the splat arrays
    bool Run();
    bool RunVector();  // the SSE path; false where it cannot run
    // True when this processor runs the vector path.
    static bool VectorAvailable();
};
