// Group games with computer contestants on the real generated data and
// screens, headless: fixed frames, a seeded random source, the windows'
// buttons pressed as a player would, and (in the mixed games) one scripted
// human on podium 1. Every game must end within a frame cap, its rounds in
// order, each round ending once, money moving only as the rules say.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gui/GUI.h"
#include "engine/Random.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_timer.h"
#include "game/Game.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "support/shared_session.h"

namespace {

const double kFrame = 1.0 / 35.0;       // the longest step the game takes
const int kFrameLimit = 35 * 60 * 60;   // an hour of play
const int kStallLimit = 35 * 120;       // frames in which nothing changes

test::GameSession& Session() { return test::SharedSession(); }

// Shown, enabled, selectable and neither opening nor closing: what a player
// can click.
bool Usable(control* c) {
    return c && c->IsLoaded() && !c->HasFlags(CF_HIDDEN | CF_DISABLED | CF_NOT_SELECTABLE) &&
           (c->state == CS_IDLE || c->state > CS_CLOSED);
}

bool Press(const char* environment, const char* name) {
    group* env = GUI.FindWindowA(environment);
    if (!env) env = GUI.FindScreen(environment);
    control* c = env ? env->FindControl(name) : nullptr;
    if (ctrl_button* b = dynamic_cast<ctrl_button*>(c)) {
        if (!Usable(b) || !b->onPress) return false;
        b->onPress->Execute(b);
        return true;
    }
    if (ctrl_key* k = dynamic_cast<ctrl_key*>(c)) {
        if (!k->onPress) return false;
        k->onPress->Execute(k);
        return true;
    }
    return false;
}

struct Game {
    std::vector<int> rounds;     // round types in the order they started
    std::vector<int> roundEnds;  // per round, how often it ended
    std::vector<std::string> faults;
    bool ended = false;
    bool bonusShown = false;  // the bonus round's money window opened
    int frames = 0;

    void Fault(const std::string& f) {
        if (faults.size() < 10) faults.push_back(f);
    }
    std::string Faults() const {
        std::ostringstream out;
        for (const std::string& f : faults) out << "\n  " << f;
        return out.str();
    }
};

// Plays the game on the round screen to its end.
class Player {
public:
    // A game with a human goes on to the human's bonus round when he wins,
    // and ends on the statistics pages after it.
    Player(uint32_t seed, bool human) : rng_(seed), human_(human) {}

    Game Play() {
        int still = 0;
        State before = Take();
        for (game_.frames = 0; game_.frames < kFrameLimit && !game_.ended; ++game_.frames) {
            const bool acted = game_.frames % 4 == 0 && Act();
            Session().Frame(kFrame);
            const State after = Take();
            if (getenv("ZANTRIO_GAME_TRACE") && (after.turnState != before.turnState || after.top != before.top ||
                                                 after.guiState != before.guiState || after.roundType != before.roundType))
                fprintf(stderr, "%6d round %d turn %d gui %d top %s\n", game_.frames, after.roundType, after.turnState,
                        after.guiState, after.top.c_str());
            Check(before, after);
            still = acted || after != before ? 0 : still + 1;
            if (still > kStallLimit) {
                game_.Fault("stalled on " + Session().Screen() + "/" + Session().Top() + " in turn state " +
                            std::to_string(GAMEPLAY.turnState) + ", round type " + std::to_string(GAMEPLAY.roundType));
                break;
            }
            before = after;
        }
        if (!game_.ended && game_.faults.empty()) game_.Fault("the game did not end");
        return game_;
    }

private:
    struct State {
        int turnState = 0, guiState = 0, roundType = 0, total[3] = {}, roundScore[3] = {};
        char selected = 0;
        bool used[26] = {};
        std::string top;
        float timers = 0;
        float clock = 0;

        bool operator!=(const State& o) const {
            if (turnState != o.turnState || guiState != o.guiState || top != o.top || timers != o.timers) return true;
            for (int i = 0; i < 3; ++i)
                if (total[i] != o.total[i] || roundScore[i] != o.roundScore[i]) return true;
            return memcmp(used, o.used, sizeof used) != 0;
        }
    };

    static State Take() {
        State s;
        s.turnState = GAMEPLAY.turnState;
        s.guiState = GAMEPLAY.guiState;
        s.roundType = GAMEPLAY.roundType;
        s.selected = GAMEPLAY.selectedLetter;
        for (int i = 0; i < 3; ++i)
            if (tZTRPlayer* p = GAMEPLAY.players[i]) {
                s.total[i] = p->totalScore;
                s.roundScore[i] = p->roundScore;
            }
        for (int l = 0; l < 26; ++l) s.used[l] = GAMEPLAY.letters[l].used;
        s.top = Session().Top();
        for (int e = 68; e <= 81; ++e)
            if (ctrl_timer* t = dynamic_cast<ctrl_timer*>(ROUND_WND[e])) s.timers += t->remaining > 0 ? t->remaining : 0;
        return s;
    }

