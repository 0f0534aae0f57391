/*
 * Takes an animation and a time to a deformed mesh in stages: keys are sampled into a pose, a pose
 * can be mixed with a snapshot, the pose becomes absolute and skin matrices, and these move the
 * vertices. Poses and matrices are indexed by skeleton bone, keys by position in the animation's
 * bone table. Matrices act on row vectors, with the translation in elements 12 to 14. The jobs
 * only borrow their arrays.
 */
#include "charsys/SkJobs.h"

#include <cmath>

namespace {

// Index of the key at or before frame position f, as the 16-bit frame
// number the key tables use: 0 for anything outside 0 .. frames - 1.
uint16_t KeyAt(float f, uint16_t frames) {
    // Negated comparisons let a NaN give 0 too; with 10 frames, 3.7 gives 3 and 10.0 gives 0.
    if (!(f >= 0.0f) || !(f < static_cast<float>(frames))) return 0;
    return static_cast<uint16_t>(floorf(f));
}

}  // namespace

bool SkSamplingJob::Validate() const {
    if (!animation || !pose) return false;
    if (animation->frameCount == 0 || !animation->keys || !animation->boneIndices) return false;
    for (uint16_t j = 0; j < animation->boneCount; ++j)
        if (animation->boneIndices[j] >= poseCount) return false;
    return true;
}

bool SkSamplingJob::Run() {
    finished = false;
    startShift = 0;
    if (!Validate()) return false;
    const cSkAnimation& a = *animation;
    const float duration = a.duration;
    float tau = std::isfinite(time) ? time : 0.0f;

    if (mode == PLAY_LOOP) {
        // Wraps into (0, duration]; counted, not stepped, so a long pause or
        // a tiny duration cannot stall the frame. A loop without duration
        // never wraps and shows its first key.
        if (duration > 0 && tau > duration) {
            // With duration 2 and time 5, k is ceil(2.5) - 1 = 2 and rest is 1; at time 4, k is 1
            // and rest is 2, so an exact multiple stays at the end.
            double k = std::ceil(static_cast<double>(tau) / duration) - 1.0;
            if (k < 1) k = 1;
            double rest = static_cast<double>(tau) - k * duration;
            // Rounding can put k one loop off; a single step brings rest back into range.
            if (rest > duration) {
                k += 1;
                rest -= duration;
            } else if (rest <= 0 && k > 1) {
                k -= 1;
                rest += duration;
            }
            finished = true;
            startShift = static_cast<float>(k * duration);
            tau = static_cast<float>(rest);
        }
    } else if (mode == PLAY_ONCE) {
        if (tau >= duration) {
            finished = true;
            for (uint16_t j = 0; j < a.boneCount; ++j) pose[a.boneIndices[j]] = a.keys[j][a.frameCount - 1];
            return true;
        }
    }

    const uint16_t frames = a.frameCount;
    float f = tau * frameRate;
    if (!std::isfinite(f)) f = 0;
    uint16_t i = KeyAt(f, frames);
    uint16_t next = static_cast<uint16_t>(i + 1);
    // The last key is followed by the first. At the end of a 5-frame loop f is 4 and next is 0, so
    // e is -4 and key 0 is shown in full.
    if (next == frames) next = 0;
    // e weighs key i and x weighs key next: f = 2.25 gives 0.75 and 0.25. A whole f shows its own
    // key alone, and a negative f is cut to the first key.
    float e = static_cast<float>(next) - f;
    float x = f - static_cast<float>(i);
    if (e > 0 && e < 1) {
        if (x <= 0) {
            e = 1;
            x = 0;
        } else if (x >= 1) {
            e = 0;
            x = 1;
        }
    } else if (e <= 0) {
        e = 0;
        x = 1;
    } else {
        e = 1;
        x = 0;
    }
    for (uint16_t j = 0; j < a.boneCount; ++j) {
        const sChBone& k0 = a.keys[j][i];
        const sChBone& k1 = a.keys[j][next];
        sChBone& p = pose[a.boneIndices[j]];
        p.position.x = e * k0.position.x + x * k1.position.x;
        p.position.y = e * k0.position.y + x * k1.position.y;
        p.position.z = e * k0.position.z + x * k1.position.z;
        gQuatSlerp(k0.rotation, k1.rotation, x, p.rotation);
    }
    return true;
}

// ---------------------------------------------------------------------------

bool SkBlendJob::Validate() const {
    // An empty index table may be null, but the pose arrays must exist even then, each with
    // poseCount entries, as one index addresses all three.
    if (!snapshot || !target || !pose || (indexCount && !boneIndices)) return false;
    for (uint32_t j = 0; j < indexCount; ++j)
        if (boneIndices[j] >= poseCount) return false;
    return true;
}

bool SkBlendJob::Run() {
    if (!Validate()) return false;
    const float w = weight, v = 1.0f - weight;
    // Each component is read before it is overwritten, so pose may be the same array as target or
    // snapshot; a bone listed twice is then mixed twice.
    for (uint32_t j = 0; j < indexCount; ++j) {
        uint16_t d = boneIndices[j];
        const sChBone& s = snapshot[d];
        const sChBone& t = target[d];
        pose[d].position.x = w * s.position.x + v * t.position.x;
        pose[d].position.y = w * s.position.y + v * t.position.y;
        pose[d].position.z = w * s.position.z + v * t.position.z;
        gQuatSlerp(s.rotation, t.rotation, v, pose[d].rotation);
    }
    return true;
}

