// Writes the character system's element files (.ske, .ska, .ski): a 16-byte
// blank-padded type tag, a 16-bit name length and the name, then the body of
// the kind, all little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charsys/SkMath.h"
#include "datagen/dataset.h"

namespace datagen {

struct SkeletonBone {
    t_float3 position;
    t_quat rotation;
    uint16_t link = 0;
    std::vector<uint16_t> children;
};

struct AnimationData {
    float duration = 1;
    uint8_t flag = 1;
    std::vector<uint16_t> boneIndices;
    // keys[bone][frame]
    std::vector<std::vector<sChBone>> keys;
    uint16_t frames = 0;
};

struct SkinLink {
    uint16_t bone;
    float weight;
};

struct SkinData {
    std::vector<t_float3> positions;
    std::vector<t_float3> normals;     // empty or one per vertex
    std::vector<float> colors;         // empty or four per vertex
    std::vector<float> texCoords;      // empty or two per vertex (v as drawn, minus 1 on file)
    std::vector<uint32_t> indices;
    std::string texture;
    std::vector<std::vector<SkinLink>> links;  // one list per vertex
};

class ElementWriter {
public:
    void Skeleton(const std::string& name, const std::vector<SkeletonBone>& bones);
    void Animation(const std::string& name, const AnimationData& a);
    void Skin(const std::string& name, const SkinData& s);
    // The raw pieces, for hostile files in tests.
    void Header(const char* tag, const std::string& name);
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void F32(float v);

    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace datagen
