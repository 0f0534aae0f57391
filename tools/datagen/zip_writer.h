// The stored-archive writer: a ZIP file whose entries are stored
// uncompressed, the layout the engine's archive reader indexes. Local headers
// carry no extra field; the end record carries the standard signature and no
// comment. Deterministic: every entry has the same fixed time stamp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

struct ZipEntry {
    std::string name;  // path inside the archive, "/" between folders
    Bytes bytes;
};

// Sizes of the fixed parts of the records, for tests that take an archive
// apart.
const size_t kZipLocalHeaderSize = 30;
const size_t kZipCentralRecordSize = 46;
const size_t kZipEndRecordSize = 22;

// The DOS date and time written into every record: 1 January 2008, 12:00.
const uint16_t kZipDosTime = 12 << 11;
const uint16_t kZipDosDate = ((2008 - 1980) << 9) | (1 << 5) | 1;

uint32_t ZipCrc32(const Bytes& bytes);

// The whole archive: every entry's local header and data in order, then the
// central directory, then the end record. Empty when it cannot be expressed
// (more than 65535 entries, a name longer than 65535 bytes, or over 4 GiB).
Bytes MakeStoredZip(const std::vector<ZipEntry>& entries);

}  // namespace datagen
