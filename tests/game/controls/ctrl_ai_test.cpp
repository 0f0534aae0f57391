// The computer contestant's control against a recording game: its delays,
// its states, the order in which it applies its decisions, and what it does
// when the game under it has moved on.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Video.h"
#include "game/controls/ai_game.h"
#include "game/controls/ctrl_ai.h"
#include "game/data/Player.h"

namespace {

const float kFrame = 1.0f / 35.0f;

// A game that answers from its fields and writes down every change.
class RecordingGame : public AiGame {
public:
    bool paused = false;
    int turnState = 14;
    int roundType = 2;
    int turnsLeft = -1;
    int mysteryState = 0;
    char selectedLetter = 0;
    tZTRPlayer* current = nullptr;
    tZTRPlayer* slots[3] = {nullptr, nullptr, nullptr};
    ai::Letter letters[26];
    int tiles = 12;
    int hidden = 6;
    bool solved = false;
    std::string cursor;  // letters still to type, the first under the cursor
    float gameTime = 0;
    float clock = 0;     // seconds of frames run, for the times of the log
    std::vector<std::string> log;
    std::vector<float> typedAt;
    // What SetInternalState(8) answers; GUI state 4 moves the bonus turn on.
    bool solveStarts = true;
    int bonusPicks = 0;

    // Also clears the used flags, so a test that marks letters as called must do so after this.
    // Anything outside A to Z is skipped: "SALT BOX" marks S, A, L, T, B, O and X.
    void Board(const char* phrase) {
        for (ai::Letter& l : letters) l = ai::Letter();
        for (const char* c = phrase; *c; ++c)
            if (*c >= 'A' && *c <= 'Z') letters[*c - 'A'].inPuzzle = true;
    }
    // The format is argument 2 because the object itself counts as argument 1. An entry longer
    // than 127 characters is cut.
    void Note(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[128];
        va_list args;
        va_start(args, format);
        vsnprintf(line, sizeof line, format, args);
        va_end(args);
        log.push_back(line);
    }
    // Every entry ends in a semicolon, so comparing the whole string checks the order of the calls
    // and that nothing else was logged.
    std::string Log() const {
        std::string all;
        for (const std::string& s : log) all += s + ";";
        return all;
    }

    bool Paused() override { return paused; }
    int TurnState() override { return turnState; }
    int RoundType() override { return roundType; }
    int TurnsLeft() override { return turnsLeft; }
    int MysteryState() override { return mysteryState; }
    char SelectedLetter() override { return selectedLetter; }
    tZTRPlayer* CurrentPlayer() override { return current; }
    tZTRPlayer* Player(int slot) override { return slot >= 0 && slot < 3 ? slots[slot] : nullptr; }
    void Letters(ai::Letter out[26]) override {
        for (int i = 0; i < 26; ++i) out[i] = letters[i];
    }
    int LetterTileCount() override { return tiles; }
    int GetRemainingPuzzleChars() override { return hidden; }
    // Two of every letter: the closed mystery wedge's 2000 is 2 x 1000.
    int GetNoLetterInThePuzzle(char) override { return 2; }
    bool IsPuzzleSolved() override { return solved; }
    int PredictWedge(float) override { return 3; }
    // 0 stands for no cursor, which is how the control learns that nothing is left to type.
    char TypingCursorLetter() override { return cursor.empty() ? 0 : cursor[0]; }

