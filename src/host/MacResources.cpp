/*
 * Looks up the program's texts in two tables, one for the game's names and one for the user's
 * language, each read from its file on first use. When no file yields an entry, a table built into
 * the program takes its place, and a key the table lacks is returned as its own text. The
 * functions that return const char* point into a cache, so their results stay valid until
 * ResetCaches, which SetResourceFolder also calls. Alert texts get the product names put in before
 * they are cached.
 */
#include "host/MacResources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "host/MacFolders.h"

namespace {

typedef std::map<std::string, std::string> Table;

std::string sResourceFolder;
std::unique_ptr<Table> sGame, sLocalized;
std::map<std::string, std::string> sCached;
// 0x7FFF marks the code as not read yet; GetLanguageCode tests for it and ResetCaches restores it.
int sLanguageCode = 0x7FFF;

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    size_t e = s.find_last_not_of(" \t\r");
    // A string of blanks alone has no first character to keep, so it is caught before `e` is used.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "key = value" lines; "#" starts a comment line; "\n" in a value is a line
// break.
Table LoadTable(const std::string& path) {
    Table t;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return t;
    std::string line;
    int c = 0;
    // The test comes after a line has been handled, so a last line without a newline still counts.
    while (c != EOF) {
        line.clear();
        while ((c = fgetc(f)) != EOF && c != '\n') line += static_cast<char>(c);
        std::string s = Trim(line);
        if (s.empty() || s[0] == '#') continue;
        // Only the first "=" separates, so a value may contain more of them. Lines without one are
        // skipped.
        size_t eq = s.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(s.substr(0, eq)), value = Trim(s.substr(eq + 1));
        std::string unescaped;
        for (size_t i = 0; i < value.size(); ++i) {
            // Only a backslash followed by "n" is converted; other backslashes stay as they are.
            if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
                unescaped += '\n';
                ++i;
            } else {
                unescaped += value[i];
            }
        }
        // A key that appears twice keeps its last value.
        t[key] = unescaped;
    }
    fclose(f);
    return t;
}

// The tables as shipped, for a resources folder that is missing or
// unreadable: the start-up alerts must still read as text, not as keys.
const Table kBuiltInGame = {
    {"product-family", "Zantrio 2"},
    {"product-name", "Zantrio 2"},
    {"short-name", "Zantrio"},
    {"data-folder-name", "ZantrioData"},
};
const Table kBuiltInEnglish = {
    {"language-code", "0"},
    {"what-language", "English"},
    {"no-quicktime", "The movie services this game needs are missing."},
    {"needs-newer-os", "%s needs a newer system."},
    {"run-from-drive", "%s cannot run from a locked volume. Copy it to your disk first."},
    {"no-data-folder", "%s cannot find its data folder \"%s\". Keep the folder beside the %s program."},
    {"quit-confirm", "Do you really want to quit?"},
    {"locate-old", "Please locate the older version of %s."},
    {"needs-32bit", "%s needs a 32-bit compatible system."},
    {"multiple-instance", "%s is already running."},
};

Table& Game() {
    if (!sGame) {
        sGame.reset(new Table(LoadTable(MacResources::ResourceFolder() + "/Game.strings")));
        // The built-in table steps in only when the file gave no entry at all. A file with some
        // entries is used alone, and its missing keys read as the key text.
        if (sGame->empty()) *sGame = kBuiltInGame;
    }
    return *sGame;
}

Table& Localized() {
    if (!sLocalized) {
        std::string folder = MacResources::ResourceFolder();
        // Tries the user's language first, then English, then the built-in English texts; each
        // step is taken only if the table is still empty.
        sLocalized.reset(new Table(LoadTable(folder + "/" + MacResources::LanguageFromLocale() + ".strings")));
        if (sLocalized->empty()) sLocalized.reset(new Table(LoadTable(folder + "/en.strings")));
        if (sLocalized->empty()) *sLocalized = kBuiltInEnglish;
    }
    return *sLocalized;
}

