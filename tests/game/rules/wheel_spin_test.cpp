// The wheel's kinematics: starting, stepping, clicking, ending, the arrows
// and the landing, on plain numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/rules/wheel_spin.h"

namespace {

using wheel::Factors;
using wheel::Motion;

// One frame at 35 frames a second.
const float kStep = 1.0f / 35.0f;

// A spin that brakes gently enough to use up its travel. For 720 degrees the speed is 0.4 x 720 =
// 288 and the braking 0.195 x 288 = 56.16, so it would stop after 288 x 288 / (2 x 56.16), about
// 738 degrees, just past the travel.
Factors Slowing(float minDegree = 0) {
    Factors f;
    f.speed = 0.4f;
    f.accel = -0.195f;
    f.jerk = 0;
    f.minDegree = minDegree;
    return f;
}

// Sets up a motion as the game would, with the wheel turned by angle about z. It uses EXPECT
// because ASSERT can't be used in a function that returns a value.
Motion Start(const Factors& f, float travel, float angle = 0) {
    wheel::StartJob job;
    job.factors = f;
    job.travel = travel;
    job.wheel = rotation(angle, vertex(0, 0, 1));
    EXPECT_TRUE(job.Run());
    return job.motion;
}

struct Frame {
    float turn;
    bool click, end;
};

// Advances the caller's motion in place through the pointer, so the same m has to be passed from
// frame to frame. The returned Frame holds just what this one step reported.
Frame Step(const Factors& f, Motion& m, float dt = kStep) {
    wheel::StepJob job;
    job.factors = f;
    job.motion = &m;
    job.dt = dt;
    EXPECT_TRUE(job.Run());
    return Frame{job.turn, job.click, job.end};
}

struct SpinCase {
    const char* what;
    Factors factors;
    float travel;
    int ends;          // times the end is reported
    bool moves;        // the wheel turns at all
    bool fullTravel;   // the travel runs out (rather than the wheel stopping early)
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SpinCase. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.what; }

class SpinTable : public testing::TestWithParam<SpinCase> {};

TEST_P(SpinTable, EndsOnceNeverTurnsBackAndStops) {
    const SpinCase& c = GetParam();
    Motion m = Start(c.factors, c.travel);
    int ends = 0, frames = 0;
    float turned = 0, lastRemaining = m.remaining;
    // The limit turns a spin that fails to stop into a test failure instead of a hang.
    while (frames < 20000) {
        Frame fr = Step(c.factors, m);
        ends += fr.end;
        EXPECT_GE(fr.turn, 0) << "frame " << frames;
        EXPECT_LE(m.remaining, lastRemaining) << "frame " << frames;
        lastRemaining = m.remaining;
        turned += fr.turn;
        ++frames;
        // Written as a negation so that a NaN, which fails every comparison, ends the loop too.
        if (!(m.remaining > 0)) break;
    }
    EXPECT_LT(frames, 20000) << "the spin never stopped";
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(turned > 0, c.moves);
    // The small allowance covers the rounding that builds up when many float turns are added.
    if (c.fullTravel) EXPECT_GE(turned, c.travel - 1e-2f);
    if (c.moves && !c.fullTravel) EXPECT_LT(turned, c.travel);
    // Once over, further frames change nothing and report nothing.
    for (int i = 0; i < 5; ++i) {
        Frame fr = Step(c.factors, m);
        EXPECT_EQ(fr.turn, 0);
        EXPECT_FALSE(fr.end);
        EXPECT_FALSE(fr.click);
    }
}

Factors Make(float speed, float accel, float jerk, float minDegree) {
    Factors f;
    f.speed = speed;
    f.accel = accel;
    f.jerk = jerk;
    f.minDegree = minDegree;
    return f;
}

// The early stops follow from the factors. With braking of -1.0 and a travel of 1000, the speed is
// 400 and the braking 400, so the wheel halts after about 200 degrees. The crawl moves 5e-10
// degrees a second, which is expected to count as standing still, yet its end is still reported
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinTable,
    testing::Values(SpinCase{"slowing to its travel", Slowing(), 720, 1, true, true},
                    SpinCase{"with a minimum of 30", Slowing(30), 720, 1, true, true},
                    SpinCase{"no travel", Slowing(), 0, 0, false, false},
                    SpinCase{"negative travel", Slowing(), -90, 0, false, false},
                    SpinCase{"constant speed", Make(0.5f, 0, 0, 0), 400, 1, true, true},
                    SpinCase{"stopped early by its braking", Make(0.4f, -1.0f, 0, 0), 1000, 1, true, false},
                    SpinCase{"stopped early by a bent curve", Make(0.4f, -0.1f, 3.0f, 30), 1000, 1, true, false},
                    SpinCase{"no speed at all", Make(0, 0, 0, 0), 500, 1, false, false},
                    SpinCase{"a crawl too slow to count", Make(1e-12f, 0, 0, 0), 500, 1, false, false}),
    [](const testing::TestParamInfo<SpinCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "no travel"
        // becomes "no_travel". Two labels that differ just in punctuation would clash.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += isalnum(*p) ? *p : '_';
        return name;
    });