    void Check(const State& b, const State& a) {
        static const char* const kStarts[] = {"START_TOSSUP1000",   "START_TOSSUP2000", "START_ROUND1",
                                              "START_JACKPOTROUND", "START_MISTERYROUND", "START_BONUSROUND",
                                              "START_TIEBREAK"};
        if (a.top != b.top)
            for (int type = 0; type < 7; ++type)
                if (a.top == kStarts[type]) {
                    game_.rounds.push_back(type);
                    game_.roundEnds.push_back(0);
                    called_.clear();
                }
        // A letter is called (GUI state 5: the call is revealed) at most once
        // in a round, by anyone.
        if (a.guiState == 5 && b.guiState != 5 && a.selected) {
            if (called_.find(a.selected) != std::string::npos)
                game_.Fault(std::string("letter ") + a.selected + " called twice in round type " +
                            std::to_string(a.roundType));
            called_ += a.selected;
        }
        if (a.top == "BONUS_SHOW_MONEY" && b.top != a.top) game_.bonusShown = true;
        const bool over = a.turnState == TS_ROUND_OVER || a.turnState == TS_ROUND_WON;
        const bool wasOver = b.turnState == TS_ROUND_OVER || b.turnState == TS_ROUND_WON;
        if (over && !wasOver) {
            if (game_.roundEnds.empty())
                game_.Fault("a round ended before one started");
            else
                ++game_.roundEnds.back();
        }
        // A called letter stays called for the round.
        if (a.roundType == b.roundType && a.top == b.top && a.turnState != TS_CHOOSE_ACTION)
            for (int l = 0; l < 26; ++l)
                if (b.used[l] && !a.used[l]) game_.Fault("a called letter was uncalled");
        // Totals move only when a round is banked or the bonus is paid.
        for (int i = 0; i < 3; ++i)
            if (a.total[i] != b.total[i] && a.turnState != TS_ROUND_WON && a.roundType != RT_BONUS)
                game_.Fault("total of slot " + std::to_string(i + 1) + " moved in turn state " +
                            std::to_string(a.turnState));
    }

    int Roll(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<uint32_t>(n)) : 0; }

    bool Window(const std::string& top) {
        const char* w = top.c_str();
        if (top == "FREE_SPIN_ASK" || top == "JACKPOT_ASK" || top == "MISTERY_ASK")
            return Press(w, Roll(2) ? "yes" : "no");
        if (top == "ESCAPE_WND") return Press(w, "resume");
        if (top == "PLAYER_STATS") {
            if (Press(w, "next_page")) return true;
            if (Usable(PLAYER_STATS[23])) game_.ended = true;
            return game_.ended;
        }
        return Press(w, "go");
    }

    bool Letter(bool vowels) {
        std::vector<int> offered;
        for (int l = 0; l < 26; ++l) {
            control* key = ROUND_WND[140 + l];
            if (!key || key->state != 0 || key->HasFlags(CF_HIDDEN | CF_DISABLED)) continue;
            if ((strchr("AEIOU", 'A' + l) != nullptr) == vowels) offered.push_back(l);
        }
        if (offered.empty()) return false;
        const std::string call(1, static_cast<char>('A' + offered[static_cast<size_t>(Roll(static_cast<int>(offered.size())))]));
        ChoseLetter(ROUND_WND[140 + (call[0] - 'A')], call.c_str());
        return true;
    }

    // The human on podium 1: spins, buys a vowel now and then, solves when
    // only vowels are left, and always types the right solution.
    bool Human() {
        const bool tossup = GAMEPLAY.roundType == RT_TOSSUP_1000 || GAMEPLAY.roundType == RT_TOSSUP_2000 ||
                            GAMEPLAY.roundType == RT_TIEBREAK;
        if (tossup && GAMEPLAY.turnState == TS_CHOOSE_ACTION) return Roll(40) == 0 && Press("ROUND_WND", "solve");
        tZTRPlayer* c = GAMEPLAY.currentPlayer;
        if (!c || c->ai) return false;
        // The letter keys on offer say what is asked. In the bonus round the
        // GUI state stays 4 (a letter was chosen) while the next one is
        // picked, so the GUI state alone does not tell.
        if (GAMEPLAY.lettersState == 2 || GAMEPLAY.lettersState == 3) return Letter(GAMEPLAY.lettersState == 3);
        switch (GAMEPLAY.guiState) {
        case 1:
            if (GAMEPLAY.GetRemainingPuzzleConsonants() == 0 || Roll(8) == 0)
                if (Press("ROUND_WND", "solve")) return true;
            if (Roll(3) == 0 && Press("ROUND_WND", "buy_vowel")) return true;
            return Press("ROUND_WND", "spin") || Press("ROUND_WND", "solve");
        case 2:
            return Letter(false);
        case 3:
            return Letter(true);
        case 6:
            if (ctrl_newpanel* cursor = ctrl_newpanel::TypingPanel)
                if (!ctrl_newpanel::AiTyping && cursor->letter >= 'A' && cursor->letter <= 'Z') {
                    const std::string typed(1, cursor->letter);
                    ChoseLetter(nullptr, typed.c_str());
                    return true;
                }
            return false;
        default:
            return false;
        }
    }

