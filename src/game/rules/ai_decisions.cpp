/*
 * Weighs random draws against profile percentages and the share of the board still hidden to make
 * a computer contestant's choices. ClassifyLetters() builds the pools that ChooseAction() and the
 * two pick functions read. For a spin, PlanSpin() draws a strength and asks the supplied predictor
 * for its wedge; PredictWedge() and ZoomLanding::Wedge() both compute one. The functions share
 * nothing but the random source, so the short-circuit order of their conditions decides how many
 * draws are used.
 */
#include "game/rules/ai_decisions.h"

#include <cmath>

#include "engine/Random.h"
#include "game/data/Player.h"

namespace ai {

namespace {

float Clamp(float percent) {
    if (!(percent > 0)) return 0;  // also NaN
    return percent > 100 ? 100 : percent;
}

int Draw100() { return GameRand() % 100; }

// The pool a letter is called from: the puzzle's letters when nothing else is
// left, the others when the puzzle's are gone, else by one insight draw.
bool CallFromPuzzle(int inPuzzle, int outside, const Parameters& p) {
    // Neither early return uses a draw. With both counts 0 the answer would be true, so the pick
    // functions handle an empty pool before asking.
    if (outside == 0) return true;
    if (inPuzzle == 0) return false;
    return Succeeds(p.Get(Parameters::kInsight));
}

char DrawFrom(const LetterPools& pools, LetterGroup g, bool inPuzzle) {
    int count = pools.Count(g, inPuzzle);
    if (count <= 0) return 0;
    return pools.letters[static_cast<int>(g)][inPuzzle][GameRand() % count];
}

}  // namespace

Parameters Parameters::From(const tZTRPlayerAI& profile) {
    Parameters p;
    for (int i = 0; i < kCount; ++i)
        p.values[i] = i < static_cast<int>(profile.parameters.count) ? Clamp(profile.GetParameter(i)) : 0;
    return p;
}

Parameters Parameters::Uniform(float percent) {
    Parameters p;
    for (float& v : p.values) v = Clamp(percent);
    return p;
}

Parameters& Parameters::Set(Index i, float percent) {
    values[i] = Clamp(percent);
    return *this;
}

bool Succeeds(float percent) { return Clamp(percent) > static_cast<float>(Draw100()); }

int HiddenShare(int hidden, int tiles, int scale) {
    if (tiles <= 0) return scale;
    if (hidden < 0) hidden = 0;
    if (hidden > tiles) hidden = tiles;
    // Integer division rounds down: 10 hidden of 30 tiles at scale 200 give 66, so only draws 67
    // to 99 beat it. At 15 of 30 the share is 100 and no draw can.
    return hidden * scale / tiles;
}

LetterGroup GroupOf(char upper) {
    switch (upper) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
        return LetterGroup::kVowel;
    case 'L': case 'M': case 'N': case 'R': case 'S': case 'T':
        return LetterGroup::kMostCommon;
    case 'Q': case 'V': case 'X': case 'Z':
        return LetterGroup::kLeastCommon;
    // Lower-case letters land here too: 'a' is not taken for a vowel, so callers must pass
    // capitals.
    default:
        return LetterGroup::kRegular;
    }
}

int LetterPools::Consonants(bool inPuzzle) const {
    return Count(LetterGroup::kMostCommon, inPuzzle) + Count(LetterGroup::kRegular, inPuzzle) +
           Count(LetterGroup::kLeastCommon, inPuzzle);
}

LetterPools ClassifyLetters(const Letter letters[26]) {
    LetterPools pools;
    for (int i = 0; i < 26; ++i) {
        if (letters[i].used) continue;
        char c = static_cast<char>('A' + i);
        int g = static_cast<int>(GroupOf(c));
        int in = letters[i].inPuzzle ? 1 : 0;
        pools.letters[g][in][pools.counts[g][in]++] = c;
    }
    return pools;
}

int ChooseBuzzer(const bool mayBuzz[3]) {
    int chosen = -1;
    for (int slot = 0; slot < 3; ++slot) {
        if (!mayBuzz[slot]) continue;
        // With all three eligible, slot 0 must survive two draws (25%), slot 1 wins one and
        // survives one (25%), and slot 2 needs just its own (50%).
        if (chosen < 0 || Draw100() < 50) chosen = slot;
    }
    return chosen;
}

bool Buzzes(int hidden, int tiles, const Parameters& p) {
    if (hidden == 1) return true;
    return Succeeds(p.Get(Parameters::kDaring)) && Draw100() > HiddenShare(hidden, tiles, 200);
}

Action ChooseAction(const LetterPools& pools, int roundScore, int hidden, int tiles, const Parameters& p) {
    const int consonantsLeft = pools.Consonants(true);
    // The money and vowel tests come first, so no draw is spent on a purchase that cannot happen.
    if (roundScore >= kVowelPrice && pools.Vowels(true) > 0 &&
        (consonantsLeft == 0 || Succeeds(p.Get(Parameters::kVowelBuying))))
        return Action::kBuyVowel;
    if (consonantsLeft == 0) return Action::kSolve;
    if (Succeeds(p.Get(Parameters::kDaring)) && Draw100() > HiddenShare(hidden, tiles, 150)) return Action::kSolve;
    return Action::kSpin;
}

