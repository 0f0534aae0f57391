// What the profile windows' handlers are made of, for the other menu
// handlers and the tests: a look made or drawn at random, the look editor's
// slider steps, the rules a new profile's name follows, the profile list.
#pragma once

class control;
class font;
class tPlayer;
class tZTRPlayer;

// Sex (2 leaves it), name (null leaves it), skeleton 0, every part skin 0
// and texture 1.
bool InitPlayer(tPlayer* p, unsigned sex, const char* name);
// A random look for p's sex from the game's random source: seven draws for
// a male, six for a female, in a fixed order.
bool RandomizePlayer(tZTRPlayer* p);
// Brings a look into what the character textures hold: sex 0 or 1, every
// skin within its part's skins ("none" where a part may be left off) and
// every texture within its part's textures.
void ClampLook(tPlayer* p);

// A look slider of n steps: the step under position s (0-1; outside, the
// end it lies past), and the position that shows step k, the middle of
// its stretch, so that touching the thumb where it stands changes nothing.
int LookSliderIndex(float s, int steps);
float LookSliderPosition(int k, int steps);

// A profile's name: 1 to kProfileNameMax bytes, not only blanks, no
// control characters, each character one that the font draws, not the
// name of another human profile, and room left among the ten profiles.
const int kProfileNameMax = 20;
enum NameCheck { kNameOk, kNameBlank, kNameTooLong, kNameUnprintable, kNameTaken, kNameNoRoom };
NameCheck CheckProfileName(const char* name, const font* f);

// The window the profile windows go back to ("" none chosen).
const char* WindowAfterEdit();

// Fills the profile list's entries from a list, skipping the three given.
void EnablePlayers(unsigned list, tPlayer* x1, tPlayer* x2, tPlayer* x3);
// The profile list's three newest trophies of p.
void PlayerProfileRecentTropies(tZTRPlayer* p);

// Shows or hides a button with the label laid over it ("<name>_label").
void ShowButton(control* c, bool shown);
