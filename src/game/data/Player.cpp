/*
 * Loads, saves and owns the player profiles. A record is read and written field by field in one
 * fixed order, so each load method and its save method must change together. LoadZtrPlayer and
 * SaveZtrPlayer handle the common part, then branch by kind into the computer parameters or the
 * human part. tPlayersInfo keeps the profiles in numbered lists that own them, list 0 for humans
 * and list 1 for computer contestants. Deleting a profile also clears the pointers to it, inside
 * the lists and, through the connected hooks, outside them.
 */
#include "game/data/Player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/Random.h"
#include "engine/Utils.h"
#include "game/data/File.h"

namespace {

const int kMaxName = 255;
const int kMaxTrophies = 10000;

bool ReadInts(cFile* f, int32_t* values, int n) {
    for (int i = 0; i < n; ++i)
        if (!f->ReadInt(values[i])) return false;
    return true;
}

bool WriteInts(cFile* f, const int32_t* values, int n) {
    for (int i = 0; i < n; ++i)
        if (!f->WriteInt(values[i])) return false;
    return true;
}

bool ReadDate(cFile* f, tDate& d) { return f->ReadInt(d.day) && f->ReadInt(d.month) && f->ReadInt(d.year); }
bool WriteDate(cFile* f, const tDate& d) { return f->WriteInt(d.day) && f->WriteInt(d.month) && f->WriteInt(d.year); }

// A calendar text: one length byte, then the bytes. The reader takes any
// length the byte can hold; the writer keeps at most kDayTextMax bytes.
bool ReadDayText(cFile* f, char*& text) {
    unsigned char length;
    if (!f->Read(&length, 1, 1)) return false;
    char buffer[256];
    if (length && !f->Read(buffer, 1, length)) return false;
    buffer[length] = 0;
    strcopy(text, buffer);
    return true;
}

bool WriteDayText(cFile* f, const char* text) {
    size_t n = text ? strlen(text) : 0;
    // Cut before the cast: a length of 300 would otherwise be stored as 44 while 300 bytes follow.
    // A null text is written as length 0 and comes back as an empty one.
    if (n > static_cast<size_t>(tZTRPlayer::kDayTextMax)) n = tZTRPlayer::kDayTextMax;
    unsigned char length = static_cast<unsigned char>(n);
    return f->Write(&length, 1, 1) && (n == 0 || f->Write(text, 1, n));
}

}  // namespace

// ---------------------------------------------------------------------------

void tDate::SetDate() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    day = local.tm_mday;
    // tm_mon counts from 0 and tm_year from 1900, so 11 and 100 become month 12 of 2000.
    month = local.tm_mon + 1;
    year = local.tm_year + 1900;
}

char* tDate::ReturnConvertedDate() {
    // One buffer serves all calls: the next call overwrites the text, so copy it to keep it. The
    // month comes first and single digits get a 0 in front, so day 5, month 12 of 2000 gives
    // 12/05/2000.
    static char text[64];
    char parts[3][16];
    const int values[3] = {month, day, year};
    for (int i = 0; i < 3; ++i) snprintf(parts[i], sizeof(parts[i]), values[i] > 9 ? "%d" : "0%d", values[i]);
    snprintf(text, sizeof(text), "%s/%s/%s", parts[0], parts[1], parts[2]);
    return text;
}

tPuzzzleOfTheDay::~tPuzzzleOfTheDay() {
    free(key);
    free(hint);
}

// ---------------------------------------------------------------------------

tPlayer::tPlayer() : name(nullptr), sex(2), skeleton(-1) {
    for (int i = 0; i < 6; ++i) skins[i] = textures[i] = -1;
}

tPlayer::~tPlayer() { free(name); }

// Takes only 0 and 1. The 2 of a new player turns into 0 as well, also when CopyPlayerProperties
// passes it on.
void tPlayer::SetSex(int s) { sex = (s == 0 || s == 1) ? s : 0; }

void tPlayer::SetName(const char* text) { strcopy(name, text); }

bool tPlayer::LoadPlayer(cFile* f) {
    if (!f || f->mode != cFile::kRead) return false;
    int32_t length;
    if (!f->ReadInt(sex) || !f->ReadInt(length)) return false;
    // Checked before the bytes are read into the fixed buffer: 255 still leaves room for the NUL,
    // 256 is refused. sex is already stored by now, so a failed load leaves the player partly
    // changed.
    if (length < 0 || length > kMaxName || length > f->Remaining()) return false;
    char buffer[kMaxName + 1];
    if (length && !f->Read(buffer, 1, static_cast<size_t>(length))) return false;
    buffer[length] = 0;
    if (memchr(buffer, 0, static_cast<size_t>(length))) return false;  // a name never holds a NUL
    SetName(buffer);
    if (!f->ReadInt(skeleton)) return false;
    for (int part = 0; part < 6; ++part)
        if (!f->ReadInt(skins[part]) || !f->ReadInt(textures[part])) return false;
    return true;
}

