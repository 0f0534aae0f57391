// The program's entry point.
#include <cstdio>

#include "host/MacGameEngine.h"
#include "host/MacTools.h"
#include "platform/platform.h"

// Picks the backend before starting the platform, then runs the engine. Once started, the platform
// is stopped on either path, and a caught exception makes the exit status 1.
int main(int argc, char** argv) {
    plat::SelectBackendFromEnvironment();
    if (!plat::StartPlatform()) return 1;
    MacTools::SetCursorID(4);
    int status = 0;
    try {
        CMacGameEngine* engine = GetMacGameEngine();
        engine->Run(argc, argv);
        status = engine->mExitStatus;
    } catch (...) {
        fprintf(stderr, "The host stopped on an unexpected error.\n");
        status = 1;
    }
    plat::StopPlatform();
    return status;
}
