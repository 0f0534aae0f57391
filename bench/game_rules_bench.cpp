// The wheel's kinematics and the board model, per frame and whole.
#include <benchmark/benchmark.h>

#include <string>

#include "game/rules/board.h"
#include "game/rules/wheel_spin.h"

namespace {

wheel::Factors MainWheel() {
    wheel::Factors f;
    f.speed = 0.4f;
    f.accel = -0.195f;
    f.minDegree = 30;
    return f;
}

// One frame of a spinning wheel: the step and the turn of its rotation.
void BM_WheelFrame(benchmark::State& state) {
    const wheel::Factors f = MainWheel();
    wheel::StartJob start;
    start.factors = f;
    start.travel = 1e9f;  // never runs out while measured
    start.Run();
    wheel::Motion m = start.motion;
    m.accel = m.jerk = 0;
    m.speed = 300;
    rotation r(0, vertex(0, 0, 1));
    wheel::StepJob step;
    step.factors = f;
    step.motion = &m;
    step.dt = 1.0f / 60;
    for (auto _ : state) {
        step.Run();
        wheel::Turn(r, -step.turn);
        benchmark::DoNotOptimize(wheel::ArrowAngle(r, 1));
    }
}
BENCHMARK(BM_WheelFrame);

// A whole spin predicted ahead of time, as the computer contestant asks.
void BM_WheelPrediction(benchmark::State& state) {
    wheel::PredictJob predict;
    predict.factors = MainWheel();
    predict.dt = 1.0f / 60;
    float travel = 432;
    for (auto _ : state) {
        predict.travel = travel;
        predict.Run();
        benchmark::DoNotOptimize(predict.peg);
        travel = travel >= 1080 ? 432 : travel + 17;
    }
}
BENCHMARK(BM_WheelPrediction);

// A full board: link a called letter and run its reveal to the report.
void BM_BoardReveal(benchmark::State& state) {
    board::Tile tiles[board::kTiles];
    board::Tile* pointers[board::kTiles];
    const std::string text = "%THE QUICK   %%BROWN FOX   %%JUMPS OVER  %%THE LAZY DOGS%";
    for (int i = 0; i < board::kTiles; ++i) {
        pointers[i] = &tiles[i];
        tiles[i].letter = text[i] == '%' ? 0 : text[i];
    }
    for (auto _ : state) {
        for (board::Tile& t : tiles) t.state = t.letter ? board::kHidden : board::kOff;
        board::LinkReveal(pointers, 'O');
        int reports = 0;
        while (!reports)
            for (board::Tile& t : tiles) {
                board::TileStepJob<board::Tile> job;
                job.tile = &t;
                job.animationDone = true;
                job.Run();
                reports += job.report != board::kNoReport;
            }
        benchmark::DoNotOptimize(reports);
    }
}
BENCHMARK(BM_BoardReveal);

}  // namespace
