/*
 * Runs the content steps in a fixed order over one shared DataSet, which Finish then writes to the
 * folder.
 */
#include "datagen/datagen.h"

#include <cstdio>

#include "datagen/dataset.h"
#include "datagen/game_controls.h"

namespace datagen {

bool WriteDataFolder(const std::string& sources, const std::string& folder) {
    if (!MakeFolders(folder + "/data/Characters")) {
        fprintf(stderr, "datagen: cannot make <%s>\n", folder.c_str());
        return false;
    }
    DataSet set(sources, folder);
    // WriteFonts must come before WriteTexts, whose text table lists the fonts just written; the
    // first step to fail skips the rest and Finish.
    bool ok = WriteTextures(set) && WriteModels(set) && WriteMenuPictures(set) && WriteGameControls(set) && WriteFonts(set) && WriteTexts(set) && WriteScreens(set) &&
              WriteGameScreens(set) &&
              WriteGameData(set) && WriteSounds(set) && WriteCharacters(set);
    return ok && Finish(set);
}

}  // namespace datagen
