// What a computer contestant decides, as pure functions of the letters on the
// board, the counts of hidden tiles, its profile's parameters and the game's
// random source (GameRand()). Nothing here touches the screen or the game in
// progress: ctrl_ai gathers the inputs, waits its delays and applies the
// answers.
//
// Every decision is a percentage draw. A parameter succeeds when it is
// greater than GameRand() % 100; the draws are made in a fixed order (the
// comments of each function give it), so a seeded or scripted source replays
// a game exactly.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Types.h"
#include "game/rules/wheel_spin.h"

class tZTRPlayerAI;

namespace ai {

// The seven percentages of a computer profile, each clamped to 0-100 (a value
// that is not a number counts as 0). Four are read by the play.
struct Parameters {
    enum Index {
        kDaring = 2,       // buzzing in, solving instead of spinning, playing for the jackpot
        kInsight = 3,      // calling a letter that is in the puzzle
        kVowelBuying = 4,  // buying a vowel while consonants of the puzzle are hidden
        kReroll = 5,       // spinning again when the spin heads for a bad wedge
        kCount = 7,
    };
    float values[kCount] = {};

    static Parameters From(const tZTRPlayerAI& profile);
    static Parameters Uniform(float percent);
    Parameters& Set(Index i, float percent);
    float Get(Index i) const { return values[i]; }
};

// True when `percent` (clamped to 0-100) is greater than one GameRand() % 100.
bool Succeeds(float percent);

// hidden x scale / tiles, the share of the board still hidden. A board with
// no letter tile counts as fully hidden (scale), so no draw can beat it.
int HiddenShare(int hidden, int tiles, int scale);

// Letter groups by how often a consonant helps.
enum class LetterGroup : uint8_t { kVowel, kMostCommon, kRegular, kLeastCommon };
LetterGroup GroupOf(char upper);
inline bool IsVowelLetter(char upper) { return GroupOf(upper) == LetterGroup::kVowel; }

// One letter A-Z as the game's letter table holds it.
struct Letter {
    bool used = false;      // called this round
    bool inPuzzle = false;  // occurs on the board
};

// The letters not yet called, sorted by group and by whether they occur in
// the puzzle, each list in alphabetical order.
struct LetterPools {
    static const int kGroups = 4;
    char letters[kGroups][2][26] = {};  // [group][1 in the puzzle, 0 not][i]
    int counts[kGroups][2] = {};

    int Count(LetterGroup g, bool inPuzzle) const { return counts[static_cast<int>(g)][inPuzzle]; }
    // Uncalled consonants that are / are not in the puzzle.
    int Consonants(bool inPuzzle) const;
    int Vowels(bool inPuzzle) const { return Count(LetterGroup::kVowel, inPuzzle); }
};
LetterPools ClassifyLetters(const Letter letters[26]);

// A vowel costs this much.
const int kVowelPrice = 250;

// The first computer in slot order that may buzz becomes the candidate; each
// later one replaces it when GameRand() % 100 is below 50 (one draw per later
// candidate). -1 when no slot may buzz.
int ChooseBuzzer(const bool mayBuzz[3]);

// Whether the toss-up candidate buzzes after a revealed letter. With one
// hidden tile left it always does (no draw); otherwise daring must succeed,
// then GameRand() % 100 must beat hidden x 200 / tiles.
bool Buzzes(int hidden, int tiles, const Parameters& p);

enum class Action : uint8_t { kBuyVowel, kSolve, kSpin };

// The choice at the start of a turn. Buys a vowel with at least 250 and a
// vowel of the puzzle uncalled, when no consonant of the puzzle is left or
// vowel buying succeeds (one draw, only when consonants are left). Else
// solves when no consonant of the puzzle is left, or when daring succeeds and
// then GameRand() % 100 beats hidden x 150 / tiles; else spins.
Action ChooseAction(const LetterPools& pools, int roundScore, int hidden, int tiles, const Parameters& p);

// The letter called: 0 when the pool is empty (nothing left to call: solve).
// Consonants: the puzzle's when none outside is left, the others when none of
// the puzzle's is left, else the puzzle's when insight succeeds (one draw);
// then the first non-empty group of most common, regular, least common, and
// a letter of it by GameRand() % count.
char PickConsonant(const LetterPools& pools, const Parameters& p);
// Vowels: the pool chosen the same way, then GameRand() % count.
char PickVowel(const LetterPools& pools, const Parameters& p);

// Wedges 0-23 that a computer would rather not land on in a round type
// (2 round 1, 3 jackpot round, 4 mystery round); in any other round every
// wedge counts as bad.
bool IsBadWedge(int roundType, int wedge);

// The wedge 0-23 under the pointer of a wheel whose angle x axis z is
// `angleZ` (wheel::PegAt / 3).
int WedgeAtAngle(float angleZ);

// The wedge a spin of `strength` degrees is expected to land on, read where
// the game reads it: on the zoomed wheel, which starts at the main wheel's
// angle `angleZ` and is turned by the podium's angle `podiumAngle` before it
// stops (0, 30 or 60 degrees).
int PredictWedge(float strength, float angleZ, float podiumAngle);

// Where the game reads a spin's landing, with the wheels' own kinematics: the
// main and the zoomed wheel start together with the same travel; when the
// main wheel's spin ends the zoomed wheel is turned by the podium's angle;
// the landing is the wedge under the zoomed wheel's pointer in the frame its
// own spin ends. Frames are taken to last dt (the capped frame step).
struct ZoomLanding {
    wheel::Factors mainFactors;
    wheel::Factors zoomFactors;
    rotation zoomWheel;  // where the zoomed wheel stands before the spin
    float podiumAngle = 0;
    float dt = 1.0f / 35.0f;
    int maxFrames = 100000;  // a spin that would run longer is read there

    int Wedge(float travel) const;
};

// At most this many extra spins are drawn for one turn.
const int kMaxRerolls = 8;

struct SpinPlan {
    float strength = 0;  // degrees of travel, 432 to 1079
    int wedge = 0;       // predicted wedge
    int rerolls = 0;     // extra draws made
};

// The wedge a spin of a given strength will land on.
typedef std::function<int(float strength)> WedgePredictor;

// Strength = fmod(GameRand(), 648) + 432; while the predicted wedge is bad
// and re-rolling succeeds (one draw per bad prediction), draws again, at most
// kMaxRerolls times.
SpinPlan PlanSpin(const Parameters& p, int roundType, const WedgePredictor& predict);

// Uses a held free-spin token: GameRand() % 100 beats hidden x 100 / tiles.
bool UsesFreeSpin(int hidden, int tiles);

// Solves now for the jackpot: daring succeeds, then GameRand() % 100 beats
// hidden x 150 / tiles.
bool PlaysForJackpot(int hidden, int tiles, const Parameters& p);

// Turns a landed mystery wedge over: GameRand() % 100 below 50.
bool RevealsMystery();

}  // namespace ai
