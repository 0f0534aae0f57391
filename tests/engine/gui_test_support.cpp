/*
 * Lets tests see what the GUI does by turning calls into strings they can compare. Trigger
 * handlers and probe drawing append to one shared log, while a probe keeps its other calls in its
 * own list. The GUI, text and file tables are globals that outlive a test, so the fixture empties
 * them around it. Loading goes in a fixed order: files on disk, file table, handlers, then the
 * GUI, because compiling a trigger drops calls whose name has no handler yet.
 */
#include "support/data_copy.h"
#include "gui_test_support.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Res.h"

#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_combo.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "engine/gui/ctrl_timer.h"

namespace guitest {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// The untyped sender is first matched by address against the registered controls; whatever is left
// is read as a group, so pass only a control, a group or null.
std::string SenderName(void* sender) {
    if (!sender) return "-";
    // The scan ends at the first null slot, so it relies on the controls being packed without
    // gaps.
    for (int i = 0; i < gui::kMaxAllControls && GUI.controls[i]; ++i)
        if (GUI.controls[i] == sender) return GUI.controls[i]->name ? GUI.controls[i]->name : "?";
    group* g = static_cast<group*>(sender);
    return g->name ? g->name : "?";
}

namespace {

void Record(const char* handler, void* sender, const char* argument) {
    Log().push_back(std::string(handler) + ":" + SenderName(sender) + ":" + (argument ? argument : "null"));
}

bool Rec(void* sender, const char* argument) {
    Record("Rec", sender, argument);
    return true;
}
// False ends the trigger's list: "Stop(a);Rec(b)" logs only the Stop entry.
bool Stop(void* sender, const char* argument) {
    Record("Stop", sender, argument);
    return false;
}
bool Open(void* sender, const char* argument) {
    // Recorded before acting, so entries logged while the window opens come after this one.
    Record("Open", sender, argument);
    return GUI.OpenWindow(argument);
}
bool Screen(void* sender, const char* argument) {
    Record("Screen", sender, argument);
    return GUI.ChangeScreen(argument);
}
bool Close(void* sender, const char* argument) {
    Record("Close", sender, argument);
    return GUI.CloseActiveWindow();
}
bool Change(void* sender, const char* argument) {
    Record("ChangeWindow", sender, argument);
    return GUI.ChangeActiveWindow(argument);
}

// The sender's state at the moment its trigger runs.
bool State(void* sender, const char*) {
    control* c = nullptr;
    for (int i = 0; i < gui::kMaxAllControls && GUI.controls[i]; ++i)
        if (GUI.controls[i] == sender) c = GUI.controls[i];
    // The temporary string lives until the whole statement ends, so its c_str() is valid
    // throughout Record.
    Record("State", sender, c ? std::to_string(c->state).c_str() : "none");
    return true;
}

}  // namespace

// Entries carry the handler's own label, not the registered name: OpenWindow(a) is logged as
// "Open:...:a" and ExitGame as "Rec:...". A name registered earlier keeps its first handler.
void RegisterTestTriggers() {
    GUI.triggers.New("State", State);
    GUI.triggers.New("Rec", Rec);
    GUI.triggers.New("Stop", Stop);
    GUI.triggers.New("Open", Open);
    GUI.triggers.New("Screen", Screen);
    GUI.triggers.New("Close", Close);
    GUI.triggers.New("OpenWindow", Open);
    GUI.triggers.New("CloseWindow", Close);
    GUI.triggers.New("ChangeScreen", Screen);
    GUI.triggers.New("ChangeWindow", Change);
    GUI.triggers.New("ExitGame", Rec);
}

std::vector<std::string> LogOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& s : Log())
        if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
    return out;
}

// ---------------------------------------------------------------------------

void probe::Note(const char* call) { calls.push_back(call); }

// Matches whole entries, unlike LogOf. SetState notes include the number, so Count("SetState") is
// 0.
int probe::Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
}