bool tPlayer::SavePlayer(cFile* f) {
    if (!f || f->mode != cFile::kWrite) return false;
    size_t n = name ? strlen(name) : 0;
    if (n > static_cast<size_t>(kMaxName)) n = kMaxName;  // longer could not be read back
    bool ok = f->WriteInt(sex) && f->WriteInt(static_cast<int32_t>(n)) && (n == 0 || f->Write(name, 1, n)) &&
              f->WriteInt(skeleton);
    for (int part = 0; ok && part < 6; ++part) ok = f->WriteInt(skins[part]) && f->WriteInt(textures[part]);
    return ok;
}

// ---------------------------------------------------------------------------

tZTRPlayerAI::tZTRPlayerAI() : type(0) { parameters.New(7); }

bool tZTRPlayerAI::GetParameterStatus(int i) const {
    // A percent chance, rolled anew on each call. With a roll from 0 to 99, a value of 30 is true
    // for 0 to 29, a value of 0 is never true and 100 is always true.
    return parameters[static_cast<uint32_t>(i)] > static_cast<float>(GameRand() % 100);
}

bool tZTRPlayerAI::LoadZtrPlayerAI(cFile* f) {
    if (!f || f->mode != cFile::kRead) return false;
    if (!f->ReadInt(type)) return false;
    for (uint32_t i = 0; i < 7; ++i) {
        float value;
        // A NaN has to be refused here, since both comparisons of the clamp below are false for it
        // and it would pass through. Finite values are pulled into 0 to 100: 130 is stored as 100.
        if (!f->ReadFloat(value) || !std::isfinite(value)) return false;
        parameters[i] = value < 0 ? 0 : value > 100 ? 100 : value;
    }
    return true;
}

bool tZTRPlayerAI::SaveZtrPlayerAI(cFile* f) {
    if (!f || f->mode != cFile::kWrite) return false;
    bool ok = f->WriteInt(type);
    for (uint32_t i = 0; ok && i < 7; ++i) ok = f->WriteFloat(parameters[i]);
    return ok;
}

// ---------------------------------------------------------------------------

void tZTRPlayer::Construct() {
    ai = nullptr;
    kind = 0;
    view = nullptr;
    hasTenK = hasMystery = mayBuzz = false;
    memset(cityRecords, 0, sizeof(cityRecords));
    usedPuzzles = new uint8_t[kUsedPuzzleBytes]();
    error[0] = 0;
    InitParameters();
}

tZTRPlayer::tZTRPlayer() { Construct(); }

tZTRPlayer::tZTRPlayer(unsigned k) {
    Construct();
    kind = static_cast<int32_t>(k);
    if (k == 1) ai = new tZTRPlayerAI();
}

tZTRPlayer::tZTRPlayer(int firstPodium, int) {
    Construct();
    podium = firstPodium;
    InitParameters();
}

tZTRPlayer::~tZTRPlayer() {
    delete ai;
    // The recent list goes before the trophies because it holds pointers to them.
    recentTrophies.DeleteAll();
    stats.Delete();
    tourCities.Delete();
    trophies.DeleteAll();
    delete[] usedPuzzles;
}

// Resets game results, statistics and tour progress; name, look, tourCities, trophies, city
// records, used puzzles and the calendar stay. The opponents are only let go, not deleted, as
// those profiles belong to the lists.
void tZTRPlayer::InitParameters() {
    podium = roundScore = totalScore = roundsWon = outcome = 0;
    hasFreeSpin = false;
    for (int i = 0; i < 2; ++i) {
        opponents[i] = nullptr;
        opponentPos[i] = opponentList[i] = -1;
    }
    stats.Delete();
    stats.New(kStats);
    citiesPlayed = 0;
    memset(tourLabel, 0, sizeof(tourLabel));
    memset(tours3Played, 0, sizeof(tours3Played));
    memset(tours5Played, 0, sizeof(tours5Played));
    memset(tours7Played, 0, sizeof(tours7Played));
    memset(cityOpponents1, 0, sizeof(cityOpponents1));
    memset(cityOpponents2, 0, sizeof(cityOpponents2));
}

