// The game's screen description "GUI", built from the binding table
// (game/gui_elements_table.h): every screen, window and plain group in the
// table's order, each with the controls its record binds. The entries the
// game reads have the kinds the table gives; the others are named static
// parts with a model. A few controls follow the bound ones (window panels,
// labels, back buttons, keys); they are never bound.
//
// Layout: view units, x in [-4/3, 4/3], y in [-1, 1], z towards the viewer.
// The pointer goes to the first control under it in file order, so nothing
// with a hit box lies under an interactive control earlier in the list, and
// the window panel comes last. Placeholders of the in-game screen that have
// no place of their own yet show as the stage (which has no hit box).
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/game_controls.h"
#include "game/screens/gui_elements_table.h"
#include "game/screens/screen_wiring.h"

namespace datagen {

namespace {

using gui_elements::EntryKind;
using gui_elements::RecordLayout;

typedef std::vector<std::pair<std::string, std::string>> Attributes;

struct Control {
    std::string tag;
    std::string name;
    Attributes attributes;
    bool placed = false;

    void Set(const std::string& key, const std::string& value) {
        for (auto& a : attributes)
            if (a.first == key) {
                a.second = value;
                return;
            }
        attributes.emplace_back(key, value);
    }
};

struct Environment {
    const RecordLayout* layout;
    std::vector<Control> controls;  // the bound entries, then the extras
    Attributes own;                 // the environment's own events
    float depth = 0;                // a window's z over the others (layout z)

