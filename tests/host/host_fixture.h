// Shared set-up of the host tests: a fresh fake platform and host state, and
// a temporary folder tree with its own string tables.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "host/win32/DIK_Map.h"
#include "host/MacDebug.h"
#include "host/MacDisplay.h"
#include "host/MacFeatures.h"
#include "host/MacFolders.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "host/MacPreferences.h"
#include "host/MacResources.h"
#include "host/MacTools.h"
#include "host/win32/MacWin32.h"
#include "platform/fake/fake_platform.h"

namespace hosttest {

// Gives each host test a throwaway installation under /tmp and puts the global state of the host
// code back to a known start. SetUp builds the folders and tables first, then points the folder
// and resource lookups at them and resets the rest; TearDown undoes this and deletes the tree. The
// free functions are small file helpers that the tests also use directly.
inline std::string MakeTempFolder() {
    char pattern[] = "/tmp/zantrio-host-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

// The ASSERT leaves just this function, so a caller goes on after a failure, although the test is
// marked as failed.
inline void WriteFile(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// A file that cannot be opened gives an empty string, the same as an empty file. Use Exists to
// tell them apart.
inline std::string ReadFile(const std::string& path) {
    std::string text;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) text.append(buf, n);
    fclose(f);
    return text;
}

// True for files and folders alike, and symbolic links are followed.
inline bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

inline void RemoveTree(const std::string& path) {
    // Keeps rm -rf to paths under /tmp. It also covers a failed set-up, where root is still empty.
    // The path goes into single quotes, so it must not contain one itself.
    if (path.size() < 10 || path.compare(0, 5, "/tmp/") != 0) return;
    std::string command = "rm -rf '" + path + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", path.c_str());
}

// A host object with the base's handlers and no game: the host's own tests
// need nothing above the host.
class BareHost : public CMacGameEngine {
public:
    void GameMain() override {}
};

// A temporary "installation": root/app is the executable's folder with its
// resources; the data folder is made where a test wants it.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder();
        ASSERT_FALSE(root.empty());
        app = root + "/app";
        mkdir(app.c_str(), 0777);
        mkdir((app + "/resources").c_str(), 0777);
        WriteFile(app + "/resources/Game.strings",
                  "product-family = Test Family\nproduct-name = Test Game\nshort-name = TG\n"
                  "data-folder-name = Data\n");
        WriteFile(app + "/resources/en.strings",
                  "language-code = 0\nwhat-language = English\nno-quicktime = No movies.\n"
                  "needs-newer-os = %s needs a newer system.\nrun-from-drive = %s cannot run from a locked volume.\n"
                  "no-data-folder = %s misses \"%s\" (%s).\nquit-confirm = Quit?\nlocate-old = Find old %s.\n");
        setenv("LC_ALL", "C", 1);
        MacFolders::SetExecutableFolderForTests(app);
        MacResources::SetResourceFolder(app + "/resources");
        plat::fake::Reset();
        MacFeatures::ResetCaches();
        MacGlobals::ResetSystemLock();
        MacDebug::ClearRecentMessages();
        ResetDIKMapChoice();
        InstallHostObject();
        MacDisplay::ResetForTests();
    }

    void TearDown() override {
        MacDisplay::ResetForTests();
        InstallHostObject();
        MacGlobals::ResetSystemLock();
        MacResources::SetResourceFolder("");
        MacFolders::SetExecutableFolderForTests("");
        ResetDIKMapChoice();
        RemoveTree(root);
    }

    void MakeDataFolder(const std::string& where) { mkdir(where.c_str(), 0777); }
    // A fresh host object; the application's tests put in its own.
    virtual void InstallHostObject() { InstallMacGameEngine(new BareHost()); }

    std::string root, app;
};

}  // namespace hosttest
