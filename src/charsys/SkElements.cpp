/*
 * Allocates, reads and releases the data of skeletons, animations and skins, and writes the header
 * they share. The _Load methods ask Holds whether the stream still has the bytes a count promises
 * before they allocate for it. Arrays start zeroed, and boneCount and vertexCount are raised only
 * once the tables they describe exist, so the destructors can clean up after a load that stopped
 * halfway. The loaders expect a newly made element, which is what cCharSys::_LoadElem hands them.
 */
#include "charsys/SkElements.h"

#include <cstdlib>
#include <cstring>

#include "charsys/CharSys.h"
#include "charsys/SkFileIO.h"

cTextureInterface* g_texture_interface = nullptr;

namespace {

char* CopyText(const char* text) {
    if (!text) return nullptr;
    size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(n));
    if (copy) memcpy(copy, text, n);
    return copy;
}

// Null also stands for a count of 0, so callers test the count before they treat null as a
// failure. The division keeps count * sizeof(T) from wrapping.
template <class T>
T* Zeroed(uint64_t count) {
    if (count == 0) return nullptr;
    if (count > SIZE_MAX / sizeof(T)) return nullptr;
    return static_cast<T*>(calloc(static_cast<size_t>(count), sizeof(T)));
}

// calloc takes no alignment, so the block is cleared separately; free still releases it.
t_splat* ZeroedSplats(uint64_t count) {
    if (count == 0 || count > SIZE_MAX / sizeof(t_splat)) return nullptr;
    size_t bytes = static_cast<size_t>(count) * sizeof(t_splat);
    void* block = nullptr;
    if (posix_memalign(&block, 16, bytes) != 0) return nullptr;
    memset(block, 0, bytes);
    return static_cast<t_splat*>(block);
}

// Makes one array per axis, with the value repeated across v: (1, 2, 3) at i fills out[0][i] with
// 1, out[1][i] with 2 and out[2][i] with 3.
void Splat(const t_float3* from, uint32_t n, t_splat* const out[3]) {
    for (uint32_t i = 0; i < n; ++i) {
        const float c[3] = {from[i].x, from[i].y, from[i].z};
        for (int k = 0; k < 3; ++k)
            for (float& v : out[k][i].v) v = c[k];
    }
}

}  // namespace

// ---------------------------------------------------------------------------

cSkElem::~cSkElem() { free(name); }

void cSkElem::SetName(const char* text) {
    free(name);
    name = CopyText(text);
}

int cSkElem::Save(const char* path) {
    FILE* file = fopen(path, "wb");
    if (!file) return SK_ERR_CREATE;
    int result = Save(file);
    fclose(file);
    return result;
}

// Writes the header cCharSys::_LoadElem reads: the type text padded with blanks to 16 bytes, the
// name length low byte first, and the name without a terminator. A name beyond 65535 bytes is cut,
// as the length has two bytes.
int cSkElem::Save(FILE* file) {
    char tag[16];
    memset(tag, ' ', sizeof(tag));
    const char* type = GetTypeSz();
    size_t n = strlen(type);
    memcpy(tag, type, n < 16 ? n : 16);
    fwrite(tag, 1, 16, file);
    size_t length = name ? strlen(name) : 0;
    if (length > 0xffff) length = 0xffff;
    uint8_t len[2] = {static_cast<uint8_t>(length & 0xff), static_cast<uint8_t>(length >> 8)};
    fwrite(len, 1, 2, file);
    if (length) fwrite(name, 1, length, file);
    return _Save(file);
}

// ---------------------------------------------------------------------------

cSkeleton::~cSkeleton() {
    for (uint32_t i = 0; i < boneCount; ++i) free(bones[i].children);
    free(bones);
}

// realloc may move the array, so a pointer from an earlier call is invalid after this one. On
// failure the old array stays and null is returned.
sSkBone* cSkeleton::AddBone() {
    sSkBone* grown = static_cast<sSkBone*>(realloc(bones, (boneCount + 1) * sizeof(sSkBone)));
    if (!grown) return nullptr;
    bones = grown;
    sSkBone* bone = &bones[boneCount++];
    memset(bone, 0, sizeof(*bone));
    return bone;
}

