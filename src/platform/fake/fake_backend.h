// The fake backend: everything in memory, nothing shown. One object
// implements every service of platform/backend.h over the scripted state
// below; each service group is defined in a file of its own (fake_events,
// fake_display, fake_input, fake_alerts, fake_clock, fake_system; the state,
// the reset and the factory in fake_backend), beside the controls of that
// group (platform/fake/fake_platform.h).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/fake/fake_platform.h"

namespace plat {

struct WindowRecord {
    int id;
};
struct PixelFormatRecord {
    int renderer;
};
struct GLContextRecord {
    WindowRecord* drawable = nullptr;
};

namespace fake {

// A game run for hours on the fake platform sleeps once a frame: only the
// latest sleeps are kept, and how many there were.
constexpr size_t kSleepsKept = 256;

// Everything the fake records and what tests scripted.
struct State {
    std::deque<Event> events;
    uint64_t now = 1000000;
    std::deque<uint64_t> sleeps;  // the latest kSleepsKept
    uint64_t sleepCount = 0;
    std::vector<DisplayMode> modes;
    DisplayMode current;
    bool captured = false;
    int captures = 0;
    void (*alertHook)() = nullptr;
    Status windowFailure = 0;
    int refuseFormats = 0;
    std::vector<FormatRequest> formatRequests;
    bool failContext = false;
    int swaps = 0;
    int interval = -1;
    bool intervalRefused = false;
    int contexts = 0;
    std::vector<WindowState> windows;
    std::vector<std::unique_ptr<WindowRecord>> windowRecords;
    std::vector<AlertRecord> alerts;
    AlertAnswer answer = kAnswerOK;
    bool keyboard = true;
    bool hidBuilt = false;
    bool queueing = false;
    std::deque<HIDEvent> hidEvents;
    bool cursorVisible = true;
    CursorKind cursorShape = kArrowCursor;
    std::vector<Point> warps;
    std::vector<NamedCursor> cursors;
    std::string namedCursor;
    int namedSets = 0;
    Status cursorFailure = 0;
    uint32_t version = 0x1049;
    Status movies = 0;
    uint16_t volumeFlags = 0;
    Status volumeStatus = 0;
    uint32_t buttons = 0, modifiers = 0;
    bool caps = false, num = false;
    int glError = 0;
    int contextError = 0;
    std::string contextErrorText;

    State() {
        modes = {{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}};
        current = {1024, 768, 32, 60};
    }
};

// The state (made on first use, renewed by Reset).
State& S();
// Set by a caller that made an OpenGL context of its own current; kept
// across resets (the frame drivers reset the platform before they draw).
extern bool sCallersOpenGL;

class FakeBackend : public Backend {
public:
    bool Start() override;
    void Stop() override;

    // --- events (fake_events.cpp)
    bool NextEvent(Event& out, double wait) override;
    void Flush() override;

    // --- windows, displays and OpenGL (fake_display.cpp)
    WindowRecord* NewWindow(WindowKind kind, const Rect& content, Status* status) override;
    void DeleteWindow(WindowRecord* w) override;
    void Title(WindowRecord* w, const char* t) override;
    void Show(WindowRecord* w, bool v) override;
    bool Visible(WindowRecord* w) override;
    void Size(WindowRecord* w, int width, int height) override;
    void Move(WindowRecord* w, int left, int top) override;
    Rect Bounds(WindowRecord* w) override;
    Point Origin(WindowRecord* w) override;
    void Paint(WindowRecord*) override;
    Rect DisplayBounds() override;
    bool AvailableBounds(Rect& out) override;
    DisplayMode CurrentMode() override;
    int ModeCount() override;
    DisplayMode Mode(int i) override;
    Status SwitchMode(const DisplayMode& m) override;
    void Capture(bool on) override;
    PixelFormatRecord* ChooseFormat(bool onDevice, const int* a) override;
    void DeleteFormat(PixelFormatRecord* f) override;
    int RendererID(PixelFormatRecord* f) override;
    GLContextRecord* NewContext(PixelFormatRecord*) override;
    void DeleteContext(GLContextRecord* c) override;
    bool Attach(GLContextRecord* c, WindowRecord* w) override;
    void MakeCurrent(GLContextRecord*) override;
    void Update(GLContextRecord*) override;
    void Swap(GLContextRecord*) override;
    bool Interval(GLContextRecord*, int i) override;
    void Finish() override;
    void NoMultisample() override;
    bool OpenGLContexts() override;
    int GLError(char* text, size_t size) override;
    int ContextError(char* text, size_t size) override;

    // --- cursors, the keyboard device, held input (fake_input.cpp)
    void Cursor(bool v) override;
    bool CursorVisible() override;
    void CursorShape(CursorKind k) override;
    void Warp(Point where) override;
    Status RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) override;
    Status UseCursor(const char* name) override;
    bool BuildHID(uint32_t page) override;
    void ReleaseHID() override;
    int HIDCount() override;
    const HIDDevice* HIDAt(int i) override;
    void HIDQueue(const HIDDevice*, const HIDElement*) override;
    void HIDRelease(const HIDDevice*) override;
    bool HIDNext(const HIDDevice* d, HIDEvent& out) override;
    uint32_t HeldButtons() override;
    uint32_t HeldModifierBits() override;
    bool CapsLock() override;
    bool NumLock() override;

    // --- alerts (fake_alerts.cpp)
    AlertAnswer Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) override;

    // --- clock (fake_clock.cpp)
    uint64_t Micros() override;
    void SleepTill(uint64_t deadline) override;

    // --- system (fake_system.cpp)
    uint32_t SystemVersion() override;
    Status StartMovies() override;
    Status VolumeFlags(const char*, uint16_t& flags) override;

private:
    WindowState& W(WindowRecord* w);
};

}  // namespace fake
}  // namespace plat
