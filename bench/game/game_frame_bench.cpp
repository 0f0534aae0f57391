// One in-game frame of the real game on the generated data, headless: the
// rules, the GUI run, the draw submission to the counting null backend and
// the prize wheel turning. The session starts quick play, spins the wheel
// and measures frames while it turns, spinning it again whenever it stops.
// With the argument 3, three contestants with looks stand in the podiums'
// views (skinned, animated and drawn every frame, as in group play); with
// 0 none does (the figure before they were drawn).
#include <benchmark/benchmark.h>

#include "engine/gui/GUI.h"
#include "engine/Random.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "support/game_session.h"
#include "support/round_in_play.h"

namespace {

void BM_InGameFrame(benchmark::State& state) {
    test::GameSession session;
    if (!session.Ok()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    SeededRandom random(7);
    if (!test::EnterRoundInPlay(session, random)) {
        test::LeaveRound();
        state.SkipWithError("the round screen never opened");
        return;
    }
    if (state.range(0) == 3 && !test::SeatThreeContestants()) {
        test::LeaveRound();
        state.SkipWithError("the podiums' views are missing");
        return;
    }
    auto spin = [] {
        GAMEPLAY.spinStrength = 1080;
        GAMEPLAY.SetInternalState(0);
    };
    spin();
    unsigned draws = 0;
    for (auto _ : state) {
        session.Frame(1.0 / 60.0);
        if (GAMEPLAY.turnState != 0) {
            state.PauseTiming();
            // The zoomed view and its windows go; the wheel turns again.
            while (!session.Top().empty() && GUI.CloseActiveWindow()) session.Frame(1.0 / 60.0);
            GAMEPLAY.StopAllTimers();
            spin();
            state.ResumeTiming();
        }
        draws += session.Backend().counts.draws;
        session.Backend().ResetCounts();
    }
    state.counters["draws/frame"] = benchmark::Counter(static_cast<double>(draws) / static_cast<double>(state.iterations()));
    test::LeaveRound();
}
BENCHMARK(BM_InGameFrame)->ArgName("contestants")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
