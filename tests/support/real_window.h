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

// n frames of the game's loop on the open window, each frameTime seconds
// long: the screens run, are drawn on a cleared frame when asked (drawing is
// what takes the time on a software renderer), and the keys move on.
void RealFrames(int n, float frameTime, bool drawn = true);

// A temporary folder, removed with everything in it by RemoveFolder.
std::string MakeTempFolder(const char* prefix);
void RemoveFolder(const std::string& folder);

// A copy of the generated data folder (or of the demo screens) opened on a
// real window with the modules started on it as the game starts them: the
// file table, the resources, the texts, the in-game triggers and the GUI with
// the game's control factory. Close (or the destructor) undoes all of it and
// removes the copy.
class RealGameData {
public:
    ~RealGameData() { Close(); }
    // False with the reason when a step fails.
    bool Open(int width, int height, bool demoScreens, const char* prefix, std::string* why);
    void Close();

private:
    std::string folder_, oldCwd_;
    bool window_ = false, loaded_ = false;
};

}  // namespace test
