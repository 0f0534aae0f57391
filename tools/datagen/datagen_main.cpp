// datagen <sources> <data-folder>: writes the game's complete data folder.
#include <cstdio>

#include "datagen/datagen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: datagen <data-sources> <data-folder>\n");
        return 2;
    }
    return datagen::WriteDataFolder(argv[1], argv[2]) ? 0 : 1;
}
