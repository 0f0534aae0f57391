// The profile windows: first start, new player, the profile list, deleting, the look editor, the main menu's portrait and the computer-contestant parameters.
#include "game/triggers/menu_profiles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Random.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/ctrl_animation.h"
#include "game/controls/ctrl_display.h"
#include "game/data/Player.h"
#include "game/data/Trophy.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/menu_triggers.h"
#include "game/triggers/puzzle_calendar.h"
#include "game/triggers/trigger_support.h"
#include "sound/Audio.h"

using namespace triggers;

namespace {

// The window the profile windows return to once a profile was created or
// edited; empty: none chosen (the main menu is taken).
std::string sWindowAfterEdit;

const unsigned kHumans = 0;

// Body parts of a look.
enum { kHair = 0, kHead = 1, kHands = 2, kTorso = 3, kFaceHair = 4, kGlasses = 5 };

// The main menu's and the look editor's views play the first calm idle
// loop, the profile list's the third.
const int kPortraitLoop = 1, kListLoop = 3;

int SexOf(const tPlayer* p) { return p && p->sex == 1 ? 1 : 0; }

// Skins of that part for that sex, as the character textures counted them.
int Skins(int sex, int part) {
    const int n = GAME.characterTextures.skinCounts[sex == 1 ? 1 : 0][part];
    return n > 0 ? n : 0;
}

int Textures(int part) { return cTexCaractersLoader::nNumberTexPerBodyPart[part]; }

// r modulo n; 0 when there is nothing to choose from.
int Mod(int r, int n) { return n > 0 ? (r % n + n) % n : 0; }

int Clamp(int v, int lowest, int highest) { return v < lowest ? lowest : v > highest ? highest : v; }

ctrl_animation* View(control* c) { return dynamic_cast<ctrl_animation*>(c); }
ctrl_radiobut* Radio(control* c) { return dynamic_cast<ctrl_radiobut*>(c); }
ctrl_slider* Slider(control* c) { return dynamic_cast<ctrl_slider*>(c); }
ctrl_check* Check(control* c) { return dynamic_cast<ctrl_check*>(c); }

// The view shows p playing loop, or nothing.
void ShowIn(control* c, tZTRPlayer* p, int loop) {
    ctrl_animation* view = View(c);
    if (!view) return;
    view->SetPlayer(p);
    if (p) view->StartAnimation(loop, true, -1);
}

// The look being edited: the temporary player the editor's view shows.
tZTRPlayer* Edited() {
    ctrl_animation* view = View(EDIT_PROFILE[1]);
    tZTRPlayer* p = view ? view->GetPlayer() : nullptr;
    const tPlayersInfo& players = GAME.players;
    return p && (p == players.temp[0] || p == players.temp[1]) ? p : nullptr;
}

// Every menu view that shows p lets go of it (p is about to be deleted).
void ForgetInViews(tZTRPlayer* p) {
    if (!p) return;
    control* views[] = {MAIN_MENU[2], EDIT_PROFILE[1], SET_AI_DEBUG[0]};
    for (control* c : views)
        if (ctrl_animation* v = View(c))
            if (v->GetPlayer() == p) v->SetPlayer(nullptr);
    for (int i = 0; i < 10; ++i)
        if (ctrl_animation* v = View(GROUP_ANIMATION[i]))
            if (v->GetPlayer() == p) v->SetPlayer(nullptr);
}

// Selection of the profile list's radio class: the entry chosen, -1 none.
int SelectedEntry() {
    ctrl_radiobut* first = Radio(PLAYER_PROFILES_POPUP[1]);
    return first ? first->GetSelected() : -1;
}

// The window holding the name field: the one that sent the event or the
// one on top.
group* NameWindow(void* sender) {
    group* windows[] = {EnvironmentOf(ENTER_NAME), EnvironmentOf(NEW_PLAYER)};
    for (group* w : windows)
        if (w && sender == w) return w;
    for (group* w : windows)
        if (w && GUI.top == w) return w;
    if (sender) return static_cast<control*>(sender)->homeGroup;
    return nullptr;
}

// The face-hair slider and its label: only a male look has them.
void ShowFaceHair(bool shown) {
    SetShown(EDIT_PROFILE[9], shown);
    SetShown(EDIT_PROFILE[24], shown);
}

void ShowWindowAfterEdit() {
    // A profile window with nowhere set to go back to returns to the main
    // menu rather than leave the screen without a window.
    GUI.ChangeActiveWindow(sWindowAfterEdit.empty() ? "MAIN_MENU" : sWindowAfterEdit.c_str());
}

}  // namespace

