/*
 * Builds a whole ZIP archive in memory by appending little-endian fields to one growing byte
 * buffer. A first pass writes each entry's header, name and data while noting its offset and
 * checksum; a second pass repeats them in the central directory, and the end record then points
 * back to that directory. Limits are tested before sizes are narrowed, and a failure returns an
 * empty buffer.
 */
#include "datagen/zip_writer.h"

#include <zlib.h>

namespace datagen {

namespace {

// Low byte first, whatever the host's byte order; bits above 16 are dropped, so callers check
// ranges beforehand.
void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

void PutName(Bytes& out, const std::string& name) { out.insert(out.end(), name.begin(), name.end()); }

}  // namespace

uint32_t ZipCrc32(const Bytes& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most uInt bytes per call.
    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = bytes.size() - done;
        // Shift binds tighter than the comparison, so the cap is 1 GiB: 2.5 GiB goes in as 1, 1
        // and 0.5.
        if (n > 1u << 30) n = 1u << 30;
        crc = crc32(crc, bytes.data() + done, static_cast<uInt>(n));
        done += n;
    }
    return static_cast<uint32_t>(crc);
}

Bytes MakeStoredZip(const std::vector<ZipEntry>& entries) {
    // The end record counts entries in 16 bits. An empty list passes and gives a bare 22-byte end
    // record, distinct from the empty failure result.
    if (entries.size() > 0xffff) return Bytes();
    Bytes out;
    std::vector<uint32_t> offsets, crcs;
    for (const ZipEntry& e : entries) {
        if (e.name.size() > 0xffff || out.size() + kZipLocalHeaderSize + e.name.size() + e.bytes.size() > 0xffffffffu)
            return Bytes();
        uint32_t crc = ZipCrc32(e.bytes);
        // Taken before the header is appended, so it points at the signature. After a first entry
        // "a" of 5 bytes, the next offset is 30 + 1 + 5 = 36.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        crcs.push_back(crc);
        Put32(out, 0x04034b50);
        Put16(out, 10);  // version needed: 1.0, stored
        Put16(out, 0);   // flags
        Put16(out, 0);   // method: stored
        Put16(out, kZipDosTime);
        Put16(out, kZipDosDate);
        Put32(out, crc);
        // Compressed and uncompressed size, equal because the data is stored.
        Put32(out, static_cast<uint32_t>(e.bytes.size()));
        Put32(out, static_cast<uint32_t>(e.bytes.size()));
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0);  // extra length
        PutName(out, e.name);
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    size_t directoryOffset = out.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        Put32(out, 0x02014b50);
        Put16(out, 20);  // made by: 2.0, MS-DOS attributes
        Put16(out, 10);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, kZipDosTime);
        Put16(out, kZipDosDate);
        Put32(out, crcs[i]);
        Put32(out, static_cast<uint32_t>(e.bytes.size()));
        Put32(out, static_cast<uint32_t>(e.bytes.size()));
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0);  // extra length
        Put16(out, 0);  // comment length
        Put16(out, 0);  // disk start
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, offsets[i]);
        PutName(out, e.name);
    }
    size_t directorySize = out.size() - directoryOffset;
    // The loop's check left out the central directory, which can still push the total past 32
    // bits.
    if (out.size() + kZipEndRecordSize > 0xffffffffu) return Bytes();
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(directorySize));
    Put32(out, static_cast<uint32_t>(directoryOffset));
    Put16(out, 0);  // comment length
    return out;
}

}  // namespace datagen
