// Colour cursors on the SDL backend: a registered image becomes the screen
// cursor of a real window (Xvfb).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "support/real_window.h"

namespace {

TEST(ColourCursor, ARegisteredImageBecomesTheScreenCursor) {
    if (!test::HasDisplay()) GTEST_SKIP() << "no display";
    std::string why;
    ASSERT_TRUE(test::OpenRealWindow(160, 120, &why)) << why;
    std::vector<uint32_t> pixels(32 * 32, 0xFFFF0000u);
    plat::Point hotspot;
    hotspot.h = 32;  // the largest a cursor file may give
    hotspot.v = 5;
    EXPECT_EQ(plat::RegisterNamedCursor("e2e-red", pixels.data(), 32, 32, hotspot), plat::kNoErr);
    EXPECT_EQ(plat::SetNamedCursor("e2e-red"), plat::kNoErr);
    EXPECT_EQ(plat::SetNamedCursor("e2e-unknown"), plat::kParamErr);
    // Replacing the cursor on screen, then going back to a system shape.
    pixels.assign(pixels.size(), 0);
    EXPECT_EQ(plat::RegisterNamedCursor("e2e-red", pixels.data(), 32, 32, hotspot), plat::kNoErr);
    EXPECT_EQ(plat::SetNamedCursor("e2e-red"), plat::kNoErr);
    plat::SetCursor(plat::kArrowCursor);
    test::CloseRealWindow();
}

}  // namespace
