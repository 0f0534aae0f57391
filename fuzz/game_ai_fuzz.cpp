// libFuzzer target for the computer-contestant file "Zantrio.ai": the input
// is the file. The contestants kept must all be computer contestants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gamefuzz::Prepare();
    gamefuzz::WriteFile(gamefuzz::Folder() + "Zantrio.ai", data, size);
    GAME.Load();
    for (unsigned i = 0; i < GAME.players.GetNoPlayers(1); ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, 1);
        if (p->kind != 1 || !p->ai) abort();
    }
    if (GAME.players.GetNoPlayers(0) != 0) abort();
    return 0;
}