    bool Act() {
        const std::string top = Session().Top();
        if (!top.empty()) return Window(top);
        if (Session().Screen() != "ROUND_WND") return false;
        return human_ && Human();
    }

    std::mt19937 rng_;
    bool human_;
    Game game_;
    std::string called_;  // the letters called in the round so far
};

// The computer contestants of the data set by level.
std::vector<tZTRPlayer*> ComputersOfLevel(int level) {
    std::vector<tZTRPlayer*> out;
    for (unsigned i = 0; i < GAME.players.GetNoPlayers(1); ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, 1);
        if (p && p->ai && p->ai->GetAIType() == level) out.push_back(p);
    }
    return out;
}

class ComputerGames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        for (int level = 0; level < 3; ++level) {
            byLevel[level] = ComputersOfLevel(level);
            ASSERT_FALSE(byLevel[level].empty()) << "no computer contestant of level " << level;
        }
        human = new tZTRPlayer(0u);
        human->SetName("Ann");
        GAME.players.AddPlayer(human, 0);
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        GAMEPLAY.StopAllTimers();
        GUI.ChangeScreen("MENU");
        Session().FramesUntil([] { return Session().Screen() == "MENU" && Session().Top().empty(); }, 400);
        for (unsigned i = 0; i < GAME.players.GetNoPlayers(0); ++i)
            if (GAME.players.GetZtrPlayer(i, 0) == human) GAME.players.DeletePlayer(i, 0);
        GAMEPLAY.Reset();
        ResetTriggerState();
    }

    // A group game between the three contestants (podiums 1-3).
    Game PlayGroup(uint32_t seed, tZTRPlayer* a, tZTRPlayer* b, tZTRPlayer* c) {
        SeededRandom random(seed);
        ScopedRandomSource scope(&random);
        GAMEPLAY.Reset();
        if (!a->ai) GAME.SetFirstPlayer(a);
        a->opponents[0] = b;
        a->opponents[1] = c;
        GAMEPLAY.players[0] = a;
        GAMEPLAY.gameMode = GM_GROUP_PLAY;
        GUI.ChangeScreen("ROUND_WND");
        Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 400);
        Player player(seed, !a->ai);
        Game g = player.Play();
        return g;
    }

    // One computer of each level, their podiums turning with the seed.
    void Seat(uint32_t seed, tZTRPlayer* out[3]) {
        for (int slot = 0; slot < 3; ++slot) {
            const int level = static_cast<int>((slot + seed) % 3);
            const std::vector<tZTRPlayer*>& pool = byLevel[level];
            out[slot] = pool[(seed / 3) % pool.size()];
        }
    }

    void ExpectSound(const Game& g, const std::string& what) {
        EXPECT_TRUE(g.faults.empty()) << what << g.Faults();
        EXPECT_TRUE(g.ended) << what << " did not end in " << g.frames << " frames";
        const int order[] = {RT_TOSSUP_1000, RT_TOSSUP_2000, RT_ROUND_1, RT_JACKPOT, RT_MYSTERY};
        ASSERT_GE(g.rounds.size(), 5u) << what;
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g.rounds[i], order[i]) << what << ": round " << i;
        for (size_t i = 5; i < g.rounds.size(); ++i)
            EXPECT_TRUE(g.rounds[i] == RT_TIEBREAK || (i + 1 == g.rounds.size() && g.rounds[i] == RT_BONUS))
                << what << ": round " << i << " is type " << g.rounds[i];
        for (size_t i = 0; i < g.roundEnds.size(); ++i)
            EXPECT_EQ(g.roundEnds[i], 1) << what << ": round " << i << " ended " << g.roundEnds[i] << " times";
    }

    std::vector<tZTRPlayer*> byLevel[3];
    tZTRPlayer* human = nullptr;
};

// ZANTRIO_GAME_SEED_BASE moves a suite's seeds to start there instead, to
// play other games by hand (ZANTRIO_GAME_TRACE shows each game's states).
uint32_t SeedBase(uint32_t usual) {
    const char* base = getenv("ZANTRIO_GAME_SEED_BASE");
    return base ? static_cast<uint32_t>(strtoul(base, nullptr, 10)) : usual;
}

