// The game's content: the game data file "GAME", the trophy list "TROPHY"
// and every puzzle file. The hand-written sources are checked first; a slip
// fails the build with a message naming the file and the line.
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/game_content.h"
#include "datagen/puzzle_layout.h"

namespace datagen {

bool WriteGameData(DataSet& set) {
    std::string error;
    bool ok = false;

    Bytes contestantsXml = set.ReadSource("game/contestants.xml", &ok);
    std::vector<ContestantSource> contestants;
    if (!ok || !ReadContestants(contestantsXml, contestants, error)) {
        fprintf(stderr, "datagen: %s\n", ok ? error.c_str() : "the computer contestants are missing");
        return false;
    }

    Bytes game = set.ReadSource("game/game.xml", &ok);
    if (!ok || !CheckGameData(game, (int)contestants.size(), error)) {
        fprintf(stderr, "datagen: %s\n", ok ? error.c_str() : "the game data file is missing");
        return false;
    }
    set.Add("GAME", "game/game.xml", game, true, false, "game");

    Bytes trophies = set.ReadSource("trophies/trophies.xml", &ok);
    std::vector<std::string> keys;
    if (!ok || !CheckTrophies(trophies, keys, error)) {
        fprintf(stderr, "datagen: %s\n", ok ? error.c_str() : "the trophy list is missing");
        return false;
    }
    set.Add("TROPHY", "game/trophies.xml", trophies, true, false, "game");

    std::vector<PuzzleFile> puzzles;
    if (!BuildPuzzles(set.Sources(), puzzles, error)) {
        fprintf(stderr, "datagen: puzzles: %s\n", error.c_str());
        return false;
    }
    for (const PuzzleFile& p : puzzles) set.Add(p.label, p.path, p.bytes, false, true, "puzzles");
    return true;
}

}  // namespace datagen
