// Every window of the menu is left again: opened over the main menu as the
// game opens it, Escape takes the player to another window of the menu, and
// so does its visible way back (its Back, Cancel, No or OK button) once the
// window is designed (no control only numbered); none leaves the player on
// a bare screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Video.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/screens/gui_elements_table.h"
#include "support/frame_driver.h"
#include "support/shared_session.h"

namespace {

test::GameSession& Session() { return test::SharedSession(); }

const uint32_t kHostEscape = 53;

bool Settled(const std::string& window) {
    return Session().FramesUntil(
               [&] {
                   if (Session().Top() != window || GUI.changes.count) return false;
                   // Hidden controls wait to open until they are shown.
                   for (unsigned i = 0; i < GUI.top->controlCount; ++i)
                       if (GUI.top->controls[i]->state == CS_OPENING && !GUI.top->controls[i]->HasFlags(CF_HIDDEN))
                           return false;
                   return true;
               },
               300) >= 0;
}

// Where the player stands once the changes under way are done.
std::string AfterChanges() {
    Session().FramesUntil([] { return GUI.changes.count == 0; }, 300);
    Session().FramesUntil([] { return false; }, 5);
    return Session().Top();
}

// The main menu over the menu screen, the way every menu window starts.
void ToMainMenu() {
    GUI.ChangeScreen("MENU");
    Settled("MAIN_MENU");
}

// Whether the window still holds controls the generator only numbered: the
// screens' data check holds those windows to a list of their own until they
// are designed.
bool Designed(group* w) {
    for (unsigned i = 0; i < w->controlCount; ++i)
        if (w->controls[i]->name && !strncmp(w->controls[i]->name, "part_", 5)) return false;
    return true;
}

// The window's shown way back: the first button named for it.
ctrl_button* WayBack(group* w) {
    for (const char* name : {"back", "cancel", "no", "ok", "close", "done"})
        if (ctrl_button* b = dynamic_cast<ctrl_button*>(w->FindControl(name)))
            if (!b->HasFlags(CF_HIDDEN | CF_DISABLED)) return b;
    return nullptr;
}

void Click(control* c) {
    area box;
    ASSERT_TRUE(part::Box(c->body, &box)) << c->name;
    const vertex at = box.Mid();
    const int px = static_cast<int>((at.x / VIDEO.viewWidth + 0.5f) * static_cast<float>(VIDEO.windowWidth) + 0.5f);
    const int py = static_cast<int>((0.5f - at.y / VIDEO.viewHeight) * static_cast<float>(VIDEO.windowHeight) + 0.5f);
    test::FrameDriver& d = Session().Driver();
    d.MoveMouse(px, py);
    Session().FramesUntil([] { return false; }, 2);
    d.Press();
    Session().Frame();
    d.Release();
    Session().Frame();
}

class MenuWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        // A profile, as the menu has once a player has given a name.
        sam = new tZTRPlayer(0u);
        sam->SetName("Sam");
        GAME.players.AddPlayer(sam, 0);
        GAME.SetFirstPlayer(sam);
        ToMainMenu();
    }
    void TearDown() override {
        ToMainMenu();
        GAME.SetFirstPlayer(nullptr);
        GAME.players.trophyOwner = nullptr;
        const int at = GAME.players.GetZtrPlayerPos(sam);
        if (at >= 0) GAME.players.DeletePlayer(static_cast<unsigned>(at), 0);
    }
    tZTRPlayer* sam = nullptr;
};

TEST_F(MenuWindows, EveryMenuWindowIsLeftByEscapeAndByItsWayBack) {
    bool menu = false;
    int walked = 0;
    for (const auto& record : gui_elements::kWindows) {
        const std::string name = record.name;
        menu |= name == "ENTER_NAME";  // the menu's windows follow the round's
        if (!menu) continue;
        ++walked;
        // Escape.
        ToMainMenu();
        if (name != "MAIN_MENU") GUI.OpenWindow(name.c_str());
        ASSERT_TRUE(Settled(name)) << name << " did not stay open (on top: " << Session().Top() << ")";
        Session().Driver().KeyDown(kHostEscape, 27);
        Session().Frame();
        Session().Driver().KeyUp(kHostEscape);
        const std::string afterEscape = AfterChanges();
        EXPECT_NE(afterEscape, name) << name << ": Escape does not leave it";
        EXPECT_FALSE(afterEscape.empty()) << name << ": Escape leaves a bare screen";
        EXPECT_EQ(Session().Screen(), "MENU") << name;
        // The way back a player sees.
        if (name == "MAIN_MENU" || !Designed(GUI.FindWindowA(name.c_str()))) continue;
        ToMainMenu();
        GUI.OpenWindow(name.c_str());
        ASSERT_TRUE(Settled(name)) << name;
        ctrl_button* back = WayBack(GUI.top);
        ASSERT_NE(back, nullptr) << name << " shows no Back, Cancel, No or OK button";
        Click(back);
        const std::string afterBack = AfterChanges();
        EXPECT_NE(afterBack, name) << name << ": <" << back->name << "> does not leave it";
        EXPECT_FALSE(afterBack.empty()) << name << ": <" << back->name << "> leaves a bare screen";
    }
    EXPECT_EQ(walked, 28);
}

}  // namespace
