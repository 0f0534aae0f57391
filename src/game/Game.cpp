/*
 * Loads and saves the settings, the profiles with their high scores and the computer contestants,
 * and runs the start, loop and end of the game. Load reads both player lists before it links
 * opponents and checks high-score rows, because those refer to players by list and position.
 * Damaged settings and game files are put aside, and Note collects every message in the shared
 * error text. When a game file cannot be read or put aside, protectGameFile carries that from
 * LoadGameFile to SaveGameFile, which then refuses to write. Quit saves first and only afterwards
 * lets go of the textures and the folder name.
 */
#include "game/Game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Random.h"
#include "engine/Res.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "game/data/File.h"
#include "host/MacDisplay.h"
#include "host/win32/MacWin32.h"
#include "sound/Audio.h"

cGame GAME;

namespace {

const char* kSettingsName = "Zantrio.set";
const char* kGameName = "Zantrio.gam";
const char* kAIName = "Zantrio.ai";

// The smallest record a file can hold (a computer contestant without name).
const long kSmallestRecord = 204;

// Inclusive bounds of one setting and the value LoadSettings takes when the stored one is
// unusable; a NAN fallback means there is none.
struct SettingRange {
    float lowest, highest, fallback;
};

// Entry 9 has no default: an unusable value keeps the one the record holds.
const SettingRange kSettingRanges[tSettings::kCount] = {
    {0, 1, 0.5f},      {0, 1, 0.5f},  {0, 1, 1},       {1, 16384, 800}, {1, 16384, 600},
    {1, 64, 32},       {0, 1000, 60}, {-1e30f, 1e30f, 1}, {0, 1, 0.5f},  {0, 1, NAN},
};

// stat follows links, so a dangling link counts as missing, while a folder or a device counts as
// existing.
bool FileExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

// Something other than a regular file stands at path.
bool IsOddFile(const char* path) {
    struct stat st;
    // lstat looks at the entry itself, stat at what a link leads to: a link to a regular file is
    // ordinary, while a dangling link or a link to a folder is odd.
    return lstat(path, &st) == 0 && !S_ISREG(st.st_mode) && (stat(path, &st) != 0 || !S_ISREG(st.st_mode));
}

}  // namespace

// ---------------------------------------------------------------------------

tSettings::tSettings() { values.New(kCount); }

sound* PlayEffect(const char* name) { return AUDIO.PlaySoundA(name, GAME.settings.EffectsVolume(), 0); }
sound* PlayMusicVolume(const char* name, unsigned flags) {
    return AUDIO.PlaySoundA(name, GAME.settings.MusicVolume(), flags);
}

void tSettings::SetDefaults() {
    // Stops before entry 9, whose NAN fallback would otherwise be stored as its value.
    for (int i = 0; i < kCount - 1; ++i) Set(i, kSettingRanges[i].fallback);
}

bool tSettings::LoadSettings(cFile* f) {
    // The record goes into a local array first, so a short file cannot leave part of its values in
    // the settings.
    float read[kCount];
    if (!f || f->mode != cFile::kRead || !f->Read(read, sizeof(read), 1)) {
        SetDefaults();
        return false;
    }
    for (int i = 0; i < kCount; ++i) {
        const SettingRange& r = kSettingRanges[i];
        float v = read[i];
        // isfinite keeps out NaN and the infinities, and the bounds do the rest: a stored width of
        // 0 lies below 1 and becomes 800.
        if (std::isfinite(v) && v >= r.lowest && v <= r.highest)
            Set(i, v);
        else if (!std::isnan(r.fallback))
            Set(i, r.fallback);
    }
    // Replaced values are not reported as damage; only a record that could not be read whole gives
    // false.
    return true;
}

bool tSettings::SaveSettings(cFile* f) {
    if (!f || f->mode != cFile::kWrite) return false;
    float written[kCount];
    for (int i = 0; i < kCount; ++i) written[i] = Get(i);
    return f->Write(written, sizeof(written), 1);
}

bool tSettings::ApplyVideoSettings() {
    // The value is cut to an integer, so within the loadable range 0-1 only 1 itself means full
    // screen; 0.5 gives a window.
    bool fullscreen = static_cast<unsigned char>(static_cast<int>(Get(kFullScreen))) != 0;
    if (!MacDisplay::SetMode(fullscreen, static_cast<int>(Get(kWidth)), static_cast<int>(Get(kHeight)),
                             static_cast<int>(Get(kDepth)), static_cast<int>(Get(kRefreshRate))))
        return false;
    // The window takes the size the host reports after the switch, not the width and height stored
    // in the settings.
    int width = 0, height = 0;
    MacDisplay::GetCurrentDimensions(width, height);
    VIDEO.ResizeWindow(static_cast<unsigned>(width), static_cast<unsigned>(height));
    return true;
}

