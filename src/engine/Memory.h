// A debugging aid: records live allocations by address with a label and
// dumps the labels of those still recorded. Nothing calls it in the game.
#pragma once

#include <cstdint>
#include <cstdio>

struct block_info {
    void* address;
    bool inUse;
    char* label;  // owned

    block_info();
    ~block_info();
    block_info(const block_info&) = delete;
    block_info& operator=(const block_info&) = delete;
};

class Memory {
public:
    static constexpr int kRecords = 65536;

    Memory();

    bool Init() { return true; }
    void Release() {}

    // The 1-based position of the in-use record of p; otherwise -(i + 1)
    // where i is the 0-based place p would be inserted at (-1 when empty).
    int Find(void* p);
    // Records p labelled "file: detail"; an address already recorded
    // changes nothing. Returns p. A full table records nothing more.
    void* Add(void* p, const char* file, const char* detail);
    // Marks p's record unused; it keeps its place so the order stays valid.
    void Remove(void* p);
    // Writes the labels of the in-use records in address order; returns the
    // number of in-use records.
    int Dump(FILE* out);

    block_info records[kRecords];
    uint32_t count;  // the leading records ever used
};

extern Memory MEM;
