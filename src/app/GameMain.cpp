/*
 * Runs the host object from installation to release and turns its callbacks into the input codes
 * INPUT understands. RunGame returns mExitStatus, where GameMain stores a nonzero result of
 * WinMain. Keys and mouse buttons pass through Press and Release, which share mHeldCodes and
 * mReleasedByLock with SystemUnlocked, so that a code the lock already released is not released a
 * second time. Control takes a longer way: the host has one key code for both sides, so
 * CheckModifiers finds the side in the HID queue that SetUpHID prepared.
 */
#include "app/GameMain.h"

#include <cstdio>

#include "engine/Input.h"
#include "engine/Video.h"
#include "game/main.h"
#include "host/win32/DIK_Map.h"
#include "sound/Audio.h"

namespace {
// Lives outside the engine object, so installing a new engine does not set it again; only
// ResetFirstMouseMove does.
bool sFirstMouseMove = true;

// The video window's view of the audio manager.
class AudioSounds : public VideoSounds {
public:
    void StopExistingSounds() override { AUDIO.StopExistingSounds(); }
    void ResumeExistingSounds() override { AUDIO.ResumeExistingSounds(); }
};
AudioSounds sAudioSounds;

// The HID page the keyboard is listed on (generic desktop).
const uint32_t kGenericDesktopPage = 1;
// The HID keyboard: its device usage, the key usage page, the left and
// right Control keys on it, and the element type of a key.
const uint32_t kKeyboardUsage = 6, kKeyUsagePage = 7, kLeftControlUsage = 0xE0, kRightControlUsage = 0xE4;
const uint32_t kButtonEvent = 2;
// The host's virtual key code of Control (both sides).
const uint32_t kControlKeyCode = 59;
}  // namespace

void ResetFirstMouseMove() { sFirstMouseMove = true; }

void ConnectSubsystems() { InstallVideoSounds(&sAudioSounds); }

int RunGame(CMacGameEngine* engine, int argc, char** argv) {
    InstallMacGameEngine(engine);
    ConnectSubsystems();
    int status = 0;
    try {
        engine->Run(argc, argv);
        // Read before ReleaseMacGameEngine, which destroys the engine that holds it.
        status = engine->mExitStatus;
    } catch (...) {
        fprintf(stderr, "The host stopped on an unexpected error.\n");
        status = 1;
    }
    ReleaseMacGameEngine();
    return status;
}

void ResetMacGameEngineForTests() {
    InstallMacGameEngine(new CCustomGameEngine());
    ConnectSubsystems();
}

CCustomGameEngine::~CCustomGameEngine() {
    // The device pointer came from the HID list, so its queue is released while that list still
    // exists.
    if (mKeyboardDevice) plat::ReleaseHIDQueue(mKeyboardDevice);
    if (mHIDListBuilt) plat::ReleaseHIDDeviceList();
}

bool CCustomGameEngine::Initialize() {
    if (!CMacGameEngine::Initialize()) return false;
    SetUpHID();
    return true;
}

void CCustomGameEngine::SetUpHID() {
    mHIDListBuilt = plat::BuildHIDDeviceList(kGenericDesktopPage);
    if (!mHIDListBuilt) return;
    for (int i = 0; i < plat::HIDDeviceCount(); ++i) {
        const plat::HIDDevice* d = plat::GetHIDDevice(i);
        if (d && d->usage == kKeyboardUsage) {
            mKeyboardDevice = d;
            break;
        }
    }
    if (!mKeyboardDevice) return;
    for (int i = 0; i < mKeyboardDevice->elementCount; ++i) {
        const plat::HIDElement* el = &mKeyboardDevice->elements[i];
        if (el->usagePage == kKeyUsagePage && el->usage == kLeftControlUsage && !mLeftControlElement) {
            mLeftControlElement = el;
            plat::QueueHIDElement(mKeyboardDevice, el);
        }
    }
    for (int i = 0; i < mKeyboardDevice->elementCount; ++i) {
        const plat::HIDElement* el = &mKeyboardDevice->elements[i];
        if (el->usagePage == kKeyUsagePage && el->usage == kRightControlUsage && !mRightControlElement) {
            mRightControlElement = el;
            plat::QueueHIDElement(mKeyboardDevice, el);
        }
    }
}

void CCustomGameEngine::MacMain() { CMacGameEngine::MacMain(); }

std::string CCustomGameEngine::BuildCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (argv && argv[i]) line += argv[i];
        line += ' ';
    }
    return line;
}

