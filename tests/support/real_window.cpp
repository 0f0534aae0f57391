#include "support/real_window.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameMain.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "game/main.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "platform/platform.h"

namespace test {

namespace {
bool sStarted = false;
}

bool HasDisplay() {
    const char* display = getenv("DISPLAY");
    return display && *display;
}

bool OpenRealWindow(int width, int height, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    plat::SelectBackend(plat::kBackendSDL);
    if (!plat::StartPlatform()) return fail("the SDL backend did not start");
    sStarted = true;
    MacDisplay::ResetForTests();
    INPUT.Reset();
    VIDEO.Reset();
    ResetMacGameEngineForTests();
    if (MacDisplay::Initialize() != 0) return fail("MacDisplay::Initialize failed");
    if (MacDisplay::SetupDisplay(640, 480) != 0) return fail("MacDisplay::SetupDisplay failed");
    if (!MacDisplay::SetMode(false, width, height, 32, 0)) return fail("MacDisplay::SetMode refused the window");
    // The size is recorded before creation so the viewport covers the window.
    VIDEO.ResizeWindow(static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!VIDEO.CreateGlWindow(reinterpret_cast<HWND__*>(MacDisplay::GetMainWindow()), WindowVirtualSize, false))
        return fail(std::string("no GL context: ") + VIDEO.error);
    return true;
}

void CloseRealWindow() {
    if (!sStarted) return;
    ResetMacGameEngineForTests();
    MacGlobals::ResetSystemLock();
    VIDEO.Release();
    MacDisplay::ReleaseDisplay();
    plat::StopPlatform();
    MacDisplay::ResetForTests();
    VIDEO.Reset();
    sStarted = false;
}

std::string MakeTempFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(&pattern[0])) return std::string();
    return pattern;
}

void RemoveFolder(const std::string& folder) {
    if (folder.empty() || folder.compare(0, 5, "/tmp/") != 0) return;
    std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", folder.c_str());
}

}  // namespace test