// ---------------------------------------------------------------------------

const int cTexCaractersLoader::nNumberTexPerBodyPart[6] = {4, 4, 4, 10, 4, 1};

namespace {
const char* const kSkinPrefix[2] = {"hi_m_", "hi_f_"};
const char* const kSkinPart[6] = {"hair", "body_head", "body_hands", "body_torso", "facehair", "glasses"};
const char* const kTexSex[2] = {"MALE_", "FEMALE_"};
const char* const kTexPart[6] = {"HAIR_", "HEAD_", "HANDS_", "TORSO_", "FACE_HAIR_", "GLASSES_"};

// Hair, face hair and glasses carry a number in their skin label; for head, hands and torso
// CreateSkinLabel ignores the number.
bool NumberedSkin(unsigned part) { return part == 0 || part == 4 || part == 5; }
}  // namespace

cTexCaractersLoader::cTexCaractersLoader() {
    memset(skinCounts, 0, sizeof(skinCounts));
    memset(textures, 0, sizeof(textures));
}

char* cTexCaractersLoader::CreateSkinLabel(unsigned sex, unsigned part, int number) {
    static char label[256];
    if (sex > 1 || part > 5) return nullptr;
    if (NumberedSkin(part)) {
        if (number < 0) return nullptr;
        // Numbers count from 0 in the code and from 1 in the label: sex 0, part 0, number 2 gives
        // "hi_m_hair3".
        snprintf(label, sizeof(label), "%s%s%d", kSkinPrefix[sex], kSkinPart[part], number + 1);
    } else {
        snprintf(label, sizeof(label), "%s%s", kSkinPrefix[sex], kSkinPart[part]);
    }
    return label;
}

char* cTexCaractersLoader::CreateTexLabel(unsigned sex, unsigned part, int number) {
    static char label[256];
    if (sex > 1 || part > 5 || (sex == 1 && part == 4)) return nullptr;
    if (number < 0 || number >= kMaxTextures) return nullptr;
    // Sex 1, part 3, number 9 gives "TEX_FEMALE_TORSO_10".
    snprintf(label, sizeof(label), "TEX_%s%s%d", kTexSex[sex], kTexPart[part], number + 1);
    return label;
}

void cTexCaractersLoader::Load() {
    for (unsigned sex = 0; sex < 2; ++sex)
        for (unsigned part = 0; part < 6; ++part)
            for (int n = 0; n < nNumberTexPerBodyPart[part]; ++n) {
                if (textures[sex][part][n]) continue;  // loaded already
                const char* label = CreateTexLabel(sex, part, n);
                // Female face hair has no label, so its slots stay null. A slot that received null
                // from the cache is tried again by the next Load.
                textures[sex][part][n] = label ? static_cast<tex2D*>(RES.Load(label, RES_TEXTURE)) : nullptr;
            }
}

namespace {
CharacterFiles gCharacterFiles;
}

void ConnectCharacterFiles(const CharacterFiles& files) { gCharacterFiles = files; }

void cTexCaractersLoader::ScanCharSystem() {
    // The name tables are passed in the same order as the indexes of skinCounts, sex first and
    // then part, so each count lands in its own slot.
    if (gCharacterFiles.countSkins) gCharacterFiles.countSkins(skinCounts, kSkinPrefix, kSkinPart);
}

tex2D* cTexCaractersLoader::GetTexture(unsigned sex, unsigned part, int number) {
    // The limit is the part's own count, not kMaxTextures: glasses have one texture, so number 1
    // already gives null.
    if (sex > 1 || part > 5 || number < 0 || number >= nNumberTexPerBodyPart[part]) return nullptr;
    return textures[sex][part][number];
}

void cTexCaractersLoader::UnLoad() {
    for (unsigned sex = 0; sex < 2; ++sex)
        for (unsigned part = 0; part < 6; ++part)
            for (int n = 0; n < nNumberTexPerBodyPart[part]; ++n) {
                if (textures[sex][part][n]) RES.Free(textures[sex][part][n]);
                // Cleared so that a second UnLoad does not free the texture again and a later Load
                // fetches it anew.
                textures[sex][part][n] = nullptr;
            }
}

