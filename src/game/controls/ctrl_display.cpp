/*
 * Implements the smaller screen controls: pictures, clones of other controls, trophies, timed
 * fades, a turning backdrop, alphabet letters, a power meter and a sound watcher. Init reads the
 * XML attributes and compiles the triggers, and where a control has a model of its own, Load
 * builds the body and Release deletes it. SetState turns a requested state into an animation and a
 * settled state: outside the fade, opening and closing are never kept as states but resolved
 * within the call. The per-frame methods and the selection callbacks then watch input, animation
 * or sound, change the state and fire the triggers.
 */
#include "game/controls/ctrl_display.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Model.h"
#include "engine/Text.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/control_body.h"
#include "game/controls/control_draw.h"
#include "game/controls/ctrl_newpanel.h"
#include "game/gameplay.h"
#include "sound/Audio.h"

namespace {

const char* Attribute(TiXmlElement* e, const char* name) { return e ? e->Attribute(name) : nullptr; }

// The fallback covers only a missing attribute or element. Text that is not a number goes through
// atof and gives 0, so a fade with a nonsense "time" ends at once instead of keeping its default.
float Number(TiXmlElement* e, const char* name, float fallback) {
    const char* t = Attribute(e, name);
    return t ? static_cast<float>(atof(t)) : fallback;
}

// "left"/"top" 1, "center" 2, "right"/"bottom" 3, another word 0.
unsigned char Alignment(const char* text, const char* first, const char* last, unsigned char fallback) {
    // A missing attribute keeps the caller's value, while an unrecognised word gives 0, so the two
    // cases stay distinct.
    if (!text) return fallback;
    if (!strcmp(text, first)) return 1;
    if (!strcmp(text, "center")) return 2;
    if (!strcmp(text, last)) return 3;
    return 0;
}

bool Pressed() { return INPUT[IC_MOUSE1] == 1; }

}  // namespace

// ---------------------------------------------------------------------------
// ctrl_picture

ctrl_picture::ctrl_picture()
    : textFont(nullptr),
      horizontal(1),
      vertical(1),
      spacing(1.0f),
      pictureState(0) {}

ctrl_picture::~ctrl_picture() {
    DeletePart(body);
}

void ctrl_picture::Init(TiXmlElement* element) {
    onPress.Compile(element, "OnPress");
    onHoverStart.Compile(element, "OnHoverStart");
    onHoverEnd.Compile(element, "OnHoverEnd");
    textFont = TXT.FindFont(Attribute(element, "font"));
    // The current value is passed as the fallback, so the constructor's defaults survive when the
    // attribute is absent; the two alignments below work the same way.
    spacing = Number(element, "spacing", spacing);
    horizontal = Alignment(Attribute(element, "horizontal"), "left", "right", horizontal);
    vertical = Alignment(Attribute(element, "vertical"), "top", "bottom", vertical);
}

void ctrl_picture::Load() { control_body::Make(*this, control_body::UniformScale(*this), control_body::kRotated); }

void ctrl_picture::Release() { DeletePart(body); }

void ctrl_picture::SetState(unsigned s) {
    switch (s) {
        case CS_CLOSING:
            state = CS_CLOSED;
            return;
        case CS_IDLE:
        case CS_OPENING: {
            static const char* const looks[3] = {"idle", "active", "inactive"};
            // Any other look number leaves the running animation alone, but the state still
            // settles at idle.
            if (pictureState >= 0 && pictureState <= 2) part::Animate(body, looks[pictureState], ANIM_LOOP);
            state = CS_IDLE;
            return;
        }
        case 4:
            if (pictureState == 2) {
                // A model without this look keeps the one it shows.
                part::Animate(body, "hover_inactive", ANIM_LOOP);
                // Plain hover is used only when the body has no animation at all after the first
                // attempt.
                if (!body || !body->anim) part::Animate(body, "hover", ANIM_LOOP);
            } else {
                part::Animate(body, "hover", ANIM_LOOP);
            }
            state = 4;
            return;
        default:
            state = s;
    }
}

// Before loading, the look is only stored and takes effect when the control opens. On a loaded
// picture this also ends the hover state, without firing the hover-end trigger.
void ctrl_picture::SetPictureState(int look) {
    pictureState = look;
    if (IsLoaded()) SetState(CS_IDLE);
}

void ctrl_picture::SetSelect() {
    // Without this check a late hover would write state 4 over the closed state and bring the
    // control back to life.
    if (state == CS_CLOSING || state == CS_CLOSED) return;
    SetState(4);
    Fire(onHoverStart);
}

