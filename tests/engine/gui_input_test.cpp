// The frame's input step (hover selection, the active control), flags
// through child groups, and the draw order.
#include <string>
#include <vector>

#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

const char* kHover = R"X(<gui start_screen="s">
  <group name="kids">
    <probe name="k1" bmin="-0.05,-0.05,0" bmax="0.05,0.05,0"/>
    <probe name="k2"/>
  </group>
  <screen name="s">
    <probe name="front" pos="0,0,1" bmin="-0.2,-0.2,0" bmax="0.2,0.2,0" close_frames="1000"/>
    <probe name="back" pos="0,0,0" bmin="-0.3,-0.3,0" bmax="0.3,0.3,0" take_input="1"/>
    <probe name="parent" pos="-1,0.5,0" bmin="-0.2,-0.2,0" bmax="0.2,0.2,0" group="kids"/>
  </screen>
  <window name="over" pos="0.9,0,0"><probe name="w" bmin="-0.1,-0.1,0" bmax="0.1,0.1,0"/></window>
  <window name="see" check_screen="1" pos="0.9,0,0"><probe name="w" bmin="-0.1,-0.1,0" bmax="0.1,0.1,0"/></window>
</gui>)X";

class GuiInput : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(LoadScreens(kHover)) << GUI.error;
        PointAt(1.2f, -0.9f);  // over nothing
        Frames(1);
        front = Find<probe>("s.front");
        back = Find<probe>("s.back");
        parent = Find<probe>("s.parent");
        k1 = Find<probe>("kids.k1");
        k2 = Find<probe>("kids.k2");
    }
    probe *front, *back, *parent, *k1, *k2;
};

TEST_F(GuiInput, TheFirstControlUnderThePointerIsHoveredAndNotRunIdle) {
    PointAt(0, 0);
    Frames(1);
    EXPECT_EQ(GUI.currentScreen->selected, front);
    EXPECT_EQ(front->Count("SetSelect"), 1);
    EXPECT_EQ(front->calls.back(), "RunIfSelect");
    int idleRuns = front->Count("RunIdle");
    Frames(3);
    EXPECT_EQ(front->Count("RunIdle"), idleRuns);
    EXPECT_EQ(front->Count("RunIfSelect"), 4);
    EXPECT_EQ(front->Count("SetSelect"), 1);
    // Leaving it lets it go and runs it idle again.
    PointAt(1.2f, -0.9f);
    Frames(1);
    EXPECT_EQ(GUI.currentScreen->selected, nullptr);
    EXPECT_EQ(front->Count("SetIdle"), 1);
    EXPECT_EQ(front->calls.back(), "RunIdle");
}

TEST_F(GuiInput, ControlsOpeningOrClosingAreSkippedSoTheOneBehindIsHovered) {
    PointAt(0, 0);
    for (unsigned s : {CS_OPENING, CS_CLOSING, CS_CLOSED}) {
        Frames(1);
        ASSERT_EQ(GUI.currentScreen->selected, front);
        front->state = s;
        front->closingLeft = 1000;
        Frames(1);
        EXPECT_EQ(GUI.currentScreen->selected, back) << "state " << s;
        EXPECT_EQ(front->Count("SetIdle"), static_cast<int>(s)) << "state " << s;
        front->state = CS_IDLE;
    }
    // Flags 2, 8 and 16 skip it as well; 32 (not drawn) does not.
    for (unsigned flag : {CF_DISABLED, CF_NOT_SELECTABLE, CF_HIDDEN, CF_NOT_DRAWN}) {
        front->AddFlags(flag, 0);
        Frames(1);
        EXPECT_EQ(GUI.currentScreen->selected, flag == CF_NOT_DRAWN ? front : back) << "flag " << flag;
        front->RemoveFlags(flag, 0);
    }
}

