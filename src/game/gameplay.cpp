/*
 * Holds the state of the game in progress in one global object, resets it, and answers questions
 * about its contestants, letters, tiles and standings. Totals and podiums are read from the
 * profiles in the three slots, where null means an empty slot. Tile letters and states come
 * through the rules port, while letter counts use the letters table or the puzzle's characters. At
 * program start it connects its first slot and ForgetProfile to the profiles, so that deleting a
 * profile clears the pointers kept here.
 */
#include "game/gameplay.h"

#include <cstdio>
#include <cstring>

#include "game/Game.h"
#include "game/data/Player.h"
#include "game/rules/gameplay_port.h"

tGameplay GAMEPLAY;

namespace {

// A profile about to be deleted (null: every profile): no contestant of the
// game may keep pointing at it.
void ForgetProfile(tZTRPlayer* gone) {
    if (!gone) {
        for (auto& slot : GAMEPLAY.players) slot = nullptr;
        GAMEPLAY.currentPlayer = GAMEPLAY.roundStarter = nullptr;
        GAMEPLAY.standings.DeleteAll();
        return;
    }
    for (auto& slot : GAMEPLAY.players)
        if (slot == gone) slot = nullptr;
    if (GAMEPLAY.currentPlayer == gone) GAMEPLAY.currentPlayer = nullptr;
    if (GAMEPLAY.roundStarter == gone) GAMEPLAY.roundStarter = nullptr;
    // The standings lose the profile and close up; the statistics pages
    // still to show stay those of the same contestants.
    list<tZTRPlayer*>& standings = GAMEPLAY.standings;
    // Walking from the end keeps the positions still to be checked unchanged by a removal.
    for (int i = static_cast<int>(standings.count) - 1; i >= 0; --i) {
        if (standings[i] != gone) continue;
        standings.Delete(i);
        // With page 2 showing and entry 0 removed, the contestant of page 2 moves to position 1,
        // and so does the page. If the removed entry is the page itself, the number stays and the
        // next contestant takes its place.
        if (GAMEPLAY.statsPage > i) --GAMEPLAY.statsPage;
    }
}

// The profiles know the game in progress only through what it connects:
// the first player stands in its first slot.
const bool kHoldsProfiles = [] {
    // This runs during static initialisation, and the constant exists only to trigger it. GAMEPLAY
    // is defined earlier in the same file, so it is already constructed here.
    ProfileHolder holder;
    holder.firstSlot = &GAMEPLAY.players[0];
    holder.forget = ForgetProfile;
    ConnectProfileHolder(holder);
    return true;
}();

}  // namespace

const char* const AnimationStr[19] = {
    "spin_bonus", "avatar_idle_01", "avatar_idle_02", "avatar_idle_03", "dorvik",    "butterchurn", "raiseroof",
    "wave",       "handslap",       "sob",            "annoyed",        "headslap",  "spin",        "spin_slow",
    "spin_fast",  "clap",           "board2wheel",    "idle_random_handonhand",     "idle_random_movehand"};

tGameplay::tGameplay() { Reset(); }

// This is also all the constructor does, so a field added to the class needs its starting value
// here.
void tGameplay::Reset() {
    paused = false;
    wedgeValue = 0;
    letterTileCount = 0;
    firstRound = false;
    spinStrength = 0;
    gameTime = 0;
    jackpotWinner = 0;
    ResetLetters();
    selectedLetter = 0;
    lettersState = guiState = 0;
    standings.DeleteAll();
    statsPage = 0;
    players[0] = players[1] = players[2] = nullptr;
    currentPlayer = roundStarter = nullptr;
    memset(tiles, 0, sizeof(tiles));
    playerCount = 1;
    puzzle.ClearBoard();
    // ClearBoard resets only kinds and states, so the characters are blanked separately.
    memset(puzzle.chars, '%', sizeof(puzzle.chars));
    gauge = nullptr;
    landedPeg = 0;
    roundType = RT_ROUND_1;
    gameMode = GM_QUICK_PLAY;
    city = 0;
    turnsPerRound = 5;
    turnsLeft = 5;
    bonusLetterIndex = 3;
    memset(bonusLetters, 0, sizeof(bonusLetters));
    solvePhase = freeSpinState = mysteryState = tenKState = 0;
    turnState = previousTurnState = TS_CHOOSE_ACTION;
    jackpot = jackpotState = 0;
    mysteryRevealed = false;
    dayPuzzleDay = dayPuzzleYear = 0;
    spinRequested = zoomShown = false;
    roundBanked = false;
}

