// Conversions between the host's string kinds: NUL-terminated text in the
// system's encoding (UTF-8 here), length-prefixed strings (at most 255
// bytes), and Unicode file names (at most 255 UTF-16 units).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HFSUniStr255 {
    uint16_t length = 0;
    uint16_t unicode[255];
};

enum TextEncoding { kTextEncodingUTF8, kTextEncodingMacRoman, kTextEncodingLatin1, kTextEncodingASCII };

namespace MacStrings {

// Copies text for an alert: line feeds dropped, a doubled carriage return
// kept as a paragraph break, other carriage returns and runs of blanks as one
// blank. Never writes more than size bytes, never cuts a UTF-8 character, and
// replaces bytes that are not UTF-8 with '?'.
void CopyAndClean(const char* source, char* destination, size_t size);

// The file name as a NUL-terminated UTF-8 string of at most size bytes; ""
// and false when it cannot be converted or does not fit.
bool GetCString(const HFSUniStr255& name, char* out, short size);
// The first 255 UTF-16 units of a UTF-8 text, with their count; false when
// the text is not UTF-8 (name then empty).
bool GetHFSUniStr255(const char* text, HFSUniStr255& name);

// Replaces every target in text; returns the number replaced.
int SubstituteString(std::string& text, const char* replacement, const char* target);
// Converts text between encodings, in place (at most size bytes with the
// terminator), respectively into a zeroed buffer of which at most size - 2
// bytes are used. Characters the target cannot hold become blanks. False
// when the source is not valid in its encoding.
bool TranslateCString(char* text, size_t size, TextEncoding from, TextEncoding to);
bool TranslateString(const char* text, TextEncoding from, char* out, size_t size, TextEncoding to);

// The text read with "%d" (0 when it is no number; at most 63 characters).
int CFStringGetNumber(const char* text);
// True exactly when the lower-cased text is "true".
bool CFStringGetBoolean(const char* text);

}  // namespace MacStrings

// Length-prefixed strings: s[0] is the length.
// Line feeds become carriage returns.
void PStringClean(unsigned char* s);
// Appends (the total cut at 255).
void PStringCat(unsigned char* s, const unsigned char* add);
// Copies at most max bytes of the text (and never more than 255).
void PStringCopy(unsigned char* to, const unsigned char* from, int max);
// Replaces every "^0" with the replacement (the result cut at 255).
void PStringSub(unsigned char* s, const unsigned char* replacement);
