// The backend's monotonic clock. Platform internal (see platform/backend.h).
#pragma once

#include <cstdint>

namespace plat {

class ClockService {
public:
    virtual ~ClockService() {}
    // Microseconds since an arbitrary start; never goes back.
    virtual uint64_t Micros() = 0;
    // Sleeps until Micros() reaches deadline.
    virtual void SleepTill(uint64_t deadline) = 0;
};

}  // namespace plat