void ctrl_picture::SetIdle() {
    if (state == CS_CLOSING || state == CS_CLOSED) return;
    SetState(CS_IDLE);
    Fire(onHoverEnd);
}

bool ctrl_picture::RunIfSelect() {
    if (Pressed()) Fire(onPress);
    return true;
}

void ctrl_picture::Draw() { part::Draw(body); }

// ---------------------------------------------------------------------------
// ctrl_clone

ctrl_clone::ctrl_clone() : source(nullptr), backFaces(false), drawing_(false) {}

void ctrl_clone::Init(TiXmlElement* element) {
    const char* name = Attribute(element, "source");
    // The lookup happens once, here, so the source has to exist by the time this runs. The pointer
    // is borrowed: the clone never deletes it, and with none it draws nothing.
    source = name ? GUI.FindControl(name) : nullptr;
    const char* faces = Attribute(element, "back_faces");
    backFaces = faces && !strcmp(faces, "true");
}

void ctrl_clone::Draw() {
    // The drawing_ flag stops endless recursion when the source, or a control in its child group,
    // is this clone or leads back to it. It must be cleared on the way out, or the clone would
    // never draw again.
    if (!source || drawing_ || source->HasFlags(CF_HIDDEN | CF_NO_DRAWLIST)) return;
    drawing_ = true;
    if (backFaces) control_draw::BothFaces(true);
    // The source draws with its own placement inside this transform, so the clone's position, turn
    // and scale come on top of the source's and do not replace them.
    control_draw::PushTransform(groupOffset + pos, rot, scale);
    source->Draw();
    // Children are drawn by hand after the source, one level deep, with empty slots and hidden
    // controls skipped.
    if (group* g = source->childGroup)
        for (unsigned i = 0; i < g->controlCount; ++i) {
            control* c = g->controls[i];
            if (c && !c->HasFlags(CF_HIDDEN | CF_NO_DRAWLIST)) c->Draw();
        }
    control_draw::PopTransform();
    if (backFaces) control_draw::BothFaces(false);
    drawing_ = false;
}

// ---------------------------------------------------------------------------
// ctrl_trophy

ctrl_trophy::ctrl_trophy() : dist{0, 0, 0}, trophyLook(1) {}

ctrl_trophy::~ctrl_trophy() {
    DeletePart(body);
}

void ctrl_trophy::Init(TiXmlElement* element) {
    onSelect.Compile(element, "OnSelect");
    onIdle.Compile(element, "OnIdle");
    if (const char* t = Attribute(element, "dist")) {
        const char* p = t;
        for (int i = 0; i < 3 && *p; ++i) {
            // atof stops at the comma, and the next round starts just after it. "1,2.5" gives 1
            // and 2.5 and leaves the third value at 0; a fourth number is ignored.
            dist[i] = static_cast<float>(atof(p));
            const char* comma = strchr(p, ',');
            if (!comma) break;
            p = comma + 1;
        }
    }
}

void ctrl_trophy::Load() { control_body::Make(*this, control_body::UniformScale(*this), control_body::kPlain); }

void ctrl_trophy::Release() { DeletePart(body); }

void ctrl_trophy::SetState(unsigned s) {
    if (s == CS_IDLE || s == CS_OPENING) {
        // Look 0 plays "idle" and look 1 "inactive"; another value changes the state but not the
        // animation.
        if (trophyLook == 0) part::Animate(body, "idle", ANIM_ONCE);
        if (trophyLook == 1) part::Animate(body, "inactive", ANIM_ONCE);
        state = CS_IDLE;
    } else if (s == CS_CLOSING) {
        state = CS_CLOSED;
    } else {
        state = s;
    }
}

// The look is remembered even while unloaded, and opening then applies it through SetState.
void ctrl_trophy::Activate(int look) {
    trophyLook = look;
    if (IsLoaded()) SetState(CS_IDLE);
}

bool ctrl_trophy::RunIfSelect() { return true; }
bool ctrl_trophy::RunIfActive() { return true; }
void ctrl_trophy::SetSelect() { Fire(onSelect); }

void ctrl_trophy::SetIdle() {
    SetState(CS_IDLE);
    Fire(onIdle);
}

void ctrl_trophy::Draw() {
    if (body && body->model) part::Draw(body);
}

// ---------------------------------------------------------------------------
// ctrl_fade

ctrl_fade::ctrl_fade() : fadeLeft(1), startAlpha(0), endAlpha(1), fadeTime(1), fadeMode(1) {}

