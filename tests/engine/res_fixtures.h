// A throw-away data folder for the resource tests: files are added with
// their labels, loose or only in the archive, then mounted as the current
// data folder with the file table and the resource manager started on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/finish.h"
#include "datagen/jpeg_writer.h"
#include "datagen/png_writer.h"
#include "datagen/zip_writer.h"
#include "engine/files/Filesys.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/archive_fixtures.h"

namespace fixtures {

class ResData {
public:
    ResData() {}
    ~ResData() { Unmount(); }

    // A labelled file; loose = false puts it only in the archive.
    void Add(const std::string& label, const std::string& path, const datagen::Bytes& bytes, bool loose = true) {
        files_.push_back(datagen::DataFile{label, "data", path, bytes, loose, !loose});
    }

    // Writes everything, enters the folder, starts FILESYS and RES.
    bool Mount() {
        if (dir_.Path().empty()) return false;
        for (const datagen::DataFile& f : files_)
            if (f.loose && !WriteAll(dir_ / f.path, f.bytes)) return false;
        datagen::Bytes archive = datagen::MakeStoredZip(datagen::ArchiveEntries(files_));
        if (!WriteAll(dir_ / "Zantrio.dat", archive)) return false;
        if (!WriteAll(dir_ / "Zantrio.xml", datagen::MakeFileTable(files_, "Zantrio.dat"))) return false;
        in_.reset(new InFolder(dir_.Path()));
        if (!in_->Ok()) return false;
        VIDEO.Reset();
        return FILESYS.Init("Zantrio.xml") && RES.Init();
    }

    void Unmount() {
        RES.Release();
        FILESYS.Release();
        in_.reset();
    }

    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    std::unique_ptr<InFolder> in_;
    std::vector<datagen::DataFile> files_;
};

// Image files that do not decode, each with whether its header still reads
// (so a deferred texture finds the damage only when drawn): cut halfway, a
// byte flipped inside the image data, only the signature, a JPEG cut inside
// its header, too large, and text. The good image is noise, so the image data
// is most of the file.
struct DamagedImage {
    const char* label;
    datagen::Bytes bytes;
    bool headerReads;
};

inline std::vector<DamagedImage> DamagedImages() {
    std::vector<uint8_t> noise(64 * 64 * 3);
    uint32_t seed = 12345;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    const datagen::Bytes good = datagen::EncodePNG8(64, 64, 3, noise);
    datagen::Bytes badCrc = good;
    badCrc[good.size() / 2] ^= 0x5A;
    const datagen::Bytes jpeg = datagen::EncodeJPEG(16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 77));
    return {
        {"TRUNCATED_PNG", datagen::Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), true},
        {"BAD_CRC", badCrc, true},
        {"SIGNATURE_ONLY", datagen::Bytes(good.begin(), good.begin() + 8), false},
        {"JPEG_HEADER_ONLY", datagen::Bytes(jpeg.begin(), jpeg.begin() + 40), false},
        {"TOO_LARGE",
         datagen::EncodePNG8(kMaxTextureSide + 1, 1, 1, std::vector<uint8_t>(kMaxTextureSide + 1, 3)), false},
        {"TEXT", datagen::ToBytes("this is neither a PNG nor a JPEG file\n"), false},
    };
}

}  // namespace fixtures
