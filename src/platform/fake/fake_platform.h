// Controls of the fake platform backend, for tests: a scripted event
// queue, a recording display, alerts answered at once, a manual clock and a
// scripted HID keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/alerts.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/hid.h"

namespace plat {
namespace fake {

// Resets every recorded and scripted value (selects the fake backend).
void Reset();

// Events the fake host will report, in order.
void QueueEvent(const Event& e);
void QueueQuitRequest();
size_t PendingEvents();

// The clock: starts at 1,000,000 microseconds; SleepUntil jumps to the
// deadline and records the sleep.
void AdvanceClock(uint64_t micros);
uint64_t Now();
// The lengths of the latest sleeps (at most 256, oldest first), in
// microseconds, and how many sleeps there were since the reset.
std::vector<uint64_t> Sleeps();
uint64_t SleepCount();

// Display.
void SetDisplayModes(const std::vector<DisplayMode>& modes);
void SetCurrentMode(const DisplayMode& mode);
bool Captured();
// How often the displays were captured since the reset.
int CaptureCount();
// Window creation fails with this status (0: succeeds).
void FailWindowCreation(Status status);
// The first n ChoosePixelFormat calls refuse.
void RefusePixelFormats(int n);
// Every attribute list asked of ChoosePixelFormat, and whether it was bound
// to the device.
struct FormatRequest {
    bool onDevice;
    std::vector<int> attributes;
};
const std::vector<FormatRequest>& FormatRequests();
// Context creation fails.
void FailContextCreation(bool fail);
// The fake contexts are records only, and nothing of OpenGL is current with
// them, so drawing must not reach OpenGL (ContextsDrawWithOpenGL is false);
// a caller that made an OpenGL context of its own current (an off-screen
// one) says so here. Kept across Reset.
void DrawWithCallersOpenGL(bool on);
int SwapCount();
int LastSwapInterval();
// The driver refuses (true) or takes every swap interval asked for.
void RefuseSwapInterval(bool refuse);
int ContextsAlive();

struct WindowState {
    WindowKind kind;
    std::string title;
    bool visible;
    Rect bounds;  // global content rectangle
    bool disposed;
};
const std::vector<WindowState>& Windows();

// Alerts: every alert shown, answered with the given answer.
struct AlertRecord {
    AlertKind kind;
    std::string text;
    std::string detail;
    AlertButtons buttons;
};
const std::vector<AlertRecord>& Alerts();
void SetAlertAnswer(AlertAnswer answer);
// Called while each alert is "open" (tests look at the host state then).
void SetAlertHook(void (*hook)());

// HID: a keyboard with left and right Control elements unless disabled.
void SetKeyboardPresent(bool present);
void QueueHIDEvent(const HIDEvent& e);
// The device list is built / the keyboard's queue runs (until released).
bool HIDListBuilt();
bool HIDQueueing();

// System facts: the version reported (0x1049 by default), the movie
// services' start status, the application volume's flags and read status.
void SetSystemVersion(uint32_t version);
void FailMovieServices(Status status);
void SetVolumeFlags(uint16_t flags, Status status = 0);
// The hardware's held buttons and modifiers, and the lock keys.
void SetHeldInput(uint32_t buttons, uint32_t modifiers, bool capsLock = false, bool numLock = false);
// The cursor as the host left it: shown, its shape, every warp.
bool CursorShown();
CursorKind CursorShape();
const std::vector<Point>& CursorWarps();
// Colour cursors: every registration in order, and the name of the colour
// cursor on screen ("" once a system cursor shape was set).
struct NamedCursor {
    std::string name;
    std::vector<uint32_t> pixels;  // alpha-red-green-blue, rows top first
    int width = 0, height = 0;
    Point hotspot;
};
const std::vector<NamedCursor>& CursorRegistrations();
const std::string& CurrentNamedCursor();
// How often a colour cursor was put on screen since the reset.
int NamedCursorSets();
// Registrations fail with this status (0: succeed).
void FailCursorRegistration(Status status);
// The next GetGLError / GetContextError report this number (0: none).
void SetGLError(int error);
void SetContextError(int error, const std::string& text);

// Dialogs: the hook runs inside each modal loop (tests click and type
// there); a loop the hook did not end is counted and ends anyway.
void SetDialogModalHook(void (*hook)(DialogRef));
int OpenModalLoops();
// A key typed into a control: the field's key filter first, then the
// character replaces the selection (8 deletes); then the validation and
// the posted focus moves.
void TypeIntoDialog(DialogControlRef control, uint32_t character, uint32_t modifiers = 0);
// A button with that command.
void ClickDialogButton(DialogRef dialog, uint32_t command);

}  // namespace fake
}  // namespace plat