TEST_F(GuiInput, APressTakesTheInputAndRunIfActiveStartsNextFrame) {
    PointAt(0.25f, 0.25f);  // over back only
    Frames(1);
    ASSERT_EQ(GUI.currentScreen->selected, back);
    driver->Press();
    Frames(1);
    EXPECT_EQ(GUI.activeControl, back);
    EXPECT_EQ(GUI.currentScreen->selected, nullptr);
    EXPECT_EQ(back->Count("SetActive"), 1);
    EXPECT_EQ(back->Count("RunIfActive"), 0);
    Frames(1);
    EXPECT_EQ(back->Count("RunIfActive"), 1);
    // The active control under the pointer is not hovered again.
    EXPECT_EQ(back->Count("SetSelect"), 1);
    EXPECT_EQ(GUI.currentScreen->selected, nullptr);
    // When it lets go it gets SetIdle and the GUI has no active control.
    int idles = back->Count("SetIdle");
    back->keepActive = false;
    Frames(1);
    EXPECT_EQ(GUI.activeControl, nullptr);
    EXPECT_EQ(back->Count("SetIdle"), idles + 1);
}

// The pointer may move on between a press and the frame that sees it: the
// press goes to the control where it was made, and the pointer is where it
// moved to again for the next frame.
TEST_F(GuiInput, APressIsHitTestedWhereItWasMade) {
    struct Case {
        const char* name;
        float pressX, pressY, thenX, thenY;
        bool taken;  // back, which takes a press, becomes the active control
    } cases[] = {
        {"pressed over back, moved off", 0.25f, 0.25f, 1.2f, -0.9f, true},
        {"pressed off, moved over back", 1.2f, -0.9f, 0.25f, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointAt(c.pressX, c.pressY);
        Frames(1);
        driver->Press();
        PointAt(c.thenX, c.thenY);
        Frames(1);
        EXPECT_EQ(GUI.activeControl, c.taken ? back : nullptr);
        EXPECT_NEAR(VIDEO.pointer.x, c.thenX, 0.01f);
        EXPECT_NEAR(VIDEO.pointer.y, c.thenY, 0.01f);
        driver->Release();
        back->keepActive = false;
        Frames(2);
        back->keepActive = true;
        ASSERT_EQ(GUI.activeControl, nullptr);
    }
}

TEST_F(GuiInput, SetActiveControlSwapsIdleAndActive) {
    GUI.SetActiveControl(front);
    GUI.SetActiveControl(front);
    EXPECT_EQ(front->Count("SetActive"), 1);
    GUI.SetActiveControl(back);
    EXPECT_EQ(front->Count("SetIdle"), 1);
    EXPECT_EQ(back->Count("SetActive"), 1);
    GUI.SetActiveControl(nullptr);
    EXPECT_EQ(back->Count("SetIdle"), 1);
    EXPECT_EQ(GUI.activeControl, nullptr);
}

TEST_F(GuiInput, OnlyACheckScreenWindowLeavesTheScreenSelectable) {
    for (const char* name : {"over", "see"}) {
        ASSERT_TRUE(GUI.OpenWindow(name));
        Frames(1);
        probe* w = static_cast<probe*>(GUI.FindWindowA(name)->controls[0]);
        PointAt(0.9f, 0);
        Frames(1);
        EXPECT_EQ(GUI.top->selected, w) << name;
        PointAt(0, 0);
        Frames(1);
        EXPECT_EQ(GUI.top->selected, nullptr) << name;
        EXPECT_EQ(GUI.currentScreen->selected, std::string(name) == "see" ? front : nullptr) << name;
        ASSERT_TRUE(GUI.CloseActiveWindow());
        ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }), 0);
    }
}

