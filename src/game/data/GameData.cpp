/*
 * Fills, orders and stores the four high-score tables and reads the tuning values of the game data
 * document. Rows name a player by list and position, not by pointer, so they are looked up in
 * players when needed and must be renumbered when a profile leaves its list. LoadGameVars loads
 * the preset rows first; InitHighScore and UpdateHighScore then offer them to AddHighScore, which
 * decides whether and where a row enters.
 */
#include "game/data/GameData.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>

#include "engine/files/Filesys.h"
#include "engine/Utils.h"
#include "game/data/File.h"
#include "game/Game.h"

namespace {

// Memory order of the tables, and the type (game mode) each one serves.
const int kTypeOfTable[tHighScore::kTables] = {0, 2, 3, 1};
const char* const kPresetGroups[tHighScore::kTables] = {"hiquickplay", "hiroadtrip", "higroupplay", "hialoneplay"};

}  // namespace

// Inverse of kTypeOfTable, so both must change together: type 3 gives table 2, and kTypeOfTable[2]
// is 3.
int HighScoreTableOfType(int type) {
    switch (type) {
        case 0: return 0;
        case 1: return 3;
        case 2: return 1;
        case 3: return 2;
        default: return -1;
    }
}

// ---------------------------------------------------------------------------

void tHighScore::Clear() {
    for (auto& table : rows)
        for (auto& row : table) row.Clear();
}

void tHighScore::Compact(int table) {
    if (table < 0 || table >= kTables) return;
    // Gathered in a local copy first, so that writing back cannot overwrite a row still to be
    // read.
    tPlayerHighScore kept[kRows];
    int n = 0;
    for (auto& row : rows[table])
        if (!row.Empty()) kept[n++] = row;
    for (int r = 0; r < kRows; ++r) rows[table][r] = r < n ? kept[r] : tPlayerHighScore();
}

bool tHighScore::Load(cFile* f) {
    if (!f || f->mode != cFile::kRead) return false;
    for (auto& table : rows) {
        for (auto& row : table) {
            tPlayerHighScore read;
            if (!f->ReadInt(read.score) || !f->ReadInt(read.date.day) || !f->ReadInt(read.date.month) ||
                !f->ReadInt(read.date.year) || !f->ReadInt(read.position) || !f->ReadInt(read.kind))
                return false;
            // Half-empty rows, such as kind 1 with position -1, become fully blank too, so no
            // leftover score stays behind. An upper limit for position is not checked here; Person
            // compares it with the list length when the row is used.
            if (read.kind < -1 || read.kind > 1 || read.position < -1 || read.Empty()) read.Clear();
            row = read;
        }
    }
    return true;
}

// The field order must stay the one Load reads: six values of 4 bytes, so 24 per row and 960 for
// the four tables.
bool tHighScore::Save(cFile* f) {
    if (!f || f->mode != cFile::kWrite) return false;
    for (auto& table : rows)
        for (auto& row : table)
            if (!f->WriteInt(row.score) || !f->WriteInt(row.date.day) || !f->WriteInt(row.date.month) ||
                !f->WriteInt(row.date.year) || !f->WriteInt(row.position) || !f->WriteInt(row.kind))
                return false;
    return true;
}

// ---------------------------------------------------------------------------

tAIHighScore::tAIHighScore() { Clear(); }

void tAIHighScore::Clear() {
    for (auto& table : rows)
        for (auto& row : table) row.Clear();
    for (auto& n : next) n = 9;
}

bool tAIHighScore::Load(TiXmlDocument* document) {
    TiXmlElement* root = document ? document->RootElement() : nullptr;
    if (!root) return false;
    for (int t = 0; t < tHighScore::kTables; ++t) {
        TiXmlElement* group = root->FirstChildElement(kPresetGroups[t]);
        if (!group) continue;
        int r = 0;
        for (TiXmlElement* e = group->FirstChildElement("highscore"); e && r < tHighScore::kRows;
             e = e->NextSiblingElement("highscore"), ++r) {
            // The Query calls leave a value alone when the attribute is missing. On a cleared row
            // a missing ai_id therefore leaves position at -1, and the row counts as empty
            // although its kind is 1.
            tPlayerHighScore& row = rows[t][r];
            row.kind = 1;
            e->QueryIntAttribute("ai_id", &row.position);
            e->QueryIntAttribute("score", &row.score);
            e->QueryIntAttribute("month", &row.date.month);
            e->QueryIntAttribute("day", &row.date.day);
            e->QueryIntAttribute("year", &row.date.year);
        }
    }
    return true;
}

