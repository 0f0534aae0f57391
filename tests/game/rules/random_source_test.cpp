// The game's one random source: a scripted sequence reproduces a puzzle
// choice and a computer contestant's parameter check exactly, a seed
// repeats a game's draws, and by default the draws are rand()'s own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/data/Bit.h"
#include "game/data/Player.h"
#include "game/data/Puzzle.h"

namespace {

// The main-round range of quick play: 1197 puzzles from bit 600 on.
const int kMainPuzzles = 1197;

std::string Choose(tZTRPlayer& p, Puzzle& puzzle) {
    const char* key = puzzle.NewPuzzle(&p, 0, 2, 0);
    return key ? key : "<none>";
}

std::string MainKey(int number) { return "MAIN_ROUND_PUZZLE_" + std::to_string(number); }

TEST(RandomSource, AScriptedSequenceReproducesThePuzzleChoice) {
    tZTRPlayer p(0u);
    Puzzle puzzle;
    // Draw 10: the 11th free puzzle; then puzzle 11 is used, so draw 10 again
    // takes the 11th of those still free, number 12; a large draw is taken
    // modulo the 1195 still free.
    ScriptedRandom script({10, 10, 3 * (kMainPuzzles - 2) + 4});
    ScopedRandomSource scoped(&script);
    EXPECT_EQ(Choose(p, puzzle), MainKey(11));
    EXPECT_EQ(Choose(p, puzzle), MainKey(12));
    EXPECT_EQ(Choose(p, puzzle), MainKey(5));
    EXPECT_EQ(script.Count(), 3u) << "one draw per choice";
}

TEST(RandomSource, AScriptedSequenceReproducesTheChoiceAfterTheRangeRunsOut) {
    tZTRPlayer p(0u);
    tBit* used = reinterpret_cast<tBit*>(p.usedPuzzles);
    for (int k = 0; k < kMainPuzzles; ++k) SetBitArray(used, 600 + k);
    Puzzle puzzle;
    ScriptedRandom script({kMainPuzzles + 41});
    ScopedRandomSource scoped(&script);
    // Every bit cleared, then the draw % count over the whole range.
    EXPECT_EQ(Choose(p, puzzle), MainKey(42));
    EXPECT_EQ(script.Count(), 1u);
}

TEST(RandomSource, TheSameSeedRepeatsAWholeRunOfChoices) {
    auto run = [](uint32_t seed) {
        SeededRandom source(seed);
        ScopedRandomSource scoped(&source);
        tZTRPlayer p(0u);
        Puzzle puzzle;
        std::vector<std::string> keys;
        for (int i = 0; i < 30; ++i) keys.push_back(Choose(p, puzzle));
        return keys;
    };
    EXPECT_EQ(run(2026), run(2026));
    EXPECT_NE(run(2026), run(2027));
}

TEST(RandomSource, ByDefaultTheChoiceIsRandModuloTheFreeCount) {
    srand(77);
    const int first = rand() % kMainPuzzles;
    srand(77);
    tZTRPlayer p(0u);
    Puzzle puzzle;
    EXPECT_EQ(Choose(p, puzzle), MainKey(first + 1));
}

TEST(RandomSource, AScriptedSequenceDecidesTheComputersParameterCheck) {
    tZTRPlayerAI ai;
    ai.SetParameter(2, 50.0f);
    ai.SetParameter(3, 50.5f);
    // Succeeds when the parameter is greater than the draw % 100.
    struct Case {
        int parameter;
        int draw;
        bool succeeds;
    } cases[] = {{2, 49, true}, {2, 50, false}, {2, 99, false}, {2, 149, true}, {2, 150, false},
                 {3, 50, true}, {3, 51, false}, {2, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parameter) + " against " + std::to_string(c.draw));
        ScriptedRandom script({c.draw});
        ScopedRandomSource scoped(&script);
        EXPECT_EQ(ai.GetParameterStatus(c.parameter), c.succeeds);
        EXPECT_EQ(script.Count(), 1u);
    }
}

}  // namespace
