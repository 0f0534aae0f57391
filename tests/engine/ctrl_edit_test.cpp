// Edit field and text list: typing, editing, selecting and scrolling.
#include <string>
#include <vector>

#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_slider.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

// Type sends kHostA with every character, so only the typed byte tells one letter from another.
// Backspace and Return have host keys of their own and are sent with 8 and '\r'.
const uint32_t kHostA = 0, kHostBackspace = 51, kHostReturn = 36;

// Each control isolates one rule: "name" has both an allowed set and a length limit, "stubborn"
// refuses to end, "nochars" has no allowed set. "empty" has no font and names a text that SetUp
// never adds. "short" has no OnSuccessEdit or OnFailedEdit, so its edits are checked through the
// text and the control's state instead of the log.
const char* kTyping = R"X(<gui start_screen="s">
  <screen name="s"><probe name="bg"/></screen>
  <window name="w">
    <edit name="name" pos="0,0.6,0" font="mono" chars="abcdefghijklmnopqrstuvwxyz" max_len="3"
          OnStartEdit="Rec(start)" OnEndEdit="Rec(end)" OnCharTyped="Rec(typed)" OnCharErased="Rec(erased)"/>
    <edit name="upper" pos="0,0.3,0" font="mono" chars="abc" style="uppercase" OnCharTyped="Rec(typed)"/>
    <edit name="stubborn" pos="0,0,0" font="mono" chars="abc" OnEndEdit="Stop(no)"/>
    <edit name="nochars" pos="0,-0.3,0" font="mono" OnCharTyped="Rec(typed)"/>
    <button name="b" pos="1,-0.6,0" OnPress="Rec(press)"/>
    <scroll name="sb" pos="-1.2,0,0"/>
    <list name="ten" pos="-0.6,-0.5,0" font="mono" text="ten" lines="4" scroll="w.sb"
          OnSelect="Rec(select)" OnSuccessEdit="Rec(ok)" OnFailedEdit="Rec(failed)"/>
    <list name="short" pos="0.6,0.2,0" font="mono" text="two" lines="4" OnSelect="Rec(select)"/>
    <list name="ro" pos="0.6,-0.3,0" font="mono" text="two" readonly="yes" OnSelect="Rec(select)"/>
    <list name="empty" pos="0.6,-0.8,0" text="nowhere" OnSelect="Rec(select)"/>
  </window>
</gui>)X";

// Fixture that opens the window before each test and drives the controls through a simulated
// pointer and keyboard. A list edits the lines of its text in place, so the fixture keeps pointers
// to both texts and the tests can compare a line with the edit buffer.
class TypingTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddTestFont("mono", 0.1f, 0.5f);
        ten = AddTestText("ten", {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"});
        two = AddTestText("two", {"alpha", "beta"});
        ASSERT_TRUE(LoadScreens(kTyping)) << GUI.error;
        Away();
        Frames(1);
        Open();
    }
    // Tests that close the window call this again, so the boxes and the list layout are set up
    // anew for each opening.
    void Open() {
        ASSERT_TRUE(GUI.OpenWindow("w"));
        Frames(1);
        for (const char* e : {"w.name", "w.upper", "w.stubborn", "w.nochars"})
            GiveBox(Find(e)->body, vertex(-0.2f, -0.05f, 0), vertex(0.2f, 0.05f, 0));
        GiveBox(Find("w.b")->body, vertex(-0.1f, -0.1f, 0), vertex(0.1f, 0.1f, 0));
        // Four rows of 0.1 each, one unit wide.
        for (const char* l : {"w.ten", "w.short", "w.ro", "w.empty"}) {
            ctrl_list* list = Find<ctrl_list>(l);
            GiveBox(list->body, vertex(-0.5f, -0.2f, 0), vertex(0.5f, 0.2f, 0));
            // Comes after GiveBox, because the rows the tests click on belong to the new box and
            // not to the one the list had before.
            list->Layout();
        }
        Frames(1);
    }
    // This point lies outside every box given in Open, so nothing there is hovered or clicked.
    void Away() { PointAt(1.25f, 0.95f); }
    // Hover, press and release each get a frame of their own, so the controls meet them as three
    // separate steps, in that order.
    void ClickAt(float x, float y) {
        PointAt(x, y);
        Frames(1);
        driver->Press();
        Frames(1);
        driver->Release();
        Frames(1);
    }
    // The key goes up again before the next one goes down, so each call counts as one keystroke,
    // even for a repeated letter.
    void Key(uint32_t hostKey, char typed) {
        driver->KeyDown(hostKey, static_cast<uint8_t>(typed));
        Frames(1);
        driver->KeyUp(hostKey);
        Frames(1);
    }
    void Type(const std::string& s) {
        for (char c : s) Key(kHostA, c);
    }
    text *ten = nullptr, *two = nullptr;
};

