// The host system lock: raised while the application is inactive, a menu is
// tracked or an alert is shown; the engine pauses while it is raised.
#pragma once

namespace MacGlobals {
void LockSystem();
// Never below 0.
void UnlockSystem();
bool IsSystemLocked();
int SystemLockCount();
// How often the lock was raised since the start (a lock that rose and
// dropped between two looks still shows here).
unsigned LockRaiseCount();
// Tests: back to 0.
void ResetSystemLock();
}  // namespace MacGlobals
