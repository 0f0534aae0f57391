// The stored-archive writer and the engine's archive reader, both ways, plus
// archives made by Info-ZIP and damaged ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datagen/zip_writer.h"
#include "engine/files/ZIP.h"
#include "engine/archive_fixtures.h"

using datagen::Bytes;
using datagen::ToBytes;
using datagen::ZipEntry;
using fixtures::TempDir;

namespace {

// The file table's path slots as the reader takes them: slot 0 empty.
class PathTable {
public:
    // The slots point straight into the strings held by names_, so names_ has to be complete
    // before the first address is taken and must not change afterwards. An empty name becomes a
    // null slot, which still uses up an id.
    explicit PathTable(std::vector<std::string> names) : names_(std::move(names)) {
        slots_.push_back(nullptr);
        for (std::string& n : names_) slots_.push_back(n.empty() ? nullptr : &n[0]);
    }
    char** Slots() { return slots_.data(); }
    // Counts slot 0 as well: three names give 4, with ids 1 to 3 in use.
    unsigned Count() const { return static_cast<unsigned>(slots_.size()); }

private:
    std::vector<std::string> names_;
    std::vector<char*> slots_;
};

// Always hands back an object, even when the archive can't be opened. The outcome is read from
// IsOpen() and error, so tests that expect success check those first.
std::unique_ptr<zip> OpenArchive(const std::string& path, PathTable& table) {
    return std::unique_ptr<zip>(new zip(path.c_str(), table.Slots(), table.Count()));
}

// Reads the whole entry with one fread from position 0. A negative size is treated as 0 and the
// string is cut to the count actually read, so an absent entry or a short read shows up as a wrong
// string in the caller's comparison.
std::string ReadEntry(zip& archive, int id) {
    std::string out(static_cast<size_t>(archive.size(id) < 0 ? 0 : archive.size(id)), '\0');
    unsigned long position = 0;
    unsigned got = archive.fread(id, &position, &out[0], out.size());
    out.resize(got);
    return out;
}

// Several tests compute offsets from the order and name lengths here. A local record is 30 bytes
// plus name plus data, giving 53, 48 and 84 bytes, so the directory starts at 185. Its records, 46
// bytes plus name, are at 185, 243 and 301, and the end record is at 361 of 383 bytes. The second
// name is in mixed case so that lookups have to ignore case.
const std::vector<ZipEntry> kThreeEntries = {
    {"data/one.txt", ToBytes("first entry")},
    {"data/Two.TXT", ToBytes("second")},
    {"data/three.bin", ToBytes("0123456789012345678901234567890123456789")},  // 40 bytes
};

}  // namespace

// The offsets follow from the lengths: 30 + 5 + 2 = 37 bytes for the local record, 46 + 5 = 51 for
// the central one, so the end record is at 88. Multi-byte numbers are little-endian. Time and date
// are part of the expected bytes, so the writer must not take them from the clock.
TEST(ZipWriter, WritesTheStoredLayoutByteForByte) {
    Bytes archive = datagen::MakeStoredZip({{"a.txt", ToBytes("hi")}});
    const std::string expected =
        // local header: signature, version 1.0, flags, stored, time, date,
        // CRC, sizes, name length, no extra field, name, data
        "504b0304" "0a00" "0000" "0000" "0060" "2138" "ac2a93d8" "02000000" "02000000" "0500" "0000"
        "612e747874" "6869"
        // central record at 37
        "504b0102" "1400" "0a00" "0000" "0000" "0060" "2138" "ac2a93d8" "02000000" "02000000" "0500" "0000"
        "0000" "0000" "0000" "00000000" "00000000" "612e747874"
        // end record at 88: one entry, directory of 51 bytes at 37, no comment
        "504b0506" "0000" "0000" "0100" "0100" "33000000" "25000000" "0000";
    EXPECT_EQ(fixtures::Hex(archive), expected);
}

