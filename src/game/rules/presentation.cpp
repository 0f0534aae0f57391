// The show around the rules: the contestants' gestures, the crowd and the
// music, and at the end of a game the statistics and trophies of every
// human contestant.
#include <cstdio>

#include "engine/Random.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/rules/gameplay_port.h"

using namespace rules;

namespace {

GameplayPort& P() { return Port(); }

// A gesture for a draw r in [lo, hi].
struct GestureRange {
    // Both ends are inclusive, and the ranges of a table do not overlap. A draw that falls in no
    // range plays nothing, so a gap at the top of a table is the chance of staying still.
    int lo, hi, id;
};
struct GestureTable {
    const GestureRange* ranges;
    int count;
    bool delayed;  // a random delay d, else none
};

// Each use is a lambda called on the spot, so each table gets its own static array and the pointer
// in GestureTable stays valid for the whole run. The count comes from the array's size, so a range
// can be added without touching a number.
#define TABLE(delayed, ...)                                                               \
    [] {                                                                                  \
        static const GestureRange r[] = {__VA_ARGS__};                                    \
        return GestureTable{r, static_cast<int>(sizeof(r) / sizeof(r[0])), delayed};     \
    }()

// 16, 17 and 18 get a quarter of the draws each; 7500 to 9999 leaves the contestant still.
const GestureTable kTossup = TABLE(true, {0, 2499, 16}, {2500, 4999, 17}, {5000, 7499, 18});
// One range covers every draw, so the current contestant plays 16 at once, without a delay.
const GestureTable kCommonCurrent = TABLE(false, {0, 9999, 16});
const GestureTable kCommonOthers = TABLE(true, {0, 1999, 16}, {2000, 4699, 17}, {4700, 7399, 18});
// Gesture 10 takes 85 percent and the other three 5 percent each. Undelayed, so the contestant who
// was hit reacts before the delayed others.
const GestureTable kBadCurrent = TABLE(false, {0, 8499, 10}, {8500, 8999, 8}, {9000, 9499, 11}, {9500, 9999, 9});
const GestureTable kCorrectCurrent = TABLE(true, {0, 2999, 15}, {3000, 8499, 4}, {8500, 9299, 6}, {9300, 9999, 5});
// Draws from 8900 up play nothing, so about one onlooker in nine stays still.
const GestureTable kCorrectOthers =
    TABLE(true, {0, 4999, 15}, {5000, 6499, 16}, {6500, 7699, 17}, {7700, 8899, 18});
const GestureTable kCorrectSpecialCurrent =
    TABLE(true, {0, 2999, 4}, {3000, 4499, 15}, {4500, 7299, 6}, {7300, 9999, 5});
// Draws from 9200 up play nothing: 8 percent.
const GestureTable kIncorrectCurrent = TABLE(true, {0, 5999, 10}, {6000, 6499, 8}, {6500, 6999, 11}, {7000, 7499, 9},
                                             {7500, 8299, 17}, {8300, 9199, 18});
const GestureTable kIncorrectOthers = TABLE(true, {0, 1499, 16}, {1500, 4299, 17}, {4300, 7199, 18});
const GestureTable kIncorrectSpecialCurrent = TABLE(true, {0, 4999, 10}, {5000, 5999, 8}, {6000, 6999, 11},
                                                    {7000, 7999, 9}, {8000, 8699, 17}, {8700, 9399, 18});
const GestureTable kIncorrectSpecialOthers = TABLE(true, {0, 1499, 15}, {1500, 4299, 17}, {4300, 7199, 18});
const GestureTable kCorrectSolveCurrent =
    TABLE(true, {0, 4499, 4}, {4500, 6299, 6}, {6300, 7999, 5}, {8000, 9999, 7});
const GestureTable kClapOthers = TABLE(true, {0, 9999, 15});
const GestureTable kTossupSolveCurrent =
    TABLE(true, {0, 4999, 4}, {5000, 7499, 15}, {7500, 8799, 6}, {8800, 9999, 5});
const GestureTable kIncorrectSolveCurrent = TABLE(true, {0, 2499, 10}, {2500, 4099, 8}, {4100, 5799, 9},
                                                  {5800, 7499, 11}, {7500, 8299, 17}, {8300, 9199, 18});
const GestureTable kIncorrectSolveOthers = TABLE(true, {0, 7999, 15}, {8000, 9999, 16});
// 30 percent of the draws play nothing. Together with the one-in-ten test in PlayIdleAnimations, a
// contestant moves in about 7 percent of the idle rounds.
const GestureTable kIdle = TABLE(true, {0, 2999, 17}, {3000, 5999, 18}, {6000, 6999, 16});

#undef TABLE

// The random delay of a gesture: 0.1 to 1.0 seconds.
float RandomDelay() { return static_cast<float>(GameRand() % 10) / 10.0f + 0.1f; }

// One draw r for the contestant, then the gesture of its range (and, for a
// delayed table, one more draw for the delay).
void Gesture(tZTRPlayer* p, const GestureTable& table, bool force) {
    // The draw is made even when no gesture follows. With kTossup, 6000 gives gesture 18 and 8000
    // gives none.
    int r = GameRand() % 10000;
    for (int i = 0; i < table.count; ++i) {
        const GestureRange& range = table.ranges[i];
        if (r < range.lo || r > range.hi) continue;
        // Drawn only once a range has matched, so an undelayed table or a draw in a gap uses one
        // random number instead of two.
        float delay = table.delayed ? RandomDelay() : 0.0f;
        P().PlayGesture(p, range.id, delay, force);
        return;
    }
}

// Goes through the slots in order and skips empty ones. With no current contestant, each one
// present draws from the others table. The requests are forced, so they replace a gesture still
// pending.
void PlaySet(tGameplay& g, const GestureTable& current, const GestureTable& others) {
    for (tZTRPlayer* p : g.players)
        if (p) Gesture(p, p == g.currentPlayer ? current : others, true);
}

void Effect(const char* name) { P().PlaySound(name, kEffects); }

// The format must hold exactly one %d. The result is cut at 39 characters, which would name a
// different sound, so longer names need a larger buffer.
void Numbered(const char* format, int n) {
    char name[40];
    snprintf(name, sizeof(name), format, n);
    Effect(name);
}

}  // namespace