// Games per run; ctest runs the runs side by side. The sanitizer build plays
// the first game of every run.
#if defined(__SANITIZE_ADDRESS__)
const int kGamesPerRun = 1;
#else
const int kGamesPerRun = 25;
#endif

// Rounds won by the contestants of each level, over the games of a run.
struct LevelTally {
    int roundsWon[3] = {0, 0, 0};
    int games = 0;
    void Add(tZTRPlayer* const seats[3]) {
        for (int i = 0; i < 3; ++i) roundsWon[seats[i]->ai->GetAIType()] += seats[i]->roundsWon;
        ++games;
    }
};

class ThreeComputers : public ComputerGames, public ::testing::WithParamInterface<int> {};

// 1,000 games in 40 runs of 25.
TEST_P(ThreeComputers, EveryGameEndsWithItsInvariants) {
    LevelTally tally;
    for (int g = 0; g < kGamesPerRun; ++g) {
        const uint32_t seed = static_cast<uint32_t>(SeedBase(10000) + GetParam() * 25 + g);
        tZTRPlayer* seats[3];
        Seat(seed, seats);
        Game game = PlayGroup(seed, seats[0], seats[1], seats[2]);
        ExpectSound(game, "seed " + std::to_string(seed));
        tally.Add(seats);
        TearDown();
        SetUp();
        if (HasFailure()) break;
    }
    printf("levels: %d games, rounds won easy %d, medium %d, hard %d\n", tally.games, tally.roundsWon[0],
           tally.roundsWon[1], tally.roundsWon[2]);
    // The levels tell apart within a run: hard contestants win some three
    // times the rounds of easy ones over 25 games (1.5 times is the margin)
    // and more than medium ones. A single game tells nothing.
    if (tally.games >= 25) {
        EXPECT_GT(2 * tally.roundsWon[2], 3 * tally.roundsWon[0]) << "hard against easy";
        EXPECT_GT(tally.roundsWon[2], tally.roundsWon[1]) << "hard against medium";
    }
}
INSTANTIATE_TEST_SUITE_P(Runs, ThreeComputers, ::testing::Range(0, 40));

class HumanAndTwoComputers : public ComputerGames, public ::testing::WithParamInterface<int> {};

// 300 games in 12 runs of 25: a scripted human on podium 1.
TEST_P(HumanAndTwoComputers, EveryGameEndsWithItsInvariants) {
    for (int g = 0; g < kGamesPerRun; ++g) {
        const uint32_t seed = static_cast<uint32_t>(SeedBase(20000) + GetParam() * 25 + g);
        tZTRPlayer* seats[3];
        Seat(seed, seats);
        Game game = PlayGroup(seed, human, seats[1], seats[2]);
        ExpectSound(game, "seed " + std::to_string(seed) + " with a human");
        TearDown();
        SetUp();
        if (HasFailure()) break;
    }
}
INSTANTIATE_TEST_SUITE_P(Runs, HumanAndTwoComputers, ::testing::Range(0, 12));

// Seed 20000: the human wins the main game and plays his bonus round to its
// end. While he picks his three consonants the round keeps GUI state 4 (a
// letter was chosen) with the consonant keys on offer: a player who waited
// for GUI state 2 again stood there for ever after the first pick.
TEST_F(ComputerGames, HumanPlaysHisBonusRoundToItsEnd) {
    tZTRPlayer* seats[3];
    Seat(20000, seats);
    Game game = PlayGroup(20000, human, seats[1], seats[2]);
    ExpectSound(game, "seed 20000 with a human");
    ASSERT_FALSE(game.rounds.empty());
    EXPECT_EQ(game.rounds.back(), RT_BONUS);
    EXPECT_TRUE(game.bonusShown) << "the bonus round's money window never opened";
    EXPECT_EQ(human->outcome, 4) << "the bonus round was not played to its end";
}

// Over 500 games (one contestant of each level in each, podiums turning),
// hard contestants win more rounds than medium ones, and medium more than
// easy ones. About 8 minutes: run by hand with
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='*Levels*'
TEST_F(ComputerGames, DISABLED_LevelsOverFiveHundredGames) {
    LevelTally tally;
    for (int g = 0; g < 500; ++g) {
        const uint32_t seed = static_cast<uint32_t>(30000 + g);
        tZTRPlayer* seats[3];
        Seat(seed, seats);
        Game game = PlayGroup(seed, seats[0], seats[1], seats[2]);
        ExpectSound(game, "seed " + std::to_string(seed));
        tally.Add(seats);
        TearDown();
        SetUp();
    }
    printf("levels: %d games, rounds won easy %d, medium %d, hard %d\n", tally.games, tally.roundsWon[0],
           tally.roundsWon[1], tally.roundsWon[2]);
    EXPECT_GT(tally.roundsWon[2], tally.roundsWon[1]);
    EXPECT_GT(tally.roundsWon[1], tally.roundsWon[0]);
}

}  // namespace
