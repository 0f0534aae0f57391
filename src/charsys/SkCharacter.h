// An animated, skinned figure: a skeleton, six body-part skins and the
// animation it plays, with a cross-fade from its last pose when a new one
// starts. ProcessAnimation poses, builds the bone matrices and skins the six
// meshes in place; draw them before another character sharing a skin is
// processed. Every character, made with new or by the registry, is listed
// while it lives, so the registry can detach an element from all of them.
#pragma once

#include <string>

#include "charsys/CharSys.h"
#include "charsys/SkJobs.h"

enum E_BODY_PART { BP_HAIR = 0, BP_HEAD, BP_HANDS, BP_TORSO, BP_FACE_HAIR, BP_GLASSES, BP_COUNT };
extern const char* const g_body_parts_sz[BP_COUNT];

struct sSkinSlot {
    cSkin* skin;
    float r, g, b, a;
};

class cSkeleton;
class cSkAnimation;

class cSkCharacter : public cSkElem {
public:
    cSkCharacter();
    ~cSkCharacter() override;

    int GetType() override { return SK_CHARACTER; }
    const char* GetTypeSz() override { return "SkCharacter1.00"; }
    int Save(FILE* file) override { return _Save(file); }
    using cSkElem::Save;
    int _Load(FILE*) override { return 0; }
    int _Save(FILE*) override { return 0; }

    // Binds a skeleton (null unbinds). Binding the one already bound keeps
    // the pose and the matrices; new pose entries start at the bind pose.
    int SetSkeleton(cSkeleton* skeleton);
    cSkeleton* GetSkeleton() const { return skeleton; }
    // -501 (nothing changed) when a drives a bone the skeleton lacks.
    // blend > 0 cross-fades from the current pose when something plays.
    int PlayAnimation(cSkAnimation* a, E_PLAY_ANIMATION mode, float start, float blend);
    cSkAnimation* GetAnimation() const { return animation; }
    // t: the animation time in seconds.
    void ProcessAnimation(float t);

    void SetSkin(unsigned slot, cSkin* skin) {
        if (slot < BP_COUNT) slots[slot].skin = skin;
    }
    cSkin* GetSkin(unsigned slot) const { return slot < BP_COUNT ? slots[slot].skin : nullptr; }

    // A character file against g_char_sys, or the given registry.
    int Load(const char* path);
    int Load(const char* path, cCharSys& registry);
    // The same; on failure why (if given) says what was wrong with the file.
    int Load(const char* path, cCharSys& registry, std::string* why);
    // Removes the skeleton, the animation and the six skins from g_char_sys.
    void DeleteAllSkeletalElements();

    // Forgets every reference to e (the registry is about to destroy it).
    void Detach(cSkElem* e);
    // Calls f on every live character.
    template <class F>
    static void ForEachLive(F f) {
        for (cSkCharacter* c = sLive; c;) {
            cSkCharacter* next = c->liveNext;
            f(c);
            c = next;
        }
    }

    bool finished;
    cSkeleton* skeleton;
    t_array<sChBone> pose;
    SkBoneMatrices* boneMatrices;
    uint32_t matrixCount;
    sSkinSlot slots[BP_COUNT];
    cSkAnimation* animation;
    E_PLAY_ANIMATION mode;
    float start;
    float frameRate;
    t_array<sChBone> targetPose;
    t_array<sChBone> snapshotPose;
    int32_t blendPending;
    float blendDuration;
    float blendEnd;

private:
    // Samples into `into`; applies the end rule's results to the character.
    void Sample(float tau, sChBone* into);
    void SkinSlots();

    static cSkCharacter* sLive;
    cSkCharacter* livePrev;
    cSkCharacter* liveNext;
};
