// Skinning: the bone matrices, the scalar path against known answers, and
// the vector path against the scalar path.
#include <cmath>
#include <random>

#include "charsys/sk_test_support.h"

using datagen::ElementWriter;
using namespace sktest;

namespace {

// The key rotation whose matrix turns points by `angle` about the axis.
t_quat MatrixTurn(float x, float y, float z, float angle) {
    // Negating x, y and z while keeping w gives the inverse rotation, which is the form a key
    // needs for its matrix to turn points by +angle. For 90 degrees about z, Turn gives about (0,
    // 0, 0.707, 0.707) and this returns (0, 0, -0.707, 0.707).
    t_quat q = Turn(x, y, z, angle);
    return t_quat{-q.x, -q.y, -q.z, q.w};
}

void ExpectNear(const t_float3& a, const t_float3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SkSkinning, ABoneTurnedNinetyDegreesCarriesItsRigidVertexAndNormal) {
    ElementWriter w;
    std::vector<datagen::SkeletonBone> bones = Bones(1);
    bones[0].position = t_float3{2, 0, 0};
    w.Skeleton("arm", bones);
    datagen::SkinData s;
    s.positions = {{3, 0, 0}};
    s.normals = {{1, 0, 0}};
    s.links = {{{0, 1.0f}}};
    w.Skin("hand", s);
    datagen::AnimationData a;
    a.duration = 1;
    // With a single key the pose is the same at whatever time it is sampled, so the 0.1 passed to
    // ProcessAnimation doesn't affect the expected result.
    a.frames = 1;
    a.boneIndices = {0};
    a.keys = {{sChBone{t_float3{2, 0, 0}, MatrixTurn(0, 0, 1, 1.5707964f)}}};
    w.Animation("turn", a);
    cCharSys r;
    ASSERT_EQ(LoadBytes(r, w.Data()), 0);
    cSkin* skin = static_cast<cSkin*>(r.GetSkElem(SK_SKIN, "hand"));
    for (int vector = 0; vector < 2; ++vector) {
        int saved = cCharSys::_sse_present;
        // The flag is global and selects the path taken by ProcessAnimation. It is put back right
        // after that call so that other tests keep the detected value.
        cCharSys::_sse_present = vector;
        cSkCharacter c;
        c.SetSkeleton(static_cast<cSkeleton*>(r.GetSkElem(SK_SKELETON, "arm")));
        c.SetSkin(BP_HANDS, skin);
        c.PlayAnimation(static_cast<cSkAnimation*>(r.GetSkElem(SK_ANIMATION, "turn")), PLAY_LOOP, -1, -1);
        c.ProcessAnimation(0.1f);
        cCharSys::_sse_present = saved;
        SCOPED_TRACE(vector ? "vector path" : "scalar path");
        // The vertex at (3, 0, 0) lies one unit along x from the bone at (2, 0, 0). A quarter turn
        // about z makes that offset (0, 1, 0), hence (2, 1, 0). The normal is only turned, without
        // the bone's position.
        ExpectNear(skin->positions[0], t_float3{2, 1, 0});
        ExpectNear(skin->normals[0], t_float3{0, 1, 0});
    }
}

TEST(SkSkinning, BindEqualToAbsoluteGivesTheIdentity) {
    t_float4x4 bind, out, id;
    gPosQuat2Matrix(t_float3{1, -2, 3}, Turn(0.6f, 0, 0.8f, 0.7f), bind);
    SkMakeBoneMat(out, bind, bind);
    gIdentity(id);
    for (int i = 0; i < 15; ++i)
        if (i != 3 && i != 7 && i != 11) {
            EXPECT_NEAR(out.m[i], id.m[i], 1e-5f) << i;
        }
}

// Skin data built by hand in a cSkin, so both paths see the same arrays.
struct Mesh {
    cSkin skin;
    std::vector<SkBoneMatrices> matrices;
};

// The same seed repeats the same mesh, as every random value comes from this one generator. It
// returns void because the ASSERT macros need that.
void Fill(Mesh& mesh, uint32_t vertices, uint32_t bones, unsigned seed, bool normals) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> coord(-2.0f, 2.0f), angle(-3.0f, 3.0f), weight(0.0f, 1.0f);
    ASSERT_EQ(mesh.skin.SetDataSize(vertices, 0, normals ? cSkin::HAS_NORMALS : 0), 0);
    for (uint32_t i = 0; i < vertices; ++i) {
        mesh.skin.bindPositions[i] = t_float3{coord(gen), coord(gen), coord(gen)};
        if (normals) {
            // The added 5 keeps z between 3 and 7, so the vector never has zero length when it is
            // normalized.
            t_float3 n = {coord(gen), coord(gen), coord(gen) + 5};
            gNormVect(n);
            mesh.skin.bindNormals[i] = n;
        }
        uint16_t links = static_cast<uint16_t>(gen() % 5);  // 0-4, a vertex without links too
        // The link count is set before the loop writes that vertex's bone indices and weights.
        ASSERT_EQ(mesh.skin.SetBoneLinksNo(i, links), 0);
        for (uint16_t k = 0; k < links; ++k) {
            mesh.skin.boneIndices[i][k] = static_cast<uint16_t>(gen() % bones);
            // The weights are not scaled to a sum of one: four links can add up to nearly 4, so
            // both paths must cope with unnormalized sums.
            mesh.skin.weights[i][k] = weight(gen);
        }
    }
    // These two calls come after the last link is written, and before a job is made from the skin.
    mesh.skin.BuildSplats();
    mesh.skin.RecordHighestBone();
    mesh.matrices.resize(bones);
    for (SkBoneMatrices& m : mesh.matrices) {
        t_float3 axis = {coord(gen), coord(gen), coord(gen) + 0.1f};
        gNormVect(axis);
        float a = angle(gen);
        gPosQuat2Matrix(t_float3{coord(gen), coord(gen), coord(gen)}, Turn(axis.x, axis.y, axis.z, a), m.absolute);
        t_float4x4 bind;
        gPosQuat2Matrix(t_float3{coord(gen), coord(gen), coord(gen)}, Turn(0, 1, 0, angle(gen)), bind);
        SkMakeBoneMat(m.skin, bind, m.absolute);
        m.skin.m[3] = m.skin.m[7] = m.skin.m[11] = 0;
        m.skin.m[15] = 1;
    }
}

