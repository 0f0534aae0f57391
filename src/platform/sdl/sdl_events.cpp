// The SDL backend's events: SDL's mouse, key, text and window events as host
// events, and the keyboard's control keys for the HID queue.
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_manager.h"

namespace plat {
namespace sdl {

namespace {

bool IsModifierScancode(int sc) {
    return sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT || sc == SDL_SCANCODE_LCTRL ||
           sc == SDL_SCANCODE_RCTRL || sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT ||
           sc == SDL_SCANCODE_LGUI || sc == SDL_SCANCODE_RGUI || sc == SDL_SCANCODE_CAPSLOCK;
}

}  // namespace

// SDL's KMOD_SHIFT, KMOD_CTRL, KMOD_ALT and KMOD_GUI masks each cover the left and right key, so
// the host bits do not tell the sides apart.
uint32_t ModifierBits(uint16_t mod) {
    uint32_t bits = 0;
    if (mod & KMOD_SHIFT) bits |= kShiftKey;
    if (mod & KMOD_CTRL) bits |= kControlKey;
    if (mod & KMOD_ALT) bits |= kOptionKey;
    if (mod & KMOD_GUI) bits |= kCmdKey;
    if (mod & KMOD_CAPS) bits |= kCapsLockKey;
    return bits;
}

// Hands out translated events in order and asks SDL for more only when pending_ is empty. One SDL
// event may become no host event, one or two, hence the loop. The wait is in seconds: 0.25 waits
// up to 250 ms, and zero or less only polls.
bool SDLBackend::NextEvent(Event& out, double wait) {
    if (!started_) return false;
    for (;;) {
        if (!pending_.empty()) {
            out = pending_.front();
            pending_.pop_front();
            return true;
        }
        SDL_Event e;
        int got = wait > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000)) : SDL_PollEvent(&e);
        // A window destroyed from outside closes like one closed by its box.
        if (WindowLost()) {
            Event close;
            close.eventClass = kEventClassWindow;
            close.kind = kEventWindowClose;
            pending_.push_back(close);
            // An event fetched in the same round has already left SDL's queue, so it is translated
            // here, behind the close event, or it would be lost.
            if (got) Translate(e);
            continue;
        }
        if (!got) return false;
        Translate(e);
        // The wait is spent on the first SDL event. If that one translates to nothing, the next
        // rounds only poll, and the call returns false once SDL's queue is empty.
        wait = 0;
    }
}

void SDLBackend::Flush() {
    // Both queues have to go: events already translated and those SDL still holds. The HID queue
    // is left alone.
    pending_.clear();
    if (started_) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// SDL gives positions relative to the window, the host wants them on the desktop: a pointer at 10,
// 20 in a window placed at 100, 50 gives h 110 and v 70.
Point SDLBackend::GlobalMouse(int x, int y) {
    Point p;
    int wx = 0, wy = 0;
    if (window_) SDL_GetWindowPosition(window_, &wx, &wy);
    p.h = static_cast<int16_t>(x + wx);
    p.v = static_cast<int16_t>(y + wy);
    return p;
}

void SDLBackend::Translate(const SDL_Event& e) {
    Event ev;
    switch (e.type) {
        case SDL_QUIT:
            pending_.push_back(MakeQuitRequestEvent());
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            ev.eventClass = kEventClassMouse;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? kEventMouseDown : kEventMouseUp;
            // SDL numbers the middle button 2 and the right one 3, the host the other way round.
            // Further buttons keep SDL's number.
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
            // The motion's state is the mask of held buttons, so movement with any button down is
            // a drag.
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
            // The position is asked for separately, and a flipped wheel has its sign turned back,
            // so wheelDelta means the same direction either way.
            SDL_GetMouseState(&x, &y);
            ev.where = GlobalMouse(x, y);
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

// Decodes the first UTF-8 character into one 16-bit unit: the bytes C3 A9 give (3 << 6) | 0x29 =
// 0xE9. Testing the following bytes for zero keeps the reads inside a string cut short. Four-byte
// characters do not fit one unit and become '?'; an empty string gives 0.
uint16_t SDLBackend::FirstUnit(const char* s) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    if (u[0] < 0x80) return u[0];
    if ((u[0] & 0xE0) == 0xC0 && u[1]) return static_cast<uint16_t>(((u[0] & 0x1F) << 6) | (u[1] & 0x3F));
    if ((u[0] & 0xF0) == 0xE0 && u[1] && u[2])
        return static_cast<uint16_t>(((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F));
    return '?';
}

// The typed character of a key press: the text the press produces (SDL
// sends it as the next event), else the key's control character.
uint8_t SDLBackend::TypedChar(uint8_t hostKey) {
    // Pumping brings text that is already waiting into the queue. It is peeked at, not removed, so
    // Translate still delivers it later as a text event of its own.
    SDL_PumpEvents();
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
        uint16_t unit = FirstUnit(next.text.text);
        return unit < 256 ? static_cast<uint8_t>(unit) : '?';
    }
    return sdl::ControlCharForHostKey(hostKey);
}

void SDLBackend::TranslateKey(const SDL_KeyboardEvent& k) {
    int sc = k.keysym.scancode;
    // The control keys take both ways: first into the HID queue, if HIDQueue has turned it on,
    // then on as a modifier change below. Repeats are dropped, so the HID side sees only real
    // presses and releases.
    if ((sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL) && hidQueueing_ && !k.repeat) {
        HIDEvent h;
        h.type = 2;
        h.cookie = sc == SDL_SCANCODE_LCTRL ? 0xE0 : 0xE4;
        h.value = k.type == SDL_KEYDOWN ? 1 : 0;
        hidEvents_.push_back(h);
    }
    Event ev;
    // Modifier keys never produce raw key events, only a change event carrying the new modifier
    // state.
    if (IsModifierScancode(sc)) {
        if (k.repeat) return;
        ev.eventClass = kEventClassKeyboard;
        ev.kind = kEventRawKeyModifiersChanged;
        ev.modifiers = ModifierBits(SDL_GetModState());
        pending_.push_back(ev);
        return;
    }
    uint8_t key = sdl::ScancodeToHostKey(sc);
    // 0xFF marks a scancode without a host key; such keys are dropped.
    if (key == 0xFF) return;
    ev.eventClass = kEventClassKeyboard;
    ev.kind = k.type == SDL_KEYUP ? kEventRawKeyUp : (k.repeat ? kEventRawKeyRepeat : kEventRawKeyDown);
    ev.keyCode = key;
    ev.modifiers = ModifierBits(k.keysym.mod);
    ev.charCode = k.type == SDL_KEYDOWN ? TypedChar(key) : 0;
    pending_.push_back(ev);
}

void SDLBackend::TranslateWindow(const SDL_WindowEvent& w) {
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
            // Gaining focus makes two events, application first and window second, and pending_
            // keeps that order. Losing it makes only the application event.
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

}  // namespace sdl
}  // namespace plat