void ShowButton(control* c, bool shown) {
    if (!c) return;
    control* label = nullptr;
    if (c->homeGroup && c->name) label = c->homeGroup->FindControl((std::string(c->name) + "_label").c_str());
    SetShown(c, shown);
    SetShown(label, shown);
}

// ---------------------------------------------------------------------------
// Looks

bool InitPlayer(tPlayer* p, unsigned sex, const char* name) {
    if (!p) return false;
    if (sex != 2) p->SetSex(static_cast<int>(sex));
    if (name) p->SetName(name);
    p->SetSkeleton(0);
    for (unsigned part = 0; part < 6; ++part) {
        p->SetSkin(0, part);
        p->SetTexture(1, part);
    }
    return true;
}

bool RandomizePlayer(tZTRPlayer* p) {
    if (!p) return false;
    const int s = SexOf(p);
    const bool male = s == 0;
    const int hairSkins = Skins(s, kHair);
    const int r1 = GameRand();
    const int hair = male ? Mod(r1, hairSkins) + 1 : Mod(r1, hairSkins);
    const int colour = Mod(GameRand(), 4);
    const int r3 = GameRand();
    const int skinColour = Mod(GameRand(), 4);
    const int r5 = GameRand();
    const int r6 = GameRand();
    p->SetSkin(hair, kHair);
    p->SetTexture(colour, kHair);
    p->SetTexture(colour, kFaceHair);
    p->SetTexture(Mod(r3, Textures(kTorso)), kTorso);
    p->SetTexture(skinColour, kHead);
    p->SetTexture(skinColour, kHands);
    p->SetSkin(Mod(r6, Skins(s, kGlasses) + 1), kGlasses);
    p->SetTexture(Mod(r5, Textures(kGlasses)), kGlasses);
    if (male) p->SetSkin(Mod(GameRand(), Skins(s, kFaceHair)) + 1, kFaceHair);
    ClampLook(p);
    return true;
}

void ClampLook(tPlayer* p) {
    if (!p) return;
    if (p->sex != 0 && p->sex != 1) p->sex = 0;
    const int s = p->sex;
    for (int part = 0; part < 6; ++part) {
        const int n = Skins(s, part);
        // Hair (a male may have none), face hair and glasses have "none"
        // as the index past their skins; the other parts always show one.
        const bool optional = (part == kHair && s == 0) || part == kFaceHair || part == kGlasses;
        const int highest = optional ? n : n - 1;
        p->skins[part] = Clamp(p->skins[part], 0, highest < 0 ? 0 : highest);
        p->textures[part] = Clamp(p->textures[part], 0, Textures(part) - 1);
    }
}

int LookSliderIndex(float s, int buckets) {
    if (buckets <= 0) return 0;
    if (!(s > 0)) return 0;  // NaN and everything at or below the left end
    if (s >= 1) return buckets - 1;
    const int k = static_cast<int>(s * static_cast<float>(buckets));
    return k < buckets ? k : buckets - 1;
}

float LookSliderPosition(int index, int buckets) {
    if (buckets <= 0) return 0;
    return (static_cast<float>(Clamp(index, 0, buckets - 1)) + 0.5f) / static_cast<float>(buckets);
}

// The sliders' steps: a male's hair and every face hair have "none" first,
// then their skins; a female's hair only its skins; clothing its textures.
int HairStyleSteps(const tPlayer* p) {
    const int n = Skins(SexOf(p), kHair);
    return SexOf(p) == 0 ? n + 1 : n;
}

int HairStyleStep(const tPlayer* p) {
    const int n = Skins(SexOf(p), kHair), h = p->skins[kHair];
    if (SexOf(p) == 1) return h;
    return h >= n ? 0 : h + 1;
}

