/*
 * Gives each test a temporary folder and global game objects put back to a fresh start, then runs
 * real screens from that folder. AddFile and AddModel only queue bytes in memory; LoadScreens
 * writes them out and builds the file table from the queue, so they have to come before it.
 * Screens report back through the Rec trigger and the sound recorder, which Recorded, Sounds and
 * SoundCount read.
 */
#include "controls_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "datagen/model_writer.h"
#include "engine/files/Filesys.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/controls/control_kinds.h"
#include "game/gameplay.h"
#include "game/main.h"
#include "game_test_support.h"
#include "sound/Audio.h"

namespace controlstest {

namespace {

// One log serves every test in the process, which is why SetUp clears it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Finds the sender by comparing pointers with the GUI's list up to its first null slot. A sender
// that is not listed is logged as "-", a listed one without a name as "?". A control named "ok"
// passing "x" gives "Rec:ok:x"; a null argument is logged as "null".
bool Rec(void* sender, const char* argument) {
    std::string name = "-";
    for (int i = 0; i < gui::kMaxAllControls && GUI.controls[i]; ++i)
        if (GUI.controls[i] == sender) name = GUI.controls[i]->name ? GUI.controls[i]->name : "?";
    Log().push_back("Rec:" + name + ":" + (argument ? argument : "null"));
    return true;
}

control* GameFactory(const char* tag) {
    return NewControl(tag);
}

bool WriteText(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the test so that the file is closed even after a short write; a failed
    // flush on closing also counts as failure.
    return fclose(f) == 0 && ok;
}

}  // namespace

void ControlsTest::SetUp() {
    ConnectGame();  // the controls as the game wires them
    Log().clear();
    GUI.Release();
    TXT.Release();
    sounds = new test::SoundRecorder();
    AUDIO.active.clear();
    GAMEPLAY.Reset();
    ctrl_newpanel::ResetShared();
    folder = gametest::MakeTempDir();
    driver = new test::FrameDriver();
}

void ControlsTest::TearDown() {
    GUI.Release();
    TXT.Release();
    // Released in the reverse order of LoadScreens, and before the folder they were started on is
    // removed.
    RES.Release();
    FILESYS.Release();
    delete driver;
    driver = nullptr;
    INPUT.Reset();
    GAMEPLAY.Reset();
    ctrl_newpanel::ResetShared();
    delete sounds;
    sounds = nullptr;
    AUDIO.active.clear();
    files.clear();
    gametest::RemoveTree(folder);
}

bool ControlsTest::LoadScreens(const std::string& xml) {
    std::string table = "<files res_path=\"" + folder + "/\"><group path=\"\">";
    table += "<file label=\"GUI\" path=\"gui.xml\"/>";
    for (size_t i = 0; i < files.size(); ++i) {
        // Files are stored by their place in the queue (file0, file1), so a label need not be a
        // valid file name. Labels go into the XML unescaped.
        const std::string path = "file" + std::to_string(i);
        table += "<file label=\"" + files[i].first + "\" path=\"" + path + "\"/>";
        gametest::WriteAll(folder + "/" + path, files[i].second);
    }
    table += "</group></files>";
    if (!WriteText(folder + "/Zantrio.xml", table) || !WriteText(folder + "/gui.xml", xml)) return false;
    if (!FILESYS.Init((folder + "/Zantrio.xml").c_str()) || !RES.Init()) return false;
    GUI.triggers.New("Rec", Rec);
    return GUI.Load(GameFactory);
}

void ControlsTest::AddFile(const std::string& label, const std::vector<uint8_t>& bytes) {
    files.emplace_back(label, bytes);
}

// The model is a flat unit square centred on the origin, with a box to match. A frame count above
// 1 makes a scale animation, anything else a still one.
void ControlsTest::AddModel(const std::string& label, const std::vector<std::pair<std::string, int>>& looks) {
    datagen::QxrModel m;
    m.name = "body";
    m.hasBox = true;
    m.boxMin = datagen::Vec3(-0.5f, -0.5f, 0);
    m.boxMax = datagen::Vec3(0.5f, 0.5f, 0);
    datagen::QxrMesh q = datagen::QuadMesh(-0.5f, -0.5f, 0.5f, 0.5f, 0);
    for (const auto& look : looks)
        m.animations.push_back(look.second > 1 ? datagen::ScaleAnimation(look.first, q, static_cast<uint32_t>(look.second), 1, 1)
                                               : datagen::StillAnimation(look.first, q));
    AddFile(label, datagen::MakeQXR({m}));
}

std::vector<std::string> ControlsTest::Recorded(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& s : Log())
        if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
    return out;
}

std::vector<std::string> ControlsTest::Sounds() const { return sounds->names; }

int ControlsTest::SoundCount(const std::string& name) const { return sounds->Count(name); }

}  // namespace controlstest