// Returns true only for the first award of a key. count holds the repeats after it: the first
// award leaves 0, the third leaves 2. Only a first award enters the recent list.
bool tZTRPlayer::AddTrophy(int key) {
    for (uint32_t i = 0; i < trophies.count; ++i) {
        tPlayerTrophy& t = trophies[static_cast<int>(i)];
        if (t.key == key) {
            t.count += 1.0f;
            return false;
        }
    }
    tPlayerTrophy* t = trophies.New();
    t->key = key;
    t->count = 0;
    t->date.SetDate();
    recentTrophies.New(t);
    return true;
}

void tZTRPlayer::DeleteTrophy(unsigned i) {
    if (i >= trophies.count) return;
    tPlayerTrophy* gone = &trophies[static_cast<int>(i)];
    // The recent list must not keep a pointer to it.
    for (uint32_t k = 0; k < recentTrophies.count;) {
        // Compared by address, so this must run before the trophy itself is deleted. After a
        // removal the next entry stands at k, so k moves on only when nothing was removed.
        if (recentTrophies[static_cast<int>(k)] == gone)
            recentTrophies.Delete(static_cast<int>(k));
        else
            ++k;
    }
    trophies.Delete(static_cast<int>(i));
}

// which is 1 or 2, while the arrays use 0 and 1. Pointer, position and list number change
// together; without a player the given position is ignored and both numbers become -1.
void tZTRPlayer::SetOpponent(int which, tZTRPlayer* player, int position) {
    if (which != 1 && which != 2) return;
    int slot = which - 1;
    opponents[slot] = player;
    if (player) {
        opponentPos[slot] = position;
        opponentList[slot] = player->kind;
    } else {
        opponentPos[slot] = opponentList[slot] = -1;
    }
}

bool tZTRPlayer::Damaged(const char* what) {
    snprintf(error, sizeof(error), "Player record <%s> is damaged: %s", name ? name : "", what);
    return false;
}

bool tZTRPlayer::LoadZtrPlayer(cFile* f) {
    if (!f || f->mode != cFile::kRead) {
        snprintf(error, sizeof(error), "Player record: file not open for reading");
        return false;
    }
    error[0] = 0;
    if (!LoadPlayer(f)) return Damaged("bad or short name and look");
    // An unknown sex is repaired, and so is an unknown kind below, while a record that is too
    // short is refused. Values go straight into the object, so after a false return it is partly
    // changed.
    if (sex < 0 || sex > 2) sex = 0;
    int32_t storedKind;
    if (!f->ReadInt(storedKind)) return Damaged("short kind");
    kind = storedKind == 1 ? 1 : 0;
    for (uint32_t i = 0; i < static_cast<uint32_t>(kStats); ++i)
        if (!f->ReadInt(stats[i])) return Damaged("short statistics");
    if (kind == 1) {
        delete ai;
        ai = new tZTRPlayerAI();
        if (!ai->LoadZtrPlayerAI(f)) return Damaged("bad or short computer parameters");
        return true;
    }
    return LoadHumanPart(f);
}