int HairStyleOfStep(const tPlayer* p, int step) {
    const int n = Skins(SexOf(p), kHair);
    if (SexOf(p) == 1) return step;
    return step == 0 ? n : step - 1;
}

int FaceHairStep(const tPlayer* p) {
    const int n = Skins(SexOf(p), kFaceHair), f = p->skins[kFaceHair];
    return f >= n ? 0 : f + 1;
}

int FaceHairOfStep(const tPlayer* p, int step) { return step == 0 ? Skins(SexOf(p), kFaceHair) : step - 1; }

// ---------------------------------------------------------------------------
// First start and new profiles

const char* WindowAfterEdit() { return sWindowAfterEdit.c_str(); }

NameCheck CheckProfileName(const char* name, const font* f) {
    if (!name) return kNameBlank;
    const size_t length = strlen(name);
    bool blank = true;
    for (size_t i = 0; i < length; ++i) blank = blank && name[i] == ' ';
    if (blank) return kNameBlank;
    if (length > static_cast<size_t>(kProfileNameMax)) return kNameTooLong;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) return kNameUnprintable;
        if (f && c != ' ' && !f->Defines(c)) return kNameUnprintable;
    }
    for (unsigned i = 0; i < GAME.players.GetNoPlayers(kHumans); ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, kHumans);
        if (p && p->name && !strcmp(p->name, name)) return kNameTaken;
    }
    if (GAME.players.GetNoPlayers(kHumans) >= static_cast<unsigned>(cGame::kMaxHumanProfiles)) return kNameNoRoom;
    return kNameOk;
}

bool InitMenu(void*, const char*) {
    GAMEPLAY.PlayMusic("UI_MENU_BG_LOOP_8BAR", 1);
    if (!GAME.FirstPlayer()) {
        // First start: a name before anything else. The name window takes
        // the place of the main menu, whether that is open or on its way.
        sWindowAfterEdit = "MAIN_MENU";
        group* mainMenu = EnvironmentOf(MAIN_MENU);
        group* enterName = EnvironmentOf(ENTER_NAME);
        list<gui_change>& changes = GUI.changes;
        // Asked already (the menu opened twice in a row): once is enough.
        if (enterName && GUI.IsOnStack(enterName)) return true;
        for (uint32_t i = 0; i < changes.count; ++i)
            if (changes[static_cast<int>(i)].environment == enterName) return true;
        const int last = static_cast<int>(changes.count) - 1;
        if (GUI.top && GUI.top == mainMenu) {
            GUI.ChangeActiveWindow("ENTER_NAME");
            return true;
        }
        if (last >= 0 && changes[last].kind == gui_change::kOpenWindow && changes[last].environment == mainMenu)
            changes.Delete(last);
        GUI.OpenWindow("ENTER_NAME");
        return true;
    }
    if (GUI.changes.count == 0) GUI.OpenWindow("MAIN_MENU");
    return true;
}

bool InitNewPlayer(void* sender, const char*) {
    group* w = NameWindow(sender);
    if (!w) return true;
    if (ctrl_radiobut* female = Radio(w->FindControl("GENDER_FEMALE"))) female->Select(true);
    if (ctrl_edit* edit = dynamic_cast<ctrl_edit*>(w->FindControl("EDIT_NAME"))) {
        edit->SetValue("%s", "");
        edit->UpdateCursor();
        GUI.SetActiveControl(edit);
    }
    return true;
}

