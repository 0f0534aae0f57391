// Windows, display modes and OpenGL contexts.
//
// Two kinds of window exist: a titled document window (window mode) and a
// borderless window (full screen). Both are drawn by the same OpenGL context,
// which is attached to whichever window is current.
#pragma once

#include "platform/types.h"

namespace plat {

typedef struct WindowRecord* WindowRef;
typedef struct PixelFormatRecord* PixelFormatRef;
typedef struct GLContextRecord* GLContextRef;

enum WindowKind { kDocumentWindow = 6, kSimpleWindow = 18 };

// Creates a hidden window with the given content rectangle.
WindowRef CreateWindow(WindowKind kind, const Rect& content, Status* status);
void DisposeWindow(WindowRef window);
void SetWindowTitle(WindowRef window, const char* title);
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
bool IsWindowVisible(WindowRef window);
void SizeWindow(WindowRef window, int width, int height);
// Moves the window's content origin to a global position, not raising it.
void MoveWindow(WindowRef window, int left, int top);
// The content bounds in local coordinates: (0, 0, height, width).
Rect GetWindowPortBounds(WindowRef window);
// Global position of the content's top-left corner.
Point GetWindowOrigin(WindowRef window);
void PaintWindowBlack(WindowRef window);

// Displays. Only the main display is used.
Rect MainDisplayBounds();
// The bounds free for windows (without panels); may fail (false).
bool MainDisplayAvailableBounds(Rect& out);

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;       // bits per pixel
    double refresh = 0;  // Hz, 0 when unknown
};

DisplayMode CurrentDisplayMode();
// Best mode for the request; exact is set when every given value matched.
// refresh 0 matches any rate. False when no mode of that size exists.
bool BestDisplayMode(int depth, int width, int height, double refresh, DisplayMode& out, bool& exact);
Status SwitchDisplayMode(const DisplayMode& mode);
void CaptureAllDisplays();
void ReleaseAllDisplays();

// Pixel-format attributes (a list ended by kGLNone).
enum GLAttribute {
    kGLNone = 0,
    kGLAllRenderers = 1,
    kGLRGBA = 4,
    kGLDoubleBuffer = 5,
    kGLAuxBuffers = 7,
    kGLDepthSize = 12,
    kGLStencilSize = 13,
    kGLAccelerated = 73,
    kGLNoRecovery = 72,
    kGLAuxDepthStencil = 57,
    kGLSampleBuffers = 55,
    kGLSamples = 56,
};

// Chooses a pixel format that satisfies every attribute, or null. onDevice
// binds the request to the main display's device.
PixelFormatRef ChoosePixelFormat(bool onDevice, const int* attributes);
void DestroyPixelFormat(PixelFormatRef format);
int GetRendererID(PixelFormatRef format);

GLContextRef CreateContext(PixelFormatRef format);
void DestroyContext(GLContextRef context);
// Attaches the context to a window (null detaches).
bool SetDrawable(GLContextRef context, WindowRef window);
void SetCurrentContext(GLContextRef context);
void UpdateContext(GLContextRef context);
void SwapBuffers(GLContextRef context);
// True when the driver took the interval (some refuse it, e.g. under Xvfb).
bool SetSwapInterval(GLContextRef context, int interval);
void FinishGL();
void DisableMultisample();
// Whether the contexts above are OpenGL contexts that drawing reaches. The
// test platform's are not: nothing of OpenGL is current there, and nothing
// may be drawn through it.
bool ContextsDrawWithOpenGL();

// The cursor.
void ShowCursor();
void HideCursor();
bool IsCursorVisible();
// Moves the pointer to a global position (without a mouse event).
void WarpCursor(Point where);
enum CursorKind { kArrowCursor, kWatchCursor };
void SetCursor(CursorKind kind);

// Colour cursors registered under a name: width x height pixels of 32-bit
// alpha-red-green-blue (alpha 0 transparent) with the hotspot (v, h). A
// registered cursor stays for the run; registering a name again replaces it.
Status RegisterNamedCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot);
// Makes the named cursor the screen cursor; kParamErr for an unknown name.
Status SetNamedCursor(const char* name);

}  // namespace plat
