// The state guards (port, off-screen world, default directory) and the
// host's memory blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/MacFolders.h"
#include "host/MacMemory.h"
#include "host/MacSavers.h"
#include "platform/state.h"

namespace {

plat::WindowRef Window(uintptr_t n) { return reinterpret_cast<plat::WindowRef>(n * 16); }

std::string Here() {
    char path[4096];
    return getcwd(path, sizeof(path)) ? path : "";
}

TEST(StateGuards, NestedPortGuardsRestoreInReverseOrder) {
    plat::SetCurrentPort(Window(1));
    {
        StPortState outer(Window(2));
        EXPECT_EQ(plat::GetCurrentPort(), Window(2));
        {
            StPortState inner(Window(3));
            EXPECT_EQ(plat::GetCurrentPort(), Window(3));
            {
                StPortState keep;  // saves only
                plat::SetCurrentPort(Window(4));
            }
            EXPECT_EQ(plat::GetCurrentPort(), Window(3));
        }
        EXPECT_EQ(plat::GetCurrentPort(), Window(2));
    }
    EXPECT_EQ(plat::GetCurrentPort(), Window(1));
    plat::SetCurrentPort(nullptr);
}

TEST(StateGuards, WorldGuardSetsNoDeviceAndRestoresBoth) {
    plat::SetCurrentWorld(Window(5), 7);
    {
        StGWorldState guard(Window(6));
        plat::WindowRef world = nullptr;
        int device = -1;
        plat::GetCurrentWorld(&world, &device);
        EXPECT_EQ(world, Window(6));
        EXPECT_EQ(device, 0);
        {
            StGWorldState keep;
            plat::SetCurrentWorld(Window(8), 9);
        }
        plat::GetCurrentWorld(&world, &device);
        EXPECT_EQ(world, Window(6));
        EXPECT_EQ(device, 0);
    }
    plat::WindowRef world = nullptr;
    int device = -1;
    plat::GetCurrentWorld(&world, &device);
    EXPECT_EQ(world, Window(5));
    EXPECT_EQ(device, 7);
    plat::SetCurrentWorld(nullptr, 0);
}

TEST(StateGuards, DirectoryGuardEntersAndComesBack) {
    const std::string start = Here();
    char pattern[] = "/tmp/zantrio-savers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    {
        StSetDirectory guard(pattern);
        EXPECT_TRUE(guard.Saved());
        EXPECT_EQ(Here(), pattern);
    }
    EXPECT_EQ(Here(), start);
    // By the folder's id: the executable's folder is one the host knows.
    {
        StSetDirectory guard(0, MacFolders::GetExecutableFolderID());
        EXPECT_TRUE(guard.Saved());
        EXPECT_EQ(Here(), MacFolders::GetExecutableFolderPath());
    }
    EXPECT_EQ(Here(), start);
    rmdir(pattern);
}

// A default directory that cannot be read (it was removed while current):
// nothing changes on construction nor on destruction.
TEST(StateGuards, DirectoryGuardWhoseSaveFailsChangesNothing) {
    const std::string start = Here();
    char pattern[] = "/tmp/zantrio-savers-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    ASSERT_EQ(chdir(pattern), 0);
    ASSERT_EQ(rmdir(pattern), 0);
    char probe[4096];
    ASSERT_FALSE(plat::GetDefaultDirectory(probe, sizeof(probe)));
    {
        StSetDirectory guard(start.c_str());
        EXPECT_FALSE(guard.Saved());
        EXPECT_FALSE(plat::GetDefaultDirectory(probe, sizeof(probe))) << "moved to " << probe;
    }
    EXPECT_FALSE(plat::GetDefaultDirectory(probe, sizeof(probe))) << "moved to " << probe;
    ASSERT_EQ(chdir(start.c_str()), 0);
}

TEST(HostMemory, BlocksAreZeroFilledAndNullIsIgnored) {
    // A block just given back, full of other bytes, is the likeliest one
    // to be handed out again.
    void* used = malloc(256);
    ASSERT_NE(used, nullptr);
    memset(used, 0xAB, 256);
    free(used);
    unsigned char* block = static_cast<unsigned char*>(MacMemory::Malloc(256, 1, __FILE__, __func__, __LINE__));
    ASSERT_NE(block, nullptr);
    size_t nonZero = 0;
    for (size_t i = 0; i < 256; ++i) nonZero += block[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    block[255] = 1;  // the whole block is the caller's
    MacMemory::Free(block, 0);
    // A zero-size block is what the allocator gives for one: freeable.
    MacMemory::Free(MacMemory::Malloc(0));
    MacMemory::Free(nullptr);
    MacMemory::Check();
}

}  // namespace
