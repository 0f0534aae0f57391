// The generic screen actions of the in-game vocabulary, through the GUI's own
// trigger compiler and the real frame loop on the fake platform: small screen
// files for the stack and the timers, and the generated demo screen for the
// clicks, typing and quitting a player does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_timer.h"
#include "support/data_copy.h"
#include "engine/gui_test_support.h"
#include "game/Game.h"
#include "game/triggers/gui_triggers.h"
#include "game/controls/control_kinds.h"
#include "game/main.h"
#include "support/frame_driver.h"

namespace {

using Strings = std::vector<std::string>;
using guitest::TempFolder;

const uint32_t kHostA = 0, kHostEscape = 53;

// Two screens and two windows of controls without 3D parts: their opening
// and closing take no frames, so the stack settles in one frame.
const char* const kScreens = R"xml(<gui start_screen="MAIN">
  <screen name="MAIN">
    <timer name="delay" value="0.25" auto="false" OnEnd="OpenWindow(POPUP)"/>
    <key name="hot" value="57"/>
  </screen>
  <screen name="OTHER" start_window="POPUP">
    <timer name="clock" value="3"/>
  </screen>
  <window name="POPUP">
    <timer name="wait" value="5" auto="false"/>
    <key name="escape" value="1" OnPress="CloseWindow()"/>
  </window>
  <window name="SECOND">
    <timer name="wait" value="5" auto="false"/>
  </window>
</gui>)xml";

class GuiTriggers : public ::testing::Test {
protected:
    void SetUp() override {
        GUI.Release();
        TXT.Release();
        GAME.quit = false;
        driver = new test::FrameDriver();
    }
    void TearDown() override {
        GUI.Release();
        TXT.Release();
        RES.Release();
        FILESYS.Release();
        if (!oldFolder.empty() && chdir(oldFolder.c_str()) != 0) perror("chdir");
        delete driver;
        INPUT.Reset();
        GAME.quit = false;
    }

    bool LoadScreens(const std::string& xml) {
        std::string table = "<files res_path=\"" + (folder / "") + "\"><group path=\"\">";
        table += "<file label=\"GUI\" path=\"gui.xml\"/></group></files>";
        if (!folder.Write("Zantrio.xml", table) || !folder.Write("gui.xml", xml)) return false;
        if (!FILESYS.Init((folder / "Zantrio.xml").c_str())) return false;
        LoadTriggers();
        if (!GUI.Load(NewControl)) return false;
        driver->Step();
        return true;
    }

    // Compiles a trigger text as the screen loader does and runs it.
    bool Run(const char* text, void* sender = nullptr) {
        gui_trigger* t = GUI.CreateTrigger(text);
        bool result = t->Execute(sender);
        delete t;
        return result;
    }

    Strings Stack() const {
        Strings names;
        for (group* g = GUI.currentScreen; g; g = static_cast<screen*>(g)->above) names.push_back(g->name);
        return names;
    }

    template <class F>
    int FramesUntil(F done, int limit = 200) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            driver->Step();
        }
        return -1;
    }

    TempFolder folder;
    std::string oldFolder;
    test::FrameDriver* driver = nullptr;
};

TEST_F(GuiTriggers, EveryNameResolvesOnlyOnceRegistered) {
    const char* const names[] = {"CloseWindow",  "OpenWindow",       "ChangeScreen", "ChangeWindow",
                                 "StartTimer",   "SetActiveControl", "ExitGame"};
    for (const char* name : names) EXPECT_EQ(*GUI.triggers[name], nullptr) << name;
    LoadTriggers();
    for (const char* name : names) {
        EXPECT_NE(*GUI.triggers[name], nullptr) << name;
        gui_trigger* t = GUI.CreateTrigger((std::string(name) + "(x)").c_str());
        EXPECT_EQ(t->CallCount(), 1u) << name;
        delete t;
    }
}

TEST_F(GuiTriggers, WindowAndScreenActionsDriveTheStack) {
    ASSERT_TRUE(LoadScreens(kScreens)) << GUI.error;
    ASSERT_EQ(Stack(), Strings{"MAIN"});

    EXPECT_TRUE(Run("OpenWindow(POPUP)"));
    driver->Step();
    EXPECT_EQ(Stack(), (Strings{"MAIN", "POPUP"}));

    EXPECT_TRUE(Run("ChangeWindow(SECOND)"));
    driver->Step();
    EXPECT_EQ(Stack(), (Strings{"MAIN", "SECOND"}));

    EXPECT_TRUE(Run("CloseWindow()"));
    driver->Step();
    EXPECT_EQ(Stack(), Strings{"MAIN"});

    // A screen with a start window opens both in the same pass.
    EXPECT_TRUE(Run("ChangeScreen(OTHER)"));
    driver->Step();
    EXPECT_EQ(Stack(), (Strings{"OTHER", "POPUP"}));

    // The window's own hot key closes it through the registered handler.
    driver->KeyDown(kHostEscape, 27);
    driver->Step();
    driver->KeyUp(kHostEscape);
    driver->Step();
    EXPECT_EQ(Stack(), Strings{"OTHER"});
}

