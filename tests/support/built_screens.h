// A copy of the build's generated data in a folder of its own, made current,
// and its screens loaded as the game loads them: the file table, the
// resources, the text table, the trigger names and the screen description
// with the game's control factory. For the tests that check the shipped
// screens as a whole.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/archive_fixtures.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "game/controls/control_kinds.h"
#include "game/triggers/vocabularies.h"
#include "support/data_copy.h"
#include "support/frame_driver.h"

namespace test {

class BuiltScreens : public testing::Test {
protected:
    static control* GameFactory(const char* tag) { return NewControl(tag); }

    void SetUp() override {
        driver_.reset(new test::FrameDriver());
        ASSERT_TRUE(test::CopyBuiltData(dir_.Path())) << "no generated data";
        in_.reset(new fixtures::InFolder(dir_.Path()));
        ASSERT_TRUE(in_->Ok());
    }
    void TearDown() override {
        GUI.Release();
        TXT.Reset();
        RES.Release();
        FILESYS.Release();
        in_.reset();
        driver_.reset();
        INPUT.Reset();
    }

    // Loads the copy's screens like the game.
    void Load() {
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init()) << RES.error;
        TXT.Reset();
        ASSERT_TRUE(TXT.Load()) << TXT.error;
        GUI.Release();
        LoadTriggerVocabularies();
        ASSERT_TRUE(GUI.Load(GameFactory)) << GUI.error;
    }

    // The copy's screen description.
    std::string ScreensFile() const { return dir_.Path() + "/screens/game.xml"; }

    std::unique_ptr<test::FrameDriver> driver_;
    fixtures::TempDir dir_;
    std::unique_ptr<fixtures::InFolder> in_;
};

}  // namespace test
