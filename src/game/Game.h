// cGame, the one game object (GAME): settings, the player database, trophy
// definitions, high scores, the road-trip data of the game data file, the
// character textures and the play time; and the three save files: the
// settings file "Zantrio.set" and the game file "Zantrio.gam" in the save
// folder, the computer-contestant file "Zantrio.ai" in the data folder.
#pragma once

#include <cstdint>

#include "engine/Types.h"
#include "game/data/GameData.h"
#include "game/data/Player.h"
#include "game/data/Trophy.h"

class cFile;
class sound;
class TiXmlDocument;
struct tex2D;

// Ten floats indexed 0-9: effects volume, music volume, full screen, width,
// height, colour depth, refresh rate, vertical sync, resolution slider,
// refresh slider.
class tSettings {
public:
    static const int kCount = 10;
    // The entries, by what they hold.
    enum Entry : int {
        kEffectsVolume = 0,     // 0-1: play sounds
        kMusicVolume = 1,       // 0-1: music, round-start jingles, logo chants
        kFullScreen = 2,        // 1 full screen, 0 window
        kWidth = 3,             // pixels
        kHeight = 4,            // pixels
        kDepth = 5,             // colour depth in bits
        kRefreshRate = 6,       // Hz
        kVerticalSync = 7,      // non-zero on
        kResolutionSlider = 8,  // 0-1
        kRefreshSlider = 9,     // 0-1
    };

    tSettings();
    ~tSettings() { values.Delete(); }
    tSettings(const tSettings&) = delete;
    tSettings& operator=(const tSettings&) = delete;

    float Get(int i) const { return values[static_cast<uint32_t>(i)]; }
    void Set(int i, float value) { values[static_cast<uint32_t>(i)] = value; }
    float EffectsVolume() const { return Get(kEffectsVolume); }
    float MusicVolume() const { return Get(kMusicVolume); }

    // 40 bytes as one item. A file that cannot be read whole gives the
    // defaults of entries 0-8 (entry 9 keeps its value) and false. A value
    // that is not finite or out of its range takes its default (entry 9
    // keeps its old value).
    bool LoadSettings(cFile* file);
    bool SaveSettings(cFile* file);
    // Entries 0-8 to their defaults.
    void SetDefaults();
    // The display mode of the settings; false when the host refuses it.
    bool ApplyVideoSettings();

    array<float> values;
};

// The contestants' character files, read with the game data: the registry
// loaded from a folder (0 when nothing failed) and the skins counted by sex
// and body part. The contestant views provide them (controls/ctrl_animation)
// and the game connects them at start-up (ConnectGame); with none connected
// no character is loaded or counted.
struct CharacterFiles {
    int (*loadRegistry)(const char* folder) = nullptr;
    void (*countSkins)(int32_t counts[2][6], const char* const prefixes[2], const char* const parts[6]) = nullptr;
};
void ConnectCharacterFiles(const CharacterFiles& files);

class cTexCaractersLoader {
public:
    static const int nNumberTexPerBodyPart[6];
    static const int kMaxTextures = 40;

    cTexCaractersLoader();

    // Skin element name in a static buffer the next call overwrites; null
    // for sex > 1, part > 5, or a negative number of a numbered part.
    static char* CreateSkinLabel(unsigned sex, unsigned part, int number);
    // Texture label in its own static buffer; null for the female face
    // hair, sex > 1, part > 5, or a number outside 0-39.
    static char* CreateTexLabel(unsigned sex, unsigned part, int number);

    // Loads every texture of the table through the resource cache.
    void Load();
    // Counts the skins of the character registry per sex and part.
    void ScanCharSystem();
    tex2D* GetTexture(unsigned sex, unsigned part, int number);
    void UnLoad();

    int32_t skinCounts[2][6];
    tex2D* textures[2][6][kMaxTextures];
};

class cGame {
public:
    static const int kMaxHumanProfiles = 10;

    cGame();
    ~cGame();
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;

    // Reads the settings, the computer contestants and the game file. A
    // damaged file keeps the complete records before the damage and is
    // copied aside ("<name>.bad", or "<name>.bad.N" beside earlier copies);
    // false when anything was damaged, with what happened in error (missing
    // files are not damage). Removes the temporary files of interrupted
    // saves first.
    bool Load();
    // Starts the game; a game-data file that fails to load is named in error
    // (the game goes on with its built-in data).
    bool Start();
    void Loop();
    bool LoadData();
    // Writes the settings file, then the game file, each safely (temporary
    // file, sync, rename); true when the game file was written. A settings
    // file that cannot be written does not stop the game file.
    bool Save();
    // Saves and lets go of the save folder; false, with the reason in error,
    // when a file could not be saved (the old file is kept).
    bool Quit();
    bool FullscreenMinimize() { return true; }

    // Game data (the "GAME" file).
    bool LoadGameVars();
    bool LoadGameVars(TiXmlDocument* document);
    void InitHighScore();
    bool AddHighScore(tZTRPlayer* player, int score, int type);
    void UpdateHighScore(int type);
    void DeleteHighScorePlayer(int row, int type);
    tPlayerHighScore* GetHighScoreType(int type);
    // Removes every row of the human profile at position from all four
    // tables, renumbers the later human positions and refills the tables
    // that lost a row from the presets. Run after the profile was deleted
    // from list 0, so ties are broken on the names of the remaining ones.
    void DeleteHighScoreRowsOf(int position);

    // The paths of the three files (the game's own two in the save folder).
    const char* SettingsPath() const { return settingsPath; }
    const char* GamePath() const { return gamePath; }
    const char* AIPath() const { return aiPath; }
    // Where the computer contestants are read from; "Zantrio.ai" in the
    // current directory unless changed (tests).
    void SetAIPath(const char* path);
    void SetSaveFolder(const char* folder);

    // Reads the computer-contestant file (list 1). False when it is missing
    // or damaged (then the complete records before the damage are kept).
    bool LoadAIFile(const char* path);
    // Writes list 1 as a computer-contestant file (the data tools use it).
    bool SaveAIFile(const char* path);

    // The first player: the profile in the first contestant slot of the game
    // in progress.
    tZTRPlayer* FirstPlayer();
    void SetFirstPlayer(tZTRPlayer* player);

    // Tests: back to the state after construction.
    void Reset();

    char* saveFolder;
    sound* music;
    bool quit;
    bool noGameFile;
    float aiDifficulty[3];
    vertex cityInfoPos[10];
    int32_t tours3[15][3];
    int32_t tours5[10][5];
    int32_t tours7[10][7];
    cTexCaractersLoader characterTextures;
    float playTime;
    tSettings settings;
    tPlayersInfo players;
    tGroupTrophie trophies;
    tHighScore highScores;
    tAIHighScore presetHighScores;
    char error[1024];

private:
    bool LoadGameFile(const char* path);
    bool SaveGameFile(const char* path);
    void LinkOpponents();
    void CheckHighScoreRows();
    const char* Person(const tPlayerHighScore& row);
    void Note(const char* format, ...);

    // Set when the game file on disk could not be read or kept aside: Save
    // then leaves it alone rather than replace what it could not keep.
    bool protectGameFile;
    char settingsPath[1024];
    char gamePath[1024];
    char aiPath[1024];
};

extern cGame GAME;

// Plays a sound of the catalogue at GAME's effects volume, or at its music
// volume (music, round-start jingles, logo chants; flags as for
// audio::PlaySoundA); the handle, null when the catalogue has no
// such sound.
sound* PlayEffect(const char* name);
sound* PlayMusicVolume(const char* name, unsigned flags = 0);
