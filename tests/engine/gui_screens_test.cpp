// Loading the screen file, the window stack and the change queue.
#include <string>
#include <vector>

#include "engine/gui/ctrl_edit.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using Strings = std::vector<std::string>;

const char* kTwoScreens = R"X(<gui start_screen="main" OnStart="Rec(start)">
  <screen name="main" OnOpen="Rec(open main)" OnClose="Rec(close main)">
    <probe name="slow" close_frames="3"/>
    <probe name="quick"/>
  </screen>
  <screen name="other" start_window="w1" OnOpen="Rec(open other)" OnClose="Rec(close other)">
    <probe name="p"/>
  </screen>
  <window name="w1" pos="0.5,0,1" OnOpen="Rec(open w1)" OnClose="Rec(close w1)">
    <probe name="p" close_frames="2"/>
  </window>
  <window name="w2" OnOpen="Rec(open w2)" OnClose="Rec(close w2)">
    <probe name="p"/>
  </window>
  <window name="main" check_screen="no"><probe name="slow"/></window>
</gui>)X";

class GuiScreens : public GuiTest {};

TEST_F(GuiScreens, LoadQueuesTheStartScreenAndRunsOnStartAtOnce) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    EXPECT_EQ(Log(), Strings{"Rec:-:start"});
    EXPECT_EQ(GUI.top, nullptr);
    probe* slow = Find<probe>("main.slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_FALSE(slow->IsLoaded());
    EXPECT_EQ(slow->calls, Strings{"Init"});

    Frames(1);
    EXPECT_EQ(Stack(), Strings{"main"});
    EXPECT_TRUE(slow->IsLoaded());
    EXPECT_TRUE(slow->InDrawList());
    EXPECT_EQ(LogOf("Rec"), (Strings{"Rec:-:start", "Rec:main:open main"}));
    // The presence of check_screen sets it, whatever its value.
    EXPECT_TRUE(static_cast<window*>(GUI.windows[2])->checkScreen);
    EXPECT_FALSE(static_cast<window*>(GUI.windows[0])->checkScreen);
    EXPECT_EQ(GUI.windows[0]->position, vertex(0.5f, 0, 1));
}

TEST_F(GuiScreens, LoadFailuresNameTheirCause) {
    struct Case {
        const char* xml;
        const char* message;
    } cases[] = {
        {"<gui start_screen=\"s\"><screen name=\"s\"></gui>", "GUI: (1,"},
        {"<gui start_screen=\"s\"><screen name=\"s\"/><menu name=\"m\"/></gui>",
         "Unrecognized gui environment: <menu>"},
        {"<gui start_screen=\"s\"><screen name=\"s\"><gizmo name=\"g\"/></screen></gui>",
         "Unrecognized gui control: <gizmo>"},
        {"<gui start_screen=\"nowhere\"><screen name=\"s\"/></gui>", "Screen <nowhere> not found"},
        {"<gui><screen name=\"s\"/></gui>", "Screen <> not found"},
    };
    for (const Case& c : cases) {
        GUI.Release();
        FILESYS.Release();
        EXPECT_FALSE(LoadScreens(c.xml)) << c.xml;
        EXPECT_EQ(std::string(GUI.error).find(c.message), 0u) << GUI.error << " for " << c.xml;
    }
}

TEST_F(GuiScreens, FileTableMessagesReachTheGuiError) {
    // No "GUI" label at all.
    ASSERT_TRUE(folder.Write("Zantrio.xml", "<files><group path=\"\"><file label=\"X\" path=\"x\"/></group></files>"));
    ASSERT_TRUE(FILESYS.Init((folder / "Zantrio.xml").c_str()));
    EXPECT_FALSE(GUI.Load(TestFactory));
    EXPECT_STREQ(GUI.error, FILESYS.error);
    EXPECT_NE(std::string(GUI.error).find("GUI"), std::string::npos) << GUI.error;

    // A label whose file is missing.
    std::string table = "<files res_path=\"" + (folder / "") +
                        "\"><group path=\"\"><file label=\"GUI\" path=\"absent.xml\"/></group></files>";
    ASSERT_TRUE(folder.Write("Zantrio.xml", table));
    ASSERT_TRUE(FILESYS.Init((folder / "Zantrio.xml").c_str()));
    EXPECT_FALSE(GUI.Load(TestFactory));
    EXPECT_STREQ(GUI.error, FILESYS.error);
    EXPECT_NE(GUI.error[0], 0);
}

