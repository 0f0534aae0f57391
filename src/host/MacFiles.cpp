/*
 * Wraps the POSIX file calls so that paths with backslashes work, fills FSRef and FSSpec records,
 * deletes folder trees and maps files read-only. The wrappers pass their path through Clean, which
 * copies it into a fixed buffer or fails with errno set, as a system call would. CMMapFile holds
 * its descriptor and mapping from Open to Close, and pointers from GetPtr are good only in
 * between.
 */
#include "host/MacFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The cleaned path in a 1024-byte buffer; false when it does not fit.
bool Clean(const char* in, char (&out)[MacFiles::kPathSize]) {
    // The >= keeps room for the closing zero: 1023 characters fit, 1024 do not.
    if (!in || strlen(in) >= sizeof(out)) {
        errno = in ? ENAMETOOLONG : EINVAL;
        return false;
    }
    MacFiles::CleanPath(in, out, false);
    return true;
}

// Empties a folder; false at the first failure.
bool Empty(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool ok = true;
    while (dirent* e = readdir(dir)) {
        // Following these two entries would recurse without end or climb into the parent.
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        std::string item = folder + "/" + e->d_name;
        struct stat st;
        // lstat sees a symbolic link as a link, so it is unlinked below and its target is not
        // entered.
        if (::lstat(item.c_str(), &st) != 0) {
            ok = false;
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            // A locked (read-only) folder is unlocked first.
            if (!(st.st_mode & S_IWUSR)) chmod(item.c_str(), st.st_mode | S_IRWXU);
            if (!Empty(item) || rmdir(item.c_str()) != 0) {
                ok = false;
                break;
            }
        } else if (::unlink(item.c_str()) != 0) {
            // Failures leave by break, not return, so that closedir still runs.
            ok = false;
            break;
        }
    }
    closedir(dir);
    return ok;
}

}  // namespace

namespace MacFiles {

void CleanPath(const char* in, char* out, bool hfs) {
    if (!out) return;
    if (!in) {
        out[0] = 0;
        return;
    }
    size_t i = 0;
    // Each character is written at the index it was read from, so in and out may be the same
    // buffer. The length never changes; out needs room for all of in plus the closing zero.
    for (; in[i]; ++i) out[i] = in[i] == '\\' ? (hfs ? ':' : '/') : in[i];
    out[i] = 0;
}

void CleanPath(char* path, bool hfs) { CleanPath(path, path, hfs); }

void CleanDuplicates(const char* in, char* out) {
    if (!out) return;
    size_t n = 0;
    for (size_t i = 0; in && in[i]; ++i) {
        char c = in[i];
        // Only a repeat of the same separator is dropped: "a//b" becomes "a/b", while a slash
        // followed by a backslash stays as it is.
        if ((c == '/' || c == '\\') && n > 0 && out[n - 1] == c) continue;
        out[n++] = c;
    }
    out[n] = 0;
}

int lstat(const char* path, struct stat* st) {
    char p[kPathSize];
    return Clean(path, p) ? ::lstat(p, st) : -1;
}

FILE* fopen(const char* path, const char* mode) {
    char p[kPathSize];
    return Clean(path, p) ? ::fopen(p, mode) : nullptr;
}

int unlink(const char* path) {
    char p[kPathSize];
    return Clean(path, p) ? ::unlink(p) : -1;
}

int access(const char* path, int mode) {
    char p[kPathSize];
    return Clean(path, p) ? ::access(p, mode) : -1;
}

int mkdir(const char* path, mode_t mode) {
    char p[kPathSize];
    return Clean(path, p) ? ::mkdir(p, mode) : -1;
}

int MakeRef(const char* path, FSRef& ref) {
    char p[kPathSize];
    if (!Clean(path, p) || !*p) return -43;
    char resolved[PATH_MAX];
    // realpath needs an existing item and resolves links, so the reference holds an absolute path.
    if (!realpath(p, resolved) || strlen(resolved) >= sizeof(ref.path)) return -43;
    memcpy(ref.path, resolved, strlen(resolved) + 1);
    return 0;
}

int PathToFSSpec(const char* path, FSSpec& record) {
    char p[kPathSize];
    if (!Clean(path, p) || !*p) return -50;
    std::string s = p;
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    size_t slash = s.find_last_of('/');
    // "data/maps/" has lost its end slash by now and splits into "data" and "maps"; "/maps" gives
    // "/" and a bare "maps" gives ".".
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : s.substr(0, slash));
    std::string name = slash == std::string::npos ? s : s.substr(slash + 1);
    struct stat st;
    if (name.size() >= sizeof(record.name)) return -37;  // bad name
    // Only the folder has to exist; the last part may name a file not yet created.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -120;  // folder not found
    // Device and inode numbers serve as volume and folder IDs, cut to the width of the fields.
    record.vRefNum = static_cast<int16_t>(st.st_dev);
    record.parID = static_cast<int32_t>(st.st_ino);
    memcpy(record.name, name.c_str(), name.size() + 1);
    return 0;
}

int RemoveDirectoryA(const char* path) {
    FSRef ref;
    int status = MakeRef(path, ref);
    if (status) return status;
    struct stat st;
    if (::lstat(ref.path, &st) != 0 || !S_ISDIR(st.st_mode)) return -50;
    // The status tells whether path named a folder; items that cannot be deleted do not change it.
    if (Empty(ref.path)) rmdir(ref.path);
    return 0;
}

}  // namespace MacFiles

bool CMMapFile::Open(const char* path) {
    Close();
    struct stat st;
    // Lengths and offsets are 32-bit, hence the size limit. lstat reports links as links, so they
    // are refused too.
    if (MacFiles::lstat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 0xFFFFFFFFll) return false;
    char p[MacFiles::kPathSize];
    // The lstat wrapper above has already refused null and overlong paths, so the copy fits.
    MacFiles::CleanPath(path, p, false);
    int fd = ::open(p, O_RDONLY);
    if (fd < 0) return false;
    mFile = fd;
    mLength = static_cast<uint32_t>(st.st_size);
    // The descriptor stays in mFile on this path and is closed by the next Close.
    if (mLength == 0) return false;  // nothing to map
    void* address = mmap(nullptr, mLength, PROT_READ, MAP_PRIVATE, fd, 0);
    if (address == MAP_FAILED) return false;
    mAddress = address;
    return true;
}

void CMMapFile::Close() {
    // The all-ones address marks "no mapping", and 0 in mFile marks "no file", so Close can be
    // repeated.
    if (mAddress != reinterpret_cast<void*>(~uintptr_t(0))) munmap(mAddress, mLength);
    if (mFile > 0) close(mFile);
    mFile = 0;
    mLength = 0;
    mAddress = reinterpret_cast<void*>(~uintptr_t(0));
}

const void* CMMapFile::GetPtr(uint32_t offset) const {
    // Only the start is checked: a 100-byte file accepts offset 99, and the caller must not read
    // past the end.
    if (mAddress == reinterpret_cast<void*>(~uintptr_t(0)) || offset >= mLength) return nullptr;
    return static_cast<const char*>(mAddress) + offset;
}
