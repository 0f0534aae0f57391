// High scores, the trophy room, instructions and credits.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Utils.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_display.h"
#include "game/data/GameData.h"
#include "game/data/Player.h"
#include "game/data/Trophy.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/trigger_support.h"

using namespace triggers;

namespace {

// The tabs read quick play, group play, road trip, play alone; each shows
// the table of its own game mode (0 quick play, 1 play alone, 2 road trip,
// 3 group play), and everything the window shows comes from that table.
const int kTabModes[4] = {0, 3, 2, 1};

// The idle loop the best player stands in ("avatar_idle_03").
const int kBestPlayerIdle = 3;

// The trophy window shows at most this many trophies (views 2-37, buttons
// 38-73); definitions past it are not shown.
const int kTrophySlots = 36;

// The best row's label, money, name and date.
void ShowBestRow(bool shown) {
    for (int entry : {8, 11, 9, 10}) SetShown(HIGHSCORE_WND[entry], shown);
}

// The row's player, or null: a row whose position or kind names no profile
// (an empty row, or one left by a profile since gone).
tZTRPlayer* RowPlayer(const tPlayerHighScore& row) {
    if (row.position < 0 || (row.kind != 0 && row.kind != 1)) return nullptr;
    const unsigned list = static_cast<unsigned>(row.kind);
    if (static_cast<unsigned>(row.position) >= GAME.players.GetNoPlayers(list)) return nullptr;
    return GAME.players.GetZtrPlayer(static_cast<unsigned>(row.position), list);
}

// The name a row shows: its player's, or the table's word for a score whose
// player is gone.
const char* RowName(const tPlayerHighScore& row) {
    tZTRPlayer* p = RowPlayer(row);
    if (p && p->GetName() && *p->GetName()) return p->GetName();
    text* unknown = TXT.FindText("%s", "HS_NO_PLAYER");
    return unknown && unknown->Line(0) ? unknown->Line(0) : "?";
}

// Gives a multi-line text control a copy of the lines: the control owns
// what it shows, so nothing else ever frees it.
void SetLines(control* c, text& lines) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(c);
    if (!t) return;
    if (!(t->lineLen > 0)) t->lineLen = 1000;  // a copy, never wrapped
    if (lines.LineCount() == 0) {
        t->SetValue("%s", "");
        return;
    }
    t->RefreshLines(&lines);
}

// The owner of the trophy window: the chosen profile.
tZTRPlayer* TrophyOwner() {
    if (!GAME.players.trophyOwner) GAME.players.trophyOwner = GAME.FirstPlayer();
    return GAME.players.trophyOwner;
}

// Gives a trophy view another texture, its look made again when shown.
void SetViewTexture(control* view, const char* label) {
    if (!view || !label) return;
    if (view->texture && !strcmp(view->texture, label)) return;
    const bool loaded = view->IsLoaded();
    if (loaded) view->Release();
    strcopy(view->texture, label);
    if (loaded) view->Load();
}

// A scrolled text: its text control and its scroll bar.
struct Scrolled {
    control* text;
    control* bar;
};

Scrolled Instructions() { return {INSTRUCTIONS_WND[1], INSTRUCTIONS_WND[2]}; }
Scrolled Credits() { return {CREDITS_MORE_WND[5], CREDITS_MORE_WND[6]}; }

// The first shown line follows the scroll bar: 0 at the top, the last page
// at the bottom.
void FollowBar(const Scrolled& s) {
    ctrl_text* t = dynamic_cast<ctrl_text*>(s.text);
    ctrl_scroll* bar = dynamic_cast<ctrl_scroll*>(s.bar);
    if (!t || !bar) return;
    const int n = t->content ? static_cast<int>(t->content->LineCount()) : 0;
    const int v = t->format.lineCount;
    int first = 0;
    if (n >= v) first = static_cast<int>(static_cast<float>(n - v + 1) * bar->value * 0.999f);
    t->format.firstLine = first < 0 ? 0 : first;
}

void ScrollInit(const Scrolled& s) {
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(s.text)) t->format.firstLine = 0;
    if (ctrl_scroll* bar = dynamic_cast<ctrl_scroll*>(s.bar)) bar->value = 0;
    FollowBar(s);
}

// Moves the bar by steps of its jump (positive: down) and the text with it.
void ScrollBy(const Scrolled& s, float steps) {
    ctrl_scroll* bar = dynamic_cast<ctrl_scroll*>(s.bar);
    if (!bar) return;
    bar->SetValue(bar->value + steps * bar->jump);
    FollowBar(s);
}

void Page(const Scrolled& s, const char* argument) {
    if (!argument) return;
    if (!strcmp(argument, "DOWN"))
        ScrollBy(s, 1);
    else if (!strcmp(argument, "UP"))
        ScrollBy(s, -1);
}

// The wheel turned away from the player (positive) scrolls up.
void Wheel(const Scrolled& s) {
    const int wheel = INPUT[IC_WHEEL];
    if (wheel) ScrollBy(s, -static_cast<float>(wheel));
}

}  // namespace