// ---------------------------------------------------------------------------

cGame::cGame() : saveFolder(nullptr) {
    memset(aiDifficulty, 0, sizeof(aiDifficulty));
    memset(tours3, 0, sizeof(tours3));
    memset(tours5, 0, sizeof(tours5));
    memset(tours7, 0, sizeof(tours7));
    music = nullptr;
    quit = false;
    noGameFile = false;
    protectGameFile = false;
    playTime = 0;
    error[0] = 0;
    // saveFolder is null at this point, so nothing is copied and the paths become the bare file
    // names, relative to the current directory.
    SetSaveFolder(nullptr);
    SetAIPath(nullptr);
}

cGame::~cGame() {
    trophies.Release();
    free(saveFolder);
}

void cGame::Reset() {
    players.DeleteAll();
    players.DestroyTempPlayer(2);
    players.currentList = 0;
    players.deletePosition = 0;
    trophies.Release();
    highScores.Clear();
    presetHighScores.Clear();
    for (auto& p : cityInfoPos) p = vertex();
    memset(aiDifficulty, 0, sizeof(aiDifficulty));
    memset(tours3, 0, sizeof(tours3));
    memset(tours5, 0, sizeof(tours5));
    memset(tours7, 0, sizeof(tours7));
    // Every entry becomes 0, not its default. A width or height of 0 is below the loadable range,
    // so LoadSettings or SetDefaults has to run before a display mode is set from these.
    for (int i = 0; i < tSettings::kCount; ++i) settings.Set(i, 0);
    music = nullptr;
    quit = noGameFile = protectGameFile = false;
    playTime = 0;
    error[0] = 0;
    free(saveFolder);
    // Must be null before SetSaveFolder, which compares its argument with this pointer and builds
    // the paths from it.
    saveFolder = nullptr;
    SetSaveFolder(nullptr);
    SetAIPath(nullptr);
    // The profiles were deleted above, so the slot must not go on pointing at one of them.
    FirstPlayerSlot() = nullptr;
}

void cGame::SetSaveFolder(const char* folder) {
    // Passing saveFolder itself only rebuilds the paths; the pointer check keeps strcopy from
    // copying the string onto itself.
    if (folder != saveFolder) strcopy(saveFolder, folder);
    const char* base = saveFolder ? saveFolder : "";
    // Folder and name are joined without a separator, so the folder has to end in a slash:
    // "saves/" gives "saves/Zantrio.set", but "saves" gives "savesZantrio.set".
    snprintf(settingsPath, sizeof(settingsPath), "%s%s", base, kSettingsName);
    snprintf(gamePath, sizeof(gamePath), "%s%s", base, kGameName);
}

void cGame::SetAIPath(const char* path) { snprintf(aiPath, sizeof(aiPath), "%s", path && *path ? path : kAIName); }

void cGame::Note(const char* format, ...) {
    // Several files can be damaged at once: keep every message.
    size_t used = strlen(error);
    // The separator goes in only when it and a terminator fit. The 3 bytes copied include that
    // terminator, so error stays a valid string even before the message is added.
    if (used && used + 2 < sizeof(error)) {
        memcpy(error + used, "; ", 3);
        used += 2;
    }
    va_list args;
    va_start(args, format);
    // The message is cut to the space left in error, so a long one loses its end while the earlier
    // ones stay whole.
    vsnprintf(error + used, sizeof(error) - used, format, args);
    va_end(args);
}

tZTRPlayer* cGame::FirstPlayer() { return FirstPlayerSlot(); }
void cGame::SetFirstPlayer(tZTRPlayer* player) { FirstPlayerSlot() = player; }

// ---------------------------------------------------------------------------

