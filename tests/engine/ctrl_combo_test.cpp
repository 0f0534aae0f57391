// Drop-down list and code entry.
#include <string>
#include <vector>

#include "engine/gui/ctrl_combo.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

const char* kCombo = R"X(<gui start_screen="s">
  <screen name="s">
    <code name="cheat" unlock="abc" OnUnlock="Rec(unlocked)"/>
    <code name="blank" unlock="" OnUnlock="Rec(blank)"/>
    <code name="absent" OnUnlock="Rec(absent)"/>
  </screen>
  <window name="w">
    <combo name="c" pos="0,0.5,0" lpos="0,-0.5,0" font="mono" text="five" OnSelect="Rec(select)"/>
    <combo name="bare" pos="0.8,0.5,0" OnSelect="Rec(bare)"/>
  </window>
</gui>)X";

class ComboTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddTestFont("mono", 0.1f, 0.5f);
        AddTestText("five", {"one", "two", "three", "four", "five"});
        ASSERT_TRUE(LoadScreens(kCombo)) << GUI.error;
        Away();
        Frames(1);
    }
    void Open() {
        ASSERT_TRUE(GUI.OpenWindow("w"));
        Frames(1);
        combo = Find<ctrl_combo>("w.c");
        GiveBox(combo->body, vertex(-0.3f, -0.05f, 0), vertex(0.3f, 0.05f, 0));
        // The list part is scaled in y by the text's height (5 lines of 0.1)
        // and a part without a model tests the pointer in its own frame, so
        // a unit box is the list's 0.5 from y 0.25 down to -0.25: where the
        // lines are drawn, 0.1 each from the top.
        GiveBox(combo->listPart, vertex(-0.3f, -0.5f, 0), vertex(0.3f, 0.5f, 0));
        GiveBox(Find("w.bare")->body, vertex(-0.1f, -0.05f, 0), vertex(0.1f, 0.05f, 0));
        Frames(1);
    }
    void Away() { PointAt(1.25f, 0.95f); }
    void ClickAt(float x, float y) {
        PointAt(x, y);
        Frames(1);
        driver->Press();
        Frames(1);
        driver->Release();
        Frames(1);
    }
    void Type(const std::string& s) {
        for (char c : s) {
            driver->KeyDown(0, static_cast<uint8_t>(c));
            Frames(1);
            driver->KeyUp(0);
            Frames(1);
        }
    }
    ctrl_combo* combo = nullptr;
};

TEST_F(ComboTest, APressDropsTheListAndAPressOnALineSelectsIt) {
    Open();
    ClickAt(0.1f, 0.5f);
    ASSERT_EQ(combo->state, 4u);
    ASSERT_EQ(GUI.activeControl, combo);
    ClickAt(0.1f, 0.0f - 0.01f);  // just below the middle of the list: the third line
    EXPECT_EQ(combo->selected, 2);
    EXPECT_EQ(LogOf("Rec:c"), Strings{"Rec:c:select"});
    EXPECT_EQ(combo->state, 0u);
    EXPECT_EQ(GUI.activeControl, nullptr);

    // A press on its own body while dropped closes it without a choice.
    ClickAt(0.1f, 0.5f);
    ASSERT_EQ(combo->state, 4u);
    ClickAt(0.15f, 0.5f);
    EXPECT_EQ(combo->state, 0u);
    EXPECT_EQ(combo->selected, 2);
    EXPECT_EQ(LogOf("Rec:c").size(), 1u);

    // Lines count from the top: the first is the highest, the last the
    // lowest, and the bar sits on the line under the pointer.
    struct Line {
        float y;
        int row;
    };
    for (Line line : {Line{0.24f, 0}, Line{0.13f, 1}, Line{-0.13f, 3}, Line{-0.24f, 4}}) {
        ClickAt(0.1f, 0.5f);
        ASSERT_EQ(combo->state, 4u);
        PointAt(-0.2f, line.y);
        Frames(1);
        EXPECT_NEAR(combo->selectionPart->position.y, 0.25f - (static_cast<float>(line.row) + 0.5f) * 0.1f, 1e-4f)
            << "the bar, pointer at y " << line.y;
        ClickAt(-0.2f, line.y);
        EXPECT_EQ(combo->selected, line.row) << "a click at y " << line.y;
        EXPECT_EQ(combo->state, 0u);
    }
    EXPECT_EQ(LogOf("Rec:c").size(), 5u);

    // Without a text and a font there is nothing to drop.
    ClickAt(0.8f, 0.5f);
    EXPECT_EQ(Find("w.bare")->state, 0u);
    EXPECT_EQ(GUI.activeControl, nullptr);
}

TEST_F(ComboTest, AWindowClosesWhileTheListIsDropped) {
    Open();
    ClickAt(0.1f, 0.5f);
    ASSERT_EQ(combo->state, 4u);
    ASSERT_TRUE(GUI.CloseActiveWindow());
    EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
}

TEST_F(ComboTest, CodeFiresOnceWhenTypedInOrderAndOnlyOnTop) {
    Type("xabc");
    EXPECT_EQ(LogOf("Rec:cheat"), Strings{"Rec:cheat:unlocked"});
    Frames(5);
    EXPECT_EQ(LogOf("Rec:cheat").size(), 1u);
    Type("cba");
    EXPECT_EQ(LogOf("Rec:cheat").size(), 1u);
    Type("abcabc");
    EXPECT_EQ(LogOf("Rec:cheat").size(), 3u);
    // Empty or absent codes never fire.
    EXPECT_TRUE(LogOf("Rec:blank").empty());
    EXPECT_TRUE(LogOf("Rec:absent").empty());
    // A window over its screen silences it.
    Open();
    Type("abc");
    EXPECT_EQ(LogOf("Rec:cheat").size(), 3u);
}

}  // namespace
}  // namespace guitest
