// The binding by position and its start-up check, on environments built in
// memory in the GUI's lists the way the loader leaves them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/gui/GUI.h"
#include "engine/Utils.h"
#include "engine/gui/ctrl_static.h"
#include "game/screens/gui_elements.h"
#include "game/main.h"
#include "game/controls/control_kinds.h"
#include "engine/gui/ctrl_timer.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/gameplay.h"
#include "game/rules/gameplay_port.h"

namespace {

using gui_elements::RecordLayout;

// The game's factory.
control* GameFactory(const char* tag) {
    return NewControl(tag);
}

// Builds the environments of the table in the GUI's lists, each with its
// N controls of the kinds the table gives (static elsewhere), named
// "<environment>.<entry>"; every control is also in the GUI's control
// list, so gui::Release frees everything.
class Binding : public testing::Test {
public:
    void SetUp() override {
        ConnectGame();
        GUI.Release();
        ResetGuiElements();
        Fill(GUI.screens, gui_elements::kScreens, [] { return new screen(); });
        Fill(GUI.windows, gui_elements::kWindows, [] { return new window(); });
        Fill(GUI.groups, gui_elements::kPlainGroups, [] { return new group(); });
    }
    void TearDown() override {
        ResetGuiElements();
        GUI.Release();
    }

    template <size_t N, class Make>
    void Fill(group** list, const RecordLayout (&layouts)[N], Make make) {
        for (size_t i = 0; i < N; ++i) {
            group* g = make();
            strcopy(g->name, layouts[i].name);
            for (int c = 0; c < layouts[i].count; ++c) AddControl(g, TagOf(layouts[i].name, c));
            list[i] = g;
        }
    }

    static std::string TagOf(const char* record, int entry) {
        for (const auto& e : gui_elements::kEntryKinds)
            if (!strcmp(e.record, record) && entry >= e.first && entry <= e.last) return e.tag;
        return "static";
    }

    control* AddControl(group* g, const std::string& tag) {
        control* c = GameFactory(tag.c_str());
        if (!c) {
            ADD_FAILURE() << "no class for " << tag;
            return nullptr;
        }
        std::string name = std::string(g->name) + "." + std::to_string(g->controlCount);
        strcopy(c->name, name.c_str());
        c->groupIndex = static_cast<int>(g->controlCount);
        c->homeGroup = g;
        g->controls[g->controlCount++] = c;
        GUI.controls[controlCount_++] = c;
        return c;
    }

    // Replaces the control at an entry with one of another kind.
    void Replace(group* g, int entry, const char* tag) {
        control* c = GameFactory(tag);
        strcopy(c->name, g->controls[entry]->name);
        for (int i = 0; i < controlCount_; ++i)
            if (GUI.controls[i] == g->controls[entry]) GUI.controls[i] = c;
        delete g->controls[entry];
        g->controls[entry] = c;
    }

    // Drops an environment's last control (deleted at once).
    void DropLast(group* g) {
        control* c = g->controls[--g->controlCount];
        g->controls[g->controlCount] = nullptr;
        for (int i = 0; i < controlCount_; ++i)
            if (GUI.controls[i] == c) {
                GUI.controls[i] = GUI.controls[--controlCount_];
                GUI.controls[controlCount_] = nullptr;
            }
        delete c;
    }

    std::string Check() {
        char error[1024] = "";
        bool ok = CheckGuiElements(error, sizeof(error), GameFactory);
        EXPECT_EQ(ok, error[0] == 0) << error;
        return error;
    }

