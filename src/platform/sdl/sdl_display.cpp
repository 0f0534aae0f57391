// The SDL backend's windows, displays and OpenGL contexts.
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_manager.h"

namespace plat {
namespace sdl {

namespace {

const int kRendererSoftware = 0x20400;
const int kRendererHardware = 0x21000;

}  // namespace

// Every record shares the one SDL window. The first call creates it, hidden, at the content's
// size, or at 640 or 480 where a side is not positive; while window_ exists, later calls only
// allocate a record, and its bounds reach the screen through Apply. The caller may pass a null
// status and gives the record back through DeleteWindow.
WindowRecord* SDLBackend::NewWindow(WindowKind kind, const Rect& content, Status* status) {
    if (!started_ && !Start()) {
        if (status) *status = kParamErr;
        return nullptr;
    }
    // SDL picks the window's pixel format when it creates the window, so the attributes have to be
    // set before SDL_CreateWindow; setting them afterwards would not change this window.
    if (!window_) {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   content.Width() > 0 ? content.Width() : 640,
                                   content.Height() > 0 ? content.Height() : 480,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            // Without an alpha channel or a stencil buffer, once more.
            SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
            window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }
        if (!window_) {
            fprintf(stderr, "Cannot create a window: %s\n", SDL_GetError());
            if (status) *status = kMemFullErr;
            return nullptr;
        }        WatchForWindowLoss(window_);
    }
    if (status) *status = kNoErr;
    WindowRecord* w = new WindowRecord();
    w->kind = kind;
    w->bounds = content;
    return w;
}

void SDLBackend::DeleteWindow(WindowRecord* w) {
    // The SDL window is only hidden and stays for the next record. shown_ has to be cleared before
    // the delete, because SwitchMode reads shown_->kind and would otherwise follow a freed
    // pointer.
    if (shown_ == w) {
        if (window_) SDL_HideWindow(window_);
        shown_ = nullptr;
    }
    delete w;
}

void SDLBackend::Title(WindowRecord*, const char* t) {
    if (window_) SDL_SetWindowTitle(window_, t);
}

// Puts a record's geometry on the shared window: a kSimpleWindow goes full screen at the display's
// corner, any other kind becomes an ordinary window at its bounds.
void SDLBackend::Apply(WindowRecord* w) {
    if (!window_) return;
    if (w->kind == kSimpleWindow) {
        SDL_DisplayMode m, desktopMode;
        int width = w->bounds.Width(), height = w->bounds.Height();
        const bool desktop = SDL_GetDesktopDisplayMode(0, &desktopMode) == 0;
        // The desktop mode supplies the pixel format and refresh rate, and only the size is
        // replaced. A pending mode, marked by a width other than 0, wins over the bounds: bounds
        // of 1024 by 768 with 800 by 600 at 75 Hz pending give an 800 by 600 window and mode. The
        // mode is stored on the window before SDL_SetWindowFullscreen, which uses it.
        if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
            m.w = width;
            m.h = height;
            if (pendingMode_.width) {
                m.w = width = pendingMode_.width;
                m.h = height = pendingMode_.height;
                m.refresh_rate = static_cast<int>(pendingMode_.refresh);
            }
            SDL_SetWindowDisplayMode(window_, &m);
        }
        // Without a window manager nobody resizes a full-screen window:
        // give it the mode's size at the display's corner ourselves, so
        // the picture and the pointer cover the same pixels.
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, 0, 0);
        // SDL asks the window manager for full screen and then waits up
        // to 100 ms for it to act. With no window manager running (a bare
        // X server) nobody ever does, and the window placed above already
        // is all that full screen means there: only a change of the
        // display mode still needs SDL.
        if (!(desktop && width == desktopMode.w && height == desktopMode.h && !WindowManagerRunning(window_)))
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first, so that the size and position below act on an ordinary
        // window.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, w->bounds.Width(), w->bounds.Height());
        SDL_SetWindowPosition(window_, w->bounds.left, w->bounds.top);
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void SDLBackend::Show(WindowRecord* w, bool visible) {
    w->visible = visible;
    if (visible) {
        shown_ = w;
        Apply(w);
    } else if (shown_ == w) {
        // Hiding a record that is not the shown one only clears its flag, since the SDL window is
        // then showing another record.
        shown_ = nullptr;
        if (window_) SDL_HideWindow(window_);
    }
}

bool SDLBackend::Visible(WindowRecord* w) { return w->visible; }

// The record is always updated, but the SDL window follows at once only for a shown
// kDocumentWindow. A full-screen record's new size waits for the next Apply.
void SDLBackend::Size(WindowRecord* w, int width, int height) {
    w->bounds.right = w->bounds.left + width;
    w->bounds.bottom = w->bounds.top + height;
    if (shown_ == w && window_ && w->kind == kDocumentWindow) SDL_SetWindowSize(window_, width, height);
}

void SDLBackend::Move(WindowRecord* w, int left, int top) {
    int wd = w->bounds.Width(), ht = w->bounds.Height();
    // Rect is ordered top, left, bottom, right: a 640 by 480 window moved to left 100, top 50
    // becomes {50, 100, 530, 740}.
    w->bounds = Rect{top, left, top + ht, left + wd};
    if (shown_ == w && window_ && w->kind == kDocumentWindow) SDL_SetWindowPosition(window_, left, top);
}

// The result is relative to the window, so its corner is always 0, 0. For the shown record the
// live size counts, as a pending mode may have made it differ from the stored bounds.
Rect SDLBackend::Bounds(WindowRecord* w) {
    if (shown_ == w && window_) {
        int wd = 0, ht = 0;
        SDL_GetWindowSize(window_, &wd, &ht);
        return Rect{0, 0, ht, wd};
    }
    return Rect{0, 0, w->bounds.Height(), w->bounds.Width()};
}

Point SDLBackend::Origin(WindowRecord* w) {
    Point p;
    int x = w->bounds.left, y = w->bounds.top;
    if (shown_ == w && window_) SDL_GetWindowPosition(window_, &x, &y);
    p.h = static_cast<int16_t>(x);
    p.v = static_cast<int16_t>(y);
    return p;
}

void SDLBackend::Paint(WindowRecord* w) {
    if (shown_ != w || !context_) return;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

Rect SDLBackend::DisplayBounds() {
    SDL_Rect r{0, 0, 640, 480};
    if (started_) SDL_GetDisplayBounds(0, &r);
    return Rect{r.y, r.x, r.y + r.h, r.x + r.w};
}

// Leaves out untouched when it returns false, so the caller must check the result before reading
// it.
bool SDLBackend::AvailableBounds(Rect& out) {
    SDL_Rect r;
    if (!started_ || SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
    out = Rect{r.y, r.x, r.y + r.h, r.x + r.w};
    return true;
}

DisplayMode SDLBackend::FromSDL(const SDL_DisplayMode& m) {
    DisplayMode d;
    d.width = m.w;
    d.height = m.h;
    // SDL counts only the used bits, so a 32-bit pixel without alpha says 24; it is reported as
    // 32, the size it takes in memory. Other depths, such as 16, pass unchanged.
    d.depth = SDL_BITSPERPIXEL(m.format) == 24 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(m.format));
    d.refresh = m.refresh_rate;
    return d;
}

DisplayMode SDLBackend::CurrentMode() {
    SDL_DisplayMode m;
    if (!started_ || SDL_GetCurrentDisplayMode(0, &m) != 0) return DisplayMode{640, 480, 32, 60};
    return FromSDL(m);
}

int SDLBackend::ModeCount() { return started_ ? SDL_GetNumDisplayModes(0) : 0; }

DisplayMode SDLBackend::Mode(int i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) return DisplayMode();
    return FromSDL(m);
}

// The mode is remembered even when no full-screen window is shown; the next Apply of a
// kSimpleWindow then uses it.
Status SDLBackend::SwitchMode(const DisplayMode& m) {
    pendingMode_ = m;
    if (shown_ && shown_->kind == kSimpleWindow) Apply(shown_);
    return kNoErr;
}

// Releasing the display only forgets the pending mode. The window keeps its present size and mode
// until something calls Apply again.
void SDLBackend::Capture(bool on) {
    if (!on) pendingMode_ = DisplayMode();
}

// Creates the one OpenGL context on first need and records what the driver really granted, which
// ChooseFormat then checks requests against. It needs window_, so NewWindow has to come first. A
// creation failure is kept for ContextError to report.
bool SDLBackend::ProbeContext() {
    if (context_) return true;
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        fprintf(stderr, "Cannot create an OpenGL context: %s\n", SDL_GetError());
        contextError_ = 1;
        snprintf(contextErrorText_, sizeof(contextErrorText_), "%s", SDL_GetError());
        return false;
    }
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth_);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil_);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &double_);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    // glGetString needs a current context; SDL_GL_CreateContext has just made this one current. A
    // null name counts as accelerated.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    accelerated_ = !(renderer && (strstr(renderer, "llvmpipe") || strstr(renderer, "softpipe") ||
                                  strstr(renderer, "Software") || strstr(renderer, "swrast")));
    return true;
}