    Control* Find(const std::string& name) {
        for (Control& c : controls)
            if (c.name == name) return &c;
        return nullptr;
    }
};

// The wired calls of one environment.
std::vector<const screen_wiring::Wire*> WiresOf(const std::string& environment) {
    std::vector<const screen_wiring::Wire*> wires;
    for (const screen_wiring::Wire& w : screen_wiring::kWires)
        if (environment == w.environment) wires.push_back(&w);
    return wires;
}

std::string Number(float v) {
    char text[32];
    snprintf(text, sizeof(text), "%.4g", std::fabs(v) < 1e-6f ? 0.0f : v);
    return text;
}

std::string Vertex(float x, float y, float z) { return Number(x) + "," + Number(y) + "," + Number(z); }

// The tag the table gives an entry; "static" for an entry the game does
// not read.
std::string TagOf(const char* record, int entry) {
    for (const EntryKind& e : gui_elements::kEntryKinds)
        if (!strcmp(e.record, record) && entry >= e.first && entry <= e.last) return e.tag;
    return "static";
}

// A control's look by kind, at a given size (the height of a control part).
void Dress(Control& c, float size) {
    const std::string& t = c.tag;
    if (t == "timer") {
        c.Set("value", "1");
        c.Set("auto", "false");
    } else if (t == "text" || t == "msg") {
        c.Set("font", "small");
        c.Set("horizontal", "center");
        c.Set("vertical", "center");
    } else if (t == "edit") {
        c.Set("model", "MODEL_UI");
        c.Set("texture", "TEX_UI");
        c.Set("scale", Number(size));
        c.Set("aspect", "2");
        c.Set("font", "normal");
        c.Set("max_len", "12");
    } else if (t == "newspin") {
        for (const auto& a : WheelAttributes(kMainWheel, size, "", "")) c.Set(a.first, a.second);
    } else if (t == "newpanel") {
        for (const auto& a : BoardTileAttributes(size * 1.3f)) c.Set(a.first, a.second);
    } else if (t == "power_meter") {
        for (const auto& a : PowerGaugeAttributes(size * 2)) c.Set(a.first, a.second);
    } else if (t == "statusbar") {
        for (const auto& a : StatusBarAttributes(size, 20)) c.Set(a.first, a.second);
    } else if (t == "animation") {
        // A contestant view: a character two units tall, a little taller
        // than the cell it stands in.
        c.Set("scale", Number(size * 1.15f));
    } else if (t == "ai" || t == "sound_trigger" || t == "clone" || t == "group") {
        // These draw nothing.
    } else {
        c.Set("model", "MODEL_UI");
        c.Set("texture", "TEX_UI");
        c.Set("scale", Number(size));
    }
}

// Controls lie at depth 1 over the stage (0), window panels at 0 inside
// their window (5); z adds to that.
const float kControlDepth = 1, kWindowDepth = 5;

void Place(Control& c, float x, float y, float z, float size) {
    c.Set("pos", Vertex(x, y, kControlDepth + z));
    Dress(c, size);
    c.placed = true;
}

// The stage: a full-view backdrop without a hit box.
void Stage(Control& c) {
    c.Set("model", "MODEL_BACKGROUND");
    c.Set("texture", "TEX_BACKGROUND");
    c.Set("pos", Vertex(0, 0, 0));
    c.placed = true;
}

// A control no layout places: no geometry at all. (A full-view backdrop for
// each would stack dozens of screen-sized quads into every frame.)
void Unseen(Control& c) {
    c.Set("pos", Vertex(0, 0, 0));
    c.placed = true;
}

// Lays the controls not placed yet out on a grid inside the box, row by
// row, each at most maxSize high.
void Grid(std::vector<Control>& controls, size_t first, size_t end, float x0, float y0, float x1, float y1,
          float maxSize) {
    std::vector<Control*> open;
    for (size_t i = first; i < end && i < controls.size(); ++i)
        if (!controls[i].placed) open.push_back(&controls[i]);
    if (open.empty()) return;
    const float w = x1 - x0, h = y1 - y0;
    int columns = static_cast<int>(std::ceil(std::sqrt(open.size() * w / (2 * h))));
    if (columns < 1) columns = 1;
    int rows = static_cast<int>((open.size() + columns - 1) / columns);
    const float cellW = w / columns, cellH = h / rows;
    float size = std::fmin(cellW / 2.0f, cellH) * 0.7f;
    if (size > maxSize) size = maxSize;
    for (size_t i = 0; i < open.size(); ++i) {
        int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
        Place(*open[i], x0 + cellW * (column + 0.5f), y1 - cellH * (row + 0.5f), 0, size);
    }
}

Control Extra(const std::string& tag, const std::string& name) {
    Control c;
    c.tag = tag;
    c.name = name;
    return c;
}

Control Label(const std::string& name, const char* key, const char* font, float x, float y, float z) {
    Control c = Extra("text", name);
    c.Set("font", font);
    c.Set("text", key);
    c.Set("horizontal", "center");
    c.Set("vertical", "center");
    c.Set("pos", Vertex(x, y, kControlDepth + z));
    c.placed = true;
    return c;
}

Control Button(const std::string& name, float x, float y, float size, const std::string& onPress) {
    Control c = Extra("button", name);
    Place(c, x, y, 0, size);
    c.Set("aspect", "2.6");
    if (!onPress.empty()) c.Set("OnPress", onPress);
    return c;
}

Control Key(const std::string& name, int code, const std::string& onPress) {
    Control c = Extra("key", name);
    c.Set("value", std::to_string(code));
    c.Set("OnPress", onPress);
    c.placed = true;
    return c;
}

Control Panel(float scale) {
    Control c = Extra("static", "panel");
    c.Set("model", "MODEL_PANEL");
    c.Set("texture", "TEX_PANEL");
    c.Set("scale", Number(scale));
    c.Set("pos", Vertex(0, 0, 0));
    c.placed = true;
    return c;
}

// Radio buttons of one run of entries form one class.
void ClassRuns(Environment& env) {
    for (const EntryKind& e : gui_elements::kEntryKinds) {
        if (strcmp(e.record, env.layout->name) != 0 || strcmp(e.tag, "radiobut") != 0) continue;
        std::string cls = std::string(e.record) + "_" + std::to_string(e.first) + "_";
        for (int i = e.first; i <= e.last; ++i) env.controls[i].Set("class", cls);
    }
}

void Name(Environment& env, int entry, const std::string& name) { env.controls[entry].name = name; }

// ---------------------------------------------------------------------------
// Particular layouts

// Where the round screen's pieces stand: the wheels, the podiums. The main
// wheel as large as the room between the status bar, the keys and the Spin
// button allows (its figures 11 to 13 pixels tall at 800x600), its base
// narrower than the wheel so that it ends left of the Spin button.
const float kWheelX = 0.7f, kWheelY = -0.42f, kWheelRadius = 0.35f, kWheelBaseAspect = 3.6f;
const float kZoomX = 0, kZoomY = -0.98f, kZoomRadius = 0.75f;
const float kPodiumX[3] = {-1.05f, -0.55f, -0.05f};
// The turns counter's panel, right under the pause button.
const float kTurnsY = 0.77f;
// The turns and jackpot panels stand between the board's frame and the
// view's right side (the view is 8/3 wide).
const float kSidePanelX = 1.16f;
const float kPodiumY = -0.35f, kMoneyY = -0.6f, kCardY = -0.12f, kCardSide = 0.16f, kNameY = -0.69f;

void SetAll(Control& c, const ControlAttributes& attributes) {
    for (const auto& a : attributes) c.Set(a.first, a.second);
}

// A look-only panel of the round screen.
void Piece(Control& c, float x, float y, float z, float scale, float aspect) {
    c.tag = "static";
    c.Set("model", "MODEL_PANEL");
    c.Set("texture", "TEX_PANEL");
    c.Set("scale", Number(scale));
    if (aspect != 1) c.Set("aspect", Number(aspect));
    c.Set("pos", Vertex(x, y, kControlDepth + z));
    c.placed = true;
}

// A text of the round screen with a text-table key.
void Caption(Control& c, const char* key, const char* font, float x, float y, float z) {
    c.tag = "text";
    c.Set("font", font);
    if (key) c.Set("text", key);
    c.Set("horizontal", "center");
    c.Set("vertical", "center");
    c.Set("pos", Vertex(x, y, kControlDepth + z));
    c.placed = true;
}

// A prize card of the round screen (its look from the card models).
void Card(Control& c, const ControlAttributes& look, float x, float y, float z) {
    c.tag = "static";
    SetAll(c, look);
    c.Set("pos", Vertex(x, y, kControlDepth + z));
    c.placed = true;
}

// An entry with no look of its own (the reflections, the spare entries).
void Nothing(Control& c) {
    c.tag = "static";
    c.placed = true;
}

// Embeds a plain group, so that its controls open with the screen.
void Embed(Control& c, const char* groupName) {
    c.tag = "group";
    c.Set("group", groupName);
    c.Set("pos", Vertex(0, 0, 0));
    c.placed = true;
}

// The round screen's entries beyond the board, the podiums, the wheels and
// the keys: the zoomed view, the podium messages and toolbars, the turns and
// jackpot displays, and the plain groups they embed.
void LayoutRoundParts(Environment& env) {
    std::vector<Control>& c = env.controls;
    Name(env, 102, "zoom_backdrop");
    c[102].Set("model", "MODEL_BACKGROUND");
    c[102].Set("texture", "TEX_BACKGROUND");
    c[102].Set("pos", Vertex(0, 0, 0.05f));
    c[102].placed = true;
    for (int p = 0; p < 3; ++p) {
        Name(env, 103 + p, "zoom_frame_" + std::to_string(p + 1));
        Piece(c[103 + p], kZoomX, -0.28f, 0.45f, 0.16f, 2.2f);
        Name(env, 106 + p, "zoom_marker_" + std::to_string(p + 1));
        Piece(c[106 + p], kZoomX, -0.16f, 0.55f, 0.04f, 1);
        Name(env, 123 + 2 * p, "podium_bankrupt_" + std::to_string(p + 1));
        Caption(c[123 + 2 * p], "MSG_BANKRUPT", "small_bold", kPodiumX[p], kMoneyY, 0.15f);
        Name(env, 124 + 2 * p, "podium_lose_turn_" + std::to_string(p + 1));
        Caption(c[124 + 2 * p], "MSG_LOSE_A_TURN", "small_bold", kPodiumX[p], kMoneyY, 0.15f);
        Name(env, 136 + p, "toolbar_" + std::to_string(p + 1));
        // The current contestant's name plate, under the podium, behind
        // the "name: total" line.
        Piece(c[136 + p], kPodiumX[p], kNameY, 0.05f, 0.035f, 5.5f);
    }
    // Behind the wheel, so without a box of its own: the wheel and the
    // buttons beside it take the pointer.
    Name(env, 109, "wheel_caption");
    Caption(c[109], nullptr, "small_bold", kWheelX, kWheelY + kWheelRadius + 0.05f, 0.1f);
    Name(env, 115, "wheel_base");
    Piece(c[115], kWheelX, kWheelY - kWheelRadius - 0.04f, -0.2f, 0.035f, kWheelBaseAspect);
    Name(env, 117, "bonus_wheel_base");
    Piece(c[117], kWheelX, kWheelY - kWheelRadius - 0.04f, -0.2f, 0.035f, kWheelBaseAspect);
    // The turns counter under its caption ("turns_title", an extra shown
    // and hidden with the panel), the jackpot under it.
    Name(env, 173, "turns_panel");
    Piece(c[173], kSidePanelX, kTurnsY, -0.1f, 0.085f, 1.45f);
    Name(env, 174, "jackpot_panel");
    Piece(c[174], kSidePanelX, 0.59f, -0.1f, 0.08f, 1.55f);
    Name(env, 175, "jackpot_title");
    Caption(c[175], "MSG_JACKPOT", "small_bold", kSidePanelX, 0.62f, 0.1f);
    c[176].Set("pos", Vertex(kSidePanelX, 0.56f, kControlDepth + 0.1f));
    // The main wheel carries its special wedges and points with its podium
    // arrows; the zoomed wheel the same with its own.
    SetAll(c[116], WheelAttributes(kMainWheel, kWheelRadius, "WHEEL_ARROW", "ALL_WEDGES"));
    SetAll(c[129], WheelAttributes(kZoomWheel, kZoomRadius, "ZOOM_WHEEL_ARROW", "ALL_WEDGES_SMALL"));
    // The zoomed view lies over the podiums' cards, totals and name line.
    c[129].Set("pos", Vertex(kZoomX, kZoomY, kControlDepth + 0.5f));
    const struct {
        int entry;
        const char* name;
        const char* groupName;
    } embedded[] = {{130, "wheel_arrows", "WHEEL_ARROW"},
                    {131, "zoom_arrows", "ZOOM_WHEEL_ARROW"},
                    {132, "zoom_prizes", "ZOOM_PRIZES"},
                    {133, "wedge_cards", "WEDGE_ANIMS"},
                    {134, "status_group", "GROUP_STATUS"}};
    for (const auto& e : embedded) {
        Name(env, e.entry, e.name);
        Embed(c[e.entry], e.groupName);
    }
    // The two reflection parts the debug vocabulary switches, and the
    // entries the game binds but never reads, named after their places in
    // the order; none of them shows anything.
    const struct {
        int entry;
        const char* name;
    } unshown[] = {{83, "reflection_part_1"},         {96, "reflection_part_2"},
                   {94, "unread_after_city_decor"},   {97, "unread_before_podium_views"},
                   {113, "unread_after_podium_lights"}, {139, "unread_after_toolbars"},
                   {170, "unread_after_pause"}};
    for (const auto& u : unshown) {
        Name(env, u.entry, u.name);
        Nothing(c[u.entry]);
    }
}

// The plain groups of the round screen: the cards by the podiums, the
// zoomed view's prize cards, the wedge overlays and the arrows.
bool LayoutRoundGroup(Environment& env) {
    std::vector<Control>& c = env.controls;
    const std::string name = env.layout->name;
    if (name == "WEDGE_ANIMS") {
        static const char* const names[7] = {"ten_k",       "ten_k_lost",       "mystery",  "mystery_prize",
                                             "mystery_lost", "mystery_bankrupt", "free_spin"};
        for (int kind = 0; kind < 7; ++kind)
            for (int p = 0; p < 3; ++p) {
                const int entry = 3 * kind + p;
                Name(env, entry, std::string(names[kind]) + "_" + std::to_string(p + 1));
                // Beside the contestant's head, clear of the face: the prizes
                // on his right, the free-spin token on his left.
                const float side = kind == 6 ? -kCardSide : kCardSide;
                Card(c[entry], PrizeCardAttributes(entry, 0.05f), kPodiumX[p] + side, kCardY, 0.3f);
            }
        Name(env, 21, "bonus_envelope");
        Card(c[21], PrizeCardAttributes(21, 0.1f), kWheelX, kWheelY, 0.6f);
        return true;
    }
    if (name == "ZOOM_PRIZES") {
        for (int k = 0; k < 3; ++k) {
            const float d = WheelArrowDirection(kZoomWheel, 2 - k) * 3.14159265f / 180;
            // Outside the rim, by the arrow of their position: never over
            // the wedges.
            const float x = kZoomX + kZoomRadius * 1.12f * std::cos(d), y = kZoomY + kZoomRadius * 1.12f * std::sin(d);
            Name(env, 2 * k, "ten_k_" + std::to_string(k));
            Card(c[2 * k], ZoomPrizeAttributes(2 * k, 0.05f), x - 0.07f, y, 0.7f);
            Name(env, 2 * k + 1, "mystery_" + std::to_string(k));
            Card(c[2 * k + 1], ZoomPrizeAttributes(2 * k + 1, 0.05f), x + 0.07f, y, 0.7f);
        }
        Name(env, 6, "free_spin");
        Card(c[6], ZoomPrizeAttributes(6, 0.05f), kZoomX + 0.3f, kZoomY + kZoomRadius + 0.04f, 0.7f);
        return true;
    }
    if (name == "ALL_WEDGES" || name == "ALL_WEDGES_SMALL") {
        const bool main = name == "ALL_WEDGES";
        for (int i = 0; i < 10; ++i) {
            Name(env, i, "wedge_" + std::to_string(i));
            SetAll(c[i], WedgeOverlayAttributes(i, main ? kMainWheel : kZoomWheel, main ? kWheelRadius : kZoomRadius));
            c[i].Set("pos", Vertex(0, 0, 0.01f));
            c[i].placed = true;
        }
        return true;
    }
    if (name == "WHEEL_ARROW" || name == "ZOOM_WHEEL_ARROW") {
        const bool main = name == "WHEEL_ARROW";
        for (int j = 0; j < 3; ++j) {
            Name(env, j, "arrow_" + std::to_string(j));
            if (main)
                SetAll(c[j], WheelArrowAttributes(kMainWheel, j, kWheelX, kWheelY, kControlDepth + 0.2f, kWheelRadius));
            else
                SetAll(c[j], WheelArrowAttributes(kZoomWheel, j, kZoomX, kZoomY, kControlDepth + 0.6f, kZoomRadius));
            c[j].placed = true;
        }
        return true;
    }
    return false;
}

void LayoutRoundScreen(Environment& env) {
    std::vector<Control>& c = env.controls;
    Stage(c[0]);
    Name(env, 0, "stage");
    // The road-trip city backdrops have no look of their own yet: the stage
    // shows through. (A full-view copy of the stage each stacked twenty
    // screen-sized quads over it whenever they were enabled.)
    for (int city = 0; city < 10; ++city) {
        Name(env, 1 + city, "city_" + std::to_string(city));
        Unseen(c[1 + city]);
        Name(env, 84 + city, "city_decor_" + std::to_string(city));
        Unseen(c[84 + city]);
    }
    // The board: 4 rows of 14 tiles at the top of the view.
    const float tile = 0.125f, stepX = 0.135f, stepY = 0.18f;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 14; ++column) {
            int entry = 11 + row * 14 + column;
            Name(env, entry, "tile_" + std::to_string(row) + "_" + std::to_string(column));
            Place(c[entry], (column - 6.5f) * stepX, 0.8f - row * stepY, 0, tile);
        }
    Name(env, 67, "board_frame");
    // Lit by its opening played again: a frame that swells, never one
    // that grows from nothing.
    c[67].Set("model", "MODEL_FRAME");
    c[67].Set("texture", "TEX_PANEL");
    c[67].Set("scale", "0.4");
    c[67].Set("aspect", "1.9");
    c[67].Set("pos", Vertex(0, 0.53f, 0.5f));
    c[67].placed = true;
    for (const screen_wiring::Timer& t : screen_wiring::kRoundTimers) {
        Name(env, t.entry, t.name);
        Place(c[t.entry], 0, 0, 0, 0);
        c[t.entry].Set("value", Number(t.period));
        c[t.entry].Set("OnEnd", t.onEnd);
    }
    // The solve clock: the seconds left, from the first one, right of the
    // board where the turns and the jackpot stand, in the large gold
    // figures.
    c[70].Set("pos", Vertex(1.15f, 0.38f, kControlDepth + 0.2f));
    c[70].Set("show", Number(screen_wiring::kRoundTimers[70 - 68].period + 1));
    c[70].Set("font", "title");
    Name(env, 82, "outro_watch");
    Place(c[82], 0, 0, 0, 0);
    Name(env, 95, "hint");
    Place(c[95], 0, 0.13f, 0.1f, 0);
    c[95].Set("font", "normal_bold");
    // Podiums on the left half, the wheel on the right.
    for (int p = 0; p < 3; ++p) {
        float x = -1.05f + 0.5f * p;
        Name(env, 98 + p, "podium_view_" + std::to_string(p + 1));
        // Behind the desk: the podium's front covers the legs, the feet
        // end above its bottom edge and the head stays under the status bar.
        Place(c[98 + p], x, -0.335f, -0.3f, 0.268f);
        Name(env, 110 + p, "podium_light_" + std::to_string(p + 1));
        Place(c[110 + p], x, -0.6f, -0.2f, 0.08f);
        SetAll(c[110 + p], PodiumLightAttributes(0.14f));
        Name(env, 120 + p, "podium_money_" + std::to_string(p + 1));
        Place(c[120 + p], x, -0.5825f, 0.1f, 0);
        // Inside the podium's screen, "$10,000" too.
        c[120 + p].Set("font", "small_bold");
        // The desk, its display behind the money.
        Control desk = Extra("static", "podium_" + std::to_string(p + 1));
        for (const auto& a : PodiumAttributes(p + 1, 0.14f)) desk.Set(a.first, a.second);
        desk.Set("pos", Vertex(x, -0.6f, kControlDepth - 0.15f));
        desk.placed = true;
        c.push_back(desk);
    }
    Name(env, 101, "computer");
    Place(c[101], 0, 0, 0, 0);
    Name(env, 114, "gauge");
    Place(c[114], 1.25f, -0.3f, 0, 0.08f);
    Name(env, 118, "bonus_gauge");
    Place(c[118], 1.25f, -0.3f, 0, 0.08f);
    Name(env, 116, "wheel");
    Place(c[116], kWheelX, kWheelY, 0, kWheelRadius);
    Name(env, 119, "bonus_wheel");
    Place(c[119], kWheelX, kWheelY, 0, kWheelRadius);
    for (const auto& a : WheelAttributes(kBonusWheel, kWheelRadius, "", "")) c[119].Set(a.first, a.second);
    Name(env, 129, "zoom_wheel");
    Place(c[129], kWheelX, kWheelY, 0, kWheelRadius);
    for (const auto& a : WheelAttributes(kZoomWheel, kWheelRadius, "", "")) c[129].Set(a.first, a.second);
    Name(env, 135, "status_bar");
    // Across the stage above the wheel and the contestants' heads, wide
    // enough for a message on one line (GROUP_STATUS wraps its text inside).
    Place(c[135], 0, 0.02f, 0, 0.065f);
    c[135].Set("aspect", "18.5");
    // The letter keys in two rows of 13.
    for (int i = 0; i < 26; ++i) {
        int entry = 140 + i;
        Name(env, entry, std::string("letter_") + static_cast<char>('A' + i));
        Place(c[entry], -1.22f + (i % 13) * 0.13f, -0.8f - (i / 13) * 0.12f, 0, 0.05f);
        for (const auto& a : LetterKeyAttributes(static_cast<char>('A' + i), 0.1f)) c[entry].Set(a.first, a.second);
        c[entry].Set("OnPress", std::string("ChoseLetter(") + static_cast<char>('A' + i) + ")");
    }
    const char* const choices[] = {"spin", "buy_vowel", "solve"};
    const char* const choiceKeys[] = {"BUTTON_SPIN", "BUTTON_BUY_VOWEL", "BUTTON_SOLVE"};
    // The three choices in a column right of the keys, under the gauge.
    // Under the wheel's base, clear of the wheel.
    const float choiceX = 1.12f, choiceY[3] = {-0.775f, -0.865f, -0.955f};
    for (int i = 0; i < 3; ++i) {
        Name(env, 166 + i, choices[i]);
        Place(c[166 + i], choiceX, choiceY[i], 0, 0.04f);
        c[166 + i].Set("aspect", "5.2");
    }
    Name(env, 169, "pause");
    // At the top right corner, wide enough for its label.
    const float pauseX = 1.17f, pauseY = 0.92f;
    Place(c[169], pauseX, pauseY, 0, 0.045f);
    c[169].Set("aspect", "3");
    Name(env, 171, "total_score");
    // Moved under the current contestant's podium by the game.
    Place(c[171], -0.55f, kNameY, 0.1f, 0);
    Name(env, 172, "turns_left");
    Place(c[172], kSidePanelX, kTurnsY - 0.035f, 0.1f, 0);
    Name(env, 176, "jackpot_amount");
    Place(c[176], kSidePanelX, 0.56f, 0.1f, 0);
    LayoutRoundParts(env);
    // Everything else keeps a name of its own and shows nothing.
    for (size_t i = 0; i < c.size(); ++i)
        if (!c[i].placed) Unseen(c[i]);
    for (int i = 0; i < 3; ++i)
        c.push_back(Label(std::string(choices[i]) + "_label", choiceKeys[i], "small_bold", choiceX, choiceY[i], 0.1f));
    c.push_back(Label("pause_label", "BUTTON_PAUSE", "small_bold", pauseX, pauseY, 0.1f));
    c.push_back(Label("turns_title", "MSG_TURNS_LEFT", "small_bold", kSidePanelX, kTurnsY + 0.04f, 0.1f));
    // Keys 1, 2 and 3 buzz in for the podiums in a toss-up.
    for (int podium = 1; podium <= 3; ++podium) c.push_back(Key("buzz_" + std::to_string(podium), 1 + podium, ""));
    c.push_back(Key("escape", 1, ""));
}

// Window titles that the text table already has.
const char* TitleKey(const std::string& window) {
    static const std::map<std::string, const char*> keys = {
        {"MENU_OPTIONS", "MENU_OPTIONS"},         {"HIGHSCORE_WND", "MENU_HIGH_SCORES"},
        {"TROPHY_WND", "MENU_TROPHIES"},          {"PLAYER_PROFILES_POPUP", "MENU_PLAYER_PROFILES"},
        {"GROUP_PLAY_WND", "MENU_GROUP_PLAY"},    {"ALONE_WND", "MENU_PLAY_ALONE"},
        {"CHOOSE_MODE_WND", "MENU_ROAD_TRIP"},    {"ROAD_TRIP_WND", "MENU_ROAD_TRIP"},
        {"PUZZLE_OF_THE_DAY", "MENU_PUZZLE_OF_THE_DAY"}, {"INSTRUCTIONS_WND", "MENU_INSTRUCTIONS"},
        {"CREDITS_WND", "MENU_CREDITS"},          {"CREDITS_MORE_WND", "MENU_CREDITS"},
        {"EXIT_WND", "EXIT_ASK"},                 {"EXIT_CONFIRM_WND", "EXIT_ASK"},
    };
    auto found = keys.find(window);
    return found == keys.end() ? nullptr : found->second;
}

// The windows the main menu changes to go back to it; the others close
// over whatever is under them.
bool OpenedFromMainMenu(const std::string& window) {
    static const char* const windows[] = {"ALONE_WND",      "CHOOSE_MODE_WND",  "GROUP_PLAY_WND", "PUZZLE_OF_THE_DAY",
                                          "PLAYER_PROFILES_POPUP", "MENU_OPTIONS", "HIGHSCORE_WND", "TROPHY_WND",
                                          "INSTRUCTIONS_WND", "CREDITS_WND", "EXIT_WND"};
    for (const char* w : windows)
        if (window == w) return true;
    return false;
}

// The label of a wired window button.
const char* ButtonKey(const std::string& button) {
    static const std::map<std::string, const char*> keys = {
        {"go", "BUTTON_OK"},        {"yes", "BUTTON_YES"},  {"no", "BUTTON_NO"},
        {"resume", "BUTTON_RESUME"}, {"to_menu", "BUTTON_MENU"}, {"quit", "BUTTON_QUIT"},
        {"options", "BUTTON_OPTIONS"},
    };
    auto found = keys.find(button);
    return found == keys.end() ? "BUTTON_OK" : found->second;
}

// The windows of the round screen that the game opens by name: the round
// starts, the round-won windows, the questions and the bonus round's
// windows. Of their entries the game reads only the jackpot and the new
// total of the jackpot window and the prize of the bonus window; the others
// show nothing (the title says what happens, the status bar the money).
void LayoutRoundWindow(Environment& env) {
    std::vector<Control>& c = env.controls;
    const std::string name = env.layout->name;
    if (name == "WIN_ROUND_JACKPOT") {
        c.push_back(Label("jackpot_label", "MSG_JACKPOT", "normal_bold", 0, 0.3f, 0.1f));
        Place(c[3], 0, 0.15f, 0.1f, 0);
        c[3].Set("font", "large_bold");
        c.push_back(Label("total_label", "WIN_TOTAL", "normal_bold", 0, -0.1f, 0.1f));
        Place(c[4], 0, -0.25f, 0.1f, 0);
        c[4].Set("font", "large_bold");
    } else if (name == "BONUS_SHOW_MONEY") {
        Place(c[1], 0, 0.1f, 0.1f, 0);
        c[1].Set("font", "title");
    }
    for (Control& part : c)
        if (!part.placed) Unseen(part);
}

bool IsRoundWindow(const std::string& name) {
    static const char* const others[] = {"FREE_SPIN_ASK",        "JACKPOT_ASK",          "MISTERY_ASK",
                                         "BONUS_REVEAL_INITIAL", "BONUS_CHOOSE_LETTERS", "BONUS_SHOW_MONEY",
                                         "POPUP_ONLY_CONSONANTS", "POPUP_ONLY_VOWELS",   "TOSSUP_INSTRUCTIONS"};
    if (name.rfind("START_", 0) == 0 || name.find("WIN_ROUND") != std::string::npos) return true;
    for (const char* other : others)
        if (name == other) return true;
    return false;
}

void LayoutWindow(Environment& env) {
    std::vector<Control>& c = env.controls;
    const std::string name = env.layout->name;
    const std::string back = OpenedFromMainMenu(name) ? "ChangeWindow(MAIN_MENU)" : "CloseWindow()";
    const size_t bound = c.size();
    if (IsRoundWindow(name)) LayoutRoundWindow(env);
    if (name == "NEW_PLAYER" || name == "ENTER_NAME") {
        c[1].tag = "edit";
        Name(env, 1, "EDIT_NAME");
        Place(c[1], 0, 0.3f, 0, 0.08f);
        if (name == "NEW_PLAYER") {
            c[2].tag = c[3].tag = "radiobut";
            Name(env, 2, "GENDER_MALE");
            Name(env, 3, "GENDER_FEMALE");
            Place(c[2], -0.3f, 0.05f, 0, 0.06f);
            Place(c[3], 0.3f, 0.05f, 0, 0.06f);
            c[2].Set("class", "gender_");
            c[3].Set("class", "gender_");
        }
    }
    const std::vector<const screen_wiring::Wire*> wires = WiresOf(name);
    const char* key = TitleKey(name);
    // The in-game windows are titled by their own text keys.
    if (!key && !wires.empty()) key = env.layout->name;
    if (key) {
        // A question takes two lines of the smaller font.
        const char* font = strcmp(key, "EXIT_ASK") ? "large_bold" : "normal_bold";
        c.push_back(Label("title", key, font, 0, 0.58f, 0.1f));
    }
    if (name == "PLAYER_STATS") {
        // The trophy arrows and the page buttons.
        for (int entry : {18, 21, 23, 24, 25}) c[entry].tag = "button";
        const int pages[] = {23, 24, 25};
        const char* const keys[] = {"BUTTON_PLAY_AGAIN", "BUTTON_MENU", "BUTTON_NEXT"};
        for (int i = 0; i < 3; ++i) {
            const float x = -0.55f + 0.55f * i;
            Place(c[pages[i]], x, -0.58f, 0, 0.07f);
            c[pages[i]].Set("aspect", "2.6");
            c.push_back(Label("part_" + std::to_string(pages[i]) + "_label", keys[i], "small_bold", x, -0.58f, 0.1f));
        }
        // The page: the contestant on the left under the name, on his
        // podium's panel; the total on the right above the figures, each
        // beside its label; the outcome, then the trophies.
        Place(c[1], -0.5f, 0.38f, 0.1f, 0);
        c[1].Set("font", "large_bold");
        Place(c[3], -0.5f, -0.05f, 0, 0.3f);
        for (int panel : {4, 5, 6}) Place(c[panel], -0.5f, -0.4f, 0, 0.05f);
        Place(c[8], 0.38f, 0.38f, 0.1f, 0);
        c[8].Set("font", "large_bold");
        const int labels[] = {9, 11, 13, 15};
        const char* const labelKeys[] = {"STATS_ROUNDS_WON", "STATS_TIME", "STATS_TRIP", "STATS_MONEY"};
        for (int i = 0; i < 4; ++i) {
            const float y = 0.22f - 0.12f * i;
            Place(c[labels[i]], 0.15f, y, 0.1f, 0);
            c[labels[i]].Set("font", "small_bold");
            c[labels[i]].Set("text", labelKeys[i]);
            Place(c[labels[i] + 1], 0.62f, y, 0.1f, 0);
            c[labels[i] + 1].Set("font", "normal");
        }
        Place(c[17], 0.38f, -0.26f, 0.1f, 0);
        c[17].Set("font", "normal_bold");
        Place(c[18], 0.12f, -0.4f, 0, 0.05f);
        Place(c[19], 0.38f, -0.4f, 0, 0.06f);
        Place(c[20], 0.38f, -0.4f, -0.05f, 0.07f);
        Place(c[21], 0.64f, -0.4f, 0, 0.05f);
        Place(c[22], 0.38f, -0.4f, 0.2f, 0.08f);
        for (int unread : {0, 2, 7}) Unseen(c[unread]);
    }
    // The name field and its choices take the upper half of their window.
    const bool namesPlayer = name == "NEW_PLAYER" || name == "ENTER_NAME";
    Grid(c, 0, bound, -0.85f, -0.45f, 0.85f, namesPlayer ? -0.1f : 0.48f, 0.08f);
    // The wired buttons the window does not hold yet stand in a row at
    // its foot; their calls come with the wiring.
    std::vector<std::string> buttons;
    for (const screen_wiring::Wire* w : wires)
        if (w->control && strcmp(w->control, "escape") != 0 && !env.Find(w->control) &&
            std::find(buttons.begin(), buttons.end(), w->control) == buttons.end())
            buttons.push_back(w->control);
    if (name == "EXIT_WND") {
        c.push_back(Button("yes", -0.3f, -0.58f, 0.07f, "ExitGame()"));
        c.push_back(Label("yes_label", "BUTTON_YES", "small_bold", -0.3f, -0.58f, 0.1f));
        c.push_back(Button("no", 0.3f, -0.58f, 0.07f, back));
        c.push_back(Label("no_label", "BUTTON_NO", "small_bold", 0.3f, -0.58f, 0.1f));
    } else if (!wires.empty()) {
        // Four buttons stand closer, to stay on the panel.
        const float step = buttons.size() > 3 ? 0.42f : 0.55f, x0 = -step * (buttons.size() - 1) / 2.0f;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const float x = x0 + step * i;
            c.push_back(Button(buttons[i], x, -0.58f, 0.07f, ""));
            c.push_back(Label(buttons[i] + "_label", ButtonKey(buttons[i]), "small_bold", x, -0.58f, 0.1f));
        }
        // Without a wired escape the window's first button answers it.
        bool wiredEscape = false;
        for (const screen_wiring::Wire* w : wires) wiredEscape |= w->control && !strcmp(w->control, "escape");
        std::string escape;
        if (!wiredEscape && !buttons.empty())
            for (const screen_wiring::Wire* w : wires)
                if (w->control && buttons[0] == w->control && !strcmp(w->event, "OnPress")) {
                    escape = w->call;
                    break;
                }
        c.push_back(Key("escape", 1, escape));
        c.push_back(Panel(0.7f));
        return;
    } else {
        c.push_back(Button("back", 0, -0.58f, 0.07f, back));
        c.push_back(Label("back_label", "BUTTON_BACK", "small_bold", 0, -0.58f, 0.1f));
    }
    c.push_back(Key("escape", 1, back));
    c.push_back(Panel(0.7f));
}

