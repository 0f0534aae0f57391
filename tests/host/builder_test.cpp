// Dialog windows from interface files on the fake dialogs: building,
// commands and the close box, the control accessors, and the edit fields'
// key filter and validation.
#include <functional>
#include <string>
#include <vector>

#include "host/MacBuilder.h"
#include "host_fixture.h"
#include "support/dialog_fixture.h"

namespace {

using namespace MacBuilder;

// Builds dialogs from interface files, feeds them faked clicks and keys, and reads the outcome
// back through the control accessors. RunModalWindow doesn't return until the dialog ends, so a
// test stores its clicks here first; WhileOpen, installed as the modal hook, runs them on the open
// window. Such a function finishes with an OK or Cancel click, which ends the loop. Commands that
// reach a window's callback collect in sCommands, and the fixture empties both variables before
// each test.
std::function<void(DialogWindowRef)> sWhileOpen;
// Calling an empty std::function throws, so a window opened by a test that set no function is
// simply left alone.
void WhileOpen(DialogWindowRef w) {
    if (sWhileOpen) sWhileOpen(w);
}

std::vector<uint32_t> sCommands;
// Notes each command and answers true for 'help' alone; the close command gets false and the
// window must stay open all the same.
bool Record(DialogWindowRef, uint32_t command) {
    sCommands.push_back(command);
    return command == plat::FourCC("help");
}

// True swallows the key: it is returned for '0' to '9', so typing "a1b2" leaves "ab".
bool NoDigits(ControlRef, uint32_t c) { return c >= '0' && c <= '9'; }

// The buffer holds 255 characters and the terminating zero; longer text would come back cut.
std::string Text(DialogWindowRef w, int id) {
    char text[256];
    GetControlText(w, id, sizeof(text), text);
    return text;
}

class BuilderTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Localized is the interface file BuildWindow reads when no file name is passed.
        ASSERT_TRUE(test::WriteDialogInterface(app + "/resources", "Localized"));
        plat::fake::SetDialogModalHook(WhileOpen);
        sWhileOpen = nullptr;
        sCommands.clear();
    }
    void TearDown() override {
        // The hook belongs to the fake dialogs and not to this fixture, so it is taken out again
        // before other tests run.
        plat::fake::SetDialogModalHook(nullptr);
        sWhileOpen = nullptr;
        HostTest::TearDown();
    }
    // Types each character into the focused field, as the keyboard does.
    static void Type(DialogWindowRef w, const std::string& keys, uint32_t modifiers = 0) {
        // The focus is looked up anew for each character, since a key that fills a field moves it
        // and later keys belong to the next field. The cast keeps characters above 127 from
        // turning into huge values by sign extension.
        for (char k : keys) plat::fake::TypeIntoDialog(plat::FocusedDialogControl(w), static_cast<uint8_t>(k), modifiers);
    }
};

TEST_F(BuilderTest, WindowsAreBuiltByNameFromTheInterfaceFile) {
    EXPECT_EQ(BuildWindow("Missing"), nullptr);
    EXPECT_EQ(BuildWindow("Prompt", "NoSuchFile"), nullptr);
    // The path leads back to the file that does exist, so the null shows that a file name with
    // folders in it is refused.
    EXPECT_EQ(BuildWindow("Prompt", "../resources/Localized"), nullptr);
    EXPECT_EQ(BuildWindow(nullptr), nullptr);
    DialogWindowRef w = BuildWindow("Prompt");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(GetControlRef(w, 1), nullptr);
    EXPECT_NE(GetControlRef(w, 10), nullptr);
    ReleaseWindow(w);
    // Any interface file of the resources folder.
    ASSERT_TRUE(test::WriteDialogInterface(app + "/resources", "Options"));
    DialogWindowRef o = BuildWindow("Prompt", "Options");
    EXPECT_NE(o, nullptr);
    ReleaseWindow(o);
}

