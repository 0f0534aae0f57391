#include "game/gameplay.h"

#include "game/controls/ctrl_newpanel.h"

#include <cstring>

tGameplay GAMEPLAY;

tGameplay::tGameplay() { Reset(); }

void tGameplay::Reset() {
    paused = false;
    wedgeValue = 0;
    letterTileCount = 0;
    firstRound = false;
    spinStrength = 0;
    gameTime = 0;
    jackpotWinner = 0;
    for (int i = 0; i < 26; ++i) {
        char c = static_cast<char>('A' + i);
        letters[i].used = letters[i].inPuzzle = false;
        letters[i].isVowel = strchr("AEIOU", c) != nullptr;
        letters[i].letter = c;
    }
    selectedLetter = 0;
    lettersState = guiState = 0;
    while (standings.count) standings.Delete(0);
    statsPage = 0;
    players[0] = players[1] = players[2] = nullptr;
    currentPlayer = nullptr;
    memset(tiles, 0, sizeof(tiles));
    playerCount = 1;
    gauge = nullptr;
    landedPeg = 0;
    roundType = 2;
    gameMode = 0;
    city = 0;
    turnsPerRound = 5;
    turnsLeft = 0;
    solvePhase = freeSpinState = mysteryState = 0;
    turnState = 14;
    jackpot = jackpotState = 0;
    mysteryRevealed = spinRequested = zoomShown = false;
}

// The board's reports; the round's flow takes them from here.
void tGameplay::StartRound() {}

bool tGameplay::CompleteSolveSolution() {
    for (auto& row : tiles)
        for (ctrl_newpanel* t : row)
            if (t && t->state == board::kHidden) return false;
    return true;
}
