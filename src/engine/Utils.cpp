#include "engine/Utils.h"

#include <cstdlib>
#include <cstring>

namespace {
char sJoined[1024];
}

char* stradd(const char* a, const char* b, const char* c) {
    // Join into a scratch buffer first, so an argument that is sJoined itself
    // is read before it is overwritten.
    char scratch[sizeof(sJoined)];
    size_t used = 0;
    const char* parts[3] = {a, b, c};
    for (const char* part : parts) {
        if (!part) continue;
        size_t n = strlen(part);
        if (n > sizeof(scratch) - 1 - used) n = sizeof(scratch) - 1 - used;
        memcpy(scratch + used, part, n);
        used += n;
    }
    scratch[used] = 0;
    memcpy(sJoined, scratch, used + 1);
    return sJoined;
}

char* strcopy(char*& owned, const char* text) {
    // Copy first: text may point into the string being replaced.
    char* copy = nullptr;
    if (text && *text) {
        size_t n = strlen(text);
        copy = static_cast<char*>(malloc(n + 1));
        memcpy(copy, text, n + 1);
    }
    free(owned);
    owned = copy;
    return owned;
}

int CheckStringValue(const char* text, const char* const* table) {
    if (!text || !table) return 0;
    for (int i = 0; table[i]; ++i)
        if (strcmp(table[i], text) == 0) return i + 1;
    return 0;
}

int ParseNumbersFromString(const char* text, int* values, int capacity, int* count) {
    if (!text) return 0;
    int stored = 0;
    const char* field = text;
    while (stored < capacity && values) {
        const char* comma = strchr(field, ',');
        // atoi stops at the comma, so the text needs no cutting.
        values[stored++] = atoi(field);
        if (!comma) break;
        field = comma + 1;
    }
    if (count) *count = stored;
    return stored;
}
