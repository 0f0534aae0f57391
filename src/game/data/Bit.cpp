/*
 * Sets, clears and reads single bits, in one byte or across an array of them: n = 10 is bit 2 of
 * element 1.
 */
#include "game/data/Bit.h"

bool tBit::SetBit(int i) {
    if (i < 0 || i > 7) return false;
    bits = static_cast<uint8_t>(bits | (1u << i));
    return true;
}

bool tBit::ResetBit(int i) {
    if (i < 0 || i > 7) return false;
    bits = static_cast<uint8_t>(bits & ~(1u << i));
    return true;
}

int tBit::GetBit(int i) const {
    if (i < 0 || i > 7) return 0;
    return (bits >> i) & 1;
}

// The array's length is not known here, so n must lie within it.
void SetBitArray(tBit* set, int n) {
    if (set && n >= 0) set[n / 8].SetBit(n % 8);
}

void ResetBitArray(tBit* set, int n) {
    if (set && n >= 0) set[n / 8].ResetBit(n % 8);
}

int GetBitArray(const tBit* set, int n) {
    if (!set || n < 0) return 0;
    return set[n / 8].GetBit(n % 8);
}
