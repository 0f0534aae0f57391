// The interface each platform backend implements. Nothing outside
// src/platform includes this header.
#pragma once

#include "platform/alerts.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/hid.h"
#include "platform/system.h"

namespace plat {

class Backend {
public:
    virtual ~Backend() {}
    virtual bool Start() = 0;
    virtual void Stop() = 0;

    // Raw events: fills the next pending host event, false when none.
    // wait > 0 blocks up to that many seconds for one.
    virtual bool NextEvent(Event& out, double wait) = 0;
    virtual void Flush() = 0;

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

    virtual Rect DisplayBounds() = 0;
    virtual bool AvailableBounds(Rect& out) = 0;
    virtual DisplayMode CurrentMode() = 0;
    virtual int ModeCount() = 0;
    virtual DisplayMode Mode(int i) = 0;
    virtual Status SwitchMode(const DisplayMode& m) = 0;
    virtual void Capture(bool on) = 0;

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

    virtual void Cursor(bool visible) = 0;
    virtual bool CursorVisible() = 0;
    virtual void CursorShape(CursorKind kind) = 0;
    virtual void Warp(Point where) = 0;
    virtual Status RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) = 0;
    virtual Status UseCursor(const char* name) = 0;

    virtual AlertAnswer Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) = 0;

    virtual bool BuildHID(uint32_t usagePage) = 0;
    virtual void ReleaseHID() = 0;
    virtual int HIDCount() = 0;
    virtual const HIDDevice* HIDAt(int i) = 0;
    virtual void HIDQueue(const HIDDevice* d, const HIDElement* e) = 0;
    virtual void HIDRelease(const HIDDevice* d) = 0;
    virtual bool HIDNext(const HIDDevice* d, HIDEvent& out) = 0;

    virtual uint64_t Micros() = 0;
    virtual void SleepTill(uint64_t deadline) = 0;

    virtual uint32_t SystemVersion() = 0;
    virtual Status StartMovies() = 0;
    virtual Status VolumeFlags(const char* path, uint16_t& flags) = 0;
    virtual uint32_t HeldButtons() = 0;
    virtual uint32_t HeldModifierBits() = 0;
    virtual bool CapsLock() = 0;
    virtual bool NumLock() = 0;
    virtual int GLError(char* text, size_t size) = 0;
    virtual int ContextError(char* text, size_t size) = 0;
};

// Our wording of an OpenGL error number; null for an unknown number.
const char* GLErrorText(int error);
// Bounded copy of an error text (platform internal).
void CopyErrorText(const char* from, char* text, size_t size);
// Clears the private event queue and the pending timers (fake reset).
void ResetEventState();

Backend& CurrentBackend();
// The session quit request (window manager, SIGINT, SIGTERM) as an event.
Event MakeQuitRequestEvent();
Backend* MakeSDLBackend();
Backend* MakeFakeBackend();

}  // namespace plat
