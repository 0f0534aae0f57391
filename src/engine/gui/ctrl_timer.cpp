/*
 * These three controls do their work each frame in RunIdle: a countdown, a frame-rate readout and
 * a hot key. Init reads the XML attributes, Load arms the countdown, RunIdle then changes the
 * state, and Draw only reads it. Both displays take their time from VIDEO and print through TXT.
 * The hot key draws nothing here and turns the state of one input code into trigger lists.
 */
#include "engine/gui/ctrl_timer.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Video.h"

// ---------------------------------------------------------------------------
// ctrl_timer

ctrl_timer::ctrl_timer()
    : remaining(0), period(0), showBelow(0), autoStart(true), timerFont(nullptr) {}

ctrl_timer::~ctrl_timer() {}

void ctrl_timer::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("value")) period = static_cast<float>(atof(t));
    if (const char* t = element->Attribute("show")) showBelow = static_cast<float>(atof(t));
    timerFont = TXT.FindFont(element->Attribute("font"));
    onEnd.Compile(element, "OnEnd");
    const char* automatic = element->Attribute("auto");
    // Only the exact text "false" turns automatic start off; a missing attribute, "0" or "False"
    // leaves it on.
    autoStart = !(automatic && strcmp(automatic, "false") == 0);
}

void ctrl_timer::Load() {
    if (!autoStart) return;
    remaining = period;
    AddFlags(CF_NOT_DRAWN, 0);
}

void ctrl_timer::RunIdle() {
    if (!(remaining > 0)) return;
    if (remaining < showBelow) RemoveFlags(CF_NOT_DRAWN, 0);
    remaining -= VIDEO.FrameStep();
    if (remaining <= 0) {
        // Zeroed before the triggers fire: a trigger that sets remaining again restarts the
        // countdown, and otherwise the guard at the top keeps OnEnd from firing twice.
        remaining = 0;
        AddFlags(CF_NOT_DRAWN, 0);
        Fire(onEnd);
    }
}

int ctrl_timer::ShownSeconds(float left) {
    if (!(left > 0)) return 0;
    if (left > 1e9f) return 1000000000;  // no integer overflow for absurd periods
    // Rounds up except within the first hundredth above a whole second: 2.0 gives 2.99 and so 2,
    // 2.5 gives 3.49 and so 3.
    return static_cast<int>(left + 0.99f);
}

void ctrl_timer::Draw() {
    if (!timerFont || !(remaining > 0)) return;
    char digits[16];
    snprintf(digits, sizeof(digits), "%i", ShownSeconds(remaining));
    TXT.PrintLine(digits, AbsolutePosition(), timerFont, ALIGN_CENTER, scale);
}

// ---------------------------------------------------------------------------
// ctrl_fps

ctrl_fps::ctrl_fps()
    : fpsFont(nullptr), fps(0), response(1), minFrameTime(1), maxFrameTime(0), lastFrameTime(0) {}

void ctrl_fps::Init(TiXmlElement* element) {
    fpsFont = TXT.FindFont(element->Attribute("font"));
    if (const char* t = element->Attribute("response")) response = static_cast<float>(atof(t));
    minFrameTime = 1;
    maxFrameTime = 0;
}

void ctrl_fps::Load() {}

void ctrl_fps::RunIdle() {
    float t = VIDEO.frameTime;
    // A frame of no measurable length has no rate; it would make the
    // smoothed value infinite for good.
    if (!(t > 0)) return;
    lastFrameTime = t;
    // Exponential smoothing: with response 0.1, fps 60 and a frame of 0.02 s, 0.9 * 60 + 0.1 /
    // 0.02 = 59. Response 1 shows the latest frame alone.
    fps = (1 - response) * fps + response / t;
    if (t > maxFrameTime) maxFrameTime = t;
    if (t < minFrameTime) minFrameTime = t;
}

void ctrl_fps::Format(char* out, size_t size) const {
    snprintf(out, size, "GL FPS: %.0f, FrameTime: %.0f ms, Min: %.0f ms, Max: %.0f ms", fps,
             lastFrameTime * 1000.0, minFrameTime * 1000.0, maxFrameTime * 1000.0);
}

void ctrl_fps::Draw() {
    if (!fpsFont) return;
    char line[128];
    Format(line, sizeof(line));
    TXT.PrintLine(line, AbsolutePosition(), fpsFont, ALIGN_CENTER, 1);
}

// ---------------------------------------------------------------------------
// ctrl_key

ctrl_key::ctrl_key() : keyCode(0) {}

ctrl_key::~ctrl_key() {}

void ctrl_key::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("value")) keyCode = atoi(t);
    onPress.Compile(element, "OnPress");
    onRelease.Compile(element, "OnRelease");
    onActive.Compile(element, "OnActive");
}

void ctrl_key::RunIdle() {
    if (state == CS_CLOSED) return;
    if (!parentGroup || parentGroup != GUI.top) return;
    if (keyCode < 0 || keyCode >= Input::kCodes) return;
    int v = INPUT[keyCode];
    // Any non-zero state counts as active, so on the frame of a press or release this list fires
    // first and the other follows.
    if (v != 0) Fire(onActive);
    if (v == 1)
        Fire(onPress);
    else if (v == 3)
        Fire(onRelease);
}