void tGameplay::ResetLetters() {
    for (int i = 0; i < 26; ++i) {
        char c = static_cast<char>('A' + i);
        letters[i].used = false;
        letters[i].inPuzzle = false;
        letters[i].isVowel = IsVowel(c);
        letters[i].letter = c;
    }
}

void tGameplay::SetCurrentPuzzle(int year, int day) {
    dayPuzzleYear = year;
    dayPuzzleDay = day;
}

// ---------------------------------------------------------------------------
// Queries

bool tGameplay::IsSingleMode() const {
    return gameMode == GM_QUICK_PLAY || gameMode == GM_PLAY_ALONE || gameMode == GM_PUZZLE_OF_THE_DAY;
}

bool tGameplay::IsTossupRound() const {
    return roundType == RT_TOSSUP_1000 || roundType == RT_TOSSUP_2000 || roundType == RT_TIEBREAK;
}

// Reads the podium kept in the profile and does not search players. 0 stands for no podium.
int tGameplay::SlotOf(tZTRPlayer* p) const {
    if (!p || p->podium < 1 || p->podium > 3) return 0;
    return p->podium;
}

tZTRPlayer* tGameplay::GetPlayer(int i) { return i >= 0 && i < 3 ? players[i] : nullptr; }

// Only a strictly higher total replaces the best so far, so the earliest slot wins a tie: 500,
// 500, 300 gives slot 0. If nobody is above 0 and slot 0 is empty, the first occupied slot is
// returned; null means no contestants.
tZTRPlayer* tGameplay::GetMaxScorePlayer() {
    tZTRPlayer* best = players[0];
    int bestTotal = 0;
    for (tZTRPlayer* p : players)
        if (p && p->totalScore > bestTotal) {
            best = p;
            bestTotal = p->totalScore;
        }
    if (!best)
        for (tZTRPlayer* p : players)
            if (p) return p;
    return best;
}

// Returns the podium left out of a tie for the lead, -1 when all three are level, and 0 for no
// tie. Totals 900, 400, 900 give 2; totals 900, 400, 400 give 0, because the tie is below the
// lead.
int tGameplay::IsTieBreak() {
    // Only the group modes have three contestants to tie.
    if (IsSingleMode()) return 0;
    if (!players[0] || !players[1] || !players[2]) return 0;
    int t1 = players[0]->totalScore, t2 = players[1]->totalScore, t3 = players[2]->totalScore;
    tZTRPlayer* bestPlayer = GetMaxScorePlayer();
    int b = bestPlayer ? bestPlayer->totalScore : 0;
    if (t1 == t2 && t2 == t3) return -1;
    if (t1 == t2 && t1 == b) return 3;
    if (t1 == t3 && t1 == b) return 2;
    if (t2 == t3 && t2 == b) return 1;
    return 0;
}

// A contestant without ai is human. True when no human holds the top total; whether anyone else
// shares that total is not checked here.
bool tGameplay::TieBreakNoHuman() {
    tZTRPlayer* best = GetMaxScorePlayer();
    if (!best) return true;
    for (tZTRPlayer* p : players)
        if (p && !p->ai && p->totalScore == best->totalScore) return false;
    return true;
}

tZTRPlayer* tGameplay::GetWinner() {
    // In the single modes the current player wins while turns are left, and -1 counts as having
    // turns. At 0 there is no winner.
    if (IsSingleMode()) return turnsLeft > 0 || turnsLeft == -1 ? currentPlayer : nullptr;
    if (IsTieBreak()) return nullptr;
    return GetMaxScorePlayer();
}

// Slot 0 is not examined, so a computer there goes unnoticed; OneHumanInTossup counts all three
// slots.
bool tGameplay::OneHumanPlayer() {
    for (int slot = 1; slot < 3; ++slot)
        if (players[slot] && !players[slot]->ai) return false;
    return true;
}

bool tGameplay::OneHumanInTossup() {
    int humans = 0;
    for (tZTRPlayer* p : players)
        if (p && !p->ai) ++humans;
    return humans == 1;
}

bool tGameplay::TossupAllPlayers() {
    for (tZTRPlayer* p : players)
        if (p && p->mayBuzz) return false;
    return true;
}

