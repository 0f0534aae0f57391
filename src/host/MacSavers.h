// Scope guards that save a piece of global drawing or file-system state on
// construction, optionally switch it, and restore it on destruction, so the
// state comes back on every path out of a block.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"

// The current drawing port.
class StPortState {
public:
    StPortState();
    explicit StPortState(plat::WindowRef port);  // makes the window's port current
    ~StPortState();
    StPortState(const StPortState&) = delete;
    StPortState& operator=(const StPortState&) = delete;

private:
    plat::WindowRef saved;
};

// The current off-screen world and device.
class StGWorldState {
public:
    StGWorldState();
    explicit StGWorldState(plat::WindowRef world);  // current, with no explicit device
    ~StGWorldState();
    StGWorldState(const StGWorldState&) = delete;
    StGWorldState& operator=(const StGWorldState&) = delete;

private:
    plat::WindowRef savedWorld;
    int savedDevice;
};

// The default directory. The volume and directory id are those MacFolders
// hands out (a folder's device and inode); the folder is found among the
// program's own folders. When the current default cannot be read nothing is
// changed, then or on destruction.
class StSetDirectory {
public:
    StSetDirectory(short volume, long directory);
    explicit StSetDirectory(const char* path);
    ~StSetDirectory();
    StSetDirectory(const StSetDirectory&) = delete;
    StSetDirectory& operator=(const StSetDirectory&) = delete;

    bool Saved() const { return saved; }

private:
    bool Save();
    std::string savedPath;
    bool saved;
};
