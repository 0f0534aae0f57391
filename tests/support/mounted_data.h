// A copy of the build's generated data folder, made current, with its file
// table and resources open: releasing the file table rewrites the archive,
// which must never touch the build's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/archive_fixtures.h"
#include "engine/files/Filesys.h"
#include "support/data_copy.h"

namespace test {

class MountedData : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::CopyBuiltData(dir_.Path())) << "no generated data in " ZANTRIO_BINARY_DIR;
        in_.reset(new fixtures::InFolder(dir_.Path()));
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init());
        VIDEO.Reset();
    }
    void TearDown() override {
        RES.Release();
        FILESYS.Release();
        in_.reset();
    }

    fixtures::TempDir dir_;
    std::unique_ptr<fixtures::InFolder> in_;
};

}  // namespace test
