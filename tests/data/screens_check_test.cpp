// The data check of the game's screen description: the generated data folder
// loads the way the game loads it, every binding record finds its
// environment with enough controls of the right kinds, every trigger name is
// registered, and every text key, font and file label it names exists.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "engine/archive_fixtures.h"
#include "support/data_copy.h"
#include "game/Game.h"
#include "game/screens/gui_elements.h"
#include "game/screens/screen_wiring.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/vocabularies.h"
#include "game/main.h"
#include "game/controls/control_kinds.h"
#include "support/frame_driver.h"

namespace {

const char* const kGameScreens = "game.xml";  // in the "screens" group

// The game's factory.
control* GameFactory(const char* tag) {
    return NewControl(tag);
}

const std::string& Built() {
    static const std::string folder = std::string(ZANTRIO_BINARY_DIR) + "/ZantrioData";
    return folder;
}

// The files of the file table with a label, as (label, path in its group).
std::vector<std::pair<std::string, std::string>> LabelledFiles(const std::string& table) {
    std::vector<std::pair<std::string, std::string>> files;
    TiXmlDocument doc(table.c_str());
    if (!doc.LoadFile() || !doc.RootElement()) return files;
    for (TiXmlElement* g = doc.RootElement()->FirstChildElement("group"); g; g = g->NextSiblingElement("group"))
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file"))
            if (f->Attribute("label") && f->Attribute("path")) files.emplace_back(f->Attribute("label"), f->Attribute("path"));
    return files;
}

// The copy's "GUI" label names the game's screens; another file under it
// (a demo description) is listed apart, as the build lists it once the demo
// has a label of its own.
bool PointGuiAtGame(const std::string& table) {
    TiXmlDocument doc(table.c_str());
    if (!doc.LoadFile() || !doc.RootElement()) return false;
    for (TiXmlElement* g = doc.RootElement()->FirstChildElement("group"); g; g = g->NextSiblingElement("group"))
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file")) {
            const char* label = f->Attribute("label");
            const char* path = f->Attribute("path");
            if (label && path && !strcmp(label, "GUI") && strcmp(path, kGameScreens) != 0)
                f->SetAttribute("label", "GUI_DEMO");
        }
    return doc.SaveFile();
}

// The trigger names of an event attribute's text: "A(x);B()" gives A, B.
std::vector<std::string> TriggerNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string call = text.substr(start, end - start);
        call = call.substr(0, call.find('('));
        call.erase(0, call.find_first_not_of(" \t\r\n"));
        call.erase(call.find_last_not_of(" \t\r\n") + 1);
        if (!call.empty()) names.push_back(call);
        start = end + 1;
    }
    return names;
}

class GameScreens : public testing::Test {
protected:
    void SetUp() override {
        GAME.quit = false;
        driver_.reset(new test::FrameDriver());
        ASSERT_TRUE(test::CopyBuiltData(dir_.Path())) << "no generated data in " << Built();
        ASSERT_TRUE(PointGuiAtGame(dir_ / "Zantrio.xml"));
        in_.reset(new fixtures::InFolder(dir_.Path()));
        ASSERT_TRUE(in_->Ok());
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
        ASSERT_TRUE(RES.Init()) << RES.error;
        TXT.Reset();
        ASSERT_TRUE(TXT.Load()) << TXT.error;
        ASSERT_TRUE(description_.LoadFile((dir_ / "screens/" + kGameScreens).c_str())) << description_.ErrorDesc();
    }
    void TearDown() override {
        ResetGuiElements();
        GUI.Release();
        TXT.Reset();
        RES.Release();
        FILESYS.Release();
        in_.reset();
        driver_.reset();
        INPUT.Reset();
        GAME.quit = false;
    }

