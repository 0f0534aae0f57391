// The backend's system facts: version, movie services, volume flags.
// Platform internal (see platform/backend.h).
#pragma once

#include <cstdint>

#include "platform/system.h"

namespace plat {

class SystemService {
public:
    virtual ~SystemService() {}
    virtual uint32_t SystemVersion() = 0;
    virtual Status StartMovies() = 0;
    virtual Status VolumeFlags(const char* path, uint16_t& flags) = 0;
};

}  // namespace plat
