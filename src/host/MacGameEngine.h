// The host application object: start-up checks, the application event loop
// with the one-shot timer that runs the game, the event pump the game calls
// once per frame, and the dispatch of host events.
#pragma once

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
    // The application lost its focus and holds the system lock for it.
    bool mAppInactive = false;

    // The start-up status the process exits with: 0, or non-zero after a
    // failed start-up check or a failed game module.
    int mExitStatus = 0;

protected:
    bool Blocked() const;
};

CMacGameEngine* GetMacGameEngine();
// Tests: a fresh engine object for the next GetMacGameEngine call.
void ResetMacGameEngineForTests();

// The 20 event types the application handler is installed for.
extern const plat::EventType kHostEventTypes[20];
