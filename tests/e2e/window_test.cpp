// A real window on the SDL backend with Mesa's OpenGL: the video window's
// fixed state and view, checked by reading pixels back.
#include <gtest/gtest.h>

#include "support/frame_shot.h"
#include "support/real_window.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/Input.h"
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

struct Pixel {
    int r, g, b;
};

std::vector<unsigned char> ReadPixels() { return test::ReadRgba(kWidth, kHeight); }

// x, y in pixels from the window's bottom left, as OpenGL reads them.
Pixel At(const std::vector<unsigned char>& rgba, int x, int y) {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    return Pixel{p[0], p[1], p[2]};
}

void ExpectPixel(const Pixel& want, const Pixel& got, const char* where) {
    EXPECT_NEAR(want.r, got.r, 2) << where;
    EXPECT_NEAR(want.g, got.g, 2) << where;
    EXPECT_NEAR(want.b, got.b, 2) << where;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
        std::string why;
        started_ = true;
        ASSERT_TRUE(test::OpenRealWindow(kWidth, kHeight, &why)) << why;
        ASSERT_NE(nullptr, VIDEO.context);
        int width = 0, height = 0;
        MacDisplay::GetCurrentDimensions(width, height);
        ASSERT_EQ(kWidth, width);
        ASSERT_EQ(kHeight, height);
    }

    void TearDown() override {
        if (!started_) return;
        test::CloseRealWindow();
    }

    bool started_ = false;
};

TEST_F(RealWindow, ClearColourReadsBackOnEveryPixel) {
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    std::vector<unsigned char> rgba = ReadPixels();
    const Pixel want{51, 102, 153};
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Pixel p = At(rgba, x, y);
            if (std::abs(p.r - want.r) > 2 || std::abs(p.g - want.g) > 2 || std::abs(p.b - want.b) > 2) ++wrong;
        }
    EXPECT_EQ(0, wrong) << "pixels not of the clear colour";
    ExpectPixel(want, At(rgba, 0, 0), "bottom left");
    ExpectPixel(want, At(rgba, kWidth - 1, kHeight - 1), "top right");
}

TEST_F(RealWindow, ViewIsCentredEightThirdsWideTwoHighWithDepthTowardsTheViewer) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    // The left half of the view, counter-clockwise so the culling keeps it,
    // inside the depth range [0, 100].
    glColor4f(1, 0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3f(-4.0f / 3.0f, -1, 50);
    glVertex3f(0, -1, 50);
    glVertex3f(0, 1, 50);
    glVertex3f(-4.0f / 3.0f, 1, 50);
    glEnd();
    // The top-right quarter, nearer the viewer, in green.
    glColor4f(0, 1, 0, 1);
    glBegin(GL_QUADS);
    glVertex3f(0, 0, 99);
    glVertex3f(4.0f / 3.0f, 0, 99);
    glVertex3f(4.0f / 3.0f, 1, 99);
    glVertex3f(0, 1, 99);
    glEnd();
    // A clockwise quad over the bottom right is culled.
    glColor4f(0, 0, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(0, -1, 10);
    glVertex3f(0, 0, 10);
    glVertex3f(4.0f / 3.0f, 0, 10);
    glVertex3f(4.0f / 3.0f, -1, 10);
    glEnd();
    // Behind the viewer (z < 0) nothing is drawn.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(-4.0f / 3.0f, -1, -1);
    glVertex3f(4.0f / 3.0f, -1, -1);
    glVertex3f(4.0f / 3.0f, 1, -1);
    glVertex3f(-4.0f / 3.0f, 1, -1);
    glEnd();
    glFinish();
    ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    std::vector<unsigned char> rgba = ReadPixels();
    ExpectPixel({255, 0, 0}, At(rgba, 10, 10), "left bottom");
    ExpectPixel({255, 0, 0}, At(rgba, kWidth / 2 - 3, kHeight - 3), "left top");
    ExpectPixel({0, 255, 0}, At(rgba, kWidth - 10, kHeight - 10), "right top");
    ExpectPixel({0, 255, 0}, At(rgba, kWidth / 2 + 3, kHeight / 2 + 3), "right top, near the centre");
    ExpectPixel({0, 0, 0}, At(rgba, kWidth - 10, 10), "right bottom");
    ExpectPixel({0, 0, 0}, At(rgba, kWidth / 2 + 3, kHeight / 2 - 3), "right bottom, near the centre");
}

TEST_F(RealWindow, SwapVSyncAndResizeWorkOnTheRealContext) {
    VIDEO.SetVSync(false);
    VIDEO.SetVSync(true);
    VIDEO.SetVSync(false);
    for (int i = 0; i < 3; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        MacDisplay::SwapContext(VIDEO.context);
    }
    VIDEO.ResizeWindow(kWidth, kHeight);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(kWidth, viewport[2]);
    EXPECT_EQ(kHeight, viewport[3]);
}

TEST_F(RealWindow, FrameLoopTurnsAndEndsOnTheSessionsQuitRequest) {
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    engine->SetIsRunning(true);
    VIDEO.referenceFrameTime = 0.028571429f;
    VIDEO.SetActive(true);
    VIDEO.SetVSync(false);
    // Without a window manager the X focus comes and goes as windows of
    // earlier tests vanish, and a turn without focus draws nothing: count
    // turns, not drawn frames.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(VIDEO.Refresh()) << "turn " << i;
    EXPECT_LE(VIDEO.frameCount, 5);
    EXPECT_GT(VIDEO.frameTime, 0.0f);
    EXPECT_LE(VIDEO.FrameStep(), 0.028571429f);

    // SIGTERM becomes the session's quit request; the loop ends at the next
    // pump without drawing.
    ASSERT_EQ(0, raise(SIGTERM));
    int turns = 0;
    const int drawn = VIDEO.frameCount;
    bool running = true;
    for (; running && turns < 100; ++turns) {
        running = VIDEO.Refresh();
        if (running) usleep(10000);
    }
    EXPECT_FALSE(running) << "no quit after " << turns << " turns";
    EXPECT_LE(VIDEO.frameCount, drawn + turns - 1);
}

}  // namespace
