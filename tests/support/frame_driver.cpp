/*
 * Turns scripted mouse, keyboard and application events into platform events and runs engine
 * frames on a clock that moves only as told. The FrameDriver input methods just fill in an event
 * and queue it; Step then advances the clock and refreshes the video window. Host callbacks arrive
 * at the installed engine object, by default PlainInputHost, which writes them into INPUT. INPUT,
 * VIDEO, MacDisplay and the installer pointer are shared by the whole process, so only one driver
 * should be alive at a time.
 */
#include "support/frame_driver.h"

#include "engine/Input.h"
#include "engine/Video.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "host/win32/DIK_Map.h"
#include "platform/display.h"
#include "platform/fake/fake_platform.h"

namespace test {

namespace {

// The host's virtual key code of Control (both sides): the application
// tells them apart through the keyboard's HID queue, which this host lacks.
const uint32_t kControlKeyCode = 59;

// Passes host callbacks on as input codes. Keys send the value 1 when pressed and 3 when released;
// buttons go down through SendPress, which also takes the position, and come up with 3.
class PlainInputHost : public CMacGameEngine {
public:
    void GameMain() override {}
    void DoMouseDown(uint16_t button, plat::Point where, uint32_t, uint32_t) override {
        // Host buttons count from 1, so button 2 becomes IC_MOUSE1 + 1. Other numbers are dropped,
        // since they would land on codes outside the three buttons.
        if (button >= 1 && button <= 3) INPUT.SendPress(IC_MOUSE1 + button - 1, where.h, where.v);
    }
    void DoMouseUp(uint16_t button, plat::Point, uint32_t, uint32_t) override {
        if (button >= 1 && button <= 3) INPUT.SendEvent(IC_MOUSE1 + button - 1, 3);
    }
    void DoMouseMoved(plat::Point delta, plat::Point where, uint32_t) override {
        // The first move stores its position as both the current and the previous one, so the
        // pointer does not seem to leap from the reset position to where it first appears.
        if (!moved_) {
            for (int code : {IC_MOUSE_X, IC_MOUSE_PREV_X}) INPUT.SetStoredValue(code, where.h);
            for (int code : {IC_MOUSE_Y, IC_MOUSE_PREV_Y}) INPUT.SetStoredValue(code, where.v);
            moved_ = true;
        }
        const int sent[][2] = {{IC_MOUSE_DX, delta.h}, {IC_MOUSE_DY, delta.v}, {IC_MOUSE_X, where.h}, {IC_MOUSE_Y, where.v}};
        for (const auto& s : sent) INPUT.SendEvent(s[0], s[1]);
        // Reads the position back from INPUT, so it has to follow the sends above.
        VIDEO.pointer = VIDEO.ConvertCoord(INPUT[IC_MOUSE_X], INPUT[IC_MOUSE_Y]);
    }
    void DoMouseWheel(int32_t delta, plat::Point, uint32_t) override { INPUT.SendEvent(IC_WHEEL, delta); }
    void DoKeyDown(uint8_t charCode, uint32_t keyCode) override {
        int code = KeyCode(keyCode);
        // A key without an input code is dropped whole, along with the character it types.
        if (code == 0) return;
        INPUT.SendEvent(code, 1);
        INPUT.SendEvent(IC_CHAR, charCode);
    }
    void DoKeyUp(uint8_t, uint32_t keyCode) override {
        if (int code = KeyCode(keyCode)) INPUT.SendEvent(code, 3);
    }

private:
    // Control gives 0, which both callers take as no key, so neither its press nor its release
    // reaches INPUT.
    static int KeyCode(uint32_t keyCode) { return keyCode == kControlKeyCode ? 0 : TranslateKeyCodeToDIK(keyCode); }
    bool moved_ = false;
};

// Read each time a driver is built or destroyed, so a new installer must be set before the driver
// it is meant for.
HostObjectInstaller sInstallHostObject = &InstallPlainInputHost;

// The game's view (its WindowVirtualSize).
const vertex kGameView(8.0f / 3.0f, 2.0f, 100.0f);

}  // namespace

// A new object each time also means that moved_ starts false, so the first move of each session is
// treated as the first.
void InstallPlainInputHost() { InstallMacGameEngine(new PlainInputHost()); }

// The old installer is returned so that the caller can put it back.
HostObjectInstaller SetHostObjectInstaller(HostObjectInstaller install) {
    HostObjectInstaller old = sInstallHostObject;
    sInstallHostObject = install;
    return old;
}

FrameDriver::FrameDriver(unsigned width, unsigned height) {
    plat::fake::Reset();
    INPUT.Reset();
    VIDEO.Reset();
    MacDisplay::ResetForTests();
    MacGlobals::ResetSystemLock();
    // Has to run before GetMacGameEngine below, so that the handlers are attached to the new
    // object.
    sInstallHostObject();

    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    MacDisplay::SetMode(false, static_cast<int>(width), static_cast<int>(height), 32, 0);
    CMacGameEngine* engine = GetMacGameEngine();
    engine->InstallEventHandlers();
    engine->SetIsRunning(true);
    VIDEO.CreateGlWindow(reinterpret_cast<HWND__*>(MacDisplay::GetMainWindow()), kGameView, false);
    // This is 1/35 of a second, longer than the 1/60 that a default Step advances.
    VIDEO.referenceFrameTime = 0.028571429f;
    VIDEO.ResizeWindow(width, height);
}

FrameDriver::~FrameDriver() {
    VIDEO.Release();
    MacDisplay::ReleaseDisplay();
    // Replaces the used host object once its window is gone, so that no input state held in it
    // carries over.
    sInstallHostObject();
    MacGlobals::ResetSystemLock();
}

bool FrameDriver::Step(double seconds) {
    // The clock counts whole microseconds and the fraction is cut off: 1/60 s becomes 16666, so 60
    // default steps advance 999960, just short of a second.
    plat::fake::AdvanceClock(static_cast<uint64_t>(seconds * 1e6));
    return VIDEO.Refresh();
}

void FrameDriver::Steps(int n, double seconds) {
    // Runs all n frames even if a refresh returns false; call Step directly to notice that.
    for (int i = 0; i < n; ++i) Step(seconds);
}

plat::Point FrameDriver::Global(int x, int y) const {
    // Events carry global positions: with the window at (100, 50), local (10, 20) becomes (110,
    // 70).
    plat::Point o = plat::GetWindowOrigin(MacDisplay::GetMainWindow());
    plat::Point p;
    p.h = static_cast<int16_t>(o.h + x);
    p.v = static_cast<int16_t>(o.v + y);
    return p;
}

void FrameDriver::Queue(const plat::Event& e) { plat::fake::QueueEvent(e); }

void FrameDriver::MoveMouse(int x, int y) {
    plat::Event e;
    e.eventClass = plat::kEventClassMouse;
    e.kind = plat::kEventMouseMoved;
    e.where = Global(x, y);
    // The delta is taken from the last position queued, not the last one processed, so several
    // moves in one frame still add up. From the start, moves to (100, 50) and (130, 40) give
    // deltas (100, 50) and (30, -10).
    e.delta.h = static_cast<int16_t>(x - lastX_);
    e.delta.v = static_cast<int16_t>(y - lastY_);
    lastX_ = x;
    lastY_ = y;
    Queue(e);
}

void FrameDriver::Press(int button, uint32_t modifiers) {
    plat::Event e;
    e.eventClass = plat::kEventClassMouse;
    e.kind = plat::kEventMouseDown;
    e.button = static_cast<uint16_t>(button);
    e.modifiers = modifiers;
    e.clickCount = 1;
    // Buttons and the wheel act at the position of the last MoveMouse, or at (0, 0) if there was
    // none.
    e.where = Global(lastX_, lastY_);
    Queue(e);
}

void FrameDriver::Release(int button, uint32_t modifiers) {
    plat::Event e;
    e.eventClass = plat::kEventClassMouse;
    e.kind = plat::kEventMouseUp;
    e.button = static_cast<uint16_t>(button);
    e.modifiers = modifiers;
    e.where = Global(lastX_, lastY_);
    Queue(e);
}

void FrameDriver::Click(int x, int y, int button) {
    MoveMouse(x, y);
    // A frame after each event lets the engine see the move, the press and the release separately.
    // A click thus takes three default frames.
    Step();
    Press(button);
    Step();
    Release(button);
    Step();
}

void FrameDriver::Wheel(int delta) {
    plat::Event e;
    e.eventClass = plat::kEventClassMouse;
    e.kind = plat::kEventMouseWheelMoved;
    e.wheelDelta = delta;
    e.where = Global(lastX_, lastY_);
    Queue(e);
}

void FrameDriver::KeyDown(uint32_t hostKey, uint8_t typed) {
    plat::Event e;
    e.eventClass = plat::kEventClassKeyboard;
    e.kind = plat::kEventRawKeyDown;
    e.keyCode = hostKey;
    e.charCode = typed;
    Queue(e);
}

void FrameDriver::KeyUp(uint32_t hostKey) {
    plat::Event e;
    e.eventClass = plat::kEventClassKeyboard;
    e.kind = plat::kEventRawKeyUp;
    e.keyCode = hostKey;
    Queue(e);
}

void FrameDriver::Modifiers(uint32_t bits) {
    plat::Event e;
    e.eventClass = plat::kEventClassKeyboard;
    e.kind = plat::kEventRawKeyModifiersChanged;
    e.modifiers = bits;
    Queue(e);
}

void FrameDriver::FocusLost() {
    plat::Event e;
    e.eventClass = plat::kEventClassApplication;
    e.kind = plat::kEventAppDeactivated;
    Queue(e);
}

void FrameDriver::FocusGained() {
    plat::Event e;
    e.eventClass = plat::kEventClassApplication;
    e.kind = plat::kEventAppActivated;
    Queue(e);
}

void FrameDriver::QuitRequest() { plat::fake::QueueQuitRequest(); }

}  // namespace test
