/*
 * Keeps a document window and a full-screen window side by side and moves one OpenGL context
 * between them. Initialize saves the desktop mode, SetupDisplay then builds both windows, SetMode
 * picks the one in use, and CreateScreenContext attaches the context to it. The flag sInWindowMode
 * decides which window counts as current, and the pointer and size functions follow it.
 * ReleaseContext frees the context, while ReleaseDisplay disposes of the windows and gives the
 * desktop its own mode back.
 */
#include "host/MacDisplay.h"

#include <vector>

#include "host/MacDebug.h"
#include "host/MacResources.h"

namespace {

bool sInitialized = false;
bool sInWindowMode = true;
plat::WindowRef sStandardWindow = nullptr;
plat::WindowRef sFullscreenWindow = nullptr;
OpaqueContextRef* sScreenContext = nullptr;
unsigned sSwapCount = 0;
plat::DisplayMode sDisplayMode;

const int kMinSize = 1;
const int kMaxSize = 16384;

// Follows the flag alone, so a mode change has to set sInWindowMode before it asks for the window.
plat::WindowRef CurrentWindow() { return sInWindowMode ? sStandardWindow : sFullscreenWindow; }

void CenterWindow(plat::WindowRef window) {
    plat::Rect target;
    if (sInWindowMode && !plat::MainDisplayAvailableBounds(target)) target = plat::MainDisplayBounds();
    if (target.left == target.right) target = plat::MainDisplayBounds();
    plat::Rect port = plat::GetWindowPortBounds(window);
    // On a 1920x1080 target starting at 0, 0 a 640x480 port lands at left 640, top 300. The window
    // must already have its final size.
    int left = target.left + (target.Width() - port.Width()) / 2;
    int top = target.top + (target.Height() - port.Height()) / 2;
    plat::MoveWindow(window, left, top);
}

// Builds a list of attributes, where a size or count is followed by its value and a plain switch
// stands alone, closed by kGLNone. A null result tells CreateScreenContext to try a weaker
// request.
plat::PixelFormatRef TryFormat(bool device, int depth, int stencil, bool aux, int samples) {
    std::vector<int> a = {plat::kGLRGBA, plat::kGLDoubleBuffer, plat::kGLNoRecovery};
    if (device) a.push_back(plat::kGLAccelerated);
    a.push_back(plat::kGLDepthSize);
    a.push_back(depth);
    if (stencil > 0) {
        a.push_back(plat::kGLStencilSize);
        a.push_back(stencil);
    }
    if (aux) {
        a.push_back(plat::kGLAuxBuffers);
        a.push_back(2);
        a.push_back(plat::kGLAuxDepthStencil);
    }
    if (samples > 1) {
        a.push_back(plat::kGLSampleBuffers);
        a.push_back(1);
        a.push_back(plat::kGLSamples);
        a.push_back(samples);
    }
    a.push_back(plat::kGLNone);
    return plat::ChoosePixelFormat(device, a.data());
}

}  // namespace

