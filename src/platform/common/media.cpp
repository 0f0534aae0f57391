// Media files: the decoders live in a module (platform/ffmpeg), loaded on the
// first file asked for.
#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "platform/media.h"
#include "platform/modules.h"

namespace plat {

namespace {

const char kModuleName[] = "libzantrio_media_ffmpeg.so";

typedef MediaFile* (*OpenMediaFileProc)(const char* path, char* error, size_t size);

// Loaded once; stays loaded (its objects may live until the process ends).
OpenMediaFileProc Decoders() {
    static std::once_flag once;
    static OpenMediaFileProc open = nullptr;
    std::call_once(once, [] {
        if (void* module = OpenPlatformModule(kModuleName))
            open = reinterpret_cast<OpenMediaFileProc>(dlsym(module, "ZantrioOpenMediaFile"));
    });
    return open;
}

}  // namespace

MediaFile* OpenMediaFile(const char* path, char* error, size_t size) {
    if (OpenMediaFileProc open = Decoders()) return open(path, error, size);
    if (error && size) snprintf(error, size, "the media decoders (%s) cannot be loaded", kModuleName);
    return nullptr;
}

}  // namespace plat
