// Push button, radio button and check box: hover, press and release.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/ctrl_button.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

const char* kButtons = R"X(<gui start_screen="s">
  <screen name="s"><probe name="bg"/></screen>
  <window name="w">
    <button name="b" pos="0,0,0" OnPress="Rec(press)" OnHoverStart="Rec(hs)" OnHoverEnd="Rec(he)"/>
    <radiobut name="r1" class="r" pos="-1,0.5,0" OnSelect="Rec(sel)" OnHoverStart="Rec(hs)" OnHoverEnd="Rec(he)"/>
    <radiobut name="r2" class="r" pos="-0.5,0.5,0" OnSelect="Rec(sel)"/>
    <radiobut name="r3" class="r" pos="0,0.5,0" OnSelect="Rec(sel)"/>
    <button name="rx" pos="3,3,0"/>
    <radiobut class="r" pos="3,3,0"/>
    <check name="c" pos="0.8,-0.5,0" OnCheck="Rec(check)" OnHoverStart="Rec(hs)" OnHoverEnd="Rec(he)"/>
  </window>
</gui>)X";

class ClickTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(LoadScreens(kButtons)) << GUI.error;
        Away();
        Frames(1);
        Open();
    }
    void Open() {
        ASSERT_TRUE(GUI.OpenWindow("w"));
        Frames(1);
        ASSERT_EQ(GUI.top, GUI.FindWindowA("w"));
        // The parts have no model here: give each hit part a box.
        for (unsigned i = 0; i < GUI.top->controlCount; ++i)
            if (GUI.top->controls[i]->body)
                GiveBox(GUI.top->controls[i]->body, vertex(-0.2f, -0.2f, 0), vertex(0.2f, 0.2f, 0));
        Frames(1);  // the opening ends (no animations)
    }
    void Away() { PointAt(1.25f, 0.95f); }
    void At(const control* c) { PointAt(c->AbsolutePosition().x + 0.05f, c->AbsolutePosition().y + 0.05f); }

    // Runs a script of steps, one frame each: "over" (pointer onto target),
    // "off", "down" (press), "up" (release), "click" (press and release
    // before the frame), "over+down", "wait".
    void Script(control* target, const Strings& steps) {
        for (const std::string& s : steps) {
            if (s == "over" || s == "over+down") At(target);
            if (s == "off") Away();
            if (s == "down" || s == "over+down" || s == "click") driver->Press();
            if (s == "up" || s == "click") driver->Release();
            Frames(1);
        }
    }
};

TEST_F(ClickTest, PushButtonScenarios) {
    struct Case {
        const char* what;
        Strings steps;
        Strings triggers;
        unsigned finalState;
    } cases[] = {
        {"click over it", {"over", "wait", "down", "up"}, {"hs", "press", "he"}, 7},
        {"hover only", {"over", "wait", "wait"}, {"hs"}, 6},
        {"hover and leave", {"over", "wait", "off", "wait"}, {"hs", "he"}, 0},
        {"press, leave, release", {"over", "wait", "down", "off", "up"}, {"hs", "he"}, 0},
        {"press outside, come on, release", {"down", "over", "wait", "up"}, {"hs"}, 6},
        {"press and release between frames", {"over", "wait", "click", "wait"}, {"hs"}, 6},
        // A pointer that arrives and presses in one frame clicks; the wait
        // after the release hovers it again.
        {"pressed in the frame it becomes hovered", {"over+down", "up", "wait"}, {"hs", "press", "he", "hs"}, 5},
        {"held over it", {"over", "wait", "down", "wait", "wait"}, {"hs"}, 8},
    };
    ctrl_button* b = Find<ctrl_button>("w.b");
    for (const Case& c : cases) {
        Away();
        driver->Release();
        Frames(3);
        ASSERT_EQ(b->state, 0u) << c.what;
        Log().clear();
        Script(b, c.steps);
        EXPECT_EQ(LogOf("Rec"), [&] {
            Strings expected;
            for (const std::string& t : c.triggers) expected.push_back("Rec:b:" + t);
            return expected;
        }()) << c.what;
        EXPECT_EQ(b->state, c.finalState) << c.what;
    }
}

