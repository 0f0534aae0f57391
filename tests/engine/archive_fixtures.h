// Small helpers for the file-table and archive tests: a temporary folder that
// removes itself, whole-file reads and writes, and hex dumps.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "datagen/dataset.h"

namespace fixtures {

// Gives tests a scratch directory, a scoped change of working directory, and byte-level access to
// files and buffers. Setup failures don't throw: they show up as an empty Path(), a false Ok() or
// a false return, so callers check these. Declare an InFolder after its TempDir, so that reverse
// destruction leaves the folder before it is removed. The Put and Get helpers patch and read
// little-endian fields in a buffer already long enough, with no bounds check.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/zantrio-files-XXXXXX";
        // mkdtemp fills in the X's in place, so pattern must be a writable array.
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        // Creation failed, so there is nothing to remove.
        if (path_.empty()) return;
        std::string command = "rm -rf '" + path_ + "'";
        if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", path_.c_str());
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Changes into a folder for the life of the object (the file table opens
// relative paths).
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char buffer[4096];
        old_ = getcwd(buffer, sizeof(buffer)) ? buffer : "/";
        // On failure the working directory is unchanged.
        ok_ = chdir(folder.c_str()) == 0;
    }
    ~InFolder() {
        if (chdir(old_.c_str()) != 0) perror("chdir");
    }
    bool Ok() const { return ok_; }

private:
    std::string old_;
    bool ok_;
};

// A file that can't be opened gives the same empty result as an empty one.
inline datagen::Bytes ReadAll(const std::string& path) {
    datagen::Bytes out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    // An int keeps EOF distinct from the byte 0xFF.
    int c;
    while ((c = fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return out;
}

// Writes bytes (possibly none) to path, making its folders.
inline bool WriteAll(const std::string& path, const datagen::Bytes& bytes) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !datagen::MakeFolders(path.substr(0, slash))) return false;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also reports failed
    // flushes.
    return fclose(f) == 0 && ok;
}

inline bool WriteText(const std::string& path, const std::string& text) {
    return WriteAll(path, datagen::ToBytes(text));
}

inline std::string Hex(const datagen::Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High nibble first: 0x3A gives "3a".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Lowest byte first: 0x12345678 is stored as 78 56 34 12.
inline void Put32(datagen::Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void Put16(datagen::Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline uint32_t Get32(const datagen::Bytes& bytes, size_t at) {
    // The cast keeps a top byte of 0x80 or more from being shifted into an int's sign bit.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

inline uint16_t Get16(const datagen::Bytes& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace fixtures
