// Player profiles: every contestant, human or computer, with its persistent
// record (look, statistics, trophies, road trip, puzzles seen, puzzle of the
// day calendar) and the fields of the game in progress; the computer
// contestant's parameters; the player database of the game object.
#pragma once

#include <cstdint>

#include "engine/Types.h"

class cFile;
class cSkCharacter;
class ctrl_animation;

struct tDate {
    int32_t day, month, year;

    tDate() : day(0), month(0), year(0) {}
    // Today in local time: day of month, month from 1, full year.
    void SetDate();
    // "MM/DD/YYYY" in a static buffer the next call overwrites.
    char* ReturnConvertedDate();
};

// 20 bytes on file: key, repeat count, date of the first award.
struct tPlayerTrophy {
    int32_t key;
    float count;
    tDate date;

    tPlayerTrophy() : key(0), count(0) {}
};

// One day of the puzzle of the day calendar.
struct tPuzzzleOfTheDay {
    char* key;   // file label of the puzzle
    char* hint;  // its hint as loaded
    int32_t money;  // -1 while not played
    tDate date;

    tPuzzzleOfTheDay() : key(nullptr), hint(nullptr), money(-1) {}
    ~tPuzzzleOfTheDay();
    tPuzzzleOfTheDay(const tPuzzzleOfTheDay&) = delete;
    tPuzzzleOfTheDay& operator=(const tPuzzzleOfTheDay&) = delete;
};

class tPlayer {
public:
    tPlayer();
    virtual ~tPlayer();

    void SetSex(int sex);
    void SetName(const char* name);
    void SetSkeleton(int skeleton) { this->skeleton = skeleton; }
    void SetSkin(int value, unsigned part) { skins[part] = value; }
    void SetTexture(int value, unsigned part) { textures[part] = value; }
    int GetSex() const { return sex; }
    char* GetName() const { return name; }
    int GetSkeleton(unsigned = 0) const { return skeleton; }
    int GetSkin(unsigned part) const { return skins[part]; }
    int GetTexture(unsigned part) const { return textures[part]; }

    // Sex, name, skeleton, skins and textures (the start of every record).
    bool LoadPlayer(cFile* file);
    bool SavePlayer(cFile* file);
    // Dresses the character in this look: skeleton, the six skins and their
    // textures. Defined with the contestant view (ctrl_animation.cpp), the
    // game's one unit that includes the character system.
    void Apply(cSkCharacter* character);

    char* name;
    int32_t sex;
    int32_t skeleton;
    int32_t skins[6];
    int32_t textures[6];
};

class tZTRPlayerAI {
public:
    tZTRPlayerAI();

    int GetAIType() const { return type; }
    float GetParameter(int i) const { return parameters[static_cast<uint32_t>(i)]; }
    void SetParameter(int i, float value) { parameters[static_cast<uint32_t>(i)] = value; }
    // True when parameter i beats a fresh GameRand() % 100.
    bool GetParameterStatus(int i) const;

    bool LoadZtrPlayerAI(cFile* file);
    bool SaveZtrPlayerAI(cFile* file);

    int32_t type;
    array<float> parameters;  // 7 percentages

    ~tZTRPlayerAI() { parameters.Delete(); }
};

// A profile's statistics (tZTRPlayer::GetParameter, SetParameter and
// UpdateParameter), by index.
namespace player_stat {
enum Index {
    kMoneyWon = 1,
    kJackpotsWon = 2,
    kMinutesPlayed = 3,
    kGamesFinished = 4,
    kSingleGamesFinished = 5,
    kGamesAgainstComputers = 6,
    kBonusRoundsWon = 7,
    kLastGameMoney = 8,
    kDayPuzzlesFinished = 9,
    kCitiesWon = 10,
    kPerfectRoadTrips = 11,
    kModesPlayed = 12,
    // The cities of the road trip in progress; 0 with no trip.
    kRoadTripInProgress = 13,
};
}  // namespace player_stat

class tZTRPlayer : public tPlayer {
public:
    static const int kStats = 27;
    static const int kUsedPuzzleBytes = 275;
    static const int kCalendarYears = 4;
    static const int kCalendarDays = 366;
    // A day entry's texts are stored with a one-byte length; the writer keeps
    // at most this many bytes of each.
    static const int kDayTextMax = 127;

    tZTRPlayer();
    explicit tZTRPlayer(unsigned kind);
    tZTRPlayer(int podium, int);
    ~tZTRPlayer() override;

    void InitParameters();

    int* GetParameter(int i) { return &stats[static_cast<uint32_t>(i)]; }
    void UpdateParameter(int i, int d) { stats[static_cast<uint32_t>(i)] += d; }
    void SetParameter(int i, int v) { stats[static_cast<uint32_t>(i)] = v; }