int cSkeleton::_Load(FILE* file) {
    sk::Reader in(file);
    uint16_t count;
    if (!in.U16(count)) return SK_ERR_SHORT;
    const uint64_t kBoneBytes = 12 + 16 + 2 + 2;
    // A bone takes 32 bytes without its child list, so 50 bones need 1600 bytes left in the
    // stream.
    if (!in.Holds(count * kBoneBytes)) return SK_ERR_SHORT;
    if (count) {
        bones = Zeroed<sSkBone>(count);
        if (!bones) return SK_ERR_MEMORY;
    }
    for (uint32_t i = 0; i < count; ++i) {
        sSkBone& b = bones[i];
        boneCount = i + 1;  // so the destructor frees what was read
        if (!in.Floats(&b.position.x, 3) || !in.Floats(&b.rotation.x, 4) || !in.U16(b.link) || !in.U16(b.childCount))
            return SK_ERR_SHORT;
        // The bind matrix is not in the file but derived from position and rotation.
        gPosQuat2Matrix(b.position, b.rotation, b.bind);
        if (b.childCount == 0) continue;
        if (!in.Holds(2ull * b.childCount)) return SK_ERR_SHORT;
        b.children = Zeroed<uint16_t>(b.childCount);
        if (!b.children) {
            b.childCount = 0;
            return SK_ERR_DATA;
        }
        for (uint16_t k = 0; k < b.childCount; ++k)
            if (!in.U16(b.children[k])) return SK_ERR_SHORT;
    }
    return 0;
}

// ---------------------------------------------------------------------------

cSkAnimation::~cSkAnimation() { ReleaseData(); }

// boneCount is the length of keys, so it is cleared only after the loop.
void cSkAnimation::ReleaseData() {
    if (keys)
        for (uint16_t i = 0; i < boneCount; ++i) free(keys[i]);
    free(keys);
    free(boneIndices);
    keys = nullptr;
    boneIndices = nullptr;
    boneCount = frameCount = 0;
    highestBone = 0;
}

// Old data is dropped first, so it is gone even when allocation fails. With 0 frames the bone
// indices exist but keys stays null.
int cSkAnimation::SetDataSize(uint16_t bones, uint16_t frames) {
    ReleaseData();
    if (bones) {
        boneIndices = Zeroed<uint16_t>(bones);
        if (!boneIndices) return SK_ERR_MEMORY;
        if (frames) {
            keys = Zeroed<sChBone*>(bones);
            if (!keys) return SK_ERR_MEMORY;
            boneCount = bones;  // from here on the key arrays are released with the table
            for (uint16_t i = 0; i < bones; ++i) {
                keys[i] = Zeroed<sChBone>(frames);
                if (!keys[i]) return SK_ERR_MEMORY;
            }
        }
    }
    highestBone = 0;
    boneCount = bones;
    frameCount = frames;
    return 0;
}

// highestBone only rises here; SetDataSize resets it. The character compares it with the
// skeleton's bone count.
void cSkAnimation::SetBoneSkeletonIndex(uint16_t bone, uint16_t index) {
    if (bone >= boneCount) return;
    boneIndices[bone] = index;
    if (index > highestBone) highestBone = index;
}

int cSkAnimation::_Load(FILE* file) {
    sk::Reader in(file);
    uint16_t bones, frames;
    if (!in.F32(duration) || !in.U8(flag) || !in.U16(bones) || !in.U16(frames)) return SK_ERR_SHORT;
    // 2 bytes per bone index and 28 per key (7 floats): 20 bones with 30 frames need 40 + 16800 =
    // 16840 bytes.
    if (!in.Holds(2ull * bones + 28ull * bones * frames)) return SK_ERR_SHORT;
    int result = SetDataSize(bones, frames);
    if (result < 0) return result;
    for (uint16_t i = 0; i < bones; ++i) {
        if (!in.U16(boneIndices[i])) return SK_ERR_SHORT;
        if (boneIndices[i] > highestBone) highestBone = boneIndices[i];
    }
    for (uint16_t i = 0; i < bones && frames; ++i)
        for (uint16_t f = 0; f < frames; ++f) {
            sChBone& key = keys[i][f];
            // Keys store rotation before position, the reverse of the bones in a skeleton.
            if (!in.Floats(&key.rotation.x, 4) || !in.Floats(&key.position.x, 3)) return SK_ERR_SHORT;
        }
    return 0;
}

// ---------------------------------------------------------------------------

cSkin::cSkin()
    : vertexCount(0), bindPositions(nullptr), positions(nullptr), bindNormals(nullptr), normals(nullptr),
      colors(nullptr), indexCount(0), indices(nullptr), texture{nullptr, nullptr}, texCoords(nullptr),
      positionSplats{nullptr, nullptr, nullptr}, normalSplats{nullptr, nullptr, nullptr}, linkCounts(nullptr),
      boneIndices(nullptr), weights(nullptr), highestBone(-1) {}

