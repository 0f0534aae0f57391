/*
 * Serialises skeletons, animations and skins into one growing byte buffer, bytes_. Each record
 * starts with Header, followed by its counts and then the data they measure. Numbers go out low
 * byte first whatever the host's byte order, so the order of the calls is the file format.
 */
#include "datagen/element_writer.h"

#include <cstring>

namespace datagen {

void ElementWriter::U16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v & 0xff));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void ElementWriter::U32(uint32_t v) {
    // 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ElementWriter::F32(float v) {
    uint32_t bits;
    memcpy(&bits, &v, 4);
    U32(bits);
}

void ElementWriter::Header(const char* tag, const std::string& name) {
    char padded[16];
    memset(padded, ' ', sizeof(padded));
    size_t n = strlen(tag);
    // The tag fills 16 bytes without a terminator: "Skin1.00" is followed by eight spaces, and a
    // longer tag is cut.
    memcpy(padded, tag, n < 16 ? n : 16);
    bytes_.insert(bytes_.end(), padded, padded + 16);
    U16(static_cast<uint16_t>(name.size()));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
}

void ElementWriter::Skeleton(const std::string& name, const std::vector<SkeletonBone>& bones) {
    Header("Skeleton1.00", name);
    U16(static_cast<uint16_t>(bones.size()));
    for (const SkeletonBone& b : bones) {
        F32(b.position.x), F32(b.position.y), F32(b.position.z);
        F32(b.rotation.x), F32(b.rotation.y), F32(b.rotation.z), F32(b.rotation.w);
        U16(b.link);
        U16(static_cast<uint16_t>(b.children.size()));
        for (uint16_t c : b.children) U16(c);
    }
}

void ElementWriter::Animation(const std::string& name, const AnimationData& a) {
    Header("SkAnimation1.00", name);
    F32(a.duration);
    U8(a.flag);
    U16(static_cast<uint16_t>(a.boneIndices.size()));
    U16(a.frames);
    for (uint16_t i : a.boneIndices) U16(i);
    // Keys run bone by bone, with all frames of one bone before the next, so keys needs a row of
    // at least frames entries for each bone index. Rotation precedes position here, the reverse of
    // Skeleton.
    for (size_t j = 0; j < a.boneIndices.size(); ++j)
        for (uint16_t f = 0; f < a.frames; ++f) {
            const sChBone& k = a.keys[j][f];
            F32(k.rotation.x), F32(k.rotation.y), F32(k.rotation.z), F32(k.rotation.w);
            F32(k.position.x), F32(k.position.y), F32(k.position.z);
        }
}

void ElementWriter::Skin(const std::string& name, const SkinData& s) {
    Header("Skin1.00", name);
    // The flags tell which optional arrays follow: normals and texture coordinates without colours
    // give 1 + 4 = 5. Their lengths are not written; only positions and indices have counts.
    uint8_t flags = 0;
    if (!s.normals.empty()) flags |= 1;
    if (!s.colors.empty()) flags |= 2;
    if (!s.texCoords.empty()) flags |= 4;
    U8(flags);
    U32(static_cast<uint32_t>(s.positions.size()));
    U32(static_cast<uint32_t>(s.indices.size()));
    for (const t_float3& p : s.positions) F32(p.x), F32(p.y), F32(p.z);
    for (const t_float3& n : s.normals) F32(n.x), F32(n.y), F32(n.z);
    for (float c : s.colors) F32(c);
    // Odd entries, the second of each pair, are shifted down by one: 0.25 becomes -0.75.
    for (size_t i = 0; i < s.texCoords.size(); ++i) F32(i % 2 ? s.texCoords[i] - 1.0f : s.texCoords[i]);
    for (uint32_t i : s.indices) U32(i);
    U16(static_cast<uint16_t>(s.texture.size()));
    bytes_.insert(bytes_.end(), s.texture.begin(), s.texture.end());
    // All link counts come first, then for each list its bones followed by its weights.
    for (const auto& l : s.links) U16(static_cast<uint16_t>(l.size()));
    for (const auto& l : s.links) {
        for (const SkinLink& k : l) U16(k.bone);
        for (const SkinLink& k : l) F32(k.weight);
    }
}

}  // namespace datagen