    void AddGameTime(float s) override { gameTime += s; }
    void SetCurrentPlayer(tZTRPlayer* p) override {
        current = p;
        Note("current %s", p ? p->GetName() : "none");
    }
    // The entry is written before the answer, so a refused request appears in the log too, but
    // leaves turnState as it was.
    bool SetInternalState(int s) override {
        Note("turn %d", s);
        if (s == 8 && !solveStarts) return false;
        turnState = s;
        return true;
    }
    void SetGUIState(int s) override {
        Note("gui %d", s);
        // Other GUI states are only logged. From turn state 2, the first two picks change nothing,
        // the third moves to 3 for the vowel and the fourth to 5, which ends the picking.
        if (s != 4) return;
        // The bonus round's collection: three consonants, then the vowel.
        if (++bonusPicks == 3) turnState = 3;
        if (bonusPicks == 4) turnState = 5;
    }
    void EnablePlayerGUIToolbar(int slot) override { Note("toolbar %d", slot); }
    void EnablePodiumHighlights() override { Note("highlight"); }
    // Needs a current player. The score really changes, so later reads of roundScore see the
    // payment, the prize or the loss.
    void UpdateCurrentPlayerRoundScore(int amount, char op) override {
        Note("score %c%d", op, amount);
        if (op == '-') current->roundScore -= amount;
        if (op == '+') current->roundScore += amount;
        if (op == '=') current->roundScore = amount;
    }
    void UpdateMessageBar(int kind, const char* key) override { Note("message %d%s%s", kind, key ? " " : "", key ? key : ""); }
    // Takes capitals only, since the letter indexes the table directly. Marking it used keeps it
    // out of later choices.
    void CallLetter(char c) override {
        letters[c - 'A'].used = true;
        selectedLetter = c;
        Note("call %c", c);
    }
    void RequestSpin(float strength, int wedge) override { Note("spin %.0f w%d", strength, wedge); }
    // The time noted is the start of the frame, because Frame advances the clock after the control
    // has run. Dropping the first letter moves the cursor on.
    void TypeLetter(char c) override {
        Note("type %c", c);
        typedAt.push_back(clock);
        if (!cursor.empty()) cursor.erase(0, 1);
    }
    void SetComputerTyping(bool on) override { Note("typing %d", on); }
    void ShowWedgeAnim(int entry, bool shown, int s) override { Note("anim %d %s %d", entry, shown ? "on" : "off", s); }
    void ShowJackpotDisplay(bool shown) override { Note("jackpot display %d", shown); }
    void SetJackpotState(int s) override { Note("jackpot %d", s); }
    void SetMysteryState(int s) override {
        mysteryState = s;
        Note("mystery %d", s);
    }
    void SetMysteryRevealed() override { Note("revealed"); }
    void ShowMysterySprites(bool shown) override { Note("sprites %d", shown); }
    void PlayBadWedgeAnimations() override { Note("bad gestures"); }
    void PlayCorrectLetterSpecialWedgeAnimations() override { Note("special gestures"); }
    void PlayMysteryBkAnimations() override { Note("bankrupt gestures"); }
    void SoundsDisappoint() override { Note("disappoint"); }
    void SoundsDisappointMild() override { Note("disappoint mild"); }
    void PlayEffect(const char* s) override { Note("sound %s", s); }
};

class ComputerControl : public ::testing::Test {
protected:
    void SetUp() override {
        // With both times equal the cap on the frame step changes nothing, and each frame counts
        // as exactly kFrame.
        VIDEO.frameTime = kFrame;
        VIDEO.referenceFrameTime = kFrame;
        for (int i = 0; i < 3; ++i) {
            players[i] = new tZTRPlayer(1);
            char name[8];
            snprintf(name, sizeof name, "C%d", i + 1);
            players[i]->SetName(name);
            players[i]->podium = i + 1;
            game.slots[i] = players[i];
        }
        game.current = players[0];
        game.Board("SALT BOX");
        ai.SetGame(&game);
    }
    // VIDEO is shared with other tests, so the times set here must not stay behind.
    void TearDown() override {
        for (tZTRPlayer* p : players) delete p;
        VIDEO.Reset();
    }
    // Runs frames until the log grows or `seconds` have passed; the time taken.
    void Run(float seconds) {
        // Runs the full time whatever is logged, and a part of a frame counts as a whole one: 1.5
        // s is 52.5 frames, so 53 are run.
        for (float t = 0; t < seconds; t += kFrame) Frame();
    }
    void Frame() {
        ai.RunIdle();
        game.clock += kFrame;
    }
    // Sets all seven to the same value, so a test need not care which one a decision reads. The
    // player must be a computer.
    void Params(tZTRPlayer* p, float v) {
        for (int i = 0; i < 7; ++i) p->ai->SetParameter(i, v);
    }

    // Declared before the control that is given its address, so it is destroyed after it.
    RecordingGame game;
    ctrl_ai ai;
    tZTRPlayer* players[3];
};

TEST_F(ComputerControl, ChoosesOnlyAfterItsThinkDelay) {
    ScriptedRandom draws({99});
    ScopedRandomSource scope(&draws);
    Params(players[0], 0);
    ai.SetState(ctrl_ai::kChoose);
    // 51 frames, about 1.46 s: just short of the 1.5 s delay. The untouched script proves that
    // nothing has been decided yet.
    Run(1.5f - 2 * kFrame);
    EXPECT_EQ(draws.Count(), 0u) << game.Log();
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kChoose));
    Run(3 * kFrame);
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kIdle)) << "chose to spin and spun";
    EXPECT_NE(game.Log().find("spin 531 w3;gui 0"), std::string::npos) << game.Log();
}