// Nothing is chosen here: the list, ended by kGLNone, is only tested against the existing context,
// and the first demand it cannot meet gives null. With depth_ at 16, a list asking for depth 24
// fails, while one asking for 16 passes. A null list asks for nothing and passes.
PixelFormatRecord* SDLBackend::ChooseFormat(bool onDevice, const int* a) {
    if (!ProbeContext()) return nullptr;
    bool allRenderers = false;
    for (; a && *a != kGLNone; ++a) {
        switch (*a) {
            case kGLDoubleBuffer:
                if (!double_) return nullptr;
                break;
            case kGLAccelerated:
                if (!accelerated_) return nullptr;
                break;
            case kGLDepthSize:
                // The increment steps onto the attribute's value; without it the loop would read
                // that value as the next attribute.
                if (*++a > depth_) return nullptr;
                break;
            case kGLStencilSize:
                if (*++a > stencil_) return nullptr;
                break;
            case kGLAuxBuffers:
                if (*++a > 0) return nullptr;  // no auxiliary buffers here
                break;
            case kGLSampleBuffers:
                ++a;
                break;
            case kGLSamples:
                if (*++a > samples_) return nullptr;
                break;
            case kGLAllRenderers:
                allRenderers = true;
                break;
            default:
                break;
        }
    }
    (void)onDevice;
    (void)allRenderers;
    return new PixelFormatRecord{accelerated_ ? kRendererHardware : kRendererSoftware};
}

