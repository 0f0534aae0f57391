// The real backend on SDL2, OpenGL and POSIX.
//
// Both host windows (document and full screen) are views of one SDL window,
// so the one OpenGL context follows every mode switch.
#include <SDL.h>
#include <SDL_opengl.h>
#include <sys/statvfs.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/window_manager.h"

namespace plat {

// A window as the host sees it. It owns no SDL window: the backend has one, and shown_ says which
// record it presents. The bounds are kept here so that Apply can give them to the SDL window when
// the record is shown.
struct WindowRecord {
    WindowKind kind;
    Rect bounds;  // global content rectangle
    bool visible = false;
};
struct PixelFormatRecord {
    int renderer;
};
// Only a token for the caller. All tokens stand for the one context_, and contexts_ counts them so
// that the last deletion can destroy it.
struct GLContextRecord {
    int unused = 0;
};

namespace {

const int kRendererSoftware = 0x20400;
const int kRendererHardware = 0x21000;

// The KMOD masks for Shift, Ctrl, Alt and GUI cover the left and the right key, so the host gets
// one bit for either side.
uint32_t ModifierBits(uint16_t mod) {
    uint32_t bits = 0;
    if (mod & KMOD_SHIFT) bits |= kShiftKey;
    if (mod & KMOD_CTRL) bits |= kControlKey;
    if (mod & KMOD_ALT) bits |= kOptionKey;
    if (mod & KMOD_GUI) bits |= kCmdKey;
    if (mod & KMOD_CAPS) bits |= kCapsLockKey;
    return bits;
}

bool IsModifierScancode(int sc) {
    return sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT || sc == SDL_SCANCODE_LCTRL ||
           sc == SDL_SCANCODE_RCTRL || sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT ||
           sc == SDL_SCANCODE_LGUI || sc == SDL_SCANCODE_RGUI || sc == SDL_SCANCODE_CAPSLOCK;
}

// 0xE0 and 0xE4 are also the cookies TranslateKey writes for left and right Control; the two
// places must agree.
const HIDElement kControlElements[] = {{7, 0xE0, 0xE0, 2}, {7, 0xE4, 0xE4, 2}};
const HIDDevice kKeyboard = {1, 6, kControlElements, 2};

// Joins the host's calls to one SDL window, one OpenGL context and two event queues. SDL events
// pass through Translate into pending_, from which NextEvent serves the host; Control keys are
// also copied to hidEvents_ while HID queueing is on. Calls that need the display check started_
// or window_ first, so many of them can be made before Start and then return a fallback.
class SDLBackend : public Backend {
public:
    // Can be called repeatedly; NewWindow relies on that to open the display on demand. After a
    // failure started_ stays false, so a later call tries again.
    bool Start() override {
        if (started_) return true;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            fprintf(stderr, "Cannot open the display: %s\n", SDL_GetError());
            return false;
        }
        // Without text input SDL sends no SDL_TEXTINPUT events, and TypedChar would find only
        // control characters.
        SDL_StartTextInput();
        const char* alerts = getenv("ZANTRIO_ALERTS");
        alertsToStderrOnly_ = alerts && strcmp(alerts, "stderr") == 0;
        started_ = true;
        return true;
    }

    void Stop() override {
        if (!started_) return;
        // The context goes before the window it was created on, and both before SDL_Quit.
        if (context_) SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        // SDL_Quit frees every cursor it made.
        cursor_ = nullptr;
        // The pixels stay in the map, so UseCursor can build the cursors again after another
        // Start.
        for (auto& named : namedCursors_) named.second.cursor = nullptr;
        SDL_Quit();
        started_ = false;
    }

