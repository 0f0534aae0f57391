/*
 * Measures the file once, on construction, then builds each value from single bytes, lowest first,
 * so the machine's own byte order does not matter; a read that comes up short returns false.
 */
#include "charsys/SkFileIO.h"

namespace sk {

// If the file cannot be measured, end_ is at most 0 and Remaining reports nothing left; otherwise
// reading resumes where it stood.
Reader::Reader(FILE* file) : file_(file), end_(0) {
    long here = ftell(file);
    if (here >= 0 && fseek(file, 0, SEEK_END) == 0) {
        end_ = ftell(file);
        fseek(file, here, SEEK_SET);
    }
}

uint64_t Reader::Remaining() const {
    long here = ftell(file_);
    if (here < 0 || here >= end_) return 0;
    return static_cast<uint64_t>(end_ - here);
}

bool Reader::U16(uint16_t& v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool Reader::U32(uint32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
        (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool Reader::F32(float& v) {
    uint32_t bits;
    if (!U32(bits)) return false;
    memcpy(&v, &bits, 4);
    return true;
}

bool Reader::Floats(float* out, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!F32(out[i])) return false;
    return true;
}

}  // namespace sk
