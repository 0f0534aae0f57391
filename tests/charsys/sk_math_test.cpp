// The math functions as one table of cases, plus the conventions the rest of
// the character system relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "charsys/SkMath.h"

namespace {

// The axis must have unit length, or the quaternion will not; the slanted axes below are chosen
// for that, as 0.6 and 0.8 give 0.36 + 0.64 = 1.
t_quat AxisAngle(float x, float y, float z, float a) {
    float s = sinf(a / 2);
    return t_quat{x * s, y * s, z * s, cosf(a / 2)};
}

// Treats the matrix as affine: the translation is read from m[12..14], and m[3], m[7], m[11] and
// m[15] are ignored.
t_float3 Apply(const t_float4x4& m, const t_float3& p) {
    return t_float3{m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
                    m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
                    m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

// Compares component by component, so q and -q count as different although they are the same
// rotation. Cases that accept either sign have to test both. A NaN makes the comparisons false and
// so fails the case.
bool Near(const t_quat& a, const t_quat& b, float eps = 1e-5f) {
    return fabsf(a.x - b.x) < eps && fabsf(a.y - b.y) < eps && fabsf(a.z - b.z) < eps && fabsf(a.w - b.w) < eps;
}
bool Near(const t_float3& a, const t_float3& b, float eps = 1e-5f) {
    return fabsf(a.x - b.x) < eps && fabsf(a.y - b.y) < eps && fabsf(a.z - b.z) < eps;
}
// Unlike the two overloads above, this one rejects on greater than eps, so an eps of 0 asks for
// exact equality. With their strict less-than, 0 could never pass.
bool Near(const t_float4x4& a, const t_float4x4& b, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        if (fabsf(a.m[i] - b.m[i]) > eps) return false;
    return true;
}

t_float4x4 Pose(float x, float y, float z, const t_quat& q) {
    t_float4x4 m;
    gPosQuat2Matrix(t_float3{x, y, z}, q, m);
    return m;
}

struct MathCase {
    const char* name;
    std::function<bool()> holds;
};

// Each case builds its own values and returns true when its rule holds. Only the name is printed
// on failure, so it should state the rule.
const MathCase kCases[] = {
    {"slerp at 0 is the first quaternion",
     [] {
         t_quat a = AxisAngle(0, 1, 0, 0.3f), b = AxisAngle(1, 0, 0, 1.2f), out;
         gQuatSlerp(a, b, 0, out);
         return Near(out, a);
     }},
    {"slerp at 1 is the second quaternion",
     [] {
         t_quat a = AxisAngle(0, 1, 0, 0.3f), b = AxisAngle(1, 0, 0, 1.2f), out;
         gQuatSlerp(a, b, 1, out);
         return Near(out, b);
     }},
    {"slerp at 1 towards a far quaternion gives its negation (the shorter arc)",
     [] {
         // The half angles are 0.1 and 2.5, so the dot product is cos(2.4), about -0.74. A
         // negative value means the shorter way leads to -b, and that is where t = 1 must end.
         t_quat a = AxisAngle(0, 1, 0, 0.2f), b = AxisAngle(0, 1, 0, 5.0f), out;
         gQuatSlerp(a, b, 1, out);
         return Near(out, t_quat{-b.x, -b.y, -b.z, -b.w});
     }},
    {"slerp halfway about one axis is the half angle",
     [] {
         t_quat a = AxisAngle(0, 0, 1, 0), b = AxisAngle(0, 0, 1, 1.0f), out;
         gQuatSlerp(a, b, 0.5f, out);
         return Near(out, AxisAngle(0, 0, 1, 0.5f));
     }},
    {"slerp of q against -q returns q at every t",
     [] {
         // Once the sign is flipped the two ends coincide and the arc is 0. The usual slerp
         // formula divides by the sine of the arc, so this needs its own path to avoid 0 / 0.
         t_quat q = AxisAngle(0.6f, 0.8f, 0, 0.9f), n = {-q.x, -q.y, -q.z, -q.w}, out;
         for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
             gQuatSlerp(q, n, t, out);
             if (!Near(out, q)) return false;
         }
         return true;
     }},
    {"vector angle of slightly over-long parallel vectors is 0",
     [] {
         // As a float this rounds up to about 1.00000012, so the product of the two vectors is a
         // little over 1. An unclamped acos would return NaN, which fails the comparison with 0.
         t_float3 a = {1.00000006f, 0, 0}, b = {1.00000006f, 0, 0};
         return gVectAngle(a, b) == 0.0f;
     }},
    {"vector angle of opposite vectors is pi",
     [] { return gVectAngle(t_float3{1, 0, 0}, t_float3{-1.0000001f, 0, 0}) == 3.1415927f; }},
    {"vector angle of perpendicular vectors is pi/2",
     [] { return fabsf(gVectAngle(t_float3{1, 0, 0}, t_float3{0, 1, 0}) - 1.5707964f) < 1e-6f; }},
    {"quaternion product is the Hamilton product (i * j = k)",
     [] { return Near(gMultQuat(t_quat{1, 0, 0, 0}, t_quat{0, 1, 0, 0}), t_quat{0, 0, 1, 0}); }},
    {"quaternion rotate turns x by +90 degrees about z into y",
     [] { return Near(gQuatRotate(AxisAngle(0, 0, 1, 1.5707964f), t_float3{1, 0, 0}), t_float3{0, 1, 0}); }},
    {"the matrix of q turns points by the conjugate of q",
     [] {
         // The same quaternion that gQuatRotate uses to turn x into y gives a matrix that turns x
         // into -y. Code that mixes the two must take the conjugate on one side.
         t_quat q = AxisAngle(0, 0, 1, 1.5707964f);
         t_float4x4 m;
         gQuat2Matrix(q, m);
         return Near(Apply(m, t_float3{1, 0, 0}), t_float3{0, -1, 0});
     }},
    {"pos-quat matrix carries the position in m[12..14] and m[15] = 1",
     [] {
         t_float4x4 m = Pose(1, 2, 3, AxisAngle(1, 0, 0, 0.7f));
         return m.m[12] == 1 && m.m[13] == 2 && m.m[14] == 3 && m.m[15] == 1 && m.m[3] == 0 && m.m[7] == 0 &&
                m.m[11] == 0;
     }},
    {"pos-quat-scale scales rows 0-2, translation included",
     [] {
         t_float4x4 m;
         // The scale acts after the translation: (1, 2, 3) scaled by (2, 3, 4) ends as (2, 6, 12),
         // not as the plain position.
         gPosQuatScale2Matrix(t_float3{1, 2, 3}, t_quat{0, 0, 0, 1}, t_float3{2, 3, 4}, m);
         return m.m[0] == 2 && m.m[5] == 3 && m.m[10] == 4 && m.m[12] == 2 && m.m[13] == 6 && m.m[14] == 12;
     }},
    {"matrix product transforms by a first, then by b",
     [] {
         // The origin tells the two orders apart. Moving first gives (1, 0, 0), which b turns to
         // (0, -1, 0); turning first would leave the origin in place and end at (1, 0, 0).
         t_float4x4 a = Pose(1, 0, 0, t_quat{0, 0, 0, 1});
         t_float4x4 b = Pose(0, 0, 0, AxisAngle(0, 0, 1, 1.5707964f));
         t_float4x4 out;
         gMultMat(out, a, b);
         return Near(Apply(out, t_float3{0, 0, 0}), Apply(b, Apply(a, t_float3{0, 0, 0})));
     }},
    {"matrix product into its first operand equals a separate result",
     [] {
         t_float4x4 a = Pose(1, 2, 3, AxisAngle(0, 1, 0, 0.4f)), b = Pose(-1, 0.5f, 2, AxisAngle(1, 0, 0, 1.1f));
         t_float4x4 c;
         // The reference has to be computed before the next call overwrites a. The tolerance of 0
         // then demands the very same numbers, so an element overwritten before its last use would
         // show.
         gMultMat(c, a, b);
         gMultMat(a, a, b);
         return Near(a, c, 0);
     }},
    {"matrix product into its second operand equals a separate result",
     [] {
         t_float4x4 a = Pose(1, 2, 3, AxisAngle(0, 1, 0, 0.4f)), b = Pose(-1, 0.5f, 2, AxisAngle(1, 0, 0, 1.1f));
         t_float4x4 c;
         gMultMat(c, a, b);
         gMultMat(b, a, b);
         return Near(b, c, 0);
     }},
    {"inverse times matrix is the identity",
     [] {
         t_float4x4 a = Pose(1, 2, 3, AxisAngle(0, 0.6f, 0.8f, 0.9f)), id, out;
         // Replaces the plain pose with one of unequal scales, whose inverse is not simply the
         // transposed rotation. The looser tolerance below allows for rounding in both the inverse
         // and the product.
         gPosQuatScale2Matrix(t_float3{1, 2, 3}, AxisAngle(0, 0.6f, 0.8f, 0.9f), t_float3{2, 1, 0.5f}, a);
         gMultMat(out, a, gInvMat(a));
         gIdentity(id);
         return Near(out, id, 1e-4f);
     }},
    {"inverse of a singular matrix is its adjugate, undivided",
     [] {
         t_float4x4 z;
         memset(z.m, 0, sizeof(z.m));
         // With one non-zero element, every 3x3 minor is 0, and so is the whole adjugate. Dividing
         // by the determinant of 0 would give NaN, which the loop below also rejects, since NaN !=
         // 0 is true.
         z.m[0] = 1;  // rank 1
         t_float4x4 inv = gInvMat(z);
         for (float v : inv.m)
             if (v != 0.0f) return false;
         return true;
     }},
    {"matrix to quaternion, positive trace branch, reads back the conjugate",
     [] {
         t_quat q = AxisAngle(0.6f, 0.8f, 0, 0.5f), back;
         t_float4x4 m;
         gQuat2Matrix(q, m);
         gMatrix2Quat(m, back);
         // The trace is 1 + 2 cos(0.5), about 2.76, so the positive branch is taken. The case
         // checks this itself, so that a changed angle cannot quietly test another branch.
         return m.m[0] + m.m[5] + m.m[10] > 0 && Near(back, t_quat{-q.x, -q.y, -q.z, q.w});
     }},
    {"matrix to quaternion, x largest branch",
     [] {
         // Near half a turn the trace is 1 + 2 cos(3), about -0.98, and the diagonal is about (1,
         // -0.99, -0.99). That rules out the trace branch and makes x the largest.
         t_quat q = AxisAngle(1, 0, 0, 3.0f), back;
         t_float4x4 m;
         gQuat2Matrix(q, m);
         gMatrix2Quat(m, back);
         // either sign describes the rotation; the branch yields the conjugate up to sign
         t_quat c = {-q.x, -q.y, -q.z, q.w};
         return m.m[0] + m.m[5] + m.m[10] <= 0 && m.m[0] > m.m[5] && m.m[0] > m.m[10] &&
                (Near(back, c) || Near(back, t_quat{-c.x, -c.y, -c.z, -c.w}));
     }},
    {"matrix to quaternion, y largest branch",
     [] {
         t_quat q = AxisAngle(0, 1, 0, 3.0f), back;
         t_float4x4 m;
         gQuat2Matrix(q, m);
         gMatrix2Quat(m, back);
         t_quat c = {-q.x, -q.y, -q.z, q.w};
         // The sign depends on which component the branch takes as positive, so both signs of the
         // conjugate are accepted.
         return m.m[5] > m.m[0] && m.m[5] > m.m[10] && (Near(back, c) || Near(back, t_quat{-c.x, -c.y, -c.z, -c.w}));
     }},
    {"matrix to quaternion, z largest branch",
     [] {
         t_quat q = AxisAngle(0, 0, 1, 3.0f), back;
         t_float4x4 m;
         gQuat2Matrix(q, m);
         gMatrix2Quat(m, back);
         t_quat c = {-q.x, -q.y, -q.z, q.w};
         // Comparing with m[5] is enough here: for a turn about z, m[0] and m[5] are both cos(3).
         return m.m[10] > m.m[5] && (Near(back, c) || Near(back, t_quat{-c.x, -c.y, -c.z, -c.w}));
     }},
    {"vector-to-vector matrix turns a onto b",
     [] {
         t_float4x4 m;
         gVect2VectRotMat(t_float3{1, 0, 0}, t_float3{0, 0, 1}, m);
         return Near(Apply(m, t_float3{1, 0, 0}), t_float3{0, 0, 1});
     }},
    {"normalising gives unit length",
     [] {
         t_float3 v = {3, 4, 12};
         gNormVect(v);
         // 9 + 16 + 144 = 169, so the length is exactly 13 and the expected components are simple
         // fractions.
         return fabsf(gVectMagnitude(v) - 1) < 1e-6f && Near(v, t_float3{3 / 13.0f, 4 / 13.0f, 12 / 13.0f});
     }},
};

}  // namespace

TEST(SkMath, EveryCaseOfTheTableHolds) {
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names every broken
    // case.
    for (const MathCase& c : kCases) EXPECT_TRUE(c.holds()) << c.name;
}

TEST(SkMath, ArrayGrowsToExactlyTheCountAndShrinksByCountOnly) {
    t_array<int> a{nullptr, 0};
    ASSERT_TRUE(a.Append(1));
    ASSERT_TRUE(a.Append(2));
    EXPECT_EQ(a.count, 2u);
    int* block = a.items;
    ASSERT_TRUE(a.Resize(1));
    // Shrinking must keep the block and lower only the count, so pointers to the remaining items
    // stay valid.
    EXPECT_EQ(a.items, block);
    EXPECT_EQ(a.items[0], 1);
    a.Free();
    // Free returns the array to the same empty state it was given at the start.
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.count, 0u);
}
