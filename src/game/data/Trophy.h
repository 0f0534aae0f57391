// Trophy definitions from the trophy list file ("TROPHY"): a trophy is known
// everywhere by its index in this list.
#pragma once

#include <cstdint>

#include "engine/Types.h"

class TiXmlDocument;
class text;

struct tTrophies {
    text* message;  // text-table entry; null when the table lacks the key
    text* name;     // text-table entry; null when the table lacks the key
    int32_t value;  // threshold
    char* texture;  // owned texture label
    char* model;    // owned model label
    int32_t index;

    tTrophies() : message(nullptr), name(nullptr), value(0), texture(nullptr), model(nullptr), index(0) {}
    ~tTrophies();
    tTrophies(const tTrophies&) = delete;
    tTrophies& operator=(const tTrophies&) = delete;
};

class tGroupTrophie {
public:
    tGroupTrophie() { error[0] = 0; }
    ~tGroupTrophie() { Release(); }
    tGroupTrophie(const tGroupTrophie&) = delete;
    tGroupTrophie& operator=(const tGroupTrophie&) = delete;

    // Loads the list through the file table; false (list unchanged) when the
    // label is unknown or the XML does not parse.
    bool Load(const char* label);
    // The same from a parsed document; false without a "trophy_group" root.
    bool Load(TiXmlDocument* document, const char* label);
    // The definition at index i; null for an index outside the list, so a
    // missing trophy is neither awarded nor shown.
    tTrophies* GetTrophy(int i);
    void Release() { trophies.Delete(); }

    array<tTrophies> trophies;
    char error[1024];
};
