// Drives the real engine frame by frame on the fake platform: events are
// injected exactly as the host reports them, the clock advances by a fixed
// frame time, and every frame is one video::Refresh.
#pragma once

#include <cstdint>

#include "platform/events.h"

namespace test {

// Puts a fresh host object in place for a frame driver: the one that turns
// host events into engine input. A binary that links the application installs
// the application's own (support/app_frame_host.cpp); the others run the
// plain one. Returns the installer it replaces.
using HostObjectInstaller = void (*)();
HostObjectInstaller SetHostObjectInstaller(HostObjectInstaller install);
// The plain host object: buttons, moves, the wheel and keys into input codes
// as the application's host object sends them before its Control keys are
// set up, and without its release of held inputs when the system lock drops.
void InstallPlainInputHost();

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