TEST_F(ClickTest, AnInactiveButtonIsNotHoveredAndStaysInactiveAcrossReopening) {
    ctrl_button* b = Find<ctrl_button>("w.b");
    Script(b, {"over", "wait"});
    Log().clear();
    b->Activate(false);
    EXPECT_EQ(b->state, 4u);
    Frames(1);
    // Dropped by the selection: OnHoverEnd, but no hover-end look.
    EXPECT_EQ(LogOf("Rec"), Strings{"Rec:b:he"});
    EXPECT_EQ(b->state, 4u);
    Script(b, {"down", "up"});
    EXPECT_EQ(LogOf("Rec:b:press"), Strings{});

    GUI.CloseActiveWindow();
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
    Open();
    // The pending state was reset on release: idle look, still flag 8.
    EXPECT_EQ(b->state, 0u);
    EXPECT_TRUE(b->HasFlags(CF_NOT_SELECTABLE));
    b->Activate(true);
    Log().clear();
    Script(b, {"over", "wait", "down", "up"});
    EXPECT_EQ(LogOf("Rec:b:press"), Strings{"Rec:b:press"});
}

TEST_F(ClickTest, ActivateWhileClosedShowsAfterOpening) {
    GUI.CloseActiveWindow();
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
    ctrl_button* b = Find<ctrl_button>("w.b");
    b->Activate(false);
    EXPECT_EQ(b->state, CS_CLOSED);
    EXPECT_EQ(b->pendingState, 4u);
    GUI.OpenWindow("w");
    Frames(1);
    EXPECT_EQ(b->state, CS_OPENING);
    Frames(1);
    EXPECT_EQ(b->state, 4u);
}

TEST_F(ClickTest, RadioButtonsSelectOnThePressAndClearTheirClass) {
    ctrl_radiobut* r1 = Find<ctrl_radiobut>("w.r1");
    ctrl_radiobut* r2 = Find<ctrl_radiobut>("w.r2");
    ctrl_radiobut* r3 = Find<ctrl_radiobut>("w.r3");
    // Members: the other radio buttons whose names start with the class;
    // the nameless one and the button "rx" are not members.
    EXPECT_EQ(r1->classMembers.count, 2u);
    EXPECT_EQ(r1->classMembers[0], r2);
    EXPECT_EQ(r1->GetSelected(), -1);

    r3->Select(true);
    Script(r2, {"over", "wait"});
    EXPECT_EQ(LogOf("Rec:r2"), Strings{});
    Script(r2, {"down"});
    EXPECT_EQ(LogOf("Rec:r2"), Strings{"Rec:r2:sel"});
    EXPECT_EQ(r2->state, 8u);
    EXPECT_EQ(r3->state, 0u);
    EXPECT_FALSE(r3->HasFlags(CF_NOT_SELECTABLE));
    EXPECT_EQ(r1->GetSelected(), 1);
    EXPECT_EQ(r2->GetSelected(), 0);
    EXPECT_EQ(r3->GetSelected(), 2);
    // Selected, it is not hovered any more and its release does not fire.
    Script(r2, {"up", "wait", "down", "up"});
    EXPECT_EQ(LogOf("Rec:r2"), Strings{"Rec:r2:sel"});
    EXPECT_EQ(GUI.top->selected, nullptr);

    // Inactive members keep their look.
    r1->Activate(false);
    r3->Select(true);
    EXPECT_EQ(r1->state, 4u);
    EXPECT_EQ(r2->state, 0u);
}