TEST_F(GuiTriggers, AFailedActionStopsTheRestOfItsTriggerAndChangesNothing) {
    ASSERT_TRUE(LoadScreens(kScreens)) << GUI.error;
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"OpenWindow(NOPE);ExitGame()", "Window <NOPE> not found"},
        {"OpenWindow();ExitGame()", "Window <> not found"},
        {"OpenWindow(MAIN);ExitGame()", "Window <MAIN> not found"},  // a screen is no window
        {"ChangeScreen(NOPE);ExitGame()", "Screen <NOPE> not found"},
        {"ChangeScreen();ExitGame()", "Screen <> not found"},
        {"CloseWindow();ExitGame()", "Cannot close the screen"},
        {"ChangeWindow(SECOND);ExitGame()", "Cannot close the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GUI.error[0] = 0;
        EXPECT_FALSE(Run(c.text));
        EXPECT_STREQ(GUI.error, c.error);
        EXPECT_FALSE(GAME.quit);
        EXPECT_EQ(GUI.changes.count, 0u);
        driver->Steps(2);
        EXPECT_EQ(Stack(), Strings{"MAIN"});
    }
    // The same calls that succeed let the rest run.
    EXPECT_TRUE(Run("OpenWindow(POPUP);ExitGame()"));
    EXPECT_TRUE(GAME.quit);
}

TEST_F(GuiTriggers, StartTimerReloadsTheCountdownWhichThenFires) {
    ASSERT_TRUE(LoadScreens(kScreens)) << GUI.error;
    ctrl_timer* delay = dynamic_cast<ctrl_timer*>(GUI.FindControl("MAIN.delay"));
    ASSERT_NE(delay, nullptr);
    ASSERT_EQ(delay->remaining, 0.0f);  // "auto" false: not running yet

    EXPECT_TRUE(Run("StartTimer(MAIN.delay)"));
    EXPECT_EQ(delay->remaining, delay->period);
    EXPECT_TRUE(delay->HasFlags(CF_NOT_DRAWN));

    // Starting a running timer starts it over.
    driver->Steps(5);
    EXPECT_LT(delay->remaining, delay->period);
    EXPECT_TRUE(Run("StartTimer(MAIN.delay)"));
    EXPECT_EQ(delay->remaining, delay->period);

    // 0.25 s in frames of 1/60 s: its OnEnd opens the window in the 15th
    // or 16th frame (the step is summed in single precision).
    const int frames = FramesUntil([] { return GUI.top != GUI.currentScreen; }, 60);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(Stack(), (Strings{"MAIN", "POPUP"}));
}

TEST_F(GuiTriggers, PathsThatNameNoLoadedControlChangeNothing) {
    ASSERT_TRUE(LoadScreens(kScreens)) << GUI.error;
    ctrl_timer* delay = dynamic_cast<ctrl_timer*>(GUI.FindControl("MAIN.delay"));
    ctrl_timer* closed = dynamic_cast<ctrl_timer*>(GUI.FindControl("SECOND.wait"));
    control* hot = GUI.FindControl("MAIN.hot");
    ASSERT_TRUE(delay && closed && hot);
    const unsigned hotFlags = hot->Flags();
    const char* const paths[] = {"()", "(MAIN)", "(MAIN.)", "(.delay)", "(MAIN.nothing)", "(NOWHERE.delay)",
                                 "(MAIN.hot)"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        GAME.quit = false;
        // StartTimer starts only a timer; the rest of the trigger runs.
        EXPECT_TRUE(Run(("StartTimer" + std::string(path) + ";ExitGame()").c_str()));
        EXPECT_TRUE(GAME.quit);
        EXPECT_EQ(delay->remaining, 0.0f);
        EXPECT_EQ(hot->Flags(), hotFlags);
        // SetActiveControl: nothing but the control named, when loaded.
        if (strcmp(path, "(MAIN.hot)") == 0) continue;
        EXPECT_TRUE(Run(("SetActiveControl" + std::string(path)).c_str()));
        EXPECT_EQ(GUI.activeControl, nullptr);
    }

    // Taking the input needs the control loaded: a control of a window that
    // is not open is refused, and the active control stays.
    EXPECT_TRUE(Run("SetActiveControl(SECOND.wait)"));
    EXPECT_EQ(GUI.activeControl, nullptr);
    EXPECT_TRUE(Run("SetActiveControl(MAIN.hot)"));
    EXPECT_EQ(GUI.activeControl, hot);
    EXPECT_TRUE(Run("SetActiveControl(SECOND.wait)"));
    EXPECT_EQ(GUI.activeControl, hot);
}