TEST_F(GuiInput, ChildGroupsOpenRunAndHideWithTheirControl) {
    // The child group opened with its owner, at the owner's position.
    EXPECT_TRUE(k1->IsLoaded());
    EXPECT_EQ(k1->groupOffset, vertex(-1, 0.5f, 0));
    // Its controls are hovered through the owner.
    PointAt(-1, 0.5f);
    Frames(1);
    EXPECT_EQ(GUI.currentScreen->selected, parent);
    EXPECT_EQ(GUI.FindGroup("kids")->selected, k1);

    struct Case {
        unsigned flags, mode;
        bool childHidden;
    } cases[] = {{CF_HIDDEN, 1, false}, {CF_HIDDEN, 0, true}};
    for (const Case& c : cases) {
        parent->AddFlags(c.flags, c.mode);
        EXPECT_EQ(k2->HasFlags(CF_HIDDEN), c.childHidden) << "mode " << c.mode;
        EXPECT_EQ(k2->ownFlags & CF_HIDDEN, 0u);
        parent->RemoveFlags(c.flags, c.mode);
        EXPECT_FALSE(k2->HasFlags(CF_HIDDEN));
    }
    // A child's own bits survive its owner showing it again.
    k2->AddFlags(CF_NOT_DRAWN, 1);
    parent->AddFlags(CF_NOT_DRAWN, 0);
    parent->RemoveFlags(CF_NOT_DRAWN, 0);
    EXPECT_TRUE(k2->HasFlags(CF_NOT_DRAWN));
    k2->RemoveFlags(CF_NOT_DRAWN, 1);

    // Hidden owners are not run, and neither are their child groups.
    parent->AddFlags(CF_HIDDEN, 0);
    int runs = k2->Count("RunIdle");
    Log().clear();
    Frames(2);
    EXPECT_EQ(k2->Count("RunIdle"), runs);
    EXPECT_EQ(LogOf("Draw:k"), Strings{});
    parent->RemoveFlags(CF_HIDDEN, 0);
    Frames(1);
    EXPECT_EQ(k2->Count("RunIdle"), runs + 1);
}

TEST_F(GuiInput, ChangeGroupTakesBackExactlyWhatItGave) {
    parent->AddFlags(CF_NOT_SELECTABLE, 0);
    EXPECT_TRUE(k1->HasFlags(CF_NOT_SELECTABLE));
    k1->AddFlags(CF_HIDDEN, 2);  // given by someone else
    parent->ChangeGroup(nullptr);
    EXPECT_FALSE(k1->HasFlags(CF_NOT_SELECTABLE));
    EXPECT_FALSE(k1->IsLoaded());
    EXPECT_FALSE(k1->InDrawList());
    EXPECT_EQ(parent->childGroup, nullptr);
    parent->ChangeGroup(GUI.FindGroup("kids"));
    EXPECT_TRUE(k1->IsLoaded());
    EXPECT_TRUE(k1->HasFlags(CF_NOT_SELECTABLE));
    EXPECT_FALSE(k1->HasFlags(CF_LOADED & k1->inheritedFlags));
}

TEST_F(GuiInput, HiddenControlsOpenStraightIntoIdle) {
    ASSERT_TRUE(GUI.OpenWindow("over"));
    probe* w = static_cast<probe*>(GUI.FindWindowA("over")->controls[0]);
    w->AddFlags(CF_HIDDEN, 0);
    Frames(1);
    EXPECT_EQ(w->Count("SetState0"), 1);
    EXPECT_EQ(w->Count("SetState1"), 0);
}