    // A new key is appended (dated today) and remembered among the recent
    // trophies: true. A key already held counts one more award: false.
    bool AddTrophy(int key);
    void DeleteTrophy(unsigned i);
    // which 1 or 2.
    void SetOpponent(int which, tZTRPlayer* player, int position);

    // The record. Loading checks every count and length against the bytes
    // left in the file and the ranges the writer produces; false on a short
    // or damaged record (with the reason in error), and when the file is not
    // open for reading. Saving: false when not open for writing or a write
    // failed.
    bool LoadZtrPlayer(cFile* file);
    bool SaveZtrPlayer(cFile* file);

    list<tPlayerTrophy*> recentTrophies;
    tZTRPlayer* opponents[2];
    int32_t opponentPos[2];
    int32_t opponentList[2];
    int32_t cityRecords[10][5];
    array<int32_t> tourCities;
    int32_t citiesPlayed;
    char tourLabel[64];
    uint8_t tours3Played[15];
    uint8_t tours5Played[10];
    uint8_t tours7Played[10];
    int32_t cityOpponents1[10];
    int32_t cityOpponents2[10];
    tDate created;
    tPuzzzleOfTheDay dayPuzzles[kCalendarYears][kCalendarDays];
    array<int32_t> stats;
    int32_t kind;
    tZTRPlayerAI* ai;
    uint8_t* usedPuzzles;
    list<tPlayerTrophy> trophies;

    // The game in progress (not saved).
    int32_t podium, roundScore, totalScore, roundsWon, outcome;
    bool hasFreeSpin, hasTenK, hasMystery, mayBuzz;
    ctrl_animation* view;

    char error[1024];

private:
    void Construct();
    bool Damaged(const char* what);
    bool LoadHumanPart(cFile* file);
    bool SaveHumanPart(cFile* file);
};

// What the game in progress keeps of the profiles, connected by it (the
// game in progress stands above the profiles and they never name it): its
// first contestant slot, where the first player stands, and what it must
// forget of a profile about to be deleted (null: of every profile). Until it
// connects, the first player has a slot of its own and nothing is told.
struct ProfileHolder {
    tZTRPlayer** firstSlot = nullptr;
    void (*forget)(tZTRPlayer* gone) = nullptr;
};
void ConnectProfileHolder(const ProfileHolder& holder);
// The screens' views are told of a profile about to be deleted (null: all of
// them), so that none draws a deleted profile.
void ConnectProfileViews(void (*forget)(tZTRPlayer* gone));
// The first contestant slot (the first player's).
tZTRPlayer*& FirstPlayerSlot();

class tPlayersInfo {
public:
    static const int kLists = 27;

    tPlayersInfo();
    ~tPlayersInfo();

    tPlayersInfo(const tPlayersInfo&) = delete;
    tPlayersInfo& operator=(const tPlayersInfo&) = delete;

    // A list of -1 means the current list; other lists outside 0-26 are
    // refused (nothing added, null, 0).
    unsigned GetNoPlayers(unsigned list);
    void AddPlayer(tZTRPlayer* player, unsigned list);
    // Removes and deletes the profile; every pointer to it (opponent links,
    // the shown profile, the contestant slots of the game) is cleared.
    void DeletePlayer(unsigned position, unsigned list);
    // Position -1 gives the first profile; a position beyond the list null.
    tZTRPlayer* GetZtrPlayer(unsigned position, unsigned list);
    int GetZtrPlayerPos(tZTRPlayer* player);
    tZTRPlayer* GetZtrPlayerByName(const char* name, unsigned list);

    void SetPlayer(tZTRPlayer* player, unsigned slot) { spare[slot % 3] = player; }
    tZTRPlayer* GetPlayer(unsigned slot) { return spare[slot % 3]; }

    void CreateTempPlayer(unsigned kind);
    void AddTempPlayer(unsigned slot, unsigned list);
    void DestroyTempPlayer(unsigned which);
    void CopyPlayerProperties(tZTRPlayer* from, tZTRPlayer* to);
    // Before the profile at position is deleted from list: later positions
    // in that list move down by one and links to the profile are cleared.
    void RefreshOpponents(int position, unsigned list);

    // Deletes every profile of every list (tests, and the destructor).
    void DeleteAll();

    int32_t currentList;
    tZTRPlayer* spare[3];
    tZTRPlayer* temp[2];
    tZTRPlayer* shown;
    int32_t deletePosition;
    array<list<tZTRPlayer*>> lists;
    tZTRPlayer* trophyOwner;

private:
    list<tZTRPlayer*>* List(unsigned list);
};
