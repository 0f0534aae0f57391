// The program's entry point: the platform backend, then the game's host
// object from installation to destruction.
#include "app/GameMain.h"
#include "host/MacTools.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    plat::SelectBackendFromEnvironment();
    if (!plat::StartPlatform()) return 1;
    MacTools::SetCursorID(4);
    int status = RunGame(new CCustomGameEngine(), argc, argv);
    plat::StopPlatform();
    return status;
}
