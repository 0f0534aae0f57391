#include <gtest/gtest.h>

#include "charsys/SkTimer.h"
#include "engine/Random.h"

namespace {

uint64_t gNow = 0;
uint64_t FakeClock() { return gNow; }

class SkTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 5000000;
        cTimer::SetTimeSource(FakeClock);
    }
    void TearDown() override { cTimer::SetTimeSource(nullptr); }
    // Adding 0.5 rounds to the nearest microsecond, as a product just under a whole number would
    // otherwise lose one.
    void Advance(double seconds) { gNow += static_cast<uint64_t>(seconds * 1e6 + 0.5); }
};

TEST_F(SkTimerTest, TwoTicksWithinOneCounterValueGive300FpsAndNoFrameTime) {
    cTimer t;
    Advance(0.01);
    t.Tick();
    t.Tick();
    EXPECT_EQ(t.FPS(), 300.0f);
    EXPECT_EQ(t.SPF(), 0.0f);
}

TEST_F(SkTimerTest, ElapsedCountsClockSecondsSinceStart) {
    cTimer t;
    Advance(2.5);
    t.Tick();
    EXPECT_FLOAT_EQ(t.elapsed, 2.5f);
    EXPECT_NEAR(t.FPS(), 0.4f, 1e-6f);
}

TEST_F(SkTimerTest, ElapsedKeepsMillisecondsAfterDaysOfRunning) {
    // A float of seconds since an arbitrary old origin would round to
    // several milliseconds here; the clock counts from its own start.
    gNow = 40ull * 24 * 3600 * 1000000;  // the machine has been up 40 days
    cTimer::SetTimeSource(FakeClock);
    cTimer t;
    Advance(0.001);
    t.Tick();
    EXPECT_NEAR(t.elapsed, 0.001f, 1e-6f);
}

TEST_F(SkTimerTest, NestedPausesHoldUntilTheLastResumeAndExcludeTheWholeSpan) {
    cTimer t;
    Advance(1);
    t.Pause();
    Advance(1);
    t.Pause();
    // The nesting reads as a row of one bits, not a count: two pauses give binary 11, and one
    // resume leaves 1.
    EXPECT_EQ(t.PauseNesting(), 3);
    Advance(1);
    t.Resume();
    EXPECT_EQ(t.PauseNesting(), 1);
    t.Tick();
    EXPECT_FLOAT_EQ(t.elapsed, 0.0f);  // paused before the first tick
    Advance(1);
    t.Resume();
    Advance(0.5);
    t.Tick();
    EXPECT_FLOAT_EQ(t.elapsed, 1.5f);  // 4.5 s of clock minus 3 s paused
}

TEST_F(SkTimerTest, ResumeOnARunningTimerChangesNothing) {
    cTimer t;
    t.Resume();
    Advance(1);
    t.Tick();
    EXPECT_FLOAT_EQ(t.elapsed, 1.0f);
    EXPECT_FALSE(t.Paused());
}

TEST_F(SkTimerTest, FortyNestedPausesNeedFortyResumes) {
    cTimer t;
    for (int i = 0; i < 40; ++i) t.Pause();
    // The row is full at 31 ones, yet all forty resumes are still needed, so this value alone
    // cannot give the depth.
    EXPECT_EQ(t.PauseNesting(), 0x7fffffff);
    for (int i = 0; i < 39; ++i) t.Resume();
    EXPECT_TRUE(t.Paused());
    t.Resume();
    EXPECT_FALSE(t.Paused());
    Advance(1);
    t.Tick();
    EXPECT_FLOAT_EQ(t.elapsed, 1.0f);
}

TEST_F(SkTimerTest, AverageChangesAtMostOncePerElapsedSecondAndNeverBelowAHundredth) {
    cTimer t;  // average starts at 150
    Advance(0.5);
    t.Tick();
    EXPECT_EQ(t.AvgFPS(), 150.0f);
    Advance(0.6);
    t.Tick();  // elapsed 1.1: FPS 1/0.6
    EXPECT_NEAR(t.AvgFPS(), 0.75f * 150 + 0.25f / 0.6f, 1e-3f);
    float once = t.AvgFPS();
    Advance(0.1);
    t.Tick();
    // Elapsed is 1.2 and the last change was at 1.1, so less than a second has passed.
    EXPECT_EQ(t.AvgFPS(), once);
    // Each tick runs at 0.001 FPS, so without the floor the average would sink to about 0.001.
    for (int i = 0; i < 60; ++i) {
        Advance(1000);
        t.Tick();
    }
    EXPECT_EQ(t.AvgFPS(), 0.01f);
}

TEST_F(SkTimerTest, DestructorClearsTheGlobalOnlyWhenItIsThisTimer) {
    cTimer* a = new cTimer();
    cTimer b;
    g_timer = &b;
    delete a;
    EXPECT_EQ(g_timer, &b);
    g_timer = nullptr;
}

// The timer's draws and its seeding go through the game's one random source,
// so a test's scripted source decides them and starting a timer leaves it
// where it was.
TEST_F(SkTimerTest, DrawsFromTheGamesRandomSource) {
    ScriptedRandom script({7, 11, 13});
    ScopedRandomSource installed(&script);
    cTimer t;
    t.Start(150);
    EXPECT_EQ(t.Rand(), 7);
    EXPECT_EQ(t.Rand(), 11);
    EXPECT_EQ(script.Count(), 2u);
}

}  // namespace