bool tZTRPlayer::LoadHumanPart(cFile* f) {
    if (!f->Read(usedPuzzles, 1, kUsedPuzzleBytes)) return Damaged("short puzzle set");

    int32_t count;
    if (!f->ReadInt(count)) return Damaged("short trophy count");
    // A trophy takes 20 bytes on file: key 4, count 4 and date 12. A count of 10 with 199 bytes
    // left is refused before the old trophies are dropped or new ones allocated.
    if (count < 0 || count > kMaxTrophies || static_cast<long>(count) * 20 > f->Remaining())
        return Damaged("trophy count out of range");
    // Recent before trophies, because of its pointers. The file holds no recent list, so it is
    // empty after a load.
    recentTrophies.DeleteAll();
    trophies.DeleteAll();
    for (int i = 0; i < count; ++i) {
        tPlayerTrophy* t = trophies.New();
        if (!f->ReadInt(t->key) || !f->ReadFloat(t->count) || !ReadDate(f, t->date)) return Damaged("short trophy");
        if (!std::isfinite(t->count) || t->count < 0) t->count = 0;
    }

    if (!f->ReadInt(count)) return Damaged("short tour");
    if (count != 0 && count != 3 && count != 5 && count != 7) return Damaged("tour city count out of range");
    tourCities.Delete();
    tourCities.New(static_cast<uint32_t>(count));
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        if (!f->ReadInt(tourCities[i])) return Damaged("short tour");
        if (tourCities[i] < 0 || tourCities[i] > 9) return Damaged("tour city out of range");
    }
    if (!f->ReadInt(citiesPlayed)) return Damaged("short tour");
    if (citiesPlayed < 0 || citiesPlayed > 7) return Damaged("cities played out of range");
    if (!f->Read(tourLabel, 1, sizeof(tourLabel))) return Damaged("short tour label");
    // The bytes on file may fill the whole field without a NUL, and SaveHumanPart prints the label
    // with %s.
    tourLabel[sizeof(tourLabel) - 1] = 0;

    if (!ReadInts(f, &cityRecords[0][0], 50)) return Damaged("short city records");
    if (!f->Read(tours3Played, 1, sizeof(tours3Played)) || !f->Read(tours5Played, 1, sizeof(tours5Played)) ||
        !f->Read(tours7Played, 1, sizeof(tours7Played)))
        return Damaged("short tours played");
    if (!ReadInts(f, cityOpponents1, 10) || !ReadInts(f, cityOpponents2, 10)) return Damaged("short city opponents");

    for (int y = 0; y < kCalendarYears; ++y) {
        for (int d = 0; d < kCalendarDays; ++d) {
            tPuzzzleOfTheDay& day = dayPuzzles[y][d];
            if (!ReadDayText(f, day.key) || !ReadDayText(f, day.hint) || !f->ReadInt(day.money) ||
                !ReadDate(f, day.date))
                return Damaged("short puzzle calendar");
        }
    }
    if (!ReadDate(f, created)) return Damaged("short creation date");

    int32_t links[4];
    if (!ReadInts(f, links, 4)) return Damaged("short opponents");
    for (int i = 0; i < 2; ++i) {
        // On file both positions come first, then both list numbers: 4, -1, 1, 0 means position 4
        // of list 1 for the first opponent. The second has a list but no position, so both of its
        // numbers become -1.
        int32_t position = links[i], listNumber = links[2 + i];
        if (listNumber < -1 || listNumber > 1 || position < -1) return Damaged("opponent out of range");
        if (listNumber == -1 || position == -1) position = listNumber = -1;
        opponentPos[i] = position;
        opponentList[i] = listNumber;
        opponents[i] = nullptr;
    }
    return true;
}

bool tZTRPlayer::SaveZtrPlayer(cFile* f) {
    if (!f || f->mode != cFile::kWrite) return false;
    bool ok = SavePlayer(f) && f->WriteInt(kind == 1 ? 1 : 0);
    for (uint32_t i = 0; ok && i < static_cast<uint32_t>(kStats); ++i) ok = f->WriteInt(stats[i]);
    if (!ok) return false;
    if (kind == 1) {
        if (ai) return ai->SaveZtrPlayerAI(f);
        // Without an ai the parameters of a new one are written, so the record still has the
        // length LoadZtrPlayerAI expects.
        tZTRPlayerAI blank;
        return blank.SaveZtrPlayerAI(f);
    }
    return SaveHumanPart(f);
}

bool tZTRPlayer::SaveHumanPart(cFile* f) {
    bool ok = f->Write(usedPuzzles, 1, kUsedPuzzleBytes) && f->WriteInt(static_cast<int32_t>(trophies.count));
    for (uint32_t i = 0; ok && i < trophies.count; ++i) {
        tPlayerTrophy& t = trophies[static_cast<int>(i)];
        ok = f->WriteInt(t.key) && f->WriteFloat(t.count) && WriteDate(f, t.date);
    }
    ok = ok && f->WriteInt(static_cast<int32_t>(tourCities.count));
    for (uint32_t i = 0; ok && i < tourCities.count; ++i) ok = f->WriteInt(tourCities[i]);
    // Copied into a zeroed buffer so that bytes behind the end of the label, such as the rest of a
    // longer earlier one, do not reach the file.
    char label[sizeof(tourLabel)];
    memset(label, 0, sizeof(label));
    snprintf(label, sizeof(label), "%s", tourLabel);
    ok = ok && f->WriteInt(citiesPlayed) && f->Write(label, 1, sizeof(label)) &&
         WriteInts(f, &cityRecords[0][0], 50) && f->Write(tours3Played, 1, sizeof(tours3Played)) &&
         f->Write(tours5Played, 1, sizeof(tours5Played)) && f->Write(tours7Played, 1, sizeof(tours7Played)) &&
         WriteInts(f, cityOpponents1, 10) && WriteInts(f, cityOpponents2, 10);
    for (int y = 0; ok && y < kCalendarYears; ++y) {
        for (int d = 0; ok && d < kCalendarDays; ++d) {
            tPuzzzleOfTheDay& day = dayPuzzles[y][d];
            ok = WriteDayText(f, day.key) && WriteDayText(f, day.hint) && f->WriteInt(day.money) &&
                 WriteDate(f, day.date);
        }
    }
    return ok && WriteDate(f, created) && f->WriteInt(opponentPos[0]) && f->WriteInt(opponentPos[1]) &&
           f->WriteInt(opponentList[0]) && f->WriteInt(opponentList[1]);
}

