// Whole games on the real generated data and screens, headless: fixed
// frames, a seeded random source, scripted human contestants who act only
// through what the screens offer them (the buttons that are shown and
// enabled, the letter keys that are available, the windows' buttons, the
// buzz keys). Quick play is played to its end won and lost, group play with
// three humans to its end; 200 seeded games of both kinds follow. Each game
// is checked by its invariants, not by a trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_timer.h"
#include "game/Game.h"
#include "game/controls/ctrl_display.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/ctrl_newspin.h"
#include "game/controls/control_kinds.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "sound/Audio.h"
#include "support/game_session.h"
#include "support/sound_recorder.h"

namespace {

const double kFrame = 1.0 / 35.0;  // the game's frame cap: the fewest frames a game takes
const int kFrameLimit = 120000;     // about an hour of play: a game that has not ended by then stalls
const int kStallLimit = 35 * 90;    // frames without anything to do or anything changing

// What a player can press: a control that is open (not opening, closing
// or closed), shown and selectable, while no screen change is under way.
bool Usable(control* c) {
    return c && c->IsLoaded() && !c->HasFlags(CF_HIDDEN | CF_DISABLED | CF_NOT_SELECTABLE) && c->state != 1 &&
           c->state != 2 && c->state != 3 && GUI.changes.count == 0;
}

// What one game did, and what went wrong in it.
struct Record {
    std::vector<int> rounds;     // round types, in the order the rounds started
    std::vector<int> roundEnds;  // per started round, how often it ended
    std::vector<std::string> faults;
    std::set<std::string> windows;
    std::set<std::string> puzzles;
    std::vector<std::string> sounds;  // every sound asked for, in order
    bool ended = false;
    int frames = 0;

    void Fault(const std::string& what) {
        if (faults.size() < 20) faults.push_back(what);
    }
    std::string Faults() const {
        std::ostringstream out;
        for (const std::string& f : faults) out << "\n  " << f;
        return out.str();
    }
};

class ScriptedGame {
public:
    ScriptedGame(test::GameSession& session, uint32_t seed, bool winning)
        : session_(session), rng_(seed), winning_(winning) {}

    // Plays from the current screen until the game is over.
    Record Play() {
        test::SoundRecorder heard;
        int idle = 0;
        Snapshot before = Take();
        for (record_.frames = 0; record_.frames < kFrameLimit && !record_.ended; ++record_.frames) {
            bool acted = false;
            if (record_.frames % 4 == 0) acted = Act();
            session_.Frame(kFrame);
            Snapshot after = Take();
            if (getenv("ZANTRIO_GAME_TRACE") && (after.turnState != before.turnState || after.top != before.top ||
                                                 after.guiState != before.guiState || after.roundType != before.roundType))
                fprintf(stderr, "%6d round %d turn %d gui %d top %s score %d sel %c\n", record_.frames, after.roundType,
                        after.turnState, after.guiState, after.top.c_str(), after.roundScore[0],
                        after.selected ? after.selected : '-');
            Check(before, after);
            idle = (acted || after.Changed(before)) ? 0 : idle + 1;
            if (idle > kStallLimit && getenv("ZANTRIO_GAME_TRACE")) {
                for (int e : {116, 119, 129}) {
                    ctrl_newspin* w = dynamic_cast<ctrl_newspin*>(ROUND_WND[e]);
                    if (w)
                        fprintf(stderr, "wheel %d: remaining %g flags %u loaded %d ended %d\n", e, w->remaining,
                                w->ownFlags | w->inheritedFlags, w->IsLoaded(), w->ended);
                }
                fprintf(stderr, "paused %d pause menu %d timers:", GAMEPLAY.paused, PauseMenuOpen());
                for (int e = 68; e <= 81; ++e)
                    if (ctrl_timer* t = dynamic_cast<ctrl_timer*>(ROUND_WND[e]))
                        fprintf(stderr, " %d:%g/%u", e, t->remaining, t->ownFlags | t->inheritedFlags);
                fprintf(stderr, "\n");
            }
            if (idle > kStallLimit) {
                record_.Fault("stalled on " + session_.Screen() + "/" + session_.Top() + " in turn state " +
                              std::to_string(GAMEPLAY.turnState) + ", GUI state " + std::to_string(GAMEPLAY.guiState));
                break;
            }
            before = after;
        }
        if (!record_.ended && record_.faults.empty())
            record_.Fault("the game did not end (on " + session_.Screen() + "/" + session_.Top() + ", statistics page " +
                          std::to_string(GAMEPLAY.statsPage) + " of " + std::to_string(GAMEPLAY.standings.count) +
                          ", turn state " + std::to_string(GAMEPLAY.turnState) + ")");
        record_.sounds = heard.names;
        return record_;
    }

private:
    struct Snapshot {
        int turnState = 0, guiState = 0, roundType = 0;
        int roundScore[3] = {0, 0, 0}, total[3] = {0, 0, 0};
        bool used[26] = {};
        char selected = 0;
        std::string top;
        float timers = 0;