// Absolute difference for values up to 1 and relative difference above that, so results near zero
// don't fail on rounding. For 200 and 200.001 it gives 0.000005; for 0.001 and 0.002 it gives
// 0.001.
float Relative(float a, float b) { return fabsf(a - b) / fmaxf(1.0f, fmaxf(fabsf(a), fabsf(b))); }

TEST(SkSkinning, VectorPathAgreesWithScalarPathOnRandomMeshes) {
    ASSERT_TRUE(SkSkinningJob::VectorAvailable());
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Mesh mesh;
        // Even seeds carry normals and odd seeds don't, so three meshes cover each case.
        Fill(mesh, 500, 20, seed, seed % 2 == 0);
        SkSkinningJob job = SkSkinningJob::ForSkin(mesh.skin, mesh.matrices.data(), 20);
        ASSERT_TRUE(job.ValidateVector());
        ASSERT_TRUE(job.Run());
        // Both paths write into the skin's own arrays, so the scalar results are copied out before
        // RunVector overwrites them.
        std::vector<t_float3> scalar(mesh.skin.positions, mesh.skin.positions + 500);
        std::vector<t_float3> scalarNormals;
        if (mesh.skin.normals) scalarNormals.assign(mesh.skin.normals, mesh.skin.normals + 500);
        ASSERT_TRUE(job.RunVector());
        for (uint32_t i = 0; i < 500; ++i) {
            const t_float3 &s = scalar[i], &v = mesh.skin.positions[i];
            ASSERT_LT(Relative(s.x, v.x), 1e-5f) << seed << " " << i;
            ASSERT_LT(Relative(s.y, v.y), 1e-5f) << seed << " " << i;
            ASSERT_LT(Relative(s.z, v.z), 1e-5f) << seed << " " << i;
            if (mesh.skin.linkCounts[i] == 0) {
                EXPECT_EQ(v.x, 0.0f);  // no links: the origin
            }
            if (!scalarNormals.empty()) {
                ASSERT_LT(Relative(scalarNormals[i].x, mesh.skin.normals[i].x), 1e-5f);
                ASSERT_LT(Relative(scalarNormals[i].y, mesh.skin.normals[i].y), 1e-5f);
                ASSERT_LT(Relative(scalarNormals[i].z, mesh.skin.normals[i].z), 1e-5f);
            }
        }
    }
}

TEST(SkSkinning, WeightsAreUsedAsStored) {
    Mesh mesh;
    ASSERT_EQ(mesh.skin.SetDataSize(1, 0, 0), 0);
    mesh.skin.bindPositions[0] = t_float3{2, 4, 6};
    mesh.skin.SetBoneLinksNo(0, 1);
    // A single weight of 0.5 under an identity matrix halves (2, 4, 6) to (1, 2, 3). A path that
    // normalized the weights would return the bind position unchanged.
    mesh.skin.weights[0][0] = 0.5f;
    mesh.skin.BuildSplats();
    mesh.skin.RecordHighestBone();
    // The job receives a raw pointer into this vector, so it gets its final size first; a later
    // resize could move the elements.
    mesh.matrices.resize(1);
    gIdentity(mesh.matrices[0].skin);
    SkSkinningJob job = SkSkinningJob::ForSkin(mesh.skin, mesh.matrices.data(), 1);
    ASSERT_TRUE(job.Run());
    ExpectNear(mesh.skin.positions[0], t_float3{1, 2, 3});
    ASSERT_TRUE(job.RunVector());
    ExpectNear(mesh.skin.positions[0], t_float3{1, 2, 3});
}

TEST(SkSkinning, ASkinLinkedBeyondTheSkeletonIsRefusedAndLeftAlone) {
    Mesh mesh;
    Fill(mesh, 10, 4, 3, true);
    // The links were drawn from bones 0 to 3, but the job is told that only two matrices exist.
    SkSkinningJob job = SkSkinningJob::ForSkin(mesh.skin, mesh.matrices.data(), 2);
    EXPECT_FALSE(job.Validate());
    // A marker value: if it is still there after both refused runs, neither has written this
    // vertex.
    mesh.skin.positions[0] = t_float3{9, 9, 9};
    EXPECT_FALSE(job.Run());
    EXPECT_FALSE(job.RunVector());
    EXPECT_EQ(mesh.skin.positions[0].x, 9.0f);
}

}  // namespace
