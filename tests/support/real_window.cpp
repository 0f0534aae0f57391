/*
 * Opens a real SDL window with an OpenGL context and, through RealGameData, loads the game's
 * screens from a temporary copy of the data. Steps that need undoing set a flag or a path as they
 * go, so the closing functions can follow a failed opening as well as a full one. RealFrames then
 * runs GUI frames without the platform clock or VIDEO.Refresh. The state is process-wide, so one
 * window is open at a time.
 */
#include "support/real_window.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameMain.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/draw/gl/gl.h"
#include "game/controls/control_kinds.h"
#include "game/main.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/vocabularies.h"
#include "support/data_copy.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "platform/platform.h"

namespace test {

namespace {
// True from the platform's start until CloseRealWindow.
bool sStarted = false;
}

bool HasDisplay() {
    const char* display = getenv("DISPLAY");
    // A DISPLAY variable that is set but empty counts as no display.
    return display && *display;
}

bool OpenRealWindow(int width, int height, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    plat::SelectBackend(plat::kBackendSDL);
    if (!plat::StartPlatform()) return fail("the SDL backend did not start");
    // Set before the remaining steps, so CloseRealWindow also cleans up after a failure in one of
    // them.
    sStarted = true;
    MacDisplay::ResetForTests();
    INPUT.Reset();
    VIDEO.Reset();
    ResetMacGameEngineForTests();
    // Initialize and SetupDisplay return 0 for success, while SetMode returns true, hence the
    // different tests.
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
    // Makes a second call, or one without a started platform, do nothing.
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

void RealFrames(int n, float frameTime, bool drawn) {
    for (int i = 0; i < n; ++i) {
        // The caller sets the frame time, so results do not depend on how fast the machine runs.
        // With drawn false the GUI logic runs without the clear or the draw.
        VIDEO.frameTime = frameTime;
        if (drawn) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GUI.Run();
        if (drawn) GUI.Draw();
        // Comes after GUI.Run, so the GUI handles this frame's key states before they move on.
        INPUT.ChangeKeyState();
        ++VIDEO.frameCount;
    }
}

std::string MakeTempFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
    if (!mkdtemp(&pattern[0])) return std::string();
    return pattern;
}

void RemoveFolder(const std::string& folder) {
    // Deletes only below /tmp/: an empty name or "/home/x" is ignored.
    if (folder.empty() || folder.compare(0, 5, "/tmp/") != 0) return;
    std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", folder.c_str());
}

// After a false return the caller still has to call Close, which undoes the steps that were
// reached.
bool RealGameData::Open(int width, int height, bool demoScreens, const char* prefix, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    folder_ = MakeTempFolder(prefix);
    if (folder_.empty()) return fail("no temporary folder");
    if (!(demoScreens ? CopyDemoData(folder_) : CopyBuiltData(folder_))) return fail("the data folder was not copied");
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd))) return fail("no working folder");
    oldCwd_ = cwd;
    // Set before the attempt, so Close also clears up a window that opened only in part.
    window_ = true;
    // OpenRealWindow has already filled in why.
    if (!OpenRealWindow(width, height, why)) return false;
    if (chdir(folder_.c_str()) != 0) return fail("cannot enter the copy");
    if (!FILESYS.Init("Zantrio.xml")) return fail(FILESYS.error);
    if (!RES.Init()) return fail(RES.error);
    if (!TXT.Load()) return fail(TXT.error);
    LoadTriggerVocabularies();
    // Set before GUI.Load, so that screens from a load that failed midway are released too.
    loaded_ = true;
    if (!GUI.Load(NewControl)) return fail(GUI.error);
    return true;
}

void RealGameData::Close() {
    if (loaded_) GUI.Release();
    loaded_ = false;
    TXT.Release();
    RES.Release();
    FILESYS.Release();
    INPUT.Reset();
    // Returns to the old folder before the copy is removed.
    if (!oldCwd_.empty() && chdir(oldCwd_.c_str()) != 0) perror("chdir");
    oldCwd_.clear();
    if (!folder_.empty()) RemoveFolder(folder_);
    folder_.clear();
    // The window goes last, so the GUI and the resources are released while the OpenGL context
    // still exists.
    if (window_) CloseRealWindow();
    window_ = false;
}

}  // namespace test
