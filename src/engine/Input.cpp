#include "engine/Input.h"

#include <cstring>

Input INPUT;

Input::Input() { Reset(); }

void Input::Reset() {
    memset(queue, 0, sizeof(queue));
    queueCount = 0;
    memset(values, 0, sizeof(values));
    memset(queued_, 0, sizeof(queued_));
    holdQuickReleases_ = false;
    memset(deferred_, 0, sizeof(deferred_));
    pendingCount_ = 0;
    memset(pressPlaced_, 0, sizeof(pressPlaced_));
    memset(pressX_, 0, sizeof(pressX_));
    memset(pressY_, 0, sizeof(pressY_));
}

void Input::SetStoredValue(int code, int value) {
    if (code >= 0 && code < kCodes) values[code] = value;
}

namespace {
// Codes whose value is a key or button state rather than a position, a
// movement, the wheel or a character.
bool IsStateCode(int code) { return !(code >= 131 && code <= 137) && !(code >= 150 && code <= 152); }
}  // namespace

void Input::SendEvent(int code, int value) { Post(Deferred{code, value, false, 0, 0}); }

void Input::SendPress(int code, int x, int y) {
    const bool button = code >= IC_MOUSE1 && code < IC_MOUSE1 + kButtons;
    Post(Deferred{code, 1, button, x, y});
}

bool Input::PressPosition(int code, int* x, int* y) const {
    if (code < IC_MOUSE1 || code >= IC_MOUSE1 + kButtons || values[code] != 1) return false;
    const int b = code - IC_MOUSE1;
    if (!pressPlaced_[b]) return false;
    if (x) *x = pressX_[b];
    if (y) *y = pressY_[b];
    return true;
}

void Input::Post(const Deferred& event) {
    const int code = event.code, value = event.value;
    if (code < 0 || code >= kCodes) return;
    // Only the host's one-frame values are held back. A value game code
    // writes in the frame (a press taken as a hold, 2) applies at once, so
    // the rest of the frame sees it, and it never lands behind a held-back
    // release to leave the button held after that release.
    if (holdQuickReleases_ && IsStateCode(code) && (value == 1 || value == 3)) {
        // A one-frame state (pressed, released) already set this frame would
        // be overwritten before anyone read it.
        bool collapse = queued_[code] && (values[code] == 1 || values[code] == 3) && value != values[code];
        if ((deferred_[code] || collapse) && pendingCount_ < kCodes) {
            pending_[pendingCount_++] = event;
            deferred_[code] = true;
            return;
        }
    }
    if (code >= IC_MOUSE1 && code < IC_MOUSE1 + kButtons && value == 1) {
        const int b = code - IC_MOUSE1;
        pressPlaced_[b] = event.placed;
        pressX_[b] = event.x;
        pressY_[b] = event.y;
    }
    Apply(code, value);
}

void Input::Apply(int code, int value) {
    switch (code) {
        case 131:
            values[135] = values[133];
            values[133] += value;
            break;
        case 132:
            values[136] = values[134];
            values[134] += value;
            break;
        case 133:
            values[135] = values[133];
            values[131] = value - values[133];
            break;
        case 134:
            values[136] = values[134];
            values[132] = value - values[134];
            break;
        case 150:
        case 151:
            break;
        default:
            if (!queued_[code] && queueCount < kCodes) {
                queued_[code] = true;
                queue[queueCount++] = &values[code];
            }
            break;
    }
    if (value == 1)
        values[151] = code;
    else if (value == 3)
        values[152] = code;
    values[code] = value;
}

void Input::ChangeKeyState() {
    values[131] = values[132] = values[150] = values[137] = values[151] = values[152] = 0;
    for (int i = 0; i < queueCount; ++i) {
        int& v = *queue[i];
        if (v == 3)
            v = 0;
        else if (v == 4 || v == 1)
            v = 2;
        queued_[queue[i] - values] = false;
    }
    queueCount = 0;
    // What was held back comes now, in order; a release meeting its press
    // again waits another frame.
    Deferred held[kCodes];
    int count = pendingCount_;
    memcpy(held, pending_, sizeof(Deferred) * static_cast<size_t>(count));
    pendingCount_ = 0;
    memset(deferred_, 0, sizeof(deferred_));
    for (int i = 0; i < count; ++i) Post(held[i]);
}