bool CreatePlayer(void* sender, const char* argument) {
    group* w = NameWindow(sender);
    ctrl_edit* edit = w ? dynamic_cast<ctrl_edit*>(w->FindControl("EDIT_NAME")) : nullptr;
    if (!edit) return false;
    ctrl_radiobut* female = Radio(w->FindControl("GENDER_FEMALE"));
    const std::string name = edit->editValue;
    switch (CheckProfileName(name.c_str(), edit->editFont)) {
        case kNameOk:
            break;
        case kNameTaken:
            GUI.OpenWindow("NAME_EXISTS_ERROR");
            return false;
        case kNameNoRoom:
            // Ten profiles are all the list holds: nothing is made.
            return false;
        default:
            GUI.OpenWindow("NAME_ERROR");
            return false;
    }
    tPlayersInfo& players = GAME.players;
    // New profiles are human ones, whichever list the profile window shows.
    players.CreateTempPlayer(kHumans);
    const unsigned sex = female && female->state == 8 ? 1 : 0;
    tZTRPlayer* made = players.temp[sex];
    InitPlayer(made, sex, name.c_str());
    RandomizePlayer(made);
    players.AddTempPlayer(sex, kHumans);
    players.DestroyTempPlayer(1 - sex);
    if (argument && !strcmp(argument, "FIRST")) GAME.SetFirstPlayer(made);
    players.shown = made;
    made->created.SetDate();
    AssignPuzzles(made);
    GAME.Save();
    return true;
}

bool CancelCreate(void*, const char*) {
    // Without any profile the game cannot be played: the name is asked for
    // again rather than the main menu shown with nobody to play.
    if (!GAME.FirstPlayer() && GAME.players.GetNoPlayers(kHumans) == 0) {
        GUI.OpenWindow("NAME_ERROR");
        return false;
    }
    if (!GAME.FirstPlayer()) GAME.SetFirstPlayer(GAME.players.GetZtrPlayer(0, kHumans));
    ShowWindowAfterEdit();
    return true;
}

bool ForceActiveEdit(void*, const char*) { return false; }

bool SetWindowAfterEdit(void*, const char* argument) {
    sWindowAfterEdit = argument ? argument : "";
    return true;
}

// ---------------------------------------------------------------------------
// The profile list

void EnablePlayers(unsigned listNumber, tPlayer* x1, tPlayer* x2, tPlayer* x3) {
    for (int i = 0; i < 10; ++i) ShowIn(GROUP_ANIMATION[i], nullptr, 0);
    int k = 0;
    const unsigned count = GAME.players.GetNoPlayers(listNumber);
    for (unsigned i = 0; i < count && k < 10; ++i) {
        tZTRPlayer* p = GAME.players.GetZtrPlayer(i, listNumber);
        if (!p || p == x1 || p == x2 || p == x3) continue;
        ShowIn(GROUP_ANIMATION[k], p, kListLoop);
        if (ctrl_radiobut* entry = Radio(PLAYER_PROFILES_POPUP[1 + k])) {
            Show(entry);
            entry->Activate(true);
            if (p == GAME.FirstPlayer()) entry->Select(true);
        }
        if (ctrl_text* label = dynamic_cast<ctrl_text*>(PLAYERS_NAME[k])) {
            label->SetValue("%s", p->name ? p->name : "");
            Show(label);
        }
        ++k;
    }
}

bool InitProfiles(void*, const char*) {
    for (int i = 0; i < 10; ++i) {
        ShowIn(GROUP_ANIMATION[i], nullptr, 0);
        if (ctrl_radiobut* entry = Radio(PLAYER_PROFILES_POPUP[1 + i])) {
            entry->Activate(false);
            Hide(entry);
        }
        SetText(PLAYERS_NAME[i], "");
        Hide(PLAYERS_NAME[i]);
    }
    GAME.players.currentList = kHumans;
    EnablePlayers(kHumans, nullptr, nullptr, nullptr);
    PlayerProfileHoverEnd(nullptr, nullptr);
    const unsigned count = GAME.players.GetNoPlayers(kHumans);
    ShowButton(PLAYER_PROFILES_POPUP[13], count <= 9);
    ShowButton(PLAYER_PROFILES_POPUP[14], count > 1);
    return true;
}

bool ToggleHumanAI(void*, const char*) {
    tPlayersInfo& players = GAME.players;
    players.currentList = players.currentList == 1 ? 0 : 1;
    EnablePlayers(static_cast<unsigned>(players.currentList), nullptr, nullptr, nullptr);
    return true;
}

