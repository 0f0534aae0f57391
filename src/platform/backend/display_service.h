// The backend's windows, displays and OpenGL contexts. Platform internal
// (see platform/backend.h).
#pragma once

#include <cstddef>

#include "platform/display.h"

namespace plat {

class DisplayService {
public:
    virtual ~DisplayService() {}

    // --- windows
    virtual WindowRecord* NewWindow(WindowKind kind, const Rect& content, Status* status) = 0;
    virtual void DeleteWindow(WindowRecord* w) = 0;
    virtual void Title(WindowRecord* w, const char* title) = 0;
    virtual void Show(WindowRecord* w, bool visible) = 0;
    virtual bool Visible(WindowRecord* w) = 0;
    virtual void Size(WindowRecord* w, int width, int height) = 0;
    virtual void Move(WindowRecord* w, int left, int top) = 0;
    virtual Rect Bounds(WindowRecord* w) = 0;
    virtual Point Origin(WindowRecord* w) = 0;
    virtual void Paint(WindowRecord* w) = 0;

    // --- displays and their modes
    virtual Rect DisplayBounds() = 0;
    virtual bool AvailableBounds(Rect& out) = 0;
    virtual DisplayMode CurrentMode() = 0;
    virtual int ModeCount() = 0;
    virtual DisplayMode Mode(int i) = 0;
    virtual Status SwitchMode(const DisplayMode& m) = 0;
    virtual void Capture(bool on) = 0;

    // --- OpenGL pixel formats and contexts
    virtual PixelFormatRecord* ChooseFormat(bool onDevice, const int* attributes) = 0;
    virtual void DeleteFormat(PixelFormatRecord* f) = 0;
    virtual int RendererID(PixelFormatRecord* f) = 0;
    virtual GLContextRecord* NewContext(PixelFormatRecord* f) = 0;
    virtual void DeleteContext(GLContextRecord* c) = 0;
    virtual bool Attach(GLContextRecord* c, WindowRecord* w) = 0;
    virtual void MakeCurrent(GLContextRecord* c) = 0;
    virtual void Update(GLContextRecord* c) = 0;
    virtual void Swap(GLContextRecord* c) = 0;
    // True when the driver took the interval.
    virtual bool Interval(GLContextRecord* c, int interval) = 0;
    virtual void Finish() = 0;
    virtual void NoMultisample() = 0;
    // Whether the contexts made current are OpenGL's own (the test
    // backend's are records only).
    virtual bool OpenGLContexts() { return true; }
    // The last OpenGL error and the last context error, with their texts
    // (0 when none; reading clears them).
    virtual int GLError(char* text, size_t size) = 0;
    virtual int ContextError(char* text, size_t size) = 0;
};

}  // namespace plat
