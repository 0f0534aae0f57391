// The data check of windows that open over other windows: the window on
// top draws in front of the one under it as a whole, its deepest control
// (its panel) nearer than the nearest control of the window below. The
// draw list sorts by depth alone (a control's z plus its window's), so two
// windows at one depth interleave: the upper panel under the lower buttons.
//
// The pairs come from the screen description where it names them (a
// control that opens a window over its own, and the windows that take that
// window's place), and from the game's code for the rest: the pause window
// over whatever round window is up, the messages the menus' checks open.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/archive_fixtures.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_static.h"
#include "game/controls/control_kinds.h"
#include "game/controls/ctrl_animation.h"
#include "game/screens/gui_elements_table.h"
#include "game/triggers/vocabularies.h"
#include "support/data_copy.h"
#include "support/built_screens.h"
#include "support/frame_driver.h"

namespace {

typedef std::pair<std::string, std::string> Pair;  // (lower, upper)

// Windows the game's code opens over another one (GUI.OpenWindow from a
// trigger of the window below); the data cannot name these.
const Pair kCodePairs[] = {
    {"MENU_OPTIONS", "VIDEO_ERROR"},         // a display mode refused
    {"GROUP_PLAY_WND", "PLAYERS_ERROR"},     // group play without opponents
    {"CHOOSE_MODE_WND", "CITIES_ERROR"},     // a road trip without a length
    {"ENTER_NAME", "NAME_ERROR"},            // a name refused, or none given
    {"ENTER_NAME", "NAME_EXISTS_ERROR"},
    {"NEW_PLAYER", "NAME_ERROR"},
    {"NEW_PLAYER", "NAME_EXISTS_ERROR"},
};

// The windows of the round screen: the binding table's windows before the
// first menu window, but for the pause window and the ones that take its
// place, and the toss-up instructions (a menu window).
std::vector<std::string> RoundWindows() {
    static const std::set<std::string> notRound = {"ESCAPE_WND", "MAINMENU_CONFIRM_WND", "EXIT_CONFIRM_WND",
                                                   "GAME_SETTINGS_IGM_WND", "TOSSUP_INSTRUCTIONS"};
    std::vector<std::string> out;
    for (const auto& w : gui_elements::kWindows) {
        if (!strcmp(w.name, "ENTER_NAME")) break;
        if (!notRound.count(w.name)) out.push_back(w.name);
    }
    return out;
}

// The windows named by "Call(NAME)" in the trigger lists of an element and
// its children.
void Named(const TiXmlElement* e, const char* call, std::set<std::string>& out) {
    const std::string mark = std::string(call) + "(";
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const std::string value = a->Value();
        for (size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, at + 1)) {
            const size_t from = at + mark.size(), end = value.find(')', from);
            if (end != std::string::npos && end > from) out.insert(value.substr(from, end - from));
        }
    }
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) Named(c, call, out);
}

// Every pair of windows that can stack: a window's OpenWindow lays the
// named window over it; a window's ChangeWindow puts the named one in its
// place, over whatever it lay on; the pause window opens over every round
// window (its escape key over the statistics page, the round screen's pause
// over a window the round opens in the same frame).
std::set<Pair> StackingPairs(const std::string& screens) {
    std::set<Pair> pairs(std::begin(kCodePairs), std::end(kCodePairs));
    for (const std::string& w : RoundWindows()) pairs.insert({w, "ESCAPE_WND"});
    TiXmlDocument d(screens.c_str());
    if (!d.LoadFile() || !d.RootElement()) return {};
    std::map<std::string, std::set<std::string>> opens, changes;
    for (const TiXmlElement* w = d.RootElement()->FirstChildElement("window"); w; w = w->NextSiblingElement("window")) {
        Named(w, "OpenWindow", opens[w->Attribute("name")]);
        Named(w, "ChangeWindow", changes[w->Attribute("name")]);
    }
    for (const auto& o : opens)
        for (const std::string& upper : o.second)
            if (upper != o.first) pairs.insert({o.first, upper});
    for (bool grew = true; grew;) {
        grew = false;
        for (const Pair& p : std::set<Pair>(pairs))
            for (const std::string& next : changes[p.second])
                if (next != p.first) grew |= pairs.insert({p.first, next}).second;
    }
    return pairs;
}

struct Span {
    float lowest = 1e9f, highest = -1e9f;
    std::string deepest, nearest;
};