        bool Changed(const Snapshot& o) const {
            if (turnState != o.turnState || guiState != o.guiState || top != o.top || selected != o.selected) return true;
            for (int i = 0; i < 3; ++i)
                if (roundScore[i] != o.roundScore[i] || total[i] != o.total[i]) return true;
            return timers != o.timers;
        }
    };

    Snapshot Take() const {
        Snapshot s;
        s.turnState = GAMEPLAY.turnState;
        s.guiState = GAMEPLAY.guiState;
        s.roundType = GAMEPLAY.roundType;
        for (int i = 0; i < 3; ++i)
            if (tZTRPlayer* p = GAMEPLAY.players[i]) {
                s.roundScore[i] = p->roundScore;
                s.total[i] = p->totalScore;
            }
        for (int i = 0; i < 26; ++i) s.used[i] = GAMEPLAY.letters[i].used;
        s.selected = GAMEPLAY.selectedLetter;
        s.top = session_.Top();
        // Anything counting down keeps the game alive.
        for (int e = 68; e <= 81; ++e)
            if (ctrl_timer* t = dynamic_cast<ctrl_timer*>(ROUND_WND[e])) s.timers += t->remaining > 0 ? t->remaining : 0;
        return s;
    }

    static int Slot(tZTRPlayer* p) {
        for (int i = 0; i < 3; ++i)
            if (p && GAMEPLAY.players[i] == p) return i;
        return -1;
    }

    void Check(const Snapshot& b, const Snapshot& a) {
        if (a.top != b.top && !a.top.empty()) {
            record_.windows.insert(a.top);
            static const std::map<std::string, int> starts = {
                {"START_TOSSUP1000", 0}, {"START_TOSSUP2000", 1},   {"START_ROUND1", 2},    {"START_JACKPOTROUND", 3},
                {"START_MISTERYROUND", 4}, {"START_BONUSROUND", 5}, {"START_TIEBREAK", 6},
            };
            auto start = starts.find(a.top);
            if (start != starts.end()) {
                record_.rounds.push_back(start->second);
                record_.roundEnds.push_back(0);
                called_.clear();
                if (GAMEPLAY.roundType != start->second)
                    record_.Fault(a.top + " opened in round type " + std::to_string(GAMEPLAY.roundType));
                if (GAMEPLAY.puzzle.key[0]) {
                    record_.puzzles.insert(GAMEPLAY.puzzle.key);
                    if (FILESYS.GetFileId(GAMEPLAY.puzzle.key) < 0)
                        record_.Fault(std::string("puzzle label <") + GAMEPLAY.puzzle.key + "> is not in the file table");
                }
            }
        }
        // A letter is called (GUI state 5: the call is revealed) at most once
        // in a round, by anyone.
        if (a.guiState == 5 && b.guiState != 5 && a.selected) {
            if (called_.find(a.selected) != std::string::npos)
                record_.Fault(std::string("letter ") + a.selected + " called twice in round type " +
                              std::to_string(a.roundType));
            called_ += a.selected;
        }
        const bool ended = (a.turnState == TS_ROUND_OVER || a.turnState == TS_ROUND_WON) &&
                           b.turnState != TS_ROUND_OVER && b.turnState != TS_ROUND_WON;
        if (ended) {
            if (record_.roundEnds.empty())
                record_.Fault("a round ended before any round started");
            else
                ++record_.roundEnds.back();
        }
        // Totals move only by banking a won round's score, or the bonus.
        const int winner = Slot(GAMEPLAY.currentPlayer);
        for (int i = 0; i < 3; ++i) {
            const int delta = a.total[i] - b.total[i];
            if (!delta) continue;
            const bool banked = a.turnState == TS_ROUND_WON && b.turnState != TS_ROUND_WON && i == winner &&
                                a.roundType != RT_BONUS && delta == a.roundScore[i];
            const bool bonus = a.roundType == RT_BONUS && (b.top == "BONUS_SHOW_MONEY" || a.top == "BONUS_SHOW_MONEY") &&
                               i == winner && delta == a.roundScore[i];
            if (!banked && !bonus)
                record_.Fault("total of slot " + std::to_string(i + 1) + " moved by " + std::to_string(delta) +
                              " in turn state " + std::to_string(a.turnState));
        }
        // A letter is called once per round; a vowel bought costs 250.
        const bool sameRound = a.roundType == b.roundType && !(a.top != b.top && a.top.rfind("START_", 0) == 0);
        if (!sameRound) return;
        for (int l = 0; l < 26; ++l) {
            if (b.used[l] && !a.used[l] && a.turnState != TS_CHOOSE_ACTION) record_.Fault("a called letter was uncalled");
            if (b.used[l] || !a.used[l]) continue;
            const bool vowel = strchr("AEIOU", 'A' + l) != nullptr;
            if (vowel && a.roundType >= RT_ROUND_1 && a.roundType <= RT_MYSTERY && winner >= 0) {
                const int delta = a.roundScore[winner] - b.roundScore[winner];
                if (delta != -250)
                    record_.Fault(std::string("vowel ") + static_cast<char>('A' + l) + " cost " + std::to_string(-delta));
            }
        }
        if (a.selected != b.selected && a.selected >= 'A' && a.selected <= 'Z' && b.used[a.selected - 'A'] &&
            a.turnState != TS_SOLVE && b.turnState != TS_SOLVE)
            record_.Fault(std::string("letter ") + a.selected + " called twice");
    }

