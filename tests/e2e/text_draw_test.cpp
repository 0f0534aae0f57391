// A line of text in a generated font on a real window with Mesa's OpenGL:
// the glyph strip goes through the file table, the archive and the resource
// cache, and the printed line covers exactly the span the text engine
// measures for it.
#include <gtest/gtest.h>

#include "support/data_window.h"
#include "support/frame_shot.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "engine/files/Filesys.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "game/main.h"
#include "app/GameMain.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "platform/platform.h"

namespace {

const int kWidth = 320, kHeight = 240;

// View units to window pixels (the view is 8/3 wide and 2 high, centred).
float PixelX(float x) { return (x + 4.0f / 3.0f) / (8.0f / 3.0f) * kWidth; }
float PixelY(float y) { return (y + 1.0f) / 2.0f * kHeight; }

class TextOnRealWindow : public test::DataOnRealWindow {
protected:
    TextOnRealWindow() : DataOnRealWindow("zantrio-text", kWidth, kHeight, true) {}

    // The fonts and the text table as the generator writes them.
    void Generate(datagen::DataSet& set) override {
        ASSERT_TRUE(datagen::WriteFonts(set));
        ASSERT_TRUE(datagen::WriteTexts(set));
    }
};

TEST_F(TextOnRealWindow, PrintedLineCoversTheMeasuredSpan) {
    font* f = TXT.FindFont("large_bold");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Texture(), nullptr);
    ASSERT_NE(f->Texture()->textureName, 0u);
    const char* line = "HIH $1,000";
    const float length = TXT.LineLength(line, f);
    ASSERT_GT(length, 0.5f);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    const vertex p(-0.2f, 0.1f, 50.0f);
    TXT.PrintLine(line, p, f, ALIGN_CENTER, 1.0f);
    glFinish();
    ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    const std::vector<unsigned char> rgba = test::ReadRgba(kWidth, kHeight);

    // The line's box in pixels, centred on p, one font size high.
    const float left = PixelX(p.x - length / 2), right = PixelX(p.x + length / 2);
    const float bottom = PixelY(p.y - f->size / 2), top = PixelY(p.y + f->size / 2);
    int inked = 0, stray = 0;
    int inkLeft = kWidth, inkRight = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* px = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            if (px[0] < 128) continue;
            const bool inside = x >= left - 1 && x <= right + 1 && y >= bottom - 1 && y <= top + 1;
            if (!inside) {
                ++stray;
                continue;
            }
            ++inked;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
        }
    EXPECT_EQ(stray, 0) << "ink outside the measured box";
    EXPECT_GT(inked, 200);
    // The first H and the last 0 sit near the ends of the measured span.
    EXPECT_NEAR(inkLeft, left, 4.0f);
    EXPECT_NEAR(inkRight, right, 4.0f);
}

}  // namespace
