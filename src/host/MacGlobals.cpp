#include "host/MacGlobals.h"

namespace {
int sSystemLock = 0;
}

namespace MacGlobals {
void LockSystem() { ++sSystemLock; }
void UnlockSystem() {
    if (sSystemLock > 0) --sSystemLock;
}
bool IsSystemLocked() { return sSystemLock > 0; }
int SystemLockCount() { return sSystemLock; }
void ResetSystemLock() { sSystemLock = 0; }
}  // namespace MacGlobals
