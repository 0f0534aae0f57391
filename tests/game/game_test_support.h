// Shared helpers of the game tests: a temporary folder per test, whole-file
// reads and writes, and little-endian record building.
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Utils.h"
#include "game/data/File.h"
#include "game/Game.h"
#include "game/gameplay.h"

namespace gametest {

typedef std::vector<uint8_t> Bytes;

// mkdtemp writes the final name over the X letters, so the pattern has to be a writable array.
// Failure gives an empty string; otherwise the caller has to remove the folder.
inline std::string MakeTempDir() {
    char pattern[] = "/tmp/zantrio_game_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

inline void RemoveTree(const std::string& dir) {
    // TearDown runs even when SetUp failed to make a folder, and then there is nothing to remove.
    if (dir.empty()) return;
    std::string command = "rm -rf '" + dir + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", dir.c_str());
}

inline bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A missing file and an empty one both come back as no bytes; use Exists to tell them apart.
inline Bytes ReadAll(const std::string& path) {
    Bytes bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    // An empty vector may have a null data pointer, so nothing is written, but opening with "wb"
    // has already created or emptied the file.
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Names in the folder, to see that no temporary file is left behind.
inline std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    // A folder that cannot be opened looks like an empty one. The names come in the order readdir
    // gives them, which is not sorted.
    if (!d) return names;
    while (dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
    closedir(d);
    return names;
}

// Reads four bytes, lowest first: 78 56 34 12 gives 0x12345678. Past the end it returns a marker
// value instead of reading. The top byte is made unsigned because shifting 0x80 or more by 24
// would overflow an int.
inline int32_t IntAt(const Bytes& b, size_t at) {
    if (at + 4 > b.size()) return 0x7eadbeef;
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

inline float FloatAt(const Bytes& b, size_t at) {
    int32_t bits = IntAt(b, at);
    float f;
    // The bits are copied, not converted, so the float is exactly the one stored.
    memcpy(&f, &bits, 4);
    return f;
}

inline void PutInt(Bytes& b, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

inline void PutFloat(Bytes& b, float f) {
    int32_t bits;
    memcpy(&bits, &f, 4);
    PutInt(b, bits);
}

// Overwrites four bytes in place and does not grow the vector, so at + 4 must not exceed its size.
inline void SetIntAt(Bytes& b, size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

// A test with the game object pointed at a fresh save folder, with the
// computer-contestant file read from the same folder.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir();
        ASSERT_FALSE(dir.empty());
        // Reset comes before the paths are set, since a reset game has to be given its folder
        // again.
        GAME.Reset();
        GAMEPLAY.Reset();
        GAME.SetSaveFolder((dir + "/").c_str());
        GAME.SetAIPath((dir + "/Zantrio.ai").c_str());
        cFile::SetWriteLimit(-1);
    }
    void TearDown() override {
        // The write limit is static, so it is lifted here as well to keep one test's limit out of
        // the next.
        cFile::SetWriteLimit(-1);
        GAME.Reset();
        GAMEPLAY.Reset();
        RemoveTree(dir);
    }
    std::string Path(const char* name) const { return dir + "/" + name; }

    std::string dir;
};

// A human profile with every saved field holding something recognisable.
inline tZTRPlayer* MakeHuman(const char* name, int seed = 1) {
    // The caller owns the profile. The seed shifts most fields, so two profiles can be told apart:
    // parameter 3 is 31 with seed 1 and 32 with seed 2.
    tZTRPlayer* p = new tZTRPlayer(0u);
    p->SetName(name);
    p->SetSex(seed % 2);
    p->SetSkeleton(0);
    for (unsigned part = 0; part < 6; ++part) {
        p->SetSkin(static_cast<int>(part) + seed, part);
        p->SetTexture(static_cast<int>(part) * 2 + seed, part);
    }
    for (int i = 0; i < tZTRPlayer::kStats; ++i) p->SetParameter(i, i * 10 + seed);
    p->usedPuzzles[0] = 0x81;
    p->usedPuzzles[274] = static_cast<uint8_t>(seed);
    p->AddTrophy(3);
    p->AddTrophy(7);
    // Trophy 3 is added a second time, so the profile also covers a repeated trophy.
    p->AddTrophy(3);
    p->tourCities.New(3);
    p->tourCities[0] = 2;
    p->tourCities[1] = 5;
    p->tourCities[2] = 9;
    p->citiesPlayed = 1;
    snprintf(p->tourLabel, sizeof(p->tourLabel), "TOUR3_%d", seed);
    p->cityRecords[4][1] = 12345 + seed;
    p->tours3Played[14] = 1;
    p->tours7Played[0] = 1;
    p->cityOpponents1[9] = 3;
    p->cityOpponents2[0] = 4;
    strcopy(p->dayPuzzles[0][0].key, "MAIN_ROUND_PUZZLE_12");
    strcopy(p->dayPuzzles[0][0].hint, "PHRASE");
    p->dayPuzzles[0][0].money = 2500;
    p->dayPuzzles[0][0].date.day = 4;
    p->dayPuzzles[0][0].date.month = 5;
    p->dayPuzzles[0][0].date.year = 2026;
    p->created.day = 1;
    p->created.month = 2;
    p->created.year = 2026;
    return p;
}

inline tZTRPlayer* MakeComputer(const char* name, int type = 1) {
    tZTRPlayer* p = new tZTRPlayer(1u);
    p->SetName(name);
    p->SetSex(1);
    p->SetSkeleton(0);
    p->ai->type = type;
    // The seven values run 5, 15, 25 up to 65, all different, so swapped fields would show.
    for (int i = 0; i < 7; ++i) p->ai->SetParameter(i, 10.0f * i + 5);
    return p;
}

}  // namespace gametest
