// Drives the real engine frame by frame on the fake platform: events are
// injected exactly as the host reports them, the clock advances by a fixed
// frame time, and every frame is one video::Refresh.
#pragma once

#include <cstdint>

#include "platform/events.h"

namespace test {

class FrameDriver {
public:
    // Fresh fake platform, input table, video window and host object; a
    // 640x480 window in window mode with its context.
    explicit FrameDriver(unsigned width = 640, unsigned height = 480);
    ~FrameDriver();

    // One frame of the given length; returns what video::Refresh returned.
    bool Step(double seconds = 1.0 / 60.0);
    void Steps(int n, double seconds = 1.0 / 60.0);

    // Window-local pixel positions, y down.
    void MoveMouse(int x, int y);
    void Press(int button = 1, uint32_t modifiers = 0);
    void Release(int button = 1, uint32_t modifiers = 0);
    void Click(int x, int y, int button = 1);
    void Wheel(int delta);
    // A key by host virtual key code, with the character it types.
    void KeyDown(uint32_t hostKey, uint8_t typed = 0);
    void KeyUp(uint32_t hostKey);
    void Modifiers(uint32_t bits);
    void FocusLost();
    void FocusGained();
    void QuitRequest();
    void Queue(const plat::Event& e);

private:
    plat::Point Global(int x, int y) const;
    int lastX_ = 0, lastY_ = 0;
};

}  // namespace test
