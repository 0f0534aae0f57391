/*
 * Answers questions about processor, memory and system version, imitating the Mac's Gestalt calls
 * with sysconf, compiler CPU checks and /proc/cpuinfo. The local Gestalt function serves the
 * selector queries, the SSE test and two of the GetHardwareValue names. The version and the SSE
 * answer are cached in file statics until ResetCaches; memory, processor count and clock speed are
 * read afresh on each call.
 */
#include "host/MacFeatures.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/MacTools.h"
#include "platform/system.h"

namespace {

bool sTested = false;
uint32_t sVersion = 0;
bool hasSSEBeenDetermined = false;
bool hasSSE = false;
bool hasAltiVecBeenDetermined = false;
bool hasAltiVec = false;

const uint32_t kSelectorVersion = 0x73797376;  // 'sysv'
const uint32_t kSelectorCPUFeatures = 0x63707566;  // 'cpuf'
const uint32_t kSelectorRAM = 0x72616d20;  // 'ram '
const uint32_t kSelectorCPUCount = 0x6e637075;  // 'ncpu'

uint32_t CPUFeatureWord() {
    uint32_t word = 0;
#if defined(__i386__) || defined(__x86_64__)
    // Fills the data that __builtin_cpu_supports reads, so the answer also holds during static
    // initialization.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse")) word |= 1u << 25;
    if (__builtin_cpu_supports("sse2")) word |= 1u << 26;
#endif
    return word;
}

bool PhysicalMemory(unsigned long long& bytes) {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return false;
    // Both factors are widened before multiplying: 2097152 pages of 4096 bytes make 8 GB, too much
    // for 32 bits.
    bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(size);
    return true;
}

// The first "cpu MHz" line of /proc/cpuinfo.
bool CPUMegahertz(double& mhz) {
    FILE* f = fopen("/proc/cpuinfo", "r");
    if (!f) return false;
    char line[256];
    bool found = false;
    while (!found && fgets(line, sizeof(line), f)) {
        if (strncmp(line, "cpu MHz", 7) != 0) continue;
        const char* colon = strchr(line, ':');
        if (colon) {
            // "cpu MHz : 2400.000" gives 2400. A value that is not above zero leaves found false,
            // and the search goes on.
            mhz = atof(colon + 1);
            found = mhz > 0;
        }
    }
    fclose(f);
    return found;
}

bool Gestalt(uint32_t selector, uint32_t& answer) {
    if (selector == kSelectorVersion) {
        answer = MacFeatures::GetSystemVersion();
        // Version 0 stands for a failed query, so the selector then counts as absent.
        return answer != 0;
    }
    if (selector == kSelectorCPUFeatures) {
#if defined(__i386__) || defined(__x86_64__)
        answer = CPUFeatureWord();
        return true;
#else
        return false;
#endif
    }
    if (selector == kSelectorRAM) {
        unsigned long long bytes = 0;
        if (!PhysicalMemory(bytes)) return false;
        // Capped, because a plain cast would wrap: exactly 8 GB would become 0.
        answer = bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
        return true;
    }
    if (selector == kSelectorCPUCount) {
        long n = sysconf(_SC_NPROCESSORS_ONLN);
        if (n <= 0) return false;
        answer = static_cast<uint32_t>(n);
        return true;
    }
    return false;
}

}  // namespace

namespace MacFeatures {

uint32_t GetSystemVersion() {
    // A separate flag marks the cache as filled, so a failed query with version 0 is remembered
    // too.
    if (!sTested) {
        sVersion = plat::SystemVersion();
        sTested = true;
    }
    return sVersion;
}

void SplitSystemVersion(uint32_t packed, int& major, int& minor, int& revision) {
    // 0x1049 splits into 0x10, read as decimal digits for 10, then 4 and 9.
    major = MacTools::BCDToByte(static_cast<unsigned char>((packed >> 8) & 0xFF));
    minor = static_cast<int>((packed >> 4) & 0x0F);
    revision = static_cast<int>(packed & 0x0F);
}

void GetSystemVersion(int& major, int& minor, int& revision) {
    SplitSystemVersion(GetSystemVersion(), major, minor, revision);
}

bool HasGestaltSelector(uint32_t selector) {
    uint32_t answer = 0;
    return Gestalt(selector, answer);
}

bool HasGestaltAttribute(uint32_t selector, int bit) {
    uint32_t answer = 0;
    // The range is checked before the shift, since shifting a 32-bit value by 32 or more is
    // undefined.
    if (bit < 0 || bit > 31 || !Gestalt(selector, answer)) return false;
    return (answer >> bit) & 1u;
}

// On failure value is left untouched, so a caller's default survives.
bool GetHardwareValue(const char* name, unsigned& value) {
    if (!name) return false;
    if (strcmp(name, "hw.ncpu") == 0) {
        uint32_t n = 0;
        if (!Gestalt(kSelectorCPUCount, n)) return false;
        value = n;
        return true;
    }
    if (strcmp(name, "hw.physmem") == 0) {
        uint32_t n = 0;
        if (!Gestalt(kSelectorRAM, n)) return false;
        value = n;
        return true;
    }
    if (strcmp(name, "hw.pagesize") == 0) {
        long size = sysconf(_SC_PAGESIZE);
        if (size <= 0) return false;
        value = static_cast<unsigned>(size);
        return true;
    }
    if (strcmp(name, "hw.cpufrequency") == 0) {
        double mhz = 0;
        if (!CPUMegahertz(mhz)) return false;
        double hz = mhz * 1e6;
        // 3000 MHz fits as 3000000000. 4500 MHz does not and is capped, because converting an
        // out-of-range double is undefined.
        value = hz > 4294967295.0 ? 0xFFFFFFFFu : static_cast<unsigned>(hz);
        return true;
    }
    return false;
}

bool IsSSEAvailable() {
    if (!hasSSEBeenDetermined) {
        uint32_t word = 0;
        hasSSE = Gestalt(kSelectorCPUFeatures, word) && (word & (1u << 25));
        hasSSEBeenDetermined = true;
    }
    return hasSSE;
}

bool IsAltiVecAvailable() {
    if (!hasAltiVecBeenDetermined) {
        hasAltiVec = false;
        hasAltiVecBeenDetermined = true;
    }
    return hasAltiVec;
}

float GetCPUSpeedInGHz() {
    double mhz = 0;
    if (!CPUMegahertz(mhz)) mhz = 800;
    // The cast drops the fraction of a MHz first: 2399.998 becomes 2399, then 2.399.
    return static_cast<float>(static_cast<long>(mhz) / 1000.0);
}

unsigned GetMemorySizeInMB() {
    unsigned long long bytes = 0;
    if (!PhysicalMemory(bytes)) return 128;
    // Works on the full 64-bit count, so the 4 GB cap in Gestalt does not apply: 16 GB gives
    // 16384.
    return static_cast<unsigned>(bytes >> 20);
}

void ResetCaches() {
    sTested = false;
    sVersion = 0;
    // hasSSE may keep its old value, as it is not read again before being determined anew.
    hasSSEBeenDetermined = hasAltiVecBeenDetermined = false;
}

}  // namespace MacFeatures
