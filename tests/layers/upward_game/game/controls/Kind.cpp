// A control kind that reads the bound screens above it, and the game object
// at the top of the game (the data room's): the first refused, the second
// allowed.
#include "game/screens/Binding.h"
#include "game/Game.h"
