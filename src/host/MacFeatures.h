// System version and processor features.
#pragma once

#include <cstdint>

#include "host/MacPreferences.h"

namespace MacFeatures {

// The packed system version (0x1049 = 10.4.9), asked once; 0 when the query
// failed.
uint32_t GetSystemVersion();
// Major from the high byte's two BCD digits, minor and revision from the
// low nibbles.
void GetSystemVersion(int& major, int& minor, int& revision);
void SplitSystemVersion(uint32_t packed, int& major, int& minor, int& revision);

// The system's feature selectors on this host: 'sysv' (the packed version),
// 'cpuf' (the x86 feature word: bit 25 SSE, 26 SSE2), 'ram ' (physical
// memory in bytes, at most 4 GB - 1), 'ncpu' (processor count).
bool HasGestaltSelector(uint32_t selector);
// Bit 0-31 of the selector's answer; false when it has none.
bool HasGestaltAttribute(uint32_t selector, int bit);
// "hw.ncpu", "hw.physmem", "hw.pagesize", "hw.cpufrequency"; true on success.
bool GetHardwareValue(const char* name, unsigned& value);

// True when the processor reports SSE; asked once.
bool IsSSEAvailable();
// No PowerPC here: always false.
bool IsAltiVecAvailable();
// Processor frequency in MHz / 1000 (800 MHz when unknown).
float GetCPUSpeedInGHz();
// Physical memory in MB (128 when unknown).
unsigned GetMemorySizeInMB();

// Tests: ask again on the next call.
void ResetCaches();

}  // namespace MacFeatures
