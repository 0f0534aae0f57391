// The game's window closed from outside, in the real executable on its own
// X server: `xdotool windowclose` destroys the window under the game, as a
// crashed window manager or a session tool may. The game ends as its Quit
// does, with a zero status and no X error printed.
#include "support/x_game.h"

namespace {

const int kWidth = 640, kHeight = 480;

class WindowClose : public test::XGame {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare("zantrio-windowclose", kWidth, kHeight)); }
};

TEST_F(WindowClose, ADestroyedWindowEndsTheGameAsQuitDoes) {
    ASSERT_NO_FATAL_FAILURE(StartAndFindWindow());
    test::Pause(2.0);
    ASSERT_TRUE(Running()) << "the game ended before its window was closed\nstderr:\n" << Stderr();
    ASSERT_TRUE(Do("windowclose " + window_));
    ASSERT_NO_FATAL_FAILURE(EndsCleanly(30, "the game goes on without its window"));
    EXPECT_EQ(Stderr().find("X Error"), std::string::npos) << Stderr();
}

}  // namespace
