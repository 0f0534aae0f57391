// The generated screen description loads with every control the game's
// factory knows, and its controls can be hovered and clicked on the
// generated models.
#include <string>
#include <vector>

#include "engine/Res.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

class ScreenData : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(LoadDataFolder()) << GUI.error << " / " << FILESYS.error << " / " << TXT.error;
        PointAt(-1.3f, -0.98f);
        Frames(1);
    }
    // The centre of a control's body in view units.
    vertex Centre(const char* path) {
        control* c = GUI.FindControl(path);
        area box;
        if (!c || !part::Box(c->body, &box)) return vertex(9, 9, 0);
        return box.Mid();
    }
    void ClickOn(const char* path) {
        vertex at = Centre(path);
        PointAt(at.x, at.y);
        Frames(2);
        driver->Press();
        Frames(1);
        driver->Release();
        Frames(1);
    }
    bool AllSettled(group* g) {
        for (unsigned i = 0; i < g->controlCount; ++i)
            if (g->controls[i]->state == CS_OPENING) return false;
        return true;
    }
};

TEST_F(ScreenData, EveryControlLoadsWithItsParts) {
    EXPECT_EQ(std::string(GUI.error).find("Unrecognized"), std::string::npos) << GUI.error;
    EXPECT_EQ(Stack(), Strings{"CONTROLS"});
    for (unsigned i = 0; i < GUI.currentScreen->controlCount; ++i) {
        control* c = GUI.currentScreen->controls[i];
        EXPECT_TRUE(c->IsLoaded()) << c->name;
        // Controls drawn with a model of the data have their model.
        if (c->model && c->body) EXPECT_NE(c->body->model, nullptr) << c->name << ": " << c->model;
    }
    EXPECT_GE(FramesUntil([&] { return AllSettled(GUI.currentScreen); }, 60), 0);
}

TEST_F(ScreenData, ButtonsOpenAndCloseTheWindowsWithTheirAnimations) {
    ASSERT_GE(FramesUntil([&] { return AllSettled(GUI.currentScreen); }, 60), 0);
    vertex at = Centre("CONTROLS.widgets");
    PointAt(at.x, at.y);
    Frames(2);
    ctrl_button* widgets = Find<ctrl_button>("CONTROLS.widgets");
    EXPECT_TRUE(widgets->state == 5 || widgets->state == 6) << widgets->state;
    ClickOn("CONTROLS.widgets");
    EXPECT_EQ(Stack(), (Strings{"CONTROLS", "WIDGETS_WND"}));
    group* w = GUI.FindWindowA("WIDGETS_WND");
    int opening = FramesUntil([&] { return AllSettled(w); }, 60);
    EXPECT_GT(opening, 0);  // the parts have real opening animations

    // The edit field prints from its cursor box's lower-left corner, and the
    // cursor follows the end of the text.
    ctrl_edit* name = Find<ctrl_edit>("WIDGETS_WND.player_name");
    area box;
    ASSERT_TRUE(part::Box(name->cursor, &box));
    EXPECT_FLOAT_EQ(name->widthLimit, box.max.x - box.min.x);
    EXPECT_LT(name->textAnchor.x, name->AbsolutePosition().x);  // the box's left edge
    EXPECT_EQ(name->cursor->position, name->textAnchor);        // empty text
    name->SetValue("%s", "AB");
    EXPECT_NEAR(name->cursor->position.x, name->textAnchor.x + TXT.LineLength("AB", name->editFont), 1e-5);

    // Hovering, then closing while hovered still closes.
    vertex c = Centre("WIDGETS_WND.sound_on");
    PointAt(c.x, c.y);
    Frames(2);
    EXPECT_EQ(GUI.top->selected, GUI.FindControl("WIDGETS_WND.sound_on"));
    ClickOn("WIDGETS_WND.close");
    EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 60), 0);

    ClickOn("CONTROLS.lists");
    ASSERT_EQ(Stack(), (Strings{"CONTROLS", "LISTS_WND"}));
    ctrl_list* cities = Find<ctrl_list>("LISTS_WND.cities");
    ASSERT_NE(cities, nullptr);
    EXPECT_NE(cities->scrollBar, nullptr);
    EXPECT_EQ(cities->LineCount(), 10);
}

}  // namespace
}  // namespace guitest