void CCustomGameEngine::GameMain() {
    std::string line = BuildCommandLine(mArgc, mArgv);
    SetIsRunning(true);
    int result = WinMain(reinterpret_cast<HINSTANCE>(-1), nullptr, &line[0], 0);
    // A zero result leaves an exit status set earlier as it was.
    if (result != 0) mExitStatus = result;
}

void CCustomGameEngine::Press(int code, const plat::Point* where) {
    if (where)
        INPUT.SendPress(code, where->h, where->v);
    else
        INPUT.SendEvent(code, 1);
    mHeldCodes.insert(code);
    // A new press cancels the pending mark from SystemUnlocked; otherwise the release of this
    // press would be swallowed as already sent.
    mReleasedByLock.erase(code);
}

void CCustomGameEngine::Release(int code) {
    mHeldCodes.erase(code);
    // Example: a key is down when SystemUnlocked runs, which sends 3 for it and marks it. The real
    // key-up then finds the mark, removes it and sends nothing.
    if (mReleasedByLock.erase(code)) return;
    INPUT.SendEvent(code, 3);
}

void CCustomGameEngine::SystemUnlocked() {
    for (int code : mHeldCodes) {
        INPUT.SendEvent(code, 3);
        mReleasedByLock.insert(code);
    }
    mHeldCodes.clear();
    mCommandClickIsRight = false;
}

void CCustomGameEngine::DoMouseDown(uint16_t button, plat::Point where, uint32_t, uint32_t) {
    // Button 1 maps to IC_MOUSE1 and button 3 to IC_MOUSE1 + 2; other button numbers are ignored.
    if (button >= 1 && button <= 3) Press(IC_MOUSE1 + button - 1, &where);
}

void CCustomGameEngine::DoMouseUp(uint16_t button, plat::Point, uint32_t, uint32_t) {
    if (button >= 1 && button <= 3) Release(IC_MOUSE1 + button - 1);
}

void CCustomGameEngine::DoMouseMoved(plat::Point delta, plat::Point where, uint32_t) {
    // Current and previous positions start equal, so the first movement does not look like a jump
    // from wherever the stored values stood.
    if (sFirstMouseMove) {
        INPUT.SetStoredValue(IC_MOUSE_X, where.h);
        INPUT.SetStoredValue(IC_MOUSE_PREV_X, where.h);
        INPUT.SetStoredValue(IC_MOUSE_Y, where.v);
        INPUT.SetStoredValue(IC_MOUSE_PREV_Y, where.v);
        sFirstMouseMove = false;
    }
    INPUT.SendEvent(IC_MOUSE_DX, delta.h);
    INPUT.SendEvent(IC_MOUSE_DY, delta.v);
    INPUT.SendEvent(IC_MOUSE_X, where.h);
    INPUT.SendEvent(IC_MOUSE_Y, where.v);
    // Uses the position as INPUT holds it after the events, not the raw point, so it must follow
    // them.
    VIDEO.pointer = VIDEO.ConvertCoord(INPUT[IC_MOUSE_X], INPUT[IC_MOUSE_Y]);
}

void CCustomGameEngine::DoMouseWheel(int32_t delta, plat::Point, uint32_t) { INPUT.SendEvent(IC_WHEEL, delta); }

void CCustomGameEngine::DoKeyDown(uint8_t charCode, uint32_t keyCode) {
    int code = keyCode == kControlKeyCode ? CheckModifiers(true) : TranslateKeyCodeToDIK(keyCode);
    // Code 0 means no mapping or no matching Control event; the character is then dropped along
    // with the press.
    if (code == 0) return;
    Press(code);
    INPUT.SendEvent(IC_CHAR, charCode);
}

void CCustomGameEngine::DoKeyUp(uint8_t, uint32_t keyCode) {
    int code = keyCode == kControlKeyCode ? CheckModifiers(false) : TranslateKeyCodeToDIK(keyCode);
    if (code != 0) Release(code);
}

void CCustomGameEngine::DoTextInput(uint16_t) {}

int CCustomGameEngine::CheckModifiers(bool down) {
    plat::HIDEvent e;
    // Takes events off the queue until one matches the wanted direction. Events passed over on the
    // way are lost, and those after the match stay queued for the next call.
    while (plat::GetNextHIDEvent(mKeyboardDevice, e)) {
        if (e.type != kButtonEvent) continue;
        bool pressed = e.value != 0;
        if (mLeftControlElement && e.cookie == mLeftControlElement->cookie && pressed == down) return IC_LCONTROL;
        if (mRightControlElement && e.cookie == mRightControlElement->cookie && pressed == down) return IC_RCONTROL;
    }
    return 0;
}