bool cGame::Load() {
    error[0] = 0;
    // What saves cut short by a crash or a kill left behind.
    const char* names[] = {kSettingsName, kGameName};
    RemoveStaleTemporaries(saveFolder, names, 2);
    {
        cFile f(settingsPath, cFile::kRead);
        // Tells a file that opened but could not be read whole from one that never opened; the
        // latter is damage only when something odd stands at the path.
        bool opened = f.mode == cFile::kRead;
        // A pipe, a device or a folder in the file's place is put aside too:
        // the next save would replace it without a word.
        const char* damage = nullptr;
        if (!settings.LoadSettings(&f))
            damage = opened ? "damaged" : IsOddFile(settingsPath) ? "not a regular file" : nullptr;
        else if (f.Remaining() > 0)
            damage = "damaged (bytes after the last record)";
        if (damage) {
            // The reader lets go of the file before KeepDamagedFile works on the same path.
            f.Close();
            std::string kept;
            if (KeepDamagedFile(settingsPath, &kept))
                Note("Settings file <%s> is %s; kept as <%s>", settingsPath, damage, kept.c_str());
            else
                Note("Settings file <%s> is %s and could not be put aside", settingsPath, damage);
        }
    }
    LoadAIFile(aiPath);
    LoadGameFile(gamePath);
    LinkOpponents();
    CheckHighScoreRows();
    // Damage (and what was kept of it) is told; missing files are not.
    return error[0] == 0;
}

// List 1 is not emptied here; the records are added to what it already holds.
bool cGame::LoadAIFile(const char* path) {
    cFile f(path, cFile::kRead);
    if (f.mode != cFile::kRead) {
        if (FileExists(path)) Note("Computer contestants file <%s> cannot be read (%s)", path, f.error);
        return false;
    }
    int32_t count = 0;
    const char* damage = nullptr;
    if (!f.ReadInt(count)) {
        count = 0;
        damage = "no record count";
    } else if (count < 0 || count > f.Remaining() / kSmallestRecord) {
        damage = "record count out of range";
        // Tries as many records as could fit at the smallest size: with 1000 bytes left, 1000 /
        // 204 gives at most 4.
        count = static_cast<int32_t>(f.Remaining() / kSmallestRecord);
    }
    int loaded = 0;
    for (int i = 0; i < count; ++i) {
        tZTRPlayer* p = new tZTRPlayer();
        // A whole record of another kind counts as damage too. Names make records vary in length,
        // so the start of the next one is unknown and reading ends here.
        if (!p->LoadZtrPlayer(&f) || p->kind != 1) {
            delete p;
            damage = "damaged record";
            break;
        }
        players.AddPlayer(p, 1);
        ++loaded;
    }
    // A file of zeros reads as an empty list: what follows the last record
    // is damage too.
    if (!damage && f.Remaining() > 0) damage = "bytes after the last record";
    if (damage) {
        Note("Computer contestants file <%s> is damaged (%s); %d records kept", path, damage, loaded);
        return false;
    }
    return true;
}

namespace {

// Where a whole human profile starts at or after from, -1 when none does.
// A start must look like one the game writes (sex 0 or 1, a name of 1-255
// printable bytes, the human kind stored as 0) and the whole record must
// read; the reader is left at the start found.
long FindNextProfile(cFile& f, long from) {
    const long here = f.Tell();
    const long end = here < 0 ? -1 : here + f.Remaining();  // the file's size
    // Records have no marker, so every byte offset is tried. Sex and name length take 8 bytes and
    // a name at least one more: with end at 100, the last offset tried is 91.
    for (long at = from; at + 8 < end; ++at) {
        if (!f.Seek(at)) return -1;
        int32_t sex = -1, length = 0;
        if (!f.ReadInt(sex) || !f.ReadInt(length) || (sex != 0 && sex != 1) || length < 1 || length > 255) continue;
        unsigned char name[256];
        if (!f.Read(name, 1, static_cast<size_t>(length))) continue;
        bool printable = true;
        // Control codes below 32 and 127 are refused; bytes from 128 up pass, so accented names
        // are found as well.
        for (int32_t i = 0; i < length && printable; ++i) printable = name[i] >= 32 && name[i] != 127;
        if (!printable) continue;
        // The kind sits after the skeleton and the six skins and textures.
        int32_t look[13], kind = -1;
        bool read = true;
        for (int32_t& v : look) read = read && f.ReadInt(v);
        if (!read || !f.ReadInt(kind) || kind != 0) continue;
        f.Seek(at);
        // The real loader has the last word on a candidate. The probe is thrown away, and the
        // caller reads the record again into a player of its own.
        tZTRPlayer probe;
        bool whole = probe.LoadZtrPlayer(&f) && probe.kind == 0;
        // The probe left the reader behind the record, so it goes back to the start for the
        // caller.
        if (whole && f.Seek(at)) return at;
    }
    return -1;
}

}  // namespace

