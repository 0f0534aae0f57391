// The generated screen description loads with every control the game's
// factory knows, and its controls can be hovered and clicked on the
// generated models.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Res.h"
#include "engine/draw/null/null_backend.h"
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

// One drawing of the GUI with only the given controls drawn (the others
// keep their place but are not drawn), counted by the backend.
draw::NullBackend::Counts DrawOnly(draw::NullBackend& backend, std::vector<control*> only) {
    std::vector<control*> held;
    for (dnode<control*>* n = GUI.drawList.head.next; n != &GUI.drawList.tail; n = n->next)
        if (std::find(only.begin(), only.end(), n->value) == only.end() && !(n->value->ownFlags & CF_NOT_DRAWN)) {
            n->value->AddFlags(CF_NOT_DRAWN, 1);
            held.push_back(n->value);
        }
    // Drawing ends by applying the queued changes; with controls held back
    // from drawing (which counts as closed) a closing window would go.
    std::vector<gui_change> queued;
    for (uint32_t i = 0; i < GUI.changes.count; ++i) queued.push_back(GUI.changes[i]);
    GUI.changes.DeleteAll();
    backend.ResetCounts();
    GUI.Draw();
    for (const gui_change& c : queued) *GUI.changes.New() = c;
    for (control* c : held) c->RemoveFlags(CF_NOT_DRAWN, 1);
    return backend.counts;
}

// While a window's frame (its panel) grows open or shrinks shut, the
// window's other controls draw inside the frame as it stands then, and the
// frame itself and the screen draw unclipped; once open, nothing is clipped.
TEST_F(ScreenData, AWindowsControlsDrawInsideItsFrameWhileItOpensAndCloses) {
    ASSERT_GE(FramesUntil([&] { return AllSettled(GUI.currentScreen); }, 60), 0);
    draw::NullBackend backend;
    draw::ScopedBackend scoped(&backend);
    VIDEO.FitViewport();
    control* panel = GUI.FindControl("WIDGETS_WND.panel");
    control* close = GUI.FindControl("WIDGETS_WND.close");
    control* stage = GUI.FindControl("CONTROLS.stage");
    ASSERT_TRUE(panel && close && stage);
    ASSERT_TRUE(GUI.OpenWindow("WIDGETS_WND"));
    Frames(1);
    ASSERT_EQ(GUI.top, GUI.FindWindowA("WIDGETS_WND"));
    area full;
    ASSERT_TRUE(part::Box(panel->body, &full));
    const float pixelsPerUnit = static_cast<float>(VIDEO.viewportWidth) / VIDEO.viewWidth;
    const float fullWidth = (full.max.x - full.min.x) * pixelsPerUnit;
    ASSERT_GT(fullWidth, 100);

    // The frame's width as its animation stands, in pixels.
    auto frameWidth = [&] { return fullWidth * panel->body->anim->ScaleAt(panel->body->frame)->x; };
    auto watch = [&](const char* phase, std::vector<float>* widths) {
        SCOPED_TRACE(phase);
        // The frame stays drawn: it is what the others are clipped to.
        draw::NullBackend::Counts alone = DrawOnly(backend, {panel});
        EXPECT_GT(alone.draws, 0u);
        EXPECT_EQ(alone.clippedDraws, 0u);
        draw::NullBackend::Counts c = DrawOnly(backend, {panel, close});
        EXPECT_GT(c.draws, alone.draws);
        EXPECT_EQ(c.clippedDraws, c.draws - alone.draws);
        EXPECT_FALSE(backend.scissorOn);  // lifted after the drawing
        EXPECT_NEAR(backend.scissor[2], frameWidth(), 2.0f);
        widths->push_back(static_cast<float>(backend.scissor[2]));
        c = DrawOnly(backend, {panel, stage});
        EXPECT_GT(c.draws, alone.draws);
        EXPECT_EQ(c.clippedDraws, 0u);
    };
    std::vector<float> opening;
    for (int i = 0; i < 60 && panel->state == CS_OPENING; ++i) {
        watch("opening", &opening);
        Frames(1);
    }
    ASSERT_GE(opening.size(), 4u);
    EXPECT_LT(opening.front(), fullWidth / 5);
    for (size_t i = 1; i < opening.size(); ++i) EXPECT_GE(opening[i], opening[i - 1]) << i;

    // Open: drawn as before, no scissor at all.
    ASSERT_GE(FramesUntil([&] { return AllSettled(GUI.top); }, 60), 0);
    draw::NullBackend::Counts open = DrawOnly(backend, {panel, close});
    EXPECT_GT(open.draws, 1u);
    EXPECT_EQ(open.clippedDraws, 0u);
    EXPECT_EQ(open.scissors, 0u);

    ASSERT_TRUE(GUI.CloseActiveWindow());
    Frames(1);
    std::vector<float> closing;
    for (int i = 0; i < 60 && GUI.top != GUI.currentScreen; ++i) {
        ASSERT_TRUE(panel->state == CS_CLOSING || panel->state == CS_CLOSED) << panel->state;
        watch("closing", &closing);
        Frames(1);
    }
    ASSERT_EQ(GUI.top, GUI.currentScreen);
    ASSERT_GE(closing.size(), 4u);
    for (size_t i = 1; i < closing.size(); ++i) EXPECT_LE(closing[i], closing[i - 1]) << i;
    EXPECT_LT(closing.back(), fullWidth / 5);
}

}  // namespace
}  // namespace guitest