// ---------------------------------------------------------------------------
// Gestures

void tGameplay::SetAnimation(cSkCharacter*, unsigned, int) {
    // The contestant's character plays it; characters are not drawn yet, so
    // there is nothing to pose.
}

void tGameplay::ChangeAnim(unsigned, tZTRPlayer*, int) {
    // Called by a contestant view to start its pending gesture on the
    // character; nothing to pose until characters are drawn.
}

int tGameplay::GetAnimation(cSkCharacter*) { return -1; }

// Each contestant draws from the same table, since nobody has the turn yet.
void tGameplay::PlayTossupStartAnimations() {
    for (tZTRPlayer* p : players)
        if (p) Gesture(p, kTossup, true);
}

void tGameplay::PlayTossupEndAnimations() { PlayTossupStartAnimations(); }
void tGameplay::PlayTossupSolveAnimations() { PlaySet(*this, kTossupSolveCurrent, kClapOthers); }
void tGameplay::PlayCommonWedgeAnimations() { PlaySet(*this, kCommonCurrent, kCommonOthers); }
void tGameplay::PlayBadWedgeAnimations() { PlaySet(*this, kBadCurrent, kCommonOthers); }
void tGameplay::PlayCorrectLetterAnimations() { PlaySet(*this, kCorrectCurrent, kCorrectOthers); }
void tGameplay::PlayIncorrectLetterAnimations() { PlaySet(*this, kIncorrectCurrent, kIncorrectOthers); }
void tGameplay::PlayCorrectLetterSpecialWedgeAnimations() { PlaySet(*this, kCorrectSpecialCurrent, kCorrectOthers); }
void tGameplay::PlayCorrectSolveAnimations() { PlaySet(*this, kCorrectSolveCurrent, kClapOthers); }
void tGameplay::PlayIncorrectSolveAnimations() { PlaySet(*this, kIncorrectSolveCurrent, kIncorrectSolveOthers); }
// Borrows the reaction to a right letter on a special wedge, with the same chances.
void tGameplay::PlayMystery10kAnimations() { PlayCorrectLetterSpecialWedgeAnimations(); }
// The method it calls also plays a crowd sound, so this is more than a set of gestures.
void tGameplay::PlayMysteryBkAnimations() { PlayIncorrectLetterSpecialWedgeAnimations(); }