// The texture is released here and not in ReleaseData, so SetDataSize can resize the mesh and keep
// it.
cSkin::~cSkin() {
    ReleaseData();
    free(texture.file);
    if (g_texture_interface && texture.handle) g_texture_interface->Unload(texture.handle);
}

// vertexCount is the length of the link tables, so it is cleared only after the loop. Pointers
// become null because SetDataSize and the destructor may both run this on one skin.
void cSkin::ReleaseData() {
    if (boneIndices || weights)
        for (uint32_t i = 0; i < vertexCount; ++i) {
            if (boneIndices) free(boneIndices[i]);
            if (weights) free(weights[i]);
        }
    free(boneIndices);
    free(weights);
    free(linkCounts);
    for (int k = 0; k < 3; ++k) {
        free(positionSplats[k]);
        free(normalSplats[k]);
        positionSplats[k] = normalSplats[k] = nullptr;
    }
    free(bindPositions);
    free(positions);
    free(bindNormals);
    free(normals);
    free(colors);
    free(indices);
    free(texCoords);
    bindPositions = positions = bindNormals = normals = nullptr;
    colors = texCoords = nullptr;
    indices = nullptr;
    linkCounts = nullptr;
    boneIndices = nullptr;
    weights = nullptr;
    vertexCount = indexCount = 0;
    highestBone = -1;
}

// The optional arrays depend on flags, the position splats on _sse_present. An error leaves a
// partly built skin that ReleaseData can still take apart.
int cSkin::SetDataSize(uint32_t vertices, uint32_t indexTotal, unsigned long flags) {
    ReleaseData();
    if (vertices) {
        bindPositions = Zeroed<t_float3>(vertices);
        positions = Zeroed<t_float3>(vertices);
        linkCounts = Zeroed<uint16_t>(vertices);
        boneIndices = Zeroed<uint16_t*>(vertices);
        weights = Zeroed<float*>(vertices);
        if (!bindPositions || !positions || !linkCounts || !boneIndices || !weights) return SK_ERR_MEMORY;
        vertexCount = vertices;  // the link tables are released per vertex from here on
        if (cCharSys::_sse_present)
            for (auto& s : positionSplats)
                if (!(s = ZeroedSplats(vertices))) return SK_ERR_MEMORY;
        if (flags & HAS_NORMALS) {
            bindNormals = Zeroed<t_float3>(vertices);
            normals = Zeroed<t_float3>(vertices);
            if (!bindNormals || !normals) return SK_ERR_MEMORY;
            for (auto& s : normalSplats)
                if (!(s = ZeroedSplats(vertices))) return SK_ERR_MEMORY;
        }
        if ((flags & HAS_COLORS) && !(colors = Zeroed<float>(4ull * vertices))) return SK_ERR_MEMORY;
        if ((flags & HAS_TEXCOORDS) && !(texCoords = Zeroed<float>(2ull * vertices))) return SK_ERR_MEMORY;
    }
    if (indexTotal && !(indices = Zeroed<uint32_t>(indexTotal))) return SK_ERR_MEMORY;
    vertexCount = vertices;
    indexCount = indexTotal;
    return 0;
}

// Replaces the vertex's links with zeroed ones. A count of 0 is valid and leaves both tables null;
// after a failed allocation the count is 0, so loops over the links pass the vertex by.
int cSkin::SetBoneLinksNo(uint32_t vertex, uint16_t count) {
    if (vertex >= vertexCount) return SK_ERR_RANGE;
    free(boneIndices[vertex]);
    free(weights[vertex]);
    boneIndices[vertex] = Zeroed<uint16_t>(count);
    weights[vertex] = Zeroed<float>(count);
    if (count && (!boneIndices[vertex] || !weights[vertex])) {
        linkCounts[vertex] = 0;
        return SK_ERR_MEMORY;
    }
    linkCounts[vertex] = count;
    return 0;
}

void cSkin::SetTextureFile(unsigned slot, const char* file) {
    if (slot != 0) return;
    free(texture.file);
    texture.file = CopyText(file);
}

// Copies the bind data as it is now, so it has to run after positions and normals are filled and
// again when they change.
void cSkin::BuildSplats() {
    if (positionSplats[0]) Splat(bindPositions, vertexCount, positionSplats);
    if (normalSplats[0] && bindNormals) Splat(bindNormals, vertexCount, normalSplats);
}

// -1 stands for no links at all, since 0 is a real bone index.
void cSkin::RecordHighestBone() {
    highestBone = -1;
    for (uint32_t i = 0; i < vertexCount; ++i)
        for (uint16_t k = 0; k < linkCounts[i]; ++k)
            if (boneIndices[i][k] > highestBone) highestBone = boneIndices[i][k];
}