    // --- The scripted humans

    int Roll(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<uint32_t>(n)) : 0; }

    bool PressButton(const char* environment, const char* name) {
        group* env = GUI.FindWindowA(environment);
        if (!env) env = GUI.FindScreen(environment);
        control* c = env ? env->FindControl(name) : nullptr;
        ctrl_button* b = dynamic_cast<ctrl_button*>(c);
        if (!Usable(b) || !b->onPress) return false;
        b->onPress->Execute(b);
        return true;
    }

    bool PressKey(const char* environment, const char* name) {
        group* env = GUI.FindWindowA(environment);
        if (!env) env = GUI.FindScreen(environment);
        ctrl_key* k = dynamic_cast<ctrl_key*>(env ? env->FindControl(name) : nullptr);
        if (!k || !k->onPress || GUI.changes.count || GUI.top != env) return false;
        k->onPress->Execute(k);
        return true;
    }

    // The letter keys on offer (state 0) that the script wants.
    bool PressLetter(bool vowels, bool wantInPuzzle) {
        std::vector<int> offered, preferred;
        for (int l = 0; l < 26; ++l) {
            control* key = ROUND_WND[140 + l];
            if (!key || key->state != 0 || key->HasFlags(CF_HIDDEN | CF_DISABLED)) continue;
            const bool vowel = strchr("AEIOU", 'A' + l) != nullptr;
            if (vowel != vowels) continue;
            offered.push_back(l);
            if (InPuzzle('A' + l) == wantInPuzzle) preferred.push_back(l);
        }
        const std::vector<int>& from = preferred.empty() ? offered : preferred;
        if (from.empty()) return false;
        const int l = from[static_cast<size_t>(Roll(static_cast<int>(from.size())))];
        ctrl_gui_letter* key = dynamic_cast<ctrl_gui_letter*>(ROUND_WND[140 + l]);
        if (!key || !key->onPress) return false;
        key->onPress->Execute(key);
        return true;
    }

    static bool InPuzzle(char c) {
        for (auto& row : GAMEPLAY.puzzle.chars)
            for (char k : row)
                if (k == c) return true;
        return false;
    }

    // While solving: the letter of the typing cursor, or a wrong one.
    bool Type() {
        ctrl_newpanel* cursor = ctrl_newpanel::TypingPanel;
        if (!cursor || ctrl_newpanel::AiTyping) return false;
        char c = cursor->letter;
        // On a character shown from the start (an apostrophe, a hyphen) any
        // key moves the cursor on, as on a revealed letter.
        if (!(c >= 'A' && c <= 'Z')) c = 'A';
        else if (!winning_) c = c == 'Q' ? 'Z' : 'Q';
        ChoseLetter(nullptr, std::string(1, c).c_str());
        return true;
    }

