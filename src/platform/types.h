// Basic records shared by the platform services.
#pragma once

#include <cstdint>

namespace plat {

// 0 is success; other values are the host status codes the callers expect.
typedef int32_t Status;

const Status kNoErr = 0;
const Status kParamErr = -50;
const Status kEventNotHandledErr = -9874;
const Status kEventLoopTimedOutErr = -9875;
const Status kMemFullErr = -108;
const Status kFnfErr = -43;

// Four-character codes, as the host layer writes them ('mous', 'quit' ...).
constexpr uint32_t FourCC(const char (&s)[5]) {
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

// A point in pixels: vertical first, as the host layer stores it.
struct Point {
    int16_t v = 0;
    int16_t h = 0;
};

struct Rect {
    int top = 0, left = 0, bottom = 0, right = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return left == right || top == bottom; }
};

}  // namespace plat
