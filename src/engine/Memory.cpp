/*
 * Keeps a table of addresses sorted by address, each with its own label. Add and Remove go through
 * Find, a binary search whose sign tells a hit from an insertion place. Remove only clears the
 * in-use mark, so the search also passes over stale addresses, and Add can fill those slots again.
 */
#include "engine/Memory.h"

#include <cstdlib>
#include <cstring>
#include <functional>

Memory MEM;

namespace {
// std::less orders pointers to unrelated objects, which the built-in < does not promise.
bool Below(const void* a, const void* b) { return std::less<const void*>()(a, b); }
}  // namespace

block_info::block_info() : address(nullptr), inUse(false), label(nullptr) {}
block_info::~block_info() { free(label); }

Memory::Memory() : count(0) {}

int Memory::Find(void* p) {
    if (count == 0) return -1;
    // Signed bounds: hi may fall below lo when the search ends left of 0.
    int lo = 0;
    int hi = static_cast<int>(count) - 1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        const block_info& r = records[mid];
        if (r.inUse && r.address == p) return mid + 1;
        if (Below(p, r.address))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (lo >= kRecords) return -(kRecords + 1);
    const block_info& r = records[lo];
    if (r.inUse && r.address == p) return lo + 1;
    // With 10, 20 and 30 in use, 25 returns -3 (place 2) and 35 returns -4 (place 3). A stale
    // record at the stop is itself the place to reuse.
    if (r.inUse && Below(r.address, p)) return -(lo + 2);
    return -(lo + 1);
}

void* Memory::Add(void* p, const char* file, const char* detail) {
    int found = Find(p);
    if (found > 0) return p;
    int at = -found - 1;
    int free_slot = at;
    while (free_slot < kRecords && records[free_slot].inUse) ++free_slot;
    if (at >= kRecords || free_slot >= kRecords) return p;  // the table is full
    // The slot's old label goes before it is overwritten. After a shift, the pointer left at the
    // insertion place belongs to the next record too, so it is replaced, not freed.
    free(records[free_slot].label);
    for (int i = free_slot; i > at; --i) {
        records[i].address = records[i - 1].address;
        records[i].inUse = records[i - 1].inUse;
        records[i].label = records[i - 1].label;
    }
    block_info& r = records[at];
    r.address = p;
    r.inUse = true;
    const char* f = file ? file : "";
    const char* d = detail ? detail : "";
    size_t n = strlen(f) + strlen(d) + 3;
    r.label = static_cast<char*>(malloc(n));
    snprintf(r.label, n, "%s: %s", f, d);
    if (static_cast<uint32_t>(free_slot) >= count) count = static_cast<uint32_t>(free_slot) + 1;
    return p;
}

void Memory::Remove(void* p) {
    int found = Find(p);
    if (found > 0) records[found - 1].inUse = false;
}

int Memory::Dump(FILE* out) {
    fprintf(out, "------------------- DUMP MEM (%i) -----------------------\n", static_cast<int>(count));
    int n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!records[i].inUse) continue;
        fprintf(out, "\t-> %s\n", records[i].label ? records[i].label : "");
        ++n;
    }
    fprintf(out, "-------------------- END DUMP MEM ---------------------\n");
    return n;
}