    // --- events -------------------------------------------------------
    bool NextEvent(Event& out, double wait) override {
        // Translated events are served before SDL is asked for more, because one SDL event can
        // yield none, one or two host events. The wait is given in seconds: 0.25 becomes 250 ms.
        if (!started_) return false;
        for (;;) {
            if (!pending_.empty()) {
                out = pending_.front();
                pending_.pop_front();
                return true;
            }
            SDL_Event e;
            int got = wait > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000)) : SDL_PollEvent(&e);
            if (!got) return false;
            Translate(e);
            // Only the first SDL event is waited for. If it translates to nothing, the loop drains
            // what is already queued and then returns false instead of waiting a second time.
            wait = 0;
        }
    }

    // Drops both the translated events and those still inside SDL. The HID queue is separate and
    // keeps its entries.
    void Flush() override {
        pending_.clear();
        if (started_) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL gives mouse positions relative to the window, the host wants global ones. The point (10,
    // 20) in a window at (100, 50) becomes h 110, v 70. Without a window the values pass
    // unchanged.
    Point GlobalMouse(int x, int y) {
        Point p;
        int wx = 0, wy = 0;
        if (window_) SDL_GetWindowPosition(window_, &wx, &wy);
        p.h = static_cast<int16_t>(x + wx);
        p.v = static_cast<int16_t>(y + wy);
        return p;
    }

    void Translate(const SDL_Event& e) {
        Event ev;
        switch (e.type) {
            case SDL_QUIT:
                pending_.push_back(MakeQuitRequestEvent());
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                ev.eventClass = kEventClassMouse;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? kEventMouseDown : kEventMouseUp;
                // SDL numbers the middle button 2 and the right one 3; the host has them the other
                // way round. Further buttons keep SDL's number.
                ev.button = e.button.button == SDL_BUTTON_LEFT    ? 1
                            : e.button.button == SDL_BUTTON_RIGHT ? 2
                            : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                                   : e.button.button;
                ev.where = GlobalMouse(e.button.x, e.button.y);
                ev.modifiers = ModifierBits(SDL_GetModState());
                ev.clickCount = e.button.clicks;
                pending_.push_back(ev);
                break;
            }
            case SDL_MOUSEMOTION:
                ev.eventClass = kEventClassMouse;
                // The motion state is the mask of held buttons, so any held button turns a move
                // into a drag.
                ev.kind = e.motion.state ? kEventMouseDragged : kEventMouseMoved;
                ev.where = GlobalMouse(e.motion.x, e.motion.y);
                ev.delta.h = static_cast<int16_t>(e.motion.xrel);
                ev.delta.v = static_cast<int16_t>(e.motion.yrel);
                ev.modifiers = ModifierBits(SDL_GetModState());
                pending_.push_back(ev);
                break;
            case SDL_MOUSEWHEEL: {
                ev.eventClass = kEventClassMouse;
                ev.kind = kEventMouseWheelMoved;
                int x = 0, y = 0;
                // The pointer position is asked for separately, in the window coordinates that
                // GlobalMouse expects.
                SDL_GetMouseState(&x, &y);
                ev.where = GlobalMouse(x, y);
                // A flipped wheel reports the opposite sign; negating it gives the host one
                // direction whatever the system's scrolling setting.
                ev.wheelDelta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                ev.modifiers = ModifierBits(SDL_GetModState());
                pending_.push_back(ev);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                TranslateKey(e.key);
                break;
            case SDL_TEXTINPUT: {
                ev.eventClass = kEventClassTextInput;
                ev.kind = kEventTextInputUnicodeForKeyEvent;
                ev.unicode = FirstUnit(e.text.text);
                pending_.push_back(ev);
                break;
            }
            case SDL_WINDOWEVENT:
                TranslateWindow(e.window);
                break;
            default:
                break;
        }
    }

    // Decodes the first UTF-8 character into one 16-bit unit. The bytes C3 A9 give (3 << 6) | 0x29
    // = 0xE9. Four-byte characters do not fit one unit and become '?', as do broken sequences; the
    // tests of u[1] and u[2] stop at the terminator. An empty string gives 0.
    static uint16_t FirstUnit(const char* s) {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
        if (u[0] < 0x80) return u[0];
        if ((u[0] & 0xE0) == 0xC0 && u[1]) return static_cast<uint16_t>(((u[0] & 0x1F) << 6) | (u[1] & 0x3F));
        if ((u[0] & 0xF0) == 0xE0 && u[1] && u[2])
            return static_cast<uint16_t>(((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F));
        return '?';
    }

    // The typed character of a key press: the text the press produces (SDL
    // sends it as the next event), else the key's control character.
    uint8_t TypedChar(uint8_t hostKey) {
        // Pumping moves input that has already arrived into SDL's queue, where the peek can find
        // it. The peek does not remove the text event, so it is still translated later as an event
        // of its own.
        SDL_PumpEvents();
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
            uint16_t unit = FirstUnit(next.text.text);
            // The key event has room for one byte: 0xE9 passes, while 0x20AC becomes '?'.
            return unit < 256 ? static_cast<uint8_t>(unit) : '?';
        }
        return sdl::ControlCharForHostKey(hostKey);
    }

    void TranslateKey(const SDL_KeyboardEvent& k) {
        int sc = k.keysym.scancode;
        // This comes before the modifier branch, which returns early: a Control key feeds the HID
        // queue as well as the modifiers event below. Repeats are left out, so the HID reader sees
        // one entry per press and one per release.
        if ((sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL) && hidQueueing_ && !k.repeat) {
            HIDEvent h;
            h.type = 2;
            h.cookie = sc == SDL_SCANCODE_LCTRL ? 0xE0 : 0xE4;
            h.value = k.type == SDL_KEYDOWN ? 1 : 0;
            hidEvents_.push_back(h);
        }
        Event ev;
        // Press and release of a modifier send the same kind of event; the host tells them apart
        // by the new modifier bits. A repeat changes no bits and is dropped.
        if (IsModifierScancode(sc)) {
            if (k.repeat) return;
            ev.eventClass = kEventClassKeyboard;
            ev.kind = kEventRawKeyModifiersChanged;
            ev.modifiers = ModifierBits(SDL_GetModState());
            pending_.push_back(ev);
            return;
        }
        uint8_t key = sdl::ScancodeToHostKey(sc);
        // Keys the host does not know produce no key event, but text they type still arrives
        // through SDL_TEXTINPUT.
        if (key == 0xFF) return;
        ev.eventClass = kEventClassKeyboard;
        ev.kind = k.type == SDL_KEYUP ? kEventRawKeyUp : (k.repeat ? kEventRawKeyRepeat : kEventRawKeyDown);
        ev.keyCode = key;
        // Uses the modifiers recorded with this key event, which stay right even if the event is
        // translated after the modifier was released.
        ev.modifiers = ModifierBits(k.keysym.mod);
        ev.charCode = k.type == SDL_KEYDOWN ? TypedChar(key) : 0;
        pending_.push_back(ev);
    }

    void TranslateWindow(const SDL_WindowEvent& w) {
        Event ev;
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE:
                ev.eventClass = kEventClassWindow;
                ev.kind = kEventWindowClose;
                pending_.push_back(ev);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                // X11 repeats focus events; the host pairs the lock by state.
                bool focused = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                ev.eventClass = kEventClassApplication;
                ev.kind = focused ? kEventAppActivated : kEventAppDeactivated;
                pending_.push_back(ev);
                // Gaining focus queues two events, and the host receives the application's
                // activation before the window's. Losing it queues only the deactivation.
                if (focused) {
                    Event act;
                    act.eventClass = kEventClassWindow;
                    act.kind = kEventWindowHandleActivate;
                    pending_.push_back(act);
                }
                break;
            }
            default:
                break;
        }
    }

    // --- windows ------------------------------------------------------
    WindowRecord* NewWindow(WindowKind kind, const Rect& content, Status* status) override {
        if (!started_ && !Start()) {
            if (status) *status = kParamErr;
            return nullptr;
        }
        if (!window_) {
            // SDL chooses the window's pixel format at creation, so the attributes must be set
            // before SDL_CreateWindow.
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
                // The retry uses a fixed size, but the record below still gets the requested
                // bounds, and Apply sets the final size when it is shown.
                window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            }
            if (!window_) {
                fprintf(stderr, "Cannot create a window: %s\n", SDL_GetError());
                if (status) *status = kMemFullErr;
                return nullptr;
            }
        }
        if (status) *status = kNoErr;
        WindowRecord* w = new WindowRecord();
        w->kind = kind;
        w->bounds = content;
        return w;
    }

    // Only the record is deleted. The SDL window is merely hidden, so that it and its context can
    // serve the next record.
    void DeleteWindow(WindowRecord* w) override {
        if (shown_ == w) {
            if (window_) SDL_HideWindow(window_);
            shown_ = nullptr;
        }
        delete w;
    }

    void Title(WindowRecord*, const char* t) override {
        if (window_) SDL_SetWindowTitle(window_, t);
    }

    // Makes the SDL window match a record: a kSimpleWindow fills the first display, any other kind
    // becomes an ordinary window at its bounds. Show calls it, and SwitchMode calls it again for a
    // full-screen record already on show.
    void Apply(WindowRecord* w) {
        if (!window_) return;
        if (w->kind == kSimpleWindow) {
            SDL_DisplayMode m, desktopMode;
            int width = w->bounds.Width(), height = w->bounds.Height();
            const bool desktop = SDL_GetDesktopDisplayMode(0, &desktopMode) == 0;
            // The desktop mode serves as a template, so the pixel format and refresh rate stay
            // unless a mode is pending. With bounds of 800 x 600 and a pending 1024 x 768, both
            // the display mode and the window get 1024 x 768.
            if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
                m.w = width;
                m.h = height;
                if (pendingMode_.width) {
                    m.w = width = pendingMode_.width;
                    m.h = height = pendingMode_.height;
                    m.refresh_rate = static_cast<int>(pendingMode_.refresh);
                }
                // Must precede SDL_SetWindowFullscreen, which switches the display to the mode set
                // here.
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
            // Full screen is left first, so that the size and position below apply to the ordinary
            // window.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, w->bounds.Width(), w->bounds.Height());
            SDL_SetWindowPosition(window_, w->bounds.left, w->bounds.top);
        }
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }

    // The record shown last takes over the SDL window. Hiding a record that does not hold it
    // changes only the flag and leaves the other one on screen.
    void Show(WindowRecord* w, bool visible) override {
        w->visible = visible;
        if (visible) {
            shown_ = w;
            Apply(w);
        } else if (shown_ == w) {
            shown_ = nullptr;
            if (window_) SDL_HideWindow(window_);
        }
    }

    bool Visible(WindowRecord* w) override { return w->visible; }

    void Size(WindowRecord* w, int width, int height) override {
        w->bounds.right = w->bounds.left + width;
        w->bounds.bottom = w->bounds.top + height;
        // For a full-screen record only the stored bounds change; the SDL window keeps the size
        // Apply gave it.
        if (shown_ == w && window_ && w->kind == kDocumentWindow) SDL_SetWindowSize(window_, width, height);
    }

    void Move(WindowRecord* w, int left, int top) override {
        int wd = w->bounds.Width(), ht = w->bounds.Height();
        // Rect takes top, left, bottom, right. Width and height are read before the assignment
        // because they derive from the old edges.
        w->bounds = Rect{top, left, top + ht, left + wd};
        if (shown_ == w && window_ && w->kind == kDocumentWindow) SDL_SetWindowPosition(window_, left, top);
    }

    // The result always starts at 0, 0; the global position comes from Origin. For the shown
    // record SDL is asked, since the real size can differ from the stored one.
    Rect Bounds(WindowRecord* w) override {
        if (shown_ == w && window_) {
            int wd = 0, ht = 0;
            SDL_GetWindowSize(window_, &wd, &ht);
            return Rect{0, 0, ht, wd};
        }
        return Rect{0, 0, w->bounds.Height(), w->bounds.Width()};
    }

    Point Origin(WindowRecord* w) override {
        Point p;
        int x = w->bounds.left, y = w->bounds.top;
        if (shown_ == w && window_) SDL_GetWindowPosition(window_, &x, &y);
        p.h = static_cast<int16_t>(x);
        p.v = static_cast<int16_t>(y);
        return p;
    }

    // Clears the back buffer only; it becomes visible with the next Swap.
    void Paint(WindowRecord* w) override {
        if (shown_ != w || !context_) return;
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // --- displays -----------------------------------------------------
    Rect DisplayBounds() override {
        SDL_Rect r{0, 0, 640, 480};
        if (started_) SDL_GetDisplayBounds(0, &r);
        return Rect{r.y, r.x, r.y + r.h, r.x + r.w};
    }

    bool AvailableBounds(Rect& out) override {
        SDL_Rect r;
        if (!started_ || SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
        out = Rect{r.y, r.x, r.y + r.h, r.x + r.w};
        return true;
    }

    static DisplayMode FromSDL(const SDL_DisplayMode& m) {
        DisplayMode d;
        d.width = m.w;
        d.height = m.h;
        // SDL counts only the used bits, so a format with 8 bits per colour and a padding byte
        // reports 24. The host is told 32 for it; a depth of 16 stays 16.
        d.depth = SDL_BITSPERPIXEL(m.format) == 24 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(m.format));
        d.refresh = m.refresh_rate;
        return d;
    }

    DisplayMode CurrentMode() override {
        SDL_DisplayMode m;
        if (!started_ || SDL_GetCurrentDisplayMode(0, &m) != 0) return DisplayMode{640, 480, 32, 60};
        return FromSDL(m);
    }

    int ModeCount() override { return started_ ? SDL_GetNumDisplayModes(0) : 0; }

    DisplayMode Mode(int i) override {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) return DisplayMode();
        return FromSDL(m);
    }

    // The mode is remembered even when no full-screen window is shown, and the next Apply of one
    // picks it up.
    Status SwitchMode(const DisplayMode& m) override {
        pendingMode_ = m;
        if (shown_ && shown_->kind == kSimpleWindow) Apply(shown_);
        return kNoErr;
    }

    // Releasing the display resets the pending mode but does not touch a window already on show;
    // that waits for the next Apply.
    void Capture(bool on) override {
        if (!on) pendingMode_ = DisplayMode();
    }

    // --- OpenGL ---------------------------------------------------------
    bool ProbeContext() {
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
        // Creating the context also made it current, which glGetString needs. A renderer string
        // containing "llvmpipe" counts as software; a null string counts as accelerated.
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        accelerated_ = !(renderer && (strstr(renderer, "llvmpipe") || strstr(renderer, "softpipe") ||
                                      strstr(renderer, "Software") || strstr(renderer, "swrast")));
        return true;
    }

    // Walks a list ended by kGLNone and returns null at the first demand the context cannot meet.
    // Keys with a value must step over it with ++a, or the value would be read as the next key.
    // With depth_ at 24, a request for 24 passes and one for 32 fails. A null list accepts the
    // context as it is.
    PixelFormatRecord* ChooseFormat(bool onDevice, const int* a) override {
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
                    if (*++a > depth_) return nullptr;
                    break;
                case kGLStencilSize:
                    if (*++a > stencil_) return nullptr;
                    break;
                case kGLAuxBuffers:
                    if (*++a > 0) return nullptr;  // no auxiliary buffers here
                    break;
                case kGLSampleBuffers:
                    // The value is skipped unchecked; the sample count itself is tested under
                    // kGLSamples.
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

    void DeleteFormat(PixelFormatRecord* f) override { delete f; }
    int RendererID(PixelFormatRecord* f) override { return f->renderer; }

    GLContextRecord* NewContext(PixelFormatRecord*) override {
        if (!ProbeContext()) return nullptr;
        ++contexts_;
        return new GLContextRecord();
    }

    void DeleteContext(GLContextRecord* c) override {
        delete c;
        // Only the last token takes the real context down. It is released from the window first,
        // and a later ProbeContext creates a new one and reads its attributes again.
        if (--contexts_ == 0 && context_) {
            SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
    }

    // Both arguments are ignored, as every token and every record share the same context and
    // window.
    bool Attach(GLContextRecord*, WindowRecord*) override {
        return context_ && window_ && SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    void MakeCurrent(GLContextRecord* c) override {
        if (window_) SDL_GL_MakeCurrent(window_, c ? context_ : nullptr);
    }
    void Update(GLContextRecord*) override {}
    void Swap(GLContextRecord*) override {
        if (window_ && context_) SDL_GL_SwapWindow(window_);
    }
    bool Interval(GLContextRecord*, int i) override { return context_ && SDL_GL_SetSwapInterval(i) == 0; }
    void Finish() override {
        if (context_) glFinish();
    }
    void NoMultisample() override {
        if (context_) glDisable(0x809D /* GL_MULTISAMPLE */);
    }

    // --- cursor ---------------------------------------------------------
    void Cursor(bool visible) override {
        // The wish is stored even before Start, so CursorVisible answers with the last value set.
        cursorVisible_ = visible;
        if (started_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    bool CursorVisible() override { return cursorVisible_; }
    void CursorShape(CursorKind kind) override {
        if (!started_) return;
        SDL_Cursor* c = SDL_CreateSystemCursor(kind == kWatchCursor ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
        if (!c) return;
        // The new shape is set before the old one is freed, so the cursor in use is not the one
        // destroyed.
        SDL_SetCursor(c);
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = c;
    }

    // Named colour cursors keep their pixels; the SDL cursor is made the
    // first time one is shown while the display is open.
    Status RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) override {
        // Creates the entry for a new name or reuses the old one, whose SDL cursor must then be
        // dropped because it shows the previous pixels.
        NamedCursor& n = namedCursors_[name];
        // If the old cursor is the one on screen, SDL's default takes its place before it is
        // freed.
        if (n.cursor && SDL_GetCursor() == n.cursor) SDL_SetCursor(SDL_GetDefaultCursor());
        if (n.cursor) SDL_FreeCursor(n.cursor);
        n.cursor = nullptr;
        // Copies width * height pixels, so the caller's array is not needed after the call.
        n.pixels.assign(argb, argb + width * height);
        n.width = width;
        n.height = height;
        n.hotspot = hotspot;
        return kNoErr;
    }
    Status UseCursor(const char* name) override {
        auto it = namedCursors_.find(name);
        if (it == namedCursors_.end()) return kParamErr;
        // A known name counts as success while the display is closed, but nothing is remembered:
        // the cursor must be used again after Start.
        if (!started_) return kNoErr;
        NamedCursor& n = it->second;
        if (!n.cursor) {
            // The surface borrows n.pixels without copying; a row is width * 4 bytes. The colour
            // cursor takes its own copy, so the surface can be freed right after.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(n.pixels.data(), n.width, n.height, 32,
                                                                      n.width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (!surface) return kMemFullErr;
            // SDL wants the hotspot inside the image.
            int x = n.hotspot.h < n.width ? n.hotspot.h : n.width - 1;
            // In an image 16 pixels high, a vertical hotspot of 16 becomes 15.
            int y = n.hotspot.v < n.height ? n.hotspot.v : n.height - 1;
            n.cursor = SDL_CreateColorCursor(surface, x, y);
            SDL_FreeSurface(surface);
            if (!n.cursor) return kMemFullErr;
        }
        SDL_SetCursor(n.cursor);
        // Frees only the system shape. Named cursors belong to the map and must not be put into
        // cursor_, or CursorShape would free them.
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = nullptr;
        return kNoErr;
    }

    void Warp(Point where) override {
        if (!started_) return;
        SDL_WarpMouseGlobal(where.h, where.v);
    }

    // --- alerts ---------------------------------------------------------
    AlertAnswer Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) override {
        // With no dialog to show, a plain notice counts as acknowledged, while a question is
        // answered with Cancel.
        if (alertsToStderrOnly_ || !started_) return buttons == kAlertOK ? kAnswerOK : kAnswerCancel;
        SDL_MessageBoxButtonData okCancel[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerOK, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "Cancel"},
        };
        SDL_MessageBoxData box;
        memset(&box, 0, sizeof(box));
        box.flags = kind == kStopAlert ? SDL_MESSAGEBOX_ERROR
                    : kind == kCautionAlert ? SDL_MESSAGEBOX_WARNING
                                            : SDL_MESSAGEBOX_INFORMATION;
        box.window = window_ && shown_ ? window_ : nullptr;
        box.title = text;
        box.message = detail && *detail ? detail : text;
        // One button means that SDL reads only the first entry, so OK has to stay first in the
        // array.
        box.numbuttons = buttons == kAlertOK ? 1 : 2;
        box.buttons = okCancel;
        int chosen = kAnswerCancel;
        if (SDL_ShowMessageBox(&box, &chosen) != 0) return buttons == kAlertOK ? kAnswerOK : kAnswerCancel;
        // Anything but OK counts as Cancel, including a dialog closed without pressing a button.
        return chosen == kAnswerOK ? kAnswerOK : kAnswerCancel;
    }

    // --- HID ------------------------------------------------------------
    bool BuildHID(uint32_t page) override {
        // Only page 1 yields the keyboard; asking for another page also withdraws an earlier
        // success.
        hidBuilt_ = page == 1;
        return hidBuilt_;
    }
    void ReleaseHID() override { hidBuilt_ = false; }
    int HIDCount() override { return hidBuilt_ ? 1 : 0; }
    const HIDDevice* HIDAt(int i) override { return hidBuilt_ && i == 0 ? &kKeyboard : nullptr; }
    // The arguments are ignored: queueing starts for both Control keys at once.
    void HIDQueue(const HIDDevice*, const HIDElement*) override { hidQueueing_ = true; }
    void HIDRelease(const HIDDevice*) override {
        hidQueueing_ = false;
        hidEvents_.clear();
    }
    // Does not read from SDL itself. Entries appear only while NextEvent translates key events, so
    // the event loop must keep running for this queue to fill.
    bool HIDNext(const HIDDevice* d, HIDEvent& out) override {
        if (d != &kKeyboard || hidEvents_.empty()) return false;
        out = hidEvents_.front();
        hidEvents_.pop_front();
        return true;
    }

    // --- clock ----------------------------------------------------------
    // --- system ---------------------------------------------------------
    uint32_t SystemVersion() override { return 0x1049; }
    Status StartMovies() override { return kNoErr; }
    Status VolumeFlags(const char* path, uint16_t& flags) override {
        struct statvfs st;
        if (statvfs(path, &st) != 0) return kFnfErr;
        flags = (st.f_flag & ST_RDONLY) ? kVolumeSoftwareLocked : 0;
        return kNoErr;
    }
    uint32_t HeldButtons() override {
        if (!started_) return 0;
        // Bit n - 1 stands for button n as Translate numbers them: left and middle held together
        // give 1 | 4 = 5.
        uint32_t state = SDL_GetMouseState(nullptr, nullptr), bits = 0;
        if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) bits |= 1;
        if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) bits |= 2;
        if (state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) bits |= 4;
        return bits;
    }
    uint32_t HeldModifierBits() override { return started_ ? ModifierBits(SDL_GetModState()) : 0; }
    bool CapsLock() override { return started_ && (SDL_GetModState() & KMOD_CAPS); }
    bool NumLock() override { return started_ && (SDL_GetModState() & KMOD_NUM); }
    int GLError(char* text, size_t size) override {
        if (!context_) return 0;
        // glGetError clears the error it returns, so each call reports one and the text is written
        // only when there is one.
        int e = static_cast<int>(glGetError());
        if (e) CopyErrorText(GLErrorText(e), text, size);
        return e;
    }
    int ContextError(char* text, size_t size) override {
        int e = contextError_;
        // Reading clears the code, so one failed context creation is reported once.
        contextError_ = 0;
        if (e) CopyErrorText(contextErrorText_, text, size);
        return e;
    }

    // Monotonic time does not jump when the wall clock is set. SleepTill uses the same clock, so
    // its deadlines must be built from this value.
    uint64_t Micros() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
    }

    void SleepTill(uint64_t deadline) override {
        timespec ts;
        ts.tv_sec = static_cast<time_t>(deadline / 1000000u);
        // A deadline of 2500000 splits into 2 seconds and 500000000 nanoseconds.
        ts.tv_nsec = static_cast<long>((deadline % 1000000u) * 1000u);
        // The time is absolute, so going on after a signal does not lengthen the sleep, and a
        // deadline already past returns at once.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }

private:
    bool started_ = false;
    bool alertsToStderrOnly_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Borrowed from the caller; DeleteWindow clears it before the record is freed.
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
    // Entries outlive Stop; only their SDL cursors are reset there.
    std::map<std::string, NamedCursor> namedCursors_;
    bool hidBuilt_ = false;
    bool hidQueueing_ = false;
    std::deque<HIDEvent> hidEvents_;
    std::deque<Event> pending_;
    int contextError_ = 0;
    char contextErrorText_[256] = {0};
};

}  // namespace

Backend* MakeSDLBackend() { return new SDLBackend(); }

}  // namespace plat
