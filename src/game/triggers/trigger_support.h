// What the in-game trigger handlers share: showing, hiding and setting the
// state of bound controls that may be missing, starting and stopping timer
// controls, playing effects, reading arguments within their ranges and
// writing money.
#pragma once

#include <string>

class control;
class group;
class tZTRPlayer;

namespace triggers {

void Show(control* c);
void Hide(control* c);
// Every control of a plain group (a binding record's last entry).
void Show(group* g);
void Hide(group* g);
void SetState(control* c, unsigned state);
// A timer control starts from its period; stopped, it has nothing left.
// Both keep its digits hidden until it shows them itself.
void StartTimer(control* c);
void StopTimer(control* c);
// The screen's own timer n (68-81).
void StartRoundTimer(int entry);
void StopRoundTimer(int entry);
// Sets a text control's content to one line; nothing for a control that is
// not a text.
void SetText(control* c, const char* line);

// The contestant whose turn it is and its podium 1-3; 0 when there is none
// or its podium is outside 1-3, so that no per-podium entry is reached.
tZTRPlayer* Current();
int CurrentPodium();

// Reads a whole decimal number in [lowest, highest]; false for a null or
// empty argument, trailing text, or a number outside the range.
bool ReadNumber(const char* argument, int lowest, int highest, int* out);

// tGameplay::CashConvert as a string: a comma between groups of three
// digits and a leading minus for a negative amount: "1,234,567", "-250", "0".
std::string Cash(int amount);

}  // namespace triggers
