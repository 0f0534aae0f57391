// Process-wide drawing and file-system state that scope guards save and
// restore: the current drawing port, the current off-screen world with its
// device, and the default directory. Main thread only.
#pragma once

#include <cstddef>

#include "platform/display.h"

namespace plat {

// The window drawing goes to (null when none was made current).
WindowRef GetCurrentPort();
void SetCurrentPort(WindowRef port);

// The current off-screen world and its device (null and 0 when none).
void GetCurrentWorld(WindowRef* world, int* device);
void SetCurrentWorld(WindowRef world, int device);

// The default directory: relative paths resolve in it. Get fails (false)
// when the directory cannot be read, Set when it cannot be entered.
bool GetDefaultDirectory(char* path, size_t size);
bool SetDefaultDirectory(const char* path);

}  // namespace plat