std::string Lookup(Table& t, const char* key) {
    if (!key) return std::string();
    auto it = t.find(key);
    return it == t.end() ? std::string(key) : it->second;
}

const char* Cached(const std::string& id, const std::string& value) {
    // The first value stored under an id stays until the caches are reset. A std::map doesn't move
    // its entries on insertion, so pointers handed out earlier stay good as others are added.
    auto it = sCached.find(id);
    if (it == sCached.end()) it = sCached.emplace(id, value).first;
    return it->second.c_str();
}

const char* Formatted(const char* key, const std::string* args, int count) {
    // The prefix keeps finished alert texts apart from the plain names in the same cache. The
    // arguments are not part of the id, so later calls get the first text whatever they pass.
    std::string id = std::string("fmt:") + key;
    auto it = sCached.find(id);
    if (it != sCached.end()) return it->second.c_str();
    return Cached(id, MacResources::Substitute(Lookup(Localized(), key), args, count));
}

}  // namespace

namespace MacResources {

// Copies the text while replacing its placeholders. Inserted arguments go straight to the output
// and are not scanned again, so a "%" within a product name stays as it is.
std::string Substitute(const std::string& text, const std::string* args, int count) {
    std::string out;
    int next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        char c = text[i + 1];
        if (c == '%') {
            out += '%';
            ++i;
            continue;
        }
        int index = -1;
        size_t len = 0;
        if (c == 's' || c == '@') {
            // Plain placeholders take the arguments in order: the first %s gets args[0], the
            // second args[1]. The numbered form doesn't advance this counter.
            index = next++;
            len = 2;
        } else if (c >= '1' && c <= '9' && i + 3 < text.size() && text[i + 2] == '$' &&
                   (text[i + 3] == 's' || text[i + 3] == '@')) {
            // Numbers count from 1, so "%2$s" takes args[1] and spans 4 characters.
            index = c - '1';
            len = 4;
        }
        if (index < 0) {
            // An unrecognized sequence keeps its "%", and the character after it is copied on the
            // next round.
            out += '%';
            continue;
        }
        // A placeholder without a matching argument vanishes from the output.
        if (index < count) out += args[index];
        // The loop adds the last step itself, so "%s" advances by 1 here and "%1$s" by 3.
        i += len - 1;
    }
    return out;
}

std::string GetGameStringCopy(const char* key) { return Lookup(Game(), key); }
std::string GetLocalizedStringCopy(const char* key) { return Lookup(Localized(), key); }

bool GetGameString(const char* key, char* buffer, short size) {
    std::string s = GetGameStringCopy(key);
    // The terminator counts toward the size: "Zantrio 2" has 9 characters and needs 10. On failure
    // the buffer is left untouched.
    if (!buffer || size <= 0 || s.size() + 1 > static_cast<size_t>(size)) return false;
    memcpy(buffer, s.c_str(), s.size() + 1);
    return true;
}

bool GetLocalizedString(const char* key, char* buffer, long size) {
    std::string s = GetLocalizedStringCopy(key);
    if (!buffer || size <= 0 || s.size() + 1 > static_cast<size_t>(size)) return false;
    memcpy(buffer, s.c_str(), s.size() + 1);
    return true;
}

static bool CopyPascal(const std::string& s, unsigned char* buffer) {
    // The length has to fit in the single leading byte. No terminator is written, and the caller
    // must provide room for the length byte and the text.
    if (!buffer || s.size() > 255) return false;
    buffer[0] = static_cast<unsigned char>(s.size());
    memcpy(buffer + 1, s.data(), s.size());
    return true;
}

bool GetGameString(const char* key, unsigned char* buffer) { return CopyPascal(GetGameStringCopy(key), buffer); }
bool GetLocalizedString(const char* key, unsigned char* buffer) {
    return CopyPascal(GetLocalizedStringCopy(key), buffer);
}

