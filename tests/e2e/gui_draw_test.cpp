// The demo screen description drawn by the GUI on a real window with Mesa's
// OpenGL: every control with a 3D part puts ink inside its box and nowhere
// else, the texts print over the stage, and an opened window draws inside
// its panel and leaves the screen around it as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/data_copy.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "game/triggers/gui_triggers.h"
#include "game/main.h"
#include "support/frame_shot.h"
#include "support/real_window.h"

namespace {

const int kWidth = 400, kHeight = 300;

typedef std::vector<unsigned char> Image;

// Pixel columns and rows of a point in view units (rows from the bottom, as
// OpenGL reads them back).
int PixelX(float x) { return static_cast<int>((x + 4.0f / 3.0f) / (8.0f / 3.0f) * kWidth); }
int PixelY(float y) { return static_cast<int>((y + 1.0f) / 2.0f * kHeight); }

struct Rect {
    int left, bottom, right, top;  // inclusive pixel bounds
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    int Area() const { return right < left || top < bottom ? 0 : (right - left + 1) * (top - bottom + 1); }
};

Rect ToPixels(const area& box, int grow) {
    Rect r{PixelX(box.min.x) - grow, PixelY(box.min.y) - grow, PixelX(box.max.x) + grow, PixelY(box.max.y) + grow};
    if (r.left < 0) r.left = 0;
    if (r.bottom < 0) r.bottom = 0;
    if (r.right >= kWidth) r.right = kWidth - 1;
    if (r.top >= kHeight) r.top = kHeight - 1;
    return r;
}

bool Differs(const Image& a, const Image& b, int x, int y) {
    size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[i + k] - b[i + k]) > 8) return true;
    return false;
}

int CountDiffering(const Image& a, const Image& b, const Rect& r) {
    int n = 0;
    for (int y = r.bottom; y <= r.top; ++y)
        for (int x = r.left; x <= r.right; ++x) n += Differs(a, b, x, y);
    return n;
}

class GuiOnRealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
        std::string why;
        ASSERT_TRUE(game_.Open(kWidth, kHeight, true, "zantrio-guidraw", &why)) << why;
        VIDEO.referenceFrameTime = 0.028571429f;
        // The pointer rests in a corner, over nothing but the stage.
        VIDEO.pointer = vertex(-1.3f, -0.97f, 0);
        Frames(1);
        ASSERT_NE(GUI.currentScreen, nullptr);
        ASSERT_STREQ(GUI.currentScreen->name, "CONTROLS");
        ASSERT_NO_FATAL_FAILURE(Settle());
    }

    void TearDown() override { game_.Close(); }

    // Frames as video::Refresh turns them, at a fixed 1/60 s.
    void Frames(int n) { test::RealFrames(n, 1.0f / 60.0f); }

    // Frames until no control of the open environments is still opening
    // and their parts' animations have played out.
    void Settle() {
        for (int i = 0; i < 300 && !Settled(); ++i) Frames(1);
        ASSERT_TRUE(Settled()) << Unsettled();
        Frames(10);
    }
    // What keeps the stack from settling, for the failure message.
    std::string Unsettled() const {
        std::string out;
        for (group* g = GUI.currentScreen; g; g = static_cast<screen*>(g)->above)
            for (unsigned i = 0; i < g->controlCount; ++i)
                if (g->controls[i]->state == CS_OPENING || g->controls[i]->state == CS_CLOSING)
                    out += std::string(" ") + g->controls[i]->name + "=" + std::to_string(g->controls[i]->state);
        return out + " changes " + std::to_string(GUI.changes.count);
    }
    bool Settled() const {
        for (group* g = GUI.currentScreen; g; g = static_cast<screen*>(g)->above)
            for (unsigned i = 0; i < g->controlCount; ++i)
                if (g->controls[i]->state == CS_OPENING || g->controls[i]->state == CS_CLOSING) return false;
        return GUI.changes.count == 0;
    }

    // One frame drawn by the GUI with only the given controls (others keep
    // their place in the draw list but are not drawn), read back.
    Image Capture(const std::vector<control*>& drawn, bool all = false) {
        std::vector<control*> hidden;
        for (dnode<control*>* n = GUI.drawList.head.next; n != &GUI.drawList.tail; n = n->next) {
            control* c = n->value;
            bool keep = all;
            for (control* d : drawn) keep = keep || d == c;
            if (!keep && !(c->ownFlags & CF_NOT_DRAWN)) {
                c->AddFlags(CF_NOT_DRAWN, 1);
                hidden.push_back(c);
            }
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GUI.Draw();
        glFinish();
        for (control* c : hidden) c->RemoveFlags(CF_NOT_DRAWN, 1);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        return test::ReadRgba(kWidth, kHeight);
    }

    control* Find(const char* path) {
        control* c = GUI.FindControl(path);
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    // The drawn controls of an environment that have a part with a box.
    std::vector<control*> BoxedControls(group* g) {
        std::vector<control*> out;
        area box;
        for (unsigned i = 0; i < g->controlCount; ++i) {
            control* c = g->controls[i];
            if (c->IsLoaded() && c->InDrawList() && !c->HasFlags(CF_HIDDEN | CF_NOT_DRAWN) && part::Box(c->body, &box))
                out.push_back(c);
        }
        return out;
    }

    // Checks that each control puts ink inside its box over the reference,
    // and that nothing differs outside the boxes (grown by a pixel or two
    // for the edges' filtering) within the region.
    void ExpectInkOnlyInBoxes(const std::vector<control*>& controls, const Image& withThem, const Image& reference,
                              const Rect& region) {
        std::vector<Rect> boxes;
        for (control* c : controls) {
            area box;
            ASSERT_TRUE(part::Box(c->body, &box)) << c->name;
            Rect inner = ToPixels(box, -1);
            const int ink = CountDiffering(withThem, reference, inner);
            // Every part covers a good share of its box; a box that is a
            // few pixels of nothing would pass a lower bar.
            EXPECT_GT(ink, inner.Area() / 5) << c->name << ": " << ink << " of " << inner.Area() << " pixels";
            boxes.push_back(ToPixels(box, 2));
        }
        // Two controls whose boxes overlap hide each other and share the
        // pointer.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                area a, b;
                part::Box(controls[i]->body, &a);
                part::Box(controls[j]->body, &b);
                const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << controls[i]->name << " and " << controls[j]->name << " overlap";
            }
        int stray = 0, firstX = -1, firstY = -1;
        for (int y = region.bottom; y <= region.top; ++y)
            for (int x = region.left; x <= region.right; ++x) {
                bool inBox = false;
                for (const Rect& r : boxes) inBox = inBox || r.Contains(x, y);
                if (inBox || !Differs(withThem, reference, x, y)) continue;
                if (!stray++) firstX = x, firstY = y;
            }
        EXPECT_LE(stray, region.Area() / 1000) << "ink outside every box, first at " << firstX << "," << firstY;
    }

    test::RealGameData game_;
};

TEST_F(GuiOnRealWindow, ScreenControlsDrawInsideTheirBoxesOverTheStage) {
    control* stage = Find("CONTROLS.stage");
    ASSERT_NE(stage, nullptr);
    const Image bare = Capture({});
    const Image stageOnly = Capture({stage});
    // The stage fills the view.
    const Rect view{0, 0, kWidth - 1, kHeight - 1};
    EXPECT_GT(CountDiffering(stageOnly, bare, view), view.Area() * 9 / 10);

    std::vector<control*> boxed = BoxedControls(GUI.currentScreen);
    std::vector<control*> parts;
    for (control* c : boxed)
        if (c != stage) parts.push_back(c);
    for (const char* name : {"CONTROLS.widgets", "CONTROLS.lists", "CONTROLS.quit", "CONTROLS.lights"}) {
        control* c = Find(name);
        bool listed = false;
        for (control* p : parts) listed = listed || p == c;
        EXPECT_TRUE(listed) << name << " has no drawn part with a box";
    }
    std::vector<control*> withStage = parts;
    withStage.push_back(stage);
    ExpectInkOnlyInBoxes(parts, Capture(withStage), stageOnly, view);

    // The texts print over the stage: the title along its own line.
    const Image everything = Capture({}, true);
    control* title = Find("CONTROLS.title");
    ASSERT_NE(title, nullptr);
    const vertex at = title->AbsolutePosition();
    const Rect titleLine{PixelX(at.x - 0.8f), PixelY(at.y - 0.06f), PixelX(at.x + 0.8f), PixelY(at.y + 0.06f)};
    EXPECT_GT(CountDiffering(everything, stageOnly, titleLine), 100);
}

