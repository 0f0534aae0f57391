// The memory tracker's ordered table.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Memory.h"

namespace {

void* At(uintptr_t a) { return reinterpret_cast<void*>(a); }

// Dump writes into a growing heap buffer through the stream. The buffer pointer and size are
// reliable only after fclose flushes them, so the string is built after it, and the buffer is then
// freed by the caller.
std::string DumpOf(Memory& m) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    m.Dump(f);
    fclose(f);
    std::string s(buffer, size);
    free(buffer);
    return s;
}

TEST(MemoryTracker, KeepsRecordsInAddressOrderAcrossRemovals) {
    std::unique_ptr<Memory> m(new Memory());
    EXPECT_EQ(m->Find(At(10)), -1);
    m->Add(At(30), "a.cpp", "thirty");
    m->Add(At(10), "a.cpp", "ten");
    m->Add(At(20), "b.cpp", "twenty");
    EXPECT_EQ(m->count, 3u);
    EXPECT_EQ(m->records[0].address, At(10));
    EXPECT_EQ(m->records[1].address, At(20));
    EXPECT_EQ(m->records[2].address, At(30));
    // A hit is the index plus one, so index 1 gives 2. A miss is minus the insertion index minus
    // one: 5 belongs at 0 and gives -1, 40 belongs at 3 and gives -4.
    EXPECT_EQ(m->Find(At(20)), 2);
    EXPECT_EQ(m->Find(At(5)), -1);
    EXPECT_EQ(m->Find(At(40)), -4);

    m->Remove(At(20));
    EXPECT_LT(m->Find(At(20)), 0);
    // Remove only marks the record unused: the header still counts 3, while the lines list the two
    // in use.
    EXPECT_EQ(DumpOf(*m),
              "------------------- DUMP MEM (3) -----------------------\n"
              "\t-> a.cpp: ten\n\t-> a.cpp: thirty\n"
              "-------------------- END DUMP MEM ---------------------\n");
    // 25 sorts after the unused 20, which keeps its slot, so 30 shifts to index 3.
    m->Add(At(25), "c.cpp", "twenty-five");
    EXPECT_EQ(m->count, 4u);
    EXPECT_EQ(m->records[1].address, At(20));
    EXPECT_FALSE(m->records[1].inUse);
    EXPECT_EQ(m->records[2].address, At(25));
    EXPECT_EQ(m->records[3].address, At(30));
    EXPECT_EQ(m->Find(At(25)), 3);
    EXPECT_EQ(m->Find(At(30)), 4);

    // Adding an address already recorded changes nothing.
    m->Add(At(25), "d.cpp", "again");
    EXPECT_EQ(m->count, 4u);
    EXPECT_STREQ(m->records[2].label, "c.cpp: twenty-five");
    m->Remove(At(99));  // not recorded: nothing
    EXPECT_EQ(m->count, 4u);
}

TEST(MemoryTracker, AFullTableRefusesFurtherRecords) {
    std::unique_ptr<Memory> m(new Memory());
    for (uintptr_t a = 1; a <= static_cast<uintptr_t>(Memory::kRecords); ++a) m->Add(At(a * 8), "f", "x");
    EXPECT_EQ(m->count, static_cast<uint32_t>(Memory::kRecords));
    m->Add(At(4), "f", "below all");
    m->Add(At(8 * 70000), "f", "above all");
    EXPECT_EQ(m->count, static_cast<uint32_t>(Memory::kRecords));
    EXPECT_LT(m->Find(At(4)), 0);
    EXPECT_EQ(m->Find(At(8)), 1);
    EXPECT_EQ(m->Find(At(8 * Memory::kRecords)), Memory::kRecords);
    // A removed record's slot can be taken again.
    m->Remove(At(16));
    // 12 sorts between 8 and the removed 16, so it takes over index 1 without growing the full
    // table.
    m->Add(At(12), "f", "between");
    EXPECT_EQ(m->Find(At(12)), 2);
}

}  // namespace
