// Headless frames of the demo screens driven through the counting drawing
// backend: what a frame submits, and that nothing reaches OpenGL around it.
#include <gtest/gtest.h>

#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Res.h"
#include "gui_test_support.h"

namespace {

using guitest::GuiTest;

class DrawFrame : public GuiTest {
protected:
    void SetUp() override {
        draw::Install(&backend);
        GuiTest::SetUp();
    }
    void TearDown() override {
        GuiTest::TearDown();
        draw::Install(nullptr);
    }
    // Runs until the start screen has opened and stands still.
    void Settle() {
        ASSERT_TRUE(LoadDataFolder()) << GUI.error;
        Frames(60);
    }
    // The counts of one more frame.
    draw::NullBackend::Counts OneFrame() {
        backend.ResetCounts();
        Frames(1);
        return backend.counts;
    }

    draw::NullBackend backend;
};

TEST_F(DrawFrame, TheDemoStartScreenSubmitsItsPartsAndOneArrayPerPrintedLine) {
    Settle();
    // Glyphs go to the recorder: only the controls' parts are submitted.
    glyphs.printed.clear();
    glyphs.lines = 0;
    draw::NullBackend::Counts parts = OneFrame();
    const unsigned glyphCount = static_cast<unsigned>(glyphs.printed.size());
    const unsigned lineCount = glyphs.lines;
    // The demo start screen: the stage (1), three buttons of body and
    // highlight (6) and the multi-element lights (5).
    EXPECT_EQ(parts.draws, 12u);
    EXPECT_GT(lineCount, 0u);
    EXPECT_GT(glyphCount, lineCount);

    // Through the default painter every printed line is one more
    // submission holding a quad per glyph.
    TXT.SetPainter(nullptr);
    draw::NullBackend::Counts all = OneFrame();
    EXPECT_EQ(all.draws, parts.draws + lineCount);
    EXPECT_EQ(all.vertices, parts.vertices + 4 * glyphCount);
    EXPECT_EQ(all.clears, 1u);
}

TEST_F(DrawFrame, AFrameLeavesEveryMatrixStackAsItFoundIt) {
    Settle();
    TXT.SetPainter(nullptr);
    OneFrame();
    EXPECT_EQ(backend.counts.badPops, 0u);
    EXPECT_EQ(backend.Depth(draw::kModelview), 0);
    EXPECT_EQ(backend.Depth(draw::kProjection), 0);
    EXPECT_EQ(backend.Depth(draw::kTexture), 0);
}

TEST_F(DrawFrame, TexturesAreMadeOnceAtLoadAndGivenBackOnRelease) {
    Settle();
    EXPECT_EQ(backend.LiveTextures(), RES.Count(RES_TEXTURE));
    EXPECT_GT(backend.LiveTextures(), 0u);
    draw::NullBackend::Counts steady = OneFrame();
    EXPECT_EQ(steady.uploads, 0u);
    EXPECT_EQ(steady.created, 0u);
    GUI.Release();
    TXT.Release();
    RES.Release();
    EXPECT_EQ(backend.LiveTextures(), 0u);
}

TEST_F(DrawFrame, AHiddenControlSubmitsNothing) {
    Settle();
    const unsigned before = OneFrame().draws;
    control* stage = GUI.FindControl("CONTROLS.stage");
    ASSERT_NE(stage, nullptr);
    stage->AddFlags(CF_HIDDEN, 1);
    EXPECT_EQ(OneFrame().draws, before - 1);
}

TEST_F(DrawFrame, AnInactiveWindowDrawsNothing) {
    Settle();
    driver->FocusLost();
    Frames(1);
    draw::NullBackend::Counts idle = OneFrame();
    EXPECT_EQ(idle.draws, 0u);
    EXPECT_EQ(idle.clears, 0u);
}

TEST_F(DrawFrame, TheVideoWindowSetsTheFixedStateAndTheViewport) {
    EXPECT_TRUE(backend.Enabled(draw::kTexturing));
    EXPECT_TRUE(backend.Enabled(draw::kBlending));
    EXPECT_TRUE(backend.Enabled(draw::kAlphaTest));
    EXPECT_TRUE(backend.Enabled(draw::kCulling));
    EXPECT_FALSE(backend.Enabled(draw::kDepthTest));
    EXPECT_EQ(backend.viewportWidth, 640);
    EXPECT_EQ(backend.viewportHeight, 480);
}

}  // namespace