// How long each intro screen stays, in seconds.
float IntroTime(const std::string& screen) {
    if (screen == "GAME_INTRO") return 0.5f;
    if (screen == "INTRO_ZANTRIO_LOGO") return 2.0f;
    return 1.5f;
}

// The intro screens and the menu's screen: the stage and the logo.
void LayoutPlainScreen(Environment& env) {
    std::vector<Control>& c = env.controls;
    Name(env, 0, "stage");
    Stage(c[0]);
    if (c.size() > 1 && std::string(env.layout->name) != "MENU") {
        Name(env, 1, "logo");
        c[1].Set("model", "MODEL_LOGO");
        c[1].Set("texture", "TEX_LOGO");
        c[1].Set("scale", "0.45");
        c[1].Set("pos", Vertex(0, 0.2f, kControlDepth));
        c[1].placed = true;
    }
    // The entries the game binds but never shows.
    for (size_t i = 1; i < c.size(); ++i)
        if (!c[i].placed) {
            Name(env, static_cast<int>(i), "unused_" + std::to_string(i));
            Unseen(c[i]);
        }
    if (std::string(env.layout->name) != "MENU") {
        c.push_back(Label("title", "GAME_TITLE", "title", 0, -0.4f, 0.1f));
        // Each intro screen hands on to the next when its time is up; a
        // key skips the rest of the intro.
        Control next = Extra("timer", "next");
        next.Set("value", Number(IntroTime(env.layout->name)));
        next.placed = true;
        c.push_back(next);
        c.push_back(Key("escape", 1, "ChangeScreen(MENU)"));
        c.push_back(Key("space", 57, "ChangeScreen(MENU)"));
        c.push_back(Key("return", 28, "ChangeScreen(MENU)"));
    }
}