    bool Window(const std::string& top) {
        const char* w = top.c_str();
        if (top == "FREE_SPIN_ASK") return PressButton(w, Roll(2) ? "yes" : "no");
        if (top == "JACKPOT_ASK") return PressButton(w, winning_ && Roll(2) ? "yes" : "no");
        if (top == "MISTERY_ASK") return PressButton(w, Roll(2) ? "yes" : "no");
        if (top == "ESCAPE_WND") return PressButton(w, "resume");
        if (top == "PLAYER_STATS") {
            if (PressButton(w, "next_page")) return true;
            // The last page: the game is over and the player goes back to
            // the menu its own way.
            if (Usable(PLAYER_STATS[24])) {
                record_.ended = true;
                return PressButton(w, "to_menu");
            }
            return false;
        }
        return PressButton(w, "go");
    }

    bool Act() {
        const std::string top = session_.Top();
        if (!top.empty()) return Window(top);
        if (session_.Screen() != "ROUND_WND") return false;
        tZTRPlayer* c = GAMEPLAY.currentPlayer;
        const bool tossup = GAMEPLAY.roundType == RT_TOSSUP_1000 || GAMEPLAY.roundType == RT_TOSSUP_2000 ||
                            GAMEPLAY.roundType == RT_TIEBREAK;
        if (tossup && GAMEPLAY.turnState == TS_CHOOSE_ACTION) {
            // Someone buzzes in now and then as the letters appear.
            if (Roll(30)) return false;
            if (PressButton("ROUND_WND", "solve")) return true;
            const int podium = 1 + Roll(3);
            return PressKey("ROUND_WND", ("buzz_" + std::to_string(podium)).c_str());
        }
        if (c && c->ai) return false;
        if (GAMEPLAY.turnState == TS_SOLVE) return Type();
        if (GAMEPLAY.guiState == 1) {
            const bool vowel = Usable(ROUND_WND[167]) && Roll(3) == 0;
            const bool solveNow =
                winning_ ? GAMEPLAY.GetRemainingPuzzleConsonants() == 0 || Roll(6) == 0 : Roll(12) == 0;
            if (solveNow && PressButton("ROUND_WND", "solve")) return true;
            if (vowel && PressButton("ROUND_WND", "buy_vowel")) return true;
            if (PressButton("ROUND_WND", "spin")) return true;
            return PressButton("ROUND_WND", "solve");
        }
        // The letter keys on offer say what is asked: consonants or vowels.
        if (GAMEPLAY.lettersState == 2) return PressLetter(false, winning_ || Roll(2));
        if (GAMEPLAY.lettersState == 3) return PressLetter(true, winning_ || Roll(2));
        return false;
    }

    test::GameSession& session_;
    std::mt19937 rng_;
    bool winning_;
    Record record_;
    std::string called_;  // the letters called in the round so far
};