TEST_F(TypingTest, EditTypesAllowedCharactersUpToItsLimits) {
    ctrl_edit* e = Find<ctrl_edit>("w.name");
    ClickAt(0.05f, 0.6f);
    ASSERT_EQ(GUI.activeControl, e);
    EXPECT_EQ(LogOf("Rec:name"), Strings{"Rec:name:start"});
    // Only "a", "b" and "c" get in, which is why three typed triggers are expected for six
    // keystrokes: a refused character fires nothing.
    Type("aB1bcd");  // "B" and "1" are not allowed; "d" is past max_len
    EXPECT_STREQ(e->editValue, "abc");
    EXPECT_EQ(LogOf("Rec:name:typed").size(), 3u);
    for (int i = 0; i < 4; ++i) Key(kHostBackspace, 8);
    EXPECT_STREQ(e->editValue, "");
    EXPECT_EQ(LogOf("Rec:name:erased").size(), 4u);  // also on the empty field

    // A character that would overflow the width is taken back, yet fires.
    e->widthLimit = 0.12f;
    Type("abc");
    // A "mono" character is 0.1 x 0.5 = 0.05 wide, so "ab" takes 0.10 and fits in 0.12, while
    // "abc" would take 0.15. The log is not cleared in between, so the count is the earlier 3 plus
    // 3, with the "c" that was taken back included.
    EXPECT_STREQ(e->editValue, "ab");
    EXPECT_EQ(LogOf("Rec:name:typed").size(), 6u);
    Key(kHostReturn, '\r');
    EXPECT_EQ(GUI.activeControl, nullptr);
    EXPECT_EQ(LogOf("Rec:name:end").size(), 1u);
}

TEST_F(TypingTest, EditStylesAndTheAllowedSet) {
    ctrl_edit* upper = Find<ctrl_edit>("w.upper");
    GUI.SetActiveControl(upper);
    Frames(1);
    // The allowed set is checked before the style is applied: "a" is in "abc" and is stored as
    // "A", a typed "A" is refused, and "b" becomes "B".
    Type("aAb");
    EXPECT_STREQ(upper->editValue, "AB");  // "A" itself is not in the set
    ctrl_edit* none = Find<ctrl_edit>("w.nochars");
    GUI.SetActiveControl(none);
    Frames(1);
    // Without a chars attribute no character is allowed, so the field stays empty and OnCharTyped
    // does not fire.
    Type("abc");
    EXPECT_STREQ(none->editValue, "");
    EXPECT_TRUE(LogOf("Rec:nochars").empty());
    // Outside text is never a format.
    none->SetValue("%s", "50%s%n");
    EXPECT_STREQ(none->editValue, "50%s%n");
}