TEST_F(GuiOnRealWindow, AnOpenedWindowDrawsInsideItsPanelOnly) {
    const Image screenOnly = Capture({}, true);
    ASSERT_TRUE(GUI.OpenWindow("WIDGETS_WND"));
    Frames(1);
    ASSERT_NE(GUI.top, GUI.currentScreen);
    ASSERT_NO_FATAL_FAILURE(Settle());
    control* panel = Find("WIDGETS_WND.panel");
    ASSERT_NE(panel, nullptr);
    area panelBox;
    ASSERT_TRUE(part::Box(panel->body, &panelBox));

    // Around the panel the screen is as it was.
    const Image all = Capture({}, true);
    const Rect panelRect = ToPixels(panelBox, 2);
    int outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!panelRect.Contains(x, y)) outside += Differs(all, screenOnly, x, y);
    EXPECT_LE(outside, kWidth * kHeight / 1000) << "the window drew outside its panel";

    // Over the panel, the window's controls draw inside their boxes.
    std::vector<control*> screenDrawn, withPanel, parts;
    for (dnode<control*>* n = GUI.drawList.head.next; n != &GUI.drawList.tail; n = n->next)
        if (n->value->homeGroup == GUI.currentScreen) screenDrawn.push_back(n->value);
    withPanel = screenDrawn;
    withPanel.push_back(panel);
    const Image panelOnly = Capture(withPanel);
    for (control* c : BoxedControls(GUI.top))
        if (c != panel) parts.push_back(c);
    ASSERT_GE(parts.size(), 6u);  // three radio buttons, the check box, the slider, the scroll bar ...
    std::vector<control*> withParts = withPanel;
    withParts.insert(withParts.end(), parts.begin(), parts.end());
    ExpectInkOnlyInBoxes(parts, Capture(withParts), panelOnly, ToPixels(panelBox, -2));
}

// Mid-opening and mid-closing the panel is a fraction of its size: the
// window's controls and texts draw inside it as it stands, not full size
// around it.
TEST_F(GuiOnRealWindow, AnOpeningOrClosingWindowDrawsInsideItsPanelAsItStands) {
    ASSERT_TRUE(GUI.OpenWindow("WIDGETS_WND"));
    Frames(1);
    control* panel = Find("WIDGETS_WND.panel");
    ASSERT_NE(panel, nullptr);
    area fullBox;
    ASSERT_TRUE(part::Box(panel->body, &fullBox));
    const int fullArea = ToPixels(fullBox, 0).Area();
    auto expectInsidePanel = [&](const char* phase) {
        SCOPED_TRACE(phase);
        area now;
        ASSERT_TRUE(part::DrawnBox(panel->body, &now));
        const Rect panelRect = ToPixels(now, 2);
        // A fraction of its size, but not nothing.
        EXPECT_LT(panelRect.Area(), fullArea / 2);
        EXPECT_GT(panelRect.Area(), 100);
        const Image all = Capture({}, true);
        // The screen alone in the same frame (its frame-rate readout
        // changes with the clock). Drawing applies the queued changes, and
        // a window not drawn counts as closed: the queue waits meanwhile.
        std::vector<gui_change> queued;
        for (uint32_t i = 0; i < GUI.changes.count; ++i) queued.push_back(GUI.changes[i]);
        GUI.changes.DeleteAll();
        std::vector<control*> screenDrawn;
        for (dnode<control*>* n = GUI.drawList.head.next; n != &GUI.drawList.tail; n = n->next)
            if (n->value->homeGroup == GUI.currentScreen) screenDrawn.push_back(n->value);
        const Image screenOnly = Capture(screenDrawn);
        for (const gui_change& c : queued) *GUI.changes.New() = c;
        int outside = 0, inside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) (panelRect.Contains(x, y) ? inside : outside) += Differs(all, screenOnly, x, y);
        EXPECT_GT(inside, panelRect.Area() / 4);  // the panel and what lies on it
        EXPECT_LE(outside, kWidth * kHeight / 1000) << "the window drew outside its panel";
    };
    // A few frames into the opening (one animation step each 1/35 s).
    for (int i = 0; i < 60 && panel->body->frame < 3; ++i) Frames(1);
    ASSERT_EQ(panel->state, CS_OPENING);
    expectInsidePanel("opening");

    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_TRUE(GUI.CloseActiveWindow());
    Frames(1);
    for (int i = 0; i < 60 && panel->body->frame < 5; ++i) Frames(1);
    ASSERT_EQ(panel->state, CS_CLOSING);
    expectInsidePanel("closing");
}

}  // namespace