// Writes the wired calls into the environment's controls and its own
// events; false (with a message) for a wired control it does not hold.
bool ApplyWires(Environment& env) {
    for (const screen_wiring::Wire* w : WiresOf(env.layout->name)) {
        if (!w->control) {
            env.own.emplace_back(w->event, w->call);
            continue;
        }
        Control* c = env.Find(w->control);
        if (!c) {
            fprintf(stderr, "datagen: <%s> has no control <%s> to run <%s>\n", env.layout->name, w->control, w->call);
            return false;
        }
        c->Set(w->event, w->call);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Layouts written by hand: data/screens/windows/<RECORD>.xml (the format is
// described in data/screens/windows/README.md). A record with such a file
// takes its whole layout from it; every bound entry must be placed by it.

// "x,y" or "x,y,z" into three numbers; false when it is neither.
bool ReadPoint(const char* text, float& x, float& y, float& z) {
    x = y = z = 0;
    if (!text) return false;
    int n = sscanf(text, "%f,%f,%f", &x, &y, &z);
    return n == 2 || n == 3;
}

// Replaces {i} by the entry's place in its run and {n} by that place plus one.
std::string Substitute(const std::string& text, int ordinal) {
    std::string out = text;
    const std::pair<const char*, int> marks[] = {{"{i}", ordinal}, {"{n}", ordinal + 1}};
    for (const auto& mark : marks)
        for (size_t at = out.find(mark.first); at != std::string::npos; at = out.find(mark.first, at))
            out.replace(at, 3, std::to_string(mark.second));
    return out;
}

// The i-th word of a space-separated list; empty past its end.
std::string Word(const char* list, int i) {
    std::string text = list ? list : "";
    size_t at = 0;
    for (int k = 0;; ++k) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos) return "";
        size_t end = text.find(' ', at);
        if (k == i) return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos) return "";
        at = end;
    }
}