// With no entries the end record's 4-byte signature is followed by 18 zero bytes, since the
// counts, directory size, offset and comment length are all 0.
TEST(ZipWriter, EmptyArchiveIsJustTheEndRecord) {
    Bytes archive = datagen::MakeStoredZip({});
    EXPECT_EQ(fixtures::Hex(archive), "504b0506000000000000000000000000000000000000");
}

// An id is the position of a path in the table, not of an entry in the archive. Ids 4 and 5 are
// the longer and shorter paths that share a prefix, and id 6 is a null slot.
TEST(ZipReader, ReadsWhatTheWriterWrote) {
    TempDir dir;
    ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", datagen::MakeStoredZip(kThreeEntries)));
    // Names match whole and in any letter case; a longer or shorter path
    // that merely shares a prefix with an entry name does not.
    PathTable table({"data/one.txt", "DATA/two.txt", "data/three.bin", "data/one.txt.bak", "data/one", ""});
    auto archive = OpenArchive(dir / "a.dat", table);
    ASSERT_TRUE(archive->IsOpen()) << archive->error;
    EXPECT_STREQ(archive->error, "");
    EXPECT_EQ(ReadEntry(*archive, 1), "first entry");
    EXPECT_EQ(ReadEntry(*archive, 2), "second");
    EXPECT_EQ(archive->size(3), 40);
    // A nonzero result means that the id is indexed. The reserved slot 0, negative ids and ids
    // past the table's 7 slots must all give 0 instead of reaching outside the table.
    EXPECT_EQ(archive->fopen(1), 1);
    EXPECT_EQ(archive->fopen(4), 0);
    EXPECT_EQ(archive->fopen(5), 0);
    EXPECT_EQ(archive->fopen(6), 0);
    EXPECT_EQ(archive->fopen(0), 0);
    EXPECT_EQ(archive->fopen(-1), 0);
    EXPECT_EQ(archive->fopen(99), 0);
}

// Both paths match the same entry once case is ignored, so matching must go on past the first slot
// that fits.
TEST(ZipReader, OnePathListedTwiceGetsTheEntryUnderBothIds) {
    TempDir dir;
    ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", datagen::MakeStoredZip(kThreeEntries)));
    PathTable table({"data/two.txt", "data/TWO.txt"});
    auto archive = OpenArchive(dir / "a.dat", table);
    EXPECT_EQ(ReadEntry(*archive, 1), "second");
    EXPECT_EQ(ReadEntry(*archive, 2), "second");
}

TEST(ZipReader, ReadsAnInfoZipStoredArchiveWhoseLocalHeadersCarryExtraFields) {
    TempDir dir;
    ASSERT_TRUE(fixtures::WriteText(dir / "src/a.txt", "hello world"));
    ASSERT_TRUE(fixtures::WriteText(dir / "src/sub/B.TXT", "xyz"));
    // Changing into src first keeps the stored names relative, as the table below expects. -0
    // stores without compression, which this reader needs, and -r also adds an entry for the
    // folder sub/ itself. The zip program has to be installed.
    std::string command = "cd '" + dir.Path() + "/src' && zip -0 -q -r ../info.zip a.txt sub";
    ASSERT_EQ(system(command.c_str()), 0);

    // The premise: Info-ZIP's local extra fields are longer than the central
    // ones, so the central lengths would put the data start too early.
    Bytes raw = fixtures::ReadAll(dir / "info.zip");
    ASSERT_GT(raw.size(), 30u);
    // Offset 28 is the extra-field length in a local header, and offset 30 is its counterpart in a
    // central record. The data begins after 30 bytes plus the local name and local extra field.
    uint16_t localExtra = fixtures::Get16(raw, 28);
    // Holds only for an archive without a comment, where the 22-byte end record is the very last
    // thing in the file. Its field at 16 gives the directory's offset.
    size_t end = raw.size() - 22;
    size_t central = fixtures::Get32(raw, end + 16);
    uint16_t centralExtra = fixtures::Get16(raw, central + 30);
    ASSERT_NE(localExtra, centralExtra);

    PathTable table({"a.txt", "sub/b.txt", "sub/", "sub"});
    auto archive = OpenArchive(dir / "info.zip", table);
    ASSERT_TRUE(archive->IsOpen()) << archive->error;
    EXPECT_EQ(ReadEntry(*archive, 1), "hello world");
    EXPECT_EQ(ReadEntry(*archive, 2), "xyz");
    // The folder entry (CRC 0) is no file.
    EXPECT_EQ(archive->fopen(3), 0);
    EXPECT_EQ(archive->fopen(4), 0);
}

