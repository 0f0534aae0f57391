// Static element, numbered parts, text and link controls.
#include <string>
#include <vector>

#include "engine/gui/ctrl_static.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

// "huge" and "none" ask for part counts outside the usable range. "wrapped" and "fontless" share a
// text and a line length and differ in having a font. State() follows Rec() in the triggers of
// "st" to log which state the control is in at that moment.
const char* kShows = R"X(<gui start_screen="s">
  <screen name="s"><probe name="bg"/></screen>
  <window name="w">
    <static name="st" OnOpenEnd="Rec(open end);State()" OnCloseEnd="Rec(close end);State()"/>
    <multielems name="me" elements="3" OnOpenEnd="Rec(me open end)"/>
    <multielems name="huge" elements="100000"/>
    <multielems name="none" elements="-4"/>
    <text name="plain" font="mono" text="greeting"/>
    <text name="wrapped" font="mono" text="story" line_len="0.5"/>
    <text name="fontless" text="story" line_len="0.5"/>
    <link name="l" font="mono" sel_font="bold" text="two" horizontal="center" vertical="center"
          spacing="1.5" pos="0.5,0.5,0" OnActivate="Rec(go)"/>
  </window>
</gui>)X";

// Fixture that loads the markup but leaves the window closed, so a test can look at its controls
// before they are opened and choose when to open and close them.
class ShowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        mono = AddTestFont("mono", 0.1f, 0.5f);  // 0.05 view units a character
        bold = AddTestFont("bold", 0.1f, 0.6f);
        AddTestText("greeting", {"hello"});
        // Each line is a wrapping case: a double space at the break, an empty line, a line of
        // blanks, and a word longer than the wrap length.
        story = AddTestText("story", {"aaaa bbbb  cc", "", "   ", "dddddddddddd e"});
        AddTestText("two", {"abcd", "ab"});
        ASSERT_TRUE(LoadScreens(kShows)) << GUI.error;
        PointAt(-1.25f, -0.95f);
        Frames(1);
    }
    void OpenWindow() {
        ASSERT_TRUE(GUI.OpenWindow("w"));
        Frames(1);
    }
    // Returns only when the screen is on top again, so the callers see the controls after their
    // closing has ended.
    void CloseWindow() {
        ASSERT_TRUE(GUI.CloseActiveWindow());
        ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
    }
    font *mono = nullptr, *bold = nullptr;
    text* story = nullptr;
};

TEST_F(ShowTest, StaticFiresItsEndTriggersAfterEnteringTheState) {
    ctrl_static* st = Find<ctrl_static>("w.st");
    st->SetState(0);  // not loaded: nothing happens
    EXPECT_EQ(st->state, 0u);
    OpenWindow();
    EXPECT_EQ(st->state, CS_OPENING);
    Frames(1);  // no "open" animation in the model: the opening ends at once
    EXPECT_EQ(st->state, CS_IDLE);
    // The single entry also shows that the SetState(0) made before the window was opened fired
    // nothing.
    EXPECT_EQ(LogOf("Rec:st"), Strings{"Rec:st:open end"});
    st->SetState(4);
    EXPECT_EQ(st->state, 4u);
    // Going back to idle from state 4 is not the end of an opening; the log checked below still
    // holds only one "open end".
    st->SetState(0);
    CloseWindow();
    EXPECT_EQ(LogOf("Rec:st"), (Strings{"Rec:st:open end", "Rec:st:close end"}));
    EXPECT_EQ(st->state, CS_CLOSED);
    // Each end trigger ran with the control already in its new state: idle
    // after the opening, closed after the closing.
    EXPECT_EQ(LogOf("State:st"), (Strings{"State:st:0", "State:st:3"}));
}

TEST_F(ShowTest, MultiElementsBuildExactlyTheirNumberedParts) {
    ctrl_multielems* me = Find<ctrl_multielems>("w.me");
    ASSERT_EQ(me->elementCount, 3u);
    // The count is settled at load time, before any part is built: 100000 is cut to kMaxElements,
    // and -4 becomes 0 instead of wrapping to a huge unsigned number.
    EXPECT_EQ(Find<ctrl_multielems>("w.huge")->elementCount, unsigned{ctrl_multielems::kMaxElements});
    EXPECT_EQ(Find<ctrl_multielems>("w.none")->elementCount, 0u);
    OpenWindow();
    for (unsigned i = 0; i < 3; ++i) EXPECT_NE(me->elements[i], nullptr) << i;
    Frames(1);
    EXPECT_EQ(LogOf("Rec:me"), Strings{"Rec:me:me open end"});
    CloseWindow();
    // The parts live only while the window is open; the slots are null again after the close, so
    // pointers to them must not be kept.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(me->elements[i], nullptr) << i;
    EXPECT_EQ(LogOf("Rec:me").size(), 1u);
}

