// Small helpers of the character system's tests: element files written to a
// temporary folder, a standard little skeleton, animation and skin.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "charsys/CharSys.h"
#include "charsys/SkCharacter.h"
#include "datagen/element_writer.h"

namespace sktest {

inline std::string TempFolder() {
    char pattern[] = "/tmp/zantrio_sk_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

inline std::string WriteTemp(const std::string& folder, const std::string& name, const datagen::Bytes& bytes) {
    std::string path = folder + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
        if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}

// Loads bytes as one element file into the registry.
inline int LoadBytes(cCharSys& registry, const datagen::Bytes& bytes) {
    FILE* f = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!f) {
        f = tmpfile();
        fwrite(bytes.data(), 1, bytes.size(), f);
        rewind(f);
    }
    int r = registry.LoadDataFromStream(f);
    fclose(f);
    return r;
}

inline t_quat Turn(float x, float y, float z, float angle) {
    float s = sinf(angle / 2);
    return t_quat{x * s, y * s, z * s, cosf(angle / 2)};
}

inline std::vector<datagen::SkeletonBone> Bones(int n) {
    std::vector<datagen::SkeletonBone> bones(n);
    for (int i = 0; i < n; ++i) {
        bones[i].position = t_float3{0, static_cast<float>(i), 0};
        bones[i].rotation = t_quat{0, 0, 0, 1};
    }
    return bones;
}

// An animation of the given bones whose key k of bone j sits at x = k
// (and y = j), unrotated.
inline datagen::AnimationData Ramp(std::vector<uint16_t> bones, uint16_t frames, float duration) {
    datagen::AnimationData a;
    a.duration = duration;
    a.boneIndices = bones;
    a.frames = frames;
    a.keys.assign(bones.size(), std::vector<sChBone>(frames));
    for (size_t j = 0; j < bones.size(); ++j)
        for (uint16_t k = 0; k < frames; ++k)
            a.keys[j][k] = sChBone{t_float3{static_cast<float>(k), static_cast<float>(j), 0}, t_quat{0, 0, 0, 1}};
    return a;
}

// A triangle whose vertices are bound rigidly to bone 0.
inline datagen::SkinData Triangle(uint16_t bone = 0) {
    datagen::SkinData s;
    s.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    s.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    s.texCoords = {0, 0, 1, 0, 0, 1};
    s.indices = {0, 1, 2};
    s.links = {{{bone, 1}}, {{bone, 1}}, {{bone, 1}}};
    return s;
}

}  // namespace sktest
