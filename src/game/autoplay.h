// Games that play themselves, chosen by ZANTRIO_AUTOPLAY in the environment:
//   "computers"  group games between three computer contestants, one after
//                the other: from the menu straight to the round screen, and
//                every window's button pressed after a moment. Each game that
//                ends is reported on stderr ("autoplay: game <n> over ...").
//                ZANTRIO_AUTOPLAY_GAMES=<n> ends the program after n games.
//   "group"      group play for the first player against two computer
//                contestants: from the menu straight to the round screen;
//                the player plays podium 1 with the mouse and keyboard.
// Anything else (or nothing) leaves the game as it is.
#pragma once

namespace autoplay {

enum Mode { kOff, kComputers, kGroup };

Mode ModeFromEnvironment();
// Starts (or stops, with kOff) autoplay; games to play before the program
// ends, 0 for no end.
void Start(Mode mode, int games = 0);
// Once per frame, after the GUI has run.
void Frame();
int GamesPlayed();
// Whether the games asked for have all been played.
bool Finished();
// Whether autoplay ended the program because there was nothing to play (no
// computer contestants, or a game that could not go on): it then says why
// on stderr, and the program ends with a failure status.
bool Failed();

}  // namespace autoplay
