// The program's entry point: the platform backend, then the game's host
// object from installation to destruction.
#include <malloc.h>

#include "app/GameMain.h"
#include "host/MacTools.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    // Blocks of 128 kB and more (decoded images, the driver's texture
    // storage) are mapped on their own and given back to the system when
    // freed. Left to itself the C library raises that limit to the largest
    // block freed so far, and the textures given back and decoded again
    // then land in the heap, which fragments and grows from game to game.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    plat::SelectBackendFromEnvironment();
    if (!plat::StartPlatform()) return 1;
    MacTools::SetCursorID(4);
    int status = RunGame(new CCustomGameEngine(), argc, argv);
    plat::StopPlatform();
    return status;
}
