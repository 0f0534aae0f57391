// Dialog windows on GTK under Xvfb: keys typed with xdotool reach the edit
// fields' key filter through the X server; the close box and the paste go
// through GTK's own events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "host/MacBuilder.h"
#include "host/MacResources.h"
#include "platform/dialogs.h"
#include "support/dialog_fixture.h"
#include "support/real_window.h"
#include "support/x_game.h"

namespace {

using namespace MacBuilder;

// Gives the dialog the X input focus and types the keys (safe off the main
// thread: it only runs xdotool).
bool SendKeys(const char* keys) {
    // With --sync xdotool waits for a visible window titled exactly Prompt, then for its focus, so
    // the first key is not lost. The trailing space lets key names such as Return be appended.
    std::string command = "xdotool search --sync --onlyvisible --name '^Prompt$' windowfocus --sync key --delay 30 ";
    command += keys;
    return system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// For the main thread only: sent keys stay queued until GTK's events are processed, so a field
// read straight after SendKeys could still hold its old text.
bool TypeKeys(const char* keys) {
    bool ok = SendKeys(keys);
    plat::ProcessDialogEvents(0.5);
    return ok;
}

bool PromptVisible() {
    // The search exits non-zero when no window matches, which makes this the X server's view of
    // the dialog rather than the toolkit's.
    return system("xdotool search --onlyvisible --name '^Prompt$' >/dev/null 2>&1") == 0;
}

std::string Text(DialogWindowRef w, int id) {
    char text[256];
    GetControlText(w, id, sizeof(text), text);
    return text;
}

class DialogE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::HasDisplay() || !test::Have("xdotool")) GTEST_SKIP() << "no display or no xdotool";
        folder = test::MakeTempFolder("zantrio-dialogs");
        ASSERT_TRUE(test::WriteDialogInterface(folder, "Localized"));
        MacResources::SetResourceFolder(folder);
        window = BuildWindow("Prompt");
        ASSERT_NE(window, nullptr);
        plat::ShowDialog(window);
        plat::ProcessDialogEvents(0.5);
    }
    // Runs after a skipped or failed SetUp too, when window may still be null and folder empty.
    void TearDown() override {
        if (window) ReleaseWindow(window);
        MacResources::SetResourceFolder("");
        if (!folder.empty()) test::RemoveFolder(folder);
    }
    // Puts the caret into field id, text selected from..to.
    void Caret(int id, size_t from, size_t to) {
        // The selection comes last because a GTK entry by default selects its whole text on
        // gaining focus, which would replace from..to.
        plat::FocusDialogControl(GetControlRef(window, id));
        plat::ProcessDialogEvents(0.1);
        plat::SelectEditText(GetControlRef(window, id), from, to);
    }
    std::string folder;
    DialogWindowRef window = nullptr;
};

TEST_F(DialogE2E, AThirdCharacterFillsAFieldOfThreeAndMovesTheFocus) {
    SetEditTextHook(window, 1, nullptr, 3);
    SetControlText(window, 1, "ab");
    Caret(1, 2, 2);
    // The count runs on, so tests compare it with a reading taken before the keys.
    int beeps = plat::DialogBeepCount();
    ASSERT_TRUE(TypeKeys("c"));
    EXPECT_EQ(Text(window, 1), "abc");
    EXPECT_EQ(plat::FocusedDialogControl(window), GetControlRef(window, 2));
    EXPECT_EQ(plat::DialogBeepCount(), beeps);
}

TEST_F(DialogE2E, AFourthCharacterBeepsAndIsBlockedUnlessTextIsSelected) {
    SetEditTextHook(window, 1, nullptr, 3);
    SetControlText(window, 1, "abc");
    Caret(1, 3, 3);
    int beeps = plat::DialogBeepCount();
    ASSERT_TRUE(TypeKeys("d"));
    EXPECT_EQ(Text(window, 1), "abc");
    EXPECT_EQ(plat::DialogBeepCount(), beeps + 1);
    ASSERT_TRUE(TypeKeys("BackSpace"));  // control keys pass
    EXPECT_EQ(Text(window, 1), "ab");
    SetControlText(window, 1, "abc");
    // Selecting 1..2 marks the "b"; "d" replaces it, the length stays 3, and the count remains at
    // the one beep from before.
    Caret(1, 1, 2);
    ASSERT_TRUE(TypeKeys("d"));
    EXPECT_EQ(Text(window, 1), "adc");
    EXPECT_EQ(plat::DialogBeepCount(), beeps + 1);
}

TEST_F(DialogE2E, ASixCharacterPasteIntoAFieldOfFourKeepsFour) {
    SetEditTextHook(window, 3, nullptr, 4);
    Caret(3, 0, 0);
    plat::PasteIntoEditField(GetControlRef(window, 3), "abcdef");
    plat::ProcessDialogEvents(0.2);
    EXPECT_EQ(Text(window, 3), "abcd");
}

TEST_F(DialogE2E, TheCloseBoxWithoutACallbackLeavesTheWindowOpen) {
    ASSERT_TRUE(PromptVisible());
    plat::PressDialogCloseBox(window);
    plat::ProcessDialogEvents(0.3);
    EXPECT_TRUE(PromptVisible());
    EXPECT_TRUE(plat::IsDialogVisible(window));
}

TEST_F(DialogE2E, TheModalLoopEndsWithTheOKButton) {
    plat::FocusDialogControl(GetControlRef(window, 10));
    // RunModalWindow holds this thread until the dialog ends, so the key comes from another one.
    // It uses SendKeys, as TypeKeys would process GTK events off the main thread.
    std::thread press([] { SendKeys("Return"); });
    uint32_t command = RunModalWindow(window);
    press.join();
    EXPECT_EQ(command, kCommandOK);
    // Gives the hiding time to reach the X server before xdotool looks.
    plat::ProcessDialogEvents(0.2);
    EXPECT_FALSE(PromptVisible());
}

}  // namespace