TEST_F(ShowTest, TextsWrapWordsToTheirLineLength) {
    // 0.5 view units hold ten characters of "mono".
    ctrl_text* wrapped = Find<ctrl_text>("w.wrapped");
    // "aaaa bbbb" is nine characters, so "cc" moves down and the spaces at the break are dropped.
    // The empty line stays, and the blank one becomes empty. The twelve d's exceed the ten that
    // fit, but a word is never split, so they stand alone.
    EXPECT_EQ(LinesOf(wrapped->content), (Strings{"aaaa bbbb", "cc", "", "", "dddddddddddd", "e"}));
    EXPECT_EQ(LinesOf(story), (Strings{"aaaa bbbb  cc", "", "   ", "dddddddddddd e"}));  // the entry is untouched
    // The wrapped lines are in a separate, unnamed text, which is how the shared "story" entry
    // keeps its own lines.
    EXPECT_EQ(wrapped->content->name, nullptr);

    ctrl_text* plain = Find<ctrl_text>("w.plain");
    EXPECT_EQ(plain->content, TXT.FindText("greeting"));  // no line_len: never wrapped
    plain->lineLen = 0.1f;  // every word wider than that stands alone
    plain->SetValue("%s", "one two three");
    // SetValue does not wrap, even with lineLen set. RefreshLines(nullptr) wraps the current
    // content, and RefreshLines with a text wraps that one instead.
    EXPECT_EQ(LinesOf(plain->content), Strings{"one two three"});
    plain->RefreshLines(nullptr);
    EXPECT_EQ(LinesOf(plain->content), (Strings{"one", "two", "three"}));
    plain->RefreshLines(story);
    // At one word a line, "story" gives three lines for its first entry, one each for the empty
    // and the blank one, and two for the last: 3 + 1 + 1 + 2 = 7.
    EXPECT_EQ(LinesOf(plain->content).size(), 7u);
    EXPECT_EQ(TXT.FindText("greeting")->LineCount(), 1u);

    // Without a font there is nothing to measure: no wrapping.
    EXPECT_EQ(Find<ctrl_text>("w.fontless")->content, story);
}

TEST_F(ShowTest, SetValueFormatsBoundedAndKeepsOutsideTextLiteral) {
    ctrl_text* plain = Find<ctrl_text>("w.plain");
    plain->SetValue("%s", "100%s %d");
    EXPECT_EQ(LinesOf(plain->content), Strings{"100%s %d"});
    plain->SetValue("%s", std::string(400, 'x').c_str());
    // The formatted result is cut at 255 characters, whatever the length of the argument.
    EXPECT_EQ(LinesOf(plain->content)[0].size(), 255u);
    plain->SetValue("%i points", 250);
    EXPECT_EQ(LinesOf(plain->content), Strings{"250 points"});
    // And it prints with its font.
    OpenWindow();
    // Cleared so that the search below sees only what the next frame prints.
    glyphs.printed.clear();
    Frames(1);
    EXPECT_NE(glyphs.printed.find("250 points"), std::string::npos) << glyphs.printed;
}

TEST_F(ShowTest, LinkHoversOverItsTextAndFiresOnThePress) {
    OpenWindow();
    ctrl_link* l = Find<ctrl_link>("w.l");
    area box;
    ASSERT_TRUE(l->TextArea(&box));
    // Two lines of 0.1 x 1.5, centred on P; the longer line is 4 x 0.05 wide.
    EXPECT_NEAR(box.min.y, 0.5f - 0.15f, 1e-5);
    EXPECT_NEAR(box.max.y, 0.5f + 0.15f, 1e-5);
    EXPECT_NEAR(box.min.x, 0.5f - 0.1f, 1e-5);
    EXPECT_NEAR(box.max.x, 0.5f + 0.1f, 1e-5);
    Frames(1);
    EXPECT_EQ(l->currentFont, mono);
    PointAt(0.55f, 0.4f);
    Frames(1);
    EXPECT_EQ(l->currentFont, bold);
    driver->Press();
    // The button is held for five frames, yet one entry is expected: the link fires on the press
    // itself, does not repeat, and never becomes the active control.
    Frames(5);
    EXPECT_EQ(LogOf("Rec:l"), Strings{"Rec:l:go"});
    EXPECT_EQ(GUI.activeControl, nullptr);
    driver->Release();
    // The "bold" font widens the longer line to 4 x 0.06 = 0.24, which ends at x 0.62, so 0.7 is
    // outside with either font.
    PointAt(0.7f, 0.5f);  // outside the text
    Frames(1);
    EXPECT_EQ(l->currentFont, mono);
    EXPECT_EQ(LogOf("Rec:l").size(), 1u);
}

}  // namespace
}  // namespace guitest
