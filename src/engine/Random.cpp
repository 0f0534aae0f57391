/*
 * Sends GameRand() draws through one switchable pointer, which rests on a built-in rand() source
 * until another is installed.
 */
#include "engine/Random.h"

namespace {
StandardRandom sStandard;
RandomSource* sSource = &sStandard;
}  // namespace

int SeededRandom::Draw() {
    // Uniform in [0, RAND_MAX] like rand().
    std::uniform_int_distribution<int> d(0, RAND_MAX);
    return d(mEngine);
}

int ScriptedRandom::Draw() {
    ++mCount;
    if (mValues.empty()) return 0;
    if (mNext >= mValues.size()) mNext = 0;
    return mValues[mNext++];
}

int GameRand() { return sSource->Draw(); }

void GameSrand(unsigned seed) { std::srand(seed); }

RandomSource* SetRandomSource(RandomSource* source) {
    // The built-in source is reported as null, so passing the result back in restores it.
    RandomSource* previous = sSource == &sStandard ? nullptr : sSource;
    sSource = source ? source : &sStandard;
    return previous;
}
