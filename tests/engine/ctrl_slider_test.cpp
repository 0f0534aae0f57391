// Slider and scroll bar: hovering, dragging and the arrows.
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/ctrl_slider.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

const char* kTracks = R"X(<gui start_screen="s">
  <screen name="s"><probe name="bg"/></screen>
  <window name="w">
    <slider name="free" pos="0,0.6,0" OnChange="Rec(change)" OnHoverStart="Rec(hs)" OnHoverEnd="Rec(he)"/>
    <slider name="margin" pos="0,0.3,0" unreach="0.02" OnChange="Rec(change)"/>
    <slider name="boxless" pos="0,-0.8,0" OnChange="Rec(change)"/>
    <slider name="cramped" pos="0,0,0" unreach="0.5" OnChange="Rec(change)"/>
    <scroll name="bar" pos="-1,0,0" jump="0.25" unreach="0.02" OnChange="Rec(change)" OnHoverStart="Rec(hs)" OnHoverEnd="Rec(he)"/>
  </window>
</gui>)X";

class TrackTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(LoadScreens(kTracks)) << GUI.error;
        Away();
        Frames(1);
        Open();
    }
    void Open() {
        ASSERT_TRUE(GUI.OpenWindow("w"));
        Frames(1);
        // A track 1 unit long (sliders) or 1 high (the bar) with arrows of 0.1.
        for (const char* name : {"w.free", "w.margin", "w.cramped"})
            GiveBox(Find(name)->body, vertex(-0.5f, -0.05f, 0), vertex(0.5f, 0.05f, 0));
        ctrl_scroll* bar = Find<ctrl_scroll>("w.bar");
        GiveBox(bar->body, vertex(-0.05f, -0.5f, 0), vertex(0.05f, 0.5f, 0));
        GiveBox(bar->upArrow, vertex(-0.05f, -0.05f, 0), vertex(0.05f, 0.05f, 0));
        GiveBox(bar->downArrow, vertex(-0.05f, -0.05f, 0), vertex(0.05f, 0.05f, 0));
        bar->ApplyPosToObjects();
        Frames(1);
    }
    void Away() { PointAt(1.25f, 0.95f); }
    // Hover at (x, y), press, drag to each point in turn, release.
    void Drag(float x, float y, const std::vector<std::pair<float, float>>& path) {
        PointAt(x, y);
        Frames(1);
        driver->Press();
        Frames(1);
        for (auto& p : path) {
            PointAt(p.first, p.second);
            Frames(1);
        }
        driver->Release();
        Frames(1);
    }
};

