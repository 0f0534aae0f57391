// libFuzzer target for the screen-description loader: the input is the file
// behind the label "GUI" of a file table in a temporary folder. It is loaded
// with the game's control factory and trigger vocabulary, then run for a
// few frames (the first one opens the start screen and its windows) with the
// pointer moving and the mouse button pressed and released, and released.
// There are no models or fonts: every part and text is missing, as with a
// description that names labels the data does not have.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/triggers/gui_triggers.h"
#include "game/main.h"

namespace {

bool WriteFile(const char* path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    bool ok = size == 0 || fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

void Frame(float pointerX, float pointerY, int button) {
    VIDEO.pointer = vertex(pointerX, pointerY, 0);
    INPUT.SendEvent(IC_MOUSE1, button);
    GUI.Run();
    GUI.Draw();
    INPUT.ChangeKeyState();
    ++VIDEO.frameCount;
}

}  // namespace

// The folder is named by absolute paths: the working folder stays where
// libFuzzer was started, so relative corpus paths keep working.
std::string sScreenFile;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/zantrio-gui-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) abort();
    const std::string folder = std::string(pattern) + "/";
    sScreenFile = folder + "gui.xml";
    const std::string table = "<files res_path=\"" + folder + "\" dat_path=\"none.dat\"><group name=\"screens\" path=\"\">"
                              "<file label=\"GUI\" path=\"gui.xml\"/></group></files>";
    const std::string tablePath = folder + "Zantrio.xml";
    if (!WriteFile(tablePath.c_str(), reinterpret_cast<const uint8_t*>(table.data()), table.size()) ||
        !FILESYS.Init(tablePath.c_str()) || !RES.Init())
        abort();
    VIDEO.windowWidth = 640;
    VIDEO.windowHeight = 480;
    VIDEO.referenceFrameTime = 0.028571429f;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteFile(sScreenFile.c_str(), data, size)) abort();
    LoadTriggers();
    GAME.quit = false;
    if (GUI.Load(NewControl)) {
        VIDEO.frameTime = 1.0f / 60.0f;
        Frame(0, 0, 0);  // opens the start screen
        Frame(-0.5f, 0.3f, 0);
        Frame(-0.5f, 0.3f, 1);
        Frame(0.2f, 0.1f, 2);
        Frame(0.2f, 0.1f, 3);
        // A long frame runs every timer out.
        VIDEO.frameTime = 100.0f;
        VIDEO.referenceFrameTime = 100.0f;
        Frame(0.5f, -0.4f, 0);
        VIDEO.referenceFrameTime = 0.028571429f;
        Frame(0, 0, 0);
    }
    GUI.Release();
    INPUT.Reset();
    return 0;
}
