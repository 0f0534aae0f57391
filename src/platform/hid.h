// The keyboard's HID elements and event queue, used to tell the left
// Control key from the right one.
#pragma once

#include <cstdint>

namespace plat {

struct HIDElement {
    uint32_t usagePage = 0;
    uint32_t usage = 0;
    uint32_t cookie = 0;
    uint32_t type = 0;  // 2 button
};

struct HIDDevice {
    uint32_t usagePage = 0;
    uint32_t usage = 0;  // 6 keyboard
    const HIDElement* elements = nullptr;
    int elementCount = 0;
};

struct HIDEvent {
    uint32_t type = 0;  // element type; 2 button
    uint32_t cookie = 0;
    int32_t value = 0;  // non-zero pressed
};

// Builds the device list for a usage page; false when it cannot be built.
bool BuildHIDDeviceList(uint32_t usagePage);
void ReleaseHIDDeviceList();
int HIDDeviceCount();
const HIDDevice* GetHIDDevice(int index);
// Queues the element's events from now on.
void QueueHIDElement(const HIDDevice* device, const HIDElement* element);
void ReleaseHIDQueue(const HIDDevice* device);
// Takes the oldest queued event; false when the queue is empty or the device
// has none.
bool GetNextHIDEvent(const HIDDevice* device, HIDEvent& out);

}  // namespace plat
