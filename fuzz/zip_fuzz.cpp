// libFuzzer target for the data-archive reader: the input is the archive
// file. The path table is every name that follows a central-directory
// signature in the input, so entries the reader accepts are also read and
// seeked through.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/ZIP.h"

namespace {

const std::string& ArchivePath() {
    static std::string path = [] {
        char pattern[] = "/tmp/zantrio-zip-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        return std::string(pattern);
    }();
    return path;
}

std::vector<std::string> NamesIn(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    for (size_t i = 0; i + 46 <= size && names.size() < 64; ++i) {
        if (memcmp(data + i, "PK\1\2", 4) != 0) continue;
        size_t n = data[i + 28] | (data[i + 29] << 8);
        if (n && i + 46 + n <= size) names.emplace_back(reinterpret_cast<const char*>(data + i + 46), n);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = fopen(ArchivePath().c_str(), "wb");
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    fclose(f);

    std::vector<std::string> names = NamesIn(data, size);
    std::vector<char*> slots(1, nullptr);
    for (std::string& n : names) slots.push_back(n.find('\0') == std::string::npos ? &n[0] : nullptr);

    zip archive(ArchivePath().c_str(), slots.data(), static_cast<unsigned>(slots.size()));
    for (unsigned id = 1; id < slots.size(); ++id) {
        if (!archive.fopen(static_cast<int>(id))) continue;
        long entrySize = archive.size(static_cast<int>(id));
        if (entrySize < 0 || entrySize > static_cast<long>(size)) abort();  // data must lie inside the file
        unsigned long position = 0;
        char buffer[257];
        unsigned long total = 0;
        unsigned got;
        while ((got = archive.fread(static_cast<int>(id), &position, buffer, sizeof(buffer))) > 0) total += got;
        if (total != static_cast<unsigned long>(entrySize) || position != total) abort();
        archive.fseek(static_cast<int>(id), &position, -1, SEEK_END);
        archive.fseek(static_cast<int>(id), &position, 1, SEEK_CUR);
        archive.fread(static_cast<int>(id), &position, buffer, sizeof(buffer));
    }
    return 0;
}
