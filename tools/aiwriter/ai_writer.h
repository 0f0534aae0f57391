// Turns the hand-written computer contestants (data/game/contestants.xml,
// read and checked by the data generator) into the computer-contestant file
// "Zantrio.ai", through the game's own record writer, so the file is always
// exactly what the game reads.
#pragma once

#include <string>
#include <vector>

#include "datagen/game_content.h"
#include "game/Game.h"

namespace aiwriter {

// Replaces the computer list of the game object with the contestants, in
// order, and writes it to path (safely: temporary file, then rename).
inline bool WriteAIFile(const std::vector<datagen::ContestantSource>& contestants, const char* path,
                        std::string& error) {
    tPlayersInfo& players = GAME.players;
    while (players.GetNoPlayers(1)) players.DeletePlayer(0, 1);
    for (const datagen::ContestantSource& c : contestants) {
        tZTRPlayer* p = new tZTRPlayer(1u);
        p->SetName(c.name.c_str());
        p->SetSex(c.sex);
        p->SetSkeleton(c.skeleton);
        for (unsigned part = 0; part < 6; ++part) {
            p->SetSkin(c.skins[part], part);
            p->SetTexture(c.textures[part], part);
        }
        p->ai->type = c.level;
        for (int i = 0; i < 7; ++i) p->ai->SetParameter(i, c.params[i]);
        players.AddPlayer(p, 1);
    }
    if (!GAME.SaveAIFile(path)) {
        error = std::string("could not write <") + path + ">";
        return false;
    }
    return true;
}

}  // namespace aiwriter
