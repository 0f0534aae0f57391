// Opens the game's window for real (SDL backend, OpenGL) for the tests that
// read pixels back under Xvfb, and closes it again.
#pragma once

#include <string>

namespace test {

// True when an X display is there to open windows on.
bool HasDisplay();

// Starts the SDL backend, sets up the host display in window mode at
// width x height and creates the video window's context. False with the
// reason when any step fails (the caller asserts on it).
bool OpenRealWindow(int width, int height, std::string* why);
// Releases the context, the windows and the backend; harmless when nothing
// was opened.
void CloseRealWindow();

// A temporary folder, removed with everything in it by RemoveFolder.
std::string MakeTempFolder(const char* prefix);
void RemoveFolder(const std::string& folder);

}  // namespace test
