/*
 * Reads and writes the game's files so that a write replaces its target whole or not at all.
 * Written data goes to a temporary file beside the target, and only Commit renames it into place;
 * Close, which the destructor also calls, throws an uncommitted one away. Numbers are stored
 * lowest byte first on any machine. KeepDamagedFile puts a bad file aside using the same write
 * path, and RemoveStaleTemporaries deletes temporaries that an interrupted run left behind.
 */
#include "game/data/File.h"

#include "engine/files/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Copies aside one save file can have; past that a damaged file is left
// where it is (and the game does not overwrite it).
const int kMaxDamagedCopies = 99;

// The limit and the count are shared by all files; a negative limit means none. With a limit of
// 10, writes of 4, 4 and 4 bytes pass twice and fail the third time, as 12 is over 10.
long long sWriteLimit = -1;
long long sWritten = 0;

// The caller owns the copy and releases it with free.
char* Copy(const char* text) {
    size_t n = strlen(text);
    char* copy = static_cast<char*>(malloc(n + 1));
    memcpy(copy, text, n + 1);
    return copy;
}

// Opens a fresh temporary file in the target's folder, so the rename that
// commits it never crosses a file system.
FILE* OpenTemporary(const char* target, char** tempPath) {
    size_t n = strlen(target);
    // Seven characters of suffix and the closing zero make the 8 extra bytes.
    char* name = static_cast<char*>(malloc(n + 8));
    memcpy(name, target, n);
    memcpy(name + n, ".XXXXXX", 8);
    int fd = mkstemp(name);
    if (fd < 0) {
        free(name);
        return nullptr;
    }
    // mkstemp creates the file for its owner alone, and the rename would carry that mode over to
    // the target.
    fchmod(fd, 0644);
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(name);
        free(name);
        return nullptr;
    }
    *tempPath = name;
    return f;
}

}  // namespace

void cFile::SetWriteLimit(long long bytes) {
    sWriteLimit = bytes;
    sWritten = 0;
}

cFile::cFile() : mode(kClosed), file(nullptr), path(nullptr), tempPath(nullptr), size(0), failed(false) {
    error[0] = 0;
}

cFile::cFile(const char* p, int type) : cFile() { Open(p, type); }

cFile::~cFile() { Close(); }

int cFile::Open(const char* p, int type) {
    // A file that is already open stays as it is, and its present mode is returned, so a result
    // other than kClosed does not prove that this path was opened.
    if (!p || !*p || mode != kClosed) return mode;
    failed = false;
    if (type == kRead) {
        // Never blocks on a pipe or a device in the file's place.
        std::string why;
        file = OpenRegularFile(p, &why);
        if (!file) {
            snprintf(error, sizeof(error), "File <%s> is not a readable file: %s", p, why.c_str());
            return mode;
        }
        struct stat st;
        // Asked of the open file and not of the path, so the size belongs to what will be read
        // even if the path is replaced meanwhile.
        if (fstat(fileno(file), &st) != 0) {
            fclose(file);
            file = nullptr;
            snprintf(error, sizeof(error), "File <%s> is not a readable file", p);
            return mode;
        }
        size = static_cast<long>(st.st_size);
    } else if (type == kWrite) {
        file = OpenTemporary(p, &tempPath);
        if (!file) {
            snprintf(error, sizeof(error), "File <%s> cannot be written: %s", p, strerror(errno));
            return mode;
        }
    } else {
        return mode;
    }
    path = Copy(p);
    mode = type;
    return mode;
}

bool cFile::Read(void* buffer, size_t itemSize, size_t count) {
    if (mode != kRead || !file) return false;
    // True only when all items came. A short read has still moved the position and may have filled
    // part of the buffer.
    return fread(buffer, itemSize, count, file) == count;
}

