// The computer contestant's link to the game in progress: GAMEPLAY, the
// board's shared typing statics and the round screen's bound controls.
#pragma once

#include "game/controls/ai_game.h"

// The game's one link; the game connects it at start-up (ConnectGame).
AiGame& GameplayAiGame();
