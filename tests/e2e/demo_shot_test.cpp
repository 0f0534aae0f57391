// The demo screen of the generated data on a real window: the screen and
// each of its windows draw something other than one flat colour, and the
// pointer reaches the controls through the real video state. With
// ZANTRIO_SHOT_DIR set, every shot is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include "support/data_copy.h"
#include "support/frame_shot.h"
#include "support/real_window.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datagen/png_writer.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_timer.h"
#include "engine/draw/gl/gl.h"
#include "game/triggers/gui_triggers.h"
#include "game/main.h"

namespace {

const int kWidth = 640, kHeight = 480;
using Strings = std::vector<std::string>;

class DemoShots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay()) GTEST_SKIP() << "no X display";
        std::string why;
        ASSERT_TRUE(game_.Open(kWidth, kHeight, true, "zantrio-demo", &why)) << why;
        VIDEO.referenceFrameTime = 1.0f / 35;
        PointAt(-1.3f, -0.98f);
    }

    void TearDown() override { game_.Close(); }

    // The pointer at a view position, as the host posts it.
    void PointAt(float x, float y) {
        int px = static_cast<int>((x / VIDEO.viewWidth + 0.5f) * kWidth + 0.5f);
        int py = static_cast<int>((0.5f - y / VIDEO.viewHeight) * kHeight + 0.5f);
        INPUT.SendEvent(IC_MOUSE_X, px);
        INPUT.SendEvent(IC_MOUSE_Y, py);
    }

    void Key(int code, int value) { INPUT.SendEvent(code, value); }

    // One frame of the game's loop at the reference frame time, the picture
    // read back before the swap.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            VIDEO.pointer = VIDEO.ConvertCoord(INPUT[IC_MOUSE_X], INPUT[IC_MOUSE_Y]);
            test::RealFrames(1, VIDEO.referenceFrameTime);
        }
    }

    void Click() {
        Frames(2);
        Key(IC_MOUSE1, 1);
        Frames(1);
        Key(IC_MOUSE1, 3);
        Frames(2);
    }

    void ClickAt(const vertex& at) {
        PointAt(at.x, at.y);
        Click();
    }

    template <class T>
    T* Find(const char* path) {
        return dynamic_cast<T*>(GUI.FindControl(path));
    }

    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (group* g = GUI.currentScreen; g; g = static_cast<screen*>(g)->above) names.push_back(g->name ? g->name : "?");
        return names;
    }

    // Frames until the condition holds: how many, or -1 after `limit`.
    template <class Condition>
    int FramesUntil(Condition condition, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (condition()) return i;
            Frames(1);
        }
        return -1;
    }

    vertex Centre(const char* path) {
        control* c = GUI.FindControl(path);
        area box;
        if (!c || !part::Box(c->body, &box)) return vertex(9, 9, 0);
        return box.Mid();
    }

    // Reads the frame, writes it when asked, and counts its distinct
    // colours (coarsely).
    int Shot(const char* name) {
        const std::vector<uint8_t> rgb = test::ReadFrame(kWidth, kHeight, std::string("demo_") + name);
        std::vector<bool> seen(4096, false);
        int colours = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            int key = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | rgb[i + 2] >> 4;
            if (!seen[key]) {
                seen[key] = true;
                ++colours;
            }
        }
        return colours;
    }

    test::RealGameData game_;
};

TEST_F(DemoShots, ScreenButtonsHoverAndOpenTheWindows) {
    Frames(40);
    EXPECT_GT(Shot("screen"), 20);

    ctrl_button* widgets = Find<ctrl_button>("CONTROLS.widgets");
    ASSERT_NE(widgets, nullptr);
    vertex at = Centre("CONTROLS.widgets");
    PointAt(at.x, at.y);
    Frames(10);
    EXPECT_TRUE(widgets->state == 5 || widgets->state == 6) << widgets->state;
    EXPECT_GT(Shot("screen_hover"), 20);
    Click();
    EXPECT_EQ(Stack(), (Strings{"CONTROLS", "WIDGETS_WND"}));
    Frames(30);
    Key(IC_ESCAPE, 1);
    Frames(1);
    Key(IC_ESCAPE, 3);
    EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 60), 0);

    // The link opens the other window.
    at = Centre("CONTROLS.credits");
    ASSERT_LT(at.x, 9.0f) << "the link has no text area";
    PointAt(at.x, at.y);
    Click();
    EXPECT_EQ(Stack(), (Strings{"CONTROLS", "LISTS_WND"}));
}

TEST_F(DemoShots, CountdownShowsItsLastSecondsAndStartsOver) {
    ctrl_timer* countdown = Find<ctrl_timer>("CONTROLS.countdown");
    ASSERT_NE(countdown, nullptr);
    Frames(5);
    EXPECT_TRUE(countdown->HasFlags(CF_NOT_DRAWN));
    countdown->remaining = 9.5f;
    Frames(3);
    EXPECT_FALSE(countdown->HasFlags(CF_NOT_DRAWN));
    EXPECT_GT(Shot("countdown"), 20);
    countdown->remaining = 0.01f;
    Frames(3);
    EXPECT_GT(countdown->remaining, 14.0f);
}

