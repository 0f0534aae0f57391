// Backend selection and the services that only forward to the backend.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace plat {

namespace {
// Null until the first selection; CurrentBackend fills it on demand.
std::unique_ptr<Backend> sBackend;
BackendKind sKind = kBackendSDL;
// Taken during static initialisation, so it holds the id of the thread that runs the initialisers;
// IsMainThread compares against it.
const std::thread::id sMainThread = std::this_thread::get_id();
}  // namespace

// Stops the old backend before the new one is made; reset then destroys the old object once its
// successor exists. The new backend is not started here, that is left to StartPlatform. Selecting
// the same kind again still makes a fresh backend.
void SelectBackend(BackendKind kind) {
    if (sBackend) sBackend->Stop();
    sKind = kind;
    sBackend.reset(kind == kBackendFake ? MakeFakeBackend() : MakeSDLBackend());
}

void SelectBackendFromEnvironment() {
    const char* which = getenv("ZANTRIO_PLATFORM");
    // Only the exact word "fake" selects the fake backend; an unset variable or any other value
    // gives SDL.
    SelectBackend(which && strcmp(which, "fake") == 0 ? kBackendFake : kBackendSDL);
}

// Does not trigger a selection: until one has happened this is the initial kBackendSDL, whatever
// the environment says.
BackendKind CurrentBackendKind() { return sKind; }

// Selects from the environment on first use, so the forwarding calls below work without an earlier
// SelectBackend.
Backend& CurrentBackend() {
    if (!sBackend) SelectBackendFromEnvironment();
    return *sBackend;
}

bool StartPlatform() { return CurrentBackend().Start(); }
void StopPlatform() {
    // Tests sBackend directly, because CurrentBackend would create a backend only to stop it. The
    // object is kept, so a later StartPlatform starts the same one.
    if (sBackend) sBackend->Stop();
}

// Display
WindowRef CreateWindow(WindowKind kind, const Rect& content, Status* status) {
    return CurrentBackend().NewWindow(kind, content, status);
}
void DisposeWindow(WindowRef w) {
    if (w) CurrentBackend().DeleteWindow(w);
}
void SetWindowTitle(WindowRef w, const char* t) {
    if (w && t) CurrentBackend().Title(w, t);
}
void ShowWindow(WindowRef w) {
    if (w) CurrentBackend().Show(w, true);
}
void HideWindow(WindowRef w) {
    if (w) CurrentBackend().Show(w, false);
}
bool IsWindowVisible(WindowRef w) { return w && CurrentBackend().Visible(w); }
void SizeWindow(WindowRef w, int width, int height) {
    if (w) CurrentBackend().Size(w, width, height);
}
void MoveWindow(WindowRef w, int left, int top) {
    if (w) CurrentBackend().Move(w, left, top);
}
Rect GetWindowPortBounds(WindowRef w) { return w ? CurrentBackend().Bounds(w) : Rect(); }
Point GetWindowOrigin(WindowRef w) { return w ? CurrentBackend().Origin(w) : Point(); }
void PaintWindowBlack(WindowRef w) {
    if (w) CurrentBackend().Paint(w);
}
Rect MainDisplayBounds() { return CurrentBackend().DisplayBounds(); }
bool MainDisplayAvailableBounds(Rect& out) { return CurrentBackend().AvailableBounds(out); }
DisplayMode CurrentDisplayMode() { return CurrentBackend().CurrentMode(); }

// Returns false and leaves out untouched when no mode has the requested size. Otherwise out ends
// as the mode with the lowest score, which need not match the depth or rate; exact tells whether
// it does.
bool BestDisplayMode(int depth, int width, int height, double refresh, DisplayMode& out, bool& exact) {
    // Among the modes of the requested size: the closest depth (more bits
    // preferred), then the closest refresh rate.
    Backend& b = CurrentBackend();
    bool found = false;
    double bestScore = 0;
    for (int i = 0; i < b.ModeCount(); ++i) {
        DisplayMode m = b.Mode(i);
        if (m.width != width || m.height != height) continue;
        // Equal depth costs 0, a deeper mode 1e6, a shallower one 2e6, so depth outweighs
        // realistic differences in refresh rate. Asking for 16 bits at 60 Hz, a 16-bit mode at 85
        // Hz scores 25 and beats a 32-bit mode at 60 Hz, which scores 1000000.
        double score = (m.depth == depth ? 0 : (m.depth > depth ? 1 : 2)) * 1e6;
        // Without a requested rate this term is left out, and modes of equal depth class tie.
        if (refresh > 0) score += (m.refresh > refresh ? m.refresh - refresh : refresh - m.refresh);
        // The found test lets the first candidate in, since no score is below the initial 0. The
        // strict comparison keeps the earlier mode on a tie.
        if (!found || score < bestScore) {
            found = true;
            bestScore = score;
            out = m;
        }
    }
    // found comes first because out holds no result without it. Rates are compared without
    // tolerance: a 59.94 Hz mode can be chosen for a request of 60, but exact is then false.
    exact = found && out.depth == depth && (refresh <= 0 || out.refresh == refresh);
    return found;
}

Status SwitchDisplayMode(const DisplayMode& m) { return CurrentBackend().SwitchMode(m); }
void CaptureAllDisplays() { CurrentBackend().Capture(true); }
void ReleaseAllDisplays() { CurrentBackend().Capture(false); }

