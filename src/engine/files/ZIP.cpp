/*
 * Indexes a ZIP archive of stored entries against the file table and reads them by file id through
 * one shared stream. The constructor finds the end record, loads the central directory and matches
 * names to paths without regard to case, filling entries with data offsets and sizes. After that
 * fopen, size, start and fseek only consult the index; fread alone touches the stream, under the
 * lock. Read positions belong to the callers, so several handles may read the same entry
 * independently. The destructor closes the stream before it rewrites the end-record signature on
 * disk.
 */
#include "engine/files/ZIP.h"

#include "engine/files/SafeFile.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

// The low byte comes first: 0x34 then 0x12 give 0x1234. The end of the file yields 0, which a
// caller cannot tell from a stored zero.
uint16_t ReadShort(FILE* file) {
    int lo = fgetc(file);
    int hi = fgetc(file);
    if (lo == EOF || hi == EOF) return 0;
    return static_cast<uint16_t>(lo | (hi << 8));
}

// Two separate statements fix the order of the reads; inside one expression the halves could be
// read in either order.
uint32_t ReadLong(FILE* file) {
    uint32_t lo = ReadShort(file);
    uint32_t hi = ReadShort(file);
    return lo | (hi << 16);
}

namespace {

uint16_t Short(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// overflow a signed int.
uint32_t Long(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Decodes byte by byte, so p needs no alignment. The last field ends at offset 46, and the caller
// has to make sure that many bytes are there.
zip::CentralRecord ParseCentral(const unsigned char* p) {
    zip::CentralRecord r;
    r.signature = Long(p);
    r.versionMadeBy = Short(p + 4);
    r.versionNeeded = Short(p + 6);
    r.flags = Short(p + 8);
    r.method = Short(p + 10);
    r.time = Short(p + 12);
    r.date = Short(p + 14);
    r.crc = Long(p + 16);
    r.compressedSize = Long(p + 20);
    r.uncompressedSize = Long(p + 24);
    r.nameLength = Short(p + 28);
    r.extraLength = Short(p + 30);
    r.commentLength = Short(p + 32);
    r.diskStart = Short(p + 34);
    r.internalAttributes = Short(p + 36);
    r.externalAttributes = Long(p + 38);
    r.localHeaderOffset = Long(p + 42);
    return r;
}

std::string Lowered(const char* text, size_t n) {
    std::string out(text, n);
    // The cast matters for names with bytes above 127: tolower is undefined for negative values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Failure is reported through error, with archive left null; every lookup then answers that the
// entry is absent. The paths are used only while indexing.
zip::zip(const char* path, char** paths, unsigned count)
    : central(), endSignature(0), diskNumber(0), directoryDisk(0), diskEntries(0), totalEntries(0),
      directorySize(0), directoryOffset(0), archivePath(), archive(nullptr), cachedPosition(-1), entries(nullptr),
      entryCount(count), error(), resolvedPath(), device(0), inode(0), endRecordOffset(0) {
    // Comes before any early return, as the destructor deletes the lock in every case.
    InitializeCriticalSection(&lock);
    // The trailing parentheses zero the entries, so an id is absent until Index fills it in.
    entries = new Entry[count ? count : 1]();
    if (!path) path = "";
    // A path that does not fit is refused, since a cut one could name another file.
    if (strlen(path) >= sizeof(archivePath)) {
        Message("File <%s> not found.", path);
        return;
    }
    snprintf(archivePath, sizeof(archivePath), "%s", path);
    std::string why;
    archive = OpenRegularFile(path, &why);
    if (!archive) {
        if (why == "not found")
            Message("File <%s> not found.", path);
        else
            Message("File <%s> cannot be read: %s.", path, why.c_str());
        return;
    }
    struct stat info;
    if (fstat(fileno(archive), &info) != 0 || !S_ISREG(info.st_mode) || !ReadEndRecord(info.st_size)) {
        fclose(archive);
        archive = nullptr;
        Message("File <%s> is an unrecognized zip.", path);
        return;
    }
    // All-ones values in these fields are the format's sign that the real numbers stand in a zip64
    // record. Closing the archive here also keeps the destructor from rewriting the file.
    if (totalEntries == 0xFFFF || directoryOffset == 0xFFFFFFFFu || directorySize == 0xFFFFFFFFu) {
        fclose(archive);
        archive = nullptr;
        Message("File <%s> is a zip64 archive; only plain stored archives are read.", path);
        return;
    }
    // Device and inode identify this very file when the signature is rewritten at the end.
    device = info.st_dev;
    inode = info.st_ino;
    char resolved[PATH_MAX];
    // An absolute path still leads to the file if the working directory changes before the
    // destructor runs. If it cannot be resolved, the path is kept as given.
    snprintf(resolvedPath, sizeof(resolvedPath), "%s", realpath(path, resolved) ? resolved : path);
    Index(paths, count);
    // Records where indexing left the stream. A failed ftell gives -1, which matches no target and
    // so forces a seek on the first read.
    cachedPosition = ftell(archive);
}

zip::~zip() {
    if (archive) {
        fclose(archive);
        archive = nullptr;
        // An archive that already carried kClosedSignature is left as it is.
        if (endSignature == kEndSignature) RewriteEndSignature();
    }
    delete[] entries;
    entries = nullptr;
    DeleteCriticalSection(&lock);
}

void zip::Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(error, sizeof(error), format, args);
    va_end(args);
}

bool zip::ReadEndRecord(long fileSize) {
    if (fileSize < static_cast<long>(kEndRecordSize)) return false;
    // The end record is last but for an archive comment of up to 65535
    // bytes, which common tools allow: search back for a signature whose
    // comment length reaches exactly to the end of the file.
    long window = std::min<long>(fileSize, kEndRecordSize + 65535);
    std::vector<unsigned char> tail(static_cast<size_t>(window));
    if (::fseek(archive, fileSize - window, SEEK_SET) != 0 || ::fread(tail.data(), 1, tail.size(), archive) != tail.size())
        return false;
    // Runs from the end backwards, so of several matching records the one nearest the end of the
    // file wins.
    for (long at = window - static_cast<long>(kEndRecordSize); at >= 0; --at) {
        const unsigned char* record = tail.data() + at;
        uint32_t signature = Long(record);
        if (signature != kEndSignature && signature != kClosedSignature) continue;
        // A record that ends the file is taken whatever its comment field
        // says, as it always was; one further back only when its comment
        // fills the rest.
        bool last = at + static_cast<long>(kEndRecordSize) == window;
        if (!last && at + static_cast<long>(kEndRecordSize) + Short(record + 20) != window) continue;
        // Converts an index in the window to a file offset. With 100000 bytes and a 22-byte record
        // the window is 65557 bytes, and a record at 65535 in it stands at 34443 + 65535 = 99978.
        endRecordOffset = fileSize - window + at;
        endSignature = signature;
        diskNumber = Short(record + 4);
        directoryDisk = Short(record + 6);
        diskEntries = Short(record + 8);
        totalEntries = Short(record + 10);
        directorySize = Long(record + 12);
        directoryOffset = Long(record + 16);
        // A final record counts as having no comment whatever its field says, so that the size
        // check in RewriteEndSignature adds up.
        commentLength = last ? 0 : Short(record + 20);
        return true;
    }
    return false;
}

// The data start comes from the local header's own name and extra lengths:
// writers such as Info-ZIP put different extra fields in the two headers.
bool zip::LocalDataStart(const CentralRecord& record, long limit, uint32_t* dataStart) {
    // 64-bit sums cannot wrap, whatever 32-bit offset and size the record claims.
    uint64_t offset = record.localHeaderOffset;
    if (offset + kLocalHeaderSize > static_cast<uint64_t>(limit)) return false;
    unsigned char header[kLocalHeaderSize];
    if (::fseek(archive, static_cast<long>(offset), SEEK_SET) != 0 ||
        ::fread(header, 1, sizeof(header), archive) != sizeof(header))
        return false;
    if (Long(header) != kLocalSignature) return false;
    // An offset of 100 with a 30-byte header, an 8-byte name and 4 extra bytes puts the data at
    // 142.
    uint64_t start = offset + kLocalHeaderSize + Short(header + 26) + Short(header + 28);
    // The whole entry has to end by limit, which Index sets to the directory's offset; fread
    // relies on this and does not check the file size again.
    if (start + record.uncompressedSize > static_cast<uint64_t>(limit)) return false;
    *dataStart = static_cast<uint32_t>(start);
    return true;
}

void zip::Index(char** paths, unsigned count) {
    // Multi-disk archives are not ours; the directory must lie between the
    // entries and the end record.
    if (diskNumber != 0 || directoryDisk != 0 || diskEntries != totalEntries ||
        static_cast<uint64_t>(directoryOffset) + directorySize > static_cast<uint64_t>(endRecordOffset)) {
        Message("File <%s> has a damaged directory.", archivePath);
        return;
    }
    // The check above has bounded directorySize by the end record's offset, so a false size cannot
    // ask for more memory than the file has bytes.
    std::vector<unsigned char> directory(directorySize);
    if (directorySize && (::fseek(archive, directoryOffset, SEEK_SET) != 0 ||
                          ::fread(directory.data(), 1, directorySize, archive) != directorySize)) {
        Message("File <%s> has a damaged directory.", archivePath);
        return;
    }

    // The file table's paths by their lower-case form; one path may serve
    // several ids.
    std::unordered_map<std::string, std::vector<unsigned>> ids;
    for (unsigned id = 0; paths && id < count; ++id)
        if (paths[id]) ids[Lowered(paths[id], strlen(paths[id]))].push_back(id);

    size_t at = 0;
    for (unsigned record = 0; record < totalEntries; ++record) {
        // at never passes directorySize, so this unsigned subtraction does not wrap. Damage found
        // midway stops the scan but keeps the entries indexed so far.
        if (directorySize - at < kCentralRecordSize) {
            Message("File <%s> has a damaged directory.", archivePath);
            return;
        }
        central = ParseCentral(directory.data() + at);
        size_t length = kCentralRecordSize + central.nameLength + central.extraLength + central.commentLength;
        // The variable part has to be inside the directory before the name bytes behind the fixed
        // part are read.
        if (central.signature != kCentralSignature || directorySize - at < length) {
            Message("File <%s> has a damaged directory.", archivePath);
            return;
        }
        // Stored, unencrypted files only; a zero CRC marks folders.
        bool used = central.method == 0 && (central.flags & 1) == 0 &&
                    central.compressedSize == central.uncompressedSize && central.crc != 0;
        // Unusable entries are reported only if the file table asks for them; others pass
        // silently. A later message replaces this one.
        if (!used && central.crc != 0) {
            auto wanted = ids.find(Lowered(reinterpret_cast<const char*>(directory.data() + at + kCentralRecordSize),
                                           central.nameLength));
            if (wanted != ids.end()) {
                std::string name(reinterpret_cast<const char*>(directory.data() + at + kCentralRecordSize),
                                 central.nameLength);
                Message("File <%s> holds <%s> compressed or encrypted; only stored entries are read.", archivePath,
                        name.c_str());
            }
        }
        if (used) {
            auto found = ids.find(Lowered(reinterpret_cast<const char*>(directory.data() + at + kCentralRecordSize),
                                          central.nameLength));
            uint32_t dataStart = 0;
            if (found != ids.end()) {
                if (LocalDataStart(central, directoryOffset, &dataStart)) {
                    // Every id sharing the path gets the same entry, and a later record of the
                    // same name overrides an earlier one.
                    for (unsigned id : found->second) entries[id] = Entry{dataStart, central.uncompressedSize, true};
                } else {
                    std::string name(reinterpret_cast<const char*>(directory.data() + at + kCentralRecordSize),
                                     central.nameLength);
                    Message("File <%s> has a damaged entry <%s>.", archivePath, name.c_str());
                }
            }
        }
        at += length;
    }
}

void zip::RewriteEndSignature() {
    // Only the very file we indexed, and only while its end record still
    // stands where it was.
    FILE* file = ::fopen(resolvedPath, "r+b");
    if (!file) return;
    struct stat info;
    unsigned char signature[4];
    // Identity, total size and the present signature all have to match, which leaves a replaced or
    // resized archive untouched. The second fseek returns to the signature and is also required by
    // stdio between a read and a write on one stream.
    if (fstat(fileno(file), &info) == 0 && info.st_dev == device && info.st_ino == inode &&
        info.st_size == endRecordOffset + static_cast<long>(kEndRecordSize) + commentLength &&
        ::fseek(file, endRecordOffset, SEEK_SET) == 0 && ::fread(signature, 1, 4, file) == 4 &&
        Long(signature) == kEndSignature && ::fseek(file, endRecordOffset, SEEK_SET) == 0) {
        fwrite("QX.R", 1, 4, file);
    }
    fclose(file);
}

// Opens nothing: the id serves as its own handle, and 0 means there is no such entry.
int zip::fopen(int id) {
    if (!archive || id <= 0 || static_cast<unsigned>(id) >= entryCount || !entries[id].present) return 0;
    return id;
}

long zip::size(int id) const {
    if (!archive || id <= 0 || static_cast<unsigned>(id) >= entryCount || !entries[id].present) return -1;
    return static_cast<long>(entries[id].size);
}

long zip::start(int id) const {
    if (!archive || id <= 0 || static_cast<unsigned>(id) >= entryCount || !entries[id].present) return -1;
    return static_cast<long>(entries[id].start);
}

// Moves only the caller's position; the shared stream is positioned later, in fread.
int zip::fseek(int id, unsigned long* position, long offset, int whence) {
    long entrySize = size(id);
    if (entrySize < 0 || !position) return -1;
    int64_t target;
    switch (whence) {
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = static_cast<int64_t>(*position) + offset; break;
        case SEEK_END: target = static_cast<int64_t>(entrySize) + offset; break;
        default: return -1;
    }
    // The end itself is allowed and reads nothing there. In an entry of 100 bytes, SEEK_END with
    // -10 gives 90, while +1 is refused and leaves the position as it was.
    if (target < 0 || target > entrySize) return -1;
    *position = static_cast<unsigned long>(target);
    return 0;
}

unsigned zip::fread(int id, unsigned long* position, void* buffer, unsigned long n) {
    long entrySize = size(id);
    if (entrySize < 0 || !position || !buffer || *position >= static_cast<unsigned long>(entrySize)) return 0;
    // Limits the read to the entry, so it cannot run into the next one: size 100, position 90 and
    // n 50 give 10 bytes.
    unsigned long count = static_cast<unsigned long>(entrySize) - *position;
    if (n < count) count = n;
    long target = static_cast<long>(entries[id].start + *position);

    // Seek, read and the update of cachedPosition have to happen as one step, or another thread
    // could move the stream in between.
    EnterCriticalSection(&lock);
    unsigned long got = 0;
    // Reading on from where the last read ended skips the seek, whichever handle made that read.
    if (cachedPosition == target || ::fseek(archive, target, SEEK_SET) == 0) {
        got = ::fread(buffer, 1, count, archive);
        cachedPosition = target + static_cast<long>(got);
        if (got < count) {
            // A short read leaves the stream's position in doubt.
            clearerr(archive);
            cachedPosition = -1;
        }
    } else {
        cachedPosition = -1;
    }
    LeaveCriticalSection(&lock);

    *position += got;
    return static_cast<unsigned>(got);
}
