/*
 * Computes a wheel spin from its starting travel to the peg it lands on, without touching the
 * control that draws it. StartJob turns travel and factors into a Motion, and StepJob then
 * advances that Motion one frame at a time, reporting the turn, the click and the end. PredictJob
 * runs these same two jobs on a private copy, so a change to either changes the prediction as
 * well. The caller applies each reported turn to the rotation, from which the peg is read.
 */
#include "game/rules/wheel_spin.h"

#include <cmath>

namespace wheel {

const float kArrowAdjust[3] = {0.5f, 2.4f, -1.1f};

namespace {
bool Finite(float v) { return std::isfinite(v); }
bool FiniteFactors(const Factors& f) {
    return Finite(f.speed) && Finite(f.accel) && Finite(f.jerk) && Finite(f.minDegree);
}
}  // namespace

float Angle(const rotation& r) { return r.angle * r.axis.z; }

int PegAt(float angleZ) {
    // Single precision, truncated towards zero, as the landing has always read it.
    const float v = 720.0f - angleZ - 2.4f;
    int whole = static_cast<int>(v) % 360;
    // Needed once angleZ passes 717.6, where the remainder can be negative. For -100, v is 817.6,
    // 817 % 360 is 97, and 97 / 5 gives peg 19, in wedge 6.
    if (whole < 0) whole += 360;
    return whole / kPegDegrees;
}

int LandedPeg(const rotation& r) { return PegAt(Angle(r)); }

const float PLAYER_ZROT[3] = {0, 30, 60};

float PodiumAngle(int podium) { return podium >= 1 && podium <= 3 ? PLAYER_ZROT[podium - 1] : 0; }

float GaugeStrength(float gauge, int draw) {
    float x = gauge;
    if (!(x >= 0)) x = 0;
    if (x > 1) x = 1;
    const float t = x < 0.5f ? 2 * x : 2 * (1 - x);
    return (0.6f * t + 0.4f) * 1080.0f + static_cast<float>(draw % 101 - 50);
}

void Turn(rotation& r, float degrees) { r *= rotation(degrees, vertex(0, 0, 1)); }

bool StartJob::Validate() const { return FiniteFactors(factors) && Finite(travel) && Finite(Angle(wheel)); }

bool StartJob::Run() {
    if (!Validate()) return false;
    motion = Motion();
    motion.remaining = travel;
    // The first click falls where the wheel's angle passes its next multiple
    // of 5 degrees.
    const float sum = Angle(wheel) + 362.4f;
    // At angle 0 with a travel of 600, 362.4 leaves 2.4, so the first click is due at 597.6
    // remaining, after 2.4 degrees.
    motion.nextClick = static_cast<float>(static_cast<double>(travel) - std::fmod(static_cast<double>(sum), 5.0));
    motion.speed = travel * factors.speed;
    motion.accel = motion.speed * factors.accel;
    motion.jerk = motion.accel * factors.jerk;
    return true;
}

bool StepJob::Validate() const { return motion && Finite(dt) && dt >= 0 && FiniteFactors(factors); }

bool StepJob::Run() {
    turn = 0;
    click = end = false;
    if (!Validate()) return false;
    Motion& m = *motion;
    if (!(m.remaining > 0)) return true;
    if (m.nextClick > m.remaining) {
        click = true;
        m.nextClick -= kPegDegrees;
    }
    const float step = dt * m.speed;
    m.speed += dt * m.accel;
    m.accel += dt * m.jerk;
    // Written as !(step > 0) so that a step that is not a number also stops the wheel. A frame
    // with dt 0 is exempt and leaves the spin running.
    if (dt > 0 && (!(step > 0) || m.remaining - step == m.remaining)) {
        // The wheel has stopped by itself before its travel ran out: the
        // spin is over here.
        m.remaining = 0;
        end = !m.ended;
        m.ended = true;
        return true;
    }
    turn = step;
    m.remaining -= step;
    // The end is reported at minDegree, while later frames may still turn the wheel through the
    // travel left.
    if (m.remaining <= factors.minDegree && !m.ended) {
        end = true;
        m.ended = true;
    }
    return true;
}

float ArrowAngle(const rotation& wheel, int arrow) {
    if (arrow < 0 || arrow > 2) return 0;
    const float term = 720.0f - Angle(wheel) - kArrowAdjust[arrow];
    return static_cast<float>(std::fmod(static_cast<double>(term), 5.0) * 12.0);
}

bool PredictJob::Validate() const {
    return FiniteFactors(factors) && Finite(travel) && Finite(dt) && dt > 0 && Finite(Angle(wheel)) && maxFrames > 0;
}

bool PredictJob::Run() {
    if (!Validate()) return false;
    StartJob start;
    start.factors = factors;
    start.travel = travel;
    start.wheel = wheel;
    start.Run();
    Motion m = start.motion;
    landed = wheel;
    frames = 0;
    endFrame = -1;
    StepJob step;
    step.factors = factors;
    step.motion = &m;
    step.dt = dt;
    for (int i = 0; i < maxFrames && m.remaining > 0; ++i) {
        step.Run();
        if (step.end) endFrame = i;
        if (step.turn > 0) {
            Turn(landed, -step.turn);
            ++frames;
        }
    }
    peg = LandedPeg(landed);
    wedge = peg / 3;
    return true;
}

}  // namespace wheel