void SDLBackend::DeleteFormat(PixelFormatRecord* f) { delete f; }

int SDLBackend::RendererID(PixelFormatRecord* f) { return f->renderer; }

GLContextRecord* SDLBackend::NewContext(PixelFormatRecord*) {
    if (!ProbeContext()) return nullptr;
    // Each record stands for the same context_, and contexts_ counts the records so that
    // DeleteContext knows when the last one goes.
    ++contexts_;
    return new GLContextRecord();
}

void SDLBackend::DeleteContext(GLContextRecord* c) {
    delete c;
    if (--contexts_ == 0 && context_) {
        // The context is unbound before it is deleted. With context_ null again, a later
        // ProbeContext makes a new one.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
}

bool SDLBackend::Attach(GLContextRecord*, WindowRecord*) {
    if (!context_ || !window_) return false;
    if (SDL_GL_MakeCurrent(window_, context_) == 0) return true;
    contextError_ = 1;
    snprintf(contextErrorText_, sizeof(contextErrorText_), "%s", SDL_GetError());
    return false;
}

void SDLBackend::MakeCurrent(GLContextRecord* c) {
    if (window_) SDL_GL_MakeCurrent(window_, c ? context_ : nullptr);
}

void SDLBackend::Update(GLContextRecord*) {}

void SDLBackend::Swap(GLContextRecord*) {
    if (window_ && context_) SDL_GL_SwapWindow(window_);
}

bool SDLBackend::Interval(GLContextRecord*, int i) { return context_ && SDL_GL_SetSwapInterval(i) == 0; }

void SDLBackend::Finish() {
    if (context_) glFinish();
}

void SDLBackend::NoMultisample() {
    if (context_) glDisable(0x809D /* GL_MULTISAMPLE */);
}

int SDLBackend::GLError(char* text, size_t size) {
    // glGetError needs a current context, so without one the answer is 0. The text buffer is
    // written only when there is an error.
    if (!context_) return 0;
    int e = static_cast<int>(glGetError());
    if (e) CopyErrorText(GLErrorText(e), text, size);
    return e;
}

int SDLBackend::ContextError(char* text, size_t size) {
    int e = contextError_;
    // Cleared on reading, so one failure is reported once.
    contextError_ = 0;
    if (e) CopyErrorText(contextErrorText_, text, size);
    return e;
}

}  // namespace sdl
}  // namespace plat
