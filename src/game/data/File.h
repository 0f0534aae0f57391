// cFile: the small stdio wrapper the save files are read and written with.
//
// Reading knows the file's size, so loaders can check a count or a length
// against the bytes that are really left before they allocate anything.
// Writing never touches the target directly: the bytes go to a temporary file
// beside it, and only Commit() (flush, fsync, rename) puts them in place. A
// writer that is closed or destroyed without a successful Commit() removes its
// temporary file and leaves the old file exactly as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class cFile {
public:
    enum { kClosed = 0, kRead = 1, kWrite = 2 };

    cFile();
    cFile(const char* path, int type);
    ~cFile();

    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    // Type 1 opens for reading ("rb"), type 2 for writing (into a temporary
    // file beside path). A null or empty path, an object that is already
    // open or another type changes nothing. Returns the mode.
    int Open(const char* path, int type);

    // One transfer of count items of size bytes; true when all of them were
    // transferred. A failed write marks the file so Commit() refuses it.
    bool Read(void* buffer, size_t size, size_t count);
    bool Write(const void* buffer, size_t size, size_t count);

    int Flush();
    // Closes. For a writer this abandons the bytes written (see Commit).
    void Close();
    // Writer only: flushes, syncs and renames the temporary file over the
    // target. False (old file unchanged, temporary removed) when any write
    // failed or a step of the commit did.
    bool Commit();

    // Reading: bytes between the read position and the end of the file.
    long Remaining() const;
    // Reader: where the next read starts, and moving there (within the
    // file); -1 and false otherwise.
    long Tell() const;
    bool Seek(long offset);
    bool Failed() const { return failed; }
    const char* Path() const { return path; }

    // Little-endian 32-bit fields, the save files' only number format.
    bool ReadInt(int32_t& value);
    bool ReadFloat(float& value);
    bool WriteInt(int32_t value);
    bool WriteFloat(float value);

    // Tests: every write fails once this many bytes have been written in
    // total by all writers; -1 (the start value) means no limit.
    static void SetWriteLimit(long long bytes);

    int mode;
    FILE* file;
    char error[1024];

private:
    char* path;      // the target
    char* tempPath;  // writer: the temporary file beside it
    long size;       // reader: the file's size
    bool failed;
};

// Copies the file at path aside before the next save replaces it: to
// path + ".bad", or, when that is taken by an earlier copy, to the first free
// path + ".bad.N" (N from 2): an earlier copy is never replaced. A pipe, a
// device or a folder at path is moved there instead of copied. True when the
// copy is complete; keptAs (if given) receives the copy's path.
bool KeepDamagedFile(const char* path, std::string* keptAs = nullptr);

// Removes what interrupted saves left in folder: the temporary files of
// cFile writers for the given target names ("<name>.XXXXXX", also those of
// their ".bad" copies), regular files only. Returns how many were removed.
int RemoveStaleTemporaries(const char* folder, const char* const* names, int count);