bool cGame::LoadGameFile(const char* path) {
    highScores.Clear();
    // A refusal left from an earlier load must not block saving a file that reads well now.
    protectGameFile = false;
    cFile f(path, cFile::kRead);
    if (f.mode != cFile::kRead) {
        noGameFile = true;
        if (FileExists(path)) {
            // There is a file we cannot read: never replace it.
            protectGameFile = true;
            Note("Game file <%s> cannot be read (%s); it will not be overwritten", path,
                 f.error[0] ? f.error : strerror(errno));
        }
        return false;
    }
    // damage names the first fault; whole is cleared once the position in
    // the file can no longer be trusted, and reading stops there.
    const char* damage = nullptr;
    bool whole = true;
    int32_t count = 0, first = -1;
    if (!f.ReadInt(count) || !f.ReadInt(first)) {
        damage = "short header";
        whole = false;
        count = 0;
    } else if (count < 0) {
        damage = "negative profile count";
        whole = false;
        count = 0;
    } else if (count > kMaxHumanProfiles) {
        damage = "too many profiles";
        whole = false;
        count = kMaxHumanProfiles;  // the first records may still be whole
    }
    // whole stays true here: only the number is wrong, the records behind the header are still in
    // place, and the profiles and high scores are read as usual.
    if (!damage && (first < -1 || first >= count)) damage = "first player out of range";

    int loaded = 0;
    for (int i = 0; i < count; ++i) {
        long start = f.Tell();
        tZTRPlayer* p = new tZTRPlayer();
        if (!p->LoadZtrPlayer(&f) || p->kind != 0) {
            delete p;
            // After a bad first-player number whole is still true, and the graver fault replaces
            // that message. After a bad count or an earlier bad profile whole is false and the
            // first message stays.
            if (!damage || whole) damage = "damaged profile";
            whole = false;
            // The profiles behind a damaged one are looked for record by
            // record: each starts with a plausible look and name.
            long next = FindNextProfile(f, start + 1);
            if (next < 0) break;
            // The damaged record has used up one turn of the loop. With count 3 and the second
            // record damaged, turn 0 loads the first, turn 1 seeks to the third and turn 2 loads
            // it, so loaded ends at 2.
            f.Seek(next);
            continue;
        }
        players.AddPlayer(p, 0);
        ++loaded;
    }
    if (loaded > 0) {
        // A position outside the loaded profiles falls back to the first one: with first 2 and two
        // profiles loaded, position 0 is taken.
        int position = first >= 0 && first < loaded ? first : 0;
        SetFirstPlayer(players.GetZtrPlayer(static_cast<unsigned>(position), 0));
    }

    // The tables follow the profiles directly, with nothing to mark their start, so they are read
    // only while the position in the file is certain.
    if (whole && !highScores.Load(&f)) {
        if (!damage) damage = "short high scores";
        whole = false;
    }
    if (whole && !damage && f.Remaining() > 0) damage = "bytes after the last record";
    // Tables that were not read whole are completed from the presets.
    if (!whole) noGameFile = true;
    if (!damage) return true;

    // Closed before the copy is made from the same path.
    f.Close();
    std::string kept;
    if (KeepDamagedFile(path, &kept)) {
        Note("Game file <%s> is damaged (%s); %d profiles kept, the file is kept as <%s>", path, damage, loaded,
             kept.c_str());
        if (loaded < count) Note("%d damaged profiles skipped", count - loaded);
    } else {
        protectGameFile = true;
        Note("Game file <%s> is damaged (%s) and could not be copied aside; it will not be overwritten", path,
             damage);
    }
    return false;
}

void cGame::LinkOpponents() {
    unsigned humans = players.GetNoPlayers(0);
    for (unsigned i = 0; i < humans; ++i) {
        tZTRPlayer* p = players.GetZtrPlayer(i, 0);
        for (int k = 0; k < 2; ++k) {
            int position = p->opponentPos[k];
            int listNumber = p->opponentList[k];
            // -1 stands for no opponent, and such a slot is left as it is.
            if (position == -1) continue;
            tZTRPlayer* opponent = nullptr;
            if ((listNumber == 0 || listNumber == 1) && position >= 0 &&
                static_cast<unsigned>(position) < players.GetNoPlayers(static_cast<unsigned>(listNumber)))
                opponent = players.GetZtrPlayer(static_cast<unsigned>(position), static_cast<unsigned>(listNumber));
            // Slots count from 1 here and from 0 in the arrays. A list or position that matches no
            // loaded player is passed on with a null opponent.
            p->SetOpponent(k + 1, opponent, position);
        }
    }
}

