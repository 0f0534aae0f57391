// Events, handlers and the application event loop.
//
// An event is a small typed record: a class, a kind and a few parameters.
// Handlers are installed on the application target for a list of
// (class, kind) pairs; the dispatcher runs them newest first until one
// reports the event handled, then the standard handler.
#pragma once

#include <cstddef>
#include "platform/types.h"

namespace plat {

enum : uint32_t {
    kEventClassMouse = FourCC("mous"),
    kEventClassKeyboard = FourCC("keyb"),
    kEventClassTextInput = FourCC("text"),
    kEventClassCommand = FourCC("cmds"),
    kEventClassApplication = FourCC("appl"),
    kEventClassMenu = FourCC("menu"),
    kEventClassWindow = FourCC("wind"),
    kEventClassPrivate = FourCC("Priv"),
};

enum : uint32_t {
    kEventMouseDown = 1,
    kEventMouseUp = 2,
    kEventMouseMoved = 5,
    kEventMouseDragged = 6,
    kEventMouseWheelMoved = 10,
    kEventRawKeyDown = 1,
    kEventRawKeyRepeat = 2,
    kEventRawKeyUp = 3,
    kEventRawKeyModifiersChanged = 4,
    kEventTextInputUnicodeForKeyEvent = 2,
    kEventCommandProcess = 1,
    kEventCommandUpdateStatus = 2,
    kEventAppActivated = 1,
    kEventAppDeactivated = 2,
    kEventMenuBeginTracking = 1,
    kEventMenuEndTracking = 2,
    kEventWindowHandleActivate = 91,
    kEventWindowClose = 72,
    kEventPrivateWindows = FourCC("Priv"),
    kEventPrivateThread = FourCC("Thrd"),
};

// Modifier bits, as the host reports them.
enum : uint32_t {
    kCmdKey = 0x0100,
    kShiftKey = 0x0200,
    kCapsLockKey = 0x0400,
    kOptionKey = 0x0800,
    kControlKey = 0x1000,
};

// Commands carried by kEventCommandProcess / kEventCommandUpdateStatus.
enum : uint32_t {
    kCommandQuit = FourCC("quit"),
    kCommandHide = FourCC("hide"),
    kCommandToggle = FourCC("Togl"),
    kCommandFromMenu = 0x1,
};

struct Event {
    uint32_t eventClass = 0;
    uint32_t kind = 0;
    Point where;             // global pixel position (mouse events)
    Point delta;             // mouse movement (mouse moved/dragged)
    uint16_t button = 0;     // 1 primary, 2 secondary, 3 tertiary
    uint32_t modifiers = 0;  // modifier bits above
    uint32_t clickCount = 0;
    int32_t wheelDelta = 0;
    uint8_t charCode = 0;    // the typed character of a key press (one byte)
    uint32_t keyCode = 0;    // host virtual key code (0-127)
    uint16_t unicode = 0;    // first UTF-16 unit of a text-input event
    uint32_t command = 0;    // command id of a command event
    uint32_t commandAttributes = 0;
    uint32_t privateMessage = 0;  // private events: the message number
    uint32_t param1 = 0;          // private events: the two optional values
    uint32_t param2 = 0;
    bool hasParams = false;
    void* target = nullptr;       // private events: the target window, if any
};

struct EventType {
    uint32_t eventClass;
    uint32_t kind;
};

typedef struct HandlerRecord* EventHandlerRef;
// Returns kNoErr when the event was handled, kEventNotHandledErr otherwise.
typedef Status (*EventHandlerProc)(EventHandlerRef handler, const Event& event, void* userData);

// Installs a handler on the application target for the listed types.
Status InstallApplicationEventHandler(EventHandlerProc proc, const EventType* types, size_t count, void* userData,
                                      EventHandlerRef* outRef);
void RemoveEventHandler(EventHandlerRef ref);

// Takes the next pending event without waiting. kEventLoopTimedOutErr when
// there is none.
Status ReceiveNextEvent(Event& out);
// Runs the installed handlers for the event, then the standard handler.
Status SendEventToApplication(const Event& event);
// Drops every pending event.
void FlushEventQueue();
// Puts an event of our own at the end of the queue (private events).
void PostEvent(const Event& event);
// Removes every pending event of the listed types (the others keep their
// order). Events still inside the backend are collected first.
void FlushEventsOfTypes(const EventType* types, size_t count);
// Number of events waiting in the private queue (tests, diagnostics).
size_t PostedEventCount();

// The quit request of the session (window manager, SIGINT, SIGTERM), which
// the host treats like its quit Apple event.
typedef Status (*QuitRequestProc)(void* userData);
void InstallQuitRequestHandler(QuitRequestProc proc, void* userData);

// Application event loop with one-shot timers. The loop waits for events and
// fires due timers until QuitApplicationEventLoop is called.
typedef void (*TimerProc)(void* userData);
Status InstallOneShotTimer(double delaySeconds, TimerProc proc, void* userData);
void RunApplicationEventLoop();
void QuitApplicationEventLoop();

// Repeating timers: first due after the delay, then every interval. They
// fire while the application event loop runs and whenever events are taken
// with ReceiveNextEvent, so they keep running during the game's frames.
typedef struct TimerRecord* EventLoopTimerRef;
Status InstallEventLoopTimer(double delaySeconds, double intervalSeconds, TimerProc proc, void* userData,
                             EventLoopTimerRef* outRef);
void RemoveEventLoopTimer(EventLoopTimerRef ref);

}  // namespace plat
