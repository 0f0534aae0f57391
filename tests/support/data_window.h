// A real window (see real_window.h) over a folder of freshly generated data,
// for the tests that draw the data's models or fonts and read the pixels
// back: the test's Generate writes what it needs into the data set; the
// file table and the resources (and the texts, when asked) are then started
// on the folder. Everything is given back, and the folder removed, after.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "datagen/dataset.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/files/Filesys.h"
#include "support/real_window.h"

namespace test {

class DataOnRealWindow : public ::testing::Test {
protected:
    DataOnRealWindow(const char* prefix, int width, int height, bool texts)
        : prefix_(prefix), width_(width), height_(height), texts_(texts) {}

    // What the test's data folder holds.
    virtual void Generate(datagen::DataSet& set) = 0;

    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no X display";
        folder_ = MakeTempFolder(prefix_);
        ASSERT_FALSE(folder_.empty()) << "no temporary folder";
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        oldCwd_ = cwd;

        std::string why;
        started_ = true;
        ASSERT_TRUE(OpenRealWindow(width_, height_, &why)) << why;

        datagen::DataSet set(ZANTRIO_SOURCE_DIR "/data", folder_);
        ASSERT_NO_FATAL_FAILURE(Generate(set));
        ASSERT_TRUE(datagen::Finish(set));
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init()) << RES.error;
        if (texts_) {
            ASSERT_TRUE(TXT.Load()) << TXT.error;
        }
    }

    void TearDown() override {
        if (texts_) TXT.Release();
        RES.Release();
        FILESYS.Release();
        if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) perror("chdir");
        RemoveFolder(folder_);
        if (started_) CloseRealWindow();
    }

private:
    const char* prefix_;
    int width_, height_;
    bool texts_;
    std::string folder_, oldCwd_;
    bool started_ = false;
};

}  // namespace test
