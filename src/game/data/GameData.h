// Game data: the high-score tables kept in the game file, the preset rows of
// the game data file ("GAME") that fill them on a fresh installation, and
// the mapping of game modes to tables.
#pragma once

#include <cstdint>

#include "game/data/Player.h"

class cFile;
class TiXmlDocument;

// 24 bytes in memory and on file.
struct tPlayerHighScore {
    int32_t score;
    tDate date;
    int32_t position;  // in the list of its kind; -1 for an empty row
    int32_t kind;      // 0 human, 1 computer contestant, -1 for an empty row

    tPlayerHighScore() : score(0), position(-1), kind(-1) {}
    bool Empty() const { return kind < 0 || position < 0; }
    void Clear() { *this = tPlayerHighScore(); }
};

static_assert(sizeof(tPlayerHighScore) == 24, "a high-score row is 24 bytes");

// Table index (memory and file order: quick play, road trip, group play,
// play alone) of a type (the game mode: 0 quick play, 1 play alone, 2 road
// trip, 3 group play); -1 for any other type.
int HighScoreTableOfType(int type);

class tHighScore {
public:
    static const int kTables = 4;
    static const int kRows = 10;

    // The four tables, 240 bytes each. Loading checks every row: a kind
    // outside -1..1 or a position below -1 makes the row empty. False on a
    // short file (with the rows read so far kept) or a file not open for
    // reading.
    bool Load(cFile* file);
    bool Save(cFile* file);
    void Clear();
    // Empty rows move behind the others, keeping the order of the rest.
    void Compact(int table);

    tPlayerHighScore rows[kTables][kRows];
};

class tAIHighScore {
public:
    tAIHighScore();

    // The four preset groups ("hiquickplay", "hiroadtrip", "higroupplay",
    // "hialoneplay"): the first ten "highscore" children of each fill its
    // rows (kind 1; "ai_id", "score", "month", "day", "year" when present).
    bool Load(TiXmlDocument* document);
    void Clear();

    // Nothing in the game calls these two: the counters of a table count
    // through its preset rows. GetNextPlayer gives the computer contestant
    // (list 1 of players) of the counter's row, then counts down to 0.
    tZTRPlayer* GetNextPlayer(int table, tPlayersInfo& players);
    void DecNextPlayer(int table);

    tPlayerHighScore rows[tHighScore::kTables][tHighScore::kRows];
    int32_t next[tHighScore::kTables];
};
