/*
 * Finds and loads a shared library by file name, trying the running executable's folder first and
 * then, when ZANTRIO_MODULE_DIR is defined, that folder.
 */
#include "platform/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace plat {

namespace {

std::string ExecutableFolder() {
    char path[4096];
    // readlink adds no terminator, so one byte stays free for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return std::string();
    path[n] = 0;
    std::string folder(path);
    size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

}  // namespace

void* OpenPlatformModule(const char* fileName) {
    std::string places[] = {ExecutableFolder() + "/" + fileName,
#ifdef ZANTRIO_MODULE_DIR
                            std::string(ZANTRIO_MODULE_DIR) + "/" + fileName
#endif
    };
    for (const std::string& place : places) {
        if (place.empty()) continue;
        if (void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    }
    return nullptr;
}

}  // namespace plat