    int controlCount_ = 0;
};

TEST_F(Binding, EveryRecordTakesItsEnvironmentAndFirstControlsByPosition) {
    // More controls and environments than the table asks for are loaded but
    // not bound.
    AddControl(GUI.screens[4], "static");
    group* spare = new window();
    strcopy(spare->name, "SPARE_WND");
    GUI.windows[gui_elements::kWindowCount] = spare;

    InitGuiElements();

    EXPECT_EQ(EnvironmentOf(ROUND_WND), GUI.screens[4]);
    EXPECT_EQ(ROUND_WND[116], GUI.screens[4]->controls[116]);
    EXPECT_EQ(ROUND_WND[176], GUI.screens[4]->controls[176]);
    EXPECT_EQ(reinterpret_cast<group*>(ROUND_WND[177]), GUI.screens[4]);  // not its 178th control
    EXPECT_EQ(EnvironmentOf(START_TOSSUP1000), GUI.windows[0]);
    EXPECT_EQ(EnvironmentOf(CITIES_ERROR), GUI.windows[54]);
    EXPECT_EQ(EnvironmentOf(ZOOM_WHEEL_ARROW), GUI.groups[4]);
    EXPECT_EQ(ZOOM_WHEEL_ARROW[2], GUI.groups[4]->controls[2]);
    EXPECT_EQ(EnvironmentOf(CITY_INFO), GUI.groups[52]);
    EXPECT_NE(dynamic_cast<ctrl_newspin*>(ROUND_WND[116]), nullptr);
    EXPECT_EQ(Check(), "");
}

TEST_F(Binding, ReorderedEnvironmentsBindToTheWrongRecordAndFailTheCheck) {
    std::swap(GUI.windows[28], GUI.windows[29]);  // MAIN_MENU <-> MENU_OPTIONS
    InitGuiElements();
    EXPECT_EQ(EnvironmentOf(MAIN_MENU), GUI.windows[28]);
    EXPECT_STREQ(EnvironmentOf(MAIN_MENU)->name, "MENU_OPTIONS");
    EXPECT_EQ(Check(), "Window <MAIN_MENU> expected at position 28, found <MENU_OPTIONS>");
}

TEST_F(Binding, CheckNamesTheRecordAndEntryThatDoNotFit) {
    struct Case {
        const char* what;
        void (*damage)(Binding&);
        const char* message;
    };
    const Case cases[] = {
        {"last plain group missing",
         [](Binding&) {
             delete GUI.groups[52];  // its controls stay in the GUI's list
             GUI.groups[52] = nullptr;
         },
         "Group <CITY_INFO> not found: the screen description has too few of its kind (53 needed)"},
        {"a screen one control short",
         [](Binding& b) { b.DropLast(GUI.screens[4]); }, "Screen <ROUND_WND> has 176 controls, 177 needed"},
        {"a wheel that is a static", [](Binding& b) { b.Replace(GUI.screens[4], 116, "static"); },
         "Record <ROUND_WND> entry 116 <ROUND_WND.116> is not a <newspin> control"},
        {"a subclass is not the kind", [](Binding& b) { b.Replace(GUI.screens[4], 95, "msg"); },
         "Record <ROUND_WND> entry 95 <ROUND_WND.95> is not a <text> control"},
        {"last entry of a run", [](Binding& b) { b.Replace(GUI.windows[49], 8, "text"); },
         "Record <SET_AI_DEBUG> entry 8 <SET_AI_DEBUG.8> is not a <edit> control"},
        {"nameless environment", [](Binding&) { strcopy(GUI.windows[0]->name, nullptr); },
         "Window <START_TOSSUP1000> expected at position 0, found <>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        controlCount_ = 0;
        SetUp();
        c.damage(*this);
        InitGuiElements();
        EXPECT_EQ(Check(), c.message);
    }
}

TEST_F(Binding, MissingEnvironmentsAndControlsLeaveEntriesEmpty) {
    DropLast(GUI.screens[4]);
    delete GUI.groups[52];
    GUI.groups[52] = nullptr;
    InitGuiElements();
    EXPECT_EQ(ROUND_WND[176], nullptr);
    EXPECT_EQ(EnvironmentOf(ROUND_WND), GUI.screens[4]);
    for (control* entry : CITY_INFO) EXPECT_EQ(entry, nullptr);

    // A second binding after the GUI is gone clears every record.
    GUI.Release();
    controlCount_ = 0;
    InitGuiElements();
    EXPECT_EQ(EnvironmentOf(MENU), nullptr);
    EXPECT_EQ(ROUND_WND[116], nullptr);
    EXPECT_EQ(Check(), "Screen <GAME_INTRO> not found: the screen description has too few of its kind (6 needed)");
}

TEST_F(Binding, AFactoryWithoutTheKindsClassFailsTheCheck) {
    InitGuiElements();
    char error[1024] = "";
    EXPECT_FALSE(CheckGuiElements(error, sizeof(error), [](const char* tag) -> control* {
        return strcmp(tag, "newpanel") ? GameFactory(tag) : nullptr;
    }));
    EXPECT_STREQ(error, "Record <ROUND_WND>: no control class for <newpanel>");
    // A short buffer gets the message cut, never overrun.
    char small[12];
    memset(small, 'x', sizeof(small));
    std::swap(GUI.windows[0], GUI.windows[1]);
    InitGuiElements();
    EXPECT_FALSE(CheckGuiElements(small, 8, GameFactory));
    EXPECT_STREQ(small, "Window ");
    EXPECT_EQ(small[8], 'x');
}

// Every tag of the factory table makes a control, and each game kind its own
// class, so the check can tell the kinds apart.
TEST(Placeholders, EveryTagOfTheFactoryTableMakesAControlOfItsOwnClass) {
    std::string seen;
    for (const ControlKind& kind : kControlKinds) {
        SCOPED_TRACE(kind.tag);
        control* c = GameFactory(kind.tag);
        ASSERT_NE(c, nullptr);
        std::string name = typeid(*c).name();
        EXPECT_EQ(seen.find("|" + name + "|"), std::string::npos) << "two tags share a class";
        seen += "|" + name + "|";
        delete c;
    }
    EXPECT_EQ(GameFactory("no such tag"), nullptr);
    EXPECT_EQ(GameFactory(nullptr), nullptr);
    control* meter = GameFactory("power_meter");
    EXPECT_NE(dynamic_cast<ctrl_static*>(meter), nullptr);
    delete meter;
    control* msg = GameFactory("msg");
    EXPECT_NE(dynamic_cast<ctrl_text*>(msg), nullptr);
    delete msg;
}

}  // namespace

// The rules on the bound round screen: its fourteen timers pause, resume and
// stop together (none is left to fire into the next game), and the board's
// tiles are the screen's.
TEST_F(Binding, TheRulesReachTheRoundScreensTimersAndTiles) {
    InitGuiElements();
    GAMEPLAY.Reset();
    auto timer = [](int entry) { return dynamic_cast<ctrl_timer*>(ROUND_WND[entry]); };
    for (int e = rules::kFirstTimer; e <= rules::kLastTimer; ++e) {
        ASSERT_NE(timer(e), nullptr) << e;
        timer(e)->period = 2;
        rules::Port().StartTimer(static_cast<rules::Timer>(e));
    }
    GAMEPLAY.turnState = TS_SOLVE;
    GAMEPLAY.PauseGameplay(false);
    for (int e = rules::kFirstTimer; e <= rules::kLastTimer; ++e) EXPECT_LT(timer(e)->remaining, 0) << e;
    GAMEPLAY.StopAllTimers();
    for (int e = rules::kFirstTimer; e <= rules::kLastTimer; ++e) EXPECT_EQ(timer(e)->remaining, 0) << e;
    EXPECT_FALSE(GAMEPLAY.paused);

    strcopy(GAMEPLAY.puzzle.lines[0], "A-B");
    GAMEPLAY.puzzle.UpdateLines();
    GAMEPLAY.ResetPanel();
    EXPECT_EQ(GAMEPLAY.tiles[0][0], ROUND_WND[11]);
    EXPECT_EQ(GAMEPLAY.tiles[3][13], ROUND_WND[66]);
    EXPECT_EQ(GAMEPLAY.tiles[0][2]->letter, 'B');
    EXPECT_EQ(GAMEPLAY.tiles[0][3]->letter, 0);
    EXPECT_EQ(GAMEPLAY.letterTileCount, 3);
    GAMEPLAY.Reset();
}