// Attributes the layout reader interprets itself; every other one is set on
// the control as it stands.
bool IsLayoutWord(const std::string& key) {
    static const char* const words[] = {"index", "first", "last", "step", "columns", "row_step", "size", "pos",
                                        "label", "labels", "label_font", "hidden", "tag", "name"};
    for (const char* w : words)
        if (key == w) return true;
    return false;
}

struct LayoutError {
    std::string record;
    bool failed = false;
    void Fail(const char* what, const std::string& detail) {
        if (!failed) fprintf(stderr, "datagen: layout of <%s>: %s <%s>\n", record.c_str(), what, detail.c_str());
        failed = true;
    }
};

// Dresses and places one control from a layout element; the entry's place
// in its run is `ordinal`, its position already offset by the run's step.
void ApplyLayoutElement(Control& c, const TiXmlElement* e, int ordinal, float x, float y, float z,
                        std::vector<Control>& labels, LayoutError& error) {
    if (const char* name = e->Attribute("name")) c.name = Substitute(name, ordinal);
    if (const char* hidden = e->Attribute("hidden"))
        if (!strcmp(hidden, "true")) {
            Unseen(c);
            return;
        }
    double size = 0;
    e->QueryDoubleAttribute("size", &size);
    if (e->Attribute("pos"))
        Place(c, x, y, z, static_cast<float>(size));
    else
        c.placed = true;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
        if (!IsLayoutWord(a->Name())) c.Set(a->Name(), Substitute(a->Value(), ordinal));
    std::string label;
    if (const char* one = e->Attribute("label")) label = Substitute(one, ordinal);
    if (const char* list = e->Attribute("labels")) label = Word(list, ordinal);
    if (!label.empty()) {
        const char* font = e->Attribute("label_font");
        labels.push_back(Label(c.name + "_label", label.c_str(), font ? font : "small_bold", x, y, z + 0.1f));
    }
    if (c.name.rfind("part_", 0) == 0) error.Fail("leaves a generic name on", c.name);
}

