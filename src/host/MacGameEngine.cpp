/*
 * Carries the game from start-up to exit and turns host events into calls of the engine's Do
 * methods. Run makes the start-up checks, then MacMain enters the host's event loop, where a
 * one-shot timer builds the windows, installs the handlers and runs GameMain. ProcessAllEvents
 * pumps the queue, and HandleEventProc passes events to HandleEvent, which sorts them by class.
 * Input is withheld while the game is not running or the system is locked. A quit sets
 * mQuitRequested, which the pump returns to its caller.
 */
#include "host/MacGameEngine.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "host/MacDisplay.h"
#include "host/MacFeatures.h"
#include "host/MacFolders.h"
#include "host/MacGlobals.h"
#include "host/MacResources.h"
#include "host/MacTools.h"
#include "host/win32/MacWin32.h"
#include "platform/display.h"
#include "platform/system.h"

using namespace plat;

const EventType kHostEventTypes[20] = {
    {kEventClassMouse, kEventMouseDown},
    {kEventClassMouse, kEventMouseUp},
    {kEventClassMouse, kEventMouseMoved},
    {kEventClassMouse, kEventMouseDragged},
    {kEventClassMouse, kEventMouseWheelMoved},
    {kEventClassKeyboard, kEventRawKeyDown},
    {kEventClassKeyboard, kEventRawKeyRepeat},
    {kEventClassKeyboard, kEventRawKeyUp},
    {kEventClassKeyboard, kEventRawKeyModifiersChanged},
    {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
    {kEventClassCommand, kEventCommandProcess},
    {kEventClassApplication, kEventAppActivated},
    {kEventClassApplication, kEventAppDeactivated},
    {kEventClassMenu, kEventMenuBeginTracking},
    {kEventClassMenu, kEventMenuEndTracking},
    {kEventClassCommand, kEventCommandUpdateStatus},
    {kEventClassWindow, kEventWindowHandleActivate},
    {kEventClassWindow, kEventWindowClose},
    {kEventClassPrivate, kEventPrivateWindows},
    {kEventClassPrivate, kEventPrivateThread},
};

namespace {

CMacGameEngine* sEngine = nullptr;

// Exceptions from the game stop here instead of travelling through the host's event loop, and set
// the exit status to 1. The loop is told to end on success and failure alike, because MacMain
// waits for it before releasing the display.
void OneShotTimerProc(void* userData) {
    CMacGameEngine* engine = static_cast<CMacGameEngine*>(userData);
    try {
        engine->OneShotTimer();
    } catch (long status) {
        fprintf(stderr, "The game stopped on host status %ld.\n", status);
        engine->mExitStatus = 1;
    } catch (...) {
        fprintf(stderr, "The game stopped on an unexpected error.\n");
        engine->mExitStatus = 1;
    }
    QuitApplicationEventLoop();
}

// Answers to a quit request: nobody to ask, and a quit refused.
const Status kRequestNotHandled = -1708, kUserCanceled = -128;

Status OnQuitRequest(void* userData) { return CMacGameEngine::HandleAppleEvent(userData); }

}  // namespace

// A soft limit of 8 MB gives 24 MB, or 16 MB when the hard limit is 16. An unlimited soft limit is
// returned unchanged.
rlim_t TripledStackLimit(rlim_t soft, rlim_t hard) {
    if (soft == RLIM_INFINITY) return soft;
    // Three times the soft limit without wrapping, never above the hard one.
    rlim_t wanted = soft > (RLIM_INFINITY - 1) / 3 ? RLIM_INFINITY - 1 : soft * 3;
    if (hard != RLIM_INFINITY && wanted > hard) wanted = hard;
    return wanted < soft ? soft : wanted;
}

namespace {

void RaiseStackLimit() {
    struct rlimit lim;
    if (getrlimit(RLIMIT_STACK, &lim) != 0) return;
    if (lim.rlim_cur == RLIM_INFINITY) return;
    lim.rlim_cur = TripledStackLimit(lim.rlim_cur, lim.rlim_max);
    setrlimit(RLIMIT_STACK, &lim);
}

// The volume holding the program is locked (read-only); a volume whose
// flags cannot be read passes.
bool ApplicationVolumeLocked() {
    uint16_t flags = 0;
    if (plat::GetVolumeFlags(MacFolders::GetExecutableFolderPath().c_str(), flags) != 0) return false;
    return (flags & (plat::kVolumeHardwareLocked | plat::kVolumeSoftwareLocked)) != 0;
}

}  // namespace

// Starting from the present count keeps locks raised and dropped before the engine existed from
// being reported by CheckLockDropped.
CMacGameEngine::CMacGameEngine() : mLockRaises(MacGlobals::LockRaiseCount()) {}

CMacGameEngine::~CMacGameEngine() {
    if (mAppEventHandler) RemoveEventHandler(mAppEventHandler);
    if (mMenuEventHandler) RemoveEventHandler(mMenuEventHandler);
}

// Takes ownership and deletes the engine it replaces. Passing the installed engine again returns
// at once, since it would otherwise be deleted while in use. sEngine changes before the delete, so
// GetMacGameEngine does not return the dying object.
void InstallMacGameEngine(CMacGameEngine* engine) {
    if (engine == sEngine) return;
    CMacGameEngine* old = sEngine;
    sEngine = engine;
    delete old;
}

CMacGameEngine* GetMacGameEngine() { return sEngine; }

void ReleaseMacGameEngine() { InstallMacGameEngine(nullptr); }

void CMacGameEngine::Run(int argc, char** argv) {
    mArgc = argc;
    mArgv = argv;
    if (Initialize()) {
        if (MacDisplay::Initialize() != 0) return;
        MacPreferences::Synchronize();
        FlushEventQueue();
        MacMain();
    } else if (mExitStatus == 0) {
        mExitStatus = 1;
    }
    MacPreferences::Synchronize();
}

bool CMacGameEngine::Initialize() {
    // The start-up checks in their order; each failure shows its stop alert
    // (also written to stderr) and ends the run.
    if (MacFeatures::GetSystemVersion() <= 0x1038) {
        // Versions compare as packed numbers: 0x1038 (10.3.8) is refused and 0x1039 passes. A
        // failed query gives 0 and is refused too.
        MacTools::MessageAlert(MacResources::GetNeedsNewerOSError(), nullptr, true);
        mExitStatus = 1;
        return false;
    }
    RaiseStackLimit();
    if (plat::StartMovieServices() != 0) {
        MacTools::MessageAlert(MacResources::GetNoQuickTimeError(), nullptr, true);
        mExitStatus = 1;
        return false;
    }
    if (ApplicationVolumeLocked()) {
        MacTools::MessageAlert(MacResources::GetCantRunFromDiscError(), nullptr, true);
        mExitStatus = 1;
        return false;
    }
    if (MacFolders::GetDataFolderID() == 0) {
        MacTools::MessageAlert(MacResources::GetMissingDataFolderError(), nullptr, true);
        mExitStatus = 1;
        return false;
    }
    MacTools::SetCursorID(4);
    return true;
}

void CMacGameEngine::MacMain() {
    // The timer has to be installed before the loop starts, because the loop call does not return
    // until the loop is ended, which OneShotTimerProc does. GameMain therefore runs entirely
    // inside the timer callback.
    InstallOneShotTimer(0, OneShotTimerProc, this);
    RunApplicationEventLoop();
    MacDisplay::ReleaseDisplay();
}

void CMacGameEngine::OneShotTimer() {
    char path[1024];
    if (MacFolders::GetDataFolderPath(path, sizeof(path)) == 0) {
        if (chdir(path) != 0) fprintf(stderr, "Cannot enter the data folder <%s>.\n", path);
    }
    // The windows come before the handlers because mouse handling converts points with the main
    // window.
    Status status = MacDisplay::SetupDisplay(640, 480);
    if (status != 0) ThrowError_(status);
    InstallEventHandlers();
    GameMain();
}

// Sets the flag and nothing else; stopping is left to the caller of ProcessAllEvents, which gets
// the flag as its result.
void CMacGameEngine::DoQuit() {
    if (IsQuitAvailable()) mQuitRequested = true;
}

bool CMacGameEngine::ProcessAllEvents() {
    CMacGameEngine* engine = GetMacGameEngine();
    if (!engine) return false;  // nothing installed handles events yet
    // Allows one wheel step per pump; HandleMouseEvent drops the rest.
    engine->mWheelHandled = false;
    engine->CheckLockDropped();
    Event e;
    while (ReceiveNextEvent(e) == kNoErr) SendEventToApplication(e);
    // Looks again because the events just sent may have released the lock, for example by
    // activating the application.
    engine->CheckLockDropped();
    return engine->mQuitRequested;
}

// Calls SystemUnlocked when the lock has been dropped since the last look. The raise count catches
// a lock taken and released between two looks: with 3 raises noted and 4 now, the system is free
// and mSawLock false, yet the drop is reported. While the lock holds nothing is called, but
// mSawLock remembers it for the next look.
void CMacGameEngine::CheckLockDropped() {
    bool locked = MacGlobals::IsSystemLocked();
    unsigned raises = MacGlobals::LockRaiseCount();
    if (!locked && (mSawLock || raises != mLockRaises)) SystemUnlocked();
    mSawLock = locked;
    mLockRaises = raises;
}

void CMacGameEngine::ProcessKeyboardEvents() {
    // Only raw keyboard events; others wait for the next full pump.
    Event e;
    std::vector<Event> others;
    while (ReceiveNextEvent(e) == kNoErr) {
        if (e.eventClass == kEventClassKeyboard && e.kind >= 1 && e.kind <= 4)
            SendEventToApplication(e);
        else
            others.push_back(e);
    }
    // Posting inside the loop would feed the same events back to ReceiveNextEvent, and the queue
    // would never run empty. Afterwards they are posted in the order they were received.
    for (const Event& o : others) PostEvent(o);
}

void CMacGameEngine::Quit() {
    CMacGameEngine* engine = GetMacGameEngine();
    if (engine && engine->mIsRunning) engine->mQuitRequested = true;
}

void CMacGameEngine::InstallEventHandlers() {
    Status s = InstallApplicationEventHandler(HandleEventProc, kHostEventTypes, 20, this, &mAppEventHandler);
    if (s != kNoErr) ThrowError_(s);
    // No menu bar here, so no Hide menu item to watch.
    InstallQuitRequestHandler(OnQuitRequest, this);
}

// userData is the engine given to InstallApplicationEventHandler. False becomes
// kEventNotHandledErr, which lets the host go on with its own handling; an exception counts as not
// handled and goes no further.
Status CMacGameEngine::HandleEventProc(EventHandlerRef, const Event& event, void* userData) {
    try {
        return static_cast<CMacGameEngine*>(userData)->HandleEvent(event) ? kNoErr : kEventNotHandledErr;
    } catch (...) {
        return kEventNotHandledErr;
    }
}

Status CMacGameEngine::HandleAppleEvent(void* refcon) {
    if (!refcon) return kRequestNotHandled;
    CMacGameEngine* engine = static_cast<CMacGameEngine*>(refcon);
    if (!engine->IsQuitAvailable()) return kUserCanceled;
    engine->DoQuit();
    return kNoErr;
}

bool CMacGameEngine::Blocked() const { return !mIsRunning || MacGlobals::IsSystemLocked(); }

namespace {

// Mouse buttons the game knows: 1 left, 2 right, 3 middle.
const uint16_t kLeftButton = 1, kRightButton = 2, kLastButton = 3;
// Virtual key codes of the modifier keys, sent as pseudo key events.
const uint32_t kShiftKeyCode = 56, kOptionKeyCode = 58, kControlKeyCode = 59;
// The keypad's Enter arrives as character 3 and is typed as a return (13).
const uint16_t kEnterChar = 3, kReturnChar = 13;

bool IsGameButton(uint16_t button) { return button >= kLeftButton && button <= kLastButton; }

}  // namespace

// True claims the event. The mouse, keyboard and text handlers return false even after the game
// has received the input.
bool CMacGameEngine::HandleEvent(const Event& e) {
    switch (e.eventClass) {
        case kEventClassMouse: return HandleMouseEvent(e);
        case kEventClassKeyboard: return HandleKeyboardEvent(e);
        case kEventClassTextInput: return HandleTextInputEvent(e);
        case kEventClassCommand: return HandleCommandEvent(e);
        case kEventClassApplication: return HandleApplicationEvent(e);
        case kEventClassMenu: return HandleMenuEvent(e);
        case kEventClassWindow: return HandleWindowEvent(e);
        default: return false;
    }
}

// Runs before the Blocked test, so a button released or a modifier changed during a lock is not
// missed. The bits record the physical button, so a command-click is held as left.
void CMacGameEngine::NoteHeldInput(const Event& e) {
    mEventModifiers = e.modifiers;
    if (e.eventClass != kEventClassMouse || !IsGameButton(e.button)) return;
    uint32_t bit = 1u << (e.button - 1);
    if (e.kind == kEventMouseDown) mEventButtons |= bit;
    if (e.kind == kEventMouseUp) mEventButtons &= ~bit;
}

bool CMacGameEngine::HandleMouseEvent(const Event& e) {
    NoteHeldInput(e);
    if (Blocked()) return false;
    Point where = e.where;
    MacDisplay::GlobalToLocal(where);
    switch (e.kind) {
        case kEventMouseDown: {
            uint16_t button = e.button;
            // Command-click stands for the right button until its release.
            if (button == kLeftButton && (e.modifiers & kCmdKey)) {
                button = kRightButton;
                mCommandClickIsRight = true;
            }
            // Presses outside the window are ignored in window mode, but releases are passed on
            // wherever they happen, so a drag that leaves the window can end.
            if (MacDisplay::InWindowMode() && !MacDisplay::PointInWindow(where)) return false;
            DoMouseDown(button, where, e.modifiers, e.clickCount);
            return false;
        }
        case kEventMouseUp: {
            uint16_t button = e.button;
            // The release follows the press, not the command key: letting go of the key first
            // still gives a right-button release.
            if (button == kLeftButton && mCommandClickIsRight) {
                button = kRightButton;
                mCommandClickIsRight = false;
            }
            DoMouseUp(button, where, e.modifiers, e.clickCount);
            return false;
        }
        case kEventMouseMoved:
        case kEventMouseDragged:
            DoMouseMoved(e.delta, where, e.modifiers);
            return false;
        case kEventMouseWheelMoved:
            if (mWheelHandled) return false;
            mWheelHandled = true;
            DoMouseWheel(e.wheelDelta, where, e.modifiers);
            return false;
    }
    return false;
}

bool CMacGameEngine::HandleKeyboardEvent(const Event& e) {
    NoteHeldInput(e);
    if (e.kind == kEventRawKeyRepeat || Blocked()) return false;
    if (e.kind == kEventRawKeyDown) {
        DoKeyDown(e.charCode, e.keyCode);
    } else if (e.kind == kEventRawKeyUp) {
        DoKeyUp(e.charCode, e.keyCode);
    } else if (e.kind == kEventRawKeyModifiersChanged) {
        PostPseudoKeyEvent(e.modifiers, kShiftKey, kShiftKeyCode);
        PostPseudoKeyEvent(e.modifiers, kControlKey, kControlKeyCode);
        PostPseudoKeyEvent(e.modifiers, kOptionKey, kOptionKeyCode);
        // Stored after the three calls, which compare against the old value. A change during a
        // lock is not stored, so it shows up as a difference at the next modifier event that gets
        // through.
        mLastModifiers = e.modifiers;
    }
    return false;
}

bool CMacGameEngine::HandleTextInputEvent(const Event& e) {
    if (e.kind != kEventTextInputUnicodeForKeyEvent || Blocked()) return false;
    DoTextInput(e.unicode == kEnterChar ? kReturnChar : e.unicode);
    return false;
}

bool CMacGameEngine::HandleCommandEvent(const Event& e) {
    if (e.kind == kEventCommandUpdateStatus)
        return (e.commandAttributes & kCommandFromMenu) && e.command == kCommandQuit;
    if (e.kind != kEventCommandProcess) return false;
    // Claiming the command in full screen keeps the host from hiding the application there.
    if (e.command == kCommandHide) return MacDisplay::IsFullscreen();
    if (e.command == kCommandQuit) {
        DoQuit();
        return true;
    }
    if (e.command == kCommandToggle) {
        // Cursor and lock change together: showing the cursor takes a lock, which blocks game
        // input, and hiding it gives the lock back.
        if (MacTools::IsCursorVisible()) {
            MacTools::HideCursor();
            MacGlobals::UnlockSystem();
        } else {
            MacTools::ShowCursor(false);
            MacGlobals::LockSystem();
        }
        return true;
    }
    return false;
}

// mAppInactive records that this handler has taken a lock. Without it a second activation would
// release a lock it had not taken.
bool CMacGameEngine::HandleApplicationEvent(const Event& e) {
    if (!mIsRunning) return false;
    // Paired by state: a repeated focus event changes nothing.
    if (e.kind == kEventAppActivated && mAppInactive) {
        mAppInactive = false;
        MacGlobals::UnlockSystem();
    }
    if (e.kind == kEventAppDeactivated && !mAppInactive) {
        mAppInactive = true;
        MacGlobals::LockSystem();
    }
    return false;
}

bool CMacGameEngine::HandleMenuEvent(const Event& e) {
    if (!mIsRunning) return false;
    if (e.kind == kEventMenuBeginTracking && !mMenuTracking) {
        mMenuTracking = true;
        MacGlobals::LockSystem();
    }
    if (e.kind == kEventMenuEndTracking && mMenuTracking) {
        mMenuTracking = false;
        MacGlobals::UnlockSystem();
    }
    return false;
}

bool CMacGameEngine::HandleWindowEvent(const Event& e) {
    if (!mIsRunning) return false;
    if (e.kind == kEventWindowHandleActivate) {
        MacDisplay::UpdateScreenContext();
        return false;
    }
    if (e.kind == kEventWindowClose) {
        DoQuit();
        // True keeps the standard handler from closing the window; the game ends through the quit
        // flag instead.
        return true;
    }
    return false;
}

// Acts only when the pointer crosses the window edge. sInside starts false, so a first call from
// outside changes nothing and one from inside hides the cursor.
void CMacGameEngine::UpdateOSCursor(Point globalPoint) {
    static bool sInside = false;
    Point local = globalPoint;
    MacDisplay::GlobalToLocal(local);
    bool inside = MacDisplay::PointInWindow(local);
    if (inside == sInside) return;
    sInside = inside;
    if (inside)
        MacTools::HideCursor();
    else
        MacTools::ShowCursor();
}

// Modifier keys arrive as a set of bits, so presses and releases are found by comparing old and
// new. From shift to shift plus control, shift is unchanged and control gives DoKeyDown(0, 59).
// The character is 0 because a modifier types nothing.
void CMacGameEngine::PostPseudoKeyEvent(uint32_t newModifiers, uint32_t mask, uint32_t keyCode) {
    bool was = (mLastModifiers & mask) != 0;
    bool is = (newModifiers & mask) != 0;
    if (was == is) return;
    if (was)
        DoKeyUp(0, keyCode);
    else
        DoKeyDown(0, keyCode);
}