TEST(WheelSpin, TheEndComesInTheFirstFrameAtOrBelowTheMinimumAndTheWheelTurnsOn) {
    Factors f = Slowing(30);
    Motion m = Start(f, 720);
    int endFrame = -1, frame = 0;
    // Kept from before the step, so that the frame reporting the end can be shown to have crossed
    // the minimum: above 30 before it, 30 or less after.
    float before = m.remaining;
    while (m.remaining > 0 && frame < 2000) {
        before = m.remaining;
        Frame fr = Step(f, m);
        if (fr.end) {
            EXPECT_EQ(endFrame, -1);
            endFrame = frame;
            EXPECT_GT(before, 30);
            EXPECT_LE(m.remaining, 30);
        }
        if (endFrame >= 0 && frame > endFrame) EXPECT_GT(fr.turn, 0) << "the last 30 degrees still turn";
        ++frame;
    }
    EXPECT_GE(endFrame, 0);
    // At least one frame has to follow the one with the end, otherwise the check on the last
    // degrees would not have run.
    EXPECT_GT(frame, endFrame + 1);
}

TEST(WheelSpin, StartSetsSpeedAccelerationAndJerkFromTheTravel) {
    // The factors build on one another: speed is 0.5 x 600 = 300, acceleration -0.2 x 300 = -60
    // and jerk 0.1 x -60 = -6. A change to the travel therefore scales all three.
    Motion m = Start(Make(0.5f, -0.2f, 0.1f, 0), 600);
    EXPECT_FLOAT_EQ(m.remaining, 600);
    EXPECT_FLOAT_EQ(m.speed, 300);
    EXPECT_FLOAT_EQ(m.accel, -60);
    EXPECT_FLOAT_EQ(m.jerk, -6);
    EXPECT_FALSE(m.ended);
}

TEST(WheelSpin, EachStepMovesByTheSpeedBeforeItsChange) {
    Factors f = Make(0.5f, -0.2f, 0.1f, 0);
    Motion m = Start(f, 600);
    // Both the turn and the speed use the values from before the step. Updating the speed first
    // would give a turn of 29.4, not 30.
    Frame fr = Step(f, m, 0.1f);
    EXPECT_FLOAT_EQ(fr.turn, 30);  // 0.1 x 300
    EXPECT_FLOAT_EQ(m.speed, 294);  // 300 + 0.1 x -60
    EXPECT_FLOAT_EQ(m.accel, -60.6f);  // -60 + 0.1 x -6
    EXPECT_FLOAT_EQ(m.remaining, 570);
}

TEST(WheelSpin, FromAngleZeroTheFirstClickComesAfter2Point4Degrees) {
    Motion m = Start(Make(0.5f, 0, 0, 0), 100);
    // nextClick is measured in remaining travel, not in degrees turned: 100 - 2.4 = 97.6. It is
    // compared with what remains before the frame moves, which is why the click comes one frame
    // after the peg is passed.
    EXPECT_NEAR(m.nextClick, 97.6f, 1e-4f);
    // 2 degrees a frame: the first frame (0 turned) and the second (2) are
    // silent, the third (4 turned, past 2.4) clicks.
    Factors f = Make(0.5f, 0, 0, 0);
    EXPECT_FALSE(Step(f, m, 0.04f).click);
    EXPECT_FALSE(Step(f, m, 0.04f).click);
    EXPECT_TRUE(Step(f, m, 0.04f).click);
}

TEST(WheelSpin, AFrameCrossingManyPegsClicksOnce) {
    // 35 degrees a frame: seven pegs passed, one click a frame.
    Factors f = Make(1, 0, 0, 0);
    // Speed 1225 over 35 frames a second gives the 35 degrees a frame, so the spin takes about 35
    // frames.
    Motion m = Start(f, 1225);
    int clicks = 0, frames = 0;
    while (m.remaining > 0) {
        Frame fr = Step(f, m);
        clicks += fr.click;
        ++frames;
    }
    EXPECT_EQ(clicks, frames - 1);  // every frame but the very first
}

TEST(WheelSpin, ArrowsSwingBetweenPegsByTheirPhase) {
    rotation still(0, vertex(0, 0, 1));
    EXPECT_NEAR(wheel::ArrowAngle(still, 1), 31.2f, 1e-3f);  // fmod(717.6, 5) x 12
    EXPECT_NEAR(wheel::ArrowAngle(still, 0), 54.0f, 1e-3f);  // fmod(719.5, 5) x 12
    EXPECT_NEAR(wheel::ArrowAngle(still, 2), 13.2f, 1e-3f);  // fmod(721.1, 5) x 12
    for (float a = 0; a < 360; a += 0.7f) {
        float angle = wheel::ArrowAngle(rotation(a, vertex(0, 0, 1)), 0);
        EXPECT_GE(angle, 0);
        // The phase stays below 5 and is multiplied by 12, so 60 is the upper limit; the extra
        // 0.001 allows for float rounding.
        EXPECT_LT(angle, 60.001f);
    }
}

