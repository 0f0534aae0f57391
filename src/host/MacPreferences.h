// The application's preference store: one file of typed key/value lines in
// $XDG_CONFIG_HOME/<product name>/preferences (else ~/.config/...). Values
// are text (numbers as decimal text) or binary data. Changes stay in memory
// until Synchronize writes them (a temporary file renamed over the old one;
// a file that cannot be read is kept aside, never overwritten).
#pragma once

#include <string>

struct MacRect {
    short top = 0, left = 0, bottom = 0, right = 0;
};
struct CGRect {
    float x = 0, y = 0, width = 0, height = 0;  // origin and size
};

namespace MacPreferences {

// Writes pending changes; true on success (also when nothing changed).
bool Synchronize();

// True and the value when it is a string that fits (with its terminator);
// else false and out holds the fallback (or "").
bool GetString(const char* key, char* out, int size, const char* fallback);
void PutString(const char* key, const char* value);
int GetInteger(const char* key, int fallback);
float GetFloat(const char* key, float fallback);
bool GetBoolean(const char* key, bool fallback);
void PutInteger(const char* key, int value);
void PutFloat(const char* key, float value);
void PutBoolean(const char* key, bool value);
// Four integer keys key.left, .top, .right, .bottom. A missing left or top
// reads 0; a missing right or bottom takes the left or top.
void GetRect(const char* key, MacRect& rect);
void PutRect(const char* key, const MacRect& rect);
// Four float keys key.origin.x, .origin.y, .size.width, .size.height.
void GetRect(const char* key, CGRect& rect);
void PutRect(const char* key, const CGRect& rect);
// True when binary data is stored: copies at most size bytes (nothing when
// out is null) and sets size to the number copied; a positive size smaller
// than the value copies that much. A non-positive size copies nothing and
// keeps size. No data: false and size 0.
bool GetData(const char* key, void* out, int& size);
void PutData(const char* key, const void* data, int size);

// Tests: the file used and a fresh in-memory state.
std::string StorePath();
void ResetForTests();

}  // namespace MacPreferences