bool PlayerProfileDetails(void*, const char* argument) {
    int entry = 0;
    if (argument && !ReadNumber(argument, -1, 9, &entry)) return false;
    if (entry == -1) return true;
    ctrl_animation* view = View(GROUP_ANIMATION[entry]);
    tZTRPlayer* p = view ? view->GetPlayer() : nullptr;
    if (!p) return false;
    const std::string money = "$" + Cash(*p->GetParameter(player_stat::kMoneyWon));
    SetText(PLAYER_PROFILES_POPUP[22], money.c_str());
    const int figures[4][2] = {{23, player_stat::kGamesFinished},
                               {24, player_stat::kJackpotsWon},
                               {25, player_stat::kBonusRoundsWon},
                               {26, player_stat::kMinutesPlayed}};
    for (const auto& f : figures) {
        int value = *p->GetParameter(f[1]);
        if (f[1] == player_stat::kMinutesPlayed) value /= 60;  // minutes played, shown in hours
        SetText(PLAYER_PROFILES_POPUP[f[0]], std::to_string(value).c_str());
    }
    PlayerProfileRecentTropies(p);
    return true;
}

void PlayerProfileRecentTropies(tZTRPlayer* p) {
    for (int entry : {27, 28, 29}) Hide(PLAYER_PROFILES_POPUP[entry]);
    if (!p) return;
    const int count = static_cast<int>(p->trophies.count);
    for (int k = 0; k < 3 && count - 1 - k >= 0; ++k) {
        const tPlayerTrophy& won = p->trophies[count - 1 - k];
        tTrophies* d = GAME.trophies.GetTrophy(won.key);
        ctrl_trophy* view = dynamic_cast<ctrl_trophy*>(PLAYER_PROFILES_POPUP[27 + k]);
        if (!d || !d->texture || !view) continue;
        view->Release();
        free(view->texture);
        view->texture = strdup(d->texture);
        view->Load();
        view->Activate(0);
        Show(view);
    }
}

bool PlayerProfileHoverEnd(void*, const char*) {
    char entry[16];
    snprintf(entry, sizeof(entry), "%d", SelectedEntry());
    PlayerProfileDetails(nullptr, entry);
    return true;
}

bool OnPressDelete(void*, const char*) {
    // The position is the one chosen now, never one left from an earlier
    // press.
    const int entry = SelectedEntry();
    GAME.players.deletePosition = entry;
    if (entry < 0) return false;
    return GUI.ChangeActiveWindow("DELETE_PLAYER");
}

bool DeletePlayer(void*, const char*) {
    tPlayersInfo& players = GAME.players;
    const int pos = players.deletePosition;
    players.deletePosition = -1;
    // Only human profiles are deleted, and never the last one: the game
    // needs somebody to play. The computer contestants come with the game.
    const int count = static_cast<int>(players.GetNoPlayers(kHumans));
    if (players.currentList == static_cast<int32_t>(kHumans) && pos >= 0 && pos < count && count > 1) {
        tZTRPlayer* gone = players.GetZtrPlayer(static_cast<unsigned>(pos), kHumans);
        const bool wasFirst = gone == GAME.FirstPlayer();
        players.RefreshOpponents(pos, kHumans);
        ForgetInViews(gone);
        players.DeletePlayer(static_cast<unsigned>(pos), kHumans);
        GAME.DeleteHighScoreRowsOf(pos);
        if (wasFirst || !GAME.FirstPlayer())
            GAME.SetFirstPlayer(players.GetZtrPlayer(static_cast<unsigned>(pos > 0 ? pos - 1 : 0), kHumans));
    }
    GAME.Save();
    return GUI.ChangeActiveWindow("PLAYER_PROFILES_POPUP");
}

// ---------------------------------------------------------------------------
// The look editor

bool OpenEditProfile(void*, const char* argument) {
    tPlayersInfo& players = GAME.players;
    if (argument && !strcmp(argument, "CURRENT")) {
        players.shown = GAME.FirstPlayer();
    } else if (argument && !strcmp(argument, "AI")) {
        const int entry = SelectedEntry();
        if (entry < 0) return false;
        players.shown = players.GetZtrPlayer(static_cast<unsigned>(entry), static_cast<unsigned>(-1));
    }
    tZTRPlayer* shown = players.shown;
    if (!shown) return false;
    players.CreateTempPlayer(static_cast<unsigned>(shown->kind == 1 ? 1 : 0));
    const int s = SexOf(shown);
    tZTRPlayer* copy = players.temp[s];
    players.CopyPlayerProperties(shown, copy);
    ClampLook(copy);
    ShowIn(EDIT_PROFILE[1], copy, kPortraitLoop);
    // The other sex gets a look of its own, ready when the choice changes.
    tZTRPlayer* other = players.temp[1 - s];
    InitPlayer(other, static_cast<unsigned>(1 - s), shown->name);
    RandomizePlayer(other);
    return GUI.ChangeActiveWindow("EDIT_PROFILE");
}