TEST_F(TrackTest, SliderFollowsTheDragAndReachesItsEndsOnlyWithAMargin) {
    ctrl_slider* free = Find<ctrl_slider>("w.free");
    ctrl_slider* margin = Find<ctrl_slider>("w.margin");
    struct Case {
        ctrl_slider* slider;
        float x;
        float value;
    } cases[] = {
        {free, -1.0f, 0.01f}, {free, 1.0f, 0.99f}, {free, 0.0f, 0.5f},
        {margin, -1.0f, 0.0f}, {margin, 1.0f, 1.0f}, {margin, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        float y = c.slider->AbsolutePosition().y;
        // The pointer may leave the slider while dragging; the value follows x.
        Drag(0.1f, y, {{0.2f, y}, {c.x, y + 0.3f}});
        EXPECT_NEAR(c.slider->value, c.value, 0.01f) << c.slider->name << " at " << c.x;
        Away();
        Frames(1);
    }
    EXPECT_EQ(GUI.activeControl, nullptr);
    EXPECT_EQ(free->state, 0u);
}

TEST_F(TrackTest, SliderHoverAndQuickClick) {
    ctrl_slider* free = Find<ctrl_slider>("w.free");
    free->SetValue(0.3f);
    PointAt(0.25f, 0.6f);
    Frames(1);
    EXPECT_EQ(free->state, 4u);
    driver->Press();
    Frames(1);
    driver->Release();
    Frames(1);
    // The press only started the drag: nothing moved.
    EXPECT_FLOAT_EQ(free->value, 0.3f);
    EXPECT_TRUE(LogOf("Rec:free:change").empty());
    Frames(1);
    Away();
    Frames(1);
    // Hovered again after the release, then left.
    EXPECT_EQ(LogOf("Rec:free"), (Strings{"Rec:free:hs", "Rec:free:he", "Rec:free:hs", "Rec:free:he"}));
}

TEST_F(TrackTest, ATrackWithoutRoomKeepsItsValue) {
    for (const char* name : {"w.boxless", "w.cramped"}) {
        ctrl_slider* s = Find<ctrl_slider>(name);
        s->SetValue(0.4f);
        float y = s->AbsolutePosition().y;
        // boxless cannot be hovered; give it a probe's worth of box only to
        // reach its drag, with no track length.
        if (std::string(name) == "w.boxless") GiveBox(s->body, vertex(-0.1f, -0.05f, 0), vertex(-0.1f, 0.05f, 0));
        Drag(0.05f, y + 0.01f, {{0.3f, y}});
        EXPECT_FLOAT_EQ(s->value, 0.4f) << name;
        EXPECT_TRUE(std::isfinite(s->value)) << name;
    }
    EXPECT_TRUE(LogOf("Rec:boxless").empty());
    EXPECT_TRUE(LogOf("Rec:cramped").empty());
    float v;
    EXPECT_FALSE(TrackValue(0.5f, 0, 0, &v));
    EXPECT_FALSE(TrackValue(0.5f, 1, 0.5f, &v));
    EXPECT_TRUE(TrackValue(0.5f, 1, 0.49f, &v));
}

TEST_F(TrackTest, NaNValuesChangeNothing) {
    ctrl_slider* free = Find<ctrl_slider>("w.free");
    ctrl_scroll* bar = Find<ctrl_scroll>("w.bar");
    free->SetValue(1.5f);  // the game may go beyond the ends
    EXPECT_FLOAT_EQ(free->value, 1.5f);
    free->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(free->value, 1.5f);
    EXPECT_TRUE(bar->SetValue(2));
    EXPECT_FLOAT_EQ(bar->value, 1);
    EXPECT_FALSE(bar->SetValue(std::nanf("")));
    EXPECT_FALSE(bar->SetValue(1));
    EXPECT_FLOAT_EQ(bar->value, 1);
}

TEST_F(TrackTest, ScrollArrowsStepOncePerPressAndFireEvenAtTheEnd) {
    ctrl_scroll* bar = Find<ctrl_scroll>("w.bar");
    struct Case {
        float y;  // where to press (on the widened track)
        float before, after;
        unsigned hoverState;
    } cases[] = {
        {0.52f, 0, 0, 5},         // up at the top: unchanged, still fires
        {-0.52f, 0, 0.25f, 6},    // down
        {-0.52f, 0.25f, 0.5f, 6},
        {0.52f, 0.5f, 0.25f, 5},
    };
    for (const Case& c : cases) {
        ASSERT_FLOAT_EQ(bar->value, c.before);
        Log().clear();
        PointAt(-1, c.y);
        Frames(1);  // the first hovered frame only picks the state
        Frames(1);
        EXPECT_EQ(bar->state, c.hoverState) << c.y;
        driver->Press();
        Frames(3);  // holding does not repeat
        driver->Release();
        Frames(1);
        EXPECT_FLOAT_EQ(bar->value, c.after) << c.y;
        EXPECT_EQ(LogOf("Rec:bar:change").size(), 1u) << c.y;
        Away();
        Frames(1);
    }
    // A press in the very first hovered frame is ignored.
    PointAt(-1, -0.52f);
    driver->Press();
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value, 0.25f);
    driver->Release();
    Frames(1);
}

TEST_F(TrackTest, ScrollDragClampsAtBothEnds) {
    ctrl_scroll* bar = Find<ctrl_scroll>("w.bar");
    Drag(-1, 0.1f, {{-1, 0.0f}, {-1.3f, 0.9f}});
    EXPECT_FLOAT_EQ(bar->value, 0);
    Drag(-1, 0.1f, {{-1, 0.2f}, {-0.7f, -0.9f}});
    EXPECT_FLOAT_EQ(bar->value, 1);
    Drag(-1, 0.1f, {{-1, 0.0f}});
    EXPECT_NEAR(bar->value, 0.5f, 0.01f);
    EXPECT_EQ(LogOf("Rec:bar:he").size(), 3u);
}

// Regression: hovering or dragging must not keep the window from closing.
TEST_F(TrackTest, AWindowClosesWhileATrackIsHoveredOrDragged) {
    struct Case {
        const char* path;
        float x, y;
        bool press;
    } cases[] = {
        {"w.free", 0.1f, 0.6f, false}, {"w.free", 0.1f, 0.6f, true},
        {"w.bar", -1, 0.1f, false},    {"w.bar", -1, 0.1f, true},
    };
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        Frames(2);
        if (c.press) {
            driver->Press();
            Frames(2);
            ASSERT_EQ(GUI.activeControl, Find(c.path)) << c.path;
        } else {
            ASSERT_EQ(GUI.top->selected, Find(c.path)) << c.path;
        }
        ASSERT_TRUE(GUI.CloseActiveWindow());
        EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0) << c.path;
        if (GUI.top != GUI.currentScreen) return;
        driver->Release();
        Away();
        Frames(1);
        Open();
    }
}

}  // namespace
}  // namespace guitest