    // The game's start-up from the trigger names to the binding check.
    bool LoadAndBind(std::string* message) {
        GUI.Release();
        LoadTriggerVocabularies();
        if (!GUI.Load(GameFactory)) {
            *message = GUI.error;
            return false;
        }
        InitGuiElements();
        char error[1024] = "";
        bool ok = CheckGuiElements(error, sizeof(error), GameFactory);
        *message = error;
        return ok;
    }

    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (group* g = GUI.currentScreen; g; g = static_cast<screen*>(g)->above) names.push_back(g->name);
        return names;
    }

    // Frames until the condition holds: how many, or -1 after the limit.
    template <class Condition>
    int FramesUntil(Condition done, int limit = 200) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            driver_->Step();
        }
        return -1;
    }

    // Waits for the top of the stack to be the named window with every
    // control opened, so the pointer can take them.
    bool Settled(const char* top, int limit = 200) {
        return FramesUntil([top] {
                   if (!GUI.top || strcmp(GUI.top->name, top) != 0) return false;
                   // A hidden control opens when it is shown.
                   for (unsigned i = 0; i < GUI.top->controlCount; ++i)
                       if (GUI.top->controls[i]->state == CS_OPENING && !GUI.top->controls[i]->HasFlags(CF_HIDDEN))
                           return false;
                   return true;
               }, limit) >= 0;
    }

    void ClickOn(const char* path) {
        control* c = GUI.FindControl(path);
        area box;
        ASSERT_TRUE(c && part::Box(c->body, &box)) << path;
        vertex at = box.Mid();
        int px = static_cast<int>((at.x / VIDEO.viewWidth + 0.5f) * static_cast<float>(VIDEO.windowWidth) + 0.5f);
        int py = static_cast<int>((0.5f - at.y / VIDEO.viewHeight) * static_cast<float>(VIDEO.windowHeight) + 0.5f);
        driver_->MoveMouse(px, py);
        driver_->Steps(2);
        driver_->Press();
        driver_->Step();
        driver_->Release();
        driver_->Step();
    }

    std::unique_ptr<test::FrameDriver> driver_;
    fixtures::TempDir dir_;
    std::unique_ptr<fixtures::InFolder> in_;
    TiXmlDocument description_;
};

