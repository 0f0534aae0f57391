/*
 * Keeps typed key/value entries in one in-memory map and mirrors them to a text file. The first
 * access to a key loads the file; after that the getters search the map, and the putters change it
 * and mark it dirty. Numbers, booleans and rectangles are built on text entries, while binary data
 * has an entry type of its own. Changes reach the disk only when Synchronize rewrites the entire
 * store.
 */
#include "host/MacPreferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "host/MacFolders.h"
#include "host/MacResources.h"

namespace {

// `bytes` holds the decoded value; `data` picks the line's type letter and whether the value is
// written as hex or as escaped text.
struct Value {
    bool data = false;
    std::string bytes;
};

std::map<std::string, Value> sValues;
bool sLoaded = false;
bool sDirty = false;

std::string ConfigBase() {
    const char* home = getenv("HOME");
    return MacFolders::XdgFolder("XDG_CONFIG_HOME", home && *home ? std::string(home) + "/.config" : std::string());
}

// Tabs separate the fields and newlines end the entries, so neither may appear raw in a key or
// text value. The backslash is doubled so that Unescape can tell it from an escape.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash with nothing after it makes the line invalid. An unknown escape yields the
        // character itself, which is also how a doubled backslash becomes a single one.
        if (++i >= s.size()) return false;
        char c = s[i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return true;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned here: 0xF0 gives the indexes 15 and 0, hence "f0", where a signed
    // char could give a negative index.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool Unhex(const std::string& s, std::string& out) {
    if (s.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        char pair[3] = {s[i], s[i + 1], 0};
        char* end = nullptr;
        long v = strtol(pair, &end, 16);
        if (*end) return false;
        out += static_cast<char>(v);
    }
    return true;
}

// Lines "s<TAB>key<TAB>value" (text) or "d<TAB>key<TAB>hex" (data).
bool ParseStore(FILE* f, std::map<std::string, Value>& values) {
    std::string line;
    int c;
    for (;;) {
        line.clear();
        while ((c = fgetc(f)) != EOF && c != '\n') line += static_cast<char>(c);
        if (line.empty()) {
            if (c == EOF) return true;
            continue;
        }
        size_t a = line.find('\t');
        size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        // The first tab must be at index 1, right after the type letter. In "s<TAB>vol<TAB>5" the
        // tabs are at 1 and 5, so the key is the 3 characters from index 2 and the value starts at
        // index 6.
        if (a != 1 || b == std::string::npos || (line[0] != 's' && line[0] != 'd')) return false;
        std::string key, text;
        if (!Unescape(line.substr(2, b - 2), key)) return false;
        Value v;
        v.data = line[0] == 'd';
        if (v.data ? !Unhex(line.substr(b + 1), v.bytes) : !Unescape(line.substr(b + 1), v.bytes)) return false;
        values[key] = v;
        if (c == EOF) return true;
    }
}

void Load() {
    if (sLoaded) return;
    // Set before the file is tried, so a missing or damaged file is not tried again on each
    // access.
    sLoaded = true;
    std::string path = MacPreferences::StorePath();
    if (path.empty()) return;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return;
    // Parsed into a local map first, so entries read before a bad line never get into sValues.
    std::map<std::string, Value> values;
    bool ok = ParseStore(f, values);
    fclose(f);
    if (ok) {
        sValues = values;
        return;
    }
    // A damaged store is kept aside for the user, and we start empty.
    fprintf(stderr, "Preferences <%s> are damaged; kept as <%s.damaged>.\n", path.c_str(), path.c_str());
    rename(path.c_str(), (path + ".damaged").c_str());
}

const Value* Find(const char* key) {
    if (!key) return nullptr;
    Load();
    auto it = sValues.find(key);
    return it == sValues.end() ? nullptr : &it->second;
}

void Put(const char* key, const std::string& bytes, bool data) {
    if (!key) return;
    // Loading must come before the change: a later load would replace sValues and lose the new
    // entry.
    Load();
    Value& v = sValues[key];
    v.data = data;
    v.bytes = bytes;
    sDirty = true;
}

// The text of a string value; false when missing, empty or data.
bool Text(const char* key, std::string& out) {
    const Value* v = Find(key);
    if (!v || v->data || v->bytes.empty()) return false;
    out = v->bytes;
    return true;
}

bool MakeFolders(const std::string& path) {
    // Creates each level in turn, accepting those that exist. Starting at 1 skips the leading
    // slash: "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string Key(const char* key, const char* suffix) { return std::string(key ? key : "") + suffix; }

}  // namespace

namespace MacPreferences {

std::string StorePath() {
    std::string base = ConfigBase();
    std::string name = MacResources::GetProductName();
    if (base.empty() || !MacFolders::IsSafeName(name)) return std::string();
    return base + "/" + name + "/preferences";
}

bool Synchronize() {
    if (!sDirty) return true;
    std::string path = StorePath();
    if (path.empty()) return false;
    std::string folder = path.substr(0, path.find_last_of('/'));
    if (!MakeFolders(folder)) return false;
    // The temporary file sits in the same folder as the store, so the rename stays within one file
    // system and replaces the old store in one step.
    std::string temp = path + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (const auto& kv : sValues) {
        std::string line = std::string(kv.second.data ? "d" : "s") + "\t" + Escape(kv.first) + "\t" +
                           (kv.second.data ? Hex(kv.second.bytes) : Escape(kv.second.bytes)) + "\n";
        ok = ok && fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    // The call stands before `&& ok` so that it runs even after a failed write; with the order
    // swapped, a failure would skip fclose and leak the file. The data is flushed and synced
    // before the rename puts it in place.
    ok = fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // Cleared only after the rename succeeded, so a failed attempt is retried by the next call.
    sDirty = false;
    return true;
}

bool GetString(const char* key, char* out, int size, const char* fallback) {
    const Value* v = Find(key);
    // A value that doesn't fit is not cut short: size 4 takes "abc", but "abcd" gives the
    // fallback. A stored empty string counts as found here, unlike in the number getters.
    if (v && !v->data && out && size > 0 && v->bytes.size() + 1 <= static_cast<size_t>(size)) {
        memcpy(out, v->bytes.c_str(), v->bytes.size() + 1);
        return true;
    }
    if (out && size > 0) snprintf(out, static_cast<size_t>(size), "%s", fallback ? fallback : "");
    return false;
}

void PutString(const char* key, const char* value) { Put(key, value ? value : "", false); }

int GetInteger(const char* key, int fallback) {
    std::string t;
    // Text that doesn't start with a number reads as 0, not as the fallback, which is for missing,
    // empty or binary entries.
    return Text(key, t) ? static_cast<int>(strtol(t.c_str(), nullptr, 10)) : fallback;
}

float GetFloat(const char* key, float fallback) {
    std::string t;
    return Text(key, t) ? strtof(t.c_str(), nullptr) : fallback;
}

bool GetBoolean(const char* key, bool fallback) {
    std::string t;
    return Text(key, t) ? strtol(t.c_str(), nullptr, 10) != 0 : fallback;
}

void PutInteger(const char* key, int value) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    Put(key, buf, false);
}

void PutFloat(const char* key, float value) {
    // The largest float takes 39 digits, a sign, the point and 6 decimals, 47 characters in all,
    // so 64 is enough.
    char buf[64];
    snprintf(buf, sizeof(buf), "%f", static_cast<double>(value));
    Put(key, buf, false);
}

void PutBoolean(const char* key, bool value) { PutInteger(key, value ? 1 : 0); }

void GetRect(const char* key, MacRect& rect) {
    // Left and top are read first because they are the fallbacks for right and bottom: with only
    // .left = 10 and .top = 5 stored, the result is an empty rectangle at that point.
    rect.left = static_cast<short>(GetInteger(Key(key, ".left").c_str(), 0));
    rect.top = static_cast<short>(GetInteger(Key(key, ".top").c_str(), 0));
    rect.right = static_cast<short>(GetInteger(Key(key, ".right").c_str(), rect.left));
    rect.bottom = static_cast<short>(GetInteger(Key(key, ".bottom").c_str(), rect.top));
}

void PutRect(const char* key, const MacRect& rect) {
    PutInteger(Key(key, ".left").c_str(), rect.left);
    PutInteger(Key(key, ".top").c_str(), rect.top);
    PutInteger(Key(key, ".right").c_str(), rect.right);
    PutInteger(Key(key, ".bottom").c_str(), rect.bottom);
}

void GetRect(const char* key, CGRect& rect) {
    rect.x = GetFloat(Key(key, ".origin.x").c_str(), 0);
    rect.y = GetFloat(Key(key, ".origin.y").c_str(), 0);
    rect.width = GetFloat(Key(key, ".size.width").c_str(), 0);
    rect.height = GetFloat(Key(key, ".size.height").c_str(), 0);
}

void PutRect(const char* key, const CGRect& rect) {
    PutFloat(Key(key, ".origin.x").c_str(), rect.x);
    PutFloat(Key(key, ".origin.y").c_str(), rect.y);
    PutFloat(Key(key, ".size.width").c_str(), rect.width);
    PutFloat(Key(key, ".size.height").c_str(), rect.height);
}

bool GetData(const char* key, void* out, int& size) {
    const Value* v = Find(key);
    if (!v || !v->data) {
        size = 0;
        return false;
    }
    if (size <= 0) return true;
    // The smaller of the stored and the offered size: 10 stored bytes with size 16 copy 10, with
    // size 4 copy 4.
    size_t n = v->bytes.size() < static_cast<size_t>(size) ? v->bytes.size() : static_cast<size_t>(size);
    if (out) memcpy(out, v->bytes.data(), n);
    size = out ? static_cast<int>(n) : 0;
    return true;
}

void PutData(const char* key, const void* data, int size) {
    std::string bytes;
    // Null or empty input still stores a data entry, which GetData reports as present with 0
    // bytes.
    if (data && size > 0) bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    Put(key, bytes, true);
}

void ResetForTests() {
    // Unsaved changes are dropped, and the next access reads the file again.
    sValues.clear();
    sLoaded = false;
    sDirty = false;
}

}  // namespace MacPreferences