TEST_F(ClickTest, ASelectionMadeWhileClosedShowsAfterOpeningAndIsClearedByTheRelease) {
    GUI.CloseActiveWindow();
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
    ctrl_radiobut* r1 = Find<ctrl_radiobut>("w.r1");
    r1->Select(true);
    EXPECT_NE(r1->GetSelected(), 0);
    GUI.OpenWindow("w");
    Frames(1);
    EXPECT_EQ(r1->state, CS_OPENING);
    EXPECT_NE(r1->GetSelected(), 0);
    Frames(1);
    EXPECT_EQ(r1->GetSelected(), 0);

    // An inactive radio button becomes hoverable again after reopening.
    r1->Activate(false);
    GUI.CloseActiveWindow();
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20), 0);
    EXPECT_FALSE(r1->HasFlags(CF_NOT_SELECTABLE));
    Open();
    EXPECT_EQ(r1->state, 0u);
}

TEST_F(ClickTest, CheckBoxTogglesOnEachPress) {
    ctrl_check* c = Find<ctrl_check>("w.c");
    Script(c, {"over"});
    EXPECT_EQ(c->state, 4u);
    Script(c, {"down", "up", "down", "up"});
    EXPECT_EQ(LogOf("Rec:c"), (Strings{"Rec:c:hs", "Rec:c:check", "Rec:c:check"}));
    EXPECT_FALSE(c->ticked);
    Script(c, {"down", "up"});
    EXPECT_TRUE(c->ticked);
    EXPECT_EQ(c->state, 5u);
    // A ticked box keeps its look when the pointer leaves.
    Script(c, {"off"});
    EXPECT_EQ(c->state, 5u);
    EXPECT_EQ(LogOf("Rec:c:he"), Strings{"Rec:c:he"});
    Log().clear();
    c->SetValue(false);
    EXPECT_EQ(c->state, 0u);
    EXPECT_TRUE(LogOf("Rec").empty());
}

// Regression: a control hovered, pressed or dragged when its window closes
// must still finish closing, so the window is released.
TEST_F(ClickTest, AWindowClosesWhateverControlIsHoveredOrPressed) {
    struct Case {
        const char* control;
        Strings steps;
    } cases[] = {
        {"b", {"over", "wait"}},          {"b", {"over", "wait", "down"}}, {"r1", {"over", "wait"}},
        {"r2", {"over", "wait", "down"}}, {"c", {"over", "wait"}},         {"c", {"over", "down", "up"}},
    };
    for (const Case& c : cases) {
        std::string path = std::string("w.") + c.control;
        control* target = GUI.FindControl(path.c_str());
        Script(target, c.steps);
        const size_t logged = Log().size();
        ASSERT_TRUE(GUI.CloseActiveWindow());
        int frames = FramesUntil([] { return GUI.top == GUI.currentScreen; }, 20);
        EXPECT_GE(frames, 0) << path << " kept its window open";
        EXPECT_FALSE(target->IsLoaded()) << path;
        // Closing ends no hover: a hovered control's OnHoverEnd does not run.
        bool pressed = std::find(c.steps.begin(), c.steps.end(), "down") != c.steps.end();
        for (size_t i = logged; !pressed && i < Log().size(); ++i)
            EXPECT_NE(Log()[i], std::string("Rec:") + c.control + ":he") << path << ": fired on close";
        driver->Release();
        Away();
        Frames(1);
        if (GUI.top != GUI.currentScreen) return;
        Open();
    }
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

const char* kClosingWindow = R"X(<gui start_screen="s">
  <screen name="s"><probe name="bg"/></screen>
  <window name="w">
    <button name="b" OnPress="Rec(press);Close()"/>
    <probe name="slow" close_frames="10"/>
  </window>
</gui>)X";

class ClosingWindowTest : public GuiTest {};