bool cFile::Write(const void* buffer, size_t itemSize, size_t count) {
    // A failure sticks: later writes are refused and Commit fails, so a file with a gap never
    // replaces the target.
    if (mode != kWrite || !file || failed) return false;
    if (sWriteLimit >= 0) {
        long long bytes = static_cast<long long>(itemSize) * static_cast<long long>(count);
        if (sWritten + bytes > sWriteLimit) {
            failed = true;
            snprintf(error, sizeof(error), "File <%s> could not be written", path);
            return false;
        }
        sWritten += bytes;
    }
    if (fwrite(buffer, itemSize, count, file) != count) {
        failed = true;
        snprintf(error, sizeof(error), "File <%s> could not be written: %s", path, strerror(errno));
        return false;
    }
    return true;
}

int cFile::Flush() { return file ? fflush(file) : EOF; }

void cFile::Close() {
    if (file) fclose(file);
    file = nullptr;
    // A temporary path still set here means nothing was committed; the target has not been
    // touched.
    if (tempPath) {
        unlink(tempPath);
        free(tempPath);
        tempPath = nullptr;
    }
    free(path);
    path = nullptr;
    mode = kClosed;
    size = 0;
}

bool cFile::Commit() {
    if (mode != kWrite || !file) return false;
    bool ok = !failed;
    if (ok && fflush(file) != 0) ok = false;
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (ok && fsync(fileno(file)) != 0) ok = false;
    // Closed even after a failure, so the handle is not lost, and its result counts because
    // closing can report a late write error.
    int closed = fclose(file);
    file = nullptr;
    if (ok && closed != 0) ok = false;
    if (ok && rename(tempPath, path) != 0) ok = false;
    if (ok) {
        free(tempPath);
        tempPath = nullptr;
        // Make the rename itself durable.
        char folder[1024];
        snprintf(folder, sizeof(folder), "%s", path);
        char* slash = strrchr(folder, '/');
        if (slash) {
            // Cuts the path down to its folder: "data/a.sav" gives "data", while "/a.sav" keeps
            // its slash and gives "/".
            slash[slash == folder ? 1 : 0] = 0;
            int fd = open(folder, O_RDONLY | O_DIRECTORY);
            if (fd >= 0) {
                fsync(fd);
                close(fd);
            }
        }
    } else if (!error[0] || !failed) {
        // Covers trouble in flushing, syncing, closing or renaming; a failed Write keeps the
        // message it left.
        snprintf(error, sizeof(error), "File <%s> could not be saved: %s", path, strerror(errno));
    }
    Close();
    return ok;
}

long cFile::Remaining() const {
    if (mode != kRead || !file) return 0;
    long at = ftell(file);
    // With 100 bytes and the position at 40 this gives 60; a position that is unknown or past the
    // end gives 0.
    return at < 0 || at > size ? 0 : size - at;
}

long cFile::Tell() const { return mode == kRead && file ? ftell(file) : -1; }

bool cFile::Seek(long offset) {
    // An offset equal to the size is allowed and leaves nothing to read.
    if (mode != kRead || !file || offset < 0 || offset > size) return false;
    return fseek(file, offset, SEEK_SET) == 0;
}

