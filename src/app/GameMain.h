// The application: the game's host object (enters WinMain, tells left from
// right Control through the keyboard's HID queue, turns input callbacks into
// engine input codes), the wiring of the layers that cannot see each other,
// and the run of the host object from installation to destruction.
#pragma once

#include "host/MacGameEngine.h"
#include <set>
#include <string>

#include "platform/hid.h"

class CCustomGameEngine : public CMacGameEngine {
public:
    CCustomGameEngine() {}
    ~CCustomGameEngine() override;

    bool Initialize() override;
    // Finds the keyboard and its left and right Control elements and queues
    // their events; a missing keyboard or element only means that Control
    // sends nothing.
    void SetUpHID();
    void MacMain() override;
    void GameMain() override;
    void DoMouseDown(uint16_t button, plat::Point where, uint32_t modifiers, uint32_t clickCount) override;
    void DoMouseUp(uint16_t button, plat::Point where, uint32_t modifiers, uint32_t clickCount) override;
    void DoMouseMoved(plat::Point delta, plat::Point where, uint32_t modifiers) override;
    void DoMouseWheel(int32_t delta, plat::Point where, uint32_t modifiers) override;
    void DoKeyDown(uint8_t charCode, uint32_t keyCode) override;
    void DoKeyUp(uint8_t charCode, uint32_t keyCode) override;
    void DoTextInput(uint16_t unicodeChar) override;

    // 29 left Control, 285 right Control, 0 none.
    int CheckModifiers(bool down);

    // Releases every key and button still held (the lock dropped).
    void SystemUnlocked() override;

    // The command line handed to WinMain: every argument followed by a blank.
    static std::string BuildCommandLine(int argc, char** argv);

    bool mHIDListBuilt = false;
    const plat::HIDDevice* mKeyboardDevice = nullptr;
    const plat::HIDElement* mLeftControlElement = nullptr;
    const plat::HIDElement* mRightControlElement = nullptr;

    // Input codes sent pressed and not yet released, and those released by
    // SystemUnlocked whose own release is still to come (then not sent twice).
    std::set<int> mHeldCodes;
    std::set<int> mReleasedByLock;

private:
    // A key or button pressed; a mouse button's press carries where it was
    // made (window pixels), so it is hit-tested there.
    void Press(int code, const plat::Point* where = nullptr);
    void Release(int code);
};

// Tests: the next mouse movement seeds the pointer again.
void ResetFirstMouseMove();

// Connects what lower layers call but cannot include: the video window
// pauses and resumes the sound system's sounds.
void ConnectSubsystems();
// Installs engine as the host object, connects the subsystems, runs it and
// destroys it again (also when it throws); the exit status.
int RunGame(CMacGameEngine* engine, int argc, char** argv);
// Tests: a fresh CCustomGameEngine as the host object (the old one
// destroyed) and the subsystems connected.
void ResetMacGameEngineForTests();