TEST_F(GuiScreens, TooManyEnvironmentsOrControlsFailTheLoad) {
    std::string groups = "<gui start_screen=\"s\"><screen name=\"s\"/>";
    for (int i = 0; i < 512; ++i) groups += "<group name=\"g" + std::to_string(i) + "\"/>";
    groups += "</gui>";
    EXPECT_FALSE(LoadScreens(groups));
    EXPECT_STREQ(GUI.error, "Too many gui groups: <g511>");

    GUI.Release();
    FILESYS.Release();
    std::string crowded = "<gui start_screen=\"s\"><screen name=\"s\">";
    for (int i = 0; i < 2048; ++i) crowded += "<probe name=\"p\"/>";
    crowded += "</screen></gui>";
    EXPECT_FALSE(LoadScreens(crowded));
    EXPECT_STREQ(GUI.error, "Too many controls in gui environment: <s>");

    // 511 of each kind and 2047 controls in one environment still load.
    GUI.Release();
    FILESYS.Release();
    std::string full = "<gui start_screen=\"s\"><screen name=\"s\">";
    for (int i = 0; i < 2047; ++i) full += "<probe name=\"p\"/>";
    full += "</screen>";
    for (int i = 0; i < 511; ++i) full += "<group name=\"g" + std::to_string(i) + "\"/>";
    full += "</gui>";
    EXPECT_TRUE(LoadScreens(full)) << GUI.error;
}

TEST_F(GuiScreens, AControlWithoutANameKeepsItsDefaults) {
    ASSERT_TRUE(LoadScreens("<gui start_screen=\"s\"><screen name=\"s\"><probe pos=\"1,1,1\"/>"
                            "<probe name=\"named\" pos=\"0,0,2\"/></screen></gui>"))
        << GUI.error;
    EXPECT_STREQ(GUI.error, "Gui control: <probe> has no name");
    probe* nameless = static_cast<probe*>(GUI.screens[0]->controls[0]);
    EXPECT_TRUE(nameless->calls.empty());
    EXPECT_EQ(nameless->pos, vertex());
    probe* named = Find<probe>("s.named");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->pos, vertex(0, 0, 2));
    EXPECT_EQ(named->groupIndex, 1);
    EXPECT_EQ(named->parentGroup, GUI.screens[0]);
}

TEST_F(GuiScreens, ScreenSwitchWaitsForClosingThenReleasesBottomUpAndOpensTheStartWindow) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    Frames(1);
    ASSERT_TRUE(GUI.OpenWindow("w2"));
    Frames(1);
    ASSERT_EQ(Stack(), (Strings{"main", "w2"}));
    Log().clear();

    ASSERT_TRUE(GUI.ChangeScreen("other"));
    probe* slow = Find<probe>("main.slow");
    // The frame of the request starts the closing; "slow" needs three
    // frames of its own, so the switch waits.
    int frames = FramesUntil([&] { return GUI.currentScreen == GUI.FindScreen("other"); });
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(slow->state, CS_CLOSED);
    EXPECT_FALSE(slow->IsLoaded());
    EXPECT_FALSE(slow->InDrawList());
    EXPECT_EQ(LogOf("Rec"), (Strings{"Rec:w2:close w2", "Rec:main:close main", "Rec:other:open other", "Rec:w1:open w1"}));
    EXPECT_EQ(Stack(), (Strings{"other", "w1"}));
    EXPECT_EQ(GUI.top, GUI.FindWindowA("w1"));
}

