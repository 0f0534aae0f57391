// The fake backend's system facts, as scripted.
#include "platform/fake/fake_backend.h"

namespace plat {
namespace fake {

// Hands scripted system values from the setters to the backend's queries through the shared State,
// where they stay until set again or reset.
void SetSystemVersion(uint32_t version) { S().version = version; }
void FailMovieServices(Status status) { S().movies = status; }
void SetVolumeFlags(uint16_t flags, Status status) {
    S().volumeFlags = flags;
    S().volumeStatus = status;
}

uint32_t FakeBackend::SystemVersion() { return S().version; }

Status FakeBackend::StartMovies() { return S().movies; }

Status FakeBackend::VolumeFlags(const char*, uint16_t& flags) {
    // On a scripted failure the caller's flags are not written.
    if (S().volumeStatus) return S().volumeStatus;
    flags = S().volumeFlags;
    return kNoErr;
}

}  // namespace fake
}  // namespace plat
