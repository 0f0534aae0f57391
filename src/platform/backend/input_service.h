// The backend's pointer, cursors, keyboard device and held input. Platform
// internal (see platform/backend.h).
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/hid.h"

namespace plat {

class InputService {
public:
    virtual ~InputService() {}

    // --- cursors
    virtual void Cursor(bool visible) = 0;
    virtual bool CursorVisible() = 0;
    virtual void CursorShape(CursorKind kind) = 0;
    virtual void Warp(Point where) = 0;
    virtual Status RegisterCursor(const char* name, const uint32_t* argb, int width, int height, Point hotspot) = 0;
    virtual Status UseCursor(const char* name) = 0;

    // --- the keyboard as a HID device
    virtual bool BuildHID(uint32_t usagePage) = 0;
    virtual void ReleaseHID() = 0;
    virtual int HIDCount() = 0;
    virtual const HIDDevice* HIDAt(int i) = 0;
    virtual void HIDQueue(const HIDDevice* d, const HIDElement* e) = 0;
    virtual void HIDRelease(const HIDDevice* d) = 0;
    virtual bool HIDNext(const HIDDevice* d, HIDEvent& out) = 0;

    // --- input held now
    virtual uint32_t HeldButtons() = 0;
    virtual uint32_t HeldModifierBits() = 0;
    virtual bool CapsLock() = 0;
    virtual bool NumLock() = 0;
};

}  // namespace plat
