/*
 * Works out where the program's folders are and hands them back as paths, references, file records
 * or ids. Everything starts either from the executable's folder, read once and then remembered, or
 * from the home folder and the XDG variables. The path functions build a std::string and pass it
 * through CopyOut, which checks the caller's buffer; the reference and record functions call a
 * path function and give its result to MacFiles. The per-user folders are created when asked for,
 * while the data folder is only looked for, afresh on each call.
 */
#include "host/MacFolders.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/MacResources.h"

namespace {

// Empty until the first successful lookup or until a test sets it.
std::string sExecutableFolder;

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The terminator counts towards the size, so a buffer of 1024 takes at most 1023 characters. A
// path that does not fit is refused whole and the buffer is left as it was, never cut short.
plat::Status CopyOut(const std::string& path, char* buffer, int size) {
    if (!buffer || size <= 0 || path.size() + 1 > static_cast<size_t>(size)) return plat::kParamErr;
    memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

// Adds a slash only when the item does not bring its own: "/opt/data" with "maps\a.txt" or
// "\maps\a.txt" gives "/opt/data/maps/a.txt" both times. A null item gives the folder alone.
std::string Join(const std::string& folder, const char* item) {
    std::string path = folder;
    if (item && item[0] != '/' && item[0] != '\\') path += "/";
    if (item) path += item;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// "/opt/game/bundle" gives "/opt/game", "/bundle" gives "/", and a name without a slash gives ".",
// the working folder.
std::string Parent(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// An unset and an empty HOME both come back as "", which callers test before appending to it;
// otherwise "/Documents" at the root would result.
std::string Home() {
    const char* home = getenv("HOME");
    return home && *home ? home : "";
}

// Makes one level only; the parent has to exist.
plat::Status MakeFolder(const std::string& path) {
    if (IsFolder(path)) return 0;
    // The second test accepts a folder that another process made between the check above and
    // mkdir, but not a file of that name.
    if (mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(path))) return 0;
    return plat::kFnfErr;
}

// Looks inside the executable's folder first, then beside it, so a copy inside wins when both
// exist. An empty result means there is none. The name check keeps a name such as ".." from
// leading to some other folder.
std::string DataFolder() {
    std::string name = MacResources::GetDataFolderName();
    if (!MacFolders::IsSafeName(name)) return std::string();
    std::string inside = MacFolders::GetExecutableFolderPath() + "/" + name;
    if (IsFolder(inside)) return inside;
    std::string beside = Parent(MacFolders::GetExecutableFolderPath()) + "/" + name;
    if (IsFolder(beside)) return beside;
    return std::string();
}

std::string DocumentsFolder() {
    std::string home = Home();
    return MacFolders::XdgFolder("XDG_DOCUMENTS_DIR", home.empty() ? std::string() : home + "/Documents");
}

}  // namespace

namespace MacFolders {

namespace {
std::string sSupportFallback;  // why the last call fell back, else ""
}

std::string XdgFolder(const char* variable, const std::string& fallback) {
    const char* value = variable ? getenv(variable) : nullptr;
    // Only an absolute path counts; a relative one would put the files
    // wherever the game happens to be started.
    if (value && value[0] == '/') return value;
    return fallback;
}

bool IsSafeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Takes the folder from the link Linux keeps at /proc/self/exe, so it does not depend on the
// working folder or on how the program was started.
std::string GetExecutableFolderPath() {
    if (!sExecutableFolder.empty()) return sExecutableFolder;
    char buf[PATH_MAX];
    // readlink writes no terminator; the byte held back here is where it goes.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    // The "." answer is not remembered, so a later call tries the link again.
    if (n <= 0) return ".";
    buf[n] = 0;
    sExecutableFolder = Parent(buf);
    return sExecutableFolder;
}

// Replaces the remembered folder. An empty string clears it, and the next lookup reads the link
// again.
void SetExecutableFolderForTests(const std::string& folder) { sExecutableFolder = folder; }

plat::Status GetApplicationFolderPath(char* buffer, int size) {
    return CopyOut(Parent(GetExecutableFolderPath()), buffer, size);
}

plat::Status GetApplicationFolderItemPath(const char* item, char* buffer, int size) {
    return CopyOut(Join(Parent(GetExecutableFolderPath()), item), buffer, size);
}

bool HasDataFolder() { return GetDataFolderID() != 0; }

// The inode number is cut to 32 bits. Should those bits all be zero the id becomes 1, because 0 is
// kept for "no such folder".
static int32_t FolderID(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    int32_t id = static_cast<int32_t>(st.st_ino);
    return id ? id : 1;
}

int16_t GetApplicationVRefNum() {
    struct stat st;
    if (stat(GetExecutableFolderPath().c_str(), &st) != 0) return 0;
    return static_cast<int16_t>(st.st_dev);
}

plat::Status GetApplicationRef(FSRef& ref) { return MacFiles::MakeRef(GetExecutableFolderPath().c_str(), ref); }
int32_t GetApplicationFolderID() { return FolderID(Parent(GetExecutableFolderPath())); }
plat::Status GetApplicationFolderRef(FSRef& ref) {
    return MacFiles::MakeRef(Parent(GetExecutableFolderPath()).c_str(), ref);
}
// The item has to exist, since MakeRef resolves it. A failure to build the path is returned first
// and leaves ref untouched.
plat::Status GetApplicationFolderItemRef(const char* item, FSRef& ref) {
    char path[1024];
    plat::Status s = GetApplicationFolderItemPath(item, path, sizeof(path));
    return s ? s : MacFiles::MakeRef(path, ref);
}
// Unlike the reference above, this also works for an item not made yet, as long as its folder
// exists.
plat::Status GetApplicationFolderItemSpec(const char* item, FSSpec& record) {
    char path[1024];
    plat::Status s = GetApplicationFolderItemPath(item, path, sizeof(path));
    return s ? s : MacFiles::PathToFSSpec(path, record);
}
int32_t GetExecutableFolderID() { return FolderID(GetExecutableFolderPath()); }
int32_t GetDataFolderID() { return FolderID(DataFolder()); }
plat::Status GetDataFolderItemRef(const char* item, FSRef& ref) {
    char path[1024];
    plat::Status s = GetDataFolderItemPath(item, path, sizeof(path));
    return s ? s : MacFiles::MakeRef(path, ref);
}
plat::Status GetDataFolderItemSpec(const char* item, FSSpec& record) {
    char path[1024];
    plat::Status s = GetDataFolderItemPath(item, path, sizeof(path));
    return s ? s : MacFiles::PathToFSSpec(path, record);
}

plat::Status GetDataFolderPath(char* buffer, int size) {
    std::string folder = DataFolder();
    if (folder.empty()) return plat::kFnfErr;
    return CopyOut(folder, buffer, size);
}

plat::Status GetDataFolderItemPath(const char* item, char* buffer, int size) {
    std::string folder = DataFolder();
    if (folder.empty()) return plat::kFnfErr;
    return CopyOut(Join(folder, item), buffer, size);
}

// Creates the folder if needed, so even a caller that only wants the path can change the disk. No
// home folder and no usable variable gives kFnfErr.
plat::Status GetDocumentsFolderPath(char* buffer, int size) {
    std::string docs = DocumentsFolder();
    if (docs.empty() || MakeFolder(docs) != 0) return plat::kFnfErr;
    return CopyOut(docs, buffer, size);
}

plat::Status GetDocumentsFolderItemPath(const char* item, char* buffer, int size) {
    // The folder passes through this buffer, so one longer than 1023 characters fails however
    // large the caller's buffer is.
    char docs[1024];
    plat::Status s = GetDocumentsFolderPath(docs, sizeof(docs));
    return s ? s : CopyOut(Join(docs, item), buffer, size);
}

plat::Status GetDesktopFolderPath(char* buffer, int size) {
    std::string desk = XdgFolder("XDG_DESKTOP_DIR", Home().empty() ? std::string() : Home() + "/Desktop");
    if (desk.empty() || MakeFolder(desk) != 0) return plat::kFnfErr;
    return CopyOut(desk, buffer, size);
}

plat::Status GetDesktopFolderItemPath(const char* item, char* buffer, int size) {
    char desk[1024];
    plat::Status s = GetDesktopFolderPath(desk, sizeof(desk));
    return s ? s : CopyOut(Join(desk, item), buffer, size);
}

// The saved games live in a folder named after the product inside Documents. Both levels are made
// here, Documents first because MakeFolder needs the parent.
plat::Status GetSavedGamesFolderPath(char* buffer, int size) {
    char docs[1024];
    plat::Status s = GetDocumentsFolderPath(docs, sizeof(docs));
    if (s) return s;
    std::string name = MacResources::GetProductName();
    if (!IsSafeName(name)) return plat::kFnfErr;
    std::string path = std::string(docs) + "/" + name;
    if (MakeFolder(path) != 0) return plat::kFnfErr;
    return CopyOut(path, buffer, size);
}

plat::Status GetSavedGamesFolderItemPath(const char* item, char* buffer, int size) {
    char saved[1024];
    plat::Status s = GetSavedGamesFolderPath(saved, sizeof(saved));
    return s ? s : CopyOut(Join(saved, item), buffer, size);
}

// Tries the XDG data folder and turns to the saved-games folder when that cannot be used. The
// status is then that of the fallback, so 0 does not tell which folder was given;
// ApplicationSupportFallback does.
plat::Status GetApplicationSupportFolderPath(char* buffer, int size) {
    std::string base = XdgFolder("XDG_DATA_HOME", Home().empty() ? std::string() : Home() + "/.local/share");
    std::string name = MacResources::GetProductName();
    // Cleared at the start so that the reason describes this call and not an earlier one.
    sSupportFallback.clear();
    if (base.empty() || !IsSafeName(name)) {
        sSupportFallback = base.empty() ? "there is no home folder" : "the product name cannot name a folder";
        return GetSavedGamesFolderPath(buffer, size);
    }
    // Make the base folders too: a fresh account may have no ~/.local/share.
    std::string partial;
    // Makes each level from the top: "/home/u/.local/share" yields "/home", "/home/u",
    // "/home/u/.local" and then the whole. Starting at 1 skips the leading slash. Results are
    // ignored because the folder made below decides.
    for (size_t i = 1; i <= base.size(); ++i) {
        if (i == base.size() || base[i] == '/') {
            partial = base.substr(0, i);
            MakeFolder(partial);
        }
    }
    std::string path = base + "/" + name;
    // The folder must also be writable, since it may exist and belong to someone else. A path too
    // long for the buffer takes the fallback as well.
    if (MakeFolder(path) != 0 || access(path.c_str(), W_OK) != 0 || CopyOut(path, buffer, size) != 0) {
        sSupportFallback = "<" + path + "> cannot be written";
        return GetSavedGamesFolderPath(buffer, size);
    }
    return 0;
}

// The pointer is into shared text and holds only until the next GetApplicationSupportFolderPath
// call.
const char* ApplicationSupportFallback() { return sSupportFallback.c_str(); }

}  // namespace MacFolders
