// The element file loader (skeletons, animations, skins) on arbitrary bytes:
// whatever loads is then played and skinned on a character once, so the
// loaded counts and indices are exercised too.
#include <cstdint>
#include <cstdio>

#include "charsys/CharSys.h"
#include "charsys/SkCharacter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    cCharSys registry;
    registry.LoadDataFromStream(f);
    fclose(f);
    cSkCharacter c;
    c.SetSkeleton(static_cast<cSkeleton*>(registry.GetSkElem(SK_SKELETON, 0u)));
    for (unsigned i = 0; i < registry.GetSkElemsNo(SK_SKIN) && i < BP_COUNT; ++i)
        c.SetSkin(i, static_cast<cSkin*>(registry.GetSkElem(SK_SKIN, i)));
    if (c.PlayAnimation(static_cast<cSkAnimation*>(registry.GetSkElem(SK_ANIMATION, 0u)), PLAY_LOOP, -1, -1) == 0) {
        c.ProcessAnimation(0.0f);
        c.ProcessAnimation(12.5f);
    }
    return 0;
}