// The game starts on its intro, which leads on to the menu by itself; the
// menu's buttons reach their windows and come back, and leaving the game
// asks first.
TEST_F(GameScreens, TheIntroLeadsToTheMenuAndItsButtonsLeadOnAndBack) {
    // A returning player: the menu opens on the main menu (a first start
    // asks for a name instead).
    tZTRPlayer* ann = new tZTRPlayer(0u);
    ann->SetName("Ann");
    GAME.players.AddPlayer(ann, 0);
    GAME.SetFirstPlayer(ann);
    struct Forget {
        ~Forget() { GAME.players.DeleteAll(); }
    } forget;
    std::string message;
    ASSERT_TRUE(LoadAndBind(&message)) << message;
    driver_->Step();
    ASSERT_NE(GUI.currentScreen, nullptr);
    EXPECT_STREQ(GUI.currentScreen->name, "GAME_INTRO");
    ASSERT_TRUE(Settled("MAIN_MENU", 60 * 10));
    // The intro loaded the game data on its way, once.
    EXPECT_GT(GAME.trophies.trophies.count, 0u);
    GAME.trophies.Release();
    ASSERT_TRUE(GUI.ChangeScreen("GAME_INTRO"));
    ASSERT_GE(FramesUntil([] { return GUI.currentScreen && !strcmp(GUI.currentScreen->name, "GAME_INTRO"); }), 0);
    driver_->Steps(3);
    EXPECT_EQ(GAME.trophies.trophies.count, 0u);
    ASSERT_TRUE(Settled("MAIN_MENU", 60 * 10));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MENU", "MAIN_MENU"}));

    ClickOn("MAIN_MENU.menu_6");  // options
    ASSERT_TRUE(Settled("MENU_OPTIONS"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MENU", "MENU_OPTIONS"}));
    ClickOn("MENU_OPTIONS.back");
    ASSERT_TRUE(Settled("MAIN_MENU"));

    ClickOn("MAIN_MENU.menu_11");  // exit
    ASSERT_TRUE(Settled("EXIT_WND"));
    EXPECT_FALSE(GAME.quit);
    ClickOn("EXIT_WND.yes");
    EXPECT_TRUE(GAME.quit);
}

// The wiring table and the description agree: every wired event of a
// control or an environment runs exactly the table's call, and every timer
// of the round screen has its period and its end.
TEST_F(GameScreens, EveryWiredEventRunsItsCallAndEveryTimerItsPeriod) {
    auto environment = [this](const char* name) -> TiXmlElement* {
        for (TiXmlElement* e = description_.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
            if (e->Attribute("name") && !strcmp(e->Attribute("name"), name)) return e;
        return nullptr;
    };
    auto child = [](TiXmlElement* env, const char* name) -> TiXmlElement* {
        for (TiXmlElement* c = env->FirstChildElement(); c; c = c->NextSiblingElement())
            if (c->Attribute("name") && !strcmp(c->Attribute("name"), name)) return c;
        return nullptr;
    };
    for (const screen_wiring::Wire& w : screen_wiring::kWires) {
        TiXmlElement* env = environment(w.environment);
        ASSERT_NE(env, nullptr) << w.environment;
        TiXmlElement* holder = w.control ? child(env, w.control) : env;
        ASSERT_NE(holder, nullptr) << w.environment << "." << w.control;
        const char* call = holder->Attribute(w.event);
        EXPECT_STREQ(call ? call : "", w.call) << w.environment << "." << (w.control ? w.control : "") << " " << w.event;
    }
    TiXmlElement* round = environment("ROUND_WND");
    ASSERT_NE(round, nullptr);
    std::vector<TiXmlElement*> controls;
    for (TiXmlElement* c = round->FirstChildElement(); c; c = c->NextSiblingElement()) controls.push_back(c);
    for (const screen_wiring::Timer& t : screen_wiring::kRoundTimers) {
        ASSERT_LT(static_cast<size_t>(t.entry), controls.size());
        TiXmlElement* c = controls[t.entry];
        EXPECT_STREQ(c->Value(), "timer") << t.entry;
        EXPECT_STREQ(c->Attribute("name"), t.name) << t.entry;
        EXPECT_STREQ(c->Attribute("OnEnd"), t.onEnd) << t.entry;
        double period = 0;
        ASSERT_NE(c->Attribute("value", &period), nullptr) << t.entry;
        EXPECT_NEAR(period, t.period, 1e-3) << t.entry;
        EXPECT_GT(period, 0) << t.entry;
    }
    // The 26 letter keys call their own letters.
    for (int i = 0; i < 26; ++i) {
        std::string call = std::string("ChoseLetter(") + static_cast<char>('A' + i) + ")";
        EXPECT_STREQ(controls[140 + i]->Attribute("OnPress"), call.c_str()) << i;
    }
}

// Every window of the game answers Escape, so no window leaves the player
// without a way on.
TEST_F(GameScreens, EveryWindowHasAWayOut) {
    for (TiXmlElement* e = description_.RootElement()->FirstChildElement("window"); e;
         e = e->NextSiblingElement("window")) {
        bool escape = false;
        for (TiXmlElement* c = e->FirstChildElement("key"); c; c = c->NextSiblingElement("key"))
            if (c->Attribute("value") && !strcmp(c->Attribute("value"), "1") && c->Attribute("OnPress") &&
                *c->Attribute("OnPress"))
                escape = true;
        EXPECT_TRUE(escape) << e->Attribute("name");
    }
}

TEST_F(GameScreens, LoadAndBindEveryRecordLikeTheGame) {
    std::string message;
    ASSERT_TRUE(LoadAndBind(&message)) << message;
    EXPECT_STREQ(GUI.error, "");
    // The start screen and its window are queued for the first frame.
    ASSERT_NE(GUI.FindScreen("MENU"), nullptr);
    EXPECT_EQ(EnvironmentOf(MENU), GUI.FindScreen("MENU"));
    EXPECT_STREQ(static_cast<screen*>(GUI.FindScreen("MENU"))->startWindow, "MAIN_MENU");
    EXPECT_EQ(GUI.changes.count, 2u);  // close all, switch to the intro (no window)
    // The names the handlers look up besides the records.
    group* creator = GUI.FindWindowA("NEW_PLAYER");
    ASSERT_NE(creator, nullptr);
    for (const char* name : {"EDIT_NAME", "GENDER_MALE", "GENDER_FEMALE"})
        EXPECT_NE(creator->FindControl(name), nullptr) << name;
    for (int city = 0; city < 10; ++city) EXPECT_NE(ROUND_WND[1 + city], nullptr);
}

TEST_F(GameScreens, TwoWindowsSwappedFailWithTheRecordsName) {
    TiXmlElement* root = description_.RootElement();
    TiXmlElement *first = nullptr, *second = nullptr;
    for (TiXmlElement* e = root->FirstChildElement("window"); e; e = e->NextSiblingElement("window")) {
        if (!strcmp(e->Attribute("name"), "MAIN_MENU")) first = e;
        if (!strcmp(e->Attribute("name"), "MENU_OPTIONS")) second = e;
    }
    ASSERT_TRUE(first && second);
    TiXmlElement copy(*first);
    root->ReplaceChild(first, *second);
    root->ReplaceChild(second, copy);
    ASSERT_TRUE(description_.SaveFile());

    std::string message;
    EXPECT_FALSE(LoadAndBind(&message));
    EXPECT_EQ(message, "Window <MAIN_MENU> expected at position 28, found <MENU_OPTIONS>");
}

// Every name the description gives is one the game has: registered
// triggers, text keys, fonts, file labels; controls are named uniquely
// within their environment, lie inside the view, and the interactive ones
// sit directly in screens and windows, where the pointer can reach them.
TEST_F(GameScreens, EveryNameItUsesExistsAndEveryControlIsReachable) {
    std::string message;
    ASSERT_TRUE(LoadAndBind(&message)) << message;
    const std::set<std::string> interactive = {"button", "radiobut", "check", "slider", "scroll",
                                               "edit",   "list",     "link",  "key"};
    auto checkTriggers = [](const TiXmlElement* e, const std::string& where) {
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            if (strncmp(a->Name(), "On", 2) != 0) continue;
            for (const std::string& name : TriggerNames(a->Value())) {
                EXPECT_NE(*GUI.triggers[name.c_str()], nullptr) << where << " " << a->Name() << ": " << name;
            }
        }
    };
    auto inView = [](const char* text) {
        vertex v;
        v = text;
        return std::fabs(v.x) <= 4.0f / 3.0f && std::fabs(v.y) <= 1.0f;
    };

    TiXmlElement* root = description_.RootElement();
    checkTriggers(root, "root");
    int environments = 0, controls = 0, bound = 0;
    for (const auto& r : gui_elements::kScreens) bound += r.count;
    for (const auto& r : gui_elements::kWindows) bound += r.count;
    for (const auto& r : gui_elements::kPlainGroups) bound += r.count;
    for (TiXmlElement* env = root->FirstChildElement(); env; env = env->NextSiblingElement()) {
        ++environments;
        const std::string envName = env->Attribute("name") ? env->Attribute("name") : "";
        const bool plainGroup = !strcmp(env->Value(), "group");
        checkTriggers(env, envName);
        if (const char* pos = env->Attribute("pos")) {
            EXPECT_TRUE(inView(pos)) << envName;
        }
        std::set<std::string> names;
        for (TiXmlElement* c = env->FirstChildElement(); c; c = c->NextSiblingElement()) {
            ++controls;
            const char* name = c->Attribute("name");
            ASSERT_NE(name, nullptr) << envName << " holds a nameless " << c->Value();
            const std::string where = envName + "." + name;
            EXPECT_TRUE(names.insert(name).second) << where << " named twice";
            checkTriggers(c, where);
            if (const char* pos = c->Attribute("pos")) {
                EXPECT_TRUE(inView(pos)) << where << " at " << pos;
            }
            if (plainGroup) {
                EXPECT_EQ(interactive.count(c->Value()), 0u) << where << " cannot be reached in a group";
            }
            if (const char* key = c->Attribute("text")) {
                EXPECT_NE(TXT.FindText("%s", key), nullptr) << where << " " << key;
            }
            for (const char* attribute : {"font", "sel_font"}) {
                if (const char* f = c->Attribute(attribute)) {
                    EXPECT_NE(TXT.FindFont(f), nullptr) << where << " " << f;
                }
            }
            for (const char* attribute : {"model", "texture"}) {
                if (const char* label = c->Attribute(attribute)) {
                    EXPECT_NE(FILESYS.GetFileId(label), 0u) << where << " " << label;
                }
            }
        }
    }
    EXPECT_EQ(environments, gui_elements::kScreenCount + gui_elements::kWindowCount + gui_elements::kPlainGroupCount);
    EXPECT_GE(controls, bound);

    // The data files the game's code opens by label.
    for (const char* label : {"GUI", "TEXT", "GAME", "TROPHY"}) EXPECT_NE(FILESYS.GetFileId(label), 0u) << label;
}

// The game loads the screens the file table lists as "GUI": that must be its
// own description, listed once.
TEST(GameScreensTable, GuiNamesTheGameScreensOnly) {
    std::vector<std::string> paths;
    for (const auto& f : LabelledFiles(Built() + "/Zantrio.xml"))
        if (f.first == "GUI") paths.push_back(f.second);
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.size(), 1u) << "another file is listed as GUI before or beside " << kGameScreens;
    EXPECT_EQ(paths.back(), kGameScreens);
}

}  // namespace
