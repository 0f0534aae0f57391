/*
 * Starts the whole game inside a temporary copy of its data and takes it down again. The
 * constructor runs the start-up steps in order and stops at the first failure, leaving the reason
 * in error_, while the destructor copes with a session that stopped at any step. Frame then drives
 * the engine, the audio buffers and the game loop in that order. The game's objects are
 * process-wide, so sessions must follow one another and not overlap.
 */
#include "support/game_session.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "charsys/CharSys.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/gameplay.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/vocabularies.h"
#include "sound/Audio.h"
#include "support/data_copy.h"
#include "support/frame_driver.h"
#include "platform/fake/fake_platform.h"

namespace test {

namespace {

// Given to both GUI.Load and CheckGuiElements, so screens are built and checked with the same
// control kinds.
control* GameFactory(const char* tag) {
    return NewControl(tag);
}

}  // namespace

GameSession::GameSession(Drawing drawing, const Prepare& prepare) {
    char pattern[] = "/tmp/zantrio-game-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        error_ = "no temporary folder";
        return;
    }
    // Set as soon as the folder exists, so the destructor removes it even when a later step fails.
    folder_ = made;
    if (!CopyBuiltData(folder_)) {
        error_ = "no generated data to copy";
        return;
    }
    if (prepare && !prepare(folder_)) {
        error_ = "the data copy could not be prepared";
        return;
    }
    char buffer[4096];
    // Stays empty if start-up stopped earlier, which tells the destructor that there is no folder
    // to go back to.
    oldFolder_ = getcwd(buffer, sizeof(buffer)) ? buffer : "/";
    if (chdir(folder_.c_str()) != 0) {
        error_ = "cannot enter " + folder_;
        return;
    }
    // In place before the driver is made, because the driver's constructor creates the video
    // window.
    installed_.reset(new draw::ScopedBackend(drawing == kOpenGl ? nullptr : &backend_));
    openGl_ = drawing == kOpenGl;
    plat::fake::DrawWithCallersOpenGL(openGl_);
    driver_.reset(new FrameDriver(800, 600));
    ConnectGame();
    GAME.Reset();
    GAMEPLAY.Reset();
    ResetTriggerState();
    // Both paths point into the copy before Load runs.
    GAME.SetSaveFolder((folder_ + "/").c_str());
    GAME.SetAIPath((folder_ + "/Zantrio.ai").c_str());
    GAME.Load();
    if (!FILESYS.Init("Zantrio.xml")) {
        error_ = FILESYS.error;
        return;
    }
    if (!RES.Init()) {
        error_ = RES.error;
        return;
    }
    TXT.Reset();
    if (!TXT.Load()) {
        error_ = TXT.error;
        return;
    }
    AUDIO.Init(nullptr);
    GUI.Release();
    LoadTriggerVocabularies();
    if (!GUI.Load(GameFactory)) {
        error_ = GUI.error;
        return;
    }
    InitGuiElements();
    char binding[1024] = "";
    if (!CheckGuiElements(binding, sizeof(binding), GameFactory)) {
        error_ = binding;
        return;
    }
    GAME.Start();
}

GameSession::~GameSession() {
    ResetGuiElements();
    GUI.Release();
    // The registry and the game object outlive the session, the textures
    // they were given do not: the next session loads its own.
    g_char_sys.Clear();
    GAME.characterTextures.UnLoad();
    TXT.Reset();
    RES.Release();
    FILESYS.Release();
    AUDIO.Release();
    // The driver's destructor releases the video window, so it goes while the drawing backend is
    // still installed.
    driver_.reset();
    installed_.reset();
    if (openGl_) plat::fake::DrawWithCallersOpenGL(false);
    INPUT.Reset();
    GAMEPLAY.Reset();
    GAME.Reset();
    ResetTriggerState();
    // Leaves the temporary folder before deleting it.
    if (!oldFolder_.empty() && chdir(oldFolder_.c_str()) != 0) perror("chdir");
    if (!folder_.empty()) {
        std::string command = "rm -rf '" + folder_ + "'";
        if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", folder_.c_str());
    }
}

bool GameSession::Frame(double seconds) {
    // There is no driver if start-up failed before making one.
    if (!driver_) return false;
    bool running = driver_->Step(seconds);
    AUDIO.RefreshBuffers();
    GAME.Loop();
    return running;
}

std::string GameSession::Screen() const { return GUI.currentScreen ? GUI.currentScreen->name : ""; }

std::string GameSession::Top() const {
    // A screen with nothing over it gives "", so a name here means a window lies above the current
    // screen.
    if (!GUI.top || GUI.top == GUI.currentScreen) return "";
    return GUI.top->name;
}

}  // namespace test
