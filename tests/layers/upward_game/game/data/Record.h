// A record of the game's data that reaches up into the rules: refused.
#pragma once
#include "game/rules/Turns.h"
