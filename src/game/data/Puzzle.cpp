/*
 * Chooses a puzzle the profile has not met, turns the choice into a file label, reads that file
 * and lays its text out on the board. LoadNewPuzzle drives the whole path: NewPuzzle clears the
 * board, GetRandomPuzzle marks a bit in the profile's usedPuzzles, GetPuzzleLabel writes the
 * label, and Load fills hint, message and lines before UpdateLines derives chars, kinds and
 * states. GetPuzzleRange ties bits to labels, so both must be asked with the same mode, round type
 * and city. Loading and choosing leave the reason of a failure in error.
 */
#include "game/data/Puzzle.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/Filesys.h"
#include "engine/Random.h"
#include "engine/Utils.h"
#include "game/data/Bit.h"
#include "game/data/Player.h"

const char* Let = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

const char* const PuzzleCityPrefix[10] = {"LAS_VEGAS", "DALLAS",  "NEW_ORLEANS", "NASHVILLE", "WASHINGTON_DC",
                                          "NEW_YORK",  "BOSTON",  "CHICAGO",     "SEATTLE",   "SAN_FRANCISCO"};

namespace {

const int kRoadTrip = 2;
const int kBonusRound = 5;

// On the road trip these three round types share one pool of 20 puzzles per city.
bool IsTossUpKind(int roundType) { return roundType == 0 || roundType == 1 || roundType == 6; }

// Null becomes an empty string, so hint and message are not null after a load. The copy comes from
// malloc and must be released with free.
char* OwnedCopy(const char* text) {
    if (!text) text = "";
    size_t n = strlen(text);
    char* copy = static_cast<char*>(malloc(n + 1));
    memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

// strchr also finds the terminating zero, so without the test of c a zero character would count as
// a letter. Lower case does not count.
bool IsLetter(char c) { return c && strchr(Let, c) != nullptr; }

// Bits 0-599 hold ten cities of 60 puzzles each: 20 toss-ups, 30 rounds, 10 bonus. City 3 with
// round type 5 starts at 3 * 60 + 50 = 230 and ends at 239. Outside the road trip, rounds take
// 600-1796 and bonus puzzles 1797-2195, which stays within the 2200 bits of kUsedPuzzleBytes. The
// ranges must not overlap, or one kind would use up another's puzzles.
bool GetPuzzleRange(int gameMode, int roundType, int city, int* firstBit, int* count) {
    if (roundType < 0 || roundType > 6) return false;
    int first, n;
    if (gameMode == kRoadTrip) {
        if (city < 0 || city > 9) return false;
        if (IsTossUpKind(roundType)) {
            first = city * 60;
            n = 20;
        } else if (roundType == kBonusRound) {
            first = city * 60 + 50;
            n = 10;
        } else {
            first = city * 60 + 20;
            n = 30;
        }
    } else if (roundType == kBonusRound) {
        first = 1797;
        n = 399;
    } else {
        first = 600;
        n = 1197;
    }
    if (firstBit) *firstBit = first;
    if (count) *count = n;
    return true;
}

bool GetPuzzleLabel(int gameMode, int roundType, int city, int index, char* label, unsigned capacity) {
    int first, count;
    if (!label || !GetPuzzleRange(gameMode, roundType, city, &first, &count)) return false;
    if (index < 0 || index >= count) return false;
    int n;
    if (gameMode == kRoadTrip) {
        const char* kind = IsTossUpKind(roundType) ? "TOSSUP" : roundType == kBonusRound ? "BONUS" : "ROUND";
        // The index counts from 0 but the label from 1: city 1, round type 5, index 0 gives
        // DALLAS_BONUS_PUZZLE_1.
        n = snprintf(label, capacity, "%s_%s_PUZZLE_%i", PuzzleCityPrefix[city], kind, index + 1);
    } else {
        n = snprintf(label, capacity, roundType == kBonusRound ? "MAIN_BONUS_PUZZLE_%i" : "MAIN_ROUND_PUZZLE_%i",
                     index + 1);
    }
    // snprintf returns the length the full text needs, so a result of capacity or more means the
    // label was cut short.
    return n >= 0 && static_cast<unsigned>(n) < capacity;
}

Puzzle::Puzzle() : hint(nullptr), message(nullptr) {
    memset(key, 0, sizeof(key));
    for (auto& line : lines) line = nullptr;
    memset(chars, '%', sizeof(chars));
    ClearBoard();
    error[0] = 0;
}

Puzzle::~Puzzle() {
    free(hint);
    free(message);
    for (auto& line : lines) free(line);
}

// UpdateLines skips cells whose kind is not 0, so without this call the kinds and states of the
// last puzzle would stay under the new one. chars is left as it was.
void Puzzle::ClearBoard() {
    memset(kinds, 0, sizeof(kinds));
    memset(states, 0, sizeof(states));
}

int Puzzle::GetRandomPuzzle(tZTRPlayer* player, int gameMode, int roundType, int city) {
    if (!player || !player->usedPuzzles) {
        snprintf(error, sizeof(error), "Puzzle: no player to choose for");
        return -1;
    }
    int first, count;
    if (!GetPuzzleRange(gameMode, roundType, city, &first, &count)) {
        snprintf(error, sizeof(error), "Puzzle: no puzzles for mode %i, round %i, city %i", gameMode, roundType, city);
        return -1;
    }
    tBit* used = reinterpret_cast<tBit*>(player->usedPuzzles);
    // Sized for the largest range, the 1197 main rounds; a larger one in GetPuzzleRange needs more
    // room here.
    int free_[1197];
    int collected = 0;
    for (int k = 0; k < count; ++k)
        if (!GetBitArray(used, first + k)) free_[collected++] = k;
    int choice;
    if (collected > 0) {
        choice = free_[GameRand() % collected];
    } else {
        // The supply is used up: only this range's bits are cleared, so other cities and kinds
        // keep their record. The new choice may be the puzzle seen last.
        for (int k = 0; k < count; ++k) ResetBitArray(used, first + k);
        choice = GameRand() % count;
    }
    SetBitArray(used, first + choice);
    return choice;
}

char* Puzzle::NewPuzzle(tZTRPlayer* player, int gameMode, int roundType, int city) {
    ClearBoard();
    memset(key, 0, sizeof(key));
    int choice = GetRandomPuzzle(player, gameMode, roundType, city);
    if (choice < 0) return nullptr;
    GetPuzzleLabel(gameMode, roundType, city, choice, key, sizeof(key));
    return key;
}

bool Puzzle::LoadNewPuzzle(tZTRPlayer* player, int gameMode, int roundType, int city) {
    int count;
    if (!GetPuzzleRange(gameMode, roundType, city, nullptr, &count)) {
        snprintf(error, sizeof(error), "Puzzle: no puzzles for mode %i, round %i, city %i", gameMode, roundType, city);
        return false;
    }
    char failed[sizeof(key)] = "";
    // The limit matters when no file loads: GetRandomPuzzle refills a used-up range, so the tries
    // would otherwise never end.
    for (int attempt = 0; attempt < count; ++attempt) {
        if (!NewPuzzle(player, gameMode, roundType, city)) return false;
        if (Load(key)) return true;
        // Each try overwrites key, so the first label that failed is kept for the message.
        if (!failed[0]) snprintf(failed, sizeof(failed), "%s", key);
    }
    snprintf(error, sizeof(error), "Puzzle <%s> could not be loaded, nor any other of its kind", failed);
    return false;
}

bool Puzzle::Load(const char* label) {
    if (!label || !*label) {
        snprintf(error, sizeof(error), "Puzzle: no label");
        return false;
    }
    TiXmlDocument document;
    char why[1024];
    if (FILESYS.LoadLabelXML(label, &document, why, sizeof(why)) != filesys::XML_LOADED) {
        snprintf(error, sizeof(error), "Puzzle <%s> not loaded: %.900s", label, why);
        return false;
    }
    return Load(&document, label);
}

bool Puzzle::Load(TiXmlDocument* document, const char* label) {
    if (!label) label = "";
    TiXmlElement* root = document ? document->FirstChildElement("PUZZLE") : nullptr;
    if (!root) {
        snprintf(error, sizeof(error), "Puzzle <%s> has no PUZZLE element", label);
        return false;
    }
    TiXmlElement* hintElement = root->FirstChildElement("HINT");
    TiXmlElement* messageElement = root->FirstChildElement("MESSAGE");
    // These pointers belong to the document and hold only while it lives. Rows without a LINE stay
    // null.
    const char* newLines[kRows] = {nullptr, nullptr, nullptr, nullptr};
    int row = 0;
    for (TiXmlElement* line = root->FirstChildElement("LINE"); line && row < kRows; line = line->NextSiblingElement())
        newLines[row++] = line->Attribute("aValue");

    free(hint);
    free(message);
    hint = OwnedCopy(hintElement ? hintElement->GetText() : nullptr);
    message = OwnedCopy(messageElement ? messageElement->GetText() : nullptr);
    for (int r = 0; r < kRows; ++r) strcopy(lines[r], newLines[r]);
    UpdateLines();
    return true;
}

void Puzzle::UpdateLines() {
    for (int r = 0; r < kRows; ++r) {
        const char* line = lines[r];
        size_t n = line ? strlen(line) : 0;
        for (int c = 0; c < kColumns; ++c) {
            // A short or null line is filled up with '%', the mark of an empty cell, and text past
            // column 14 is dropped. "HELLO" fills columns 0-4 and leaves '%' in 5-13.
            char ch = static_cast<size_t>(c) < n ? line[c] : '%';
            chars[r][c] = ch;
            // The character is refreshed in any case, but a cell that has a kind also keeps its
            // state, so a repeated call does not undo a state changed since.
            if (kinds[r][c] != 0) continue;
            if (ch == '%') {
                states[r][c] = 0;
            } else {
                // Kind 1 is a letter, kind 2 any other character, such as a hyphen; both start in
                // state 2.
                kinds[r][c] = IsLetter(ch) ? 1 : 2;
                states[r][c] = 2;
            }
        }
    }
}