// ---------------------------------------------------------------------------

void SkMakeBoneMat(t_float4x4& result, const t_float4x4& bind, const t_float4x4& absolute) {
    const float* B = bind.m;
    const float* A = absolute.m;
    float* out = result.m;
    // The inverse of a rigid rotation is its transpose, so B is read by columns; a scaled bind
    // would break this. The fourth column is left to the caller, and result must be neither input,
    // as both are still read after writing begins.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[4 * c + r] = B[4 * 0 + c] * A[4 * 0 + r] + B[4 * 1 + c] * A[4 * 1 + r] + B[4 * 2 + c] * A[4 * 2 + r];
    float u[3];
    // u is the bind translation turned by the inverse bind rotation. Without rotation, a bind at x
    // = 5 and an absolute at x = 7 give a translation of 2, so a vertex at 6 moves to 8.
    for (int c = 0; c < 3; ++c) u[c] = B[12] * B[4 * c] + B[13] * B[4 * c + 1] + B[14] * B[4 * c + 2];
    for (int r = 0; r < 3; ++r) out[12 + r] = A[12 + r] - (u[0] * A[r] + u[1] * A[4 + r] + u[2] * A[8 + r]);
}

bool SkBoneMatrixJob::Validate() const { return boneCount == 0 || (pose && bones && out); }

bool SkBoneMatrixJob::Run() {
    if (!Validate()) return false;
    for (uint32_t j = 0; j < boneCount; ++j) {
        // The pose is already absolute, with no parent chain, so bone order does not matter; the
        // skin matrix reads this result and must follow it.
        gPosQuat2Matrix(pose[j].position, pose[j].rotation, out[j].absolute);
        SkMakeBoneMat(out[j].skin, bones[j].bind, out[j].absolute);
        out[j].skin.m[3] = out[j].skin.m[7] = out[j].skin.m[11] = 0;
        out[j].skin.m[15] = 1;
    }
    return true;
}

// ---------------------------------------------------------------------------

SkSkinningJob SkSkinningJob::ForSkin(cSkin& skin, const SkBoneMatrices* matrices, uint32_t matrixCount) {
    SkSkinningJob job;
    job.matrices = matrices;
    job.matrixCount = matrixCount;
    job.vertexCount = skin.vertexCount;
    job.bindPositions = skin.bindPositions;
    job.bindNormals = skin.bindNormals;
    job.positionSplats = skin.positionSplats[0] ? skin.positionSplats : nullptr;
    job.normalSplats = skin.normalSplats[0] ? skin.normalSplats : nullptr;
    job.linkCounts = skin.linkCounts;
    job.boneIndices = skin.boneIndices;
    job.weights = skin.weights;
    job.highestBone = skin.highestBone;
    job.outPositions = skin.positions;
    job.outNormals = skin.normals;
    return job;
}

bool SkSkinningJob::Validate() const {
    if (vertexCount == 0) return true;
    if (!bindPositions || !outPositions || !linkCounts || !boneIndices || !weights) return false;
    if (bindNormals && !outNormals) return false;
    // One comparison stands in for a scan of all links, so highestBone must be kept in step with
    // the link lists; with -1 no matrices are needed.
    if (highestBone >= 0 && (!matrices || static_cast<uint32_t>(highestBone) >= matrixCount)) return false;
    return true;
}

bool SkSkinningJob::ValidateVector() const {
    if (!Validate()) return false;
    if (vertexCount == 0) return true;
    if (!positionSplats || !positionSplats[0] || !positionSplats[1] || !positionSplats[2]) return false;
    if (bindNormals && (!normalSplats || !normalSplats[0] || !normalSplats[1] || !normalSplats[2])) return false;
    return true;
}

bool SkSkinningJob::Run() {
    if (!Validate()) return false;
    const bool withNormals = bindNormals != nullptr;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        t_float3& p = outPositions[i];
        // The sum starts at zero, so a vertex without links ends at the origin, and the output
        // must not be the bind array, which is read afterwards.
        p = t_float3{0, 0, 0};
        const t_float3& b = bindPositions[i];
        const uint16_t n = linkCounts[i];
        const uint16_t* bones = boneIndices[i];
        const float* w = weights[i];
        if (withNormals) outNormals[i] = t_float3{0, 0, 0};
        for (uint16_t k = 0; k < n; ++k) {
            // A skipped link loses its weight; the other links are not scaled up to make up for
            // it.
            if (bones[k] >= matrixCount) continue;
            const float* M = matrices[bones[k]].skin.m;
            p.x += w[k] * (M[0] * b.x + M[4] * b.y + M[8] * b.z + M[12]);
            p.y += w[k] * (M[1] * b.x + M[5] * b.y + M[9] * b.z + M[13]);
            p.z += w[k] * (M[2] * b.x + M[6] * b.y + M[10] * b.z + M[14]);
            if (withNormals) {
                const t_float3& nb = bindNormals[i];
                t_float3& no = outNormals[i];
                no.x += w[k] * (M[0] * nb.x + M[4] * nb.y + M[8] * nb.z);
                no.y += w[k] * (M[1] * nb.x + M[5] * nb.y + M[9] * nb.z);
                no.z += w[k] * (M[2] * nb.x + M[6] * nb.y + M[10] * nb.z);
            }
        }
    }
    return true;
}
