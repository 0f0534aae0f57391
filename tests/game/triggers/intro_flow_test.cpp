// The intro at the first start on the real data: Escape skips it to the
// menu in whatever frame it is pressed, while a logo is shown and while one
// hands on to the next, and the intro never plays on over the menu, where
// the player types the name.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_edit.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "support/frame_driver.h"
#include "support/shared_session.h"

namespace {

test::GameSession& Session() { return test::SharedSession(); }

const uint32_t kHostEscape = 53;

class Intro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        GAMEPLAY.Reset();
        GAME.SetFirstPlayer(nullptr);
        ASSERT_EQ(GAME.players.GetNoPlayers(0), 0u);
    }
    void TearDown() override {
        GUI.ChangeScreen("MENU");
        Session().FramesUntil([] { return Session().Screen() == "MENU" && GUI.changes.count == 0; }, 400);
        GAME.SetFirstPlayer(nullptr);
        while (GAME.players.GetNoPlayers(0)) GAME.players.DeletePlayer(0, 0);
        GAMEPLAY.Reset();
    }
    // The intro from its first screen, as the game starts.
    static bool StartIntro() {
        GUI.ChangeScreen("GAME_INTRO");
        return Session().FramesUntil([] { return Session().Screen() == "GAME_INTRO" && GUI.changes.count == 0; },
                                     400) >= 0;
    }
    static void Escape() {
        Session().Driver().KeyDown(kHostEscape, 27);
        Session().Frame();
        Session().Driver().KeyUp(kHostEscape);
        Session().Frame();
    }
    // Whether the menu asks the name and stays, the intro gone for good.
    static std::string StaysOnTheName() {
        for (int i = 0; i < 420; ++i) {
            if (Session().Screen() != "MENU") return "the intro plays on: " + Session().Screen();
            Session().Frame();
        }
        if (Session().Top() != "ENTER_NAME") return "on top: " + Session().Top();
        return "";
    }
};

// Escape in every frame of the first logo, of its hand-over to the second,
// of the second and of its hand-over to the third: the menu comes within the
// time a screen takes to close, and stays.
TEST_F(Intro, EscapeInAnyFrameSkipsToTheMenuForGood) {
    for (int frame = 0; frame < 160; ++frame) {
        SCOPED_TRACE("Escape in frame " + std::to_string(frame));
        ASSERT_TRUE(StartIntro());
        for (int i = 0; i < frame; ++i) Session().Frame();
        const std::string pressedOn = Session().Screen();
        Escape();
        const int took = Session().FramesUntil([] { return Session().Screen() == "MENU"; }, 600);
        EXPECT_GE(took, 0);
        EXPECT_LE(took, 40) << "the Escape on " << pressedOn << " was lost";
        const std::string stays = StaysOnTheName();
        EXPECT_EQ(stays, "");
        if (HasFailure()) break;
    }
}

// The name typed once the menu has come after a late skip stays in its
// field: no logo comes back over it.
TEST_F(Intro, TheNameTypedAfterASkipStays) {
    ASSERT_TRUE(StartIntro());
    // The last frames of the first logo, just before it hands on.
    for (int i = 0; i < 20; ++i) Session().Frame();
    ASSERT_EQ(Session().Screen(), "GAME_INTRO");
    Escape();
    ASSERT_GE(Session().FramesUntil([] { return Session().Top() == "ENTER_NAME" && GUI.changes.count == 0; }, 200), 0);
    Session().FramesUntil([] { return false; }, 30);
    ctrl_edit* field = dynamic_cast<ctrl_edit*>(GUI.FindControl("ENTER_NAME.EDIT_NAME"));
    ASSERT_NE(field, nullptr);
    GUI.SetActiveControl(field);
    for (const char* c = "Zoe"; *c; ++c) {
        Session().Driver().KeyDown(0x00, static_cast<uint8_t>(*c));
        Session().Frame();
        Session().Driver().KeyUp(0x00);
        Session().Frame();
    }
    EXPECT_EQ(StaysOnTheName(), "");
    EXPECT_STREQ(field->editValue, "Zoe");
}

}  // namespace