void probe::Init(TiXmlElement* e) {
    Note("Init");
    if (const char* t = e->Attribute("bmin")) hitBox.min = t;
    if (const char* t = e->Attribute("bmax")) hitBox.max = t;
    e->QueryIntAttribute("close_frames", &closeFrames);
    // Presence alone counts: take_input="0" also turns it on.
    takeInput = e->Attribute("take_input") != nullptr;
}

void probe::Load() {
    Note("Load");
    body = new object3D();
    body->box = hitBox;
    ApplyPosToObjects();
}

void probe::Release() {
    Note("Release");
    delete body;
    body = nullptr;
}

// The note holds the requested state, not the resulting one. Opening ends at once in CS_IDLE. With
// closeFrames 2, closing sets closingLeft to 2, the first RunIdle leaves 1 and the second reaches
// 0 and CS_CLOSED; with 0 the probe is closed immediately.
void probe::SetState(unsigned s) {
    calls.push_back("SetState" + std::to_string(s));
    if (s == CS_OPENING) {
        state = CS_IDLE;
    } else if (s == CS_CLOSING) {
        closingLeft = closeFrames;
        state = closeFrames ? CS_CLOSING : CS_CLOSED;
    } else {
        state = s;
    }
}

void probe::RunIdle() {
    Note("RunIdle");
    if (state == CS_CLOSING && --closingLeft <= 0) state = CS_CLOSED;
}

bool probe::RunIfSelect() {
    Note("RunIfSelect");
    return !(takeInput && INPUT[IC_MOUSE1] == 1);
}

bool probe::RunIfActive() {
    Note("RunIfActive");
    return keepActive;
}

void probe::SetIdle() { Note("SetIdle"); }
void probe::SetSelect() { Note("SetSelect"); }
void probe::SetActive() { Note("SetActive"); }

void probe::Draw() {
    // Goes to the shared log, so the drawing order of several probes can be compared;
    // Count("Draw") stays 0.
    Log().push_back(std::string("Draw:") + (name ? name : "?"));
}

control* TestFactory(const char* kind) {
    // strcmp needs a valid pointer, so null is answered first, with the same result as an unknown
    // kind.
    if (!kind) return nullptr;
    if (!strcmp(kind, "probe")) return new probe();
    if (!strcmp(kind, "button")) return new ctrl_button();
    if (!strcmp(kind, "radiobut")) return new ctrl_radiobut();
    if (!strcmp(kind, "check")) return new ctrl_check();
    if (!strcmp(kind, "combo")) return new ctrl_combo();
    if (!strcmp(kind, "code")) return new ctrl_code();
    if (!strcmp(kind, "edit")) return new ctrl_edit();
    if (!strcmp(kind, "list")) return new ctrl_list();
    if (!strcmp(kind, "slider")) return new ctrl_slider();
    if (!strcmp(kind, "scroll")) return new ctrl_scroll();
    if (!strcmp(kind, "timer")) return new ctrl_timer();
    if (!strcmp(kind, "fps")) return new ctrl_fps();
    if (!strcmp(kind, "key")) return new ctrl_key();
    if (!strcmp(kind, "static")) return new ctrl_static();
    if (!strcmp(kind, "multielems")) return new ctrl_multielems();
    if (!strcmp(kind, "text")) return new ctrl_text();
    if (!strcmp(kind, "link")) return new ctrl_link();
    return nullptr;
}

font* AddTestFont(const char* name, float size, float width) {
    font* f = new font();
    f->name = strdup(name);
    f->size = size;
    // Covers codes 32 to 126. With size 2 and width 0.5, each character is 1 view unit wide.
    for (int c = ' '; c <= '~'; ++c) {
        f->glyphs[c] = new mesh();
        f->widths[c] = width;
    }
    TXT.fonts.New(f);
    return f;
}

text* AddTestText(const char* name, const std::vector<std::string>& lines) {
    text* t = new text();
    t->name = strdup(name);
    for (const std::string& l : lines) t->AddLine(l.c_str());
    TXT.texts.New(t);
    return t;
}

