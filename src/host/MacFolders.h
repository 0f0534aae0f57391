// The folders the program works with: the bundle (the executable's folder),
// the data folder inside or beside it, and the per-user folders.
#pragma once

#include <string>

#include "host/MacFiles.h"
#include "platform/types.h"

namespace MacFolders {

std::string GetExecutableFolderPath();
// Tests: pretend the executable lives in this folder.
void SetExecutableFolderForTests(const std::string& folder);

// The bundle is the executable's folder; the application folder holds it.
// Folder ids are the folders' inode numbers (0 = unknown), the volume
// number the device of the bundle's file system.
int16_t GetApplicationVRefNum();
plat::Status GetApplicationRef(FSRef& ref);
int32_t GetApplicationFolderID();
plat::Status GetApplicationFolderRef(FSRef& ref);
plat::Status GetApplicationFolderItemRef(const char* item, FSRef& ref);
plat::Status GetApplicationFolderItemSpec(const char* item, FSSpec& record);
int32_t GetExecutableFolderID();
// The data folder's id, 0 when there is none (looked up again next time).
int32_t GetDataFolderID();
plat::Status GetDataFolderItemRef(const char* item, FSRef& ref);
plat::Status GetDataFolderItemSpec(const char* item, FSSpec& record);
plat::Status GetApplicationFolderPath(char* buffer, int size);
plat::Status GetApplicationFolderItemPath(const char* item, char* buffer, int size);
// True when the data folder exists (the folder id's counterpart).
bool HasDataFolder();
plat::Status GetDataFolderPath(char* buffer, int size);
plat::Status GetDataFolderItemPath(const char* item, char* buffer, int size);
plat::Status GetDocumentsFolderPath(char* buffer, int size);
plat::Status GetDocumentsFolderItemPath(const char* item, char* buffer, int size);
plat::Status GetDesktopFolderPath(char* buffer, int size);
plat::Status GetDesktopFolderItemPath(const char* item, char* buffer, int size);
plat::Status GetSavedGamesFolderPath(char* buffer, int size);
plat::Status GetSavedGamesFolderItemPath(const char* item, char* buffer, int size);
// $XDG_DATA_HOME/<product name> (else ~/.local/share/<product name>), made
// if missing; else the saved-games folder in Documents.
plat::Status GetApplicationSupportFolderPath(char* buffer, int size);
// Why the last GetApplicationSupportFolderPath fell back to the saved-games
// folder; "" when it did not.
const char* ApplicationSupportFallback();

// The folder an XDG variable names when it holds an absolute path, else
// fallback (unset, empty and relative values are ignored, as the XDG rules
// say).
std::string XdgFolder(const char* variable, const std::string& fallback);

// A product or folder name usable as one path component.
bool IsSafeName(const std::string& name);

}  // namespace MacFolders
