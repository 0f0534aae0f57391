/*
 * Poses and skins one character per call of ProcessAnimation: the animation is sampled into the
 * pose, or during a cross-fade blended from a snapshot towards a target pose; the pose becomes
 * bone matrices, and these deform the meshes in the slots. SetSkeleton sizes the arrays this chain
 * works on, so without a skeleton nothing is processed. Skeleton, animation and skins are borrowed
 * pointers, which Detach clears when an element goes away.
 */
#include "charsys/SkCharacter.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/files/SafeFile.h"

// Indexed by E_BODY_PART, so the order must match the enum; Load also looks these strings up as
// child tags of the skins element.
const char* const g_body_parts_sz[BP_COUNT] = {"Hair", "Head", "Hands", "Torso", "Face_Hair", "Glasses"};

cSkCharacter* cSkCharacter::sLive = nullptr;

cSkCharacter::cSkCharacter()
    : finished(false), skeleton(nullptr), pose{nullptr, 0}, boneMatrices(nullptr), matrixCount(0),
      animation(nullptr), mode(PLAY_ONCE), start(-1), frameRate(0), targetPose{nullptr, 0},
      snapshotPose{nullptr, 0}, blendPending(0), blendDuration(0), blendEnd(0), livePrev(nullptr),
      liveNext(sLive) {
    for (sSkinSlot& s : slots) s = sSkinSlot{nullptr, 1, 1, 1, 1};
    if (sLive) sLive->livePrev = this;
    sLive = this;
}

cSkCharacter::~cSkCharacter() {
    if (livePrev) livePrev->liveNext = liveNext;
    else sLive = liveNext;
    if (liveNext) liveNext->livePrev = livePrev;
    pose.Free();
    targetPose.Free();
    snapshotPose.Free();
    free(boneMatrices);
}

int cSkCharacter::SetSkeleton(cSkeleton* s) {
    // The game binds the profile's skeleton every frame: the same skeleton
    // again keeps everything as it is.
    if (s && s == skeleton && matrixCount == s->boneCount && pose.count == s->boneCount) return 0;
    skeleton = s;
    free(boneMatrices);
    boneMatrices = nullptr;
    matrixCount = 0;
    // Only the count drops; the block and its values stay for the Resize below. Going straight
    // from 20 bones to 30 keeps poses 0 to 19 and gives 20 to 29 the bind pose, while unbinding in
    // between leaves held at 0 and resets them all.
    uint32_t held = pose.count;
    pose.count = 0;
    targetPose.count = 0;
    if (!s) return 0;

    uint32_t n = s->boneCount;
    if (!pose.Resize(n) || !targetPose.Resize(n)) {
        skeleton = nullptr;
        pose.count = targetPose.count = 0;
        return SK_ERR_MEMORY;
    }
    // Entries the arrays did not hold before start at the bone's bind pose.
    for (uint32_t j = held; j < n; ++j) pose.items[j] = sChBone{s->bones[j].position, s->bones[j].rotation};
    for (uint32_t j = 0; j < n; ++j) targetPose.items[j] = pose.items[j];
    if (n) {
        void* block = nullptr;
        if (posix_memalign(&block, 16, static_cast<size_t>(n) * sizeof(SkBoneMatrices)) != 0) {
            skeleton = nullptr;
            pose.count = targetPose.count = 0;
            return SK_ERR_MEMORY;
        }
        boneMatrices = static_cast<SkBoneMatrices*>(block);
        for (uint32_t j = 0; j < n; ++j) {
            gIdentity(boneMatrices[j].skin);
            boneMatrices[j].absolute = s->bones[j].bind;
        }
        matrixCount = n;
    }
    // An animation may have been set before any skeleton, when PlayAnimation had nothing to check
    // it against. One whose highestBone is 30 needs 31 bones, so a skeleton of 30 drops it here.
    if (animation && animation->highestBone >= n) PlayAnimation(nullptr, PLAY_LOOP, -1, 0.2f);
    return 0;
}