// A button whose click closes its window does not act again while the
// window closes: clicks on it then, slow or quick (held back as the game
// does), reach nothing.
TEST_F(ClosingWindowTest, ItsButtonClickedAgainDoesNotActAgain) {
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "quick clicks, held back" : "slow clicks");
        ASSERT_TRUE(LoadScreens(kClosingWindow)) << GUI.error;
        INPUT.HoldQuickReleases(quick);
        PointAt(1.25f, 0.95f);
        Frames(1);
        ASSERT_TRUE(GUI.OpenWindow("w"));
        Frames(1);
        GiveBox(Find("w.b")->body, vertex(-0.2f, -0.2f, 0), vertex(0.2f, 0.2f, 0));
        PointAt(0.05f, 0.05f);
        Frames(3);  // opened, then hovered
        Log().clear();
        for (int click = 0; click < 12; ++click) {
            driver->Press();
            if (!quick) Frames(1);
            driver->Release();
            Frames(quick ? 2 : 1);
        }
        EXPECT_EQ(LogOf("Rec"), std::vector<std::string>{"Rec:b:press"});
        EXPECT_EQ(Stack(), std::vector<std::string>{"s"});
        GUI.Release();
        INPUT.Reset();
    }
}

const char* kDisabledAtOpening = R"X(<gui start_screen="s">
  <screen name="s">
    <button name="b" pos="0,0,0" OnPress="Rec(press)"/>
    <probe name="p" pos="1,0,0"/>
  </screen>
  <screen name="t"><probe name="bg"/></screen>
</gui>)X";

class DisabledAtOpeningTest : public GuiTest {
protected:
    void Press(ctrl_button* b) {
        if (b->body) GiveBox(b->body, vertex(-0.2f, -0.2f, 0), vertex(0.2f, 0.2f, 0));
        PointAt(0.05f, 0.05f);
        Frames(2);
        driver->Press();
        Frames(1);
        driver->Release();
        Frames(1);
        PointAt(1.25f, 0.95f);
        Frames(1);
    }
    void SwitchTo(const char* screenName) {
        ASSERT_TRUE(GUI.ChangeScreen(screenName));
        ASSERT_GE(FramesUntil([&] { return GUI.currentScreen == GUI.FindScreen(screenName); }, 20), 0) << "switching to " << screenName;
        Frames(1);
    }
};

// Disabled takes a control out of its screen's opening, running, drawing and
// release alike: one disabled when its screen opens has no parts, and
// enabling it while the screen is open does not open it. Not opened, it is
// not closed either: the screen still closes (a button asked to close while
// not loaded would only hold the close as pending and never reach closed, so
// the screen would wait for it for ever), and it opens, draws and takes
// presses with the screen's next opening, like the controls beside it.
TEST_F(DisabledAtOpeningTest, EnabledLaterItOpensWithTheScreensNextOpening) {
    ASSERT_TRUE(LoadScreens(kDisabledAtOpening)) << GUI.error;
    ctrl_button* b = Find<ctrl_button>("s.b");
    probe* p = Find<probe>("s.p");
    b->AddFlags(CF_DISABLED, 0);
    p->AddFlags(CF_DISABLED, 0);
    PointAt(1.25f, 0.95f);
    Frames(1);  // the screen opens
    ASSERT_EQ(GUI.currentScreen, GUI.FindScreen("s"));
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_FALSE(b->InDrawList());
    EXPECT_EQ(b->body, nullptr);
    EXPECT_EQ(p->Count("Load"), 0);

    b->RemoveFlags(CF_DISABLED, 0);
    p->RemoveFlags(CF_DISABLED, 0);
    Log().clear();
    Press(b);
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_FALSE(b->InDrawList());
    EXPECT_EQ(p->Count("Load"), 0);
    EXPECT_EQ(p->Count("RunIdle"), 0);
    EXPECT_EQ(LogOf("Draw:p"), Strings{});
    EXPECT_EQ(LogOf("Rec"), Strings{});

    SwitchTo("t");
    SwitchTo("s");
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_TRUE(b->InDrawList());
    EXPECT_NE(b->body, nullptr);
    EXPECT_EQ(p->Count("Load"), 1);
    EXPECT_EQ(b->state, CS_IDLE);  // opened
    Log().clear();
    Press(b);
    EXPECT_EQ(LogOf("Rec"), Strings{"Rec:b:press"});
    EXPECT_FALSE(LogOf("Draw:p").empty());
}

}  // namespace
}  // namespace guitest
