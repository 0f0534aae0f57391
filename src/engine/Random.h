// The one source of chance for the whole game. Every draw (puzzle choice,
// looks, the wheel, the computer contestant, gestures, crowd sounds) goes
// through GameRand(), which by default is rand() itself, so the draw order
// and the values are those of the standard generator. Tests install a
// seeded or scripted source to make a game repeatable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

// Gives draws in [0, RAND_MAX], the range of rand().
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Draw() = 0;
};

// rand(), seeded with srand().
class StandardRandom : public RandomSource {
public:
    int Draw() override { return std::rand(); }
};

// Its own generator, independent of anything else calling rand().
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : mEngine(seed) {}
    int Draw() override;

private:
    std::mt19937 mEngine;
};

// A fixed sequence of draws, started again from its first value when it runs
// out; an empty sequence draws 0. Values are taken as given (tests choose
// them for the `% n` they feed).
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values) : mValues(std::move(values)) {}
    int Draw() override;
    // How many draws were made.
    size_t Count() const { return mCount; }

private:
    std::vector<int> mValues;
    size_t mNext = 0;
    size_t mCount = 0;
};

// One draw from the installed source (the standard generator when none is).
int GameRand();
// Seeds the standard generator (srand).
void GameSrand(unsigned seed);
// Installs a source for every later draw; null restores the standard
// generator. Returns the source that was installed before. The caller keeps
// ownership.
RandomSource* SetRandomSource(RandomSource* source);

// Installs a source for a scope (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource* source) : mPrevious(SetRandomSource(source)) {}
    ~ScopedRandomSource() { SetRandomSource(mPrevious); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* mPrevious;
};
