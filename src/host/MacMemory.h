// The host's allocation hooks (nothing in the game calls them).
#pragma once

#include <cstddef>

namespace MacMemory {

// A zero-filled block of `size` bytes, null when none is available; the
// flags and the caller's place are not used.
void* Malloc(size_t size, unsigned long flags = 0, const char* file = nullptr, const char* function = nullptr,
             int line = 0);
// Frees a block of Malloc; null is ignored.
void Free(void* block, unsigned long flags = 0);
// Does nothing.
void Check();

}  // namespace MacMemory
