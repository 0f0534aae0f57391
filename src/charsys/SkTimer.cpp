/*
 * Turns a microsecond counter into elapsed seconds and frame rates, once per Tick. Elapsed time is
 * the clock minus start, and a pause is taken out by moving start forward at the last Resume. The
 * frame rate comes from the raw counter and goes on changing during a pause.
 */
#include "charsys/SkTimer.h"

#include <cstdlib>
#include <ctime>

#include "engine/Random.h"
#include "platform/clock.h"

cTimer* g_timer = nullptr;

namespace {

uint64_t PlatformMicroseconds() { return plat::Microseconds(); }

cTimer::TimeSource gSource = PlatformMicroseconds;
// The clock's zero: the first reading of the process.
uint64_t gOrigin = plat::Microseconds();

int64_t Counter() { return static_cast<int64_t>(gSource()); }

}  // namespace

void cTimer::SetTimeSource(TimeSource source) {
    gSource = source ? source : PlatformMicroseconds;
    // A timer already running still holds times of the old clock, so it needs a Start after this.
    gOrigin = gSource();
}

double cTimer::ClockSeconds() {
    uint64_t now = gSource();
    return now >= gOrigin ? static_cast<double>(now - gOrigin) * 1e-6 : 0.0;
}

cTimer::cTimer() {
    counterFrequency = 1000000;  // the counter is in microseconds
    frequency = static_cast<float>(counterFrequency);
    start = ClockSeconds();
    elapsed = lastAvgUpdate = 0;
    pauseStart = 0;
    pauseDepth = 0;
    avgFps = fps = spf = 0;
    lastCounter = counterDelta = 0;
    Start(150);
}

cTimer::~cTimer() {
    if (g_timer == this) g_timer = nullptr;
}

void cTimer::Start(float rate) {
    // Written as a negation so that NaN also becomes 1.
    if (!(rate >= 1)) rate = 1;
    avgFps = fps = rate;
    spf = 0;
    counterDelta = counterFrequency / static_cast<int64_t>(rate);
    lastCounter = Counter();
    start = ClockSeconds();
    elapsed = 0;
    lastAvgUpdate = 0;
    pauseDepth = 0;
    GameSrand(static_cast<unsigned>(time(nullptr)));
}

void cTimer::Tick() {
    int64_t reading = Counter();
    if (pauseDepth == 0) elapsed = static_cast<float>(ClockSeconds() - start);
    if (reading != lastCounter) {
        counterDelta = reading - lastCounter;
        lastCounter = reading;
        // A step of 20000 microseconds gives fps 50 and spf 0.02.
        fps = frequency / static_cast<float>(counterDelta);
        spf = 1.0f / fps;
        if (elapsed - lastAvgUpdate >= 1.0f) {
            lastAvgUpdate = elapsed;
            avgFps = 0.75f * avgFps + 0.25f * fps;
            if (avgFps < 0.01f) avgFps = 0.01f;
        }
    } else {
        spf = 0;
        fps = 300;
    }
}

void cTimer::Pause() {
    if (pauseDepth == 0) pauseStart = ClockSeconds();
    if (pauseDepth < UINT32_MAX) ++pauseDepth;
}

void cTimer::Resume() {
    if (pauseDepth == 0) return;
    // Started at 2, paused at 5 and resumed at 9, start becomes 6, so elapsed goes on from 3.
    if (--pauseDepth == 0) start = ClockSeconds() - pauseStart + start;
}

int32_t cTimer::PauseNesting() const {
    // Shifting a 32-bit value by 32 or more is undefined, hence the cap.
    if (pauseDepth >= 31) return 0x7fffffff;
    return static_cast<int32_t>((1u << pauseDepth) - 1);
}

int cTimer::Rand() const { return GameRand(); }
