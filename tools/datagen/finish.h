// The last step of the data set: the loose files, the stored archive and the
// main XML file "Zantrio.xml" with its file table.
#pragma once

#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/zip_writer.h"

namespace datagen {

// The archive, beside "Zantrio.xml" at the top of the data folder. Its
// entries are named by their file-table paths, so the engine finds each one
// under the path of its id.
extern const char* const kArchivePath;
extern const char* const kFileTablePath;

// "Zantrio.xml": a root with res_path "" and dat_path archivePath, one
// "group" per group name in order of first appearance (its path the common
// "<group>/" prefix when every file of the group has it), one "file" per
// listed file. Files without a group (AddUnlisted) are left out.
Bytes MakeFileTable(const std::vector<DataFile>& files, const std::string& archivePath);

// The archive's entries: every file marked inArchive, in order.
std::vector<ZipEntry> ArchiveEntries(const std::vector<DataFile>& files);

}  // namespace datagen
