// Shared part of the save-file fuzz targets: a private folder that plays the
// save folder, and the game object pointed at it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/Game.h"
#include "game/gameplay.h"

namespace gamefuzz {

inline const std::string& Folder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/zantrio-game-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) fwrite(data, 1, size, f);
    fclose(f);
}

// Fresh game object reading from the folder; the computer file is looked
// for there too, so a target controls every byte the loader sees.
inline void Prepare() {
    GAME.Reset();
    GAMEPLAY.Reset();
    GAME.SetSaveFolder(Folder().c_str());
    GAME.SetAIPath((Folder() + "Zantrio.ai").c_str());
    unlink(GAME.SettingsPath());
    unlink(GAME.GamePath());
    unlink((Folder() + "Zantrio.ai").c_str());
    // Damaged files are kept aside under numbered names; runs must not run
    // out of them.
    for (const char* kept : {GAME.SettingsPath(), GAME.GamePath()}) {
        std::string base = std::string(kept) + ".bad";
        unlink(base.c_str());
        for (int n = 2; n <= 100; ++n) unlink((base + "." + std::to_string(n)).c_str());
    }
}

// Whatever was loaded must save and load again without damage.
inline void SaveAndReload() {
    if (!GAME.Save()) abort();
    GAME.players.DeleteAll();
    GAMEPLAY.Reset();
    GAME.highScores.Clear();
    GAME.error[0] = 0;
    GAME.Load();
    if (strstr(GAME.error, "Game file")) abort();
}

}  // namespace gamefuzz
