/*
 * Cleans, converts and edits text held in several string forms, cutting or refusing what does not
 * fit. The alert cleaner and the file-name reader share one check for valid UTF-8 sequences, while
 * a change of encoding goes through iconv with one 32-bit unit per character in between. The
 * length-prefixed functions work on raw bytes, and PStringSub borrows SubstituteString for its
 * search. No state is kept between calls.
 */
#include "host/MacStrings.h"

#include <iconv.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Length of the UTF-8 sequence starting at s, 0 when it is not valid.
size_t Utf8Length(const unsigned char* s) {
    unsigned char c = s[0];
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // C0 and C1 could only start an overlong form of a character below 0x80, and lead bytes above
    // F4 would pass U+10FFFF, so both are refused.
    if (n == 0 || (n == 2 && c < 0xC2) || c > 0xF4) return 0;
    // A terminating NUL is not a continuation byte, so a sequence cut short by the end of the text
    // stops here and nothing past the terminator is read.
    for (size_t i = 1; i < n; ++i)
        if ((s[i] & 0xC0) != 0x80) return 0;
    return n;
}

const char* IconvName(TextEncoding e) {
    switch (e) {
        case kTextEncodingUTF8: return "UTF-8";
        case kTextEncodingMacRoman: return "MACINTOSH";
        case kTextEncodingLatin1: return "ISO-8859-1";
        default: return "ASCII";
    }
}

