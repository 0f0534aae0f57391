// Shared pieces of the GUI and control tests: a temporary data folder with a
// screen file, recording trigger handlers, a probe control whose closing
// takes a chosen number of frames, and a fixture that loads a screen file and
// drives frames through the real video loop on the fake platform.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Object3D.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "support/frame_driver.h"

namespace guitest {

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/zantrio-gui-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::string command = "rm -rf '" + path_ + "'";
        if (system(command.c_str()) != 0) fprintf(stderr, "cannot remove %s\n", path_.c_str());
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    bool Write(const std::string& name, const std::string& text) const {
        FILE* f = fopen((*this / name).c_str(), "wb");
        if (!f) return false;
        bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
        return fclose(f) == 0 && ok;
    }

private:
    std::string path_;
};

// Every call of a recording handler, as "name:sender:argument" (sender is the
// control's or environment's name, "-" for none; argument "null" for "()").
std::vector<std::string>& Log();
std::string SenderName(void* sender);
// Registers the recording and GUI-driving handlers: "Rec", "Stop" (records,
// returns false), "Open" (OpenWindow), "Screen" (ChangeScreen), "Close"
// (CloseActiveWindow), and the game's own "OpenWindow", "CloseWindow",
// "ChangeScreen", "ChangeWindow" (ChangeActiveWindow) and "ExitGame"
// (recorded only).
void RegisterTestTriggers();
// The entries of the log that start with prefix.
std::vector<std::string> LogOf(const std::string& prefix);

// A control with a hit box (attributes "bmin", "bmax", relative to its
// position) that closes in "close_frames" frames and records the calls the
// GUI makes on it.
class probe : public control {
public:
    void Init(TiXmlElement* e) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void SetSelect() override;
    void SetActive() override;
    void Draw() override;

    void Note(const char* call);
    int Count(const std::string& call) const;

    area hitBox;
    int closeFrames = 0;
    int closingLeft = 0;
    bool takeInput = false;    // RunIfSelect returns false on a press
    bool keepActive = true;    // RunIfActive's answer
    std::vector<std::string> calls;
};

// A font of the text table without a texture: every character from ' ' to
// '~' defined, each width font units wide; size view units per font unit.
font* AddTestFont(const char* name, float size, float width);
// A named text of the text table.
text* AddTestText(const char* name, const std::vector<std::string>& lines);
// The lines of a text (null lines as "").
std::vector<std::string> LinesOf(text* t);

// Records what printing draws: the characters in order.
class GlyphRecorder : public GlyphPainter {
public:
    void Glyph(font* f, unsigned char c, const vertex& centre, float scale) override {
        printed += static_cast<char>(c);
        centres.push_back(centre);
    }
    void Line(font* f, const GlyphPlacement* glyphs, unsigned count) override {
        ++lines;
        GlyphPainter::Line(f, glyphs, count);
    }
    std::string printed;
    unsigned lines = 0;  // lines handed over whole (their glyphs are in printed too)
    std::vector<vertex> centres;
};

// Everything the engine has, plus "probe".
control* TestFactory(const char* kind);

// Gives a loaded control's part a hit box in the part's own frame (relative to
// its position, before its scale).
void GiveBox(object3D* part, const vertex& min, const vertex& max);

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the screen file (and any text and font files the test adds),
    // starts the file table on it and loads the GUI with TestFactory.
    bool LoadScreens(const std::string& xml);
    // Copies the generated data folder into the temporary folder, enters it
    // and starts the file table, resources, texts and the GUI on it, as the
    // game does (with the test factory and handlers).
    bool LoadDataFolder();
    // Moves the pointer to a point in view units.
    void PointAt(float x, float y);
    void Frames(int n = 1) { driver->Steps(n); }
    // Frames until the predicate holds; the number of frames it took, or -1.
    template <class F>
    int FramesUntil(F done, int limit = 200) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            driver->Step();
        }
        return -1;
    }
    template <class T = control>
    T* Find(const char* path) {
        return dynamic_cast<T*>(GUI.FindControl(path));
    }
    // The names of the open environments, screen first.
    std::vector<std::string> Stack() const;

    TempFolder folder;
    std::string oldFolder;  // the working folder before LoadDataFolder
    GlyphRecorder glyphs;
    test::FrameDriver* driver = nullptr;
    std::vector<std::pair<std::string, std::string>> extraFiles;  // label, path (written by the test)
};

}  // namespace guitest
