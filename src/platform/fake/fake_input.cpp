// The fake backend's cursors, scripted HID keyboard and held input.
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

namespace {
// The one HID device: the keyboard with its two control keys and A.
const HIDElement kElements[] = {{7, 0xE0, 0xE0, 2}, {7, 0xE4, 0xE4, 2}, {7, 0x04, 0x04, 2}};
// The last value must match the length of kElements, as readers of the device have no other way to
// know where the list ends.
const HIDDevice kKeyboard = {1, 6, kElements, 3};
}  // namespace

void SetHeldInput(uint32_t buttons, uint32_t modifiers, bool capsLock, bool numLock) {
    S().buttons = buttons;
    S().modifiers = modifiers;
    S().caps = capsLock;
    S().num = numLock;
}
bool CursorShown() { return S().cursorVisible; }
CursorKind CursorShape() { return S().cursorShape; }
const std::vector<Point>& CursorWarps() { return S().warps; }
const std::vector<NamedCursor>& CursorRegistrations() { return S().cursors; }
const std::string& CurrentNamedCursor() { return S().namedCursor; }
int NamedCursorSets() { return S().namedSets; }
void FailCursorRegistration(Status status) { S().cursorFailure = status; }
void SetKeyboardPresent(bool present) { S().keyboard = present; }
void QueueHIDEvent(const HIDEvent& e) { S().hidEvents.push_back(e); }
bool HIDListBuilt() { return S().hidBuilt; }
bool HIDQueueing() { return S().queueing; }

void FakeBackend::Cursor(bool v) { S().cursorVisible = v; }

bool FakeBackend::CursorVisible() { return S().cursorVisible; }

void FakeBackend::CursorShape(CursorKind k) {
    S().cursorShape = k;
    // A system shape replaces the colour cursor, so CurrentNamedCursor is empty until the next
    // successful UseCursor.
    S().namedCursor.clear();
}

void FakeBackend::Warp(Point where) { S().warps.push_back(where); }

Status FakeBackend::RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) {
    // A scripted failure returns before anything is stored, so the name stays unknown to UseCursor
    // unless registered earlier.
    if (S().cursorFailure) return S().cursorFailure;
    NamedCursor c;
    c.name = name;
    // Copies width * height pixels, so argb must hold at least that many; a 16 by 16 cursor reads
    // 256 values.
    c.pixels.assign(argb, argb + width * height);
    c.width = width;
    c.height = height;
    c.hotspot = hotspot;
    // Registering a name again adds a second entry instead of replacing the first, which keeps the
    // full order for CursorRegistrations.
    S().cursors.push_back(c);
    return kNoErr;
}

Status FakeBackend::UseCursor(const char* name) {
    for (const NamedCursor& c : S().cursors)
        if (c.name == name) {
            S().namedCursor = name;
            ++S().namedSets;
            return kNoErr;
        }
    // An unknown name leaves the current cursor and the set count as they were.
    return kParamErr;
}

bool FakeBackend::BuildHID(uint32_t page) {
    // Asking for a page other than 1 also drops a list built before.
    S().hidBuilt = page == 1;
    return S().hidBuilt;
}

void FakeBackend::ReleaseHID() { S().hidBuilt = false; }

// Needs both the built list and the keyboard, so HIDAt gives null once either is gone.
int FakeBackend::HIDCount() { return S().hidBuilt && S().keyboard ? 1 : 0; }

const HIDDevice* FakeBackend::HIDAt(int i) { return i == 0 && HIDCount() ? &kKeyboard : nullptr; }

void FakeBackend::HIDQueue(const HIDDevice*, const HIDElement*) { S().queueing = true; }

void FakeBackend::HIDRelease(const HIDDevice*) { S().queueing = false; }

bool FakeBackend::HIDNext(const HIDDevice* d, HIDEvent& out) {
    // The device is matched by address, so a copy of the keyboard's record gets no events. Neither
    // HIDQueue nor BuildHID is needed first: scripted events come out regardless.
    if (d != &kKeyboard || S().hidEvents.empty()) return false;
    out = S().hidEvents.front();
    S().hidEvents.pop_front();
    return true;
}

uint32_t FakeBackend::HeldButtons() { return S().buttons; }

uint32_t FakeBackend::HeldModifierBits() { return S().modifiers; }

bool FakeBackend::CapsLock() { return S().caps; }

bool FakeBackend::NumLock() { return S().num; }

}  // namespace fake
}  // namespace plat
