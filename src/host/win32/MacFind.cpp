// FindFirstFileA / FindNextFileA / FindClose: a listing taken once when the
// handle is made, then walked with a cursor.
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/MacFolders.h"
#include "host/win32/MacWin32.h"

namespace {

// Seconds between 1 January 1904 and 1 January 1970.
const uint64_t kEpoch1904 = 2082844800ull;

// One folder entry as it was when the listing was taken; later changes on disk do not reach a walk
// already begun.
struct FFItem {
    std::string name;
    uint64_t modified;  // seconds since 1904
    bool folder;
};

// What a HANDLE points to. FindFirstFileA or SingleItem allocates it and FindClose deletes it, so
// the caller owns it in between.
struct FFData {
    int mode;             // 0 one named item, 1 every entry, 2 by extension
    std::string pattern;  // from the first wildcard on
    std::vector<FFItem> items;
    size_t cursor = 0;
    // Tells a fresh handle from one standing on item 0, so the first step does not skip that item.
    bool started = false;
};

bool IsUtf8(const char* s) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    while (*u) {
        int n = *u < 0x80 ? 1 : (*u & 0xE0) == 0xC0 && *u >= 0xC2 ? 2 : (*u & 0xF0) == 0xE0 ? 3
                : (*u & 0xF8) == 0xF0 && *u <= 0xF4                ? 4
                                                                   : 0;
        if (!n) return false;
        // A sequence cut short is caught here: the terminating 0 is no continuation byte, so the
        // check stops before reading past the end.
        for (int i = 1; i < n; ++i)
            if ((u[i] & 0xC0) != 0x80) return false;
        u += n;
    }
    return true;
}

// Resolves a path as given (relative to the working folder), else relative to
// the data folder.
bool Resolve(const std::string& path, std::string& out, struct stat& st) {
    if (!path.empty() && stat(path.c_str(), &st) == 0) {
        out = path;
        return true;
    }
    // An absolute path gets no second try under the data folder.
    if (path.empty() || path[0] == '/') return false;
    char joined[4096];
    if (MacFolders::GetDataFolderItemPath(path.c_str(), joined, sizeof(joined)) != 0) return false;
    if (stat(joined, &st) != 0) return false;
    out = joined;
    return true;
}

// Writes nothing when the name and its terminator do not fit, and leaves the size fields alone.
bool Fill(WIN32_FIND_DATAA* data, const std::string& name, bool folder, uint64_t modified) {
    if (name.size() >= sizeof(data->cFileName)) return false;
    data->dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    memcpy(data->cFileName, name.c_str(), name.size() + 1);
    // The two halves hold whole seconds since 1904, not Windows file-time units: midnight UTC on 1
    // January 1970 gives low 2082844800, high 0.
    data->ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(modified & 0xFFFFFFFFu);
    data->ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(modified >> 32);
    return true;
}

// "saves/slot1/" gives "slot1"; "/" alone gives an empty name.
std::string LastComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool EndsWithIgnoringCase(const std::string& name, const std::string& ext) {
    // The length test comes first, since a shorter name would put the compare pointer before its
    // start.
    return name.size() >= ext.size() && strncasecmp(name.c_str() + name.size() - ext.size(), ext.c_str(), ext.size()) == 0;
}

HANDLE SingleItem(const std::string& path, WIN32_FIND_DATAA* data) {
    std::string resolved;
    struct stat st;
    if (!Resolve(path, resolved, st)) return INVALID_HANDLE_VALUE;
    // Times before 1970 count as 1970, because a negative value would wrap when made unsigned.
    uint64_t modified = static_cast<uint64_t>(st.st_mtime < 0 ? 0 : st.st_mtime) + kEpoch1904;
    // Filling comes before the allocation, so a name that is too long leaves no handle to free.
    if (!Fill(data, LastComponent(path), S_ISDIR(st.st_mode), modified)) return INVALID_HANDLE_VALUE;
    uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    FFData* handle = new FFData();
    handle->mode = 0;
    return handle;
}

}  // namespace