void tGameplay::PlayIncorrectLetterSpecialWedgeAnimations() {
    // 9000 to 9999 gives the strong groan, one time in ten; otherwise the mild one plays.
    if (GameRand() % 10000 > 8999)
        SoundsDisappoint();
    else
        SoundsDisappointMild();
    PlaySet(*this, kIncorrectSpecialCurrent, kIncorrectSpecialOthers);
}

void tGameplay::PlaySpinAnimations() {
    // In the bonus round only the current contestant moves, with gesture 0 and no delay; nobody
    // claps.
    if (roundType == RT_BONUS) {
        if (currentPlayer) P().PlayGesture(currentPlayer, 0, 0.0f, true);
        return;
    }
    for (tZTRPlayer* p : players) {
        if (!p) continue;
        if (p == currentPlayer) {
            // Both limits are exclusive: 900 gives 14, 700 gives 12, and exactly 648 gives 13.
            // RequestSpin has to store spinStrength before calling this, or the gesture would
            // follow the previous spin.
            int id = spinStrength > 864 ? 14 : spinStrength > 648 ? 12 : 13;
            // 0.1 is the shortest delay RandomDelay can give, so no clapping contestant starts
            // ahead of the spinner.
            P().PlayGesture(p, id, 0.1f, true);
        } else {
            P().PlayGesture(p, 15, RandomDelay(), true);
        }
    }
}

void tGameplay::PlayStartRoundAnimations() {
    // In single mode only the first slot is looked at, and the random delay is dropped because
    // there is nobody to be out of step with.
    if (IsSingleMode()) {
        tZTRPlayer* p = players[0];
        if (!p) return;
        // The first round plays 15 directly on the character; later rounds send it as a gesture
        // request.
        if (roundType == RT_ROUND_1)
            P().PlayAnimationNow(p, 15, false);
        else
            P().PlayGesture(p, 15, 0.0f, true);
        return;
    }
    if (roundType == RT_TOSSUP_1000) {
        DesyncClaps();
        return;
    }
    for (tZTRPlayer* p : players)
        if (p) P().PlayGesture(p, 15, RandomDelay(), true);
}

void tGameplay::DesyncClaps() {
    // Five delays for three slots, so three different ones can be found each time. With fewer than
    // three entries the redraw loop below would not end.
    static const float kDelays[5] = {0.2f, 0.5f, 0.8f, 1.2f, 1.5f};
    int drawn[3];
    for (int k = 0; k < 3; ++k) {
        bool repeated;
        do {
            // Gives 0 to 4 with equal chances: 37 becomes 3, a delay of 1.2 seconds.
            drawn[k] = GameRand() % 50 / 10;
            repeated = false;
            // Compares with the slots drawn before; a repeat is drawn again until this slot has a
            // delay of its own.
            for (int j = 0; j < k; ++j) repeated = repeated || drawn[j] == drawn[k];
        } while (repeated);
    }
    for (int k = 0; k < 3; ++k) {
        // Delays were drawn for all three slots, so an empty one is skipped without changing what
        // the others got.
        tZTRPlayer* p = players[k];
        if (!p) continue;
        // Animation 2 loops from now on and fills the time until this slot's gesture 15 is due.
        P().PlayAnimationNow(p, 2, true);
        P().PlayGesture(p, 15, kDelays[drawn[k]], true);
    }
}