int cSkCharacter::PlayAnimation(cSkAnimation* a, E_PLAY_ANIMATION m, float startTime, float blend) {
    if (a && skeleton && a->highestBone >= skeleton->boneCount) return SK_ERR_RANGE;
    // A cross-fade needs an animation already set to fade from. With a start of -1 its end stays
    // open until ProcessAnimation sees the first time.
    if (blend > 0 && animation) {
        blendDuration = blend;
        blendPending = 1;
        if (startTime != -1) blendEnd = startTime + blend;
    } else {
        blendDuration = 0;
        blendEnd = 0;
        blendPending = 0;
    }
    // The first and last keys lie at the two ends of the duration, so 31 frames over 2 seconds
    // give 15 keys per second, and a single frame gives 0.
    frameRate = (a && a->frameCount && a->duration > 0) ? (a->frameCount - 1) / a->duration : 0;
    animation = a;
    mode = m;
    start = startTime;
    finished = false;
    return 0;
}

void cSkCharacter::Sample(float tau, sChBone* into) {
    SkSamplingJob job;
    job.animation = animation;
    job.frameRate = frameRate;
    job.mode = mode;
    job.time = tau;
    job.pose = into;
    job.poseCount = pose.count;
    if (!job.Run()) {
        // Nothing to show (no keys): a gesture counts as over at once.
        if (mode == PLAY_ONCE) finished = true;
        return;
    }
    // A loop rewrites the flag with each successful sample, so a wrap shows only until the next
    // one; the end of a play-once animation stays set until playback is started again.
    if (mode == PLAY_LOOP) finished = job.finished;
    else if (job.finished) finished = true;
    start += job.startShift;
}

void cSkCharacter::ProcessAnimation(float t) {
    if (!animation || !skeleton) return;
    if (start == -1) {
        start = t;
        finished = false;
        if (blendDuration > 0) blendEnd = blendDuration + t;
    }
    if (t < blendEnd) {
        if (blendPending) {
            // The target is the pose the animation reaches when the fade ends, sampled once, so
            // direct sampling can take over there without a jump. The snapshot has to be copied
            // now, before the blend below overwrites pose.
            Sample(blendEnd - start, targetPose.items);
            if (snapshotPose.Resize(pose.count) && pose.count)
                memcpy(snapshotPose.items, pose.items, pose.count * sizeof(sChBone));
            blendPending = 0;
        }
        SkBlendJob blend;
        blend.snapshot = snapshotPose.items;
        blend.target = targetPose.items;
        blend.boneIndices = animation->boneIndices;
        blend.indexCount = animation->boneCount;
        // Falls from 1 towards 0: with blendEnd 10.2 and blendDuration 0.2, a t of 10.05 gives the
        // snapshot a weight of 0.75.
        blend.weight = (blendEnd - t) / blendDuration;
        blend.pose = pose.items;
        blend.poseCount = snapshotPose.count < pose.count ? snapshotPose.count : pose.count;
        blend.Run();
    } else {
        Sample(t - start, pose.items);
    }

    SkBoneMatrixJob matrices;
    matrices.pose = pose.items;
    matrices.bones = skeleton->bones;
    matrices.boneCount = matrixCount < pose.count ? matrixCount : pose.count;
    matrices.out = boneMatrices;
    matrices.Run();
    SkinSlots();
}

void cSkCharacter::SkinSlots() {
    for (sSkinSlot& slot : slots) {
        if (!slot.skin) continue;
        SkSkinningJob job = SkSkinningJob::ForSkin(*slot.skin, boneMatrices, matrixCount);
        // A skin linked to bones this skeleton lacks is left as it is.
        if (cCharSys::_sse_present && job.ValidateVector()) job.RunVector();
        else job.Run();
    }
}