// One <entry> or <entries> element: bound entries of the record.
void LayoutEntries(Environment& env, const TiXmlElement* e, std::vector<Control>& labels, LayoutError& error) {
    int first = -1, last = -1;
    if (e->QueryIntAttribute("index", &first) == TIXML_SUCCESS) last = first;
    else {
        e->QueryIntAttribute("first", &first);
        e->QueryIntAttribute("last", &last);
    }
    if (first < 0 || last < first || last >= static_cast<int>(env.layout->count)) {
        error.Fail("has an entry out of the record's range at", e->Attribute("name") ? e->Attribute("name") : "?");
        return;
    }
    float x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0, rx = 0, ry = 0, rz = 0;
    if (e->Attribute("pos") && !ReadPoint(e->Attribute("pos"), x, y, z)) error.Fail("cannot read pos", e->Attribute("pos"));
    if (e->Attribute("step")) ReadPoint(e->Attribute("step"), dx, dy, dz);
    if (e->Attribute("row_step")) ReadPoint(e->Attribute("row_step"), rx, ry, rz);
    int columns = last - first + 1;
    e->QueryIntAttribute("columns", &columns);
    if (columns < 1) columns = 1;
    for (int i = first; i <= last; ++i) {
        const int k = i - first, column = k % columns, row = k / columns;
        Control& c = env.controls[i];
        if (const char* tag = e->Attribute("tag")) {
            const std::string fixed = TagOf(env.layout->name, i);
            if (fixed != "static" && fixed != tag) error.Fail("changes the kind the game reads of", fixed);
            c.tag = tag;
        }
        if (c.placed) error.Fail("places twice the entry", std::to_string(i));
        ApplyLayoutElement(c, e, k, x + dx * column + rx * row, y + dy * column + ry * row, z + dz * column + rz * row,
                           labels, error);
    }
}

