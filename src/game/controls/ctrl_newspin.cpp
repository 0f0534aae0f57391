/*
 * Turns the prize wheel and the things that move with it. StartSpinning has the wheel rules work
 * out a motion, and RunIdle then advances it by one frame step at a time until no travel is left.
 * Each step writes the motion back, turns the wheel, sets the arrows from the new angle and fires
 * the end trigger last. The wheel's own angle is kept apart from the body's rotation, which also
 * holds the control's placement.
 */
#include "game/controls/ctrl_newspin.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/control_draw.h"
#include "game/gameplay.h"
#include "sound/Audio.h"

namespace {
const vertex kZ(0, 0, 1);

// A missing attribute gives 0, and so does text that does not start with a number.
float NumberAttribute(TiXmlElement* e, const char* name) {
    const char* text = e ? e->Attribute(name) : nullptr;
    return text ? static_cast<float>(atof(text)) : 0.0f;
}
}  // namespace

ctrl_newspin::ctrl_newspin()
    : spinSpeed(0),
      spinAccel(0),
      spinJerk(0),
      remaining(0),
      arrows(nullptr),
      ended(false),
      minDegree(0),
      nextClick(0),
      rodSound(false),
      speedFactor(0),
      accelFactor(0),
      jerkFactor(0) {}

ctrl_newspin::~ctrl_newspin() {}

void ctrl_newspin::Init(TiXmlElement* element) {
    minDegree = NumberAttribute(element, "min_degree");
    const char* arrowGroup = element ? element->Attribute("arrows") : nullptr;
    arrows = arrowGroup ? GUI.FindGroup(arrowGroup) : nullptr;
    const char* rod = element ? element->Attribute("rod_snd") : nullptr;
    // Only the exact text TRUE, in capitals, turns the click sound on.
    rodSound = rod && !strcmp(rod, "TRUE");
    speedFactor = NumberAttribute(element, "speed");
    accelFactor = NumberAttribute(element, "accel");
    jerkFactor = NumberAttribute(element, "speed_accel");
    onEnd.Compile(element, "OnEnd");
    onPress.Compile(element, "OnPress");
}

wheel::Factors ctrl_newspin::Factors() const {
    wheel::Factors f;
    f.speed = speedFactor;
    f.accel = accelFactor;
    f.jerk = jerkFactor;
    f.minDegree = minDegree;
    return f;
}

void ctrl_newspin::Load() {
    DeletePart(body);
    body = NewPart("body");
    part::Place(body, groupOffset + pos);
    part::Rotate(body, rot);
    part::Scale(body, vertex(scale * aspect, scale, scale));
    // The wheel's angle starts at zero even when the control itself is placed turned, and a spin
    // that was under way is dropped.
    wheelRotation = rotation(0, kZ);
    remaining = 0;
}

void ctrl_newspin::Release() {
    DeletePart(body);
    ended = false;
}

void ctrl_newspin::SetState(unsigned s) {
    // Opening becomes idle before the test below, so it starts the idle animation as well; closing
    // ends at once in the closed state.
    if (s == CS_OPENING) s = CS_IDLE;
    if (s == CS_IDLE) part::Animate(body, "idle", ANIM_ONCE, 0);
    if (s == CS_CLOSING) s = CS_CLOSED;
    state = s;
}

void ctrl_newspin::StartSpinning(float travel) {
    wheel::StartJob job;
    job.factors = Factors();
    job.travel = travel;
    job.wheel = wheelRotation;
    // When the job refuses, the motion in progress stays as it was.
    if (!job.Run()) return;
    SetMotion(job.motion);
}

// The spin's fields as the kinematics take them, and back.
wheel::Motion ctrl_newspin::Motion() const {
    wheel::Motion m;
    m.speed = spinSpeed;
    m.accel = spinAccel;
    m.jerk = spinJerk;
    m.remaining = remaining;
    m.nextClick = nextClick;
    m.ended = ended;
    return m;
}

// Has to cover the same fields as Motion: every frame goes out through one and back through the
// other, so a field left out of either would lose its progress.
void ctrl_newspin::SetMotion(const wheel::Motion& m) {
    spinSpeed = m.speed;
    spinAccel = m.accel;
    spinJerk = m.jerk;
    remaining = m.remaining;
    nextClick = m.nextClick;
    ended = m.ended;
}

void ctrl_newspin::RotateWheel(float) {
    // Written as a negated test so that a travel that is not a number stops here too.
    if (!body || !(remaining > 0)) return;
    wheel::Motion m = Motion();
    wheel::StepJob job;
    job.factors = Factors();
    job.motion = &m;
    job.dt = VIDEO.FrameStep();
    if (!job.Run()) return;
    // The motion is stored before the end trigger fires, so a spin started by that trigger is not
    // overwritten by this one's last step.
    SetMotion(m);
    if (job.click && rodSound) PlayEffect("WHEEL_CLICK");
    if (job.turn > 0) {
        // Spinning is a negative turn about z: a step of 5 degrees turns by -5, while
        // AdjustWheel(5) goes the other way.
        TurnAll(rotation(-job.turn, kZ));
        SwingArrows();
    }
    if (job.end) Fire(onEnd);
}

void ctrl_newspin::AdjustWheel(float degrees) { TurnAll(rotation(degrees, kZ)); }

void ctrl_newspin::TurnAll(const rotation& r) {
    // The angle, the body and the children's bodies all take the same turn, which keeps the
    // overlays in place on the wheel.
    wheelRotation *= r;
    if (body) body->rot *= r;
    if (!childGroup) return;
    for (unsigned i = 0; i < childGroup->controlCount; ++i) {
        control* c = childGroup->controls[i];
        if (c && c->body) c->body->rot *= r;
    }
}

void ctrl_newspin::SwingArrows() {
    if (!arrows) return;
    for (unsigned j = 0; j < arrows->controlCount && j < 3; ++j) {
        control* arrow = arrows->controls[j];
        if (!arrow || !arrow->body) continue;
        // Built anew from the wheel's angle and the arrow's own rotation, so swings do not add up
        // over the frames. It needs the angle after the turn, hence the call after TurnAll.
        rotation swing(wheel::ArrowAngle(wheelRotation, static_cast<int>(j)), kZ);
        swing *= arrow->rot;
        arrow->body->rot = swing;
    }
}

void ctrl_newspin::RunIdle() {
    if (!GAMEPLAY.paused) RotateWheel(0);
}

bool ctrl_newspin::RunIfSelect() {
    if (GAMEPLAY.paused) return true;
    // The wheel goes on turning while the pointer is over it.
    RunIdle();
    if (INPUT[IC_MOUSE1] == 1) Fire(onPress);
    return true;
}

void ctrl_newspin::SetSelect() {
    // The gauge is shown only while the wheel is selected; SetIdle hides it again.
    if (GAMEPLAY.gauge) GAMEPLAY.gauge->RemoveFlags(CF_NOT_DRAWN, 0);
}

void ctrl_newspin::SetIdle() {
    if (GAMEPLAY.gauge) GAMEPLAY.gauge->AddFlags(CF_NOT_DRAWN, 0);
}

void ctrl_newspin::Draw() {
    if (!body) return;
    control_draw::BeginDepthPass();
    part::Draw(body);
    control_draw::EndDepthPass();
}
