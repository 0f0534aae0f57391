// The host application object: start-up checks, the application event loop
// with the one-shot timer that runs the game, the event pump the game calls
// once per frame, and the dispatch of host events.
#pragma once

#include <sys/resource.h>

#include <cstdint>

#include "platform/events.h"

class CMacGameEngine {
public:
    CMacGameEngine();
    virtual ~CMacGameEngine();

    void Run(int argc, char** argv);

    virtual bool Initialize();
    virtual void MacMain();
    virtual void GameMain() = 0;
    virtual bool HandleEvent(const plat::Event& event);
    virtual void DoMouseDown(uint16_t button, plat::Point where, uint32_t modifiers, uint32_t clickCount) {}
    virtual void DoMouseUp(uint16_t button, plat::Point where, uint32_t modifiers, uint32_t clickCount) {}
    virtual void DoMouseMoved(plat::Point delta, plat::Point where, uint32_t modifiers) {}
    virtual void DoMouseWheel(int32_t delta, plat::Point where, uint32_t modifiers) {}
    virtual void DoKeyDown(uint8_t charCode, uint32_t keyCode) {}
    virtual void DoKeyUp(uint8_t charCode, uint32_t keyCode) {}
    virtual void DoTextInput(uint16_t unicodeChar) {}
    virtual bool IsQuitAvailable() { return true; }
    virtual void DoQuit();

    // Handles every pending event without waiting; true once a quit was asked.
    static bool ProcessAllEvents();
    static void ProcessKeyboardEvents();
    static void Quit();
    void DrawSplashScreen(const char*) {}
    void SetIsRunning(bool running) { mIsRunning = running; }

    void InstallEventHandlers();
    static plat::Status HandleEventProc(plat::EventHandlerRef handler, const plat::Event& event, void* userData);
    static plat::Status HandleAppleEvent(void* refcon);
    void PostPseudoKeyEvent(uint32_t newModifiers, uint32_t mask, uint32_t keyCode);
    // Inside the main window the game draws its own cursor and the system
    // one is hidden; outside it the system cursor shows. Switches only on a
    // change. Nothing reaches it in this program (no bounds-changed events).
    static void UpdateOSCursor(plat::Point globalPoint);

    // The one-shot timer's work: data folder as working directory, display
    // set-up, event handlers, then the game.
    void OneShotTimer();

    int mArgc = 0;
    char** mArgv = nullptr;
    plat::EventHandlerRef mAppEventHandler = nullptr;
    plat::EventHandlerRef mMenuEventHandler = nullptr;
    bool mCommandClickIsRight = false;
    uint32_t mLastModifiers = 0;
    bool mQuitRequested = false;
    bool mIsRunning = false;
    bool mWheelHandled = false;
    // The application lost its focus and holds the system lock for it; a
    // menu is tracked and holds it. Paired by state, never by event count.
    bool mAppInactive = false;
    bool mMenuTracking = false;
    // The lock as the last pump saw it, to notice when it drops.
    bool mSawLock = false;
    unsigned mLockRaises = 0;
    // The modifiers and buttons of the event being handled (GetKeyState).
    uint32_t mEventModifiers = 0;
    uint32_t mEventButtons = 0;

    // Called by the pump when the system lock has dropped since its last
    // look: inputs held when it rose are released (the base does nothing).
    virtual void SystemUnlocked() {}

    // The start-up status the process exits with: 0, or non-zero after a
    // failed start-up check or a failed game module.
    int mExitStatus = 0;

protected:
    bool Blocked() const;
    void CheckLockDropped();
    // One handler per event class; HandleEvent picks by class. Each returns
    // true when the event is consumed.
    bool HandleMouseEvent(const plat::Event& event);
    bool HandleKeyboardEvent(const plat::Event& event);
    bool HandleTextInputEvent(const plat::Event& event);
    bool HandleCommandEvent(const plat::Event& event);
    bool HandleApplicationEvent(const plat::Event& event);
    bool HandleMenuEvent(const plat::Event& event);
    bool HandleWindowEvent(const plat::Event& event);
    // The modifiers and buttons of a mouse or keyboard event, for GetKeyState.
    void NoteHeldInput(const plat::Event& event);
};

// The host object. The application installs its subclass once before Run
// (the host owns it from then on; installing another destroys the old one)
// and releases it at exit, which runs its destructor: the event handlers are
// removed and the subclass gives back what it holds.
void InstallMacGameEngine(CMacGameEngine* engine);
// The installed host object; null before installation and after release.
CMacGameEngine* GetMacGameEngine();
// Destroys the installed host object.
void ReleaseMacGameEngine();
// The stack limit the start-up sets: min(3 x soft, hard) without wrapping;
// an unlimited soft limit stays.
rlim_t TripledStackLimit(rlim_t soft, rlim_t hard);

// The 20 event types the application handler is installed for.
extern const plat::EventType kHostEventTypes[20];