std::vector<std::string> LinesOf(text* t) {
    std::vector<std::string> out;
    if (!t) return out;
    for (unsigned i = 0; i < t->LineCount(); ++i) {
        const char* l = t->Line(static_cast<int>(i));
        out.push_back(l ? l : "");
    }
    return out;
}

void GiveBox(object3D* part, const vertex& min, const vertex& max) {
    // On null this fails the test but returns only from GiveBox; the caller runs on.
    ASSERT_NE(part, nullptr);
    // A part without a model box tests the pointer in its own frame, so the
    // box moves with the part's position and is stretched by its scale. The
    // part is made again each time its window opens: give the box again.
    part->box = area(min, max);
}

// ---------------------------------------------------------------------------

void GuiTest::SetUp() {
    Log().clear();
    GUI.Release();
    TXT.Release();
    TXT.SetPainter(&glyphs);
    driver = new test::FrameDriver();
}

void GuiTest::TearDown() {
    GUI.Release();
    TXT.Release();
    // The painter is a member of the fixture, so the global table must let go of it before the
    // fixture is destroyed.
    TXT.SetPainter(nullptr);
    RES.Release();
    FILESYS.Release();
    // Leaves the temporary folder before its destructor removes it. oldFolder is empty unless
    // LoadDataFolder got as far as setting it.
    if (!oldFolder.empty() && chdir(oldFolder.c_str()) != 0) perror("chdir");
    delete driver;
    driver = nullptr;
    INPUT.Reset();
}

bool GuiTest::LoadScreens(const std::string& xml) {
    // Dividing by "" yields the folder path with a trailing slash. Labels and paths are pasted in
    // unescaped, so they must not contain XML special characters.
    std::string table = "<files res_path=\"" + (folder / "") + "\"><group path=\"\">";
    table += "<file label=\"GUI\" path=\"gui.xml\"/>";
    for (auto& f : extraFiles) table += "<file label=\"" + f.first + "\" path=\"" + f.second + "\"/>";
    table += "</group></files>";
    if (!folder.Write("Zantrio.xml", table) || !folder.Write("gui.xml", xml)) return false;
    if (!FILESYS.Init((folder / "Zantrio.xml").c_str())) return false;
    RegisterTestTriggers();
    return GUI.Load(TestFactory);
}

bool GuiTest::LoadDataFolder() {
    // The demo screens stand in for the game's own.
    if (!test::CopyDemoData(folder / "")) return false;
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd))) return false;
    // Stored before chdir, so TearDown can return even if a later step fails.
    oldFolder = cwd;
    if (chdir((folder / "").c_str()) != 0) return false;
    if (!FILESYS.Init("Zantrio.xml") || !RES.Init() || !TXT.Load()) return false;
    RegisterTestTriggers();
    return GUI.Load(TestFactory);
}

// View units start at the centre with y up, pixels at the top left with y down. For a view 100
// wide and a window 800 wide, x = 25 gives 0.75 * 800 = 600. Adding 0.5 rounds to the nearest
// pixel, as the cast truncates.
void GuiTest::PointAt(float x, float y) {
    int px = static_cast<int>((x / VIDEO.viewWidth + 0.5f) * static_cast<float>(VIDEO.windowWidth) + 0.5f);
    int py = static_cast<int>((0.5f - y / VIDEO.viewHeight) * static_cast<float>(VIDEO.windowHeight) + 0.5f);
    driver->MoveMouse(px, py);
}

std::vector<std::string> GuiTest::Stack() const {
    std::vector<std::string> names;
    // Follows the above links from the current screen, so each linked group must be a screen;
    // without a current screen the list is empty.
    for (group* g = GUI.currentScreen; g; g = static_cast<screen*>(g)->above) names.push_back(g->name ? g->name : "?");
    return names;
}

}  // namespace guitest
