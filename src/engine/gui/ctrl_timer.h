// Controls without 3D parts that work every frame: the countdown timer, the
// frame-rate readout and the hot key.
#pragma once

#include "engine/gui/Control.h"

class font;

// A countdown by the capped frame step. It shows its remaining whole seconds
// once they fall below "show" and fires "OnEnd" when it reaches 0. The game
// starts it by setting remaining = period and AddFlags(32, 0).
class ctrl_timer : public control {
public:
    ctrl_timer();
    ~ctrl_timer() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void RunIdle() override;
    void Draw() override;

    // The digits drawn for a remaining time ("3" for 2.2 s, "0" for 0.005 s).
    static int ShownSeconds(float remaining);

    float remaining;
    float period;
    float showBelow;
    bool autoStart;
    font* timerFont;
    trigger_slot onEnd;
};

// Smoothed frames per second and the shortest and longest frame times.
class ctrl_fps : public control {
public:
    ctrl_fps();

    void Init(TiXmlElement* element) override;
    void Load() override;
    void RunIdle() override;
    void Draw() override;

    // The line Draw prints.
    void Format(char* out, size_t size) const;

    font* fpsFont;
    float fps;
    float response;
    float minFrameTime;
    float maxFrameTime;
    float lastFrameTime;
};

// Fires trigger lists while one input code is pressed, held or released,
// but only while its environment is the top of the window stack.
class ctrl_key : public control {
public:
    ctrl_key();
    ~ctrl_key() override;

    void Init(TiXmlElement* element) override;
    void RunIdle() override;

    int keyCode;
    trigger_slot onPress;
    trigger_slot onRelease;
    trigger_slot onActive;
};