// The board's tiles carry the characters (ResetPanel gave them the puzzle's).
bool tGameplay::HasCharacter(int k) const { return rules::Port().TileLetter(k) != 0; }

bool tGameplay::IsPuzzleSolved() {
    rules::GameplayPort& port = rules::Port();
    // The 56 tiles are the 4 rows of 14. Tiles without a character are skipped, so an empty board
    // counts as solved.
    for (int k = 0; k < 56; ++k) {
        if (!HasCharacter(k)) continue;
        int s = port.TileState(k);
        if (s != 10 && s != 13) return false;
    }
    return true;
}

bool tGameplay::IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

int tGameplay::GetRemainingVowels() {
    int n = 0;
    for (const tLetter& l : letters)
        if (l.isVowel && !l.used) ++n;
    return n;
}

int tGameplay::GetRemainingConsonants() {
    int n = 0;
    for (const tLetter& l : letters)
        if (!l.isVowel && !l.used) ++n;
    return n;
}

// Counts letters of the alphabet, not tiles: an unused E that stands on three tiles adds one.
int tGameplay::GetRemainingPuzzleVowels() {
    int n = 0;
    for (const tLetter& l : letters)
        if (l.isVowel && l.inPuzzle && !l.used) ++n;
    return n;
}

int tGameplay::GetRemainingPuzzleConsonants() {
    int n = 0;
    for (const tLetter& l : letters)
        if (!l.isVowel && l.inPuzzle && !l.used) ++n;
    return n;
}

// Counts tiles in state 6, so a letter standing on two such tiles adds two.
int tGameplay::GetRemainingPuzzleChars() {
    rules::GameplayPort& port = rules::Port();
    int n = 0;
    for (int k = 0; k < 56; ++k)
        if (HasCharacter(k) && port.TileState(k) == 6) ++n;
    return n;
}

int tGameplay::GetNoLetterInThePuzzle(char c) {
    if (!c) return 0;
    int n = 0;
    for (int r = 0; r < Puzzle::kRows; ++r)
        for (int col = 0; col < Puzzle::kColumns; ++col)
            if (puzzle.chars[r][col] == c) ++n;
    return n;
}

// The choice falls back to the given player when list or index is out of range. Negative values
// must be refused before the casts, because the player database reads -1 as the current list or
// the first profile.
tZTRPlayer* tGameplay::ApplySelectedPlayer(tZTRPlayer* player, int list, int index) {
    if (index < 0 || list < 0) return player;
    if (static_cast<unsigned>(index) >= GAME.players.GetNoPlayers(static_cast<unsigned>(list))) return player;
    return GAME.players.GetZtrPlayer(static_cast<unsigned>(index), static_cast<unsigned>(list));
}

bool tGameplay::GameOver() const { return turnState == TS_GAME_OVER; }

bool tGameplay::PlaysForJackpot() const { return roundType == RT_JACKPOT && jackpotState == 2; }

int tGameplay::CurrentPodium() const { return SlotOf(currentPlayer); }

bool tGameplay::RoadTripGoesOn() const {
    tZTRPlayer* first = players[0];
    return gameMode == GM_ROAD_TRIP && first && *first->GetParameter(player_stat::kRoadTripInProgress) != 0;
}

int tGameplay::GameSeconds() const { return gameTime > 0 ? static_cast<int>(gameTime) : 0; }

tZTRPlayer* tGameplay::GetStanding(int i) {
    if (i < 0 || static_cast<uint32_t>(i) >= standings.count) return nullptr;
    return standings[i];
}

// ---------------------------------------------------------------------------
// Money text

tCashText tGameplay::CashConvert(int amount) {
    tCashText out;
    // Work on the magnitude as a wider type, so the most negative amount has
    // one too.
    long long a = amount;
    bool negative = a < 0;
    if (negative) a = -a;
    char groups[24] = "";
    // Each pass takes three digits from the right and puts them before the groups so far: 1234567
    // gives ",567", then ",234,567", and leaves 1 for the front. The zero padding keeps 1005 as
    // "1,005".
    while (a >= 1000) {
        // A second buffer is needed because snprintf must not write into the text it is reading.
        char next[24];
        snprintf(next, sizeof(next), ",%03lld%s", a % 1000, groups);
        memcpy(groups, next, sizeof(groups));
        a /= 1000;
    }
    snprintf(out.text, sizeof(out.text), "%s%lld%s", negative ? "-" : "", a, groups);
    return out;
}