TEST_F(BuilderTest, TheModalLoopEndsWithTheOKOrCancelCommand) {
    // A null file name means the default file, just as leaving the argument out does.
    DialogWindowRef w = BuildWindow("Prompt", nullptr, true, Record);
    ASSERT_NE(w, nullptr);
    sWhileOpen = [](DialogWindowRef d) {
        EXPECT_TRUE(plat::IsDialogVisible(d));
        // The help command goes to the callback and leaves the loop running; the OK click after it
        // ends the loop.
        plat::fake::ClickDialogButton(d, plat::FourCC("help"));
        plat::fake::ClickDialogButton(d, kCommandOK);
    };
    EXPECT_EQ(RunModalWindow(w), kCommandOK);
    EXPECT_FALSE(plat::IsDialogVisible(w));
    EXPECT_EQ(sCommands, (std::vector<uint32_t>{plat::FourCC("help")}));  // OK does not reach the callback
    sWhileOpen = [](DialogWindowRef d) { plat::fake::ClickDialogButton(d, kCommandCancel); };
    // The first run hid the window without releasing it, so the same window can be run again and
    // needs a single release at the end.
    EXPECT_EQ(RunModalWindow(w), kCommandCancel);
    EXPECT_EQ(plat::fake::OpenModalLoops(), 0);
    ReleaseWindow(w);
}

TEST_F(BuilderTest, TheCloseBoxNeverClosesTheWindowItself) {
    DialogWindowRef w = BuildWindow("Prompt");  // no callback
    ASSERT_NE(w, nullptr);
    sWhileOpen = [](DialogWindowRef d) {
        // The close box just sends a command. With no callback to take it nothing happens, and the
        // OK click is still needed to end the loop.
        plat::PressDialogCloseBox(d);
        EXPECT_TRUE(plat::IsDialogVisible(d));
        plat::fake::ClickDialogButton(d, kCommandOK);
    };
    EXPECT_EQ(RunModalWindow(w), kCommandOK);
    ReleaseWindow(w);

    DialogWindowRef v = BuildWindow("Prompt", nullptr, true, Record);
    sWhileOpen = [](DialogWindowRef d) {
        plat::PressDialogCloseBox(d);
        EXPECT_TRUE(plat::IsDialogVisible(d));
        plat::fake::ClickDialogButton(d, kCommandCancel);
    };
    EXPECT_EQ(RunModalWindow(v), kCommandCancel);
    // The list holds the close command alone: the Cancel click ended the loop without passing
    // through the callback.
    EXPECT_EQ(sCommands, (std::vector<uint32_t>{kCommandClose}));
    ReleaseWindow(v);
}

TEST_F(BuilderTest, AWindowBuiltTwiceKeepsEachCallback) {
    DialogWindowRef a = BuildWindow("Prompt", nullptr, true, Record);
    DialogWindowRef b = BuildWindow("Prompt");  // no callback of its own
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    // Both windows come from the same description, yet text set in one must not show in the other.
    SetControlText(b, 1, "b");
    EXPECT_EQ(Text(a, 1), "");
    // b is pressed and released before a. That shows b does not borrow the callback of a, and that
    // releasing b leaves the callback of a in place.
    plat::PressDialogCloseBox(b);
    EXPECT_TRUE(sCommands.empty());
    ReleaseWindow(b);
    plat::PressDialogCloseBox(a);
    EXPECT_EQ(sCommands, (std::vector<uint32_t>{kCommandClose}));
    ReleaseWindow(a);
}