// ---------------------------------------------------------------------------

tPlayersInfo::tPlayersInfo()
    : currentList(0), shown(nullptr), deletePosition(0), trophyOwner(nullptr) {
    spare[0] = spare[1] = spare[2] = nullptr;
    temp[0] = temp[1] = nullptr;
    lists.New(kLists);
}

tPlayersInfo::~tPlayersInfo() {
    // DeleteAll walks the lists, so it must run before lists.Delete. The temporary players are in
    // no list and are deleted separately.
    DeleteAll();
    DestroyTempPlayer(2);
    lists.Delete();
}

namespace {

ProfileHolder gHolder;
tZTRPlayer* gOwnFirstSlot = nullptr;

void (*gForgetInViews)(tZTRPlayer* gone) = nullptr;

// Null stands for all profiles, as DeleteAll passes it after deleting them. DeletePlayer calls
// this while gone still exists, so a hook may read it.
void ForgetProfile(tZTRPlayer* gone) {
    if (gHolder.forget) gHolder.forget(gone);
    if (gForgetInViews) gForgetInViews(gone);
}

}  // namespace

void ConnectProfileHolder(const ProfileHolder& holder) { gHolder = holder; }

void ConnectProfileViews(void (*forget)(tZTRPlayer* gone)) { gForgetInViews = forget; }

tZTRPlayer*& FirstPlayerSlot() { return gHolder.firstSlot ? *gHolder.firstSlot : gOwnFirstSlot; }

void tPlayersInfo::DeleteAll() {
    for (uint32_t l = 0; l < lists.count; ++l) {
        list<tZTRPlayer*>& profiles = lists[l];
        for (uint32_t i = 0; i < profiles.count; ++i) delete profiles[static_cast<int>(i)];
        profiles.DeleteAll();
    }
    shown = trophyOwner = nullptr;
    spare[0] = spare[1] = spare[2] = nullptr;
    // No contestant of the game may point at a deleted profile.
    ForgetProfile(nullptr);
}

// An l of -1 means the current list. A number out of range gives null, also when it comes from a
// negative currentList.
list<tZTRPlayer*>* tPlayersInfo::List(unsigned l) {
    if (l == static_cast<unsigned>(-1)) l = static_cast<unsigned>(currentList);
    if (l >= lists.count) return nullptr;
    return &lists[l];
}

unsigned tPlayersInfo::GetNoPlayers(unsigned l) {
    list<tZTRPlayer*>* profiles = List(l);
    return profiles ? profiles->count : 0;
}

// The list takes over ownership: DeletePlayer and DeleteAll delete what it holds, so a profile may
// stand in the lists only once.
void tPlayersInfo::AddPlayer(tZTRPlayer* player, unsigned l) {
    list<tZTRPlayer*>* profiles = List(l);
    if (profiles && player) profiles->New(player);
}

void tPlayersInfo::DeletePlayer(unsigned position, unsigned l) {
    list<tZTRPlayer*>* profiles = List(l);
    if (!profiles || position >= profiles->count) return;
    tZTRPlayer* gone = (*profiles)[static_cast<int>(position)];
    profiles->Delete(static_cast<int>(position));
    // Nothing may keep pointing at the deleted profile.
    if (shown == gone) shown = nullptr;
    if (trophyOwner == gone) trophyOwner = nullptr;
    for (auto& slot : spare)
        if (slot == gone) slot = nullptr;
    // An opponent can come from another list, so the remaining profiles of all lists are searched.
    // Stored positions of other opponents are not moved here; RefreshOpponents does that.
    for (uint32_t l = 0; l < lists.count; ++l)
        for (uint32_t i = 0; i < lists[l].count; ++i) {
            tZTRPlayer* p = lists[l][static_cast<int>(i)];
            for (int k = 0; k < 2; ++k)
                if (p->opponents[k] == gone) p->SetOpponent(k + 1, nullptr, -1);
        }
    ForgetProfile(gone);
    delete gone;
}

