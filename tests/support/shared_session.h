// One headless game session for the tests of a binary that ask for it: the
// data copied and the screens loaded once, on first use, and the session
// ended before the program exits, so that nothing of it (the sounds it
// played, the silent audio device's thread) outlives the platform.
#pragma once

#include <gtest/gtest.h>

#include "support/game_session.h"

namespace test {

inline GameSession*& SharedSessionSlot() {
    static GameSession* session = nullptr;
    return session;
}

inline GameSession& SharedSession() {
    GameSession*& session = SharedSessionSlot();
    if (!session) session = new GameSession();
    return *session;
}

class SharedSessionEnd : public ::testing::Environment {
public:
    void TearDown() override {
        delete SharedSessionSlot();
        SharedSessionSlot() = nullptr;
    }
};

inline const ::testing::Environment* const kSharedSessionEnd =
    ::testing::AddGlobalTestEnvironment(new SharedSessionEnd);

}  // namespace test
