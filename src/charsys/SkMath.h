// The character system's own value types for 3D maths and the free functions
// on them. Matrices are in the graphics library's column order: m[4c + r] is
// row r of column c, so a point p becomes m[r]*p.x + m[4+r]*p.y + m[8+r]*p.z
// + m[12+r], and a matrix can be handed to OpenGL unchanged.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

struct t_float3 {
    float x, y, z;
};

// A rotation quaternion, w last. Unit length is expected, never enforced.
struct t_quat {
    float x, y, z, w;
};

struct alignas(16) t_float4x4 {
    float m[16];
};

// The pose of one bone (and the layout of an animation key).
struct sChBone {
    t_float3 position;
    t_quat rotation;
};

// A plain growable array: every growth reallocates the block to exactly the
// new count, a shrink only lowers the count. Copies are shallow; the owner
// frees the block with Free().
template <class T>
struct t_array {
    T* items;
    uint32_t count;

    // False (and nothing changed) when the block cannot be grown.
    bool Resize(uint32_t n) {
        if (n > count) {
            if (static_cast<uint64_t>(n) * sizeof(T) > SIZE_MAX) return false;
            T* grown = static_cast<T*>(realloc(items, static_cast<size_t>(n) * sizeof(T)));
            if (!grown) return false;
            items = grown;
        }
        count = n;
        return true;
    }
    bool Append(const T& item) {
        if (!Resize(count + 1)) return false;
        items[count - 1] = item;
        return true;
    }
    void Free() {
        free(items);
        items = nullptr;
        count = 0;
    }
};

void gSinCosf(float a, float* s, float* c);
float gVectMagnitude(const t_float3& v);
// Scales v to unit length in place; a zero vector is the caller's business.
void gNormVect(t_float3& v);
// Angle between two unit vectors; dot products just outside [-1, 1] give
// pi or 0, never NaN.
float gVectAngle(const t_float3& a, const t_float3& b);
// The Hamilton product a * b.
t_quat gMultQuat(const t_quat& a, const t_quat& b);
// v turned by q: the vector part of q * (v, 0) * conj(q).
t_float3 gQuatRotate(const t_quat& q, const t_float3& v);
// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc;
// linear weights for nearly equal rotations; not renormalised.
void gQuatSlerp(const t_quat& a, const t_quat& b, float t, t_quat& out);

void gQuat2Matrix(const t_quat& q, t_float4x4& m);
void gPosQuat2Matrix(const t_float3& p, const t_quat& q, t_float4x4& m);
// As gPosQuat2Matrix, then rows 0-2 (translation included) scaled by s.
void gPosQuatScale2Matrix(const t_float3& p, const t_quat& q, const t_float3& s, t_float4x4& m);
void gMatrix2Quat(const t_float4x4& m, t_quat& q);
// The rotation that turns a onto b (unit vectors, not parallel).
void gVect2VectRotMat(const t_float3& a, const t_float3& b, t_float4x4& m);
// out = the matrix that transforms by a first and then by b. Every input is
// read before anything is written, so out may be a or b.
void gMultMat(t_float4x4& out, const t_float4x4& a, const t_float4x4& b);
// The inverse by the adjugate; the adjugate itself when the determinant is 0.
t_float4x4 gInvMat(const t_float4x4& m);

void gIdentity(t_float4x4& m);
