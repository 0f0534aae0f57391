// aiwriter <contestants.xml> <Zantrio.ai>: writes the computer-contestant
// file of the data set and reads it back the way the game does.
#include <cstdio>
#include <string>
#include <vector>

#include "aiwriter/ai_writer.h"

namespace {

// Appends to bytes rather than replacing them. fread returns 0 both at the end of the file and on
// a read error, so ferror decides which it was before the file is closed.
bool ReadFile(const char* path, datagen::Bytes& bytes) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    unsigned char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: aiwriter <contestants.xml> <Zantrio.ai>\n");
        return 2;
    }
    datagen::Bytes xml;
    if (!ReadFile(argv[1], xml)) {
        fprintf(stderr, "aiwriter: cannot read <%s>\n", argv[1]);
        return 1;
    }
    std::vector<datagen::ContestantSource> contestants;
    std::string error;
    // The || keeps the output file untouched when the contestants cannot be read; whichever call
    // fails leaves its message in error.
    if (!datagen::ReadContestants(xml, contestants, error) || !aiwriter::WriteAIFile(contestants, argv[2], error)) {
        fprintf(stderr, "aiwriter: %s\n", error.c_str());
        return 1;
    }
    // WriteAIFile leaves the contestants in GAME.players, so they are dropped here and the count
    // compared next comes from the file.
    GAME.players.DeleteAll();
    if (!GAME.LoadAIFile(argv[2]) || GAME.players.GetNoPlayers(1) != contestants.size()) {
        fprintf(stderr, "aiwriter: <%s> does not read back: %s\n", argv[2], GAME.error);
        return 1;
    }
    return 0;
}
