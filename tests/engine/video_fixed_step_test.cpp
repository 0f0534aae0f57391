// A fixed frame time: every frame counts as that long, however long it took.
#include <gtest/gtest.h>

#include "engine/Video.h"
#include "support/frame_driver.h"

namespace {

TEST(VideoFixedStep, EveryFrameCountsAsTheFixedTime) {
    test::FrameDriver driver;
    VIDEO.fixedFrameTime = 1.0f / 35.0f;
    ASSERT_TRUE(driver.Step(0.001));
    EXPECT_FLOAT_EQ(VIDEO.frameTime, 1.0f / 35.0f);
    ASSERT_TRUE(driver.Step(0.5));
    EXPECT_FLOAT_EQ(VIDEO.frameTime, 1.0f / 35.0f);
    VIDEO.fixedFrameTime = 0;
    ASSERT_TRUE(driver.Step(0.010));
    EXPECT_NEAR(VIDEO.frameTime, 0.010, 1e-6);
}

}  // namespace
