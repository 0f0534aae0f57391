// The three trigger vocabularies start-up registers: their sizes, their
// fixed order, and no name claimed by two of them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/gui/Triggers.h"
#include "game/triggers/vocabularies.h"

namespace {

// The sampled positions catch a shift as well as a rename: a name inserted at 10 would move
// "SetWindowAfterEdit" from 19 to 20 and fail here. Adding a name means changing the count and the
// positions after it together.
TEST(TriggerVocabularies, TheMenuAndDebugNamesStandInTheirFixedOrder) {
    ASSERT_EQ(MenuTriggerCount(), 64u);
    const struct {
        size_t at;
        const char* name;
    } menu[] = {{0, "InitMenu"}, {5, "InitHighscore"}, {8, "InitOptions"}, {19, "SetWindowAfterEdit"},
                {37, "RotateMouseWheel"}, {45, "CheckCities"}, {54, "InitMainMenuWnd"}, {55, "StartGame"},
                {63, "EditAIParam"}};
    for (const auto& m : menu) EXPECT_STREQ(MenuTriggerName(m.at), m.name) << m.at;
    // With 64 names the valid positions are 0 to 63; the count itself, used as a position, gives
    // null.
    EXPECT_EQ(MenuTriggerName(64), nullptr);
    ASSERT_EQ(HackTriggerCount(), 29u);
    EXPECT_STREQ(HackTriggerName(0), "HackShowHideChars");
    EXPECT_STREQ(HackTriggerName(28), "HackPlayAnim");
    EXPECT_EQ(HackTriggerName(29), nullptr);
}

TEST(TriggerVocabularies, NoNameIsClaimedTwiceAndEveryNameResolvesOnceLoaded) {
    std::set<std::string> seen;
    std::vector<std::string> all;
    for (size_t i = 0; i < HackTriggerCount(); ++i) all.push_back(HackTriggerName(i));
    for (size_t i = 0; i < MenuTriggerCount(); ++i) all.push_back(MenuTriggerName(i));
    for (size_t i = 0; i < InGameTriggerCount(); ++i) all.push_back(InGameTriggerName(i));
    // insert() returns false in .second when the name is already in the set, so a clash between
    // two vocabularies fails like one within a single list.
    for (const std::string& name : all) EXPECT_TRUE(seen.insert(name).second) << name << " registered twice";
    LoadTriggerVocabularies();
    for (const std::string& name : all) {
        // The parentheses turn the bare name into a call for the compiler, and a count of one
        // shows that it was recognised. The unique_ptr frees each compiled trigger before the
        // next.
        std::unique_ptr<gui_trigger> call(CompileTrigger(GUI.triggers, (name + "()").c_str()));
        EXPECT_EQ(call->CallCount(), 1u) << name;
    }
    GUI.Release();
}

}  // namespace