// ---------------------------------------------------------------------------
// The demo screen of the generated data, with the game's factory and these
// handlers in place of any test handler.

class DemoScreenTriggers : public GuiTriggers {
protected:
    void SetUp() override {
        GuiTriggers::SetUp();
        ASSERT_TRUE(test::CopyDemoData(folder / ""));
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        oldFolder = cwd;
        ASSERT_EQ(chdir((folder / "").c_str()), 0);
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init()) << RES.error;
        ASSERT_TRUE(TXT.Load()) << TXT.error;
        LoadTriggers();
        ASSERT_TRUE(GUI.Load(NewControl)) << GUI.error;
        PointAt(-1.3f, -0.98f);
        driver->Step();
        ASSERT_EQ(Stack(), Strings{"CONTROLS"});
        ASSERT_GE(FramesUntil([] { return Settled(GUI.currentScreen); }, 120), 0);
    }
    static bool Settled(group* g) {
        for (unsigned i = 0; i < g->controlCount; ++i)
            if (g->controls[i]->state == CS_OPENING) return false;
        return true;
    }
    void PointAt(float x, float y) {
        int px = static_cast<int>((x / VIDEO.viewWidth + 0.5f) * static_cast<float>(VIDEO.windowWidth) + 0.5f);
        int py = static_cast<int>((0.5f - y / VIDEO.viewHeight) * static_cast<float>(VIDEO.windowHeight) + 0.5f);
        driver->MoveMouse(px, py);
    }
    void ClickOn(const char* path) {
        control* c = GUI.FindControl(path);
        area box;
        ASSERT_TRUE(c && part::Box(c->body, &box)) << path;
        PointAt(box.Mid().x, box.Mid().y);
        driver->Steps(2);
        driver->Press();
        driver->Step();
        driver->Release();
        driver->Step();
    }
    void Key(uint32_t hostKey, char typed) {
        driver->KeyDown(hostKey, static_cast<uint8_t>(typed));
        driver->Step();
        driver->KeyUp(hostKey);
        driver->Step();
    }
};

TEST_F(DemoScreenTriggers, ButtonsOpenAndCloseWindowsTypingGoesToTheActiveFieldAndQuitEndsTheGame) {
    ClickOn("CONTROLS.widgets");
    EXPECT_EQ(Stack(), (Strings{"CONTROLS", "WIDGETS_WND"}));
    group* widgets = GUI.FindWindowA("WIDGETS_WND");
    ASSERT_GE(FramesUntil([&] { return Settled(widgets); }, 120), 0);

    // The field takes the typing once a trigger hands it the input.
    ctrl_edit* name = dynamic_cast<ctrl_edit*>(GUI.FindControl("WIDGETS_WND.player_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(Run("SetActiveControl(WIDGETS_WND.player_name)"));
    EXPECT_EQ(GUI.activeControl, name);
    for (char c : std::string("Ann")) Key(kHostA, c);
    EXPECT_STREQ(name->editValue, "Ann");

    ClickOn("WIDGETS_WND.close");
    EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 120), 0);
    EXPECT_FALSE(GAME.quit);

    // The other window closes on its hot key.
    ClickOn("CONTROLS.lists");
    EXPECT_EQ(Stack(), (Strings{"CONTROLS", "LISTS_WND"}));
    ASSERT_GE(FramesUntil([] { return Settled(GUI.top); }, 120), 0);
    Key(kHostEscape, 27);
    EXPECT_GE(FramesUntil([] { return GUI.top == GUI.currentScreen; }, 120), 0);
    EXPECT_FALSE(GAME.quit);

    ClickOn("CONTROLS.quit");
    EXPECT_TRUE(GAME.quit);
}

TEST_F(DemoScreenTriggers, EscapeOnTheScreenEndsTheGame) {
    Key(kHostEscape, 27);
    EXPECT_TRUE(GAME.quit);
}

}  // namespace
