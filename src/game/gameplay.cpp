#include "game/gameplay.h"

tGameplay GAMEPLAY;

tGameplay::tGameplay() { Reset(); }

void tGameplay::Reset() {
    players[0] = players[1] = players[2] = nullptr;
    currentPlayer = nullptr;
    roundType = 2;
    gameMode = 0;
    city = 0;
}
