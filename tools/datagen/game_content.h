// The game's hand-written content files: the game data file (computer
// levels, road-trip cities and tours, preset high scores), the trophy list
// and the computer contestants. Each is checked here before it goes into the
// data set, so a slip in the sources fails the build with a clear message.
#pragma once

#include <string>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

// One computer contestant of data/game/contestants.xml.
struct ContestantSource {
    std::string name;
    int sex = 0;    // 0 male, 1 female
    int level = 0;  // AI type: 0 easy, 1 medium, 2 hard
    int skeleton = 0;
    int skins[6] = {-1, -1, -1, -1, -1, -1};     // hair, head, hands, torso, face hair, glasses
    int textures[6] = {-1, -1, -1, -1, -1, -1};  // per body part
    float params[7] = {0, 0, 0, 0, 0, 0, 0};     // percentages 0-100
};

// Reads and checks the contestants: at least 12, distinct names of 1-255
// bytes, at least 2 of each level, 7 parameters each in 0-100.
bool ReadContestants(const Bytes& xml, std::vector<ContestantSource>& out, std::string& error);

// Checks the game data file: "ai" with "easy", "normal", "hard"; "roadtrip"
// with 10 "city" elements ("info_pos" x,y,z), 15 "tour3", 10 "tour5" and 10
// "tour7" tours of distinct cities 0-9, no tour twice; the four preset
// groups with 10 rows each, distinct scores within a group, a valid date and
// an "ai_id" below the number of computer contestants.
bool CheckGameData(const Bytes& xml, int contestants, std::string& error);

// Checks the trophy list: root "trophy_group" with exactly 36 "trophy"
// elements carrying "message", "name", "value" (a number at least 0),
// "tex_id" and "model_id"; the text keys are returned in key order
// (message, name for each trophy).
bool CheckTrophies(const Bytes& xml, std::vector<std::string>& textKeys, std::string& error);

// The names of the text-table entries of a text fragment (top-level "text"
// elements, or inside one "texts" element), with their line counts.
struct TextEntry {
    std::string name;
    int lines;
};
bool ReadTextEntries(const Bytes& xml, std::vector<TextEntry>& out, std::string& error);

}  // namespace datagen