// Converts through UTF-32; characters the target lacks become blanks.
bool Convert(const std::string& in, TextEncoding from, TextEncoding to, std::string& out) {
    out.clear();
    // UTF-32LE names its byte order, so iconv writes no byte order mark and each four bytes of the
    // buffer are exactly one character.
    iconv_t decode = iconv_open("UTF-32LE", IconvName(from));
    if (decode == reinterpret_cast<iconv_t>(-1)) return false;
    // One input byte yields at most one character of four bytes, so the decoded text fits; the
    // extra four keep the buffer non-empty for empty input.
    std::vector<char> wide(in.size() * 4 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = wide.data();
    size_t dstLeft = wide.size();
    size_t r = iconv(decode, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(decode);
    if (r == static_cast<size_t>(-1)) return false;
    size_t units = (wide.size() - dstLeft) / 4;

    iconv_t encode = iconv_open(IconvName(to), "UTF-32LE");
    if (encode == reinterpret_cast<iconv_t>(-1)) return false;
    // Encoding one character at a time keeps a failure local: with Latin-1 as the target, the euro
    // sign becomes a blank and the characters around it survive.
    for (size_t i = 0; i < units; ++i) {
        char one[8];
        char* s = &wide[i * 4];
        size_t sl = 4;
        char* d = one;
        size_t dl = sizeof(one);
        if (iconv(encode, &s, &sl, &d, &dl) == static_cast<size_t>(-1)) {
            iconv(encode, nullptr, nullptr, nullptr, nullptr);
            out += ' ';
        } else {
            out.append(one, sizeof(one) - dl);
        }
    }
    iconv_close(encode);
    return true;
}

// Appends one code point, the high bits first: U+20AC gives E2 82 AC. A surrogate has no UTF-8
// form and returns false with nothing appended.
bool AppendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

}  // namespace

namespace MacStrings {

// The two flags carry what came before. The first CR writes a blank and the second adds two CRs
// after it, so a, CR, CR, b becomes a, blank, CR, CR, b. Each write is checked against size - 1 to
// keep room for the terminator; the first piece that does not fit ends the copy.
void CopyAndClean(const char* source, char* destination, size_t size) {
    if (!destination || size == 0) return;
    size_t out = 0;
    bool lastWasBlank = false;
    bool previousWasCR = false;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(source ? source : "");
    while (*s) {
        unsigned char c = *s;
        // A line feed leaves both flags alone, so CR LF CR LF still counts as a doubled carriage
        // return.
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
        // Anything but a line feed between two CRs breaks the pair, so CR, blank, CR ends up as
        // one blank.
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

bool GetCString(const HFSUniStr255& name, char* out, short size) {
    if (!out || size <= 0) return false;
    out[0] = 0;
    std::string text;
    unsigned length = name.length > 255 ? 255 : name.length;
    for (unsigned i = 0; i < length; ++i) {
        uint32_t u = name.unicode[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && name.unicode[i + 1] >= 0xDC00 &&
            name.unicode[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair and steps past its low half: D83D DE00 gives 0x10000 + 0xF400
            // + 0x200 = U+1F600.
            u = 0x10000 + ((u - 0xD800) << 10) + (name.unicode[++i] - 0xDC00);
        }
        // A zero unit would end the C string early and a lone surrogate cannot be encoded, so
        // either fails the whole name; out is still "" then.
        if (u == 0 || !AppendUtf8(u, text)) return false;
    }
    if (text.size() + 1 > static_cast<size_t>(size)) return false;
    memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool GetHFSUniStr255(const char* text, HFSUniStr255& name) {
    name.length = 0;
    if (!text) return false;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    uint16_t units[255];
    unsigned n = 0;
    while (*s && n < 255) {
        size_t len = Utf8Length(s);
        if (len == 0) return false;
        uint32_t cp = len == 1 ? s[0]
                      : len == 2 ? ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu)
                      : len == 3 ? ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu)
                                 : ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) |
                                       (s[3] & 0x3Fu);
        if (cp >= 0x10000) {
            // A pair that would cross the limit is left out whole, so the result can stop at 254
            // units instead of ending in half a pair.
            if (n + 2 > 255) break;
            cp -= 0x10000;
            units[n++] = static_cast<uint16_t>(0xD800 + (cp >> 10));
            units[n++] = static_cast<uint16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units[n++] = static_cast<uint16_t>(cp);
        }
        s += len;
    }
    memcpy(name.unicode, units, n * sizeof(uint16_t));
    name.length = static_cast<uint16_t>(n);
    return true;
}

int SubstituteString(std::string& text, const char* replacement, const char* target) {
    if (!target || !*target) return 0;
    std::string with = replacement ? replacement : "";
    size_t targetLength = strlen(target);
    int count = 0;
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // target is not expanded again and the loop ends.
    for (size_t at = text.find(target); at != std::string::npos; at = text.find(target, at + with.size())) {
        text.replace(at, targetLength, with);
        ++count;
    }
    return count;
}

bool TranslateCString(char* text, size_t size, TextEncoding from, TextEncoding to) {
    if (!text || size == 0) return false;
    std::string out;
    if (!Convert(std::string(text, strnlen(text, size - 1)), from, to, out)) return false;
    size_t n = out.size() < size - 1 ? out.size() : size - 1;
    memcpy(text, out.data(), n);
    text[n] = 0;
    return true;
}

bool TranslateString(const char* text, TextEncoding from, char* out, size_t size, TextEncoding to) {
    if (!out || size < 2) return false;
    memset(out, 0, size);
    if (!text) return false;
    std::string converted;
    if (!Convert(text, from, to, converted)) return false;
    // The cleared buffer and the two bytes held back leave at least two zero bytes after the text;
    // a size below 2 would make this subtraction wrap.
    size_t n = converted.size() < size - 2 ? converted.size() : size - 2;
    memcpy(out, converted.data(), n);
    return true;
}

int CFStringGetNumber(const char* text) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%s", text ? text : "");
    int value = 0;
    return sscanf(buf, "%d", &value) == 1 ? value : 0;
}

bool CFStringGetBoolean(const char* text) {
    if (!text) return false;
    char buf[64];
    snprintf(buf, sizeof(buf), "%s", text);
    for (char* p = buf; *p; ++p) *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    return strcmp(buf, "true") == 0;
}

}  // namespace MacStrings

void PStringClean(unsigned char* s) {
    if (!s) return;
    for (int i = 1; i <= s[0]; ++i)
        if (s[i] == '\n') s[i] = '\r';
}

void PStringCat(unsigned char* s, const unsigned char* add) {
    if (!s || !add) return;
    int n = add[0];
    // Only what fits is appended: with 250 bytes present and 10 to add, n becomes 5.
    if (s[0] + n > 255) n = 255 - s[0];
    // memmove allows s and add to be the same string; the length byte changes last because it
    // gives the place to append.
    memmove(s + 1 + s[0], add + 1, static_cast<size_t>(n));
    s[0] = static_cast<unsigned char>(s[0] + n);
}

void PStringCopy(unsigned char* to, const unsigned char* from, int max) {
    if (!to) return;
    int n = from ? from[0] : 0;
    if (max < n) n = max < 0 ? 0 : max;
    if (n > 255) n = 255;
    if (n) memmove(to + 1, from + 1, static_cast<size_t>(n));
    to[0] = static_cast<unsigned char>(n);
}

void PStringSub(unsigned char* s, const unsigned char* replacement) {
    if (!s) return;
    std::string text(reinterpret_cast<const char*>(s + 1), s[0]);
    std::string with = replacement ? std::string(reinterpret_cast<const char*>(replacement + 1), replacement[0]) : "";
    MacStrings::SubstituteString(text, with.c_str(), "^0");
    if (text.size() > 255) text.resize(255);
    memcpy(s + 1, text.data(), text.size());
    s[0] = static_cast<unsigned char>(text.size());
}
