// tBit: one byte used as a set of 8 bits; a longer set is an array of them,
// bit n living in byte n / 8 at bit n % 8.
#pragma once

#include <cstdint>

struct tBit {
    uint8_t bits;

    tBit() : bits(0) {}
    // Bits 0-7; false without change for any other index.
    bool SetBit(int i);
    bool ResetBit(int i);
    // 0 for an index outside 0-7.
    int GetBit(int i) const;
};

static_assert(sizeof(tBit) == 1, "a tBit is one byte of a bit array");

// Bit n of a byte array; a negative n changes nothing (and reads 0).
void SetBitArray(tBit* set, int n);
void ResetBitArray(tBit* set, int n);
int GetBitArray(const tBit* set, int n);
