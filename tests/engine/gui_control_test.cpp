// The control base class: common attributes, base states, moving and the
// pointer position inside a part.
#include <cmath>
#include <string>
#include <vector>

#include "gui_test_support.h"

namespace guitest {
namespace {

const char* kBase = R"X(<gui start_screen="s">
  <group name="kids"><probe name="k"/></group>
  <screen name="kids"><probe name="p"/></screen>
  <screen name="s">
    <probe name="full" pos="0.5,0.25,1" rot="90z" pivot="1,1,0" scale="2" aspect="0.5" model="M" texture="T" group="kids"
           bmin="-0.5,-0.25,0" bmax="0.5,0.25,0"/>
    <probe name="bare"/>
    <probe name="screengroup" group="s"/>
  </screen>
  <window name="w"><probe name="later" pos="0.1,0.2,0.3"/></window>
</gui>)X";

class ControlBase : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(LoadScreens(kBase)) << GUI.error;
        Frames(1);
    }
};

TEST_F(ControlBase, CommonAttributesAndTheirDefaults) {
    probe* full = Find<probe>("s.full");
    EXPECT_EQ(full->pos, vertex(0.5f, 0.25f, 1));
    EXPECT_EQ(full->pivot, vertex(1, 1, 0));
    EXPECT_FLOAT_EQ(full->rot.angle, 90);
    EXPECT_FLOAT_EQ(full->scale, 2);
    EXPECT_FLOAT_EQ(full->aspect, 0.5f);
    EXPECT_STREQ(full->model, "M");
    EXPECT_STREQ(full->texture, "T");
    // "group" names a plain group, never a screen of the same name.
    EXPECT_EQ(full->childGroup, GUI.FindGroup("kids"));
    EXPECT_EQ(Find<probe>("s.screengroup")->childGroup, nullptr);

    probe* bare = Find<probe>("s.bare");
    EXPECT_EQ(bare->pos, vertex());
    EXPECT_EQ(bare->pivot, bare->pos);
    EXPECT_FLOAT_EQ(bare->scale, 1);
    EXPECT_FLOAT_EQ(bare->aspect, 1);
    EXPECT_EQ(bare->model, nullptr);
    EXPECT_EQ(bare->childGroup, nullptr);
}

TEST_F(ControlBase, ADestroyedControlIsForgottenByTheGui) {
    probe* doomed = Find<probe>("s.full");
    probe* other = Find<probe>("s.bare");
    ASSERT_NE(doomed, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(doomed->drawNode, nullptr);
    GUI.SetActiveControl(other);
    GUI.Forget(doomed);  // not the active one: that stays
    EXPECT_EQ(GUI.activeControl, other);
    EXPECT_EQ(doomed->drawNode, nullptr);
    GUI.SetActiveControl(doomed);
    GUI.Forget(doomed);
    EXPECT_EQ(GUI.activeControl, nullptr);
    // Out of the draw list: the next frames draw the others, not it.
    Log().clear();
    Frames(2);
    EXPECT_TRUE(LogOf("Draw:full").empty());
    EXPECT_EQ(LogOf("Draw:bare").size(), 2u);
}

TEST_F(ControlBase, BaseStatesEndOpeningAndClosingAtOnce) {
    control plain;
    struct Case {
        unsigned asked, stored;
    } cases[] = {{1, 0}, {2, 3}, {0, 0}, {3, 3}, {4, 4}, {8, 8}};
    for (const Case& c : cases) {
        plain.SetState(c.asked);
        EXPECT_EQ(plain.state, c.stored) << c.asked;
    }
    EXPECT_FALSE(plain.CheckSelect(nullptr));  // no body, no hit
    EXPECT_TRUE(plain.RunIfSelect());
    EXPECT_TRUE(plain.RunIfActive());
}

TEST_F(ControlBase, PointerPositionInsideAPartIsKeptOffItsEdges) {
    probe* full = Find<probe>("s.full");
    // The probe's box: 1 x 0.5 around P = (0.5, 0.25).
    struct Case {
        float x, y;
        float rx, ry;
    } cases[] = {
        {0.5f, 0.25f, 0.5f, 0.5f},    // centre
        {0.5f, 0.5f, 0.5f, 0.01f},    // top edge
        {0.5f, 0.0f, 0.5f, 0.99f},    // bottom edge
        {3.0f, 0.25f, 0.99f, 0.5f},   // far right
        {-3.0f, -3.0f, 0.01f, 0.99f}, // far off: still inside 0.01-0.99
    };
    for (const Case& c : cases) {
        VIDEO.pointer = vertex(c.x, c.y, 0);
        vertex r = full->GetSelPosition(nullptr);
        EXPECT_NEAR(r.x, c.rx, 0.002f) << c.x << "," << c.y;
        EXPECT_NEAR(r.y, c.ry, 0.002f) << c.x << "," << c.y;
        EXPECT_EQ(r.z, 0);
    }
    VIDEO.pointer = vertex(0.5f, 0.5f, 0);
    EXPECT_FALSE(full->CheckSelect(nullptr));  // on the edge is outside
    VIDEO.pointer = vertex(0.5f, 0.49f, 0);
    EXPECT_TRUE(full->CheckSelect(nullptr));
}

TEST_F(ControlBase, MovingAnUnloadedControlOnlyRecordsThePosition) {
    probe* later = Find<probe>("w.later");
    later->MoveTo(vertex(1, 1, 0));
    EXPECT_EQ(later->body, nullptr);
    ASSERT_TRUE(GUI.OpenWindow("w"));
    Frames(1);
    ASSERT_NE(later->body, nullptr);
    EXPECT_EQ(later->body->position, vertex(1, 1, 0));

    // A loaded control moves its parts and its child group.
    probe* full = Find<probe>("s.full");
    full->MoveTo(vertex(-0.5f, 0, 2));
    EXPECT_EQ(full->body->position, vertex(-0.5f, 0, 2));
    // (The path "kids.k" names the screen "kids", whose list has no "k".)
    EXPECT_EQ(GUI.FindControl("kids.k"), nullptr);
    EXPECT_EQ(GUI.FindGroup("kids")->FindControl("k")->groupOffset, vertex(-0.5f, 0, 2));
    EXPECT_EQ(GUI.FindGroup("kids")->position, vertex(-0.5f, 0, 2));
}

}  // namespace
}  // namespace guitest
