// The backend's event source: the host events its system delivers, in order.
// Platform internal (see platform/backend.h).
#pragma once

#include "platform/events.h"

namespace plat {

class EventService {
public:
    virtual ~EventService() {}
    // Fills the next pending host event, false when none. wait > 0 blocks up
    // to that many seconds for one.
    virtual bool NextEvent(Event& out, double wait) = 0;
    // Drops every pending event.
    virtual void Flush() = 0;
};

}  // namespace plat