tZTRPlayer* tPlayersInfo::GetZtrPlayer(unsigned position, unsigned l) {
    list<tZTRPlayer*>* profiles = List(l);
    if (!profiles || profiles->count == 0) return nullptr;
    // Because -1 gives the first profile, a caller whose position may be negative must test it
    // first, as PresetPlayer and Person do.
    if (position == static_cast<unsigned>(-1)) position = 0;
    if (position >= profiles->count) return nullptr;
    return (*profiles)[static_cast<int>(position)];
}

// Searches only the list of the player's own kind, by address. A temporary player that was not
// added gives -1, and AddHighScore then refuses it.
int tPlayersInfo::GetZtrPlayerPos(tZTRPlayer* player) {
    if (!player) return -1;
    list<tZTRPlayer*>* profiles = List(static_cast<unsigned>(player->kind));
    if (!profiles) return -1;
    for (uint32_t i = 0; i < profiles->count; ++i)
        if ((*profiles)[static_cast<int>(i)] == player) return static_cast<int>(i);
    return -1;
}

tZTRPlayer* tPlayersInfo::GetZtrPlayerByName(const char* text, unsigned l) {
    list<tZTRPlayer*>* profiles = List(l);
    if (!text || !profiles) return nullptr;
    for (uint32_t i = 0; i < profiles->count; ++i) {
        tZTRPlayer* p = (*profiles)[static_cast<int>(i)];
        if (p->name && strcmp(p->name, text) == 0) return p;
    }
    return nullptr;
}

void tPlayersInfo::CreateTempPlayer(unsigned k) {
    if (k == static_cast<unsigned>(-1)) k = static_cast<unsigned>(currentList);
    DestroyTempPlayer(2);
    temp[0] = new tZTRPlayer(k);
    temp[1] = new tZTRPlayer(k);
}

void tPlayersInfo::AddTempPlayer(unsigned slot, unsigned l) {
    // The list is checked here because AddPlayer ignores an unknown one silently, and the slot
    // would be emptied with nobody owning the player.
    if (slot > 1 || !temp[slot] || !List(l)) return;
    AddPlayer(temp[slot], l);
    temp[slot] = nullptr;
}

void tPlayersInfo::DestroyTempPlayer(unsigned which) {
    for (unsigned slot = 0; slot < 2; ++slot) {
        if (which != slot && which != 2) continue;
        delete temp[slot];
        temp[slot] = nullptr;
    }
}

void tPlayersInfo::CopyPlayerProperties(tZTRPlayer* from, tZTRPlayer* to) {
    if (!from || !to || from == to) return;
    to->SetSex(from->sex);
    to->SetName(from->name);
    for (unsigned part = 0; part < 6; ++part) {
        to->skins[part] = from->skins[part];
        to->textures[part] = from->textures[part];
    }
    to->skeleton = 0;
}

void tPlayersInfo::RefreshOpponents(int position, unsigned l) {
    list<tZTRPlayer*>* profiles = List(l);
    if (!profiles) return;
    if (l == static_cast<unsigned>(-1)) l = static_cast<unsigned>(currentList);
    // Looked up by position, so the list must still hold the profile; after DeletePlayer its
    // successor would stand there and be taken for it.
    tZTRPlayer* gone = GetZtrPlayer(static_cast<unsigned>(position), l);
    // GetZtrPlayer reads -1 as the first profile, which is not the one meant here.
    if (position < 0) gone = nullptr;
    for (uint32_t i = 0; i < profiles->count; ++i) {
        tZTRPlayer* p = (*profiles)[static_cast<int>(i)];
        for (int k = 0; k < 2; ++k) {
            // The place is compared as well, since a loaded opponent has a position but a null
            // pointer. With position 2, an opponent at 2 is cleared, one at 5 in the same list
            // becomes 4 and one at 1 stays.
            bool samePlace = p->opponentList[k] == static_cast<int32_t>(l) && p->opponentPos[k] == position;
            if ((gone && p->opponents[k] == gone) || samePlace) {
                p->SetOpponent(k + 1, nullptr, -1);
                continue;
            }
            // Only positions in the deleted profile's own list move.
            if (p->opponentList[k] == static_cast<int32_t>(l) && p->opponentPos[k] > position)
                --p->opponentPos[k];
        }
    }
}
