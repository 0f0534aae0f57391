// The SDL backend's cursors (system shapes and named colour cursors), the
// keyboard as a HID device, and the input held now.
#include "platform/sdl/sdl_backend.h"

namespace plat {
namespace sdl {

namespace {
// The one HID device: the keyboard with its two control keys.
const HIDElement kControlElements[] = {{7, 0xE0, 0xE0, 2}, {7, 0xE4, 0xE4, 2}};
const HIDDevice kKeyboard = {1, 6, kControlElements, 2};
}  // namespace

void SDLBackend::Cursor(bool visible) {
    // Remembered even before the backend has started, so CursorVisible answers with the last
    // request.
    cursorVisible_ = visible;
    if (started_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SDLBackend::CursorVisible() { return cursorVisible_; }

void SDLBackend::CursorShape(CursorKind kind) {
    if (!started_) return;
    SDL_Cursor* c = SDL_CreateSystemCursor(kind == kWatchCursor ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (!c) return;
    // The new cursor is set before the old one is freed, so the cursor in use is never the one
    // destroyed. If creation fails, the old shape stays.
    SDL_SetCursor(c);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = c;
}

// Named colour cursors keep their pixels; the SDL cursor is made the
// first time one is shown while the display is open.
Status SDLBackend::RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) {
    // Registering a known name replaces its picture. If its cursor is on screen, SDL's default
    // takes over before the old one is freed. The pixels are copied, width times height of them,
    // so the caller's array need not outlive the call.
    NamedCursor& n = namedCursors_[name];
    if (n.cursor && SDL_GetCursor() == n.cursor) SDL_SetCursor(SDL_GetDefaultCursor());
    if (n.cursor) SDL_FreeCursor(n.cursor);
    n.cursor = nullptr;
    n.pixels.assign(argb, argb + width * height);
    n.width = width;
    n.height = height;
    n.hotspot = hotspot;
    return kNoErr;
}

Status SDLBackend::UseCursor(const char* name) {
    auto it = namedCursors_.find(name);
    if (it == namedCursors_.end()) return kParamErr;
    // Before the backend starts a known name succeeds without showing anything; the caller has to
    // ask again later.
    if (!started_) return kNoErr;
    NamedCursor& n = it->second;
    if (!n.cursor) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(n.pixels.data(), n.width, n.height, 32,
                                                                  n.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return kMemFullErr;
        // SDL wants the hotspot inside the image.
        int x = n.hotspot.h < n.width ? n.hotspot.h : n.width - 1;
        // A hotspot at or past the edge moves to the last pixel: 32 in an image 32 high becomes
        // 31.
        int y = n.hotspot.v < n.height ? n.hotspot.v : n.height - 1;
        n.cursor = SDL_CreateColorCursor(surface, x, y);
        SDL_FreeSurface(surface);
        if (!n.cursor) return kMemFullErr;
    }
    SDL_SetCursor(n.cursor);
    if (cursor_) SDL_FreeCursor(cursor_);
    // cursor_ holds only system cursors; the named one stays owned by namedCursors_. Clearing it
    // keeps the next CursorShape from freeing the same cursor twice.
    cursor_ = nullptr;
    return kNoErr;
}

void SDLBackend::Warp(Point where) {
    if (!started_) return;
    SDL_WarpMouseGlobal(where.h, where.v);
}

bool SDLBackend::BuildHID(uint32_t page) {
    hidBuilt_ = page == 1;
    return hidBuilt_;
}

void SDLBackend::ReleaseHID() { hidBuilt_ = false; }

int SDLBackend::HIDCount() { return hidBuilt_ ? 1 : 0; }

const HIDDevice* SDLBackend::HIDAt(int i) { return hidBuilt_ && i == 0 ? &kKeyboard : nullptr; }

// The arguments are ignored: one call turns queueing on for both control keys, and TranslateKey
// fills the queue until HIDRelease stops it and drops what is left.
void SDLBackend::HIDQueue(const HIDDevice*, const HIDElement*) { hidQueueing_ = true; }

void SDLBackend::HIDRelease(const HIDDevice*) {
    hidQueueing_ = false;
    hidEvents_.clear();
}

bool SDLBackend::HIDNext(const HIDDevice* d, HIDEvent& out) {
    if (d != &kKeyboard || hidEvents_.empty()) return false;
    out = hidEvents_.front();
    hidEvents_.pop_front();
    return true;
}

uint32_t SDLBackend::HeldButtons() {
    if (!started_) return 0;
    uint32_t state = SDL_GetMouseState(nullptr, nullptr), bits = 0;
    // The bits are set one by one because SDL's mask has middle before right. Left and middle held
    // together give 1 | 4 = 5.
    if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) bits |= 1;
    if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) bits |= 2;
    if (state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) bits |= 4;
    return bits;
}

uint32_t SDLBackend::HeldModifierBits() { return started_ ? ModifierBits(SDL_GetModState()) : 0; }

bool SDLBackend::CapsLock() { return started_ && (SDL_GetModState() & KMOD_CAPS); }

bool SDLBackend::NumLock() { return started_ && (SDL_GetModState() & KMOD_NUM); }

}  // namespace sdl
}  // namespace plat