TEST_F(DemoShots, WidgetsAnswerTheMouseAndTheKeyboard) {
    Frames(30);
    ASSERT_TRUE(GUI.OpenWindow("WIDGETS_WND"));
    Frames(40);
    EXPECT_GT(Shot("widgets"), 20);

    // Radio buttons: the one clicked is the class's choice.
    ctrl_radiobut* medium = Find<ctrl_radiobut>("WIDGETS_WND.mode_medium");
    ASSERT_NE(medium, nullptr);
    ClickAt(Centre("WIDGETS_WND.mode_medium"));
    EXPECT_EQ(medium->GetSelected(), 0);
    ClickAt(Centre("WIDGETS_WND.mode_hard"));
    EXPECT_NE(medium->GetSelected(), 0);

    ctrl_check* sound = Find<ctrl_check>("WIDGETS_WND.sound_on");
    ASSERT_NE(sound, nullptr);
    ClickAt(Centre("WIDGETS_WND.sound_on"));
    EXPECT_TRUE(sound->ticked);

    // The slider's knob dragged three quarters along.
    ctrl_slider* volume = Find<ctrl_slider>("WIDGETS_WND.volume");
    ASSERT_NE(volume, nullptr);
    area track;
    ASSERT_TRUE(part::Box(volume->body, &track));
    PointAt(volume->thumb->position.x, volume->thumb->position.y);
    Frames(2);
    Key(IC_MOUSE1, 1);
    Frames(1);
    PointAt(track.min.x + 0.75f * (track.max.x - track.min.x), track.Mid().y);
    Frames(3);
    Key(IC_MOUSE1, 3);
    Frames(2);
    EXPECT_GT(volume->value, 0.6f);
    EXPECT_LT(volume->value, 0.9f);

    // The scroll bar's arrows step it by its jump; its knob stays on the
    // track between them.
    ctrl_scroll* pager = Find<ctrl_scroll>("WIDGETS_WND.pager");
    ASSERT_NE(pager, nullptr);
    area down, up;
    ASSERT_TRUE(part::Box(pager->downArrow, &down));
    ASSERT_TRUE(part::Box(pager->upArrow, &up));
    ClickAt(down.Mid());
    ClickAt(down.Mid());
    EXPECT_NEAR(pager->value, 0.2f, 1e-5);
    ClickAt(up.Mid());
    EXPECT_NEAR(pager->value, 0.1f, 1e-5);
    EXPECT_GT(pager->thumb->position.y, down.max.y);
    EXPECT_LT(pager->thumb->position.y, up.min.y);

    // Typing into the name field: every character fits, the caret follows.
    ctrl_edit* name = Find<ctrl_edit>("WIDGETS_WND.player_name");
    ASSERT_NE(name, nullptr);
    ClickAt(Centre("WIDGETS_WND.player_name"));
    for (char c : std::string("Ann Lee!")) {
        INPUT.SendEvent(IC_CHAR, c);
        Frames(1);
    }
    EXPECT_STREQ(name->editValue, "Ann Lee");  // "!" is not among its characters
    Key(IC_BACKSPACE, 1);
    Frames(1);
    Key(IC_BACKSPACE, 3);
    Frames(1);
    EXPECT_STREQ(name->editValue, "Ann Le");
    for (char c : std::string("eWWWWW")) {  // the field holds 12 at most
        INPUT.SendEvent(IC_CHAR, c);
        Frames(1);
    }
    EXPECT_STREQ(name->editValue, "Ann LeeWWWWW");
    area body;
    ASSERT_TRUE(part::Box(name->body, &body));
    EXPECT_LT(name->cursor->position.x, body.max.x);
    EXPECT_GT(Shot("widgets_used"), 20);

    ClickAt(Centre("WIDGETS_WND.close"));
    EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 60), 0);
}

TEST_F(DemoShots, ListRowsAreChosenAndScrolled) {
    Frames(30);
    ASSERT_TRUE(GUI.OpenWindow("LISTS_WND"));
    Frames(40);
    ctrl_list* cities = Find<ctrl_list>("LISTS_WND.cities");
    ASSERT_NE(cities, nullptr);
    area rows;
    ASSERT_TRUE(part::Box(cities->body, &rows));
    // Every row is within the hit area: the third row from the top.
    float rowHeight = (rows.max.y - rows.min.y) / 5;
    ClickAt(vertex(rows.Mid().x, rows.max.y - 2.5f * rowHeight, 0));
    EXPECT_EQ(cities->selected, 2);
    ClickAt(vertex(rows.Mid().x, rows.min.y + 0.5f * rowHeight, 0));
    EXPECT_EQ(cities->selected, 4);

    ctrl_scroll* pager = Find<ctrl_scroll>("LISTS_WND.pager");
    area down;
    ASSERT_TRUE(part::Box(pager->downArrow, &down));
    ClickAt(down.Mid());
    Frames(2);
    EXPECT_GT(cities->format.firstLine, 0);
    PointAt(rows.Mid().x, rows.max.y - 1.5f * rowHeight);
    Frames(5);
    EXPECT_GT(Shot("lists"), 20);
}

}  // namespace
