// The game in progress (GAMEPLAY). Only the fields the game object and the
// puzzle choice use so far: the contestants in podium order (the first slot
// is the first player) and what is being played.
#pragma once

#include <cstdint>

class tZTRPlayer;

class tGameplay {
public:
    tGameplay();

    // Tests: back to the state after construction.
    void Reset();

    tZTRPlayer* players[3];
    tZTRPlayer* currentPlayer;
    int32_t roundType;  // 0 toss-up 1000 ... 6 tie-break
    int32_t gameMode;   // 0 quick play ... 4 puzzle of the day
    int32_t city;       // road-trip city 0-9
};

extern tGameplay GAMEPLAY;
