// The SDL backend's system facts.
#include <sys/statvfs.h>

#include "platform/sdl/sdl_backend.h"

namespace plat {
namespace sdl {

uint32_t SDLBackend::SystemVersion() { return 0x1049; }

Status SDLBackend::StartMovies() { return kNoErr; }

Status SDLBackend::VolumeFlags(const char* path, uint16_t& flags) {
    struct statvfs st;
    if (statvfs(path, &st) != 0) return kFnfErr;
    flags = (st.f_flag & ST_RDONLY) ? kVolumeSoftwareLocked : 0;
    return kNoErr;
}

}  // namespace sdl
}  // namespace plat