bool InitEditProfile(void*, const char*) {
    tZTRPlayer* p = Edited();
    if (!p) return true;
    ClampLook(p);
    if (ctrl_radiobut* skin = Radio(EDIT_PROFILE[14 + Clamp(p->textures[kHead], 0, 3)])) skin->Select(true);
    if (ctrl_radiobut* hair = Radio(EDIT_PROFILE[18 + Clamp(p->textures[kHair], 0, 3)])) hair->Select(true);
    if (ctrl_slider* s = Slider(EDIT_PROFILE[22])) s->SetValue(LookSliderPosition(HairStyleStep(p), HairStyleSteps(p)));
    if (ctrl_slider* s = Slider(EDIT_PROFILE[23]))
        s->SetValue(LookSliderPosition(p->textures[kTorso], Textures(kTorso)));
    if (ctrl_check* glasses = Check(EDIT_PROFILE[25])) glasses->SetValue(p->skins[kGlasses] == 0);
    if (SexOf(p) == 0) {
        if (ctrl_radiobut* male = Radio(EDIT_PROFILE[12])) male->Select(true);
        ShowFaceHair(true);
        if (ctrl_slider* s = Slider(EDIT_PROFILE[24]))
            s->SetValue(LookSliderPosition(FaceHairStep(p), Skins(0, kFaceHair) + 1));
    } else {
        if (ctrl_radiobut* femaleChoice = Radio(EDIT_PROFILE[13])) femaleChoice->Select(true);
        ShowFaceHair(false);
    }
    SetText(EDIT_PROFILE[11], p->name);
    return true;
}

bool ChangeGender(void*, const char* argument) {
    tPlayersInfo& players = GAME.players;
    if (argument && !strcmp(argument, "MALE")) {
        ShowFaceHair(true);
        if (players.temp[0]) ShowIn(EDIT_PROFILE[1], players.temp[0], kPortraitLoop);
    } else if (argument && !strcmp(argument, "FEMALE")) {
        ShowFaceHair(false);
        if (players.temp[1]) ShowIn(EDIT_PROFILE[1], players.temp[1], kPortraitLoop);
    }
    return InitEditProfile(nullptr, nullptr);
}

bool ChangeSkinColor(void*, const char* argument) {
    tZTRPlayer* p = Edited();
    int k = 0;
    if (!p || !ReadNumber(argument, 0, Textures(kHead) - 1, &k)) return true;
    p->SetTexture(k, kHead);
    p->SetTexture(k, kHands);
    return true;
}

bool ChangeHairColor(void*, const char* argument) {
    tZTRPlayer* p = Edited();
    int k = 0;
    if (!p || !ReadNumber(argument, 0, Textures(kHair) - 1, &k)) return true;
    p->SetTexture(k, kHair);
    if (SexOf(p) == 0) p->SetTexture(k, kFaceHair);
    return true;
}

namespace {

// A slider of the look editor moved: the step under its thumb; a different
// step from the stored one clicks and is stored.
void StoreStep(control* c, int steps, int current, void (*store)(tZTRPlayer*, int), tZTRPlayer* p) {
    ctrl_slider* s = Slider(c);
    if (!s || steps <= 0) return;
    const int step = LookSliderIndex(s->value, steps);
    if (step == current) return;
    AUDIO.PlaySoundA("UI_MENU_SLD_UP", 1.0f, 0);
    store(p, step);
}

}  // namespace

bool ChangeHairStyle(void*, const char*) {
    tZTRPlayer* p = Edited();
    if (!p) return true;
    StoreStep(EDIT_PROFILE[22], HairStyleSteps(p), HairStyleStep(p),
              [](tZTRPlayer* q, int step) { q->SetSkin(HairStyleOfStep(q, step), kHair); }, p);
    return true;
}

