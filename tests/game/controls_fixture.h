// The game's display controls on a small screen file of their own, loaded
// with the game's control factory and driven frame by frame headless.
// "Rec(x)" records "Rec:<sender>:<x>".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GUI.h"
#include "support/frame_driver.h"

namespace controlstest {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the screen file, starts the file table on it and loads the GUI.
    bool LoadScreens(const std::string& xml);
    void Frames(int n = 1, double seconds = 1.0 / 60.0) { driver->Steps(n, seconds); }
    template <class T = control>
    T* Find(const char* path) {
        return dynamic_cast<T*>(GUI.FindControl(path));
    }
    // The recorded trigger calls that start with prefix.
    std::vector<std::string> Recorded(const std::string& prefix = "Rec:") const;
    // Sounds asked for since the test began.
    std::vector<std::string> Sounds() const;
    int SoundCount(const std::string& name) const;

    std::string folder;
    test::FrameDriver* driver = nullptr;
};

}  // namespace controlstest