TEST_F(BuilderTest, AccessorsReachControlsByNumber) {
    DialogWindowRef w = BuildWindow("Prompt");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetControlValue(w, 4), 1);  // the check box is on
    SetControlValue(w, 4, 0);
    EXPECT_EQ(GetControlValue(w, 4), 0);
    EXPECT_EQ(GetControlValue(w, 5), 2);  // the second item
    char item[16];
    GetPopupMenuControlValueText(w, 5, item, sizeof(item));
    EXPECT_STREQ(item, "Normal");
    // The size counts the terminating zero, so 4 leaves room for three characters and "Normal"
    // comes back as "Nor".
    GetPopupMenuControlValueText(w, 5, item, 4);
    EXPECT_STREQ(item, "Nor");
    SetupPopupMenuControl(w, 5);
    // After the setup the control's maximum equals the number of menu items, 3.
    EXPECT_EQ(plat::GetDialogControlMaximum(GetControlRef(w, 5)), 3);
    EXPECT_NE(GetPopupMenuControlMenu(w, 5), nullptr);
    // Control 4 is a check box: it has no menu, and its item text is empty rather than left over
    // from the call before.
    EXPECT_EQ(GetPopupMenuControlMenu(w, 4), nullptr);
    GetPopupMenuControlValueText(w, 4, item, sizeof(item));
    EXPECT_STREQ(item, "");
    EXPECT_EQ(Text(w, 6), "Your name:");
    char cut[5];
    GetControlText(w, 6, sizeof(cut), cut);
    EXPECT_STREQ(cut, "Your");
    EXPECT_NE(GetTextObject(w, 7), nullptr);
    // Control 6 is the label, so it has no text object, unlike the field 7.
    EXPECT_EQ(GetTextObject(w, 6), nullptr);
    SetControlFocus(w, 4);  // not an edit field: nothing
    EXPECT_EQ(plat::FocusedDialogControl(w), nullptr);
    SetControlFocus(w, 2);
    EXPECT_EQ(plat::FocusedDialogControl(w), GetControlRef(w, 2));
    SetControlVisible(w, 6, false);
    SetControlEnabled(w, 10, false);
    ReleaseWindow(w);
}

TEST_F(BuilderTest, AnIdThatNamesNothingDoesNothing) {
    DialogWindowRef w = BuildWindow("Prompt");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetControlRef(w, 99), nullptr);
    EXPECT_EQ(GetControlValue(w, 99), 0);
    // The setters have no status to return; the test passes when each of them leaves quietly for
    // an unknown number.
    SetControlValue(w, 99, 3);
    SetControlMaximum(w, 99, 3);
    SetControlText(w, 99, "x");
    SetControlFontStyle(w, 99, "Sans", 12);
    SetControlVisible(w, 99, false);
    SetControlEnabled(w, 99, false);
    SetControlFocus(w, 99);
    SetEditTextHook(w, 99, nullptr, 3);
    SetupPopupMenuControl(w, 99);
    SetupUserPaneControl(w, 99, nullptr, nullptr);
    SetTextObjectFontStyle(w, 99, "Sans", 12);
    // Filled beforehand to show that an unknown number empties the buffer instead of leaving the
    // old text in it.
    char text[8] = "junk";
    GetControlText(w, 99, sizeof(text), text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetPopupMenuControlMenu(w, 99), nullptr);
    EXPECT_EQ(GetTextObject(w, 99), nullptr);
    // A null window is treated like an unknown number: null for the reference, 0 for the value.
    EXPECT_EQ(GetControlRef(nullptr, 1), nullptr);
    EXPECT_EQ(GetControlValue(nullptr, 1), 0);
    ReleaseWindow(w);
}

