/*
 * Collects the data files in memory and holds the file helpers that the steps share. Add and
 * AddUnlisted only queue entries, in call order; nothing reaches the disk through them.
 */
#include "datagen/dataset.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace datagen {

void DataSet::Add(const std::string& label, const std::string& path, const Bytes& bytes, bool loose, bool inArchive,
                  const std::string& group) {
    // A file that is not loose is forced into the archive, so no entry is left without a
    // destination.
    files_.push_back(DataFile{label, group, path, bytes, loose, inArchive || !loose});
}

void DataSet::AddUnlisted(const std::string& path, const Bytes& bytes) {
    files_.push_back(DataFile{"", "", path, bytes, true, false});
}

Bytes DataSet::ReadSource(const std::string& relative, bool* ok) const {
    Bytes out;
    std::string path = sources_ + "/" + relative;
    FILE* f = fopen(path.c_str(), "rb");
    // ok tells only whether the file opened, which separates an empty source from a missing one.
    if (ok) *ok = f != nullptr;
    if (!f) {
        fprintf(stderr, "datagen: source <%s> missing\n", path.c_str());
        return out;
    }
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

bool MakeFolders(const std::string& path) {
    // Starting at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b". Parents come first, and
    // folders already there are accepted.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash))) return false;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs first so the file is closed even after a short write, and a failed flush counts
    // as failure.
    return fclose(f) == 0 && ok;
}

}  // namespace datagen
