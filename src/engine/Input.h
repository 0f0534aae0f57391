// The input state table: every mouse and keyboard input by code.
//
// The host posts (code, value) pairs with SendEvent; controls read values by
// code during the frame; ChangeKeyState, once per drawn frame, turns the
// one-frame states into lasting ones. Key states: 0 up, 1 pressed this frame,
// 2 held, 3 released this frame.
#pragma once

#include <cstdint>

class Input {
public:
    static constexpr int kCodes = 512;

    Input();

    // Codes outside 0-511 are ignored; a slot is queued at most once a frame.
    void SendEvent(int code, int value);
    // With hold-back on, a key or button released in the frame it was
    // pressed in (a quick click, a tap on a touchpad) keeps its press for
    // that frame: the release (or a press after a release), and whatever
    // follows it for that code, is posted after the next ChangeKeyState, so
    // every press and every release is seen in a frame of its own. Off, the release wins, as the table's
    // own rule says. The game turns it on; Reset turns it off.
    void HoldQuickReleases(bool on) { holdQuickReleases_ = on; }
    int operator[](int code) const { return Get(code); }
    int Get(int code) const { return code >= 0 && code < kCodes ? values[code] : 0; }
    void ChangeKeyState();

    // A mouse button press (code 128-130, value 1) made with the pointer at
    // (x, y), window pixels: the press is hit-tested where it was made, even
    // when the pointer moves on before the frame runs. Held back like any
    // press, it keeps its position.
    void SendPress(int code, int x, int y);
    // Where the press of a mouse button seen this frame was made; false when
    // the button was not pressed this frame or its press came without a
    // position (SendEvent).
    bool PressPosition(int code, int* x, int* y) const;
    // Writes a value without queueing it (the host's first pointer move).
    void SetStoredValue(int code, int value);
    // Everything back to 0 (tests).
    void Reset();

    int* queue[kCodes];
    int queueCount;
    int values[kCodes];

private:
    struct Deferred {
        int code, value;
        bool placed;  // a press with its position
        int x, y;
    };
    static constexpr int kButtons = 3;  // codes 128-130
    // Posts an event, holding it back when it must wait for the next frame.
    void Post(const Deferred& event);
    // The value itself, without the hold-back.
    void Apply(int code, int value);

    bool queued_[kCodes];
    bool holdQuickReleases_;
    bool deferred_[kCodes];     // code has held-back events
    Deferred pending_[kCodes];  // held-back events, in the order they came
    int pendingCount_;
    bool pressPlaced_[kButtons];  // the button's press this frame came with a position
    int pressX_[kButtons], pressY_[kButtons];
};

extern Input INPUT;

// Input codes.
enum InputCodes {
    IC_ESCAPE = 1,
    IC_BACKSPACE = 14,
    IC_RETURN = 28,
    IC_LCONTROL = 29,
    IC_SPACE = 57,
    IC_MOUSE1 = 128,
    IC_MOUSE2 = 129,
    IC_MOUSE3 = 130,
    IC_MOUSE_DX = 131,
    IC_MOUSE_DY = 132,
    IC_MOUSE_X = 133,
    IC_MOUSE_Y = 134,
    IC_MOUSE_PREV_X = 135,
    IC_MOUSE_PREV_Y = 136,
    IC_WHEEL = 137,
    IC_CHAR = 150,
    IC_LAST_PRESSED = 151,
    IC_LAST_RELEASED = 152,
    IC_UP = 200,
    IC_LEFT = 203,
    IC_RIGHT = 205,
    IC_DOWN = 208,
    IC_DELETE = 211,
    IC_RCONTROL = 285,
};