TEST_F(TypingTest, EditingEndsByReturnOrAClickElsewhereUnlessRefused) {
    ctrl_edit* stubborn = Find<ctrl_edit>("w.stubborn");
    ClickAt(0.05f, 0);
    ASSERT_EQ(GUI.activeControl, stubborn);
    // OnEndEdit runs Stop, which refuses the end: the trigger is logged once and the field stays
    // active.
    Key(kHostReturn, '\r');
    EXPECT_EQ(GUI.activeControl, stubborn);
    EXPECT_EQ(LogOf("Stop").size(), 1u);

    ctrl_edit* e = Find<ctrl_edit>("w.name");
    // One row for each place a second click can land while "name" is being edited. Its own body
    // keeps the edit going. Empty space ends it with OnEndEdit. The button also takes the field
    // out of the active place, but that row expects the button's press and no "end" entry.
    struct Case {
        const char* what;
        float x, y;
        bool ends;
        Strings triggers;
    } cases[] = {
        {"own body", 0.1f, 0.6f, false, {"Rec:name:start"}},
        {"empty space", 1.2f, 0.9f, true, {"Rec:name:start", "Rec:name:end"}},
        {"a button", 1.0f, -0.6f, true, {"Rec:name:start", "Rec:b:press"}},
    };
    for (const Case& c : cases) {
        // Gives each round the same start. On the first round "stubborn" is still active from the
        // refused Return. The log is cleared after this activation, so the "start" in the expected
        // triggers comes from the click below.
        GUI.SetActiveControl(e);
        Frames(1);
        Log().clear();
        GUI.SetActiveControl(nullptr);
        ClickAt(0.05f, 0.6f);
        ASSERT_EQ(GUI.activeControl, e) << c.what;
        ClickAt(c.x, c.y);
        EXPECT_EQ(GUI.activeControl != e, c.ends) << c.what;
        Frames(2);
        EXPECT_EQ(LogOf("Rec"), c.triggers) << c.what;
        Away();
        Frames(2);
        GUI.SetActiveControl(nullptr);
    }
}

TEST_F(TypingTest, ListFollowsItsScrollBar) {
    ctrl_list* list = Find<ctrl_list>("w.ten");
    ctrl_scroll* sb = Find<ctrl_scroll>("w.sb");
    ASSERT_EQ(list->scrollBar, sb);
    struct Case {
        float value;
        int first;
    } cases[] = {{1, 6}, {0.5f, 3}, {0, 0}};
    for (const Case& c : cases) {
        sb->SetValue(c.value);
        Frames(1);
        EXPECT_EQ(list->format.firstLine, c.first) << c.value;
    }
}

TEST_F(TypingTest, ListClicksSelectTheLineUnderThePointer) {
    ctrl_list* list = Find<ctrl_list>("w.ten");
    ctrl_scroll* sb = Find<ctrl_scroll>("w.sb");
    sb->SetValue(0.5f);  // lines 3 to 6
    Frames(1);
    ClickAt(-0.6f, -0.5f + 0.2f - 0.15f);  // the second row
    EXPECT_EQ(list->selected, 4);
    EXPECT_EQ(LogOf("Rec:ten"), Strings{"Rec:ten:select"});
    EXPECT_TRUE(list->IsSelectVisible());
    // Scrolled out of view: no selection bar.
    sb->SetValue(1);
    Frames(1);
    EXPECT_FALSE(list->IsSelectVisible());
    EXPECT_EQ(GUI.activeControl, nullptr);  // a click never makes it active

    // An empty row of a short list selects nothing.
    ctrl_list* shortList = Find<ctrl_list>("w.short");
    ClickAt(0.6f, 0.25f);  // its rows run from 0.4 down to 0
    EXPECT_EQ(shortList->selected, 1);
    // 0.35 below the top is row 3, but the text has only two lines, so the earlier selection stays
    // and OnSelect does not fire again.
    ClickAt(0.6f, 0.05f);
    EXPECT_EQ(shortList->selected, 1);
    EXPECT_EQ(LogOf("Rec:short").size(), 1u);
    // Read-only lists and lists without a font or text select nothing.
    ClickAt(0.6f, -0.15f);
    ClickAt(0.6f, -0.65f);
    EXPECT_TRUE(LogOf("Rec:ro").empty());
    EXPECT_TRUE(LogOf("Rec:empty").empty());
    EXPECT_EQ(Find<ctrl_list>("w.empty")->selected, 0);
}

