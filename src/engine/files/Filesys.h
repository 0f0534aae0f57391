// The file table: every data file is named by a label, mapped to a small file
// id and a relative path by the main XML file "Zantrio.xml". Opening an id
// tries the loose file at its path first and, only when that fails, the entry
// of the same path in the data archive (class zip, a ZIP of stored entries).
// Callers read, seek, tell, measure and close without knowing which they got.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class TiXmlDocument;
class zip;

// An open data file: a loose file's stream, or an archive entry (its file id)
// with this handle's own read position. Exactly one of the two is set.
struct FileHandle {
    FILE* file;              // loose file, else null
    int entry;               // archive entry id (the file id), else 0
    unsigned long position;  // read position inside the archive entry
};

class filesys {
public:
    // Ids run 1..kMaxFiles; slot 0 stays empty.
    static constexpr unsigned kMaxFiles = 9999;

    filesys();
    ~filesys();
    filesys(const filesys&) = delete;
    filesys& operator=(const filesys&) = delete;

    // Reads the main XML file at path and builds the table, then opens the
    // data archive named by the root's "dat_path". A missing or unrecognised
    // archive does not fail; a bad XML file, a file without a root element or
    // more than kMaxFiles files does (false, with the message).
    bool Init(const char* path);
    // Frees the table and closes the archive (which rewrites its end-record
    // signature). Safe to call more than once.
    void Release();

    // The lowest id whose label is exactly label; 0 (with "File <%s> not
    // found") when none; 0 without a message for a null label.
    unsigned long GetFileId(const char* label);

    // Opens the loose file, else the archive entry, and makes the handle the
    // current one. On failure: null, nothing left open, no current handle, and
    // "File <%s> not found, file ID = %i.".
    FileHandle* Open(unsigned long id);
    // Why the last Open failed, in a few words ("not a regular file", "a
    // folder, not a file", "not found" ...); "" after one that succeeded.
    const char* OpenFault() const { return openFault; }

    // Every call below given a null handle uses the current handle; without
    // one it says "Open file first." and returns 0 / -1 / nothing.

    // Reads up to min(n, capacity) bytes into buffer (which holds capacity
    // bytes); returns the count read.
    unsigned long Read(void* buffer, unsigned long capacity, unsigned long n, FileHandle* handle = nullptr);
    // whence as stdio (SEEK_SET 0, SEEK_CUR 1, SEEK_END 2); 0 or -1. An
    // archive entry refuses targets outside 0..size.
    int Seek(long offset, int whence, FileHandle* handle = nullptr);
    long Tell(FileHandle* handle = nullptr);
    long GetLength(FileHandle* handle = nullptr);
    // Closes the file, clears the current handle if it is this one, frees it.
    void Close(FileHandle* handle = nullptr);

    // Reads the whole file. Without a buffer it allocates length + 1 bytes
    // with a NUL after the data (free with delete[]); with a buffer the file
    // must fit in capacity bytes. Null when the file is missing, unreadable
    // or too large for the buffer. Stores the length when asked.
    char* Load(int id, char* buffer = nullptr, long* length = nullptr, unsigned long capacity = 0);
    // Loads the file and parses it into document; false with "%s(%i,%i): %s"
    // (path, row, column, parser text) on a parse error, or with Load's
    // message when the file is missing.
    bool LoadXML(int id, TiXmlDocument* document);
    // Finds label, loads its file and parses it into document (XML_LOADED).
    // Otherwise message (capacity bytes) says why: for a parse error with a
    // prefix "<prefix>: (%i,%i): %s" (row and column from 1, the parser's
    // text), else the file table's own message (unknown label, missing or
    // unreadable file, "path(row,col): text").
    enum XmlLoad { XML_LOADED, XML_UNKNOWN_LABEL, XML_UNREADABLE, XML_PARSE_ERROR };
    XmlLoad LoadLabelXML(const char* label, TiXmlDocument* document, char* message, size_t capacity,
                         const char* parsePrefix = nullptr);

    // The path and label of an id (null when none or out of range).
    // Why the data archive could not be (wholly) indexed, "" when it was.
    const char* ArchiveError() const;
    const char* GetPath(unsigned long id) const;
    const char* GetLabel(unsigned long id) const;
    // Number of ids in the table (the highest id).
    unsigned long FileCount() const { return fileCount; }

    char* paths[kMaxFiles + 1];
    char* labels[kMaxFiles + 1];
    FileHandle* current;
    zip* archive;
    unsigned long fileCount;
    char error[1024];

private:
    char openFault[256];
    FileHandle* Resolve(FileHandle* handle);
    bool Fail(const char* format, ...);
};

extern filesys FILESYS;

// A random-access byte source that knows its length; every read is checked
// against it.
class ByteSource {
public:
    virtual ~ByteSource() {}
    virtual uint32_t Length() const = 0;
    // Reads exactly n bytes at offset; false (nothing promised about buffer)
    // when they are not all inside the source.
    virtual bool ReadAt(uint32_t offset, void* buffer, uint32_t n) = 0;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size);
    uint32_t Length() const override { return length_; }
    bool ReadAt(uint32_t offset, void* buffer, uint32_t n) override;

private:
    const uint8_t* data_;
    uint32_t length_;
};

// A file of the file table, open through a handle.
class FileSource : public ByteSource {
public:
    explicit FileSource(FileHandle* handle);
    uint32_t Length() const override { return length_; }
    bool ReadAt(uint32_t offset, void* buffer, uint32_t n) override;

private:
    FileHandle* handle_;
    uint32_t length_;
    uint32_t position_;  // where the handle stands, to skip needless seeks
};
