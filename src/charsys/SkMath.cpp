/*
 * Vector, quaternion and 4x4 matrix arithmetic for posing and skinning. Matrices are stored row by
 * row and act on row vectors, so in a product a * b the transform a acts first. The two rotation
 * forms must be mixed with care: gQuatRotate turns a vector by q, while the matrix gPosQuat2Matrix
 * builds from the same q turns a row vector the opposite way. Quaternions are expected to have
 * unit length and are not normalised here.
 */
#include "charsys/SkMath.h"

#include <cmath>

void gSinCosf(float a, float* s, float* c) {
    *s = sinf(a);
    *c = cosf(a);
}

float gVectMagnitude(const t_float3& v) { return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z); }

// Scales by the reciprocal of the length, which must not be zero.
void gNormVect(t_float3& v) {
    float k = 1.0f / gVectMagnitude(v);
    v.x *= k;
    v.y *= k;
    v.z *= k;
}

// Takes unit vectors, whose dot product is the cosine of the angle. Rounding can push it just past
// 1 or -1, where acosf gives NaN, so both ends are answered directly.
float gVectAngle(const t_float3& a, const t_float3& b) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z;
    if (d <= -1.0f) return 3.1415927f;
    if (d >= 1.0f) return 0.0f;
    return acosf(d);
}

// Used as a rotation in gQuatRotate, the product applies b first and then a.
t_quat gMultQuat(const t_quat& a, const t_quat& b) {
    t_quat r;
    r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    r.y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    r.z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    return r;
}

// Computes q * p * conj(q), with the vector as a quaternion of w = 0. The conjugate is the inverse
// only for a unit q.
t_float3 gQuatRotate(const t_quat& q, const t_float3& v) {
    t_quat p = {v.x, v.y, v.z, 0.0f};
    t_quat conj = {-q.x, -q.y, -q.z, q.w};
    t_quat r = gMultQuat(gMultQuat(q, p), conj);
    return t_float3{r.x, r.y, r.z};
}

void gQuatSlerp(const t_quat& a, const t_quat& b0, float t, t_quat& out) {
    t_quat b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b on a negative dot product takes the shorter arc.
    if (d < 0.0f) {
        b = t_quat{-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float k0 = 1.0f - t, k1 = t;
    // Near d = 1 the sine goes to 0, so the plain weights 1 - t and t stay in use, which also
    // keeps a d rounded above 1 out of acosf. For d = 0.5 and t = 0.5, theta is 60 degrees and
    // both weights are about 0.577.
    if (1.0f - d > 0.00001f) {
        float theta = acosf(d);
        float s = sinf(theta);
        k0 = sinf((1.0f - t) * theta) / s;
        k1 = sinf(t * theta) / s;
    }
    out.x = k0 * a.x + k1 * b.x;
    out.y = k0 * a.y + k1 * b.y;
    out.z = k0 * a.z + k1 * b.z;
    out.w = k0 * a.w + k1 * b.w;
}

void gIdentity(t_float4x4& m) {
    memset(m.m, 0, sizeof(m.m));
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
}

// For a quarter turn about z, with z = w = 0.7071, m[1] is -1: the row vector (1, 0, 0) becomes
// (0, -1, 0), where gQuatRotate gives (0, 1, 0).
void gPosQuat2Matrix(const t_float3& p, const t_quat& q, t_float4x4& out) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float* m = out.m;
    m[0] = 1 - 2 * (y * y + z * z);
    m[1] = 2 * (x * y - z * w);
    m[2] = 2 * (x * z + y * w);
    m[3] = 0;
    m[4] = 2 * (x * y + z * w);
    m[5] = 1 - 2 * (x * x + z * z);
    m[6] = 2 * (y * z - x * w);
    m[7] = 0;
    m[8] = 2 * (x * z - y * w);
    m[9] = 2 * (y * z + x * w);
    m[10] = 1 - 2 * (x * x + y * y);
    m[11] = 0;
    m[12] = p.x;
    m[13] = p.y;
    m[14] = p.z;
    m[15] = 1;
}

void gQuat2Matrix(const t_quat& q, t_float4x4& m) { gPosQuat2Matrix(t_float3{0, 0, 0}, q, m); }

void gPosQuatScale2Matrix(const t_float3& p, const t_quat& q, const t_float3& s, t_float4x4& m) {
    gPosQuat2Matrix(p, q, m);
    const float k[3] = {s.x, s.y, s.z};
    // Scales whole columns, translation included, so the scale acts after the rotation and the
    // move: p.x = 2 with s.x = 3 puts 6 in m[12].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) m.m[4 * c + r] *= k[r];
}

// Expects a pure rotation in the upper 3x3 part. The result turns vectors in gQuatRotate as the
// matrix turns row vectors, so a matrix from gQuat2Matrix comes back as the conjugate of its
// quaternion.
void gMatrix2Quat(const t_float4x4& mat, t_quat& q) {
    const float* m = mat.m;
    float trace = m[0] + m[5] + m[10];
    if (trace > 0.0f) {
        float s = sqrtf(trace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m[6] - m[9]) * s;
        q.y = (m[8] - m[2]) * s;
        q.z = (m[1] - m[4]) * s;
        return;
    }
    static const int next[3] = {1, 2, 0};
    // Here w may be near zero and unfit to divide by, so the largest diagonal element picks the
    // component to start from. A half turn about x has the diagonal 1, -1, -1, which gives i = 0,
    // s = 2 and v[0] = 1.
    int i = 0;
    if (m[5] > m[0]) i = 1;
    if (m[10] > m[5 * i]) i = 2;
    int j = next[i], k = next[j];
    float s = sqrtf(m[5 * i] - (m[5 * j] + m[5 * k]) + 1.0f);
    float v[3];
    v[i] = s * 0.5f;
    if (s != 0.0f) s = 0.5f / s;
    q.w = (m[4 * j + k] - m[4 * k + j]) * s;
    v[j] = (m[4 * i + j] + m[4 * j + i]) * s;
    v[k] = (m[4 * i + k] + m[4 * k + i]) * s;
    q.x = v[0];
    q.y = v[1];
    q.z = v[2];
}

// Takes unit vectors that are not parallel, since the axis is their normalised cross product.
void gVect2VectRotMat(const t_float3& a, const t_float3& b, t_float4x4& m) {
    t_float3 axis = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    gNormVect(axis);
    float theta = gVectAngle(a, b);
    float s, c;
    // The half angle is negated because the matrix turns row vectors against q; this way (1, 0, 0)
    // times m gives (0, 1, 0) when those are a and b.
    gSinCosf(-theta / 2, &s, &c);
    t_quat q = {s * axis.x, s * axis.y, s * axis.z, c};
    gQuat2Matrix(q, m);
}

void gMultMat(t_float4x4& out, const t_float4x4& a, const t_float4x4& b) {
    // Collected in a local array so that out may be a or b.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[4 * i + k] * b.m[4 * k + j];
            r[4 * i + j] = sum;
        }
    memcpy(out.m, r, sizeof(r));
}

// Fills inv with the signed 3x3 determinants of the input, already transposed, then divides by the
// determinant. Unlike a transpose, this also inverts scaled matrices.
t_float4x4 gInvMat(const t_float4x4& mat) {
    const float* m = mat.m;
    t_float4x4 out;
    float* inv = out.m;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first row, reusing the values just found. At exactly 0 there is no
    // inverse, and they are returned undivided.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det != 0.0f) {
        float k = 1.0f / det;
        for (float& v : out.m) v *= k;
    }
    return out;
}