TEST_F(ComputerControl, TypesOneLetterPerTypingDelay) {
    game.turnState = 8;
    game.cursor = "SALTBOX";
    ai.SetState(ctrl_ai::kType);
    Run(4.0f);
    ASSERT_EQ(game.typedAt.size(), 7u) << game.Log();
    for (size_t i = 1; i < game.typedAt.size(); ++i)
        EXPECT_NEAR(game.typedAt[i] - game.typedAt[i - 1], 0.35f, kFrame + 1e-4f);
    // 0.35 s is 12.25 frames, so a letter can come up to a frame late, and over seven letters the
    // lateness can add up to seven frames.
    EXPECT_NEAR(game.typedAt.back(), 7 * 0.35f, 7 * kFrame);
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kIdle)) << "no cursor once everything is typed";
    EXPECT_EQ(game.log.back(), "typing 0");
}

TEST_F(ComputerControl, WithoutACursorTypingDoesNothing) {
    game.turnState = 8;
    ai.SetState(ctrl_ai::kType);
    Run(1.0f);
    EXPECT_TRUE(game.typedAt.empty());
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kIdle));
    EXPECT_EQ(game.Log(), "typing 1;typing 0;");
}

TEST_F(ComputerControl, ATossupLetterIsIgnoredOnceSomeoneIsSolving) {
    ScriptedRandom draws({0});
    ScopedRandomSource scope(&draws);
    players[1]->mayBuzz = players[2]->mayBuzz = true;
    // Both computers may buzz, so only the solve already under way can hold them back, and it must
    // do so before a draw is spent.
    game.turnState = 8;  // a human buzzed before this frame
    ai.SetState(ctrl_ai::kTossup);
    Frame();
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kIdle));
    EXPECT_EQ(draws.Count(), 0u);
    EXPECT_EQ(game.Log(), "typing 0;");
}

TEST_F(ComputerControl, ATossupBuzzSolvesAndTypes) {
    // Slot 2 first, slot 3 replaces it (draw 10), daring 100 succeeds (0),
    // then 99 beats hidden x 200 / tiles.
    ScriptedRandom draws({10, 0, 99});
    ScopedRandomSource scope(&draws);
    game.hidden = 5;  // 5 x 200 / 12 = 83
    Params(players[2], 100);
    players[1]->mayBuzz = players[2]->mayBuzz = true;
    ai.SetState(ctrl_ai::kTossup);
    Frame();
    EXPECT_EQ(game.Log(), "typing 0;current none;current C3;turn 8;gui 0;toolbar 3;highlight;typing 1;");
    // The buzz uses up the right of the one who made it; the computer that lost the draw may still
    // buzz later.
    EXPECT_FALSE(players[2]->mayBuzz);
    EXPECT_TRUE(players[1]->mayBuzz);
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kType));
}

// Nobody is given the right to buzz, so no solve starts and the turn simply passes to the first
// podium.
TEST_F(ComputerControl, ATossupWithNoComputerLeftGivesSlotOne) {
    ai.SetState(ctrl_ai::kTossup);
    Frame();
    EXPECT_EQ(game.Log(), "typing 0;current none;current C1;");
}

TEST_F(ComputerControl, AnEmptyConsonantPoolSolves) {
    game.Board("AE");
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!ai::IsVowelLetter(c)) game.letters[c - 'A'].used = true;
    ai.SetState(ctrl_ai::kConsonant);
    // Long enough for the decision but not for typing to give up: with no cursor set, a longer run
    // would add "typing 0".
    Run(1.1f);
    EXPECT_EQ(game.Log(), "typing 0;turn 8;gui 0;typing 1;");
}

// The first half has every vowel used: the control solves instead and the 300 stays whole. In the
// second, 250 is taken and 50 remains.
TEST_F(ComputerControl, AVowelIsPaidOnlyWhenOneIsLeft) {
    players[0]->roundScore = 300;
    for (char c : {'A', 'E', 'I', 'O', 'U'}) game.letters[c - 'A'].used = true;
    ai.SetState(ctrl_ai::kVowel);
    Frame();
    EXPECT_EQ(players[0]->roundScore, 300);
    EXPECT_EQ(game.Log(), "typing 0;turn 8;gui 0;typing 1;");

    ScriptedRandom draws({0, 1});  // insight 0 fails on draw 0; then the second vowel outside
    ScopedRandomSource scope(&draws);
    game.log.clear();
    game.Board("SALT BOX");
    ai.SetState(ctrl_ai::kVowel);
    Frame();
    EXPECT_EQ(players[0]->roundScore, 50);
    EXPECT_EQ(game.Log(), "typing 0;turn 4;score -250;call I;gui 5;");
}

