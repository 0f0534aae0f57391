// The real backend on SDL2, OpenGL and POSIX: one object that implements
// every service of platform/backend.h; each service group is defined in a
// file of its own (sdl_events, sdl_display, sdl_input, sdl_alerts,
// sdl_clock, sdl_system; starting and stopping in sdl_backend).
//
// Both host windows (document and full screen) are views of one SDL window,
// so the one OpenGL context follows every mode switch.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat {

struct WindowRecord {
    WindowKind kind;
    Rect bounds;  // global content rectangle
    bool visible = false;
};
struct PixelFormatRecord {
    int renderer;
};
struct GLContextRecord {
    int unused = 0;
};

namespace sdl {

// The host's modifier bits of SDL's modifier state.
uint32_t ModifierBits(uint16_t mod);

class SDLBackend : public Backend {
public:
    bool Start() override;
    void Stop() override;

    // --- events (sdl_events.cpp)
    bool NextEvent(Event& out, double wait) override;
    void Flush() override;

    // --- windows, displays and OpenGL (sdl_display.cpp)
    WindowRecord* NewWindow(WindowKind kind, const Rect& content, Status* status) override;
    void DeleteWindow(WindowRecord* w) override;
    void Title(WindowRecord*, const char* t) override;
    void Show(WindowRecord* w, bool visible) override;
    bool Visible(WindowRecord* w) override;
    void Size(WindowRecord* w, int width, int height) override;
    void Move(WindowRecord* w, int left, int top) override;
    Rect Bounds(WindowRecord* w) override;
    Point Origin(WindowRecord* w) override;
    void Paint(WindowRecord* w) override;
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
    bool Attach(GLContextRecord*, WindowRecord*) override;
    void MakeCurrent(GLContextRecord* c) override;
    void Update(GLContextRecord*) override;
    void Swap(GLContextRecord*) override;
    bool Interval(GLContextRecord*, int i) override;
    void Finish() override;
    void NoMultisample() override;
    int GLError(char* text, size_t size) override;
    int ContextError(char* text, size_t size) override;

    // --- cursors, the keyboard device, held input (sdl_input.cpp)
    void Cursor(bool visible) override;
    bool CursorVisible() override;
    void CursorShape(CursorKind kind) override;
    Status RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) override;
    Status UseCursor(const char* name) override;
    void Warp(Point where) override;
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

    // --- alerts (sdl_alerts.cpp)
    AlertAnswer Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) override;

    // --- clock (sdl_clock.cpp)
    uint64_t Micros() override;
    void SleepTill(uint64_t deadline) override;

    // --- system (sdl_system.cpp)
    uint32_t SystemVersion() override;
    Status StartMovies() override;
    Status VolumeFlags(const char* path, uint16_t& flags) override;

private:
    // events
    Point GlobalMouse(int x, int y);
    void Translate(const SDL_Event& e);
    static uint16_t FirstUnit(const char* s);
    uint8_t TypedChar(uint8_t hostKey);
    void TranslateKey(const SDL_KeyboardEvent& k);
    void TranslateWindow(const SDL_WindowEvent& w);
    // display
    void Apply(WindowRecord* w);
    static DisplayMode FromSDL(const SDL_DisplayMode& m);
    bool ProbeContext();

    bool started_ = false;
    bool alertsToStderrOnly_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowRecord* shown_ = nullptr;
    DisplayMode pendingMode_;
    int contexts_ = 0;
    int depth_ = 0, stencil_ = 0, double_ = 0, samples_ = 0;
    bool accelerated_ = false;
    bool cursorVisible_ = true;
    SDL_Cursor* cursor_ = nullptr;  // the system shape last set
    struct NamedCursor {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        Point hotspot;
        SDL_Cursor* cursor = nullptr;
    };
    std::map<std::string, NamedCursor> namedCursors_;
    bool hidBuilt_ = false;
    bool hidQueueing_ = false;
    std::deque<HIDEvent> hidEvents_;
    std::deque<Event> pending_;
    int contextError_ = 0;
    char contextErrorText_[256] = {0};
};

}  // namespace sdl
}  // namespace plat
