// Little-endian reading of element files with the rest of the file in view,
// so that a count is checked against what the file can still hold before it
// sizes anything.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sk {

class Reader {
public:
    explicit Reader(FILE* file);

    // Bytes between the read position and the end of the file.
    uint64_t Remaining() const;
    bool Holds(uint64_t bytes) const { return bytes <= Remaining(); }
    bool Bytes(void* out, size_t n) { return n == 0 || fread(out, 1, n, file_) == n; }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool U16(uint16_t& v);
    bool U32(uint32_t& v);
    bool F32(float& v);
    bool Floats(float* out, size_t n);

private:
    FILE* file_;
    long end_;
};

}  // namespace sk
