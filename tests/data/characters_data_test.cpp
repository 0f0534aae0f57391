// The generated characters load the way the game loads them: one skeleton,
// every gesture of the game's table, the skins of both sexes, and a texture
// in the file table for every skin and for the whole character texture set.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <set>
#include <string>

#include "charsys/CharSys.h"
#include "charsys/SkCharacter.h"

namespace {

// Loads the built character folder into a fresh cCharSys for every test and checks the skeleton,
// animations, skins and a ready-made character found there. The fixture looks up the skeleton
// first, and several tests measure other elements against it. Motion is judged from the raw keys:
// how close the hands come, how high a hand goes and how far it moves from one key to the next.
// The skin test also reads the file table, so that texture names can be matched with its labels.
const char* const kGestures[19] = {"spin_bonus", "avatar_idle_01", "avatar_idle_02", "avatar_idle_03", "dorvik",
                                   "butterchurn", "raiseroof", "wave", "handslap", "sob", "annoyed", "headslap",
                                   "spin", "spin_slow", "spin_fast", "clap", "board2wheel",
                                   "idle_random_handonhand", "idle_random_movehand"};
// Bones the checks look at (the generator's order).
const int kLeftHand = 8, kRightHand = 12, kHead = 4;

class GeneratedCharacters : public testing::Test {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so the tests use skeleton
    // without a null check of their own.
    void SetUp() override {
        ASSERT_EQ(registry.LoadDataFromDir(ZANTRIO_BINARY_DIR "/ZantrioData/data/Characters"), 0);
        skeleton = static_cast<cSkeleton*>(registry.GetSkElem(SK_SKELETON, 0u));
        ASSERT_NE(skeleton, nullptr);
    }
    // A null lookup result stays null through the cast, which is what the gesture test asserts on.
    cSkAnimation* Anim(const char* name) {
        return static_cast<cSkAnimation*>(registry.GetSkElem(SK_ANIMATION, name));
    }
    // Distance between two bones at key f.
    float Apart(cSkAnimation* a, int f, int b1, int b2) {
        // Keys are indexed by bone first, then by key. The distance only means something when both
        // positions are in the same space.
        t_float3 p = a->keys[b1][f].position, q = a->keys[b2][f].position;
        return sqrtf((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
    }

    cCharSys registry;
    cSkeleton* skeleton = nullptr;
};

TEST_F(GeneratedCharacters, OneSkeletonOfAboutTwentyBones) {
    EXPECT_EQ(registry.GetSkElemsNo(SK_SKELETON), 1u);
    EXPECT_GE(skeleton->boneCount, 19u);
    EXPECT_LE(skeleton->boneCount, 24u);
}

TEST_F(GeneratedCharacters, EveryGestureIsThereAndFitsTheSkeleton) {
    EXPECT_EQ(registry.GetSkElemsNo(SK_ANIMATION), 19u);
    for (const char* name : kGestures) {
        cSkAnimation* a = Anim(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_LT(a->highestBone, skeleton->boneCount) << name;
        EXPECT_GE(a->frameCount, 2) << name;
        EXPECT_GT(a->duration, 0.5f) << name;
        // The prefix is 11 characters long, so this picks avatar_idle_01 to avatar_idle_03 but not
        // the idle_random gestures.
        bool loop = std::string(name).compare(0, 11, "avatar_idle") == 0;
        if (!loop) continue;
        for (uint16_t j = 0; j < a->boneCount; ++j) {
            // A loop jumps when it wraps unless its first and last keys agree. The comparison is
            // bytewise, so even 0.0 against -0.0 counts as a difference.
            const sChBone &first = a->keys[j][0], &last = a->keys[j][a->frameCount - 1];
            EXPECT_EQ(memcmp(&first, &last, sizeof(sChBone)), 0) << name << " bone " << j;
        }
    }
}

TEST_F(GeneratedCharacters, ClapsBringTheHandsTogetherAgainAndAgain) {
    cSkAnimation* clap = Anim("clap");
    int meetings = 0;
    bool apart = true;
    for (uint16_t f = 0; f < clap->frameCount; ++f) {
        float d = Apart(clap, f, kLeftHand, kRightHand);
        // Two limits keep jitter from counting twice: after a meeting the hands must part beyond
        // 0.16 before the next one counts. Distances 0.30, 0.08, 0.12, 0.09, 0.20, 0.05 give two
        // meetings, at 0.08 and 0.05.
        if (apart && d < 0.1f) ++meetings, apart = false;
        if (d > 0.16f) apart = true;
    }
    EXPECT_GE(meetings, 3);
}

TEST_F(GeneratedCharacters, SpinsReachUpAndThrowDownFasterTheHarderTheyAre) {
    float speed[3];
    const char* const spins[3] = {"spin_slow", "spin", "spin_fast"};
    for (int s = 0; s < 3; ++s) {
        cSkAnimation* a = Anim(spins[s]);
        float top = -10, bottom = 10, fastest = 0;
        // The loop stops one key early because each step also reads key f + 1.
        for (uint16_t f = 0; f + 1 < a->frameCount; ++f) {
            float y = a->keys[kLeftHand][f].position.y;
            top = fmaxf(top, y), bottom = fminf(bottom, y);
            // This is height change per key step, not per second, so the comparison below ranks
            // steps between neighbouring keys.
            fastest = fmaxf(fastest, fabsf(a->keys[kLeftHand][f + 1].position.y - y));
        }
        EXPECT_GT(top - bottom, 0.4f) << spins[s];
        speed[s] = fastest;
    }
    EXPECT_LT(speed[0], speed[1]);
    EXPECT_LT(speed[1], speed[2]);
}

TEST_F(GeneratedCharacters, TheWaveRaisesTheRightHandAboveTheShoulders) {
    cSkAnimation* wave = Anim("wave");
    float highest = -10;
    for (uint16_t f = 0; f < wave->frameCount; ++f) highest = fmaxf(highest, wave->keys[kRightHand][f].position.y);
    // The bar is the head bone's height in the first key, while the hand may reach its highest
    // point in any key.
    EXPECT_GT(highest, wave->keys[kHead][0].position.y);
}

TEST_F(GeneratedCharacters, SkinsOfBothSexesFitTheSkeletonAndNameTexturesOfTheFileTable) {
    TiXmlDocument table;
    ASSERT_TRUE(table.LoadFile(ZANTRIO_BINARY_DIR "/ZantrioData/Zantrio.xml"));
    std::set<std::string> labels;
    // Labels sit two levels below the root, on the files inside each group; elements without a
    // label are skipped.
    for (TiXmlElement* group = table.RootElement()->FirstChildElement(); group; group = group->NextSiblingElement())
        for (TiXmlElement* file = group->FirstChildElement(); file; file = file->NextSiblingElement())
            if (const char* label = file->Attribute("label")) labels.insert(label);

    std::set<std::string> expected;
    for (const char* sex : {"hi_m_", "hi_f_"}) {
        for (int i = 1; i <= 4; ++i) expected.insert(std::string(sex) + "hair" + std::to_string(i));
        for (const char* part : {"body_head", "body_hands", "body_torso", "glasses1"})
            expected.insert(std::string(sex) + part);
    }
    for (int i = 1; i <= 4; ++i) expected.insert("hi_m_facehair" + std::to_string(i));
    // Two sexes with 4 hair skins and 4 other parts make 16, and 4 male facial hair skins bring it
    // to 20. An equal count plus a successful lookup of every name rules out extra skins.
    EXPECT_EQ(registry.GetSkElemsNo(SK_SKIN), expected.size());
    for (const std::string& name : expected) {
        cSkin* skin = static_cast<cSkin*>(registry.GetSkElem(SK_SKIN, name.c_str()));
        ASSERT_NE(skin, nullptr) << name;
        EXPECT_LT(skin->highestBone, static_cast<int32_t>(skeleton->boneCount)) << name;
        EXPECT_GT(skin->indexCount, 0u) << name;
        EXPECT_NE(skin->normals, nullptr) << name;
        EXPECT_NE(skin->texCoords, nullptr) << name;
        ASSERT_NE(skin->texture.file, nullptr) << name;
        EXPECT_TRUE(labels.count(skin->texture.file)) << name << " names " << skin->texture.file;
    }

    int textures = 0;
    for (const char* sex : {"MALE", "FEMALE"}) {
        const struct {
            const char* part;
            int count;
        } parts[] = {{"HAIR", 4}, {"HEAD", 4}, {"HANDS", 4}, {"TORSO", 10}, {"GLASSES", 1}};
        for (const auto& p : parts)
            for (int i = 1; i <= p.count; ++i)
                textures += labels.count(std::string("TEX_") + sex + "_" + p.part + "_" + std::to_string(i));
    }
    for (int i = 1; i <= 4; ++i) textures += labels.count("TEX_MALE_FACE_HAIR_" + std::to_string(i));
    // Each sex has 4 + 4 + 4 + 10 + 1 = 23 textures, so 46 for both, plus 4 for facial hair. Each
    // label adds 0 or 1, so one missing label gives 49.
    EXPECT_EQ(textures, 50);
}

TEST_F(GeneratedCharacters, ReadyMadeCharactersAreDressed) {
    cSkCharacter* host = static_cast<cSkCharacter*>(registry.GetSkElem(SK_CHARACTER, "host"));
    ASSERT_NE(host, nullptr);
    // Comparing pointers shows that the character uses the registry's own skeleton, and below its
    // own animation, rather than copies.
    EXPECT_EQ(host->GetSkeleton(), skeleton);
    EXPECT_NE(host->GetSkin(BP_TORSO), nullptr);
    EXPECT_EQ(host->GetAnimation(), Anim("avatar_idle_02"));
}

}  // namespace