void tGameplay::PlayIdleAnimations() {
    // A requested spin leaves the state at TS_CHOOSE_ACTION until StartWheels runs, so the flag is
    // needed too; without it an idle gesture could follow the spin gesture.
    if (spinRequested || turnState != TS_CHOOSE_ACTION) return;
    for (tZTRPlayer* p : players) {
        if (!p) continue;
        // Each contestant is drawn for separately, and nine times in ten nothing happens.
        if (GameRand() % 10000 >= 1000) continue;
        // Unforced, so idling does not push out a reaction that is still pending.
        Gesture(p, kIdle, false);
    }
}

// ---------------------------------------------------------------------------
// Sounds

void tGameplay::PlayMusic(const char* name, unsigned flags) {
    // A null name leaves the current music playing; StopMusic is the way to end it.
    if (name) P().PlayMusic(name, flags);
}

void tGameplay::StopMusic() { P().StopMusic(); }

void tGameplay::SoundsStartRound() {
    // Stays null for the other round types, which then start without a sound. The tests run in
    // order and a later match replaces an earlier one.
    const char* name = nullptr;
    if (IsTossupRound()) name = "GAME_TOSSUP_POPUP";
    if (roundType == RT_JACKPOT) name = "GAME_JACKPOTR_INTRO";
    if (roundType == RT_MYSTERY) name = "GAME_MYSTERY_INTRO";
    if (name) P().PlaySound(name, kMusic);
}

void tGameplay::SoundsNorvaneLogo() { P().PlaySound("GAME_INTRO_PRE_CHANT", kMusic); }
void tGameplay::SoundsIntroAnim() { P().PlaySound("WHEEL_CHANT", kMusic); }
void tGameplay::SoundsKeyType() { Effect("UI_MENU_TYPING"); }

void tGameplay::SoundsUIRadioSlide(int k) {
    static const char* const kNames[5] = {"UI_MENU_RAD_ON", "UI_MENU_RAD_SEL", "UI_MENU_SLD_ON", "UI_MENU_SLD_DOWN",
                                          "UI_MENU_SLD_UP"};
    // An index outside the table is ignored without a sound.
    if (k >= 0 && k < 5) Effect(kNames[k]);
}

void tGameplay::PlayAudienceSound() {
    static const char* const kNames[3] = {"AUDIENCE_HAPPY", "AUDIENCE2_HAPPY", "AUDIENCE_LAUGHT"};
    Effect(kNames[GameRand() % 3]);
}

void tGameplay::PlayAudienceSounds() {
    // Five equal bands of 20: a draw of 73 gives 3 and plays AUD_HAPPY_4, and 80 to 99 gives 5.
    int i = GameRand() % 100 / 20;
    Numbered("AUD_HAPPY_%d", i <= 3 ? i + 1 : 5);
}

// Bands of ten, so the clips numbered 1 to 10 are equally likely.
void tGameplay::SoundsApplause() { Numbered("P_AUD_CLAP_%d", GameRand() % 100 / 10 + 1); }

void tGameplay::SoundsApplauseCheer() {
    // 99 / 33 is 3, one band too many, so the last clip takes it in: 66 to 99 plays clip 3, and
    // the other two get 33 draws each.
    int i = GameRand() % 100 / 33;
    Numbered("P_AUD_CLAP_CHEER_%d", i <= 1 ? i + 1 : 3);
}

void tGameplay::SoundsExcitement() {
    // Bands of 12 leave a short ninth band, 96 to 99. It joins the eighth, so clip 8 has 16 draws
    // in 100 and the others 12.
    int i = GameRand() % 100 / 12;
    Numbered("P_AUD_EXC_%d", i <= 6 ? i + 1 : 8);
}

void tGameplay::SoundsDisappoint() {
    // Four equal bands of 25.
    int i = GameRand() % 100 / 25;
    Numbered("P_AUD_LG_DIS_%d", i <= 2 ? i + 1 : 4);
}

void tGameplay::SoundsDisappointMild() {
    int i = GameRand() % 100 / 20;
    Numbered("P_AUD_SM_DIS_%d", i <= 3 ? i + 1 : 5);
}

