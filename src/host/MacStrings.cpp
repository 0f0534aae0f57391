#include "host/MacStrings.h"

#include <cstring>

namespace {

// Length of the UTF-8 sequence starting at s, 0 when it is not valid.
size_t Utf8Length(const unsigned char* s) {
    unsigned char c = s[0];
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || (n == 2 && c < 0xC2)) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((s[i] & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

namespace MacStrings {

void CopyAndClean(const char* source, char* destination, size_t size) {
    if (!destination || size == 0) return;
    size_t out = 0;
    bool lastWasBlank = false;
    bool previousWasCR = false;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(source ? source : "");
    while (*s) {
        unsigned char c = *s;
        if (c == '\n') {
            ++s;
            continue;
        }
        if (c == '\r') {
            if (previousWasCR) {
                // Paragraph break: the blank written for the first CR stays,
                // followed by two carriage returns.
                if (out + 2 > size - 1) break;
                destination[out++] = '\r';
                destination[out++] = '\r';
                previousWasCR = false;
                lastWasBlank = false;
            } else {
                previousWasCR = true;
                if (!lastWasBlank) {
                    if (out + 1 > size - 1) break;
                    destination[out++] = ' ';
                    lastWasBlank = true;
                }
            }
            ++s;
            continue;
        }
        previousWasCR = false;
        if (c == ' ') {
            if (!lastWasBlank) {
                if (out + 1 > size - 1) break;
                destination[out++] = ' ';
                lastWasBlank = true;
            }
            ++s;
            continue;
        }
        lastWasBlank = false;
        size_t n = Utf8Length(s);
        if (n == 0) {
            if (out + 1 > size - 1) break;
            destination[out++] = '?';
            ++s;
            continue;
        }
        if (out + n > size - 1) break;
        memcpy(destination + out, s, n);
        out += n;
        s += n;
    }
    destination[out] = 0;
}

}  // namespace MacStrings
