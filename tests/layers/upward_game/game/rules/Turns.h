// The rules on the game's data: allowed.
#pragma once
#include "game/data/Record.h"