TEST(WheelSpin, LandedPegReadsTheAngleAboutZ) {
    // 357 / 5 degrees a peg gives 71, and three pegs to a wedge give 23 below. Turning about -z
    // counts as a negative angle, so 10 degrees there adds to the 717.
    EXPECT_EQ(wheel::LandedPeg(rotation(0, vertex(0, 0, 1))), 71);  // 717 mod 360 = 357
    EXPECT_EQ(wheel::LandedWedge(rotation(0, vertex(0, 0, 1))), 23);
    EXPECT_EQ(wheel::LandedPeg(rotation(10, vertex(0, 0, -1))), 1);  // 727 -> 7 -> peg 1
    EXPECT_EQ(wheel::LandedPeg(rotation(350, vertex(0, 0, 1))), 1);  // 367 -> 7
    // Covers a full turn both ways, since a remainder taken from a negative or large angle could
    // fall outside the 72 pegs.
    for (float a = -360; a <= 360; a += 1.3f) {
        int peg = wheel::LandedPeg(rotation(a, vertex(0, 0, 1)));
        EXPECT_GE(peg, 0);
        EXPECT_LT(peg, 72);
    }
}

// The gauge's middle is the strongest spin, its ends the weakest; the draw
// spreads it by at most 50 degrees either way.
TEST(WheelSpin, TheGaugeGivesTheSpinStrength) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The strength runs from 432 at either end to 1080 in the middle, so 0.25 gives the halfway
    // 756. A draw of 50 adds nothing, 0 takes off 50 and 100 adds 50; 151 counts as 50. Gauges out
    // of range, and NaN, give the weakest spin.
    const struct {
        float gauge;
        int draw;
        float strength;
    } cases[] = {
        {0.5f, 50, 1080}, {0.0f, 50, 432},  {1.0f, 50, 432},   {0.25f, 50, 756},  {0.75f, 50, 756},
        {0.5f, 0, 1030},  {0.5f, 100, 1130}, {0.5f, 151, 1080}, {-3.0f, 50, 432},  {7.0f, 50, 432},
        {nan, 50, 432},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(wheel::GaugeStrength(c.gauge, c.draw), c.strength, 1e-3f) << c.gauge << " " << c.draw;
}

TEST(WheelSpin, EachPodiumTurnsTheZoomedWheelByItsAngle) {
    // Indexed by podium. The entries for 0 and 4 lie outside the three podiums and expect no turn.
    const float angles[] = {0, 0, 30, 60, 0};
    for (int podium = 0; podium <= 4; ++podium) EXPECT_EQ(wheel::PodiumAngle(podium), angles[podium]) << podium;
}

TEST(WheelSpin, PredictionStopsWhereTheStepsStop) {
    Factors f = Slowing(30);
    for (float travel : {432.0f, 700.0f, 1080.0f, 1130.0f}) {
        wheel::PredictJob predict;
        predict.factors = f;
        predict.travel = travel;
        predict.wheel = rotation(37, vertex(0, 0, 1));
        ASSERT_TRUE(predict.Run());
        // The same start is then stepped frame by frame as an independent check. Both sides begin
        // at 37 degrees, and the prediction uses its default dt, which has to agree with kStep for
        // the end frames to match.
        rotation turned = predict.wheel;
        Motion m = Start(f, travel, 37);
        int endFrame = -1;
        for (int i = 0; m.remaining > 0; ++i) {
            Frame fr = Step(f, m);
            if (fr.end) endFrame = i;
            // The wheel turns towards smaller angles, hence the minus sign; fr.turn itself is not
            // negative.
            if (fr.turn > 0) wheel::Turn(turned, -fr.turn);
        }
        EXPECT_EQ(predict.peg, wheel::LandedPeg(turned)) << travel;
        EXPECT_EQ(predict.wedge, predict.peg / 3);
        EXPECT_EQ(predict.endFrame, endFrame);
    }
}

TEST(WheelSpin, ValidateRefusesWhatIsNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    wheel::StartJob start;
    start.travel = nan;
    EXPECT_FALSE(start.Validate());
    EXPECT_FALSE(start.Run());
    // The travel is made valid again so that the infinite factor alone causes the refusal.
    start.travel = 100;
    start.factors.accel = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(start.Validate());

    Motion m;
    wheel::StepJob step;
    EXPECT_FALSE(step.Validate());  // no motion
    step.motion = &m;
    step.dt = -0.1f;
    EXPECT_FALSE(step.Validate());
    step.dt = nan;
    EXPECT_FALSE(step.Run());
    step.dt = kStep;
    EXPECT_TRUE(step.Validate());

    wheel::PredictJob predict;
    predict.travel = 100;
    // A step of zero time would use up no travel, so a prediction could not reach its end.
    predict.dt = 0;
    EXPECT_FALSE(predict.Validate());
}

}  // namespace
