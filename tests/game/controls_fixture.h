// The game's display controls on a small screen file of their own, loaded
// with the game's control factory and driven frame by frame headless.
// "Rec(x)" records "Rec:<sender>:<x>".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GUI.h"
#include "support/frame_driver.h"
#include "support/sound_recorder.h"

namespace controlstest {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the screen file (and the files added below), starts the file
    // table and the resources on them and loads the GUI.
    bool LoadScreens(const std::string& xml);
    // A file for LoadScreens to list under a label.
    void AddFile(const std::string& label, const std::vector<uint8_t>& bytes);
    // A model archive with one model "body" of the named one-mesh looks,
    // each of the given frame count.
    void AddModel(const std::string& label, const std::vector<std::pair<std::string, int>>& looks);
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
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    test::FrameDriver* driver = nullptr;
    test::SoundRecorder* sounds = nullptr;  // installed from SetUp to TearDown
};

}  // namespace controlstest