TEST_F(BuilderTest, AFullFieldMovesTheFocusAndAKeyPastItBeeps) {
    DialogWindowRef w = BuildWindow("Prompt");
    ASSERT_NE(w, nullptr);
    SetEditTextHook(w, 1, nullptr, 3);
    SetControlText(w, 1, "ab");
    SetControlFocus(w, 1);
    // An empty selection at 2 puts the caret behind "ab", so the next key is appended.
    plat::SelectEditText(GetControlRef(w, 1), 2, 2);
    // The count is compared with this starting value, so earlier beeps don't matter.
    int beeps = plat::DialogBeepCount();
    Type(w, "c");
    EXPECT_EQ(Text(w, 1), "abc");
    EXPECT_EQ(plat::FocusedDialogControl(w), GetControlRef(w, 2));  // full: the focus moved on
    EXPECT_EQ(plat::DialogBeepCount(), beeps);

    SetControlFocus(w, 1);
    // The field is full and nothing is selected, so "d" would make it four characters: the key is
    // dropped with a beep and the focus stays.
    plat::SelectEditText(GetControlRef(w, 1), 3, 3);
    Type(w, "d");
    EXPECT_EQ(Text(w, 1), "abc");
    EXPECT_EQ(plat::DialogBeepCount(), beeps + 1);
    EXPECT_EQ(plat::FocusedDialogControl(w), GetControlRef(w, 1));
    // Control keys and command-key shortcuts pass a full field.
    Type(w, "v", plat::kCmdKey);
    EXPECT_EQ(plat::DialogBeepCount(), beeps + 1);
    EXPECT_EQ(Text(w, 1), "abc");  // what the shortcut added is cut again
    // Backspace is a control key, so the full field lets it through and it removes the "c".
    Type(w, "\b");
    EXPECT_EQ(Text(w, 1), "ab");
    // With part of the text selected the key replaces it.
    SetControlText(w, 1, "abc");
    // The selection from 1 to 2 covers the "b". Replacing it keeps the length at 3, so the limit
    // allows the key: "abc" becomes "adc" with no beep.
    plat::SelectEditText(GetControlRef(w, 1), 1, 2);
    Type(w, "d");
    EXPECT_EQ(Text(w, 1), "adc");
    EXPECT_EQ(plat::DialogBeepCount(), beeps + 1);
    ReleaseWindow(w);
}

TEST_F(BuilderTest, APasteIsCutToTheMaximum) {
    DialogWindowRef w = BuildWindow("Prompt");
    ASSERT_NE(w, nullptr);
    SetEditTextHook(w, 3, nullptr, 4);
    SetControlFocus(w, 3);
    // A paste arrives as a whole and not key by key, so the limit is applied to the resulting
    // text: six characters are cut to four.
    plat::PasteIntoEditField(GetControlRef(w, 3), "abcdef");
    EXPECT_EQ(Text(w, 3), "abcd");
    SetControlText(w, 3, "123456789");
    EXPECT_EQ(Text(w, 3), "1234");
    // A field that already holds more than a new limit is cut.
    SetControlText(w, 2, "longer");
    // The limit acts as soon as it is set, not at the next edit: "longer" is cut to "lo".
    SetEditTextHook(w, 2, nullptr, 2);
    EXPECT_EQ(Text(w, 2), "lo");
    // Without a limit nothing is cut.
    SetEditTextHook(w, 1, nullptr, 0);
    plat::PasteIntoEditField(GetControlRef(w, 1), "abcdef");
    EXPECT_EQ(Text(w, 1), "abcdef");
    ReleaseWindow(w);
}

TEST_F(BuilderTest, TheHookSeesEveryKeyFirst) {
    DialogWindowRef w = BuildWindow("Prompt");
    ASSERT_NE(w, nullptr);
    // With the maximum at 0 the filter alone decides, so a missing character can't be the work of
    // the limit.
    SetEditTextHook(w, 1, NoDigits, 0);
    SetControlFocus(w, 1);
    Type(w, "a1b2");
    EXPECT_EQ(Text(w, 1), "ab");
    ReleaseWindow(w);
}

}  // namespace

namespace {

// The dialogs shipped in the resources folder build.
TEST(BuilderResources, TheNamePromptBuilds) {
    // A plain TEST has no fixture behind it, so the fakes are reset and the resource folder is set
    // here by hand.
    plat::fake::Reset();
    MacResources::SetResourceFolder(ZANTRIO_SOURCE_DIR "/resources");
    DialogWindowRef w = BuildWindow("NamePrompt");
    ASSERT_NE(w, nullptr);
    // The kinds are checked besides the build itself, since code that uses the prompt reaches its
    // controls by number: 1 must be the edit field and 2 the label.
    EXPECT_EQ(plat::GetDialogControlKind(GetControlRef(w, 1)), plat::kControlEditText);
    EXPECT_EQ(plat::GetDialogControlKind(GetControlRef(w, 2)), plat::kControlLabel);
    ReleaseWindow(w);
    MacResources::SetResourceFolder("");
}

}  // namespace
