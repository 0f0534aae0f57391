/*
 * Scoped objects that remember the current port, drawing world or default directory when
 * constructed and put it back when destroyed. Some constructors also switch to a new setting,
 * always after saving the old one. Nested objects must end in the reverse order of their creation,
 * as block scope ensures, or an outer setting would be restored too early.
 */
#include "host/MacSavers.h"

#include "host/MacFolders.h"
#include "platform/state.h"

// Saves without switching, for code that changes the port itself.
StPortState::StPortState() : saved(plat::GetCurrentPort()) {}

StPortState::StPortState(plat::WindowRef port) : saved(plat::GetCurrentPort()) { plat::SetCurrentPort(port); }

StPortState::~StPortState() { plat::SetCurrentPort(saved); }

StGWorldState::StGWorldState() { plat::GetCurrentWorld(&savedWorld, &savedDevice); }

StGWorldState::StGWorldState(plat::WindowRef world) {
    // The world and its device are read as a pair before the switch, because the destructor
    // restores both.
    plat::GetCurrentWorld(&savedWorld, &savedDevice);
    plat::SetCurrentWorld(world, 0);
}

StGWorldState::~StGWorldState() { plat::SetCurrentWorld(savedWorld, savedDevice); }

namespace {

// The path of one of the program's folders by its id; empty when unknown.
std::string FolderPathOfID(long directory) {
    char path[1024];
    // Each test excludes id 0, so a folder whose id is 0 can't match.
    if (directory != 0 && directory == MacFolders::GetDataFolderID() &&
        MacFolders::GetDataFolderPath(path, sizeof(path)) == 0)
        return path;
    if (directory != 0 && directory == MacFolders::GetApplicationFolderID() &&
        MacFolders::GetApplicationFolderPath(path, sizeof(path)) == 0)
        return path;
    if (directory != 0 && directory == MacFolders::GetExecutableFolderID()) return MacFolders::GetExecutableFolderPath();
    return std::string();
}

}  // namespace

bool StSetDirectory::Save() {
    char path[1024];
    // `saved` tells the destructor whether there is a path to go back to.
    saved = plat::GetDefaultDirectory(path, sizeof(path));
    if (saved) savedPath = path;
    return saved;
}

StSetDirectory::StSetDirectory(short, long directory) : saved(false) {
    // If the current directory can't be read, no switch is made, since it couldn't be undone.
    if (!Save()) return;
    std::string target = FolderPathOfID(directory);
    // An unknown id leaves the directory unchanged.
    if (!target.empty()) plat::SetDefaultDirectory(target.c_str());
}

StSetDirectory::StSetDirectory(const char* path) : saved(false) {
    if (Save()) plat::SetDefaultDirectory(path);
}

StSetDirectory::~StSetDirectory() {
    if (saved) plat::SetDefaultDirectory(savedPath.c_str());
}
