// The computer contestant's decisions with a scripted random source: one
// table of cases, each naming the board, the counts, the parameters and the
// draws it is given, and the decision and the number of draws it expects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/data/Player.h"
#include "game/rules/ai_decisions.h"

namespace {

using ai::Parameters;

// The letter table of a board holding `phrase`, with the letters of `called`
// already called.
struct Letters {
    // Indexed by letter, 'A' at 0 and 'Z' at 25. The constructor only switches flags on, so a
    // letter in neither string keeps the flags that Letter starts with.
    ai::Letter table[26];
    Letters(const char* phrase, const char* called = "") {
        // Spaces and other characters of the phrase are skipped, so it can be written as it reads
        // on the board. A repeated letter just sets the same flag again.
        for (const char* c = phrase; *c; ++c)
            if (*c >= 'A' && *c <= 'Z') table[*c - 'A'].inPuzzle = true;
        // There is no range check here, unlike the phrase loop: `called` must hold capitals A to Z
        // only, or the index leaves the table.
        for (const char* c = called; *c; ++c) table[*c - 'A'].used = true;
    }
    // The pools are worked out from the table on each call, so one Letters object can serve many
    // cases without one decision affecting the next.
    ai::LetterPools Pools() const { return ai::ClassifyLetters(table); }
};

// Every parameter is 0 except the one given, so a check on any other one fails. The value goes in
// as it stands, which lets cases pass 250 or -5 to exercise the clamping.
Parameters With(Parameters::Index i, float v) { return Parameters::Uniform(0).Set(i, v); }

const char* Name(ai::Action a) {
    switch (a) {
    case ai::Action::kBuyVowel: return "vowel";
    case ai::Action::kSolve: return "solve";
    case ai::Action::kSpin: return "spin";
    }
    // Reached only by a value outside the three actions. A case then fails with a readable
    // mismatch, where falling off the end would be undefined behaviour.
    return "?";
}

// The pickers return a zero character when no letter can be called. It is spelled out because a
// string holding a zero byte would be hard to read in a failure message.
std::string Letter(char c) { return c ? std::string(1, c) : std::string("none"); }
std::string Yes(bool b) { return b ? "yes" : "no"; }
// Puts the whole plan in one string, so a single comparison covers strength, wedge and re-rolls:
// "432 w4 r1" is strength 432, wedge 4, one re-roll.
std::string Spin(const ai::SpinPlan& s) {
    char out[64];
    snprintf(out, sizeof out, "%.0f w%d r%d", s.strength, s.wedge, s.rerolls);
    return out;
}

// A spin planned from a resting wheel at `angle`, read on `podium`'s zoomed wheel.
ai::SpinPlan Plan(float angle, float podium, int roundType, const Parameters& p) {
    // PlanSpin gets the prediction as a function of strength alone, since each re-roll brings a
    // new strength to test while the angles stay fixed. A draw of 863 leaves 215 modulo 648, so
    // the strength is 215 + 432 = 647.
    return ai::PlanSpin(p, roundType, [=](float s) { return ai::PredictWedge(s, angle, podium); });
}

struct Case {
    const char* name;
    std::vector<int> draws;
    // Held as a function so the decision runs only once the case's script is installed. Evaluated
    // while the table is built, it would draw from whatever source was active then.
    std::function<std::string()> decide;
    std::string expected;
    // Tells apart two routes to the same answer, such as a spin after one failed check or after
    // two draws. It may exceed the size of `draws`: the capped re-roll case lists a single 0 but
    // takes 17 draws, one strength and then eight pairs of check and new strength, with no ninth
    // check.
    size_t expectedDraws;
};

// The common consonants N, R and T are in the puzzle while L, M and S are not, and A is the only
// vowel missing. Pools are in alphabetical order, so a draw of 1 among N, R, T picks R. Changing
// the phrase changes the expected letters below.
const char* const kBoard = "THE QUICK BROWN FOX";  // consonants and vowels of every group
// Every consonant of kBoard called: only vowels of the puzzle are hidden.
const char* const kBoardConsonants = "THQCKBRWNFX";

// The functions in the table run after this one has returned, so those that use the locals below
// capture them by value. Capturing by reference would leave them dangling.
std::vector<Case> Cases() {
    const Letters board(kBoard);
    // L, M, S and other consonants outside the puzzle are still uncalled here. The cases using it
    // show that ChooseAction counts only the puzzle's consonants when deciding whether a spin is
    // still possible.
    const Letters vowelsOnly(kBoard, kBoardConsonants);
    // A is still uncalled but not in the puzzle, so no vowel is bought even with a score of
    // 100000.
    const Letters noVowelLeft(kBoard, "EIOU");
    const Letters everything(kBoard, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // A parameter check succeeds when the parameter is greater than the draw modulo 100. So 100
    // beats every draw from 0 to 99, and 0 beats none.
    const Parameters always = Parameters::Uniform(100), never = Parameters::Uniform(0);
    // Draws are listed in the order the decision takes them, parameter checks before the draw
    // compared with the share of hidden tiles. That draw must be strictly greater: with 10 of 16
    // hidden, 10 x 150 / 16 is 93.75, so 93 spins and 94 solves. Fewer hidden tiles lower the bar.
    // With no tiles at all the answer is expected to be no, whatever the draw.
    return {
        // Choosing an action.
        {"249 never buys a vowel", {99, 99}, [=] { return Name(ai::ChooseAction(board.Pools(), 249, 10, 16, Parameters::Uniform(100).Set(Parameters::kDaring, 0))); }, "spin", 1},
        {"250 buys a vowel when vowel buying succeeds", {99}, [=] { return Name(ai::ChooseAction(board.Pools(), 250, 10, 16, always)); }, "vowel", 1},
        {"vowel buying fails: spins", {0, 99}, [=] { return Name(ai::ChooseAction(board.Pools(), 5000, 10, 16, never)); }, "spin", 2},
        {"no consonant left under 250: solves", {}, [=] { return Name(ai::ChooseAction(vowelsOnly.Pools(), 249, 4, 16, never)); }, "solve", 0},
        {"no consonant left with 250: buys without a draw", {}, [=] { return Name(ai::ChooseAction(vowelsOnly.Pools(), 250, 4, 16, never)); }, "vowel", 0},
        {"no vowel of the puzzle left: no vowel at any score", {0, 99}, [=] { return Name(ai::ChooseAction(noVowelLeft.Pools(), 100000, 10, 16, always)); }, "solve", 2},
        {"daring and a draw above hidden x 150 / tiles: solves", {0, 94}, [=] { return Name(ai::ChooseAction(board.Pools(), 0, 10, 16, always)); }, "solve", 2},
        {"a draw at hidden x 150 / tiles: spins", {0, 93}, [=] { return Name(ai::ChooseAction(board.Pools(), 0, 10, 16, always)); }, "spin", 2},
        {"daring fails: spins after one draw", {99, 99}, [=] { return Name(ai::ChooseAction(board.Pools(), 0, 1, 16, never)); }, "spin", 1},
        {"no letter tile: never solves on the draw", {0, 99}, [=] { return Name(ai::ChooseAction(board.Pools(), 0, 0, 0, always)); }, "spin", 2},
        // Consonants.
        {"insight 0 calls outside the puzzle, most common first", {0, 0}, [=] { return Letter(ai::PickConsonant(board.Pools(), never)); }, "L", 2},
        {"insight 100 calls in the puzzle, most common first", {0, 1}, [=] { return Letter(ai::PickConsonant(board.Pools(), always)); }, "R", 2},
        {"only the puzzle's consonants left: no insight draw", {2}, [=] { return Letter(ai::PickConsonant(Letters("RNT", "BCDFGHJKLMPQSVWXYZ").Pools(), never)); }, "T", 1},
        {"none of the puzzle's left: no insight draw", {0}, [=] { return Letter(ai::PickConsonant(Letters("RNT", "RNTLMS").Pools(), always)); }, "B", 1},
        {"most common gone: regular group", {0, 4}, [=] { return Letter(ai::PickConsonant(Letters(kBoard, "RTN").Pools(), always)); }, "K", 2},
        {"only least common left", {0, 1}, [=] { return Letter(ai::PickConsonant(Letters(kBoard, "RTNBCFHKW").Pools(), always)); }, "X", 2},
        {"every consonant called: nothing, no draw", {}, [=] { return Letter(ai::PickConsonant(everything.Pools(), always)); }, "none", 0},
        // Vowels.
        {"vowel insight 100: a vowel of the puzzle", {0, 3}, [=] { return Letter(ai::PickVowel(board.Pools(), always)); }, "U", 2},
        {"vowel insight 0: the one vowel outside", {99, 0}, [=] { return Letter(ai::PickVowel(board.Pools(), never)); }, "A", 2},
        {"only the puzzle's vowels left: no insight draw", {1}, [=] { return Letter(ai::PickVowel(Letters(kBoard, "A").Pools(), never)); }, "I", 1},
        {"every vowel called: nothing, no draw", {}, [=] { return Letter(ai::PickVowel(everything.Pools(), never)); }, "none", 0},
        // Toss-ups.
        {"two eligible: the first stays on a draw of 50", {50}, [] { const bool may[3] = {false, true, true}; return std::to_string(ai::ChooseBuzzer(may)); }, "1", 1},
        {"two eligible: the second replaces it below 50", {49}, [] { const bool may[3] = {false, true, true}; return std::to_string(ai::ChooseBuzzer(may)); }, "2", 1},
        {"one eligible: no draw", {}, [] { const bool may[3] = {false, false, true}; return std::to_string(ai::ChooseBuzzer(may)); }, "2", 0},
        {"nobody eligible", {}, [] { const bool may[3] = {false, false, false}; return std::to_string(ai::ChooseBuzzer(may)); }, "-1", 0},
        {"one hidden tile left: buzzes whatever its daring", {}, [=] { return Yes(ai::Buzzes(1, 16, never)); }, "yes", 0},
        {"daring and a draw above hidden x 200 / tiles: buzzes", {0, 51}, [=] { return Yes(ai::Buzzes(4, 16, always)); }, "yes", 2},
        {"a draw at hidden x 200 / tiles: waits", {0, 50}, [=] { return Yes(ai::Buzzes(4, 16, always)); }, "no", 2},
        {"no daring: waits after one draw", {0}, [=] { return Yes(ai::Buzzes(4, 16, never)); }, "no", 1},
        {"no letter tile: never buzzes on the draw", {0, 99}, [=] { return Yes(ai::Buzzes(0, 0, always)); }, "no", 2},
        // Spins: strength = draw mod 648 + 432; wedge where the zoomed wheel stops.
        {"strength 432 from angle 0 on podium 1", {0}, [=] { return Spin(Plan(0, 0, 2, never)); }, "432 w4 r0", 1},
        {"the podium's angle moves the prediction", {0}, [=] { return Spin(Plan(0, 30, 2, never)); }, "432 w2 r0", 1},
        {"strength wraps at 648", {648 + 215}, [=] { return Spin(Plan(0, 0, 2, never)); }, "647 w18 r0", 2},
        {"bad wedge, re-roll succeeds: draws again", {261, 0, 0}, [=] { return Spin(Plan(0, 0, 2, always)); }, "432 w4 r1", 3},
        {"bad wedge, re-roll fails: spins anyway", {261, 99}, [=] { return Spin(Plan(0, 0, 2, With(Parameters::kReroll, 50))); }, "693 w22 r0", 2},
        {"jackpot round: wedge 8 is bad too", {490 - 432, 99}, [=] { return Spin(Plan(0, 0, 3, never)); }, "490 w8 r0", 2},
        {"mystery round: wedge 6 is bad too", {460 - 432, 0}, [=] { return Spin(Plan(0, 0, 4, never)); }, "460 w6 r0", 2},
        {"bonus or toss-up wheel: every wedge bad, re-rolls capped", {0}, [=] { return Spin(Plan(0, 0, 5, always)); }, "432 w4 r8", 17},
        {"re-roll above 100 clamps and stays capped", {0}, [=] { return Spin(Plan(0, 0, 5, With(Parameters::kReroll, 250))); }, "432 w4 r8", 17},
        {"re-roll below 0 clamps to never", {0}, [=] { return Spin(Plan(0, 0, 5, With(Parameters::kReroll, -5))); }, "432 w4 r0", 2},
        // Questions.
        {"free spin used when the draw beats hidden x 100 / tiles", {51}, [] { return Yes(ai::UsesFreeSpin(8, 16)); }, "yes", 1},
        {"free spin kept at hidden x 100 / tiles", {50}, [] { return Yes(ai::UsesFreeSpin(8, 16)); }, "no", 1},
        {"free spin with no letter tile: kept", {99}, [] { return Yes(ai::UsesFreeSpin(0, 0)); }, "no", 1},
        {"jackpot played with daring and a draw above hidden x 150 / tiles", {0, 76}, [=] { return Yes(ai::PlaysForJackpot(8, 16, always)); }, "yes", 2},
        {"jackpot declined at the share", {0, 75}, [=] { return Yes(ai::PlaysForJackpot(8, 16, always)); }, "no", 2},
        {"jackpot declined without daring", {0}, [=] { return Yes(ai::PlaysForJackpot(1, 16, never)); }, "no", 1},
        {"mystery turned over below 50", {49}, [] { return Yes(ai::RevealsMystery()); }, "yes", 1},
        {"mystery left closed at 50", {50}, [] { return Yes(ai::RevealsMystery()); }, "no", 1},
    };
}

TEST(AiDecisions, EdgeCasesWithAScriptedRandomSource) {
    for (const Case& c : Cases()) {
        ScriptedRandom script(c.draws);
        // Must be in place before decide() runs. Being declared after the script, it is also
        // destroyed before it, so the scope never outlives the source it points to.
        ScopedRandomSource scope(&script);
        EXPECT_EQ(c.decide(), c.expected) << c.name;
        // Has to follow the decide() call, which is what uses up the draws. EXPECT does not stop
        // the test, so the count is still checked when the decision differs, and later cases still
        // run.
        EXPECT_EQ(script.Count(), c.expectedDraws) << c.name;
    }
}

// The position of each string is the group number GroupOf must return: vowels 0, then consonants
// from most to least common. A letter listed under two groups would fail in one of them.
TEST(AiDecisions, LetterGroupsCoverTheAlphabetOnce) {
    const char* groups[4] = {"AEIOU", "LMNRST", "BCDFGHJKPWY", "QVXZ"};
    int seen = 0;
    for (int g = 0; g < 4; ++g)
        for (const char* c = groups[g]; *c; ++c) {
            EXPECT_EQ(static_cast<int>(ai::GroupOf(*c)), g) << *c;
            ++seen;
        }
    EXPECT_EQ(seen, 26);
}

TEST(AiDecisions, ClassificationSortsUncalledLettersByGroupAndPuzzle) {
    // S is both in the phrase and called, so it must appear in neither half of its group: L and T
    // are in the puzzle, M, N and R outside.
    ai::LetterPools pools = Letters("SALT BOX", "S").Pools();
    EXPECT_EQ(pools.Consonants(true), 4);   // L T B X
    EXPECT_EQ(pools.Consonants(false), 16); // 21 consonants, S called, 4 in the puzzle
    EXPECT_EQ(pools.Vowels(true), 2);
    EXPECT_EQ(pools.Vowels(false), 3);
    // The first index is the letter group, the second is 1 for letters in the puzzle and 0 for the
    // rest. The length comes from counts, so the test does not rely on a terminating zero.
    EXPECT_EQ(std::string(pools.letters[1][1], pools.counts[1][1]), "LT");
    EXPECT_EQ(std::string(pools.letters[1][0], pools.counts[1][0]), "MNR");
    EXPECT_EQ(std::string(pools.letters[3][1], pools.counts[3][1]), "X");
}

TEST(AiDecisions, ParametersComeClampedFromTheProfile) {
    tZTRPlayerAI profile;
    profile.SetParameter(2, 150);
    profile.SetParameter(3, -20);
    // NaN is neither below 0 nor above 100, so plain range comparisons would let it through. It is
    // expected to come out as 0, which makes the check always fail.
    profile.SetParameter(4, std::nanf(""));
    profile.SetParameter(5, 42);
    Parameters p = Parameters::From(profile);
    EXPECT_EQ(p.Get(Parameters::kDaring), 100);
    EXPECT_EQ(p.Get(Parameters::kInsight), 0);
    EXPECT_EQ(p.Get(Parameters::kVowelBuying), 0);
    EXPECT_EQ(p.Get(Parameters::kReroll), 42);
}

TEST(AiDecisions, TheWedgeUnderThePointerAtRest) {
    // At angle 0 the pointer reads v = 717: peg 71, wedge 23.
    EXPECT_EQ(ai::WedgeAtAngle(0), 23);
    // A small turn the other way carries the pointer past the end of the numbering, from wedge 23
    // round to wedge 0.
    EXPECT_EQ(ai::WedgeAtAngle(-2.5f), 0);
    EXPECT_EQ(ai::WedgeAtAngle(360 * 5), 23);  // far past one turn either way
    // Five whole turns back plus the same 2.5 degrees must read as before. A remainder in C++
    // keeps the sign of a negative angle, so this covers the wrap from below zero.
    EXPECT_EQ(ai::WedgeAtAngle(-360 * 5 - 2.5f), 0);
}

}  // namespace