tZTRPlayer* tAIHighScore::GetNextPlayer(int table, tPlayersInfo& players) {
    if (table < 0 || table >= tHighScore::kTables) return nullptr;
    int& n = next[table];
    if (n < 0 || n >= tHighScore::kRows) return nullptr;
    const tPlayerHighScore& row = rows[table][n];
    // The counter moves before the contestant is checked, so a row that does not resolve gives
    // null and the next call goes on to the row above. At 0 it stays, and row 0 is used again.
    if (n > 0) --n;
    if (row.position < 0 || static_cast<unsigned>(row.position) >= players.GetNoPlayers(1)) return nullptr;
    return players.GetZtrPlayer(static_cast<unsigned>(row.position), 1);
}

void tAIHighScore::DecNextPlayer(int table) {
    if (table < 0 || table >= tHighScore::kTables) return;
    if (next[table] < tHighScore::kRows - 1) ++next[table];
}

// ---------------------------------------------------------------------------

bool cGame::LoadGameVars() {
    TiXmlDocument document;
    char why[1024];
    filesys::XmlLoad loaded = FILESYS.LoadLabelXML("GAME", &document, why, sizeof(why));
    if (loaded == filesys::XML_UNKNOWN_LABEL) return false;
    if (loaded != filesys::XML_LOADED) {
        Note("Game data not loaded: %s", why);
        return false;
    }
    return LoadGameVars(&document);
}

namespace {

// A tour is taken only when it names exactly its number of cities, each a
// city index 0-9; otherwise it keeps what it held.
bool ReadTour(TiXmlElement* e, int32_t* tour, int cities) {
    int values[7];
    int n = ParseNumbersFromString(e->Attribute("cities"), values, cities);
    if (n != cities) return false;
    // All cities are checked before the first is stored. With cities 1, 4 and 12 the 12 fails, and
    // tour has not received 1 and 4.
    for (int i = 0; i < cities; ++i)
        if (values[i] < 0 || values[i] > 9) return false;
    for (int i = 0; i < cities; ++i) tour[i] = values[i];
    return true;
}

template <int Cities, int Tours>
void ReadTours(TiXmlElement* roadtrip, const char* name, int32_t (&tours)[Tours][Cities], int& bad) {
    // The index moves on after a refused tour too: if the second one is bad, tours[1] keeps its
    // values and the third still lands in tours[2].
    int i = 0;
    for (TiXmlElement* e = roadtrip->FirstChildElement(name); e && i < Tours; e = e->NextSiblingElement(name), ++i)
        if (!ReadTour(e, tours[i], Cities)) ++bad;
}

}  // namespace

bool cGame::LoadGameVars(TiXmlDocument* document) {
    TiXmlElement* root = document ? document->RootElement() : nullptr;
    if (!root) return false;
    if (TiXmlElement* ai = root->FirstChildElement("ai")) {
        ai->QueryFloatAttribute("easy", &aiDifficulty[0]);
        ai->QueryFloatAttribute("normal", &aiDifficulty[1]);
        ai->QueryFloatAttribute("hard", &aiDifficulty[2]);
    }
    if (TiXmlElement* roadtrip = root->FirstChildElement("roadtrip")) {
        int i = 0;
        for (TiXmlElement* e = roadtrip->FirstChildElement("city"); e && i < 10;
             e = e->NextSiblingElement("city"), ++i)
            if (const char* pos = e->Attribute("info_pos")) cityInfoPos[i] = pos;
        int bad = 0;
        ReadTours(roadtrip, "tour3", tours3, bad);
        ReadTours(roadtrip, "tour5", tours5, bad);
        ReadTours(roadtrip, "tour7", tours7, bad);
        if (bad) Note("Game data: %d tours ignored (wrong city count or city outside 0-9)", bad);
    }
    // The presets must be in place before InitHighScore reads them. The computer list must be
    // filled by then as well, since PresetPlayer skips a contestant it cannot find there.
    presetHighScores.Load(document);
    if (noGameFile) InitHighScore();
    return true;
}

namespace {

// A preset row offered to a table: skipped when its contestant does not
// resolve in the computer list.
tZTRPlayer* PresetPlayer(tPlayersInfo& players, const tPlayerHighScore& row) {
    if (row.Empty()) return nullptr;
    if (static_cast<unsigned>(row.position) >= players.GetNoPlayers(1)) return nullptr;
    return players.GetZtrPlayer(static_cast<unsigned>(row.position), 1);
}

}  // namespace

void cGame::InitHighScore() {
    const int order[4] = {0, 3, 2, 1};
    for (int r = 0; r < tHighScore::kRows; ++r) {
        for (int type : order) {
            const tPlayerHighScore& row = presetHighScores.rows[HighScoreTableOfType(type)][r];
            if (tZTRPlayer* p = PresetPlayer(players, row)) AddHighScore(p, row.score, type);
        }
    }
}

