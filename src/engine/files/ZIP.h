// The data-archive reader: a ZIP file of stored (uncompressed) entries, kept
// open for reading for the whole run and indexed once against the file
// table's paths. Entry ids are the file table's ids. Read positions belong to
// the caller (each open handle keeps its own), so two readers of one entry
// never disturb each other.
#pragma once

#include <cstdint>
#include <cstdio>
#include <sys/types.h>

#include "host/win32/MacWin32.h"

// Little-endian values read byte by byte (0 for bytes past the end).
uint16_t ReadShort(FILE* file);
uint32_t ReadLong(FILE* file);

class zip {
public:
    static constexpr uint32_t kEndSignature = 0x06054b50;      // standard end of central directory
    static constexpr uint32_t kClosedSignature = 0x522e5851;   // "QX.R", written at close
    static constexpr uint32_t kCentralSignature = 0x02014b50;
    static constexpr uint32_t kLocalSignature = 0x04034b50;
    static constexpr unsigned kEndRecordSize = 22;
    static constexpr unsigned kCentralRecordSize = 46;
    static constexpr unsigned kLocalHeaderSize = 30;

    // Opens and indexes the archive at path for the file table's paths
    // (count = number of ids + 1; null paths are skipped). A missing,
    // unrecognised or damaged archive leaves a message in error; whatever was
    // indexed before damage stays usable.
    zip(const char* path, char** paths, unsigned count);
    // Closes the archive; when its end record carried the standard signature,
    // rewrites those 4 bytes to "QX.R".
    ~zip();
    zip(const zip&) = delete;
    zip& operator=(const zip&) = delete;

    bool IsOpen() const { return archive != nullptr; }
    // The id when the archive is open and holds an entry for it, else 0.
    int fopen(int id);
    // Moves *position to offset from the start (0), *position (1) or the
    // entry's end (2); -1 and *position unchanged for another whence or a
    // target outside 0..size.
    int fseek(int id, unsigned long* position, long offset, int whence);
    // Reads up to n bytes of the entry at *position, advancing it; returns
    // the count read (never past the entry's end).
    unsigned fread(int id, unsigned long* position, void* buffer, unsigned long n);
    // The entry's size in bytes, -1 when absent.
    long size(int id) const;
    // Where the entry's data starts in the archive, -1 when absent (tests).
    long start(int id) const;

    struct Entry {
        uint32_t start;  // offset of the data in the archive
        uint32_t size;   // bytes
        bool present;
    };

    // The fixed part of the central-directory record being examined.
    struct CentralRecord {
        uint32_t signature;
        uint16_t versionMadeBy, versionNeeded, flags, method, time, date;
        uint32_t crc, compressedSize, uncompressedSize;
        uint16_t nameLength, extraLength, commentLength, diskStart, internalAttributes;
        uint32_t externalAttributes, localHeaderOffset;
    };

    CentralRecord central;
    uint32_t endSignature;
    uint16_t diskNumber, directoryDisk, diskEntries, totalEntries;
    uint32_t directorySize, directoryOffset;
    uint16_t commentLength = 0;  // the archive comment after the end record
    char archivePath[1024];
    FILE* archive;
    long cachedPosition;  // where the archive stream stands, -1 when unknown
    CRITICAL_SECTION lock;
    Entry* entries;
    unsigned entryCount;
    char error[1024];

private:
    void Index(char** paths, unsigned count);
    bool ReadEndRecord(long fileSize);
    bool LocalDataStart(const CentralRecord& record, long limit, uint32_t* dataStart);
    void RewriteEndSignature();
    void Message(const char* format, ...);

    char resolvedPath[4096];  // absolute, so the rewrite finds the file after a change of folder
    dev_t device;
    ino_t inode;
    long endRecordOffset;
};
