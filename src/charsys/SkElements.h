// The elements of the character system: skeletons, skeletal animations and
// skins (a skinned triangle mesh of one body part), their common base, and
// the hook through which skins obtain texture handles. Element files hold a
// sequence of elements, each a 16-byte type tag, a name and a body; the
// bodies are read by the kinds' _Load, which refuses counts the rest of the
// file cannot hold before anything is sized by them.
#pragma once

#include <cstdint>
#include <cstdio>

#include "charsys/SkMath.h"

enum E_SK_ELEM { SK_SKELETON = 0, SK_ANIMATION = 1, SK_SKIN = 2, SK_CHARACTER = 3 };

// Result codes of the character system (0 success).
enum {
    SK_ERR_BAD_TAG = -11,       // unrecognised element type tag
    SK_ERR_OPEN = -12,          // element file cannot be examined or opened
    SK_ERR_CREATE = -13,        // file for saving cannot be created
    SK_ERR_BAD_INDEX = -14,     // a triangle index beyond the vertices
    SK_ERR_SHORT = -15,         // the file ends inside an element, or cannot hold its counts
    SK_ERR_MEMORY = -300,       // out of memory while sizing an element
    SK_ERR_RANGE = -501,        // index out of range
    SK_ERR_NOT_FOUND = -505,    // element or name not found
    SK_ERR_DUPLICATE = -506,    // element already registered
    SK_ERR_DATA = -1000,        // over-long texture name, child list, unloadable character file
};

class cSkElem {
public:
    cSkElem() : name(nullptr) {}
    virtual ~cSkElem();
    cSkElem(const cSkElem&) = delete;
    cSkElem& operator=(const cSkElem&) = delete;

    virtual int GetType() = 0;
    virtual const char* GetTypeSz() = 0;
    virtual int Save(const char* path);
    virtual int Save(FILE* file);
    virtual int _Load(FILE* file) = 0;
    virtual int _Save(FILE* file) = 0;

    void SetName(const char* name);
    const char* GetName() const { return name; }

    char* name;
};

struct sSkBone {
    t_float3 position;
    t_quat rotation;
    t_float4x4 bind;  // gPosQuat2Matrix(position, rotation)
    uint16_t link;
    uint16_t childCount;
    uint16_t* children;
};

class cSkeleton : public cSkElem {
public:
    cSkeleton() : bones(nullptr), boneCount(0) {}
    ~cSkeleton() override;
    int GetType() override { return SK_SKELETON; }
    const char* GetTypeSz() override { return "Skeleton1.00"; }
    int _Load(FILE* file) override;
    int _Save(FILE*) override { return 0; }
    // Appends a zeroed bone; null when out of memory.
    sSkBone* AddBone();

    sSkBone* bones;
    uint32_t boneCount;
};

class cSkAnimation : public cSkElem {
public:
    cSkAnimation() : duration(0), flag(1), boneCount(0), highestBone(0), boneIndices(nullptr), frameCount(0), keys(nullptr) {}
    ~cSkAnimation() override;
    int GetType() override { return SK_ANIMATION; }
    const char* GetTypeSz() override { return "SkAnimation1.00"; }
    int _Load(FILE* file) override;
    int _Save(FILE*) override { return 0; }
    // Zeroed tables for that many bones and frames (no keys without frames).
    int SetDataSize(uint16_t bones, uint16_t frames);
    void SetBoneSkeletonIndex(uint16_t bone, uint16_t index);

    float duration;
    uint8_t flag;
    uint16_t boneCount;
    uint16_t highestBone;    // highest skeleton bone index of the table
    uint16_t* boneIndices;   // one skeleton bone index per animated bone
    uint16_t frameCount;
    sChBone** keys;          // per animated bone, frameCount keys

private:
    void ReleaseData();
};

// Four copies of one coordinate, for the vector skinning path.
struct alignas(16) t_splat {
    float v[4];
};

struct cSkinTexture {
    char* file;    // texture file name, or null
    void* handle;  // the game's texture object, or null
};

class cSkin : public cSkElem {
public:
    enum { HAS_NORMALS = 1, HAS_COLORS = 2, HAS_TEXCOORDS = 4 };

    cSkin();
    ~cSkin() override;
    int GetType() override { return SK_SKIN; }
    const char* GetTypeSz() override { return "Skin1.00"; }
    int _Load(FILE* file) override;
    int _Save(FILE*) override { return 0; }
    int SetDataSize(uint32_t vertices, uint32_t indices, unsigned long flags);
    int SetBoneLinksNo(uint32_t vertex, uint16_t count);
    void SetTextureFile(unsigned slot, const char* name);
    // Fills the splat arrays from the bind positions and normals.
    void BuildSplats();
    // Recomputes highestBone from the link lists.
    void RecordHighestBone();

    uint32_t vertexCount;
    t_float3* bindPositions;
    t_float3* positions;      // skinned
    t_float3* bindNormals;
    t_float3* normals;        // skinned
    float* colors;            // four per vertex
    uint32_t indexCount;
    uint32_t* indices;        // three per triangle, each below vertexCount
    cSkinTexture texture;
    float* texCoords;         // two per vertex
    t_splat* positionSplats[3];  // only when the vector path is present
    t_splat* normalSplats[3];    // with normals
    uint16_t* linkCounts;
    uint16_t** boneIndices;
    float** weights;
    int32_t highestBone;      // highest bone index of any link, -1 for none

private:
    void ReleaseData();
};

// The hook that turns a skin's texture file name into a handle.
class cTextureInterface {
public:
    virtual int Load(const char* file);
    virtual void Unload(void* handle);
};

extern cTextureInterface* g_texture_interface;