// Reads the hand-written layout of the record; false when it has none.
bool LayoutFromFile(Environment& env, const std::string& sources, LayoutError& error) {
    const std::string path = sources + "/screens/windows/" + env.layout->name + ".xml";
    FILE* probe = fopen(path.c_str(), "rb");
    if (!probe) return false;
    fclose(probe);
    error.record = env.layout->name;
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) {
        error.Fail("cannot be read:", std::string(document.ErrorDesc()) + " in " + path);
        return true;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || strcmp(root->Value(), "layout") != 0 || !root->Attribute("record") ||
        env.layout->name != std::string(root->Attribute("record"))) {
        error.Fail("is not a <layout record=...> of this record:", path);
        return true;
    }
    std::vector<Control> extras, labels;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string kind = e->Value();
        if (kind == "entry" || kind == "entries") {
            LayoutEntries(env, e, labels, error);
            continue;
        }
        float x = 0, y = 0, z = 0;
        if (e->Attribute("pos") && !ReadPoint(e->Attribute("pos"), x, y, z)) error.Fail("cannot read pos", e->Attribute("pos"));
        Control c;
        if (kind == "title") {
            c = Label("title", e->Attribute("text") ? e->Attribute("text") : "", "large_bold", 0, 0.58f, 0.1f);
            if (e->Attribute("pos")) c.Set("pos", Vertex(x, y, kControlDepth + z));
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                if (!IsLayoutWord(a->Name())) c.Set(a->Name(), a->Value());
        } else {
            if (!e->Attribute("name")) error.Fail("has an unnamed", kind);
            c = Extra(kind, "");
            ApplyLayoutElement(c, e, 0, x, y, z, labels, error);
        }
        extras.push_back(c);
    }
    for (size_t i = 0; i < env.controls.size(); ++i)
        if (!env.controls[i].placed) error.Fail("leaves unplaced the entry", std::to_string(i));
    // Extras in file order after the bound entries, the labels over them,
    // then the window's panel, last so that it never takes the pointer.
    for (Control& c : extras) env.controls.push_back(c);
    for (Control& c : labels) env.controls.push_back(c);
    double panel = 0, aspect = 0;
    if (root->QueryDoubleAttribute("panel", &panel) == TIXML_SUCCESS) {
        Control p = Panel(static_cast<float>(panel));
        if (root->QueryDoubleAttribute("panel_aspect", &aspect) == TIXML_SUCCESS) p.Set("aspect", Number(static_cast<float>(aspect)));
        env.controls.push_back(p);
    }
    for (const TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next()) {
        const std::string key = a->Name();
        if (key.rfind("On", 0) == 0) env.own.emplace_back(key, a->Value());
    }
    // A window opened over another one lies in front of it as a whole.
    if (const char* z = root->Attribute("z")) {
        char* end = nullptr;
        env.depth = strtof(z, &end);
        if (end == z || *end || !(env.depth >= 0 && env.depth <= 50)) error.Fail("has a window z that is no depth:", z);
        if (env.layout->kind != gui_elements::kWindow) error.Fail("gives a z to what is no window:", z);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The road trip's route groups "TOUR<n>_<t>": one leg per stretch of tour t
// of n cities (the game data's tours), a bar from city to city. The cities
// stand where the road-trip window's layout puts its city pictures
// (entries 3-12); the legs lie in that window's units, around the clone
// that shows them.

bool ReadCityPositions(const std::string& sources, float xy[10][2], LayoutError& error) {
    const std::string path = sources + "/screens/windows/ROAD_TRIP_WND.xml";
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()) || !document.RootElement()) {
        error.Fail("needs the city positions of", path);
        return false;
    }
    bool found[10] = {};
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement("entry"); e; e = e->NextSiblingElement("entry")) {
        int index = -1;
        float z = 0;
        if (e->QueryIntAttribute("index", &index) != TIXML_SUCCESS || index < 3 || index > 12) continue;
        if (!ReadPoint(e->Attribute("pos"), xy[index - 3][0], xy[index - 3][1], z)) continue;
        found[index - 3] = true;
    }
    for (int c = 0; c < 10; ++c)
        if (!found[c]) {
            error.Fail("finds no position for the road-trip city", std::to_string(c));
            return false;
        }
    return true;
}

