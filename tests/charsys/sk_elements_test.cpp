// The element files and the registry: what loads where, what a damaged or
// hostile file gives, replacement and detaching.
#include <sys/stat.h>
#include <unistd.h>

#include "charsys/sk_test_support.h"

using datagen::ElementWriter;
using namespace sktest;

namespace {

// A missing name comes back as a null skin, so a caller that goes on to dereference the result
// relies on its load having succeeded. The cast itself is right only because the lookup is limited
// to SK_SKIN.
cSkin* Skin(cCharSys& r, const char* name) { return static_cast<cSkin*>(r.GetSkElem(SK_SKIN, name)); }

TEST(SkElements, OneFileWithASkeletonAndTwoSkinsFillsEachKind) {
    ElementWriter w;
    w.Skeleton("body", Bones(3));
    w.Skin("a", Triangle());
    w.Skin("b", Triangle(2));
    cCharSys r;
    EXPECT_EQ(LoadBytes(r, w.Data()), 0);
    EXPECT_EQ(r.GetSkElemsNo(SK_SKELETON), 1u);
    EXPECT_EQ(r.GetSkElemsNo(SK_SKIN), 2u);
    cSkeleton* s = static_cast<cSkeleton*>(r.GetSkElem(SK_SKELETON, "body"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->boneCount, 3u);
    // Bones places bone i at y = i, and m[13] is the y translation, so bone 2 must show 2.
    EXPECT_EQ(s->bones[2].bind.m[13], 2.0f);  // the bind matrix of the read pose
    EXPECT_EQ(Skin(r, "b")->highestBone, 2);
    EXPECT_EQ(Skin(r, "a")->positions[1].x, 1.0f);  // skinned starts as the bind mesh
}

// The first half pads a valid tag with extra characters and expects it to pass; the second changes
// a character inside the tag and expects a refusal.
TEST(SkElements, TagsAreComparedOnlyOverTheirOwnLength) {
    ElementWriter w;
    w.Header("Skin1.00XXXXXXXX", "odd");
    datagen::Bytes body;
    {
        ElementWriter s;
        s.Skin("", Triangle());
        // The first 18 bytes are the 16-byte tag field and the 2-byte length of the empty name.
        // Cutting them off leaves only the skin's data, which then follows the hand-written
        // header.
        body.assign(s.Data().begin() + 18, s.Data().end());
    }
    datagen::Bytes bytes = w.Data();
    bytes.insert(bytes.end(), body.begin(), body.end());
    cCharSys r;
    EXPECT_EQ(LoadBytes(r, bytes), 0);
    EXPECT_NE(Skin(r, "odd"), nullptr);

    ElementWriter bad;
    // The difference lies in the twelfth character, still within Skeleton1.00, so it counts.
    bad.Header("Skeleton1.0X", "x");
    bad.U16(0);
    EXPECT_EQ(LoadBytes(r, bad.Data()), SK_ERR_BAD_TAG);
}

// Cuts a three-element file at each length from 1 byte to one short of the whole. A cut on an
// element border is a complete, shorter file and loads with 0; a cut elsewhere must report
// SK_ERR_SHORT and still keep the elements that were read in full.
TEST(SkElements, EveryTruncationFailsCleanlyAndKeepsTheElementsBeforeIt) {
    ElementWriter w;
    w.Skeleton("body", Bones(2));
    size_t first = w.Data().size();
    w.Animation("wave", Ramp({0, 1}, 3, 1.0f));
    size_t second = w.Data().size();
    w.Skin("torso", Triangle(1));
    const datagen::Bytes& all = w.Data();
    for (size_t cut = 1; cut < all.size(); ++cut) {
        // A fresh registry for each cut keeps the counts from adding up across the loop.
        cCharSys r;
        datagen::Bytes part(all.begin(), all.begin() + cut);
        int result = LoadBytes(r, part);
        if (cut == first || cut == second) {
            EXPECT_EQ(result, 0) << cut;
        } else {
            EXPECT_EQ(result, SK_ERR_SHORT) << "cut at " << cut;
        }
        EXPECT_EQ(r.GetSkElemsNo(SK_SKELETON), cut >= first ? 1u : 0u) << cut;
        EXPECT_EQ(r.GetSkElemsNo(SK_ANIMATION), cut >= second ? 1u : 0u) << cut;
        // The skin is the last element and the loop stops before the full size, so it is never
        // complete.
        EXPECT_EQ(r.GetSkElemsNo(SK_SKIN), 0u) << cut;
    }
}

// The lambdas in the table capture nothing, which is what lets them convert to this plain function
// pointer.
struct HostileCase {
    const char* name;
    void (*write)(ElementWriter&);
    int expected;
};

const HostileCase kHostile[] = {
    {"skin of 4 billion vertices in a few bytes",
     [](ElementWriter& w) {
         w.Header("Skin1.00", "huge");
         // The first count is the vertices. Three floats each for 4294967295 positions would take
         // about 51 GB, yet only four more bytes follow, so the count has to be checked against
         // what the file still holds.
         w.U8(7), w.U32(0xffffffffu), w.U32(0xffffffffu);
         w.U32(0);
     },
     SK_ERR_SHORT},
    {"animation of 65535 bones by 65535 frames",
     [](ElementWriter& w) {
         w.Header("SkAnimation1.00", "huge");
         // 65535 times 65535 is 4294836225 keys, which just fits in 32 bits; multiplied by the
         // size of a key it no longer does. A size check done in 32 bits could therefore wrap to a
         // small number.
         w.F32(1), w.U8(1), w.U16(0xffff), w.U16(0xffff);
     },
     SK_ERR_SHORT},
    {"skeleton of 65535 bones",
     [](ElementWriter& w) {
         w.Header("Skeleton1.00", "huge");
         w.U16(0xffff);
     },
     SK_ERR_SHORT},
    {"bone with 65535 children",
     [](ElementWriter& w) {
         w.Header("Skeleton1.00", "kids");
         w.U16(1);
         // The seven floats are the bone's position and rotation, so the reader gets through a
         // whole bone before it meets the child count.
         for (int i = 0; i < 7; ++i) w.F32(0);
         w.U16(0), w.U16(0xffff);
     },
     SK_ERR_SHORT},
    {"vertex with 65535 links",
     [](ElementWriter& w) {
         w.Header("Skin1.00", "links");
         w.U8(0), w.U32(1), w.U32(0);
         w.F32(0), w.F32(0), w.F32(0);
         w.U16(0);
         w.U16(0xffff);
     },
     SK_ERR_SHORT},
    {"triangle index beyond the vertices",
     [](ElementWriter& w) {
         datagen::SkinData s = Triangle();
         // Three vertices allow the indices 0 to 2, so 3 is the first value out of range.
         s.indices = {0, 1, 3};
         w.Skin("bad", s);
     },
     SK_ERR_BAD_INDEX},
    {"texture name of 1025 characters",
     [](ElementWriter& w) {
         datagen::SkinData s = Triangle();
         // This expects SK_ERR_DATA rather than SK_ERR_SHORT: the name is refused for its length,
         // not for missing bytes.
         s.texture = std::string(1025, 't');
         w.Skin("long", s);
     },
     SK_ERR_DATA},
};

TEST(SkElements, HostileCountsAreRefusedBeforeTheyAllocate) {
    for (const HostileCase& c : kHostile) {
        ElementWriter w;
        c.write(w);
        cCharSys r;
        EXPECT_EQ(LoadBytes(r, w.Data()), c.expected) << c.name;
        // A refused element must not be left half-registered in any of the three lists, so their
        // sum has to be 0.
        EXPECT_EQ(r.GetSkElemsNo(SK_SKIN) + r.GetSkElemsNo(SK_ANIMATION) + r.GetSkElemsNo(SK_SKELETON), 0u)
            << c.name;
    }
    ElementWriter w;
    w.Header("Skin1.00", "");
    datagen::Bytes bytes = w.Data();
    // Bytes 16 and 17 hold the name length, straight after the tag. Setting both to 0xff announces
    // a name of 65535 characters in a file that ends there.
    bytes[16] = 0xff, bytes[17] = 0xff;
    cCharSys r;
    EXPECT_EQ(LoadBytes(r, bytes), SK_ERR_SHORT);
}

TEST(SkElements, SkinRecordsItsHighestBoneAndTextureDetails) {
    datagen::SkinData s = Triangle();
    // One vertex is shared by bones 4 and 9 while the others stay on bone 0, so the expected 9 has
    // to come from looking at every link of every vertex, not just the first.
    s.links[1] = {{4, 0.5f}, {9, 0.5f}};
    s.texCoords = {0.25f, -0.5f, 0, 0, 0, 0};
    s.texture = "";
    ElementWriter w;
    w.Skin("s", s);
    cCharSys r;
    ASSERT_EQ(LoadBytes(r, w.Data()), 0);
    cSkin* skin = Skin(r, "s");
    EXPECT_EQ(skin->highestBone, 9);
    EXPECT_FLOAT_EQ(skin->texCoords[0], 0.25f);
    EXPECT_FLOAT_EQ(skin->texCoords[1], -0.5f);  // the writer stores v - 1
    // An empty texture name is kept as a null pointer, not as an empty string, so code that uses
    // the texture can test for null.
    EXPECT_EQ(skin->texture.file, nullptr);
    EXPECT_EQ(skin->texture.handle, nullptr);
}

// Writes the skin by hand, because ElementWriter::Skin would subtract 1 from v and hide what the
// loader does. The stored -0.5 must come back as 0.5, while u stays at 0.25.
TEST(SkElements, StoredTextureCoordinatesGainOneInV) {
    ElementWriter w;
    w.Header("Skin1.00", "uv");
    w.U8(4), w.U32(1), w.U32(0);
    w.F32(0), w.F32(0), w.F32(0);
    w.F32(0.25f), w.F32(-0.5f);
    w.U16(0);
    w.U16(0);
    cCharSys r;
    ASSERT_EQ(LoadBytes(r, w.Data()), 0);
    EXPECT_FLOAT_EQ(Skin(r, "uv")->texCoords[0], 0.25f);
    EXPECT_FLOAT_EQ(Skin(r, "uv")->texCoords[1], 0.5f);
}

TEST(SkElements, AnimationKnowsItsHighestBoneIndex) {
    ElementWriter w;
    // The bones are out of order and have gaps on purpose: the highest index is 7, though only
    // three bones are listed.
    w.Animation("a", Ramp({3, 0, 7}, 2, 1));
    cCharSys r;
    ASSERT_EQ(LoadBytes(r, w.Data()), 0);
    cSkAnimation* a = static_cast<cSkAnimation*>(r.GetSkElem(SK_ANIMATION, "a"));
    EXPECT_EQ(a->highestBone, 7);
    // keys is indexed by place in the bone list, then by frame. Entry [2][1] belongs to bone 7,
    // and Ramp gave it x = 1 for the frame and y = 2 for the place in the list.
    EXPECT_FLOAT_EQ(a->keys[2][1].position.x, 1.0f);  // rotation first on file, position first in memory
    EXPECT_FLOAT_EQ(a->keys[2][1].position.y, 2.0f);
    EXPECT_FLOAT_EQ(a->keys[2][1].rotation.w, 1.0f);
}

TEST(SkElements, ASameNamedSkinReplacesTheOldInPlaceAndEmptiesEveryCharactersSlot) {
    ElementWriter w;
    w.Skin("first", Triangle());
    w.Skin("torso", Triangle());
    cCharSys r;
    ASSERT_EQ(LoadBytes(r, w.Data()), 0);
    cSkin* old = Skin(r, "torso");
    // The registry does not know this character, so emptying its slots on replacement cannot
    // depend on walking the registered characters.
    cSkCharacter* outside = new cSkCharacter();  // not registered, like the game's views
    outside->SetSkin(BP_TORSO, old);
    outside->SetSkin(BP_HANDS, old);
    ElementWriter again;
    // Binding the new skin to bone 1 instead of 0 lets highestBone tell it from the old one. The
    // old pointer is not used after this load.
    again.Skin("torso", Triangle(1));
    ASSERT_EQ(LoadBytes(r, again.Data()), 0);
    EXPECT_EQ(r.GetSkElemsNo(SK_SKIN), 2u);
    EXPECT_EQ(r.GetSkElem(SK_SKIN, 1u), Skin(r, "torso"));
    EXPECT_EQ(Skin(r, "torso")->highestBone, 1);
    EXPECT_EQ(outside->GetSkin(BP_TORSO), nullptr);
    EXPECT_EQ(outside->GetSkin(BP_HANDS), nullptr);
    delete outside;
}

TEST(SkElements, RegistryAddFindAndDelete) {
    cCharSys r;
    cSkin* a = new cSkin();
    cSkin* b = new cSkin();
    a->SetName("same");
    b->SetName("same");
    cSkin* unnamed = new cSkin();
    EXPECT_EQ(r.AddSkElem(a), 0);
    // Only the same object counts as a duplicate. A second element with an equal name is accepted
    // here, unlike in a file load, where it replaces the first.
    EXPECT_EQ(r.AddSkElem(a), SK_ERR_DUPLICATE);
    EXPECT_EQ(r.AddSkElem(b), 0);
    EXPECT_EQ(r.AddSkElem(unnamed), 0);
    // With two elements of one name, the lookup gives the one added first.
    EXPECT_EQ(r.GetSkElem(SK_SKIN, "same"), a);
    EXPECT_EQ(r.GetSkElem(SK_SKIN, 5u), nullptr);
    EXPECT_EQ(r.DeleteSkElem(SK_SKIN, 7u), SK_ERR_RANGE);
    EXPECT_EQ(r.DeleteSkElem(SK_SKIN, "nothing"), SK_ERR_NOT_FOUND);
    EXPECT_EQ(r.DeleteSkElem(a), 0);
    // The list goes from a, b, unnamed to unnamed, b, so an index is not stable across a deletion.
    // The u suffix matters too: a plain 0 could also convert to a null name pointer.
    EXPECT_EQ(r.GetSkElem(SK_SKIN, 0u), unnamed);  // the last took the deleted one's place
    EXPECT_EQ(r.GetSkElem(SK_SKIN, "same"), b);
    EXPECT_EQ(r.GetSkElemsNo(SK_SKIN), 2u);
}

TEST(SkElements, FolderScanFollowsLinksSkipsFoldersAndReadsCharactersLast) {
    std::string dir = TempFolder();
    ElementWriter skeleton, skin, anim;
    skeleton.Skeleton("body", Bones(2));
    anim.Animation("idle", Ramp({0, 1}, 2, 1));
    skin.Skin("torso", Triangle());
    WriteTemp(dir, "b.ske", skeleton.Data());
    WriteTemp(dir, "a.ska", anim.Data());
    std::string real = WriteTemp(dir, "real.bin", skin.Data());
    // The skin's bytes sit in a .bin file and get their .ski name only through this link, so the
    // scan must look at the link's target to see a regular file.
    ASSERT_EQ(symlink(real.c_str(), (dir + "/linked.ski").c_str()), 0);
    // A folder with an element's extension must be passed over; the expected result of 0 shows
    // that it is not counted as a failed file.
    ASSERT_EQ(mkdir((dir + "/folder.ske").c_str(), 0755), 0);
    // The character names its skeleton, skin and animation, so these must be registered before it
    // is read, whatever order the folder lists its files in. The colour has two numbers only; blue
    // and alpha then stay at 1.
    std::string xml =
        "<character name=\"host\"><skeleton name=\"body\"/><skins><Torso skin=\"torso\" color=\"0.5 0.5\"/>"
        "</skins><animation name=\"idle\"/></character>";
    WriteTemp(dir, "host.skc", datagen::Bytes(xml.begin(), xml.end()));
    cCharSys r;
    EXPECT_EQ(r.LoadDataFromDir(dir.c_str()), 0);
    EXPECT_NE(Skin(r, "torso"), nullptr);
    cSkCharacter* c = static_cast<cSkCharacter*>(r.GetSkElem(SK_CHARACTER, "host"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSkin(BP_TORSO), Skin(r, "torso"));
    EXPECT_EQ(c->slots[BP_TORSO].r, 0.5f);
    EXPECT_EQ(c->slots[BP_TORSO].g, 0.5f);
    EXPECT_EQ(c->slots[BP_TORSO].b, 1.0f);
    EXPECT_EQ(c->slots[BP_TORSO].a, 1.0f);
    EXPECT_EQ(c->GetAnimation(), r.GetSkElem(SK_ANIMATION, "idle"));
    EXPECT_EQ(c->GetSkeleton(), r.GetSkElem(SK_SKELETON, "body"));

    // One unreadable character makes the scan return an error but must not cost the good one,
    // whichever of the two is read first.
    WriteTemp(dir, "broken.skc", datagen::ToBytes("<character"));
    cCharSys again;
    EXPECT_EQ(again.LoadDataFromDir(dir.c_str()), SK_ERR_DATA);
    EXPECT_EQ(again.GetSkElemsNo(SK_CHARACTER), 1u);
}

TEST(SkElements, DeletingAllOfACharactersElementsDeletesASkinInTwoSlotsOnce) {
    ElementWriter w;
    w.Skeleton("body", Bones(2));
    w.Skin("shared", Triangle());
    w.Skin("other", Triangle());
    // DeleteAllSkeletalElements takes no registry and works on the global one, so the test loads
    // there. Clearing it first keeps leftovers of other tests out of the counts, and clearing it
    // at the end does the same for those that follow.
    g_char_sys.Clear();
    ASSERT_EQ(LoadBytes(g_char_sys, w.Data()), 0);
    cSkCharacter c;
    c.SetSkeleton(static_cast<cSkeleton*>(g_char_sys.GetSkElem(SK_SKELETON, "body")));
    c.SetSkin(BP_HANDS, Skin(g_char_sys, "shared"));
    c.SetSkin(BP_TORSO, Skin(g_char_sys, "shared"));
    c.DeleteAllSkeletalElements();
    // Only "other" remains. The skin was in two slots, so deleting it for one must empty the other
    // as well, or the second slot would lead to a deleted object.
    EXPECT_EQ(g_char_sys.GetSkElemsNo(SK_SKIN), 1u);
    EXPECT_EQ(g_char_sys.GetSkElemsNo(SK_SKELETON), 0u);
    EXPECT_EQ(c.GetSkeleton(), nullptr);
    EXPECT_EQ(c.GetSkin(BP_TORSO), nullptr);
    g_char_sys.Clear();
}

}  // namespace