HANDLE FindFirstFileA(const char* path, WIN32_FIND_DATAA* data) {
    if (!path || !data) return INVALID_HANDLE_VALUE;
    std::string clean = path;
    for (char& c : clean)
        if (c == '\\') c = '/';
    memset(data, 0, sizeof(*data));

    int mode;
    size_t wildcard;
    // "*.*" must be tested before "*.", which it contains; otherwise it would be taken for an
    // extension filter.
    if ((wildcard = clean.find("*.*")) != std::string::npos) {
        mode = 1;
    } else if ((wildcard = clean.find("*.")) != std::string::npos) {
        mode = 2;
    } else if (clean == "*") {
        mode = 1;
        wildcard = 0;
    } else {
        return SingleItem(clean, data);
    }

    std::string folder = ".";
    size_t slash = clean.find_last_of('/');
    if (slash != std::string::npos) folder = slash == 0 ? "/" : clean.substr(0, slash);
    std::string resolved;
    struct stat st;
    // A folder part that is missing or is a file lists nothing.
    if (!Resolve(folder, resolved, st) || !S_ISDIR(st.st_mode)) return INVALID_HANDLE_VALUE;
    DIR* dir = opendir(resolved.c_str());
    if (!dir) return INVALID_HANDLE_VALUE;

    FFData* handle = new FFData();
    handle->mode = mode;
    handle->pattern = clean.substr(wildcard);
    while (dirent* e = readdir(dir)) {
        // Drops "." and ".." along with every hidden entry.
        if (e->d_name[0] == '.') continue;
        // Names the find data cannot hold, or that are no text, are skipped.
        if (strlen(e->d_name) >= MAX_PATH || !IsUtf8(e->d_name)) continue;
        std::string item = resolved + "/" + e->d_name;
        struct stat is;
        // stat follows symbolic links, so a link whose target is gone is left out.
        if (stat(item.c_str(), &is) != 0) continue;
        uint64_t modified = static_cast<uint64_t>(is.st_mtime < 0 ? 0 : is.st_mtime) + kEpoch1904;
        handle->items.push_back(FFItem{e->d_name, modified, S_ISDIR(is.st_mode)});
    }
    closedir(dir);
    // The first result goes through the same filter as later ones. If nothing matches, the handle
    // is deleted here and the caller has nothing to close.
    if (FindNextFileA(handle, data)) return handle;
    delete handle;
    return INVALID_HANDLE_VALUE;
}

BOOL FindNextFileA(HANDLE h, WIN32_FIND_DATAA* data) {
    if (!h || h == INVALID_HANDLE_VALUE || !data) return FALSE;
    FFData* handle = static_cast<FFData*>(h);
    // FindFirstFileA already delivered the single item.
    if (handle->mode == 0) return FALSE;
    for (;;) {
        if (!handle->started) {
            handle->started = true;
            handle->cursor = 0;
        } else {
            ++handle->cursor;
        }
        if (handle->cursor >= handle->items.size()) return FALSE;
        const FFItem& item = handle->items[handle->cursor];
        // Folders pass whatever their name; only files are held to the extension.
        if (handle->mode == 2 && !item.folder) {
            // Only the part from the last dot counts: "*.tar.gz" compares ".gz", so "A.GZ"
            // matches.
            size_t dot = handle->pattern.find_last_of('.');
            if (dot == std::string::npos) return FALSE;
            if (!EndsWithIgnoringCase(item.name, handle->pattern.substr(dot))) continue;
        }
        return Fill(data, item.name, item.folder, item.modified) ? TRUE : FALSE;
    }
}

// Call once per handle, which is dangling afterwards.
BOOL FindClose(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return FALSE;
    delete static_cast<FFData*>(h);
    return TRUE;
}