TEST_F(GuiScreens, WindowsStackInCallOrderAndCloseAfterTheirAnimations) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    Frames(1);
    ASSERT_TRUE(GUI.OpenWindow("w1"));
    ASSERT_TRUE(GUI.OpenWindow("w2"));
    Frames(1);
    EXPECT_EQ(Stack(), (Strings{"main", "w1", "w2"}));
    EXPECT_EQ(GUI.top, GUI.FindWindowA("w2"));
    EXPECT_EQ(static_cast<window*>(GUI.FindWindowA("w2"))->below, GUI.FindWindowA("w1"));

    // w1's probe sits at the window's position.
    EXPECT_EQ(Find<probe>("w1.p")->groupOffset, vertex(0.5f, 0, 1));

    Log().clear();
    ASSERT_TRUE(GUI.CloseActiveWindow());
    Frames(1);
    EXPECT_EQ(Stack(), (Strings{"main", "w1"}));
    EXPECT_EQ(LogOf("Rec"), Strings{"Rec:w2:close w2"});
    ASSERT_TRUE(GUI.CloseActiveWindow());
    int frames = FramesUntil([&] { return GUI.top == GUI.currentScreen; });
    EXPECT_GE(frames, 2);
    EXPECT_EQ(Stack(), Strings{"main"});
    EXPECT_FALSE(GUI.CloseActiveWindow());
    EXPECT_STREQ(GUI.error, "Cannot close the screen");
}

TEST_F(GuiScreens, OpeningAWindowAlreadyOnTheStackIsSkipped) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    Frames(1);
    ASSERT_TRUE(GUI.OpenWindow("w1"));
    ASSERT_TRUE(GUI.OpenWindow("w1"));
    Frames(2);
    EXPECT_EQ(Stack(), (Strings{"main", "w1"}));
    EXPECT_EQ(LogOf("Rec:w1"), Strings{"Rec:w1:open w1"});
    // Later too, while it is open.
    ASSERT_TRUE(GUI.OpenWindow("w1"));
    Frames(2);
    EXPECT_EQ(Stack(), (Strings{"main", "w1"}));
    EXPECT_EQ(GUI.OpenWindowCount(), 1);
    // And the stack still closes normally.
    ASSERT_TRUE(GUI.CloseActiveWindow());
    EXPECT_GE(FramesUntil([&] { return GUI.top == GUI.currentScreen; }), 0);
}

TEST_F(GuiScreens, ACloseQueuedBehindAnotherWithOnlyTheScreenLeftDoesNothing) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    Frames(1);
    ASSERT_TRUE(GUI.OpenWindow("w2"));
    Frames(1);
    ASSERT_TRUE(GUI.CloseActiveWindow());
    ASSERT_TRUE(GUI.CloseActiveWindow());  // the top is still w2 when asked
    Frames(3);
    EXPECT_EQ(Stack(), Strings{"main"});
    EXPECT_EQ(GUI.changes.count, 0u);
    EXPECT_TRUE(Find<probe>("main.slow")->IsLoaded());
    EXPECT_EQ(Find<probe>("main.slow")->state, CS_IDLE);
}

TEST_F(GuiScreens, ChangesQueuedByOpenTriggersApplyInTheSamePass) {
    ASSERT_TRUE(LoadScreens(R"X(<gui start_screen="a">
      <screen name="a" OnOpen="Open(w)"><probe name="p"/></screen>
      <screen name="b" OnOpen="Rec(b)"><probe name="p"/></screen>
      <window name="w" OnOpen="Screen(b)"><probe name="p"/></window>
    </gui>)X"))
        << GUI.error;
    Frames(1);
    // a opens, its OnOpen opens w, w's OnOpen asks for b; b waits only for
    // the closing, which the probes finish at once, so it is applied in the
    // next frame's pass.
    EXPECT_EQ(LogOf("Open"), Strings{"Open:a:w"});
    EXPECT_EQ(LogOf("Screen"), Strings{"Screen:w:b"});
    Frames(1);
    EXPECT_EQ(Stack(), Strings{"b"});
    EXPECT_EQ(LogOf("Rec"), Strings{"Rec:b:b"});
}

TEST_F(GuiScreens, UnknownNamesAreRefusedWithoutQueueing) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    unsigned queued = GUI.changes.count;
    EXPECT_FALSE(GUI.ChangeScreen("nope"));
    EXPECT_STREQ(GUI.error, "Screen <nope> not found");
    EXPECT_FALSE(GUI.OpenWindow(nullptr));
    EXPECT_STREQ(GUI.error, "Window <> not found");
    EXPECT_FALSE(GUI.ChangeActiveWindow("w1"));  // only the screen would be open
    EXPECT_EQ(GUI.changes.count, queued);
}

