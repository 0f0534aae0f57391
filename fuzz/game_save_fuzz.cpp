// libFuzzer target for the game file "Zantrio.gam". Loading must never
// crash or read past the file, and what it kept must save and read back
// cleanly. An input whose first byte is odd is taken as edits of a whole
// game file (so the fuzzer reaches deep into the records): two bytes of cut
// length in units of 16 bytes, then (offset, value) triples of three bytes;
// any other input is the file itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Utils.h"
#include "game_fuzz_support.h"

namespace {

const std::vector<uint8_t>& WholeGameFile() {
    static std::vector<uint8_t> bytes = [] {
        gamefuzz::Prepare();
        for (const char* name : {"Ann", "Bob"}) {
            tZTRPlayer* p = new tZTRPlayer(0u);
            p->SetName(name);
            p->AddTrophy(2);
            p->tourCities.New(3);
            strcopy(p->dayPuzzles[0][3].key, "MAIN_ROUND_PUZZLE_7");
            GAME.players.AddPlayer(p, 0);
        }
        GAME.SetFirstPlayer(GAME.players.GetZtrPlayer(1, 0));
        GAME.AddHighScore(GAME.players.GetZtrPlayer(0, 0), 5000, 0);
        GAME.Save();
        std::vector<uint8_t> b;
        if (FILE* f = fopen(GAME.GamePath(), "rb")) {
            uint8_t buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) b.insert(b.end(), buffer, buffer + n);
            fclose(f);
        }
        return b;
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file;
    if (size >= 3 && (data[0] & 1)) {
        file = WholeGameFile();
        size_t cut = (static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) * 16;
        for (size_t i = 3; i + 3 <= size; i += 3) {
            size_t at = (static_cast<size_t>(data[i]) | static_cast<size_t>(data[i + 1]) << 8) * 2;
            if (at < file.size()) file[at] = data[i + 2];
        }
        if (cut && cut < file.size()) file.resize(cut);
    } else {
        file.assign(data, data + size);
    }
    gamefuzz::Prepare();
    gamefuzz::WriteFile(GAME.GamePath(), file.data(), file.size());
    GAME.Load();
    gamefuzz::SaveAndReload();
    return 0;
}