TEST_F(GuiInput, AControlHiddenWhileItOpensIsOpenedAtOnce) {
    // Hidden, a control is neither run nor drawn, so nothing would end an
    // opening under way: it opens at once, as one hidden from the start.
    front->state = CS_OPENING;
    k1->state = CS_OPENING;
    back->state = 5;
    front->AddFlags(CF_HIDDEN, 0);
    EXPECT_EQ(front->state, CS_IDLE);
    EXPECT_EQ(front->Count("SetState0"), 1);
    // Through the child group, as an inherited flag.
    parent->AddFlags(CF_HIDDEN, 0);
    EXPECT_EQ(k1->state, CS_IDLE);
    EXPECT_EQ(k1->Count("SetState0"), 1);
    // Other states are left alone; a control hidden already is not asked again.
    back->AddFlags(CF_HIDDEN, 1);
    EXPECT_EQ(back->state, 5u);
    front->state = CS_OPENING;
    front->AddFlags(CF_HIDDEN, 1);
    EXPECT_EQ(front->Count("SetState0"), 1);
    front->state = CS_IDLE;
    // A control not loaded keeps its state for the next opening.
    probe* w = static_cast<probe*>(GUI.FindWindowA("over")->controls[0]);
    w->state = CS_OPENING;
    w->AddFlags(CF_HIDDEN, 0);
    EXPECT_EQ(w->state, CS_OPENING);
    EXPECT_EQ(w->Count("SetState0"), 0);
    // Shown again it is idle, with no opening of its own.
    front->RemoveFlags(CF_HIDDEN, 0);
    Frames(2);
    EXPECT_EQ(front->state, CS_IDLE);
    EXPECT_EQ(front->Count("SetState1"), 1);  // the screen's own opening only
}

TEST_F(GuiInput, DrawOrderIsByDepthThenByOpening) {
    GUI.Release();
    FILESYS.Release();
    ASSERT_TRUE(LoadScreens(R"X(<gui start_screen="s">
      <screen name="s">
        <probe name="a" pos="0,0,0.5"/><probe name="b" pos="0,0,0.25"/>
        <probe name="c" pos="0,0,0.5"/><probe name="d" pos="0,0,-1"/>
      </screen>
      <window name="w" pos="0,0,0.5"><probe name="e" pos="0,0,0.25"/><probe name="f" pos="0,0,-0.25"/></window>
    </gui>)X")) << GUI.error;
    Frames(1);
    Log().clear();
    Frames(1);
    EXPECT_EQ(LogOf("Draw"), (Strings{"Draw:d", "Draw:b", "Draw:a", "Draw:c"}));
    GUI.OpenWindow("w");
    Frames(1);
    Log().clear();
    // Moving a control does not change its place in the order.
    Find<probe>("s.d")->MoveTo(vertex(0, 0, 5));
    Frames(1);
    // e at 0.75 goes after a and c; f at 0.25 after b.
    EXPECT_EQ(LogOf("Draw"), (Strings{"Draw:d", "Draw:b", "Draw:f", "Draw:a", "Draw:c", "Draw:e"}));
    // Flags 2, 16 and 32 keep a control from drawing; 4 keeps it out of the list.
    Find<probe>("s.a")->AddFlags(CF_NOT_DRAWN, 0);
    Find<probe>("s.b")->AddFlags(CF_HIDDEN, 0);
    Log().clear();
    Frames(1);
    EXPECT_EQ(LogOf("Draw"), (Strings{"Draw:d", "Draw:f", "Draw:c", "Draw:e"}));
}

TEST_F(GuiInput, ControlsOutsideTheDrawListStayOutWhenFlag4ChangesLater) {
    GUI.OpenWindow("over");
    probe* w = static_cast<probe*>(GUI.FindWindowA("over")->controls[0]);
    w->AddFlags(CF_NO_DRAWLIST, 1);
    Frames(1);
    EXPECT_FALSE(w->InDrawList());
    // Clearing flag 4 while open does not put it in the list, and the
    // release does not try to take it out of a list it is not in.
    w->RemoveFlags(CF_NO_DRAWLIST, 1);
    GUI.CloseActiveWindow();
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }), 0);
    EXPECT_FALSE(w->InDrawList());
    // A control that was in the list leaves it even if flag 4 came later.
    GUI.OpenWindow("over");
    Frames(1);
    EXPECT_TRUE(w->InDrawList());
    w->AddFlags(CF_NO_DRAWLIST, 1);
    GUI.CloseActiveWindow();
    ASSERT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }), 0);
    EXPECT_FALSE(w->InDrawList());
    for (dnode<control*>* n = GUI.drawList.head.next; n != &GUI.drawList.tail; n = n->next) EXPECT_NE(n->value, w);
}

}  // namespace
}  // namespace guitest