bool GetLocalizedString(const char* key, unsigned short* buffer, long bytes) {
    long room = bytes / 2;
    if (!buffer || room < 1) return false;
    std::string s = GetLocalizedStringCopy(key);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    long n = 0;
    // Keeps one unit back for the terminator: 10 bytes make 5 units, so at most 4 characters are
    // stored and longer text is cut.
    while (*p && n < room - 1) {
        unsigned cp = '?';
        int len = 1;
        if (p[0] < 0x80) {
            cp = p[0];
        } else if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // Joins the 5 low bits of the first byte and 6 of the second: C3 A9 gives 0xC0 | 0x29
            // = 0xE9. The terminating zero is no continuation byte, so a sequence cut off at the
            // end fails the test above instead of being read past.
            cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            len = 2;
        } else if ((p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            len = 3;
        } else {
            cp = ' ';
            // A four-byte character becomes one blank as a whole; a malformed byte becomes a blank
            // by itself, and decoding goes on at the next byte.
            len = (p[0] & 0xF8) == 0xF0 && p[1] && p[2] && p[3] ? 4 : 1;
        }
        buffer[n++] = static_cast<unsigned short>(cp);
        p += len;
    }
    buffer[n] = 0;
    return true;
}

const char* GetProductFamily() { return Cached("product-family", GetGameStringCopy("product-family")); }
const char* GetProductName() { return Cached("product-name", GetGameStringCopy("product-name")); }
const char* GetShortProductName() { return Cached("short-name", GetGameStringCopy("short-name")); }
const char* GetDataFolderName() { return Cached("data-folder-name", GetGameStringCopy("data-folder-name")); }
const char* GetLanguage() { return Cached("what-language", GetLocalizedStringCopy("what-language")); }

int GetLanguageCode() {
    if (sLanguageCode == 0x7FFF) sLanguageCode = atoi(GetLocalizedStringCopy("language-code").c_str());
    return sLanguageCode;
}

const char* GetNoQuickTimeError() { return Formatted("no-quicktime", nullptr, 0); }

const char* GetNeedsNewerOSError() {
    std::string args[] = {GetProductName()};
    return Formatted("needs-newer-os", args, 1);
}

const char* GetCantRunFromDiscError() {
    std::string args[] = {GetProductName()};
    return Formatted("run-from-drive", args, 1);
}

const char* GetMissingDataFolderError() {
    // The order must match the placeholders in the "no-data-folder" text: full name, folder name,
    // short name.
    std::string args[] = {GetProductName(), GetDataFolderName(), GetShortProductName()};
    return Formatted("no-data-folder", args, 3);
}

const char* GetQuitConfirmPrompt() { return Formatted("quit-confirm", nullptr, 0); }

const char* GetLocateOldAppPrompt() {
    std::string args[] = {GetProductFamily()};
    return Formatted("locate-old", args, 1);
}

const char* GetNeeds32BitError() {
    std::string args[] = {GetProductName()};
    return Formatted("needs-32bit", args, 1);
}

const char* GetMultipleInstanceError() {
    std::string args[] = {GetProductName()};
    return Formatted("multiple-instance", args, 1);
}

void SetResourceFolder(const std::string& folder) {
    sResourceFolder = folder;
    // Tables and texts from the previous folder must go, or lookups would keep using them.
    // Pointers returned earlier become invalid here.
    ResetCaches();
}

std::string ResourceFolder() {
    if (sResourceFolder.empty()) sResourceFolder = MacFolders::GetExecutableFolderPath() + "/resources";
    return sResourceFolder;
}

std::string LanguageFromLocale() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : vars) {
        const char* value = getenv(v);
        // The first variable that is set and not empty decides alone: with LC_ALL "C" and LANG
        // "fr_FR" the result is "en". Only the first two letters are compared, so "de_AT" gives
        // "de".
        if (!value || !*value) continue;
        if (strncmp(value, "de", 2) == 0) return "de";
        if (strncmp(value, "fr", 2) == 0) return "fr";
        return "en";
    }
    return "en";
}

void ResetCaches() {
    sGame.reset();
    sLocalized.reset();
    sCached.clear();
    sLanguageCode = 0x7FFF;
}

}  // namespace MacResources
