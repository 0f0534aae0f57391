/*
 * Keeps the current port, and the current world with its device, as process-wide values, and maps
 * the default directory to the process's working directory.
 */
#include "platform/state.h"

#include <unistd.h>

namespace plat {

namespace {

WindowRef sPort = nullptr;
WindowRef sWorld = nullptr;
int sDevice = 0;

}  // namespace

WindowRef GetCurrentPort() { return sPort; }
void SetCurrentPort(WindowRef port) { sPort = port; }

void GetCurrentWorld(WindowRef* world, int* device) {
    // Either pointer may be null when that value is not wanted.
    if (world) *world = sWorld;
    if (device) *device = sDevice;
}

void SetCurrentWorld(WindowRef world, int device) {
    sWorld = world;
    sDevice = device;
}

bool GetDefaultDirectory(char* path, size_t size) { return path && size > 0 && getcwd(path, size) != nullptr; }

bool SetDefaultDirectory(const char* path) { return path && chdir(path) == 0; }

}  // namespace plat
