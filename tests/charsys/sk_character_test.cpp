// Characters: binding, playing, the sampling rules and the cross-fade.
#include "charsys/sk_test_support.h"

using datagen::ElementWriter;
using namespace sktest;

namespace {

class SkCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ElementWriter w;
        w.Skeleton("body", Bones(20));
        w.Skeleton("big", Bones(21));
        // duration 2 s, 5 frames: 2 keys per second; key k at x = k
        w.Animation("ramp", Ramp({3, 5}, 5, 2.0f));
        w.Animation("other", Ramp({3}, 2, 1.0f));
        // Moves bone 20, which "body" lacks, as its 20 bones are numbered 0 to 19. "big" has 21
        // and can play it.
        w.Animation("reach20", Ramp({20}, 2, 1.0f));
        w.Animation("single", Ramp({3}, 1, 1.0f));
        w.Animation("empty", Ramp({3}, 0, 1.0f));
        // Has three keys but no duration, so no key rate can be worked out from it.
        w.Animation("instant", Ramp({3}, 3, 0.0f));
        ASSERT_EQ(LoadBytes(r, w.Data()), 0);
        c.SetSkeleton(Skeleton("body"));
    }
    cSkeleton* Skeleton(const char* n) { return static_cast<cSkeleton*>(r.GetSkElem(SK_SKELETON, n)); }
    cSkAnimation* Anim(const char* n) { return static_cast<cSkAnimation*>(r.GetSkElem(SK_ANIMATION, n)); }
    float X(int bone) const { return c.pose.items[bone].position.x; }

    cCharSys r;
    // Declared after the system, so it is destroyed first, while the system it takes its elements
    // from still exists.
    cSkCharacter c;
};

TEST_F(SkCharacterTest, AnAnimationReachingBeyondTheSkeletonIsRefusedAndChangesNothing) {
    ASSERT_EQ(c.PlayAnimation(Anim("ramp"), PLAY_LOOP, -1, -1), 0);
    EXPECT_EQ(c.PlayAnimation(Anim("reach20"), PLAY_ONCE, -1, -1), SK_ERR_RANGE);
    // The refused call must leave the earlier animation playing rather than stop it.
    EXPECT_EQ(c.GetAnimation(), Anim("ramp"));
    c.SetSkeleton(Skeleton("big"));
    EXPECT_EQ(c.PlayAnimation(Anim("reach20"), PLAY_ONCE, -1, -1), 0);
}

struct SampleCase {
    E_PLAY_ANIMATION mode;
    float tau;
    float x;          // bone 3's position
    bool finished;
    float startMove;  // how far the start moved
};

TEST_F(SkCharacterTest, SamplingFollowsTheLoopAndOnceRules) {
    const SampleCase cases[] = {
        {PLAY_LOOP, 0.75f, 1.5f, false, 0},  // halfway between keys 1 and 2
        {PLAY_LOOP, 2.0f, 0.0f, false, 0},   // the end of a loop shows key 0
        {PLAY_LOOP, 2.5f, 1.0f, true, 2},    // wraps to 0.5 s: key 1
        {PLAY_LOOP, 9.0f, 2.0f, true, 8},    // four wraps at once, to 1 s
        {PLAY_ONCE, 2.5f, 4.0f, true, 0},    // holds the last key
        {PLAY_ONCE, 1.0f, 2.0f, false, 0},
    };
    for (const SampleCase& s : cases) {
        // Each case starts at 10 rather than 0, so a start that moves can be told from one that
        // was reset. Playing again also clears what the previous case left behind.
        c.PlayAnimation(Anim("ramp"), s.mode, 10.0f, -1);
        c.ProcessAnimation(10.0f + s.tau);
        EXPECT_FLOAT_EQ(X(3), s.x) << s.mode << " at " << s.tau;
        EXPECT_EQ(c.finished, s.finished) << s.mode << " at " << s.tau;
        // A loop moves its start forward by whole durations: at 9 s it moves by 8, leaving 1 s and
        // so key 2. At exactly 2 s it has not wrapped yet, so the start stays put and finished
        // remains false.
        EXPECT_FLOAT_EQ(c.start, 10.0f + s.startMove) << s.mode << " at " << s.tau;
    }
}

TEST_F(SkCharacterTest, OneFrameAnimationAlwaysShowsItsKey) {
    c.PlayAnimation(Anim("single"), PLAY_LOOP, -1, -1);
    // The last time lies beyond the 1 s duration, so the loop has wrapped and must still show the
    // only key.
    for (float t : {0.0f, 0.4f, 3.0f}) {
        c.ProcessAnimation(t);
        EXPECT_EQ(X(3), 0.0f);
        EXPECT_EQ(c.pose.items[3].position.y, 0.0f);
    }
}

TEST_F(SkCharacterTest, NoKeysOrNoDurationNeitherCrashNorHang) {
    c.PlayAnimation(Anim("empty"), PLAY_ONCE, -1, -1);
    c.ProcessAnimation(1.0f);
    EXPECT_TRUE(c.finished);  // a gesture without keys is over at once
    c.PlayAnimation(Anim("instant"), PLAY_LOOP, -1, -1);
    c.ProcessAnimation(0.0f);
    // Wrapping by repeatedly subtracting a duration of 0 would never end, and the huge time makes
    // sure a wrap is due.
    c.ProcessAnimation(1e9f);
    EXPECT_EQ(X(3), 0.0f);
    EXPECT_FALSE(c.finished);
}

