// The round-won windows as the game fills them, for whoever shows one
// outside the end of a round (the gallery).
#pragma once

class tZTRPlayer;

// Names the winner in the named round-won window with his money of the
// round and his new total; the jackpot window also shows the jackpot.
// Nothing for an unknown window or without a winner.
void FillWinWindow(const char* name, tZTRPlayer* winner);