void tGameplay::SoundsDisappointWApp() {
    // A draw of 99 gives 3, which has no clip here, so one call in a hundred is silent.
    int i = GameRand() % 100 / 33;
    if (i <= 2) Numbered("P_AUD_DIS_CLAP_%d", i + 1);
}

void tGameplay::SoundsNormalWedges() {
    // Amounts from 2000 up stay silent unless they are one of the three named: 1500 gets applause,
    // 2500 gets cheers, 3000 gets nothing. A new high wedge has to be added here to be heard.
    if (wedgeValue < 2000)
        SoundsApplause();
    else if (wedgeValue == 2500 || wedgeValue == 3500 || wedgeValue == 10000)
        SoundsApplauseCheer();
}

void tGameplay::SoundsWinRound() {
    int score = currentPlayer ? currentPlayer->roundScore : 0;
    // jackpotState 2, set by PlayForJackpot, brings the excitement without a draw. Otherwise a
    // score of 4000 or more has one chance in five, and a lower score makes no draw at all.
    if (jackpotState == 2 || (score >= 4000 && GameRand() % 100 >= 80))
        SoundsExcitement();
    else
        SoundsApplause();
}

void tGameplay::SoundsBonusRevealWin() {
    int p = GameRand() % 100;
    // wedgeValue holds the bonus prize here, as DrawBonusPrize left it. Up to 40000 the applause
    // has 80 percent; above that the louder excitement takes over with 60.
    bool applause = wedgeValue <= 40000 ? p < 80 : p < 40;
    if (applause)
        SoundsApplause();
    else
        SoundsExcitement();
}

void tGameplay::SoundsBonusRevealLose() {
    int p = GameRand() % 100;
    // The loss of a prize above 40000 gets the strong groan four times in five. A smaller prize
    // gets the mild one only once in five, and the groan with clapping otherwise.
    if (wedgeValue > 40000) {
        if (p >= 20)
            SoundsDisappoint();
        else
            SoundsDisappointWApp();
    } else {
        if (p >= 80)
            SoundsDisappointMild();
        else
            SoundsDisappointWApp();
    }
}

// ---------------------------------------------------------------------------
// Statistics and trophies

namespace {

using namespace player_stat;

// The road-trip record of a city: games, money, rounds won, games won,
// seconds.
enum CityRecord { kCityGames, kCityMoney, kCityRounds, kCityWins, kCitySeconds };

// The pointer is read without a test, so i has to be a valid statistic.
int Stat(tZTRPlayer* p, int i) { return *p->GetParameter(i); }

}  // namespace