bool InitHighscore(void*, const char* argument) {
    int tab = 0;
    if (argument && !ReadNumber(argument, 0, 3, &tab)) return true;  // no such tab: nothing changes
    GAME.players.trophyOwner = GAME.FirstPlayer();
    ShowBestRow(false);
    ctrl_animation* best = dynamic_cast<ctrl_animation*>(HIGHSCORE_WND[7]);
    if (best) best->SetPlayer(nullptr);
    if (ctrl_radiobut* r = dynamic_cast<ctrl_radiobut*>(HIGHSCORE_WND[1 + tab])) r->Select(true);
    const tPlayerHighScore* table = GAME.GetHighScoreType(kTabModes[tab]);
    text ranks, names, dates, money;
    if (table) {
        const tPlayerHighScore& top = table[0];
        if (top.score > 0) {
            ShowBestRow(true);
            SetText(HIGHSCORE_WND[11], ("$" + Cash(top.score)).c_str());
            SetText(HIGHSCORE_WND[9], RowName(top));
            tDate date = top.date;
            SetText(HIGHSCORE_WND[10], date.ReturnConvertedDate());
            tZTRPlayer* p = RowPlayer(top);
            if (best && p) {
                best->SetPlayer(p);
                best->StartAnimation(kBestPlayerIdle, true, 0);
            }
        }
        for (int r = 1; r < tHighScore::kRows; ++r) {
            const tPlayerHighScore& row = table[r];
            if (row.score <= 0) continue;
            ranks.AddLine((std::to_string(r + 1) + ".").c_str());
            names.AddLine(RowName(row));
            tDate date = row.date;
            dates.AddLine(date.ReturnConvertedDate());
            money.AddLine(("$" + Cash(row.score)).c_str());
        }
    }
    // Each listed row with its place in the table beside it.
    SetLines(HIGHSCORE_WND[5], ranks);
    SetLines(HIGHSCORE_WND[13], names);
    SetLines(HIGHSCORE_WND[14], dates);
    SetLines(HIGHSCORE_WND[16], money);
    return true;
}

bool OnPressTrophy(void*, const char*) {
    if (!GAME.players.trophyOwner) return true;
    GUI.ChangeActiveWindow("TROPHY_WND");
    InitTrophy(nullptr, nullptr);
    return true;
}

bool InitTrophy(void*, const char*) {
    tZTRPlayer* owner = TrophyOwner();
    int shown = static_cast<int>(GAME.trophies.trophies.count);
    if (shown > kTrophySlots) shown = kTrophySlots;
    for (int i = 0; i < shown; ++i) {
        tTrophies* d = GAME.trophies.GetTrophy(i);
        SetViewTexture(TROPHY_WND[2 + i], d ? d->texture : nullptr);
        if (ctrl_trophy* v = dynamic_cast<ctrl_trophy*>(TROPHY_WND[2 + i])) v->Activate(1);
        if (ctrl_picture* b = dynamic_cast<ctrl_picture*>(TROPHY_WND[38 + i])) b->SetPictureState(0);
    }
    if (owner)
        for (uint32_t i = 0; i < owner->trophies.count; ++i) {
            const int k = owner->trophies[static_cast<int>(i)].key;
            if (k < 0 || k >= shown) continue;
            tTrophies* d = GAME.trophies.GetTrophy(k);
            SetViewTexture(TROPHY_WND[2 + k], d ? d->texture : nullptr);
            if (ctrl_trophy* v = dynamic_cast<ctrl_trophy*>(TROPHY_WND[2 + k])) v->Activate(0);
            if (ctrl_picture* b = dynamic_cast<ctrl_picture*>(TROPHY_WND[38 + k])) {
                b->SetPictureState(2);
                SetFlags(b, CF_NOT_SELECTABLE, false);
            }
        }
    Hide(TROPHY_WND[74]);
    // The details are shown here whatever the statistics page, which
    // shows them too, left them at.
    Show(TROPHY_WND[75]);
    // Nothing pointed at yet: the owner's name over the room, no trophy's
    // name or date below it.
    SetText(TROPHY_WND[0], owner && owner->GetName() ? owner->GetName() : "");
    SetText(TROPHY_DETAILS[2], "");
    if (text* hint = TXT.FindText("%s", "TROPHY_ROOM_HINT"))
        if (ctrl_text* message = dynamic_cast<ctrl_text*>(TROPHY_DETAILS[3])) message->RefreshLines(hint);
    Hide(TROPHY_DETAILS[4]);
    Hide(TROPHY_DETAILS[5]);
    return true;
}

bool InstructionInit(void*, const char*) {
    ScrollInit(Instructions());
    return true;
}

bool RotateMouseWheel(void*, const char*) {
    Wheel(Instructions());
    return true;
}

bool ChangePage(void*, const char* argument) {
    Page(Instructions(), argument);
    return true;
}

bool UpdateInstructionsText(void*, const char*) {
    FollowBar(Instructions());
    return true;
}

bool CreditsMoreInit(void*, const char*) {
    ScrollInit(Credits());
    return true;
}

bool CreditsRotateMouseWheel(void*, const char*) {
    Wheel(Credits());
    return true;
}

bool ChangeCreditsPage(void*, const char* argument) {
    Page(Credits(), argument);
    return true;
}

bool UpdateCreditsText(void*, const char*) {
    FollowBar(Credits());
    return true;
}