// The solved board leads to turn 12, and that must come last: the 4000 has to be wiped before the
// round can be won with it. On an open board the same wedge ends in turn 10.
TEST_F(ComputerControl, AMysteryBankruptOnASolvedBoardIsSettledBeforeTheRoundIsWon) {
    ScriptedRandom draws({10, 90});  // turn it over; the mild disappointment
    ScopedRandomSource scope(&draws);
    players[0]->roundScore = 4000;
    game.mysteryState = 10001;
    game.solved = true;
    ai.SetState(ctrl_ai::kMystery);
    Run(1.6f);
    EXPECT_EQ(game.Log(),
              "typing 0;message 17;revealed;bad gestures;disappoint mild;mystery 10002;bankrupt gestures;"
              "sound LAND_ON_BANKRUPT;score =0;anim 15 on 1;sprites 0;turn 12;");
    EXPECT_EQ(players[0]->roundScore, 0);
}

// The second draw of 10 gives the full disappointment where 90 gave the mild one. There is no
// "score =0" entry, as this player has no round score to lose.
TEST_F(ComputerControl, AMysteryBankruptOnAnOpenBoardIsABankrupt) {
    ScriptedRandom draws({10, 10});
    ScopedRandomSource scope(&draws);
    game.mysteryState = 10001;
    ai.SetState(ctrl_ai::kMystery);
    Run(1.6f);
    EXPECT_EQ(game.Log(),
              "typing 0;message 17;revealed;bad gestures;disappoint;mystery 10002;bankrupt gestures;"
              "sound LAND_ON_BANKRUPT;anim 15 on 1;sprites 0;turn 10;");
}

TEST_F(ComputerControl, AMysteryLeftClosedPaysPerLetter) {
    // A draw of 50 leaves the wedge closed, where 10 turned it over in the tests above.
    ScriptedRandom draws({50});
    ScopedRandomSource scope(&draws);
    game.mysteryState = 10000;
    game.selectedLetter = 'T';
    ai.SetState(ctrl_ai::kMystery);
    Run(1.6f);
    EXPECT_EQ(game.Log(), "typing 0;message 16;message 2 MSG_MYSTER_NO;score +2000;mystery 0;sprites 1;turn 14;");
}

TEST_F(ComputerControl, TheFreeSpinAndJackpotAnswers) {
    // One script serves both questions: the free spin must take exactly one draw, or the jackpot
    // would not see 0 and then 99.
    ScriptedRandom draws({51, 0, 99});
    ScopedRandomSource scope(&draws);
    Params(players[0], 100);
    players[0]->hasFreeSpin = true;
    ai.SetState(ctrl_ai::kFreeSpin);  // 51 > 6 x 100 / 12 = 50: used
    Run(1.6f);
    EXPECT_EQ(game.Log(), "typing 0;message 15;anim 18 off 0;turn 14;");
    EXPECT_FALSE(players[0]->hasFreeSpin);

    game.log.clear();
    ai.SetState(ctrl_ai::kJackpot);  // daring (0), then 99 > 6 x 150 / 12 = 75: solve
    Run(1.6f);
    EXPECT_EQ(game.Log(), "typing 0;jackpot display 0;jackpot 2;turn 8;gui 0;typing 1;");
}

TEST_F(ComputerControl, TheBonusRoundLettersArePickedOneByOneThenSolved) {
    ScriptedRandom draws({0});
    ScopedRandomSource scope(&draws);
    Params(players[0], 100);
    game.roundType = 5;
    game.turnState = 2;
    ai.SetState(ctrl_ai::kConsonant);
    Run(4.5f);
    EXPECT_EQ(game.bonusPicks, 4) << game.Log();
    EXPECT_EQ(game.turnState, 5);
    // Set in the field and not through the control, which has to notice the change by itself; no
    // SetState call restarts it.
    game.turnState = 8;  // the chosen letters are revealed; the flow asks for the solve
    game.cursor = "SLT";
    Run(3.0f);
    EXPECT_EQ(game.typedAt.size(), 3u) << game.Log();
}

TEST_F(ComputerControl, TheGameClockRunsByTheCappedStepUnlessPausedOrOver) {
    VIDEO.frameTime = 0.5f;
    Frame();
    // The half-second frame adds only one capped step. The paused frame and the one in turn state
    // 13 add nothing, so the total is the same at the end.
    EXPECT_FLOAT_EQ(game.gameTime, kFrame);
    game.paused = true;
    Frame();
    game.paused = false;
    // The pause is lifted first, so that this state alone must stop the clock.
    game.turnState = 13;
    Frame();
    EXPECT_FLOAT_EQ(game.gameTime, kFrame);
}

TEST_F(ComputerControl, AHumanIsNeverPlayed) {
    tZTRPlayer human;
    game.current = &human;
    ai.SetState(ctrl_ai::kChoose);
    // Outlasts the 1.5 s think delay, so a spin would have shown up in the log by now.
    Run(2.0f);
    EXPECT_EQ(ai.state, unsigned(ctrl_ai::kIdle));
    EXPECT_EQ(game.Log(), "typing 0;");
}

}  // namespace