// The depths a window's controls draw at, those of the plain groups it
// embeds included, the window opened where the file puts it.
void Measure(group* g, Span& s, std::set<group*>& seen) {
    if (!seen.insert(g).second) return;
    for (unsigned i = 0; i < g->controlCount; ++i) {
        control* c = g->controls[i];
        // Keys, timers and look-less parts are listed but draw nothing.
        const bool draws = c->body || dynamic_cast<ctrl_text*>(c) || dynamic_cast<ctrl_animation*>(c);
        if (draws && c->InDrawList() && !c->HasFlags(CF_DISABLED | CF_HIDDEN | CF_NOT_DRAWN)) {
            const std::string name = std::string(g->name) + "." + (c->name ? c->name : "?");
            if (c->drawDepth < s.lowest) {
                s.lowest = c->drawDepth;
                s.deepest = name;
            }
            if (c->drawDepth > s.highest) {
                s.highest = c->drawDepth;
                s.nearest = name;
            }
        }
        if (c->childGroup) Measure(c->childGroup, s, seen);
    }
}

class WindowDepth : public test::BuiltScreens {
protected:
    // The span of the named window, its controls opened and closed again.
    bool SpanOf(const std::string& name, Span& s) {
        group* w = GUI.FindWindowA(name.c_str());
        if (!w) return false;
        w->LoadControls(0);
        std::set<group*> seen;
        Measure(w, s, seen);
        w->ReleaseControls();
        return s.highest >= s.lowest;
    }

    // The pairs whose upper window does not lie wholly in front of the lower.
    std::vector<std::string> Offences() {
        std::vector<std::string> out;
        Load();
        const std::set<Pair> pairs = StackingPairs(ScreensFile());
        EXPECT_FALSE(pairs.empty()) << "no window opens over another";
        for (const Pair& p : pairs) {
            Span lower, upper;
            if (!SpanOf(p.first, lower) || !SpanOf(p.second, upper)) {
                out.push_back(p.first + " / " + p.second + ": not in the data");
                continue;
            }
            if (!(upper.lowest > lower.highest))
                out.push_back(p.second + " over " + p.first + ": " + upper.deepest + " at depth " +
                              std::to_string(upper.lowest) + " lies behind " + lower.nearest + " at " +
                              std::to_string(lower.highest));
        }
        return out;
    }

};

// The pairs the players met: the pause over the statistics page and over a
// round's start, its options and questions in its place, the group-play
// drop-downs, and the menus' messages.
TEST_F(WindowDepth, ThePairsIncludeTheWindowsSeenStacked) {
    Load();
    const std::set<Pair> pairs = StackingPairs(ScreensFile());
    for (const Pair& p : std::vector<Pair>{{"PLAYER_STATS", "ESCAPE_WND"},
                                           {"START_ROUND1", "ESCAPE_WND"},
                                           {"PLAYER_STATS", "MAINMENU_CONFIRM_WND"},
                                           {"START_TIEBREAK", "EXIT_CONFIRM_WND"},
                                           {"WIN_ROUND", "GAME_SETTINGS_IGM_WND"},
                                           {"GROUP_PLAY_WND", "GROUP_PLAY_YELLOW_DROPDOWN"},
                                           {"GROUP_PLAY_WND", "GROUP_PLAY_BLUE_DROPDOWN"},
                                           {"MENU_OPTIONS", "VIDEO_ERROR"}})
        EXPECT_TRUE(pairs.count(p)) << p.second << " over " << p.first;
}

TEST_F(WindowDepth, AWindowOpenedOverAnotherDrawsWhollyInFrontOfIt) {
    for (const std::string& o : Offences()) ADD_FAILURE() << o;
}

// The check bites: the pause window put back at the depth of the windows it
// opens over is reported with the statistics page under it.
TEST_F(WindowDepth, ThePauseWindowAtTheCommonDepthIsReported) {
    TiXmlDocument d(ScreensFile().c_str());
    ASSERT_TRUE(d.LoadFile() && d.RootElement());
    bool found = false;
    for (TiXmlElement* w = d.RootElement()->FirstChildElement("window"); w; w = w->NextSiblingElement("window"))
        if (!strcmp(w->Attribute("name"), "ESCAPE_WND")) {
            w->SetAttribute("pos", "0,0,5");
            found = true;
        }
    ASSERT_TRUE(found);
    ASSERT_TRUE(d.SaveFile());
    bool reported = false;
    for (const std::string& o : Offences()) reported |= o.rfind("ESCAPE_WND over PLAYER_STATS:", 0) == 0;
    EXPECT_TRUE(reported);
}

}  // namespace
