// The options windows' mapping between sliders and display modes, for the
// handlers and the tests.
#pragma once

// The step of the resolution slider (0-2: 640x480, 800x600, 1024x768) and
// of the refresh slider (0-3: 60, 75, 85, 100 Hz) at position s; a position
// outside 0-1 (or not a number) takes the nearer end.
int ResolutionIndex(float s);
int RefreshIndex(float s);
int ResolutionWidth(int index);
int ResolutionHeight(int index);
int RefreshRate(int index);

// Shows the options window's Apply button exactly while its display
// choices differ from the stored settings.
void CheckShowApply();
