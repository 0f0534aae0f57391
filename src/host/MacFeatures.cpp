#include "host/MacFeatures.h"

namespace MacFeatures {
uint32_t GetSystemVersion() { return 0x1049; }
}  // namespace MacFeatures

namespace MacPreferences {
void Synchronize() {}
}  // namespace MacPreferences