ctrl_fade::~ctrl_fade() {}

void ctrl_fade::Init(TiXmlElement* element) {
    startAlpha = Number(element, "start", startAlpha);
    endAlpha = Number(element, "end", endAlpha);
    fadeTime = Number(element, "time", fadeTime);
    const char* mode = Attribute(element, "trigger");
    if (mode && !strcmp(mode, "close")) fadeMode = 2;
    else fadeMode = 1;
    onEnd.Compile(element, "OnEnd");
}

void ctrl_fade::Load() { fadeLeft = 1; }

void ctrl_fade::SetState(unsigned s) {
    // A fade runs at one end only: an opening fade closes at once, and a closing fade opens
    // straight into idle.
    if (s == CS_OPENING) state = fadeMode == 1 ? CS_OPENING : CS_IDLE;
    else if (s == CS_CLOSING) state = fadeMode == 2 ? CS_CLOSING : CS_CLOSED;
    else state = s;
}

// fadeLeft runs from 1 down to 0 and is clamped because the last step usually overshoots. With
// start 0, end 1 and 0.25 left, done is 0.75 and so is the alpha.
float ctrl_fade::Alpha() const {
    const float done = 1 - std::fmax(0.0f, std::fmin(1.0f, fadeLeft));
    return startAlpha + (endAlpha - startAlpha) * done;
}

void ctrl_fade::Draw() {
    // fadeMode doubles as the number of the state to run in, so this relies on CS_OPENING being 1
    // and CS_CLOSING being 2. The countdown sits in Draw, so a fade that is not drawn does not
    // advance.
    if (state != static_cast<unsigned>(fadeMode)) return;
    control_draw::Tint(1, 1, 1, Alpha());
    // A fade of no length (or of no sense) is over at once.
    if (fadeTime > 0 && std::isfinite(fadeTime)) fadeLeft -= VIDEO.FrameStep() / fadeTime;
    else fadeLeft = -1;
    if (fadeLeft < 0) {
        // The state settles before the trigger fires, so whatever the trigger does to this control
        // is not overwritten afterwards.
        SetState(fadeMode == 1 ? CS_IDLE : CS_CLOSED);
        Fire(onEnd);
    }
}

// ---------------------------------------------------------------------------
// ctrl_bkwheel

ctrl_bkwheel::ctrl_bkwheel() : rotSpeed(0) {}

void ctrl_bkwheel::Init(TiXmlElement* element) { rotSpeed = Number(element, "rot_speed", 0); }

void ctrl_bkwheel::Load() {
    control_body::Make(*this, control_body::UniformScale(*this), control_body::kRotated | control_body::kPivoted);
    ApplyPosToObjects();
}

void ctrl_bkwheel::Release() { DeletePart(body); }

void ctrl_bkwheel::SetState(unsigned s) {
    if (s == CS_IDLE || s == CS_OPENING) {
        part::Animate(body, "idle", ANIM_STATIC);
        state = CS_IDLE;
    } else if (s == CS_CLOSING) {
        state = CS_CLOSED;
    } else {
        state = s;
    }
}

void ctrl_bkwheel::RunIdle() {
    // Scaling by the frame step makes the speed independent of the frame rate: a speed of 30 and a
    // step of 0.02 add 0.6 to the angle. A missing "rot_speed" gives 0 and a still wheel.
    if (state == CS_IDLE && body) body->rot *= rotation(VIDEO.FrameStep() * rotSpeed, vertex(0, 0, 1));
}

void ctrl_bkwheel::Draw() { part::Draw(body); }

// ---------------------------------------------------------------------------
// ctrl_gui_letter

ctrl_gui_letter::ctrl_gui_letter() : letter(0) {}

ctrl_gui_letter::~ctrl_gui_letter() {
    DeletePart(body);
}

void ctrl_gui_letter::Init(TiXmlElement* element) {
    onPress.Compile(element, "OnPress");
    if (const char* t = Attribute(element, "letter")) letter = t[0];
}

void ctrl_gui_letter::Load() {
    control_body::Make(*this, control_body::AspectScale(*this), control_body::kPivoted);
    ApplyPosToObjects();
}

void ctrl_gui_letter::Release() { DeletePart(body); }