bool cFile::ReadInt(int32_t& value) {
    unsigned char b[4];
    if (!Read(b, 4, 1)) return false;
    // Bytes 44, 1, 0, 0 give 44 + 256 = 300. Each byte is widened to unsigned first, because a top
    // byte of 128 or more shifted by 24 would not fit a signed int. On a failed read the value is
    // left alone.
    value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool cFile::ReadFloat(float& value) {
    int32_t bits;
    if (!ReadInt(bits)) return false;
    // Copies the bit pattern and converts nothing, so a float comes back exactly as WriteFloat
    // stored it.
    memcpy(&value, &bits, 4);
    return true;
}

bool cFile::WriteInt(int32_t value) {
    uint32_t u = static_cast<uint32_t>(value);
    unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return Write(b, 4, 1);
}

bool cFile::WriteFloat(float value) {
    int32_t bits;
    memcpy(&bits, &value, 4);
    return WriteInt(bits);
}

bool KeepDamagedFile(const char* p, std::string* keptAs) {
    if (!p || !*p) return false;
    struct stat st;
    // lstat looks at a link itself, so in the loop below even a link that leads nowhere counts as
    // a taken name.
    if (lstat(p, &st) != 0) return false;
    // The first name no earlier copy holds.
    std::string target = std::string(p) + ".bad";
    // Tries ".bad", then ".bad.2" up to ".bad.99", which makes 99 copies; when all are taken the
    // file stays where it is.
    for (int n = 2; lstat(target.c_str(), &st) == 0; ++n) {
        if (n > kMaxDamagedCopies) return false;
        target = std::string(p) + ".bad." + std::to_string(n);
    }
    if (target.size() >= 1024) return false;
    std::string why;
    // The test below compares the reason word for word, so it depends on the exact texts
    // OpenRegularFile gives.
    FILE* in = OpenRegularFile(p, &why);
    if (!in) {
        // A pipe, a device or a folder cannot be copied (reading a pipe
        // would wait for a writer): it is moved aside as it is.
        if ((why != "not a regular file" && why != "a folder, not a file") || rename(p, target.c_str()) != 0)
            return false;
        if (keptAs) *keptAs = target;
        return true;
    }
    // A regular file is copied and the original stays. If the copy fails, the destructor removes
    // its temporary.
    cFile out(target.c_str(), cFile::kWrite);
    char buffer[8192];
    size_t n;
    bool ok = out.mode == cFile::kWrite;
    while (ok && (n = fread(buffer, 1, sizeof(buffer), in)) > 0) ok = out.Write(buffer, 1, n);
    // fread returns 0 at the end and on an error alike; only this tells a whole copy from one cut
    // short.
    if (ferror(in)) ok = false;
    fclose(in);
    ok = ok && out.Commit();
    if (ok && keptAs) *keptAs = target;
    return ok;
}

namespace {

// mkstemp's six characters.
bool IsTemporarySuffix(const char* s) {
    if (strlen(s) != 6) return false;
    for (const char* c = s; *c; ++c)
        if (!isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// "<name>.XXXXXX", "<name>.bad.XXXXXX" or "<name>.bad.N.XXXXXX".
bool IsTemporaryOf(const char* entry, const char* name) {
    size_t n = strlen(name);
    if (strncmp(entry, name, n) != 0 || entry[n] != '.') return false;
    const char* rest = entry + n + 1;
    if (IsTemporarySuffix(rest)) return true;
    // For "a.sav.bad.2.x1Y2z3" the rest is "bad.2.x1Y2z3": past "bad." come the digit, a dot and
    // six characters, so it matches. The kept copy "a.sav.bad.2" has nothing after its digits and
    // does not.
    if (strncmp(rest, "bad.", 4) != 0) return false;
    rest += 4;
    if (IsTemporarySuffix(rest)) return true;
    const char* digits = rest;
    while (*rest >= '0' && *rest <= '9') ++rest;
    return rest > digits && *rest == '.' && IsTemporarySuffix(rest + 1);
}

}  // namespace

// The names are plain file names without a folder, and an empty or null folder means the current
// one. A temporary still being written matches too, so this has to run while no file in the folder
// is open for writing.
int RemoveStaleTemporaries(const char* folder, const char* const* names, int count) {
    std::string base = folder && *folder ? folder : ".";
    DIR* dir = opendir(base.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* e = readdir(dir)) {
        bool ours = false;
        for (int i = 0; i < count && !ours; ++i) ours = names[i] && IsTemporaryOf(e->d_name, names[i]);
        if (!ours) continue;
        std::string path = base + "/" + e->d_name;
        struct stat st;
        // Only regular files go: a link or folder with a matching name stays, and a file that
        // cannot be removed is not counted.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}