TEST_F(GuiScreens, FindersMatchExactNamesAndPreferScreens) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    // "main" is both a screen and a window; the screen's control wins.
    EXPECT_EQ(GUI.FindControl("main.slow"), GUI.screens[0]->controls[0]);
    EXPECT_EQ(GUI.FindControl("w1.p"), GUI.windows[0]->controls[0]);
    struct Case {
        const char* path;
    } misses[] = {{nullptr}, {"main"}, {"main."}, {".slow"}, {"Main.slow"}, {"main.Slow"}, {"mai.slow"}};
    for (const Case& c : misses) EXPECT_EQ(GUI.FindControl(c.path), nullptr) << (c.path ? c.path : "null");
    EXPECT_EQ(GUI.FindScreen("other"), GUI.screens[1]);
    EXPECT_EQ(GUI.FindWindowA("other"), nullptr);
    EXPECT_EQ(GUI.FindGroup(nullptr), nullptr);
}

TEST_F(GuiScreens, ReleaseEmptiesEverythingSoTheGuiCanLoadAgain) {
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    Frames(1);
    GUI.OpenWindow("w1");
    Frames(1);
    Log().clear();
    GUI.Release();
    EXPECT_TRUE(LogOf("Rec").empty());  // no OnClose at shutdown
    EXPECT_EQ(GUI.screens[0], nullptr);
    EXPECT_TRUE(GUI.drawList.Empty());
    EXPECT_EQ(GUI.changes.count, 0u);
    EXPECT_EQ(*GUI.triggers["Rec"], nullptr);
    FILESYS.Release();
    ASSERT_TRUE(LoadScreens(kTwoScreens)) << GUI.error;
    Frames(1);
    EXPECT_EQ(Stack(), Strings{"main"});
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

// Screen files a data typo could produce: each loads (or fails with its
// message) and then runs without hanging or crashing.
TEST_F(GuiScreens, DamagedScreenFilesLoadSafely) {
    struct Case {
        const char* what;
        const char* xml;
        const char* error;  // what the error text starts with; "" when none is expected
    } cases[] = {
        {"a group embedding itself",
         "<gui start_screen=\"s\"><group name=\"g\"><probe name=\"a\" group=\"g\"/></group>"
         "<screen name=\"s\"><probe name=\"p\" group=\"g\"/></screen></gui>",
         "Gui control: <a> cannot embed group <g>"},
        {"two groups embedding each other",
         "<gui start_screen=\"s\"><group name=\"g1\"><probe name=\"a\" group=\"g2\"/></group>"
         "<group name=\"g2\"><probe name=\"b\" group=\"g1\"/></group>"
         "<screen name=\"s\"><probe name=\"p\" group=\"g1\"/></screen></gui>",
         "Gui control: <b> cannot embed group <g1>"},
        {"absurd numbers",
         "<gui start_screen=\"s\"><screen name=\"s\"><timer name=\"t\" value=\"1e30\" show=\"inf\"/>"
         "<list name=\"l\" lines=\"999999999\"/><multielems name=\"m\" elements=\"2147483647\"/>"
         "<slider name=\"sl\" unreach=\"nan\"/><key name=\"k\" value=\"99999999999\"/>"
         "<edit name=\"e\" max_len=\"-5\"/></screen></gui>",
         ""},
        {"garbage attributes",
         "<gui start_screen=\"s\"><screen name=\"s\"><probe name=\"p\" pos=\",,,x\" rot=\"zz\" scale=\"q\" "
         "group=\"\"/><list name=\"l\" scroll=\"s.p\" text=\"%s%s%n\"/><text name=\"t\" text=\"%n\"/></screen>"
         "<window name=\"w\" pos=\"1,2\" OnOpen=\"(((;;)\"/></gui>",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUI.Release();
        FILESYS.Release();
        ASSERT_TRUE(LoadScreens(c.xml)) << GUI.error;
        EXPECT_EQ(std::string(GUI.error).find(c.error), 0u) << GUI.error;
        Frames(3);
        ASSERT_EQ(GUI.currentScreen, GUI.screens[0]);
        if (GUI.windows[0]) {
            GUI.OpenWindow("w");
            Frames(2);
        }
        for (int i = 0; i < gui::kMaxAllControls && GUI.controls[i]; ++i) {
            GUI.controls[i]->AddFlags(CF_HIDDEN, 0);
            GUI.controls[i]->RemoveFlags(CF_HIDDEN, 0);
        }
    }
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

// Changes that keep queueing each other (a screen whose OnOpen changes to
// itself, a start window whose open and close reopen it) must not hang the
// frame: each pass applies a bounded number and the frame ends.
TEST_F(GuiScreens, ChangesThatRequeueThemselvesNeverHangAFrame) {
    const char* const cases[] = {
        R"x(<gui start_screen="A"><screen name="A" OnOpen="Screen(A)"/></gui>)x",
        R"x(<gui start_screen="A"><screen name="A" start_window="W"/>)x"
        R"x(<window name="W" OnOpen="Close()" OnClose="Open(W)"/></gui>)x",
    };
    for (const char* xml : cases) {
        ASSERT_TRUE(LoadScreens(xml)) << GUI.error;
        Frames(3);  // returns: that is the test
        EXPECT_NE(GUI.currentScreen, nullptr) << xml;
        GUI.Release();
    }
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

// An intro screen that a timer or either of two hot keys ends, a menu with
// a start window that either of two hot keys changes: each closing takes a
// few frames.
const char* kAskedTwice = R"X(<gui start_screen="intro">
  <screen name="intro">
    <timer name="next" value="0.1" OnEnd="ChangeScreen(menu)"/>
    <key name="escape" value="1" OnPress="ChangeScreen(menu)"/>
    <key name="space" value="57" OnPress="ChangeScreen(menu)"/>
    <probe name="slow" close_frames="10"/>
  </screen>
  <screen name="menu" start_window="main" OnOpen="Rec(open)"><probe name="p"/></screen>
  <window name="main" OnOpen="Rec(open)">
    <key name="escape" value="1" OnPress="ChangeWindow(exit)"/>
    <key name="return" value="28" OnPress="ChangeWindow(exit)"/>
    <probe name="slow" close_frames="3"/>
  </window>
  <window name="exit" OnOpen="Rec(open)"><probe name="p"/></window>
</gui>)X";

// A change asked for again while it is still under way happens once: the
// screen or window opens once and runs its OnOpen once, instead of opening,
// closing at once and opening again.
TEST_F(GuiScreens, AChangeAskedForAgainWhileUnderWayHappensOnce) {
    const uint32_t kEscape = 53, kSpace = 49, kReturn = 36;  // host virtual key codes
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;  // pressed together in the intro, or in the menu's window
        bool inMenu;
    } cases[] = {
        {"a hot key, then the closing intro's timer runs out", {kEscape}, false},
        {"two hot keys in one frame", {kEscape, kSpace}, false},
        {"the window's two hot keys in one frame", {kEscape, kReturn}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadScreens(kAskedTwice)) << GUI.error;
        Frames(2);  // the intro is open, its timer counting
        if (c.inMenu) {
            GUI.ChangeScreen("menu");
            ASSERT_GE(FramesUntil([&] { return Stack() == Strings{"menu", "main"} && GUI.changes.count == 0; }), 0);
            Frames(5);
        }
        Log().clear();
        for (uint32_t k : c.keys) driver->KeyDown(k);
        Frames(1);
        for (uint32_t k : c.keys) driver->KeyUp(k);
        Frames(40);  // the intro's timer runs out while it closes
        const Strings expected = c.inMenu ? Strings{"menu", "exit"} : Strings{"menu", "main"};
        EXPECT_EQ(Stack(), expected);
        EXPECT_EQ(GUI.changes.count, 0u);
        EXPECT_EQ(LogOf("Rec"), c.inMenu ? Strings{"Rec:exit:open"} : (Strings{"Rec:menu:open", "Rec:main:open"}));
        GUI.Release();
    }
}

}  // namespace
}  // namespace guitest
