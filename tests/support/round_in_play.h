// A quick game of one human player on the round screen, with whatever window
// the round opens with closed: the board in play. For the benchmarks and
// tests that run the whole game on a GameSession.
#pragma once

#include "engine/gui/GUI.h"
#include "engine/Random.h"
#include "engine/gui/ctrl_button.h"
#include "game/Game.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "support/game_session.h"

namespace test {

// Installs random as the random source, adds the player and opens the
// round; false when the round screen never opened. Leave with LeaveRound.
inline bool EnterRoundInPlay(test::GameSession& session, SeededRandom& random) {
    SetRandomSource(&random);
    tZTRPlayer* human = new tZTRPlayer(0u);
    human->SetName("Bench");
    GAME.players.AddPlayer(human, 0);
    GAME.SetFirstPlayer(human);
    GAMEPLAY.gameMode = 0;
    GUI.ChangeScreen("ROUND_WND");
    if (session.FramesUntil([&] { return session.Screen() == "ROUND_WND"; }, 600) < 0) return false;
    session.FramesUntil([&] { return session.Top().empty() || !GUI.CloseActiveWindow(); }, 600);
    session.FramesUntil([&] { return session.Top().empty(); }, 600);
    return true;
}

// Waits for the round's start window and presses its "go" as the player
// would: the board opens and the first turn waits for the player. False
// when no start window came.
inline bool PressRoundStart(test::GameSession& session) {
    group* start = nullptr;
    auto opened = [&] {
        start = session.Top().compare(0, 6, "START_") == 0 ? GUI.FindWindowA(session.Top().c_str()) : nullptr;
        return start != nullptr;
    };
    if (session.FramesUntil(opened, 900) < 0) return false;
    ctrl_button* go = dynamic_cast<ctrl_button*>(start->FindControl("go"));
    if (!go || !go->onPress) return false;
    go->onPress->Execute(go);
    return session.FramesUntil([&] { return session.Top().empty(); }, 600) >= 0;
}

// The player removed and the random source given back.
inline void LeaveRound() {
    SetRandomSource(nullptr);
    GAME.players.DeletePlayer(0, 0);
}

}  // namespace test