void cSkCharacter::Detach(cSkElem* e) {
    if (!e) return;
    if (e == skeleton) SetSkeleton(nullptr);
    for (sSkinSlot& slot : slots)
        if (slot.skin == e) slot.skin = nullptr;
    // With a null animation ProcessAnimation returns early, so the last pose stands still, and the
    // next animation starts without a fade because there is none to fade from.
    if (e == animation) PlayAnimation(nullptr, PLAY_LOOP, -1, 0.2f);
}

void cSkCharacter::DeleteAllSkeletalElements() {
    if (skeleton) {
        cSkeleton* s = skeleton;
        SetSkeleton(nullptr);
        g_char_sys.DeleteSkElem(s);
    }
    if (animation) g_char_sys.DeleteSkElem(animation);
    // Each deletion empties every slot that held the skin, so a skin in two
    // slots is deleted once.
    for (sSkinSlot& slot : slots)
        if (slot.skin) {
            cSkin* skin = slot.skin;
            slot.skin = nullptr;
            g_char_sys.DeleteSkElem(skin);
        }
}

int cSkCharacter::Load(const char* path) { return Load(path, g_char_sys); }

int cSkCharacter::Load(const char* path, cCharSys& registry) { return Load(path, registry, nullptr); }

int cSkCharacter::Load(const char* path, cCharSys& registry, std::string* why) {
    // Opened as every data file is: a pipe or a folder in the file's place
    // is refused without blocking, deep or huge XML before the parser.
    std::string fault;
    FILE* file = path ? OpenRegularFile(path, &fault) : nullptr;
    if (!file) {
        if (why) *why = path ? fault : "no path";
        return SK_ERR_DATA;
    }
    std::string text;
    char chunk[65536];
    // Reading stops with the chunk that takes the text past kMaxXmlBytes, which bounds the memory
    // used while leaving the text long enough for the check below to see the excess.
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0 && text.size() <= kMaxXmlBytes) text.append(chunk, got);
    const bool readError = ferror(file) != 0;
    fclose(file);
    if (readError) {
        if (why) *why = "a read error";
        return SK_ERR_DATA;
    }
    if (!CheckXmlShape(text.data(), text.size(), &fault)) {
        if (why) *why = fault;
        return SK_ERR_DATA;
    }
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (doc.Error()) {
        if (why) {
            char where[64];
            snprintf(where, sizeof(where), " at (%i,%i)", doc.ErrorRow(), doc.ErrorCol());
            *why = std::string("not loadable XML") + where + ": " + (doc.ErrorDesc() ? doc.ErrorDesc() : "");
        }
        return SK_ERR_DATA;
    }
    TiXmlElement* root = doc.FirstChildElement("character");
    if (!root) return 0;
    if (const char* n = root->Attribute("name")) SetName(n);
    // Children are applied in file order and their names looked up in the registry, so the element
    // files must be loaded before the character file.
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* tag = e->Value();
        if (!strcmp(tag, "skeleton")) {
            if (const char* n = e->Attribute("name"))
                SetSkeleton(static_cast<cSkeleton*>(registry.GetSkElem(SK_SKELETON, n)));
        } else if (!strcmp(tag, "skins")) {
            for (int s = 0; s < BP_COUNT; ++s) {
                TiXmlElement* slot = e->FirstChildElement(g_body_parts_sz[s]);
                if (!slot) continue;
                if (const char* n = slot->Attribute("skin"))
                    slots[s].skin = static_cast<cSkin*>(registry.GetSkElem(SK_SKIN, n));
                // Numbers missing from the text leave their components as they were: "0.5 0.5"
                // sets r and g and keeps b and a, which are 1 in a new character.
                if (const char* c = slot->Attribute("color"))
                    sscanf(c, "%f %f %f %f", &slots[s].r, &slots[s].g, &slots[s].b, &slots[s].a);
            }
        } else if (!strcmp(tag, "animation")) {
            if (const char* n = e->Attribute("name"))
                PlayAnimation(static_cast<cSkAnimation*>(registry.GetSkElem(SK_ANIMATION, n)), PLAY_LOOP, -1, 0.2f);
        }
    }
    return 0;
}
