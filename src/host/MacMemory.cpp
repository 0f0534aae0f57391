/*
 * Passes allocation and release to calloc and free, ignoring the extra arguments.
 */
#include "host/MacMemory.h"

#include <cstdlib>

namespace MacMemory {

void* Malloc(size_t size, unsigned long, const char*, const char*, int) { return calloc(1, size); }

void Free(void* block, unsigned long) { free(block); }

void Check() {}

}  // namespace MacMemory