// The session of every game of this binary: the data is copied and the
// screens loaded once.
test::GameSession& Session() {
    static test::GameSession* session = new test::GameSession();
    return *session;
}

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Session().Ok()) << Session().Error();
        for (int i = 0; i < 3; ++i) {
            humans[i] = new tZTRPlayer(0u);
            humans[i]->SetName(i == 0 ? "Ann" : i == 1 ? "Bob" : "Cy");
            GAME.players.AddPlayer(humans[i], 0);
        }
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        GAMEPLAY.StopAllTimers();
        GUI.ChangeScreen("MENU");
        Session().FramesUntil([] { return Session().Screen() == "MENU"; }, 200);
        for (int i = 2; i >= 0; --i) GAME.players.DeletePlayer(static_cast<unsigned>(i), 0);
        GAMEPLAY.Reset();
        ResetTriggerState();
    }

    // Starts a game of the mode from the menu and plays it out.
    Record PlayGame(int mode, uint32_t seed, bool winning) {
        SeededRandom random(seed);
        SetRandomSource(&random);
        GAMEPLAY.Reset();
        GAME.SetFirstPlayer(humans[0]);
        humans[0]->opponents[0] = humans[1];
        humans[0]->opponents[1] = humans[2];
        GAMEPLAY.gameMode = mode;
        GUI.ChangeScreen("ROUND_WND");
        Session().FramesUntil([] { return Session().Screen() == "ROUND_WND"; }, 200);
        ScriptedGame game(Session(), seed, winning);
        Record r = game.Play();
        SetRandomSource(nullptr);
        return r;
    }

    // The invariants every game keeps.
    void ExpectSound(const Record& r, int mode, const std::string& what) {
        EXPECT_TRUE(r.faults.empty()) << what << r.Faults();
        EXPECT_TRUE(r.ended) << what << " did not end in " << r.frames << " frames";
        for (size_t i = 0; i < r.roundEnds.size(); ++i)
            EXPECT_EQ(r.roundEnds[i], 1) << what << ": round " << i << " (type " << r.rounds[i] << ") ended "
                                         << r.roundEnds[i] << " times";
        // The rounds in the mode's order: the main rounds in sequence (a
        // single game may stop early), tie-breaks only after them, the bonus
        // round last.
        std::vector<int> main;
        if (mode == GM_GROUP_PLAY) main = {RT_TOSSUP_1000, RT_TOSSUP_2000};
        main.insert(main.end(), {RT_ROUND_1, RT_JACKPOT, RT_MYSTERY});
        size_t i = 0;
        for (; i < r.rounds.size() && i < main.size(); ++i) EXPECT_EQ(r.rounds[i], main[i]) << what << ": round " << i;
        for (; i < r.rounds.size(); ++i) {
            const bool last = i + 1 == r.rounds.size();
            EXPECT_TRUE(r.rounds[i] == RT_TIEBREAK || (last && r.rounds[i] == RT_BONUS))
                << what << ": round " << i << " is type " << r.rounds[i];
            if (mode != GM_GROUP_PLAY) EXPECT_NE(r.rounds[i], RT_TIEBREAK) << what;
        }
        EXPECT_FALSE(r.rounds.empty()) << what;
        // Every window the game opened is one of its own.
        for (const std::string& w : r.windows) EXPECT_NE(GUI.FindWindowA(w.c_str()), nullptr) << w;
        // Every sound asked for is in the sound catalogue, when there is one.
        if (FILESYS.GetFileId("AUDIO") != 0) {
            EXPECT_FALSE(r.sounds.empty()) << what << ": no sound asked for";
            for (const std::string& name : r.sounds)
                EXPECT_NE(AUDIO.FindSourceSound(name.c_str()), nullptr) << name;
        }
    }

    tZTRPlayer* humans[3] = {nullptr, nullptr, nullptr};
};

TEST_F(WholeGame, QuickPlayWonToTheBonusRound) {
    Record r = PlayGame(GM_QUICK_PLAY, 1, true);
    ExpectSound(r, GM_QUICK_PLAY, "quick play, won");
    ASSERT_FALSE(r.rounds.empty());
    EXPECT_EQ(r.rounds.back(), RT_BONUS);
    EXPECT_GT(humans[0]->totalScore, 0);
}

TEST_F(WholeGame, QuickPlayLost) {
    Record r = PlayGame(GM_QUICK_PLAY, 2, false);
    ExpectSound(r, GM_QUICK_PLAY, "quick play, lost");
    EXPECT_EQ(std::count(r.rounds.begin(), r.rounds.end(), RT_BONUS), 0);
    EXPECT_EQ(humans[0]->outcome, 1);
}

TEST_F(WholeGame, GroupPlayWithThreeHumans) {
    Record r = PlayGame(GM_GROUP_PLAY, 3, true);
    ExpectSound(r, GM_GROUP_PLAY, "group play");
    ASSERT_GE(r.rounds.size(), 5u);
}

// 200 seeded games, quick play and group play mixed, in ten runs of 20 so
// that ctest can run them side by side.
class SeededGames : public WholeGame, public ::testing::WithParamInterface<int> {};

TEST_P(SeededGames, EveryGameEndsWithItsInvariants) {
    // ZANTRIO_GAME_SEED plays that one game alone (with ZANTRIO_GAME_TRACE,
    // to see it).
    const char* only = getenv("ZANTRIO_GAME_SEED");
    if (only && GetParam() != 0) return;
    for (int g = 0; g < (only ? 1 : 20); ++g) {
        const uint32_t seed = only ? static_cast<uint32_t>(atoi(only)) : static_cast<uint32_t>(1000 + GetParam() * 20 + g);
        const int mode = seed % 3 == 0 ? GM_GROUP_PLAY : GM_QUICK_PLAY;
        // Quick play is won and lost; in group play someone always solves
        // in the end, as people do (a table that never solves never ends).
        const bool winning = mode == GM_GROUP_PLAY || (seed / 3) % 2 == 0;
        Record r = PlayGame(mode, seed, winning);
        ExpectSound(r, mode, "seed " + std::to_string(seed));
        TearDown();
        SetUp();
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SeededGames, ::testing::Range(0, 10));

}  // namespace
