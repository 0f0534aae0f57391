// The menu screen and the round screen (a quick-play round started, the
// player to move; with the argument 3 three contestants with looks at the
// podiums) of the real game on the generated
// data, drawn for real by Mesa into an offscreen buffer: an EGL pbuffer on
// the surfaceless platform (no display, no window), the game on the OpenGL
// drawing backend. Each iteration is one whole frame (events, rules, GUI,
// drawing) finished by the renderer; the time is the process's CPU time, so
// the software renderer's own threads count too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "sound/Audio.h"
#include "draw_profile.h"
#include "offscreen_context.h"
#include "support/frame_shot.h"
#include "support/game_session.h"
#include "support/round_in_play.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using bench::OffscreenContext;

// With ZANTRIO_DRAW_PROFILE set, a few more frames through the profiling
// backend, its table on stderr; with ZANTRIO_SHOT_DIR, the last frame as
// <dir>/<name>.png.
void Inspect(test::GameSession& session, const char* name) {
    if (getenv("ZANTRIO_DRAW_PROFILE")) {
        bench::DrawProfile profile;
        const int frames = 10;
        {
            draw::ScopedBackend installed(&profile);
            for (int i = 0; i < frames; ++i) {
                session.Frame(1.0 / 60.0);
                glFinish();
            }
        }
        fprintf(stderr, "== %s\n", name);
        profile.Print(frames, stderr);
    }
    if (getenv("ZANTRIO_SHOT_DIR")) test::ReadFrame(kWidth, kHeight, name);
}

// Frames of the screen the session stands on, each one finished by the renderer.
void DrawFrames(benchmark::State& state, test::GameSession& session, const OffscreenContext& gl, const char* name) {
    // The test platform's silent audio device renders on a thread of its
    // own, paced by the test clock: stopped, it counts no CPU of its own.
    AUDIO.Release();
    // What the frames before queued is drawn first, and the renderer has
    // built its programs for this screen's state.
    for (int i = 0; i < 30; ++i) {
        session.Frame(1.0 / 60.0);
        glFinish();
    }
    // ZANTRIO_DRAW_SKIP=<label prefix>: the frames without that texture's draws.
    bench::DrawProfile skipper;
    std::unique_ptr<draw::ScopedBackend> skipping;
    if (const char* skip = getenv("ZANTRIO_DRAW_SKIP")) {
        skipper.Skip(skip);
        skipping.reset(new draw::ScopedBackend(&skipper));
    }
    Inspect(session, name);
    std::string windows;
    for (auto _ : state) {
        session.Frame(1.0 / 60.0);
        glFinish();
        if (!session.Top().empty() && windows.find(session.Top()) == std::string::npos)
            windows += " +" + session.Top();
    }
    skipping.reset();
    state.SetLabel(gl.Renderer() + windows);
}

void BM_MenuScreenFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) return state.SkipWithError(session.Error().c_str());
    if (session.FramesUntil([&] { return session.Screen() == "MENU"; }, 600) < 0)
        return state.SkipWithError("the menu screen never opened");
    session.FramesUntil([] { return false; }, 120);  // fades and openings over
    DrawFrames(state, session, gl, "menu");
}
BENCHMARK(BM_MenuScreenFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_RoundScreenFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) return state.SkipWithError(session.Error().c_str());
    SeededRandom random(7);
    if (!test::EnterRoundInPlay(session, random)) {
        test::LeaveRound();
        return state.SkipWithError("the round screen never opened");
    }
    if (!test::PressRoundStart(session)) {
        test::LeaveRound();
        return state.SkipWithError("the round never started");
    }
    // With the argument 3, three contestants with looks at the podiums.
    if (state.range(0) == 3 && !test::SeatThreeContestants()) {
        test::LeaveRound();
        return state.SkipWithError("the podiums' views are missing");
    }
    session.FramesUntil([] { return false; }, 120);  // the board's opening wave over
    DrawFrames(state, session, gl, "round");
    test::LeaveRound();
}
BENCHMARK(BM_RoundScreenFrame)->ArgName("contestants")->Arg(0)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
