#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/gui/Control.h"
#include "engine/gui/GUI.h"
#include "engine/gui/Triggers.h"

namespace {

std::vector<std::string> gCalls;

bool Go(void* sender, const char* argument) {
    gCalls.push_back(std::string("Go(") + (argument ? argument : "<null>") + ")");
    return true;
}
bool Halt(void* sender, const char* argument) {
    gCalls.push_back(std::string("Halt(") + (argument ? argument : "<null>") + ")");
    return false;
}
bool Sender(void* sender, const char* argument) {
    gCalls.push_back(std::string("Sender=") + static_cast<const char*>(sender));
    return true;
}

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        registry.New("Go", Go);
        registry.New("Halt", Halt);
        registry.New("Sender", Sender);
    }
    void TearDown() override {
        registry.DeleteAll();
        ForgetReportedTriggerNames();
    }
    // Compiles and runs a text; the calls made, and Execute's result.
    std::vector<std::string> Run(const char* text, bool* result = nullptr) {
        gCalls.clear();
        gui_trigger* t = CompileTrigger(registry, text);
        bool r = t->Execute(nullptr);
        if (result) *result = r;
        delete t;
        return gCalls;
    }
    hash<TriggerHandler> registry;
};

using Calls = std::vector<std::string>;

TEST_F(TriggerTest, CompilesTextsIntoResolvedCallsInOrder) {
    struct Case {
        const char* text;
        Calls calls;
        bool result;
    } cases[] = {
        {nullptr, {}, true},
        {"", {}, true},
        {"Go(a)", {"Go(a)"}, true},
        {"Go(a);Go(b)", {"Go(a)", "Go(b)"}, true},
        // The first false stops the rest.
        {"Halt(x);Go(y)", {"Halt(x)"}, false},
        {"Go(1);Halt(2);Go(3)", {"Go(1)", "Halt(2)"}, false},
        // Unregistered names drop only their own call.
        {"Go(1);Nope(2);Go(3)", {"Go(1)", "Go(3)"}, true},
        // Empty parentheses give a null argument, never "".
        {"Go()", {"Go(<null>)"}, true},
        // "(" may appear in the argument; the first ")" ends it.
        {"Go(f(x);Go(y)", {"Go(f(x)", "Go(y)"}, true},
        {"Go(a)b)", {"Go(a)"}, true},
        // Names are exact: a blank after ";" belongs to the next name.
        {"Go(a); Go(b)", {"Go(a)"}, true},
        {"go(a)", {}, true},
        // Consecutive separators make no empty calls.
        {";;Go(a);;;Go(b);", {"Go(a)", "Go(b)"}, true},
        // A call without "(" is dropped; one without ")" runs to its end.
        {"Go;Go(b)", {"Go(b)"}, true},
        {"Go(open;Go(b)", {"Go(open)", "Go(b)"}, true},
        {"Go(", {"Go(<null>)"}, true},
    };
    for (const Case& c : cases) {
        bool result = !c.result;
        EXPECT_EQ(Run(c.text, &result), c.calls) << (c.text ? c.text : "(null text)");
        EXPECT_EQ(result, c.result) << (c.text ? c.text : "(null text)");
    }
}

TEST_F(TriggerTest, HandsTheSenderToEveryCall) {
    gui_trigger* t = CompileTrigger(registry, "Sender();Sender()");
    char who[] = "button";
    EXPECT_TRUE(t->Execute(who));
    EXPECT_EQ(gCalls, (Calls{"Sender=button", "Sender=button"}));
    EXPECT_EQ(t->CallCount(), 2u);
    delete t;
}

TEST_F(TriggerTest, RefusesNamesTooLongForTheRegistry) {
    std::string longName(128, 'L');
    // The registry itself refuses the name, and a call by that name resolves
    // to nothing even when a registered name is its 127-character prefix.
    EXPECT_EQ(registry.New(longName.c_str(), Go), nullptr);
    std::string prefix(127, 'L');
    registry.New(prefix.c_str(), Go);
    EXPECT_EQ(Run((longName + "(a)").c_str()), Calls{});
    EXPECT_EQ(Run((prefix + "(a)").c_str()), Calls{"Go(a)"});
}

TEST_F(TriggerTest, ReportsAnUnknownNameOnceOnStderr) {
    testing::internal::CaptureStderr();
    Run("Typo(a);Typo(b)");
    Run("Typo(c);Other()");
    std::string err = testing::internal::GetCapturedStderr();
    size_t first = err.find("<Typo>");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("<Typo>", first + 1), std::string::npos) << err;
    EXPECT_NE(err.find("<Other>"), std::string::npos) << err;
}

TEST_F(TriggerTest, FirstRegistrationOfANameWins) {
    registry.New("Go", Halt);
    EXPECT_EQ(Run("Go(a);Go(b)"), (Calls{"Go(a)", "Go(b)"}));
}

// A control's event slot owns its compiled list: it compiles the attribute
// against the GUI's registry, a missing element or attribute gives an empty
// list, and compiling again replaces the list held.
TEST(TriggerSlot, CompilesTheAttributeAndReplacesWhatItHeld) {
    GUI.triggers.New("Go", Go);
    TiXmlDocument doc;
    doc.Parse(R"X(<button OnPress="Go(a);Go(b)" OnEnd="Go(c)"/>)X");
    TiXmlElement* element = doc.RootElement();
    ASSERT_NE(element, nullptr);

    trigger_slot slot;
    EXPECT_FALSE(slot);
    slot.Compile(element, "OnPress");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->CallCount(), 2u);
    gCalls.clear();
    EXPECT_TRUE(slot->Execute(nullptr));
    EXPECT_EQ(gCalls, (Calls{"Go(a)", "Go(b)"}));

    slot.Compile(element, "OnEnd");
    gCalls.clear();
    slot->Execute(nullptr);
    EXPECT_EQ(gCalls, (Calls{"Go(c)"}));

    for (const char* attribute : {"OnRelease", static_cast<const char*>(nullptr)}) {
        slot.Compile(attribute ? element : nullptr, attribute ? attribute : "OnPress");
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->CallCount(), 0u);
    }
    slot.Clear();
    EXPECT_FALSE(slot);
    GUI.triggers.DeleteAll();
    ForgetReportedTriggerNames();
}

}  // namespace