void tGameplay::UpdatePlayerStats(tZTRPlayer* p) {
    // Computer contestants keep no statistics and earn no trophies.
    if (!p || p->ai) return;
    // Emptied before the outcome is looked at, so trophies of an earlier game do not linger even
    // when this one counts for nothing.
    p->recentTrophies.DeleteAll();
    // Outcomes 2 and 3 stop here: no money, no minutes, no trophies.
    if (p->outcome == 2 || p->outcome == 3) return;
    // Guards the index into cityRecords; outside a listed city the player's totals still change
    // and only the city's record is skipped.
    bool inCity = city >= 0 && city <= 9;
    bool inCalendar = dayPuzzleYear >= 0 && dayPuzzleYear < tZTRPlayer::kCalendarYears && dayPuzzleDay >= 0 &&
                      dayPuzzleDay < tZTRPlayer::kCalendarDays;
    // Outcome 4 passes through this block and the next one. The order matters: kCitiesWon must be
    // raised here before the end of a tour is checked against it below.
    if (p->outcome == 4) {
        p->UpdateParameter(kGamesFinished, 1);
        switch (gameMode) {
            case GM_QUICK_PLAY:
            case GM_PLAY_ALONE: p->UpdateParameter(kSingleGamesFinished, 1); break;
            case GM_ROAD_TRIP:
                p->UpdateParameter(kGamesAgainstComputers, 1);
                p->UpdateParameter(kCitiesWon, 1);
                if (inCity) ++p->cityRecords[city][kCityWins];
                break;
            case GM_GROUP_PLAY: {
                bool computer = false;
                // Looks for at least one computer opponent, so the game counts once however many
                // took part.
                for (tZTRPlayer* q : players) computer = computer || (q && q->ai);
                if (computer) p->UpdateParameter(kGamesAgainstComputers, 1);
                break;
            }
            case GM_PUZZLE_OF_THE_DAY:
                p->UpdateParameter(kDayPuzzlesFinished, 1);
                if (inCalendar) p->dayPuzzles[dayPuzzleYear][dayPuzzleDay].money = p->totalScore;
                break;
            default: break;
        }
        if (turnState == TS_ROUND_WON && roundType == RT_BONUS) p->UpdateParameter(kBonusRoundsWon, 1);
    }
    if (p->outcome == 1 || p->outcome == 4) {
        switch (gameMode) {
            case GM_QUICK_PLAY:
            // The modes are kept as bits: 1 for the single modes, 2 for group play, 4 for the road
            // trip. The OR leaves bits from earlier games in place, and SetTrophy waits for all
            // three, which make 7.
            case GM_PLAY_ALONE: p->SetParameter(kModesPlayed, Stat(p, kModesPlayed) | 1); break;
            case GM_GROUP_PLAY: p->SetParameter(kModesPlayed, Stat(p, kModesPlayed) | 2); break;
            case GM_ROAD_TRIP: {
                p->SetParameter(kModesPlayed, Stat(p, kModesPlayed) | 4);
                if (inCity) {
                    int32_t* record = p->cityRecords[city];
                    record[kCityGames] += 1;
                    record[kCityMoney] += p->totalScore;
                    record[kCityRounds] += p->roundsWon;
                    record[kCitySeconds] += static_cast<int32_t>(gameTime);
                }
                // Counts a city whether it was won or not, while kCitiesWon grew only with outcome
                // 4.
                p->citiesPlayed += 1;
                int tourLength = static_cast<int>(p->tourCities.count);
                if (p->citiesPlayed >= tourLength) {
                    // A tour of 5 ends when citiesPlayed reaches 5, and it is perfect only if
                    // kCitiesWon is 5 as well.
                    if (Stat(p, kCitiesWon) == tourLength) p->UpdateParameter(kPerfectRoadTrips, 1);
                    p->SetParameter(kRoadTripInProgress, 0);
                }
                break;
            }
            case GM_PUZZLE_OF_THE_DAY:
                if (inCalendar) {
                    tPuzzzleOfTheDay& day = p->dayPuzzles[dayPuzzleYear][dayPuzzleDay];
                    // A negative amount becomes 0 once the day has been played, while an amount
                    // already stored by outcome 4 stays. Outcome 1 on a fresh day thus records 0.
                    if (day.money < 0) day.money = 0;
                    day.date.SetDate();
                }
                break;
            default: break;
        }
    }
    // The winner is kept as a podium number, and 0 means that nobody won it.
    if (jackpotWinner != 0 && jackpotWinner == p->podium) p->UpdateParameter(kJackpotsWon, 1);
    // Replaced each game, while kMoneyWon below adds up. SetTrophy reads both, so they have to be
    // written before it is called.
    p->SetParameter(kLastGameMoney, p->totalScore);
    p->UpdateParameter(kMoneyWon, p->totalScore);
    // Whole minutes only: a game of 119 seconds adds 1, and the rest is not carried over.
    p->UpdateParameter(kMinutesPlayed, static_cast<int>(gameTime) / 60);
    SetTrophy(p);
}

