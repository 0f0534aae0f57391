// System features the host start-up asks about.
#pragma once

#include <cstdint>

namespace MacFeatures {
// The packed system version the start-up check compares with 0x1038. This
// host has no such version; it reports the oldest release the game accepts
// plus one, so the check documents itself rather than fails.
uint32_t GetSystemVersion();
}  // namespace MacFeatures

namespace MacPreferences {
// Writes pending application preferences.
void Synchronize();
}  // namespace MacPreferences