bool ChangeClothingStyle(void*, const char*) {
    tZTRPlayer* p = Edited();
    if (!p) return true;
    StoreStep(EDIT_PROFILE[23], Textures(kTorso), p->textures[kTorso],
              [](tZTRPlayer* q, int step) { q->SetTexture(step, kTorso); }, p);
    return true;
}

bool ChangeFaceHair(void*, const char*) {
    tZTRPlayer* p = Edited();
    if (!p || SexOf(p) != 0) return true;
    StoreStep(EDIT_PROFILE[24], Skins(0, kFaceHair) + 1, FaceHairStep(p),
              [](tZTRPlayer* q, int step) { q->SetSkin(FaceHairOfStep(q, step), kFaceHair); }, p);
    return true;
}

bool ToggleGlasses(void*, const char*) {
    tZTRPlayer* p = Edited();
    ctrl_check* glasses = Check(EDIT_PROFILE[25]);
    if (!p || !glasses) return true;
    if (glasses->ticked) {
        p->SetSkin(0, kGlasses);
        p->SetTexture(0, kGlasses);
    } else {
        p->SetSkin(Skins(SexOf(p), kGlasses), kGlasses);
    }
    return true;
}

bool Randomize(void*, const char*) {
    RandomizePlayer(Edited());
    return InitEditProfile(nullptr, nullptr);
}

bool CancelEditPlayer(void*, const char*) {
    // The view lets go of the working copy before it is deleted.
    ShowIn(EDIT_PROFILE[1], nullptr, 0);
    GAME.players.DestroyTempPlayer(2);
    return GUI.ChangeActiveWindow("MAIN_MENU");
}

bool FinishEditPlayer(void*, const char*) {
    tPlayersInfo& players = GAME.players;
    tZTRPlayer* copy = Edited();
    if (copy && players.shown) {
        players.CopyPlayerProperties(copy, players.shown);
        ClampLook(players.shown);
    }
    ShowIn(EDIT_PROFILE[1], players.shown, kPortraitLoop);
    players.DestroyTempPlayer(2);
    ShowWindowAfterEdit();
    return true;
}

// ---------------------------------------------------------------------------
// The main menu

bool InitMainMenuWnd(void*, const char*) {
    tZTRPlayer* first = GAME.FirstPlayer();
    ShowIn(MAIN_MENU[2], first, kPortraitLoop);
    SetText(MAIN_MENU[3], first ? first->name : nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// A computer contestant's parameters (a tool of the game's makers)

bool OpenDebugAI(void*, const char*) {
    tZTRPlayer* shown = GAME.players.shown;
    if (!shown || !shown->ai) return false;
    ShowIn(SET_AI_DEBUG[0], shown, kPortraitLoop);
    for (int i = 0; i < 6; ++i)
        if (ctrl_edit* field = dynamic_cast<ctrl_edit*>(SET_AI_DEBUG[2 + i]))
            field->SetValue("%.0f", static_cast<double>(shown->ai->GetParameter(i)));
    if (ctrl_edit* field = dynamic_cast<ctrl_edit*>(SET_AI_DEBUG[8])) field->SetValue("%i", shown->ai->GetAIType());
    return true;
}

bool EditAIParam(void*, const char*) {
    tZTRPlayer* shown = GAME.players.shown;
    if (!shown || !shown->ai) return false;
    for (int i = 0; i < 6; ++i)
        if (ctrl_edit* field = dynamic_cast<ctrl_edit*>(SET_AI_DEBUG[2 + i])) {
            const double v = atof(field->editValue);
            if (std::isfinite(v)) shown->ai->SetParameter(i, static_cast<float>(v));
        }
    if (ctrl_edit* field = dynamic_cast<ctrl_edit*>(SET_AI_DEBUG[8])) {
        const int type = atoi(field->editValue);
        if (type >= 0 && type <= 2) shown->ai->type = type;
    }
    return GUI.ChangeActiveWindow("EDIT_PROFILE");
}