TEST_F(SkCharacterTest, NewPoseEntriesStartAtTheBindPose) {
    cSkCharacter fresh;
    fresh.SetSkeleton(Skeleton("big"));
    // Entry 20 is the last one, so the checks below cover the far end of the newly made pose.
    ASSERT_EQ(fresh.pose.count, 21u);
    EXPECT_EQ(fresh.pose.items[20].position.y, 20.0f);
    EXPECT_EQ(fresh.pose.items[20].rotation.w, 1.0f);
}

TEST_F(SkCharacterTest, BindingTheSameSkeletonAgainKeepsPoseAndMatrices) {
    c.PlayAnimation(Anim("ramp"), PLAY_LOOP, 0, -1);
    c.ProcessAnimation(0.75f);
    SkBoneMatrices* matrices = c.boneMatrices;
    float x = X(3);
    c.SetSkeleton(Skeleton("body"));
    // Compares addresses: the matrices must be the same block, not a new one with equal contents.
    EXPECT_EQ(c.boneMatrices, matrices);
    EXPECT_EQ(X(3), x);
}

TEST_F(SkCharacterTest, UnbindingStopsProcessingAndRebindingResumesWithTheOldStart) {
    c.PlayAnimation(Anim("ramp"), PLAY_LOOP, 0, -1);
    c.ProcessAnimation(0.5f);
    c.SetSkeleton(nullptr);
    c.ProcessAnimation(1.0f);
    EXPECT_EQ(c.pose.count, 0u);
    c.SetSkeleton(Skeleton("body"));
    // The start is still 0, so this is 0.75 s into the ramp, halfway between keys 1 and 2. The 1.0
    // passed while unbound left no trace.
    c.ProcessAnimation(0.75f);
    EXPECT_FLOAT_EQ(X(3), 1.5f);
    EXPECT_EQ(c.start, 0.0f);
}

TEST_F(SkCharacterTest, NoFadeWhenNothingPlays) {
    // A start of -1 means the animation begins at the time of the first ProcessAnimation call. The
    // requested fade is dropped because there is no playing animation to fade from.
    c.PlayAnimation(Anim("ramp"), PLAY_LOOP, -1, 0.5f);
    EXPECT_EQ(c.blendPending, 0);
    c.ProcessAnimation(3.0f);  // start latched at 3
    c.ProcessAnimation(3.25f);
    EXPECT_FLOAT_EQ(X(3), 0.5f);  // the animation itself at 0.25 s
}

TEST_F(SkCharacterTest, HalfSecondFadeFromTheLastPoseToThePoseAtItsEnd) {
    c.PlayAnimation(Anim("other"), PLAY_LOOP, -1, -1);
    c.ProcessAnimation(0.0f);  // bone 3 at x = 0, bone 5 at its bind pose (x 0)
    // Set by hand to a value no key here has, so the old pose and the new one are easy to tell
    // apart during the fade.
    c.pose.items[3].position.x = 8.0f;
    c.PlayAnimation(Anim("ramp"), PLAY_LOOP, -1, 0.5f);
    c.ProcessAnimation(1.0f);  // fade from 1.0 to 1.5 towards the ramp at 0.5 s (x = 1)
    EXPECT_FLOAT_EQ(X(3), 8.0f);
    c.ProcessAnimation(1.25f);
    // Halfway through the fade both poses weigh 0.5, which gives 4.5. The target is the ramp's
    // pose at the end of the fade, not its pose at the current 0.25 s.
    EXPECT_FLOAT_EQ(X(3), 0.5f * 8.0f + 0.5f * 1.0f);
    c.ProcessAnimation(1.5f);  // fade over: the animation continues from 0.5 s
    EXPECT_FLOAT_EQ(X(3), 1.0f);
    // Now 0.75 s after the start at 1.0, so the time spent fading counts as time played.
    c.ProcessAnimation(1.75f);
    EXPECT_FLOAT_EQ(X(3), 1.5f);
}

TEST_F(SkCharacterTest, StoppingLeavesThePoseAsItWas) {
    c.PlayAnimation(Anim("ramp"), PLAY_LOOP, 0, -1);
    c.ProcessAnimation(0.75f);
    // A fade time is passed as well, to show that stopping does not blend the pose towards
    // anything.
    c.PlayAnimation(nullptr, PLAY_LOOP, -1, 0.2f);
    c.ProcessAnimation(5.0f);
    EXPECT_FLOAT_EQ(X(3), 1.5f);
}

TEST_F(SkCharacterTest, DeletingThePlayingAnimationStopsEveryCharacterPlayingIt) {
    // A second character shows that deletion reaches every user of the animation, not just one.
    // Otherwise it would keep a pointer to a deleted element.
    cSkCharacter* other = new cSkCharacter();
    other->SetSkeleton(Skeleton("body"));
    other->PlayAnimation(Anim("ramp"), PLAY_LOOP, -1, -1);
    c.PlayAnimation(Anim("ramp"), PLAY_LOOP, -1, -1);
    EXPECT_EQ(r.DeleteSkElem(Anim("ramp")), 0);
    EXPECT_EQ(c.GetAnimation(), nullptr);
    EXPECT_EQ(other->GetAnimation(), nullptr);
    // Deleting a skeleton unbinds it in the same way, so the character can still be destroyed
    // normally afterwards.
    EXPECT_EQ(r.DeleteSkElem(Skeleton("body")), 0);
    EXPECT_EQ(other->GetSkeleton(), nullptr);
    delete other;
}

}  // namespace