void ctrl_gui_letter::SetState(unsigned s) {
    // A state asked for before loading is kept for the opening: 5 requested early makes the letter
    // open as "chosen".
    if (!IsLoaded()) {
        pendingState = s;
        return;
    }
    switch (s) {
        case CS_IDLE:
            // Undoes the flag set by states 5 and 6; without this a letter put back to idle could
            // not be selected again.
            RemoveFlags(CF_NOT_SELECTABLE, 0);
            part::Animate(body, "idle", ANIM_LOOP);
            break;
        case CS_OPENING:
            // The state asked for while closed (never itself again).
            SetState(pendingState == CS_OPENING ? CS_IDLE : pendingState);
            return;
        case CS_CLOSING:
            s = CS_CLOSED;
            break;
        case 4:
            RemoveFlags(CF_NOT_SELECTABLE, 0);
            part::Animate(body, "hover", ANIM_LOOP);
            break;
        case 5:
            AddFlags(CF_NOT_SELECTABLE, 0);
            part::Animate(body, "chosen", ANIM_LOOP);
            break;
        case 6:
            AddFlags(CF_NOT_SELECTABLE, 0);
            part::Animate(body, "inactive", ANIM_LOOP);
            break;
        default:
            break;
    }
    state = s;
}

void ctrl_gui_letter::RunIdle() {
    // Typed keys are ignored during a pause, while the computer types, in turn state 13, and for
    // letters already in state 5 or 6.
    if (GAMEPLAY.paused || ctrl_newpanel::AiTyping || GAMEPLAY.turnState == 13 || state == 5 || state == 6) return;
    const int typed = INPUT[IC_CHAR];
    // Only the typed character is raised to upper case, so "a" matches a letter given as "A"; the
    // attribute itself has to be a capital.
    if (typed && letter && toupper(typed) == static_cast<unsigned char>(letter)) Fire(onPress);
}

bool ctrl_gui_letter::RunIfSelect() {
    if (ctrl_newpanel::AiTyping) return true;
    // Keeps the keyboard working on the selected letter, so typing it fires the same trigger as
    // clicking it.
    RunIdle();
    if (Pressed()) {
        INPUT.SendEvent(IC_MOUSE1, 2);
        Fire(onPress);
    }
    return true;
}

void ctrl_gui_letter::SetSelect() {
    if (state == CS_CLOSED) return;
    PlayEffect(GAMEPLAY.IsVowel(letter) ? "GAME_VWL_LET_ON" : "GAME_CONS_LET_ON");
    SetState(4);
}

void ctrl_gui_letter::SetIdle() {
    // Only a hovered letter goes back to idle; moving off a letter in state 5 or 6 must not undo
    // that state.
    if (state == 4) SetState(CS_IDLE);
}

void ctrl_gui_letter::Draw() { part::Draw(body); }

// ---------------------------------------------------------------------------
// ctrl_power_meter

float ctrl_power_meter::Position() const {
    // Without a running animation, or with one of no frames, the meter reads 0, which also avoids
    // dividing by zero. Otherwise frame 30 of 120 reads 0.25.
    if (!body || !body->anim || body->anim->frames == 0) return 0;
    return static_cast<float>(body->frame) / static_cast<float>(body->anim->frames);
}

void ctrl_power_meter::RunIdle() {
    ctrl_static::RunIdle();
    const float f = Position();
    if (state == CS_IDLE) {
        // The first pass out of idle picks the half silently; the sounds belong to later
        // crossings. Both crossing tests are strict, so a reading of exactly 0.5 keeps the current
        // state and cannot make it flip back and forth.
        SetState(f > 0.5f ? 5 : 4);
    } else if (state == 4 && f > 0.5f) {
        PlayEffect("GAME_PWR_MTR_DOWN");
        SetState(5);
    } else if (state == 5 && f < 0.5f) {
        PlayEffect("GAME_PWR_MTR_UP");
        SetState(4);
    }
}

// ---------------------------------------------------------------------------
// ctrl_sound_trigger

ctrl_sound_trigger::ctrl_sound_trigger() : watchedSound(nullptr) {}

ctrl_sound_trigger::~ctrl_sound_trigger() {}

void ctrl_sound_trigger::Init(TiXmlElement* element) { onEnd.Compile(element, "OnEnd"); }

void ctrl_sound_trigger::RunIdle() {
    if (!watchedSound) return;
    sound* handle = watchedSound;
    // The handle is validated before its state is read, since the sound may no longer exist. A
    // handle that fails the check counts as ended, as does state 3.
    if (!AUDIO.ValidateSound(handle) || handle->state == 3) {
        // Cleared before firing, so the trigger fires once for each watched sound, and a new sound
        // set by the trigger is not lost.
        watchedSound = nullptr;
        Fire(onEnd);
    }
}
