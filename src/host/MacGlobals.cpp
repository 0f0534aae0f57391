/*
 * Counts the system locks now held, which may nest, and separately counts raises, a total that
 * unlocking and resetting leave alone.
 */
#include "host/MacGlobals.h"

namespace {
int sSystemLock = 0;
unsigned sRaises = 0;
}

namespace MacGlobals {
void LockSystem() {
    ++sSystemLock;
    ++sRaises;
}
void UnlockSystem() {
    if (sSystemLock > 0) --sSystemLock;
}
bool IsSystemLocked() { return sSystemLock > 0; }
int SystemLockCount() { return sSystemLock; }
unsigned LockRaiseCount() { return sRaises; }
void ResetSystemLock() { sSystemLock = 0; }
}  // namespace MacGlobals