TEST(ZipReader, SkipsCompressedAndEncryptedRecordsAndIndexesTheRest) {
    TempDir dir;
    Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    size_t central = fixtures::Get32(raw, raw.size() - 22 + 16);
    // A central record is 46 bytes plus its name here, because the writer adds no extra field or
    // comment.
    size_t second = central + 46 + kThreeEntries[0].name.size();
    size_t third = second + 46 + kThreeEntries[1].name.size();

    struct Case {
        const char* what;
        size_t field;
        uint16_t value;
    };
    // Offsets within a central record: 10 is the compression method and 8 the flags, whose lowest
    // bit marks encryption.
    const Case cases[] = {
        {"method deflate", 10, 8},
        {"flag encrypted", 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = raw;
        // Only the central record of the first entry is altered and its local header still says
        // plain and stored, so the reader has to decide from the directory.
        fixtures::Put16(damaged, central + c.field, c.value);
        ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", damaged));
        PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
        auto archive = OpenArchive(dir / "a.dat", table);
        EXPECT_EQ(archive->fopen(1), 0);
        EXPECT_EQ(ReadEntry(*archive, 2), "second");
        EXPECT_EQ(archive->size(3), 40);
    }

    // Compressed size differing from the uncompressed size.
    Bytes damaged = raw;
    // Offset 20 is the compressed size. It becomes 3 while the uncompressed size at 24 stays 6,
    // and a stored entry must have the two equal.
    fixtures::Put32(damaged, second + 20, 3);
    ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", damaged));
    PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
    auto archive = OpenArchive(dir / "a.dat", table);
    EXPECT_EQ(ReadEntry(*archive, 1), "first entry");
    EXPECT_EQ(archive->fopen(2), 0);
    EXPECT_EQ(archive->size(3), 40);
    (void)third;
}

// The position belongs to the caller and is counted from the start of the entry, not of the file.
// Valid positions run from 0 to the size inclusive, here 0 to 40.
TEST(ZipReader, ReadsAndSeeksWithinTheEntryOnly) {
    TempDir dir;
    ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", datagen::MakeStoredZip(kThreeEntries)));
    PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
    auto archive = OpenArchive(dir / "a.dat", table);
    char buffer[100];
    unsigned long position = 0;

    ASSERT_EQ(archive->fseek(3, &position, 30, SEEK_SET), 0);
    // Asks for 100 bytes with 10 left: the read stops at the entry's end instead of running on
    // into the directory that follows, and the position moves by the 10 bytes delivered.
    EXPECT_EQ(archive->fread(3, &position, buffer, sizeof(buffer)), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(position, 40u);
    EXPECT_EQ(archive->fread(3, &position, buffer, sizeof(buffer)), 0u);

    struct Case {
        long offset;
        int whence;
        int result;
        unsigned long after;
    };
    // Each row starts from position 5 in the 40-byte entry. From there +3 gives 8 and +35 gives
    // exactly 40, which is allowed, while -6 would give -1 and is refused. A refused seek,
    // including one with an unknown whence such as 3, leaves the position at 5.
    const Case cases[] = {
        {40, SEEK_SET, 0, 40}, {41, SEEK_SET, -1, 5},  {-1, SEEK_SET, -1, 5}, {0, SEEK_END, 0, 40},
        {1, SEEK_END, -1, 5},  {-40, SEEK_END, 0, 0},  {-41, SEEK_END, -1, 5}, {3, SEEK_CUR, 0, 8},
        {-6, SEEK_CUR, -1, 5}, {35, SEEK_CUR, 0, 40}, {0, 3, -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.whence);
        position = 5;
        EXPECT_EQ(archive->fseek(3, &position, c.offset, c.whence), c.result);
        EXPECT_EQ(position, c.after);
    }
    // An absent entry neither seeks nor reads.
    position = 0;
    // Id 7 lies beyond the table's 4 slots, so it is refused before any seek arithmetic matters.
    EXPECT_EQ(archive->fseek(7, &position, 0, SEEK_SET), -1);
    EXPECT_EQ(archive->fread(7, &position, buffer, sizeof(buffer)), 0u);
}

// One archive serves three positions in turn, so each read has to start from the position passed
// in and not from where the previous read left the file. In 12 rounds the 11-byte and 6-byte
// entries run out and then return 0, while the third gives its first 12 bytes.
TEST(ZipReader, InterleavedReadsOfTwoEntriesKeepTheirPlaces) {
    TempDir dir;
    ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", datagen::MakeStoredZip(kThreeEntries)));
    PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
    auto archive = OpenArchive(dir / "a.dat", table);
    unsigned long a = 0, b = 0, c = 0;
    std::string outA, outB, outC;
    char ch;
    for (int i = 0; i < 12; ++i) {
        if (archive->fread(1, &a, &ch, 1)) outA += ch;
        if (archive->fread(2, &b, &ch, 1)) outB += ch;
        if (archive->fread(3, &c, &ch, 1)) outC += ch;
    }
    EXPECT_EQ(outA, "first entry");
    EXPECT_EQ(outB, "second");
    EXPECT_EQ(outC, "012345678901");
}

TEST(ZipReader, MissingOrUnrecognisedArchiveStaysClosedWithAMessage) {
    TempDir dir;
    PathTable table({"data/one.txt"});
    {
        auto archive = OpenArchive(dir / "none.dat", table);
        EXPECT_FALSE(archive->IsOpen());
        EXPECT_EQ(std::string(archive->error), "File <" + (dir / "none.dat") + "> not found.");
        EXPECT_EQ(archive->fopen(1), 0);
    }
    // From the shortest case up: nothing at all, fewer bytes than an end record, enough bytes but
    // no signature, and exactly 22 zero bytes, the size of an end record without being one.
    const std::vector<Bytes> notArchives = {Bytes(), ToBytes("PK"), ToBytes(std::string(100, 'x')),
                                            Bytes(22, 0)};
    for (const Bytes& bytes : notArchives) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(fixtures::WriteAll(dir / "bad.dat", bytes));
        auto archive = OpenArchive(dir / "bad.dat", table);
        EXPECT_FALSE(archive->IsOpen());
        EXPECT_EQ(std::string(archive->error), "File <" + (dir / "bad.dat") + "> is an unrecognized zip.");
    }
    // A folder by the archive's name.
    ASSERT_EQ(mkdir((dir / "folder.dat").c_str(), 0777), 0);
    auto archive = OpenArchive(dir / "folder.dat", table);
    // Only the closed state is checked for a folder, not which of the two messages it gives.
    EXPECT_FALSE(archive->IsOpen());
}

TEST(ZipReader, DamagedDirectoryKeepsTheEntriesBeforeTheDamageAndSaysSo) {
    TempDir dir;
    const Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    const size_t end = raw.size() - 22;
    const size_t central = fixtures::Get32(raw, end + 16);
    const size_t second = central + 46 + kThreeEntries[0].name.size();
    const size_t third = second + 46 + kThreeEntries[1].name.size();
    const std::string path = dir / "a.dat";
    const std::string damagedDirectory = "File <" + path + "> has a damaged directory.";

    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture anything and receive the record
        // offsets as arguments instead.
        void (*damage)(Bytes&, size_t end, size_t second, size_t third);
        int readable;  // entries 1..readable are indexed, the rest are not
        bool whole;    // the damage is confined to one entry
    };
    // End record fields: 4 is the disk number, 8 and 10 the entry counts, 12 the directory size
    // and 16 its offset. The first case sets both counts to 9, because counts that disagree would
    // be rejected before any record is read, as the last case shows. Damage in the end record
    // otherwise leaves 0 readable entries, while damage in a record leaves those before it. The
    // third record ends the directory, so a 200-byte comment on it has to overrun.
    const Case cases[] = {
        {"more entries than records", [](Bytes& b, size_t e, size_t, size_t) { fixtures::Put16(b, e + 10, 9);
                                                                                fixtures::Put16(b, e + 8, 9); },
         3, false},
        {"bad signature of the second record",
         [](Bytes& b, size_t, size_t s, size_t) { fixtures::Put32(b, s, 0x12345678); }, 1, false},
        {"second record's name runs past the directory",
         [](Bytes& b, size_t, size_t s, size_t) { fixtures::Put16(b, s + 28, 0xffff); }, 1, false},
        {"third record's comment runs past the directory",
         [](Bytes& b, size_t, size_t, size_t t) { fixtures::Put16(b, t + 32, 200); }, 2, false},
        {"directory offset past the end record",
         [](Bytes& b, size_t e, size_t, size_t) { fixtures::Put32(b, e + 16, 0xfffffff0u); }, 0, false},
        {"directory size past the end record",
         [](Bytes& b, size_t e, size_t, size_t) { fixtures::Put32(b, e + 12, 0x7fffffffu); }, 0, false},
        {"disk numbers", [](Bytes& b, size_t e, size_t, size_t) { fixtures::Put16(b, e + 4, 1); }, 0, false},
        {"entries on this disk differ from the total",
         [](Bytes& b, size_t e, size_t, size_t) { fixtures::Put16(b, e + 8, 2); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = raw;
        c.damage(damaged, end, second, third);
        ASSERT_TRUE(fixtures::WriteAll(path, damaged));
        PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
        auto archive = OpenArchive(path, table);
        // A damaged directory doesn't close the archive. The message is set, yet the entries
        // indexed before the damage remain usable.
        ASSERT_TRUE(archive->IsOpen());
        // The table lists the paths in archive order, so ids and entry numbers agree. With
        // readable at 1, id 1 must open and ids 2 and 3 must not.
        for (int id = 1; id <= 3; ++id) EXPECT_EQ(archive->fopen(id) != 0, id <= c.readable) << id;
        EXPECT_EQ(std::string(archive->error), damagedDirectory);
    }
}

TEST(ZipReader, EntryWithABadLocalHeaderIsSkippedWithAMessage) {
    TempDir dir;
    const Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    const size_t central = fixtures::Get32(raw, raw.size() - 22 + 16);
    const size_t second = central + 46 + kThreeEntries[0].name.size();
    // Offset 42 of a central record holds the position of the local header, 53 for this entry.
    const size_t secondLocal = fixtures::Get32(raw, second + 42);
    const std::string path = dir / "a.dat";

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        bool wide;
    };
    // Each row damages only the second entry. With the directory at 185, central - 10 is 175, so a
    // 30-byte local header read there would run 20 bytes into the directory. The extra length is a
    // 16-bit field and the other values are 32-bit, which is what wide selects.
    const Case cases[] = {
        {"local header signature", secondLocal, 0x01020304u, true},
        {"local header offset into the directory", second + 42, static_cast<uint32_t>(central - 10), true},
        {"local header offset past the file", second + 42, 0xfffffff0u, true},
        {"local extra length runs the data into the directory", secondLocal + 28, 0x4000, false},
        {"size runs the data into the directory", second + 20, 0x10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = raw;
        if (c.wide) {
            fixtures::Put32(damaged, c.at, c.value);
            // The uncompressed size has to change along with the compressed one. If they differed,
            // the entry would be skipped as compressed and the check on where its data ends would
            // not be reached.
            if (c.at == second + 20) fixtures::Put32(damaged, second + 24, c.value);
        } else {
            fixtures::Put16(damaged, c.at, static_cast<uint16_t>(c.value));
        }
        ASSERT_TRUE(fixtures::WriteAll(path, damaged));
        PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
        auto archive = OpenArchive(path, table);
        EXPECT_EQ(ReadEntry(*archive, 1), "first entry");
        EXPECT_EQ(archive->fopen(2), 0);
        // Unlike a damaged directory, a bad local header costs only its own entry: the directory
        // walk goes on and the third entry is still indexed.
        EXPECT_EQ(archive->size(3), 40);
        // The message quotes the name as stored in the archive, not the lower-case spelling in the
        // path table.
        EXPECT_EQ(std::string(archive->error), "File <" + path + "> has a damaged entry <data/Two.TXT>.");
    }
}

TEST(ZipReader, EveryTruncationIsRefusedOrReadSafely) {
    TempDir dir;
    const Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    const std::string path = dir / "a.dat";
    // Covers lengths 0 to 382. The full 383 bytes are left out because that file does open.
    for (size_t length = 0; length < raw.size(); ++length) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(fixtures::WriteAll(path, Bytes(raw.begin(), raw.begin() + length)));
        PathTable table({"data/one.txt", "data/two.txt", "data/three.bin"});
        auto archive = OpenArchive(path, table);
        // Cut anywhere, the end record is gone: no 22-byte tail ends in one.
        EXPECT_FALSE(archive->IsOpen());
        EXPECT_NE(archive->error[0], 0);
    }
}

TEST(ZipReader, GarbageNeverCrashesTheIndex) {
    TempDir dir;
    const std::string path = dir / "a.dat";
    // A fixed-seed generator: garbage behind a plausible end record.
    uint32_t state = 12345;
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run and a
    // failing round can be repeated.
    auto next = [&state]() { return state = state * 1103515245u + 12345u; };
    for (int round = 0; round < 200; ++round) {
        // Gives 64 to 575 bytes, so end is at least 42 and the remainder taken by end below never
        // divides by zero.
        Bytes bytes(64 + next() % 512);
        // Takes higher bits because the low bits of such a generator repeat after short periods.
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(next() >> 16);
        size_t end = bytes.size() - 22;
        fixtures::Put32(bytes, end, 0x06054b50);
        fixtures::Put16(bytes, end + 4, 0);
        fixtures::Put16(bytes, end + 6, 0);
        uint16_t count = static_cast<uint16_t>(next() % 8);
        // Equal counts, zero disk numbers and a directory that ends exactly at the end record
        // satisfy the consistency checks, so the reader goes on to parse the garbage records
        // themselves.
        fixtures::Put16(bytes, end + 8, count);
        fixtures::Put16(bytes, end + 10, count);
        uint32_t offset = static_cast<uint32_t>(next() % end);
        fixtures::Put32(bytes, end + 12, static_cast<uint32_t>(end - offset));
        fixtures::Put32(bytes, end + 16, offset);
        // A valid signature on the first record lets parsing get as far as its random lengths and
        // offsets. It is written only where 4 bytes fit: at end - 2 it would overwrite the start
        // of the end record.
        if (offset + 4 <= end) fixtures::Put32(bytes, offset, 0x02014b50);
        ASSERT_TRUE(fixtures::WriteAll(path, bytes));
        PathTable table({"a", "b"});
        auto archive = OpenArchive(path, table);
        EXPECT_TRUE(archive->IsOpen());
        char buffer[64];
        unsigned long position = 0;
        // The result is ignored, as garbage may or may not yield an entry. What matters is that
        // the call returns and stays within the buffer.
        archive->fread(1, &position, buffer, sizeof(buffer));
    }
}

TEST(ZipReader, ClosingRewritesTheStandardEndSignatureOnce) {
    TempDir dir;
    const std::string path = dir / "a.dat";
    const Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    ASSERT_TRUE(fixtures::WriteAll(path, raw));
    PathTable table({"data/one.txt"});
    // The temporary archive is opened and destroyed in this one statement, and it is the
    // destruction that rewrites the signature.
    OpenArchive(path, table).reset();

    Bytes closed = fixtures::ReadAll(path);
    ASSERT_EQ(closed.size(), raw.size());
    // The four bytes from 22 to 18 before the end are the end record's signature. The two
    // comparisons below show that everything before and after them is unchanged.
    EXPECT_EQ(std::string(closed.end() - 22, closed.end() - 18), "QX.R");
    EXPECT_TRUE(std::equal(raw.begin(), raw.end() - 22, closed.begin()));
    EXPECT_TRUE(std::equal(raw.end() - 18, raw.end(), closed.end() - 18));

    // Read alike, and not written again.
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    {
        auto archive = OpenArchive(path, table);
        // The reader has to accept the rewritten signature as well as the standard one, or an
        // archive could be opened only once.
        ASSERT_TRUE(archive->IsOpen());
        EXPECT_EQ(ReadEntry(*archive, 1), "first entry");
    }
    // This archive has been closed a second time by now, and the contents are the same as after
    // the first.
    EXPECT_EQ(fixtures::ReadAll(path), closed);
}

// After the rename the path names a different file, while the open archive still refers to the one
// it started with. Both hold the same bytes, so the reader can't tell them apart by content and
// has to compare the files' identity before writing by path.
TEST(ZipReader, ClosingLeavesAFileThatReplacedTheArchiveAlone) {
    TempDir dir;
    const std::string path = dir / "a.dat";
    const Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    ASSERT_TRUE(fixtures::WriteAll(path, raw));
    PathTable table({"data/one.txt"});
    auto archive = OpenArchive(path, table);
    ASSERT_TRUE(archive->IsOpen());
    ASSERT_TRUE(fixtures::WriteAll(dir / "other.dat", raw));
    ASSERT_EQ(rename((dir / "other.dat").c_str(), path.c_str()), 0);
    archive.reset();
    EXPECT_EQ(fixtures::ReadAll(path), raw);
}

TEST(ZipReader, ReadShortAndReadLongAreLittleEndian) {
    TempDir dir;
    ASSERT_TRUE(fixtures::WriteAll(dir / "n", Bytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xff}));
    FILE* f = fopen((dir / "n").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The two bytes 34 12 give 0x1234 and the next four, 78 56 34 12, give 0x12345678. The single
    // ff left is too short for a value, so the last call gives 0.
    EXPECT_EQ(ReadShort(f), 0x1234);
    EXPECT_EQ(ReadLong(f), 0x12345678u);
    EXPECT_EQ(ReadShort(f), 0);  // one byte left: not a value
    fclose(f);
}

TEST(ZipReader, ClosingAfterAChangeOfFolderRewritesTheArchiveItOpened) {
    TempDir dir;
    const Bytes raw = datagen::MakeStoredZip(kThreeEntries);
    ASSERT_TRUE(fixtures::WriteAll(dir / "a.dat", raw));
    // An identical archive under the same name in the other folder: a rewrite that reached it by
    // mistake would succeed and change its signature, which the comparison at the end would catch.
    ASSERT_TRUE(fixtures::WriteAll(dir / "elsewhere/a.dat", raw));
    PathTable table({"data/one.txt"});
    // Declared outside both blocks so that the archive opened in the first folder is still open
    // when the second becomes current.
    std::unique_ptr<zip> archive;
    {
        fixtures::InFolder in(dir.Path());
        // The path is relative on purpose. Resolved again at closing time, "a.dat" would name the
        // copy in elsewhere, so the reader must hold on to the file it opened or to its full path.
        archive = OpenArchive("a.dat", table);
        ASSERT_TRUE(archive->IsOpen());
    }
    {
        fixtures::InFolder in(dir / "elsewhere");
        archive.reset();
    }
    EXPECT_EQ(fixtures::ReadAll(dir / "elsewhere/a.dat"), raw);
    Bytes closed = fixtures::ReadAll(dir / "a.dat");
    EXPECT_EQ(std::string(closed.end() - 22, closed.end() - 18), "QX.R");
}
