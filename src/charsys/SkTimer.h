// The pausable frame timer whose elapsed time drives every skeletal
// animation. Its clock counts seconds from the start of the process in double
// precision, so it keeps millisecond resolution however long the machine has
// been up.
#pragma once

#include <cstdint>

class cTimer {
public:
    // Microseconds of a monotonic clock; the platform's by default. Tests
    // install their own to step time by hand (null restores the default).
    typedef uint64_t (*TimeSource)();
    static void SetTimeSource(TimeSource source);

    cTimer();
    ~cTimer();
    cTimer(const cTimer&) = delete;
    cTimer& operator=(const cTimer&) = delete;

    // Restarts at elapsed 0 with rate frames per second assumed (at least 1).
    void Start(float rate);
    void Tick();
    // Pauses nest without limit: elapsed time stands still from the
    // outermost Pause to the matching last Resume.
    void Pause();
    void Resume();

    float FPS() const { return fps; }
    float AvgFPS() const { return avgFps; }
    float SPF() const { return spf; }
    int Rand() const;
    bool Paused() const { return pauseDepth > 0; }
    // The nesting as a bit mask (0, 1, 3, 7 ...), saturated at 31 bits.
    int32_t PauseNesting() const;

    // Seconds of the clock since the process started.
    static double ClockSeconds();

    uint32_t pauseDepth;
    double pauseStart;   // clock time of the outermost Pause
    float frequency;     // counter ticks per second
    float avgFps;
    float fps;
    float spf;
    float elapsed;       // seconds since Start, pauses excluded
    double start;        // clock time of the start, moved on by every pause
    float lastAvgUpdate;
    int64_t lastCounter;
    int64_t counterFrequency;
    int64_t counterDelta;
};

extern cTimer* g_timer;
