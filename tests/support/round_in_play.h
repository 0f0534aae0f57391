// A quick game of one human player on the round screen, with whatever window
// the round opens with closed: the board in play. For the benchmarks and
// tests that run the whole game on a GameSession.
#pragma once

#include "engine/gui/GUI.h"
#include "game/controls/ctrl_animation.h"
#include "game/screens/gui_elements.h"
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

// Three contestants with looks (a man with a beard, a woman, a man with
// glasses) in the podiums' views (ROUND_WND 98-100), so every frame skins,
// animates and draws three characters, as a round of group play does.
// Their views are emptied again by LeaveRound.
inline tZTRPlayer* SeatedLooks() {
    static tZTRPlayer looks[3];
    return looks;
}
inline bool SeatThreeContestants() {
    const int sexes[3] = {0, 1, 0};
    const int skins[3][6] = {{0, 0, 0, 0, 1, -1}, {1, 0, 0, 0, -1, -1}, {3, 0, 0, 0, -1, 0}};
    const int textures[3][6] = {{0, 0, 0, 0, 0, -1}, {2, 1, 1, 1, -1, -1}, {1, 3, 3, 5, -1, 0}};
    tZTRPlayer* looks = SeatedLooks();
    for (int i = 0; i < 3; ++i) {
        looks[i].SetSex(sexes[i]);
        looks[i].SetSkeleton(0);
        for (unsigned part = 0; part < 6; ++part) {
            looks[i].SetSkin(skins[i][part], part);
            looks[i].SetTexture(textures[i][part], part);
        }
        ctrl_animation* view = dynamic_cast<ctrl_animation*>(ROUND_WND[98 + i]);
        if (!view) return false;
        view->SetPlayer(&looks[i]);
    }
    return true;
}

// The player removed and the random source given back.
inline void LeaveRound() {
    for (int i = 0; i < 3; ++i)
        if (ctrl_animation* view = dynamic_cast<ctrl_animation*>(ROUND_WND[98 + i]))
            if (view->GetPlayer() == &SeatedLooks()[i]) view->SetPlayer(nullptr);
    SetRandomSource(nullptr);
    GAME.players.DeletePlayer(0, 0);
}

}  // namespace test
