// Shortcuts of the game's makers during play (the debug triggers): jump to
// a later round, land on a special wedge, change a contestant's money or
// statistics, show a new puzzle solved. Each is one move on the game in
// progress; the current contestant is used only while it is one of the
// game's three.
#pragma once

class tGameplay;
class tZTRPlayer;

namespace debug_moves {

// The contestant whose turn it is, when it is one of the game's three;
// null otherwise (no game, or a pointer left from an earlier one).
tZTRPlayer* Current(tGameplay& g);

// Ends the round at once as won, with the round type set one before the
// round to come (a won tie-break leads to the end of the game or another
// one); with firstStarts the first player starts the next round.
void WinRoundAs(tGameplay& g, int roundType, bool firstStarts);
// Declares the round won as it stands.
void WinRound(tGameplay& g);

// The current contestant's round score changed by amount ('+' or '-').
void ChangeRoundScore(tGameplay& g, int amount, char op);
// Statistic i of the current contestant plus delta.
void AddStatistic(tGameplay& g, int statistic, int delta);
// The current contestant's total plus amount; false without a contestant.
bool AddTotalScore(tGameplay& g, int amount);
void GiveAllTrophies(tGameplay& g);

// One turn less (none when no turn is left) or one more; the turns left.
void DropTurn(tGameplay& g);
int AddTurn(tGameplay& g);

// The wheel as if it had landed on a wedge.
void LandFreeSpin(tGameplay& g);
void LandJackpot(tGameplay& g);
void LandBankrupt(tGameplay& g);
void LandLoseATurn(tGameplay& g);
// The mystery wedge with BANKRUPT (win false) or the prize under it.
void LandMystery(tGameplay& g, bool win);
void LandTenK(tGameplay& g);

// A new puzzle of the round, shown solved at once; false when none loads.
bool ShowNewPuzzleSolved(tGameplay& g);

}  // namespace debug_moves