TEST_F(TypingTest, ListLineEditCommitsOnReturnAndRestoresOtherwise) {
    ctrl_list* list = Find<ctrl_list>("w.short");
    list->selected = 1;
    // The tests put the list in state 4 before making it active; the edit then starts on the
    // selected line, with the buffer filled from it.
    list->SetState(4);
    GUI.SetActiveControl(list);
    Frames(1);
    EXPECT_STREQ(list->editBuffer, "beta");
    EXPECT_STREQ(two->Line(1), "beta");
    Key(kHostBackspace, 8);
    Type("x1y");  // only letters
    // Backspace turns "beta" into "bet", "x" and "y" are added and "1" is dropped. The text shows
    // this before Return, so the edit is written through as it is typed.
    EXPECT_STREQ(two->Line(1), "betxy");
    Key(kHostReturn, '\r');
    EXPECT_EQ(GUI.activeControl, nullptr);
    EXPECT_STREQ(two->Line(1), "betxy");
    EXPECT_EQ(list->savedLine, nullptr);

    // Return on an empty buffer does not commit; leaving abandons the edit.
    list->SetState(4);
    GUI.SetActiveControl(list);
    Frames(1);
    // Six presses against the five letters of "betxy": the last one meets an empty buffer and must
    // do no harm.
    for (int i = 0; i < 6; ++i) Key(kHostBackspace, 8);
    Key(kHostReturn, '\r');
    EXPECT_EQ(GUI.activeControl, list);
    GUI.SetActiveControl(nullptr);
    // The line goes back to what it was when this edit began, the committed "betxy", not the first
    // "beta".
    EXPECT_STREQ(two->Line(1), "betxy");
    EXPECT_EQ(LogOf("Rec:short:failed"), Strings{});  // this list has no OnFailedEdit
    EXPECT_EQ(list->state, 0u);
}

TEST_F(TypingTest, ClosingTheWindowMidEditGivesTheTextItsLineBack) {
    ctrl_list* list = Find<ctrl_list>("w.ten");
    list->selected = 2;
    list->SetState(4);
    GUI.SetActiveControl(list);
    Frames(1);
    Type("abc");
    ASSERT_STREQ(ten->Line(2), "twoabc");
    ASSERT_TRUE(GUI.CloseActiveWindow());
    // Closing takes some frames, so the test waits up to 20 for the screen to be on top again
    // before it looks at the text.
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
    EXPECT_STREQ(ten->Line(2), "two");
    EXPECT_EQ(LogOf("Rec:ten:failed").size(), 1u);
    // The edit buffer never outgrows its 255 characters.
    Open();
    list->selected = 0;
    list->SetState(4);
    GUI.SetActiveControl(list);
    // 255 characters of 0.05 are 12.75 wide. A box 100 wide keeps the width from stopping the
    // typing before the buffer's limit does.
    GiveBox(list->body, vertex(-50, -0.2f, 0), vertex(50, 0.2f, 0));
    Frames(1);
    Type(std::string(300, 'q'));
    // The buffer starts with "zero", so only 251 of the 300 typed letters fit.
    EXPECT_EQ(strlen(list->editBuffer), 255u);
    GUI.SetActiveControl(nullptr);
    EXPECT_STREQ(ten->Line(0), "zero");
}

// Regression: hovering or editing must not keep the window from closing.
TEST_F(TypingTest, AWindowClosesWhileATypingControlIsHoveredOrActive) {
    struct Case {
        const char* path;
        float x, y;
        bool activate;
    } cases[] = {
        {"w.name", 0.05f, 0.6f, false},
        {"w.name", 0.05f, 0.6f, true},
        {"w.short", 0.6f, 0.35f, false},
        {"w.short", 0.6f, 0.35f, true},
    };
    for (const Case& c : cases) {
        // The pointer rests on the control until the closing is over; Away comes only afterwards.
        // That is the condition under test, so moving it earlier would empty the hover cases.
        PointAt(c.x, c.y);
        Frames(2);
        control* target = Find(c.path);
        if (c.activate) {
            target->SetState(4);
            GUI.SetActiveControl(target);
            Frames(1);
            ASSERT_EQ(GUI.activeControl, target) << c.path;
        }
        ASSERT_TRUE(GUI.CloseActiveWindow());
        EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0) << c.path;
        // EXPECT_GE does not end the test, and the next round needs a window that can be opened
        // again, so a failed close stops the loop here.
        if (GUI.top != GUI.currentScreen) return;
        Away();
        Frames(1);
        Open();
    }
}

}  // namespace
}  // namespace guitest
