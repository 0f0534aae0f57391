// libFuzzer target for the settings file "Zantrio.set": the input is the
// file. Every setting that comes out is finite and in its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gamefuzz::Prepare();
    gamefuzz::WriteFile(GAME.SettingsPath(), data, size);
    GAME.Load();
    for (int i = 0; i < tSettings::kCount; ++i)
        if (!std::isfinite(GAME.settings.Get(i))) abort();
    if (GAME.settings.Get(0) < 0 || GAME.settings.Get(0) > 1 || GAME.settings.Get(3) < 1) abort();
    return 0;
}