char PickConsonant(const LetterPools& pools, const Parameters& p) {
    const int in = pools.Consonants(true), out = pools.Consonants(false);
    if (in + out == 0) return 0;
    const bool fromPuzzle = CallFromPuzzle(in, out, p);
    // The side chosen above is never empty here, so one of the groups has a letter and the loop
    // returns it.
    for (LetterGroup g : {LetterGroup::kMostCommon, LetterGroup::kRegular, LetterGroup::kLeastCommon})
        if (pools.Count(g, fromPuzzle) > 0) return DrawFrom(pools, g, fromPuzzle);
    return 0;
}

char PickVowel(const LetterPools& pools, const Parameters& p) {
    const int in = pools.Vowels(true), out = pools.Vowels(false);
    if (in + out == 0) return 0;
    return DrawFrom(pools, LetterGroup::kVowel, CallFromPuzzle(in, out, p));
}

bool IsBadWedge(int roundType, int wedge) {
    switch (roundType) {
    case 2: return wedge == 18 || wedge == 22;
    case 3: return wedge == 8 || wedge == 18 || wedge == 22;
    case 4: return wedge == 6 || wedge == 18 || wedge == 22;
    // Makes PlanSpin() treat every prediction as bad in other rounds, so there the reroll
    // percentage alone decides how often it draws again, up to the cap.
    default: return true;
    }
}

int WedgeAtAngle(float angleZ) { return wheel::PegAt(angleZ) / 3; }

int PredictWedge(float strength, float angleZ, float podiumAngle) {
    // The wheel turns by minus its travel; the zoomed wheel is then turned
    // back by the podium's angle before the landing is read from it.
    return WedgeAtAngle(angleZ - strength + podiumAngle);
}

int ZoomLanding::Wedge(float travel) const {
    wheel::StartJob mainStart, zoomStart;
    mainStart.factors = mainFactors;
    mainStart.travel = travel;
    // Both wheels start from the same angle. The main wheel is simulated just to find the frame
    // its spin ends; its turn is not used.
    mainStart.wheel = zoomWheel;
    zoomStart.factors = zoomFactors;
    zoomStart.travel = travel;
    zoomStart.wheel = zoomWheel;
    if (!mainStart.Run() || !zoomStart.Run()) return WedgeAtAngle(wheel::Angle(zoomWheel));
    wheel::Motion mainMotion = mainStart.motion, zoomMotion = zoomStart.motion;
    // The turns go to a copy, so the stored start stays put and one ZoomLanding can be asked about
    // many strengths.
    rotation zoom = zoomWheel;
    wheel::StepJob mainStep, zoomStep;
    mainStep.factors = mainFactors;
    mainStep.motion = &mainMotion;
    mainStep.dt = dt;
    zoomStep.factors = zoomFactors;
    zoomStep.motion = &zoomMotion;
    zoomStep.dt = dt;
    // Each frame the main wheel moves first, as it comes first on the
    // round screen; its end turns the zoomed wheel at once.
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (!mainStep.Run() || !zoomStep.Run()) break;
        // If the zoomed wheel ends in an earlier frame, the loop has already stopped and this
        // angle is not added.
        if (mainStep.end) wheel::Turn(zoom, podiumAngle);
        if (zoomStep.turn > 0) wheel::Turn(zoom, -zoomStep.turn);
        if (zoomStep.end) break;
        if (!(zoomMotion.remaining > 0)) break;
    }
    return wheel::LandedWedge(zoom);
}

SpinPlan PlanSpin(const Parameters& p, int roundType, const WedgePredictor& predict) {
    SpinPlan plan;
    for (;;) {
        plan.strength = static_cast<float>(std::fmod(static_cast<double>(GameRand()), 648.0) + 432.0);
        plan.wedge = predict(plan.strength);
        // The cap is tested before the reroll draw, so reaching it uses no further draw. At most
        // nine strengths are tried, and the last is kept even if bad.
        if (!IsBadWedge(roundType, plan.wedge) || plan.rerolls >= kMaxRerolls) break;
        if (!Succeeds(p.Get(Parameters::kReroll))) break;
        ++plan.rerolls;
    }
    return plan;
}

// With 9 of 30 tiles hidden the share is 30, so draws 31 to 99 use the token; a fully hidden board
// gives 100 and never does.
bool UsesFreeSpin(int hidden, int tiles) { return Draw100() > HiddenShare(hidden, tiles, 100); }

bool PlaysForJackpot(int hidden, int tiles, const Parameters& p) {
    return Succeeds(p.Get(Parameters::kDaring)) && Draw100() > HiddenShare(hidden, tiles, 150);
}

bool RevealsMystery() { return Draw100() < 50; }

}  // namespace ai