namespace MacDisplay {

plat::Status Initialize() {
    // No menu bar on this host: the Apple menu has no counterpart.
    sDisplayMode = plat::CurrentDisplayMode();
    sInitialized = true;
    return 0;
}

plat::Status SetupDisplay(int width, int height) {
    if (!sInitialized) return plat::kParamErr;
    plat::Rect content{0, 0, height, width};
    plat::Status status = 0;
    sStandardWindow = plat::CreateWindow(plat::kDocumentWindow, content, &status);
    if (!sStandardWindow) return status ? status : plat::kMemFullErr;
    const char* family = MacResources::GetProductFamily();
    if (family && *family) plat::SetWindowTitle(sStandardWindow, family);
    CenterWindow(sStandardWindow);

    sFullscreenWindow = plat::CreateWindow(plat::kSimpleWindow, content, &status);
    if (!sFullscreenWindow) return status ? status : plat::kMemFullErr;
    if (family && *family) plat::SetWindowTitle(sFullscreenWindow, family);
    CenterWindow(sFullscreenWindow);
    return 0;
}

bool SetMode(bool fullscreen, int width, int height, int depth, int refresh) {
    if (!sStandardWindow || !sFullscreenWindow) return false;
    if (width < kMinSize || width > kMaxSize || height < kMinSize || height > kMaxSize) return false;
    if (fullscreen) {
        // When full screen is already on, the displays were captured by an earlier call, so they
        // are neither captured again nor released on failure.
        bool captured = sInWindowMode;
        if (captured) plat::CaptureAllDisplays();
        // Only modes of exactly the requested size: the full-screen window
        // takes the mode's size, and drawing and pointer must agree.
        plat::DisplayMode mode;
        bool exact = false;
        bool found = false;
        // A wanted refresh rate counts only when it is matched exactly; otherwise the search is
        // repeated with 0 in its place.
        if (refresh != 0) found = plat::BestDisplayMode(depth, width, height, refresh, mode, exact) && exact;
        if (!found) found = plat::BestDisplayMode(depth, width, height, 0, mode, exact);
        // The mode found may have another size: asked for 800x600 and given 1024x768, the code
        // takes the desktop path below.
        if (found && (mode.width != width || mode.height != height)) found = false;
        if (!found) {
            // No mode of that size (a desktop often has none, a virtual
            // display never): full screen keeps the desktop's own mode and
            // size, and the view is scaled into it.
            plat::DisplayMode desktop = sDisplayMode;
            if (desktop.width < kMinSize || desktop.height < kMinSize) desktop = plat::CurrentDisplayMode();
            if (desktop.width < kMinSize || desktop.height < kMinSize || desktop.width > kMaxSize ||
                desktop.height > kMaxSize) {
                // Nothing changed: give the displays back.
                if (captured) plat::ReleaseAllDisplays();
                return false;
            }
            mode = desktop;
            width = desktop.width;
            height = desktop.height;
        }
        plat::SwitchDisplayMode(mode);
        plat::SizeWindow(sFullscreenWindow, width, height);
        plat::MoveWindow(sFullscreenWindow, 0, 0);
        if (sInWindowMode) {
            plat::ShowWindow(sFullscreenWindow);
            plat::HideWindow(sStandardWindow);
        }
    } else {
        if (!sInWindowMode) {
            // Leaving full screen restores the saved desktop mode while the displays are still
            // captured, then releases them.
            plat::SwitchDisplayMode(sDisplayMode);
            plat::ReleaseAllDisplays();
            plat::ShowWindow(sStandardWindow);
            plat::HideWindow(sFullscreenWindow);
        }
        plat::SizeWindow(sStandardWindow, width, height);
        CenterWindow(sStandardWindow);
    }
    sInWindowMode = !fullscreen;
    plat::WindowRef current = CurrentWindow();
    if (!plat::IsWindowVisible(current)) plat::ShowWindow(current);
    plat::PaintWindowBlack(current);
    if (sScreenContext) {
        // The context stays attached to the window of the previous mode until it is given the new
        // one.
        sScreenContext->drawable = current;
        plat::SetDrawable(sScreenContext->context, current);
    }
    return true;
}

// Asks for the best pixel format first and gives up one feature at a time: depth, samples,
// auxiliary buffers, the device, and at last everything but a double-buffered RGBA format. The
// reductions add up, since a later step keeps the earlier ones. auxBuffers tells the caller
// whether those buffers were part of the accepted request. The caller hands the record back
// through ReleaseContext.
OpaqueContextRef* CreateScreenContext(int depthBits, bool stencil, int samples, int, int swapFlag,
                                      bool& auxBuffers) {
    int depth = depthBits ? depthBits : 32;
    int stencilBits = 0;
    if (stencil) {
        stencilBits = 8;
        // With a stencil, 32 becomes 24, so depthBits 0 asks for 24 + 8 bits and the step down to
        // 16 is not tried.
        if (depth == 32) depth = 24;
    }
    auxBuffers = true;
    OpaqueContextRef* record = new OpaqueContextRef();
    bool device = true;

    plat::PixelFormatRef format = TryFormat(device, depth, stencilBits, auxBuffers, samples);
    if (!format && depth == 32) {
        dprintf("Display: downgrade z-buffer");
        depth = 16;
        format = TryFormat(device, depth, stencilBits, auxBuffers, samples);
    }
    if (!format && samples > 1) {
        dprintf("Display: turn off fsaa");
        samples = 0;
        format = TryFormat(device, depth, stencilBits, auxBuffers, samples);
    }
    if (!format) {
        dprintf("Display: disable aux-buffer");
        auxBuffers = false;
        format = TryFormat(device, depth, stencilBits, auxBuffers, samples);
    }
    if (!format) {
        dprintf("Display: no device");
        device = false;
        format = TryFormat(device, depth, stencilBits, auxBuffers, samples);
    }
    if (!format) {
        dprintf("Display: all renderers");
        const int minimal[] = {plat::kGLRGBA, plat::kGLDoubleBuffer, plat::kGLAllRenderers, plat::kGLNone};
        format = plat::ChoosePixelFormat(false, minimal);
        if (!format) {
            delete record;
            return nullptr;
        }
    }

    record->context = plat::CreateContext(format);
    if (!record->context) {
        plat::DestroyPixelFormat(format);
        delete record;
        return nullptr;
    }
    // swapFlag 0x80000000 gives interval 0 and other values give 1. The cast is needed because
    // that bit pattern is a negative int.
    plat::SetSwapInterval(record->context, static_cast<unsigned>(swapFlag) == 0x80000000u ? 0 : 1);
    record->drawable = CurrentWindow();
    record->setUp = true;
    record->rendererID = plat::GetRendererID(format);
    plat::DestroyPixelFormat(format);
    if (!plat::SetDrawable(record->context, record->drawable)) {
        // sScreenContext does not point to this record yet, so an earlier screen context stays
        // registered.
        ReleaseContext(record);
        return nullptr;
    }
    sScreenContext = record;
    plat::SetCurrentContext(record->context);
    if (samples <= 1) plat::DisableMultisample();
    return record;
}

void SwapContext(OpaqueContextRef* context) {
    if (!context || !context->context) return;
    plat::SwapBuffers(context->context);
    ++sSwapCount;
}

bool SetSwapInterval(OpaqueContextRef* context, int interval) {
    return context && context->context && plat::SetSwapInterval(context->context, interval);
}

// Frees the record and clears the caller's pointer, so a second call does nothing. sScreenContext
// is cleared first so that SetMode cannot touch a freed record.
void ReleaseContext(OpaqueContextRef*& context) {
    if (!context) return;
    if (context == sScreenContext) sScreenContext = nullptr;
    if (context->context) {
        plat::FinishGL();
        // After an odd number of swaps one more is made, leaving the count even: 7 becomes 8,
        // while 8 stays as it is. A record that was never set up is not swapped.
        if ((sSwapCount & 1) && context->setUp) {
            plat::SwapBuffers(context->context);
            ++sSwapCount;
        }
        plat::SetCurrentContext(nullptr);
        if (context->drawable) plat::SetDrawable(context->context, nullptr);
        plat::DestroyContext(context->context);
    }
    delete context;
    context = nullptr;
}

void SetCurrentContext(OpaqueContextRef* context) {
    plat::SetCurrentContext(context ? context->context : nullptr);
}

void UpdateScreenContext() {
    if (sInWindowMode && sScreenContext) plat::UpdateContext(sScreenContext->context);
}

// sInitialized stays set, so SetupDisplay can build new windows afterwards.
void ReleaseDisplay() {
    if (!sInitialized) return;
    plat::DisposeWindow(sStandardWindow);
    plat::DisposeWindow(sFullscreenWindow);
    sStandardWindow = sFullscreenWindow = nullptr;
    if (!sInWindowMode) {
        plat::SwitchDisplayMode(sDisplayMode);
        plat::ReleaseAllDisplays();
        sInWindowMode = true;
    }
}

// Full screen counts only with a context, so without one both this and InWindowMode can be false.
bool IsFullscreen() { return !sInWindowMode && sScreenContext; }

bool InWindowMode() { return sInWindowMode; }

plat::WindowRef GetMainWindow() { return CurrentWindow(); }
plat::WindowRef GetMainPort() { return CurrentWindow(); }

// With the window origin at h 100, v 50, the screen point h 110, v 70 becomes h 10, v 20.
void GlobalToLocal(plat::Point& point) {
    plat::Point origin = plat::GetWindowOrigin(GetMainWindow());
    point.h = static_cast<int16_t>(point.h - origin.h);
    point.v = static_cast<int16_t>(point.v - origin.v);
}

// Takes local coordinates, so call GlobalToLocal first. The right and bottom edges are outside:
// bounds from 0 to 640 accept h 0 to 639.
bool PointInWindow(plat::Point point) {
    plat::Rect r = plat::GetWindowPortBounds(GetMainWindow());
    return point.h >= r.left && point.h < r.right && point.v >= r.top && point.v < r.bottom;
}

void GetCurrentDimensions(int& width, int& height) {
    plat::WindowRef w = GetMainWindow();
    if (w) {
        plat::Rect r = plat::GetWindowPortBounds(w);
        width = r.right;
        height = r.bottom;
        return;
    }
    plat::Rect d = plat::MainDisplayBounds();
    width = d.Width();
    height = d.Height();
}

void ResetForTests() {
    sInitialized = false;
    sInWindowMode = true;
    sStandardWindow = sFullscreenWindow = nullptr;
    sScreenContext = nullptr;
    sSwapCount = 0;
    sDisplayMode = plat::DisplayMode();
}

int SwapCountForTests() { return static_cast<int>(sSwapCount); }

}  // namespace MacDisplay
