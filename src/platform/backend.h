// The interface each platform backend implements: one service interface per
// group (backend/*_service.h), each implemented in a file of its own in the
// backend's folder (sdl/, fake/). Nothing outside src/platform includes this
// header.
#pragma once

#include "platform/backend/alert_service.h"
#include "platform/backend/clock_service.h"
#include "platform/backend/display_service.h"
#include "platform/backend/event_service.h"
#include "platform/backend/input_service.h"
#include "platform/backend/system_service.h"

namespace plat {

class Backend : public EventService,
                public DisplayService,
                public InputService,
                public ClockService,
                public AlertService,
                public SystemService {
public:
    ~Backend() override {}
    virtual bool Start() = 0;
    virtual void Stop() = 0;
};

// Our wording of an OpenGL error number; null for an unknown number.
const char* GLErrorText(int error);
// Bounded copy of an error text (platform internal).
void CopyErrorText(const char* from, char* text, size_t size);
// Clears the private event queue and the pending timers (fake reset).
void ResetEventState();

Backend& CurrentBackend();
// The session quit request (window manager, SIGINT, SIGTERM) as an event.
Event MakeQuitRequestEvent();
Backend* MakeSDLBackend();
Backend* MakeFakeBackend();

}  // namespace plat