void cGame::CheckHighScoreRows() {
    for (int t = 0; t < tHighScore::kTables; ++t) {
        for (auto& row : highScores.rows[t]) {
            if (row.Empty()) continue;
            // The cast turns a negative position into a huge number, so one comparison catches
            // both ends. A row whose player was not loaded is dropped rather than credited to
            // nobody.
            if (static_cast<unsigned>(row.position) >= players.GetNoPlayers(static_cast<unsigned>(row.kind)))
                row.Clear();
        }
        // Called once the row loop is over, so it cannot rearrange rows that are still being
        // walked.
        highScores.Compact(t);
    }
}

// ---------------------------------------------------------------------------

bool cGame::Save() {
    error[0] = 0;
    {
        cFile f(settingsPath, cFile::kWrite);
        // Commit stands last in the chain, so a file that failed to open or to take its record is
        // never committed.
        bool ok = f.mode == cFile::kWrite && settings.SaveSettings(&f) && f.Commit();
        if (!ok) {
            Note("Settings not saved: %s", f.error[0] ? f.error : settingsPath);
        }
    }
    return SaveGameFile(gamePath);
}

bool cGame::SaveGameFile(const char* path) {
    if (protectGameFile) {
        Note("Game not saved: <%s> is kept as it was found", path);
        return false;
    }
    cFile f(path, cFile::kWrite);
    if (f.mode != cFile::kWrite) {
        Note("Game not saved: %s", f.error);
        return false;
    }
    unsigned count = players.GetNoPlayers(0);
    tZTRPlayer* first = FirstPlayer();
    // LoadGameFile looks this position up in list 0, so a first player who is missing or not human
    // is written as -1.
    int position = first && first->kind == 0 ? players.GetZtrPlayerPos(first) : -1;
    bool ok = f.WriteInt(static_cast<int32_t>(count)) && f.WriteInt(position);
    // Stops at the first record that fails; ok then also skips the high scores and the commit.
    for (unsigned i = 0; ok && i < count; ++i) ok = players.GetZtrPlayer(i, 0)->SaveZtrPlayer(&f);
    // Count, first position, profiles, then high scores: LoadGameFile reads them in this order, so
    // both methods have to change together.
    ok = ok && highScores.Save(&f) && f.Commit();
    if (!ok) {
        Note("Game not saved: %s", f.error[0] ? f.error : path);
        f.Close();
    }
    return ok;
}

// Writes the layout LoadAIFile reads, the count and then the records. A failure is told only by
// the result; nothing is added to error.
bool cGame::SaveAIFile(const char* path) {
    cFile f(path, cFile::kWrite);
    if (f.mode != cFile::kWrite) return false;
    unsigned count = players.GetNoPlayers(1);
    bool ok = f.WriteInt(static_cast<int32_t>(count));
    for (unsigned i = 0; ok && i < count; ++i) ok = players.GetZtrPlayer(i, 1)->SaveZtrPlayer(&f);
    return ok && f.Commit();
}

bool cGame::Start() {
    GameSrand(static_cast<unsigned>(GetTickCount()));
    // Emptied first, because the general message below is added only when LoadGameVars left none
    // of its own.
    error[0] = 0;
    // The game still runs on the built-in levels, tours and scores.
    if (!LoadGameVars() && !error[0]) Note("Game data <GAME> not loaded");
    playTime = 0;
    return true;
}

// Start zeroes playTime and each call adds one frame step, so this has to run exactly once a
// frame.
void cGame::Loop() { playTime += VIDEO.FrameStep(); }

bool cGame::LoadData() {
    // A broken character file only leaves its elements missing.
    if (gCharacterFiles.loadRegistry) gCharacterFiles.loadRegistry("./data/Characters");
    characterTextures.Load();
    // Counts what the registry holds, so it has to come after loadRegistry above.
    characterTextures.ScanCharSystem();
    // The result speaks for the trophies alone; a texture that did not load only leaves its slot
    // null.
    return trophies.Load("TROPHY");
}

bool cGame::Quit() {
    // Save() names every file it could not write.
    bool saved = Save() && error[0] == 0;
    characterTextures.UnLoad();
    free(saveFolder);
    // The destructor frees saveFolder too, so it must be null by then. The paths built from it
    // keep their text.
    saveFolder = nullptr;
    return saved;
}
