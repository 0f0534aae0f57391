// File functions that take Windows-style paths (every backslash becomes
// "/"), file references, and a read-only memory-mapped file.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

// A reference to an existing item: its absolute path.
struct FSRef {
    char path[1024];
};
// An old-style file record: the folder's id and volume and the item name.
struct FSSpec {
    int16_t vRefNum;
    int32_t parID;
    char name[256];
};

namespace MacFiles {

// Paths of at most 1023 characters; longer ones are refused (-1 with
// ENAMETOOLONG from the wrappers).
const int kPathSize = 1024;

// Copies the path turning each backslash into "/" (":" with hfs); always
// terminates. The in-place form changes the caller's text.
void CleanPath(const char* in, char* out, bool hfs);
void CleanPath(char* path, bool hfs);
// Copies, dropping a "/" or backslash that repeats the character before it.
void CleanDuplicates(const char* in, char* out);

int lstat(const char* path, struct stat* st);
FILE* fopen(const char* path, const char* mode);
int unlink(const char* path);
int access(const char* path, int mode);
int mkdir(const char* path, mode_t mode);

// A reference of an existing item (relative paths from the working folder).
int MakeRef(const char* path, FSRef& ref);
// Status; the old-style file record of a path whose folder exists (the item itself
// may be missing).
int PathToFSSpec(const char* path, FSSpec& record);
// Deletes a folder with everything in it. Status of resolving the path,
// -50 when it is not a folder, else 0 whatever the deletion's outcome.
int RemoveDirectoryA(const char* path);

}  // namespace MacFiles

// A whole file mapped read-only.
class CMMapFile {
public:
    CMMapFile() {}
    ~CMMapFile() { Close(); }
    bool Open(const char* path);
    void Close();
    // The address of a byte offset; null when closed or past the end.
    const void* GetPtr(uint32_t offset) const;
    uint32_t Length() const { return mLength; }

private:
    int mFile = 0;
    uint32_t mLength = 0;
    void* mAddress = reinterpret_cast<void*>(~uintptr_t(0));
};