// The cities of tour t (from 1) of n cities in the game data.
bool ReadTour(const std::string& sources, int n, int t, std::vector<int>& cities, LayoutError& error) {
    const std::string path = sources + "/game/game.xml";
    TiXmlDocument document;
    const TiXmlElement* trip = nullptr;
    if (document.LoadFile(path.c_str()) && document.RootElement())
        trip = document.RootElement()->FirstChildElement("roadtrip");
    if (!trip) {
        error.Fail("needs the road-trip tours of", path);
        return false;
    }
    const std::string kind = "tour" + std::to_string(n);
    int k = 0;
    for (const TiXmlElement* e = trip->FirstChildElement(kind.c_str()); e; e = e->NextSiblingElement(kind.c_str()))
        if (++k == t) {
            const char* list = e->Attribute("cities");
            for (const char* p = list; p && *p;) {
                cities.push_back(atoi(p));
                p = strchr(p, ',');
                if (p) ++p;
            }
            break;
        }
    for (int c : cities)
        if (c < 0 || c > 9) cities.clear();
    if (static_cast<int>(cities.size()) != n) {
        error.Fail("finds no tour of its cities in", path);
        return false;
    }
    return true;
}

bool LayoutTourGroup(Environment& env, const std::string& sources, LayoutError& error) {
    int n = 0, t = 0;
    if (sscanf(env.layout->name, "TOUR%d_%d", &n, &t) != 2) return false;
    // Sources without the road-trip window's layout keep the generic one.
    FILE* probe = fopen((sources + "/screens/windows/ROAD_TRIP_WND.xml").c_str(), "rb");
    if (!probe) return false;
    fclose(probe);
    error.record = env.layout->name;
    float xy[10][2];
    std::vector<int> cities;
    if (!ReadCityPositions(sources, xy, error) || !ReadTour(sources, n, t, cities, error)) return true;
    const float halfWidth = 0.012f, gap = 0.03f;
    for (int s = 0; s + 1 < n && s < static_cast<int>(env.controls.size()); ++s) {
        const float* a = xy[cities[static_cast<size_t>(s)]];
        const float* b = xy[cities[static_cast<size_t>(s) + 1]];
        const float dx = b[0] - a[0], dy = b[1] - a[1];
        const float half = std::max(0.01f, std::hypot(dx, dy) / 2 - gap);
        Control& c = env.controls[static_cast<size_t>(s)];
        c.tag = "static";
        c.name = "leg_" + std::to_string(s + 1);
        c.Set("model", "MODEL_ROUTE");
        c.Set("texture", "TEX_ROUTE");
        c.Set("scale", Number(halfWidth));
        c.Set("aspect", Number(half / halfWidth));
        c.Set("rot", Number(std::atan2(dy, dx) * 180 / 3.14159265f) + "z");
        c.Set("pos", Vertex((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0));
        c.placed = true;
    }
    return true;
}

Environment Build(const RecordLayout& layout, const std::string& sources, LayoutError& error) {
    Environment env;
    env.layout = &layout;
    for (int i = 0; i < layout.count; ++i) {
        Control c;
        c.tag = TagOf(layout.name, i);
        c.name = "part_" + std::to_string(i);
        env.controls.push_back(c);
    }
    ClassRuns(env);
    const std::string name = layout.name;
    if (LayoutFromFile(env, sources, error))
        ;
    else if (layout.kind == gui_elements::kPlainGroup && LayoutTourGroup(env, sources, error))
        ;
    else if (name == "ROUND_WND")
        LayoutRoundScreen(env);
    else if (layout.kind == gui_elements::kScreen)
        LayoutPlainScreen(env);
    else if (layout.kind == gui_elements::kWindow)
        LayoutWindow(env);
    else if (!LayoutRoundGroup(env))
        Grid(env.controls, 0, env.controls.size(), -1.1f, -0.8f, 1.1f, 0.8f, 0.08f);
    return env;
}

TiXmlElement* Element(const char* kind, const Environment& env) {
    TiXmlElement* e = new TiXmlElement(kind);
    e->SetAttribute("name", env.layout->name);
    if (!strcmp(kind, "window")) e->SetAttribute("pos", Vertex(0, 0, kWindowDepth + env.depth).c_str());
    if (!strcmp(env.layout->name, "MENU")) e->SetAttribute("start_window", "MAIN_MENU");
    for (const auto& a : env.own) e->SetAttribute(a.first.c_str(), a.second.c_str());
    for (const Control& c : env.controls) {
        TiXmlElement* child = new TiXmlElement(c.tag.c_str());
        child->SetAttribute("name", c.name.c_str());
        for (const auto& a : c.attributes) child->SetAttribute(a.first.c_str(), a.second.c_str());
        e->LinkEndChild(child);
    }
    return e;
}

template <size_t N>
bool AddAll(TiXmlElement* root, const char* kind, const RecordLayout (&layouts)[N], const std::string& sources) {
    for (const RecordLayout& layout : layouts) {
        LayoutError error;
        Environment env = Build(layout, sources, error);
        if (error.failed) return false;
        if (!ApplyWires(env)) return false;
        // Names are unique within an environment: the game finds controls
        // by them.
        std::map<std::string, int> seen;
        for (const Control& c : env.controls)
            if (seen[c.name]++) {
                fprintf(stderr, "datagen: <%s> holds two controls named <%s>\n", layout.name, c.name.c_str());
                return false;
            }
        root->LinkEndChild(Element(kind, env));
    }
    return true;
}

Bytes GameScreens(const std::string& sources) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement("gui");
    // The game opens on its intro, which leads to the menu's screen.
    root->SetAttribute("start_screen", "GAME_INTRO");
    document.LinkEndChild(root);
    if (!AddAll(root, "screen", gui_elements::kScreens, sources) ||
        !AddAll(root, "window", gui_elements::kWindows, sources) ||
        !AddAll(root, "group", gui_elements::kPlainGroups, sources))
        return Bytes();
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return ToBytes(printer.Str());
}

}  // namespace

bool WriteGameScreens(DataSet& set) {
    Bytes screens = GameScreens(set.Sources());
    if (screens.empty()) return false;
    set.Add("GUI", "screens/game.xml", screens, true, false, "screens");
    return true;
}

}  // namespace datagen
