// A fixture of the include check: an engine header reaching up into the game
// and the platform's backend library, and past the drawing seam.
#pragma once

#include "game/Game.h"
#include <SDL2/SDL.h>
#include "engine/draw/gl/gl.h"
