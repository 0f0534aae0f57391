// The prize wheel's kinematics, apart from the control that draws it: a spin
// starts from a travel in degrees and the wheel's current rotation, then moves
// frame by frame under its speed, acceleration and change of acceleration,
// clicks every 5 degrees (at most once a frame) and ends once, when the
// travel left reaches the wheel's minimum. The landing (which 5-degree peg
// is under the pointer) is read from the rotation; a prediction runs the
// same frames ahead of time, so it lands where the wheel will.
#pragma once

#include "engine/Types.h"

namespace wheel {

// Attributes of a wheel: "speed", "accel", "speed_accel", "min_degree".
struct Factors {
    float speed = 0;
    float accel = 0;
    float jerk = 0;
    float minDegree = 0;
};

// A spin in progress (degrees and seconds).
struct Motion {
    float speed = 0;
    float accel = 0;
    float jerk = 0;
    float remaining = 0;  // the wheel moves only while this is above 0
    float nextClick = 0;  // remaining travel at which the next click sounds
    bool ended = false;   // the end has been reported for this spin
};

// The phase of the three pointer arrows, degrees.
extern const float kArrowAdjust[3];
// Degrees between two pegs, and pegs on the wheel (24 wedges of 3).
const int kPegDegrees = 5;
const int kPegs = 72;

// The wheel's angle about z as the landing reads it (angle x axis z).
float Angle(const rotation& r);
// The peg 0-71 under the pointer of a wheel whose angle about z is angleZ:
// v = 720 - angleZ - 2.4 in single precision, truncated towards zero, taken
// mod 360 (a wheel turned past two full turns still lands on a peg), / 5.
int PegAt(float angleZ);
// The peg 0-71 under the pointer; the wedge is peg / 3.
int LandedPeg(const rotation& r);
inline int LandedWedge(const rotation& r) { return LandedPeg(r) / 3; }

// The angle by which the zoomed wheel is turned for podium 1, 2, 3 (degrees),
// so that the podium's contestant reads the landing under its own pointer.
extern const float PLAYER_ZROT[3];
// PLAYER_ZROT of a podium 1-3; 0 for any other podium.
float PodiumAngle(int podium);

// The travel of a player's spin from the power gauge: gauge is where the
// gauge's animation stands (0 and 1 at its ends, the middle strongest; a
// value outside 0-1 counts as the nearer end, one that is not a number as
// 0) and draw one GameRand() for the spread of +-50 degrees: (0.6 t + 0.4)
// x 1080 + (draw % 101 - 50), with t the triangle wave 2 x gauge up to the
// middle and 2 (1 - gauge) after it; 432 to 1080 degrees plus the spread.
float GaugeStrength(float gauge, int draw);
// Turns a rotation about z by the given degrees (negative: the sense the
// wheel spins in).
void Turn(rotation& r, float degrees);

// Starts a spin. A travel of 0 or below gives a wheel that does not move.
struct StartJob {
    Factors factors;
    float travel = 0;
    rotation wheel;  // where the wheel stands now
    Motion motion;   // output

    // Refuses factors or a travel that are not finite numbers.
    bool Validate() const;
    bool Run();
};

// Advances a spin by one frame. The wheel never turns backwards: when its
// factors bring the speed to 0 or below (or the step no longer changes the
// travel left) the spin stops there, and ends then if it had not yet.
struct StepJob {
    Factors factors;
    Motion* motion = nullptr;  // in and out
    float dt = 0;              // the capped frame step, seconds

    float turn = 0;     // output: degrees turned this frame, never negative
    bool click = false; // output: a click sounds this frame
    bool end = false;   // output: the spin ends this frame (once per spin)

    // Refuses a missing motion and a frame step that is negative or not a
    // finite number.
    bool Validate() const;
    bool Run();
};

// Where arrow 0-2 stands for a wheel at the given rotation, 0 to 60 degrees.
float ArrowAngle(const rotation& wheel, int arrow);

// Runs a whole spin ahead of time with a fixed frame step: the rotation the
// wheel will stop at and the peg under the pointer then.
struct PredictJob {
    Factors factors;
    float travel = 0;
    rotation wheel;
    float dt = 1.0f / 35.0f;
    int maxFrames = 100000;  // a spin that would run longer counts as stopped there

    rotation landed;  // output
    int peg = 0;      // output
    int wedge = 0;    // output
    int frames = 0;   // output: frames the wheel moved
    int endFrame = -1;  // output: the frame (from 0) whose step ended the spin; -1 none

    // As StartJob and StepJob; the frame step must be above 0.
    bool Validate() const;
    bool Run();
};

}  // namespace wheel