// Can run on a partly filled table: AddHighScore refuses a computer row whose score another
// computer row already has, so presets still in the table are not added twice.
void cGame::UpdateHighScore(int type) {
    int t = HighScoreTableOfType(type);
    if (t < 0) return;
    for (int r = 0; r < tHighScore::kRows; ++r) {
        const tPlayerHighScore& row = presetHighScores.rows[t][r];
        if (tZTRPlayer* p = PresetPlayer(players, row)) AddHighScore(p, row.score, type);
    }
}

const char* cGame::Person(const tPlayerHighScore& row) {
    // Empty() is tested first because a kind of -1, cast to unsigned, would mean the current list
    // to GetNoPlayers. The result is never null, so AddHighScore can hand it to strcmp.
    if (row.Empty() || static_cast<unsigned>(row.position) >= players.GetNoPlayers(static_cast<unsigned>(row.kind)))
        return "";
    tZTRPlayer* p = players.GetZtrPlayer(static_cast<unsigned>(row.position), static_cast<unsigned>(row.kind));
    return p && p->name ? p->name : "";
}

bool cGame::AddHighScore(tZTRPlayer* player, int score, int type) {
    int t = HighScoreTableOfType(type);
    if (t < 0 || !player) return false;
    tPlayerHighScore* table = highScores.rows[t];
    int kind = player->kind == 1 ? 1 : 0;
    // For computer rows the score alone marks a duplicate, whoever holds it: two presets of 5000
    // give one row. A human may enter the same score again.
    if (kind == 1)
        for (int r = 0; r < tHighScore::kRows; ++r)
            if (table[r].kind == 1 && table[r].score == score) return false;
    const char* name = player->name ? player->name : "";
    int at = -1;
    for (int r = 0; r < tHighScore::kRows && at < 0; ++r) {
        const tPlayerHighScore& row = table[r];
        // Finds the first row the new one must stand above. With rows of 900, 700 (Bob) and 500, a
        // 700 by Ann goes to row 1, while a second 700 by Bob goes to row 2, since equal names do
        // not sort before each other.
        if (row.Empty() || row.score < score || (row.score == score && strcmp(name, Person(row)) < 0)) at = r;
    }
    if (at < 0) return false;
    for (int r = tHighScore::kRows - 1; r > at; --r) table[r] = table[r - 1];
    tPlayerHighScore& row = table[at];
    row.score = score;
    row.date.SetDate();
    row.position = players.GetZtrPlayerPos(player);
    row.kind = kind;
    if (row.position < 0) {  // a player outside the database has no row
        for (int r = at; r < tHighScore::kRows - 1; ++r) table[r] = table[r + 1];
        table[tHighScore::kRows - 1].Clear();
        return false;
    }
    return true;
}

void cGame::DeleteHighScorePlayer(int row, int type) {
    int t = HighScoreTableOfType(type);
    if (t < 0 || row < 0 || row >= tHighScore::kRows) return;
    tPlayerHighScore* table = highScores.rows[t];
    for (int r = row; r < tHighScore::kRows - 1; ++r) table[r] = table[r + 1];
    table[tHighScore::kRows - 1].Clear();
}

tPlayerHighScore* cGame::GetHighScoreType(int type) {
    int t = HighScoreTableOfType(type);
    return t < 0 ? nullptr : highScores.rows[t];
}

void cGame::DeleteHighScoreRowsOf(int position) {
    if (position < 0) return;
    bool removed[tHighScore::kTables] = {false, false, false, false};
    for (int t = 0; t < tHighScore::kTables; ++t) {
        int type = kTypeOfTable[t];
        for (int r = 0; r < tHighScore::kRows;) {
            const tPlayerHighScore& row = highScores.rows[t][r];
            if (row.kind == 0 && row.position == position) {
                // The rows below have moved up, so r stays and the row now at this place is tested
                // too.
                DeleteHighScorePlayer(r, type);  // the same table it was found in
                removed[t] = true;
            } else {
                ++r;
            }
        }
        // Follows the human list after the entry at position has left it: when 3 goes, a row for 5
        // becomes 4. Computer rows belong to the other list and stay.
        for (auto& row : highScores.rows[t])
            if (row.kind == 0 && row.position > position) --row.position;
    }
    // The presets come back only after the renumbering, as AddHighScore looks up the names behind
    // equal scores by position.
    for (int t = 0; t < tHighScore::kTables; ++t)
        if (removed[t]) UpdateHighScore(kTypeOfTable[t]);
}
