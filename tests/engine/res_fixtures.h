// A throw-away data folder for the resource tests: files are added with
// their labels, loose or only in the archive, then mounted as the current
// data folder with the file table and the resource manager started on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/finish.h"
#include "datagen/zip_writer.h"
#include "engine/Filesys.h"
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

}  // namespace fixtures