PixelFormatRef ChoosePixelFormat(bool onDevice, const int* a) { return CurrentBackend().ChooseFormat(onDevice, a); }
void DestroyPixelFormat(PixelFormatRef f) {
    if (f) CurrentBackend().DeleteFormat(f);
}
int GetRendererID(PixelFormatRef f) { return f ? CurrentBackend().RendererID(f) : 0; }
GLContextRef CreateContext(PixelFormatRef f) { return f ? CurrentBackend().NewContext(f) : nullptr; }
void DestroyContext(GLContextRef c) {
    if (c) CurrentBackend().DeleteContext(c);
}
// Only the context is checked; a null window is passed on because it means detach.
bool SetDrawable(GLContextRef c, WindowRef w) { return c && CurrentBackend().Attach(c, w); }
void SetCurrentContext(GLContextRef c) { CurrentBackend().MakeCurrent(c); }
void UpdateContext(GLContextRef c) {
    if (c) CurrentBackend().Update(c);
}
void SwapBuffers(GLContextRef c) {
    if (c) CurrentBackend().Swap(c);
}
bool SetSwapInterval(GLContextRef c, int i) { return c && CurrentBackend().Interval(c, i); }
void FinishGL() { CurrentBackend().Finish(); }
void DisableMultisample() { CurrentBackend().NoMultisample(); }
bool ContextsDrawWithOpenGL() { return CurrentBackend().OpenGLContexts(); }

void ShowCursor() { CurrentBackend().Cursor(true); }
void HideCursor() { CurrentBackend().Cursor(false); }
bool IsCursorVisible() { return CurrentBackend().CursorVisible(); }
void SetCursor(CursorKind kind) { CurrentBackend().CursorShape(kind); }
void WarpCursor(Point where) { CurrentBackend().Warp(where); }
Status RegisterNamedCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) {
    // Each side must be 1 to 256 pixels. The length of argb cannot be checked here, so the caller
    // must supply width * height pixels.
    if (!name || !*name || !argb || width <= 0 || height <= 0 || width > 256 || height > 256) return kParamErr;
    // The right and bottom edges count as inside: for a 16 by 16 cursor a coordinate of 16 passes
    // and 17 is refused.
    if (hotspot.h < 0 || hotspot.v < 0 || hotspot.h > width || hotspot.v > height) return kParamErr;
    return CurrentBackend().RegisterCursor(name, argb, width, height, hotspot);
}
Status SetNamedCursor(const char* name) { return name ? CurrentBackend().UseCursor(name) : kParamErr; }

// Alerts
AlertAnswer StandardAlert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) {
    // The separator appears only with a non-empty detail. Null strings become empty ones, here and
    // in the backend call, as %s must not be given null.
    fprintf(stderr, "%s%s%s\n", text ? text : "", detail && *detail ? ": " : "", detail ? detail : "");
    return CurrentBackend().Alert(kind, text ? text : "", detail ? detail : "", buttons);
}
bool IsMainThread() { return std::this_thread::get_id() == sMainThread; }

// HID
bool BuildHIDDeviceList(uint32_t page) { return CurrentBackend().BuildHID(page); }
void ReleaseHIDDeviceList() { CurrentBackend().ReleaseHID(); }
int HIDDeviceCount() { return CurrentBackend().HIDCount(); }
const HIDDevice* GetHIDDevice(int i) { return CurrentBackend().HIDAt(i); }
void QueueHIDElement(const HIDDevice* d, const HIDElement* e) {
    if (d && e) CurrentBackend().HIDQueue(d, e);
}
void ReleaseHIDQueue(const HIDDevice* d) {
    if (d) CurrentBackend().HIDRelease(d);
}
bool GetNextHIDEvent(const HIDDevice* d, HIDEvent& out) { return d && CurrentBackend().HIDNext(d, out); }

// System
uint32_t SystemVersion() { return CurrentBackend().SystemVersion(); }
Status StartMovieServices() { return CurrentBackend().StartMovies(); }
Status GetVolumeFlags(const char* path, uint16_t& flags) {
    // Cleared before the path check, so the caller reads 0 rather than an old value when kParamErr
    // is returned.
    flags = 0;
    if (!path) return kParamErr;
    return CurrentBackend().VolumeFlags(path, flags);
}
uint32_t HeldMouseButtons() { return CurrentBackend().HeldButtons(); }
uint32_t HeldModifiers() { return CurrentBackend().HeldModifierBits(); }
bool CapsLockOn() { return CurrentBackend().CapsLock(); }
bool NumLockOn() { return CurrentBackend().NumLock(); }
int GetGLError(char* text, size_t size) {
    // Emptied first, so the buffer is a valid string even if the backend writes nothing.
    if (text && size) text[0] = 0;
    return CurrentBackend().GLError(text, size);
}
int GetContextError(char* text, size_t size) {
    if (text && size) text[0] = 0;
    return CurrentBackend().ContextError(text, size);
}
// Returns null for codes outside the table, including 0 (no error), so callers must handle a
// missing text.
const char* GLErrorText(int error) {
    switch (error) {
        case 0x0500: return "invalid enumerant";
        case 0x0501: return "invalid value";
        case 0x0502: return "invalid operation";
        case 0x0503: return "stack overflow";
        case 0x0504: return "stack underflow";
        case 0x0505: return "out of memory";
        case 0x0506: return "invalid framebuffer operation";
        default: return nullptr;
    }
}
// Cuts the text to size - 1 bytes and terminates it: "invalid value" in a buffer of 8 becomes
// "invalid". A null source gives an empty string; a null or zero-sized buffer is left alone.
void CopyErrorText(const char* from, char* text, size_t size) {
    if (text && size) snprintf(text, size, "%s", from ? from : "");
}

// Clock
uint64_t Microseconds() { return CurrentBackend().Micros(); }
void SleepUntil(uint64_t deadline) { CurrentBackend().SleepTill(deadline); }

}  // namespace plat