int cSkin::_Load(FILE* file) {
    sk::Reader in(file);
    uint8_t flags;
    uint32_t vertices, indexTotal;
    if (!in.U8(flags) || !in.U32(vertices) || !in.U32(indexTotal)) return SK_ERR_SHORT;
    // A position of 12 bytes and a link count of 2. With normals and texture coordinates a vertex
    // takes 14 + 12 + 8 = 34 bytes, so 100 of them with 300 indices need 3400 + 1200 + 2 = 4602,
    // the last 2 for the texture name's length.
    uint64_t perVertex = 12 + 2;
    if (flags & HAS_NORMALS) perVertex += 12;
    if (flags & HAS_COLORS) perVertex += 16;
    if (flags & HAS_TEXCOORDS) perVertex += 8;
    if (!in.Holds(perVertex * vertices + 4ull * indexTotal + 2)) return SK_ERR_SHORT;
    int result = SetDataSize(vertices, indexTotal, flags);
    if (result < 0) return result;

    if (vertices && !in.Floats(&bindPositions[0].x, 3ull * vertices)) return SK_ERR_SHORT;
    // The output positions start as the bind pose, so the mesh has a shape before its first
    // skinning.
    if (vertices) memcpy(positions, bindPositions, vertices * sizeof(t_float3));
    if (flags & HAS_NORMALS) {
        if (vertices && !in.Floats(&bindNormals[0].x, 3ull * vertices)) return SK_ERR_SHORT;
        if (vertices) memcpy(normals, bindNormals, vertices * sizeof(t_float3));
    }
    BuildSplats();
    if ((flags & HAS_COLORS) && !in.Floats(colors, 4ull * vertices)) return SK_ERR_SHORT;
    if (flags & HAS_TEXCOORDS) {
        if (!in.Floats(texCoords, 2ull * vertices)) return SK_ERR_SHORT;
        // Shifts the second coordinate by one: 0.25 in the file is 1.25 in memory.
        for (uint32_t i = 0; i < vertices; ++i) texCoords[2 * i + 1] += 1.0f;
    }
    for (uint32_t i = 0; i < indexTotal; ++i) {
        if (!in.U32(indices[i])) return SK_ERR_SHORT;
        // With 100 vertices the last valid index is 99.
        if (indices[i] >= vertices) return SK_ERR_BAD_INDEX;
    }
    if (indexTotal % 3) return SK_ERR_BAD_INDEX;

    uint16_t length;
    if (!in.U16(length)) return SK_ERR_SHORT;
    if (length > 1024) return SK_ERR_DATA;
    if (length > 0) {
        char* text = static_cast<char*>(malloc(length + 1u));
        if (!text) return SK_ERR_MEMORY;
        if (!in.Bytes(text, length)) {
            free(text);
            return SK_ERR_SHORT;
        }
        text[length] = 0;
        texture.file = text;
        texture.handle = g_texture_interface
                             ? reinterpret_cast<void*>(static_cast<intptr_t>(g_texture_interface->Load(text)))
                             : nullptr;
    }
    // The link counts of all vertices come first, then each vertex's bone indices followed by its
    // weights.
    if (!in.Holds(2ull * vertices)) return SK_ERR_SHORT;
    for (uint32_t i = 0; i < vertices; ++i)
        if (!in.U16(linkCounts[i])) return SK_ERR_SHORT;
    for (uint32_t i = 0; i < vertices; ++i) {
        uint16_t count = linkCounts[i];
        // A link takes 2 bytes of index and 4 of weight, so 3 links need 18. The count goes back
        // to 0 on failure because the vertex has no tables yet.
        if (!in.Holds(6ull * count)) {
            linkCounts[i] = 0;
            return SK_ERR_SHORT;
        }
        if ((result = SetBoneLinksNo(i, count)) < 0) return result;
        for (uint16_t k = 0; k < count; ++k)
            if (!in.U16(boneIndices[i][k])) return SK_ERR_SHORT;
        if (!in.Floats(weights[i], count)) return SK_ERR_SHORT;
    }
    RecordHighestBone();
    return 0;
}

// ---------------------------------------------------------------------------

int cTextureInterface::Load(const char* file) {
    // The base class loads nothing: whatever the name, the result is 0, which a skin keeps as a
    // null handle and does not unload.
    char* copy = CopyText(file);
    if (copy) {
        char* dot = strrchr(copy, '.');
        if (dot) *dot = 0;
    }
    free(copy);
    return 0;
}

void cTextureInterface::Unload(void*) {}
