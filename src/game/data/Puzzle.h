// Puzzles: a hidden phrase on the board of 4 rows by 14 tiles, with its hint
// and message, loaded from its own small XML file; and the choice of the next
// puzzle for a profile, so that nobody meets a puzzle twice before the
// supply of its kind is used up.
#pragma once

#include <cstdint>

class tZTRPlayer;
class TiXmlDocument;

// The only characters that count as letters of a puzzle.
extern const char* Let;
// Label prefix of each road-trip city, by city index 0-9.
extern const char* const PuzzleCityPrefix[10];

bool IsLetter(char c);

// The range of the used-puzzle set for a game mode, round type and (on the
// road trip, mode 2) city: its first bit and its number of puzzles. False
// for a round type outside 0-6 or a road-trip city outside 0-9.
bool GetPuzzleRange(int gameMode, int roundType, int city, int* firstBit, int* count);
// The file label of puzzle index (0-based) of that range; false when the
// range is invalid, the index outside it or the buffer too small.
bool GetPuzzleLabel(int gameMode, int roundType, int city, int index, char* label, unsigned capacity);

class Puzzle {
public:
    static const int kRows = 4;
    static const int kColumns = 14;

    Puzzle();
    ~Puzzle();
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    // Clears the board and the key, chooses a puzzle for the profile and
    // writes its label into key. Null (with the reason in error) without a
    // profile or for an invalid range.
    char* NewPuzzle(tZTRPlayer* player, int gameMode, int roundType, int city);
    // The chosen index in the range, recorded as used in the profile's set;
    // -1 without a profile or for an invalid range.
    int GetRandomPuzzle(tZTRPlayer* player, int gameMode, int roundType, int city);
    // NewPuzzle, then Load. A label that does not load is left marked as
    // used and another unused one is tried, so a missing file never leaves
    // an empty board; false when none of the range loads.
    bool LoadNewPuzzle(tZTRPlayer* player, int gameMode, int roundType, int city);

    // Loads the puzzle file with that label through the file table; on
    // failure false and nothing changes.
    bool Load(const char* label);
    // The same from a parsed document.
    bool Load(TiXmlDocument* document, const char* label);
    // Lays out chars, kinds and states from lines (cells that already hold
    // a kind keep it).
    void UpdateLines();
    // Clears kinds and states (before another puzzle is laid out).
    void ClearBoard();

    char* hint;
    char* message;
    char key[50];
    char* lines[kRows];
    char chars[kRows][kColumns];
    int32_t kinds[kRows][kColumns];
    int32_t states[kRows][kColumns];
    char error[1024];
};