void tGameplay::SetTrophy(tZTRPlayer* p) {
    if (!p) return;
    // The threshold comes from the trophy's own data, and reaching it exactly is enough. A number
    // with no trophy behind it is skipped.
    auto award = [p](int t, long long value) {
        tTrophies* d = GAME.trophies.GetTrophy(t);
        if (d && value >= d->value) p->AddTrophy(d->index);
    };
    auto awardAlways = [p](int t) {
        tTrophies* d = GAME.trophies.GetTrophy(t);
        if (d) p->AddTrophy(d->index);
    };
    int tourLength = static_cast<int>(p->tourCities.count);
    // The three tour lengths have a trophy each; any other length earns none of them.
    if (tourLength == 3) award(0, Stat(p, kCitiesWon));
    if (tourLength == 5) award(1, Stat(p, kCitiesWon));
    if (tourLength == 7) award(2, Stat(p, kCitiesWon));
    award(3, Stat(p, kPerfectRoadTrips));
    awardAlways(4);
    if (Stat(p, kModesPlayed) == 7) awardAlways(5);
    // The score is entered as part of this test, so each call to SetTrophy submits it again.
    if (GAME.AddHighScore(p, p->totalScore, gameMode)) awardAlways(6);
    // Each row is a run of trophies judged by one statistic. -1 marks the row whose value is
    // worked out instead of read.
    static const struct {
        int first, last, stat;
    } kRanges[] = {{7, 9, kGamesFinished},      {10, 12, kSingleGamesFinished}, {13, 15, kGamesAgainstComputers},
                   {16, 18, kBonusRoundsWon},   {19, 22, kLastGameMoney},       {23, 25, kJackpotsWon},
                   {26, 28, kMoneyWon},         {29, 31, -1},                   {32, 34, kDayPuzzlesFinished}};
    for (const auto& range : kRanges) {
        // Minutes become whole hours: 150 gives 2.
        long long value = range.stat < 0 ? Stat(p, kMinutesPlayed) / 60 : Stat(p, range.stat);
        // Each trophy of the run is tested on its own, so one large value can earn the whole run
        // at once.
        for (int t = range.first; t <= range.last; ++t) award(t, value);
    }
    // Judged by the number of trophies held, so it is read last, after the awards above.
    award(35, static_cast<long long>(p->trophies.count));
}

void tGameplay::GiveAllTrophy(tZTRPlayer* p) {
    if (!p) return;
    uint32_t n = GAME.trophies.trophies.count;
    // Nothing to do for a player who already holds as many trophies as exist.
    if (p->trophies.count >= n) return;
    for (uint32_t k = 0; k < n; ++k) p->AddTrophy(static_cast<int>(k));
}

// Fills out with players from the highest value down and returns the number of entries written.
// Entries can be null, so the caller has to test each one: values 5, 0 and 9 with count 3 give the
// 9, the 5 and a null, and the result is 3.
int tGameplay::GetBestScorePlayers(tZTRPlayer** out, int count, unsigned statistic) {
    if (!out || count <= 0 || statistic >= static_cast<unsigned>(tZTRPlayer::kStats)) return 0;
    int n = static_cast<int>(GAME.players.GetNoPlayers(0));
    tZTRPlayer* sorted[64];
    // The local array sets the limit; only the first 64 players are compared.
    if (n > 64) n = 64;
    for (int k = 0; k < n; ++k) sorted[k] = GAME.players.GetZtrPlayer(static_cast<unsigned>(k), 0);
    // A null player counts as 0, so it sorts behind anyone with a positive value and comes out as
    // null.
    auto value = [statistic](tZTRPlayer* p) { return p ? *p->GetParameter(static_cast<int>(statistic)) : 0; };
    // After each pass of the inner loop, position j holds the highest value left. Only a strictly
    // greater value is swapped.
    for (int j = 0; j < n; ++j)
        for (int l = j + 1; l < n; ++l)
            if (value(sorted[l]) > value(sorted[j])) {
                tZTRPlayer* t = sorted[j];
                sorted[j] = sorted[l];
                sorted[l] = t;
            }
    int filled = n < count ? n : count;
    // A player with nothing in this statistic is not listed, though the place still counts as
    // filled.
    for (int k = 0; k < filled; ++k) out[k] = value(sorted[k]) > 0 ? sorted[k] : nullptr;
    return filled;
}
