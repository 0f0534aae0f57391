// Puzzle layout and the puzzle set: phrases written by people in compact
// list files become puzzle files of the 4 x 14 board, one XML file each,
// named by the labels the game's puzzle choice builds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

const int kBoardRows = 4;
const int kBoardColumns = 14;
const char kNoTile = '%';          // a board place without a tile
const size_t kMaxHintBytes = 127;  // the puzzle-of-the-day calendar keeps at most 127 bytes

typedef std::array<std::string, kBoardRows> BoardRows;

// Lays a phrase out on the board: words are never split, the fewest rows are
// used and balanced, every row is centred, the block of rows sits in the
// middle of the board, and every place without a character is kNoTile (the
// gaps between words too). Upper-cases the phrase. False, with the reason in
// error, when the phrase has a character the board cannot show, no letter, a
// word longer than a row, or does not fit into four rows.
bool LayoutPhrase(const std::string& phrase, BoardRows& rows, std::string& error);

// The phrase in the normal form used to compare phrases: upper case, words
// separated by single spaces.
std::string NormalPhrase(const std::string& phrase);

// One phrase of a list file.
struct Phrase {
    std::string hint;     // its category
    std::string text;     // in normal form
    std::string section;  // the "@" section it stands in ("" before any)
    std::string where;    // file:line, for messages
};

// Reads a phrase list: one phrase per line; "= CATEGORY" sets the category
// of the phrases below it; "@NAME" starts a section; blank lines and lines
// starting with "#" are skipped. False, with "file:line: reason" in error,
// on a phrase before any category or a category that is empty, too long or
// not printable ASCII.
bool ParsePhraseList(const std::string& text, const std::string& file, std::vector<Phrase>& out, std::string& error);

// The puzzle file: root "PUZZLE" with "HINT", "MESSAGE" and four "LINE"
// elements carrying "aValue".
std::string PuzzleXml(const std::string& hint, const std::string& message, const BoardRows& rows);

// One range of puzzle labels and the list files (and section) it is made of.
struct PuzzleRange {
    std::string labelFormat;  // e.g. "MAIN_ROUND_PUZZLE_%i" or "BOSTON_TOSSUP_PUZZLE_%i"
    int count;                // puzzles numbered 1..count
    std::vector<std::string> files;  // relative to the data sources
    std::string section;      // "" for the whole file
    // Short single words (one word of fewer than kSubstantialLetters letters)
    // only fill places that the longer phrases leave empty.
    bool preferSubstantial = false;
};

const int kSubstantialLetters = 10;

// True for a phrase of at least two words or at least kSubstantialLetters
// letters.
bool IsSubstantial(const std::string& phrase);

// The order in which a range's chosen phrases get their labels: each
// category spread evenly over the whole range, in a fixed, seeded order, so
// the build stays reproducible (its own generator: the same on every
// library).
void SpreadPhrases(std::vector<Phrase>& phrases, uint32_t seed);

// The ten road-trip cities in city order: label prefix and list file stem.
struct RoadTripCity {
    const char* prefix;  // "LAS_VEGAS" ...
    const char* file;    // "puzzles/city_las_vegas.txt" ...
};
extern const RoadTripCity kRoadTripCities[10];

// Every range the game's puzzle choice names: the main round puzzles, the
// main bonus puzzles, and per city the toss-up, round and bonus puzzles.
std::vector<PuzzleRange> PuzzleRanges();

struct PuzzleFile {
    std::string label;
    std::string path;  // relative to the data folder
    std::string hint;
    std::string phrase;
    BoardRows rows;
    Bytes bytes;
};

// Builds every puzzle file of every range from the list files under
// sources. Fails, naming the phrase, on a phrase that cannot be laid out, a
// phrase repeated within a range, a range with too few phrases, or a phrase
// that would reach no label (every phrase written is played). Where a range
// prefers substantial phrases, short single words fill only what the others
// leave, longest first; `fillers` (if given) receives those used.
bool BuildPuzzles(const std::string& sources, std::vector<PuzzleFile>& out, std::string& error,
                  std::vector<std::string>* fillers = nullptr);

}  // namespace datagen
