// "newspin": the prize wheel. Given a spin strength in degrees of travel it
// turns frame by frame (the kinematics are wheel::StepJob's), clicks over the
// pegs, swings the pointer arrows and fires "OnEnd" once when the travel
// left falls to its "min_degree". The controls of its child group (the
// special-wedge overlays) turn with it.
#pragma once

#include "engine/gui/Control.h"
#include "game/rules/wheel_spin.h"

class group;

class ctrl_newspin : public control {
public:
    ctrl_newspin();
    ~ctrl_newspin() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    // Starts a spin of the given travel from where the wheel stands.
    void StartSpinning(float travel);
    // Advances the spin by one frame (the argument is not used).
    void RotateWheel(float);
    // Turns the wheel, its body and its child group's bodies at once by the
    // given degrees (positive: against the sense of spinning).
    void AdjustWheel(float degrees);

    // The attributes as the kinematics take them.
    wheel::Factors Factors() const;
    // The spin in progress (speed, acceleration, its change, travel left,
    // next click, ended) as the kinematics take it, and set from them. The
    // fields stay apart below: each is read and written by its name.
    wheel::Motion Motion() const;
    void SetMotion(const wheel::Motion& m);

    rotation wheelRotation;
    float spinSpeed;
    float spinAccel;
    float spinJerk;
    float remaining;
    group* arrows;
    bool ended;
    float minDegree;
    float nextClick;
    bool rodSound;
    float speedFactor;
    float accelFactor;
    float jerkFactor;
    trigger_slot onPress;
    trigger_slot onEnd;

private:
    void TurnAll(const rotation& r);
    void SwingArrows();
};
