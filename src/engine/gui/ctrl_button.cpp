/*
 * Runs three clickable controls as small state machines over animated parts. SetState starts the
 * animations of the new state, and later frames ask part::Finished whether it is time to move on.
 * The push button spreads a click over two methods: RunIfSelect takes the press and RunIfActive
 * waits for the release. The radio button and the check box act on the press itself, and change
 * their state before firing their trigger, so that a handler sees the new choice. Hover handling
 * leaves controls that are opening, closing or closed in their state.
 */
#include "engine/gui/ctrl_button.h"

#include <tinyxml.h>

#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"

namespace {

// The value 1 marks the frame in which the button goes down, so holding it does not press again;
// RunIfActive tests 3 for the frame it comes up.
bool Pressed() { return INPUT[IC_MOUSE1] == 1; }

// Opening, closing or closed: the environment drives these states, and
// nothing else may move a control out of them, or its environment would
// never be released.
bool Transitional(unsigned s) { return s == CS_OPENING || s == CS_CLOSING || s == CS_CLOSED; }
bool Closing(unsigned s) { return s == CS_CLOSING || s == CS_CLOSED; }

// Only the width is stretched by the aspect: scale 2 with aspect 1.5 gives (3, 2, 2).
vertex BodyScale(const control* c) { return vertex(c->scale * c->aspect, c->scale, c->scale); }

}  // namespace

// ---------------------------------------------------------------------------
// ctrl_button

namespace {

// The idle step shared by the button and the radio button: a close ends when
// the body's animation does, a hover end when both parts' do, an open when
// the body's does.
template <class C>
void RunHoverIdle(C& c) {
    // An opening ends in pendingState, the state that was asked for while the parts were not
    // loaded. The hover end waits for both parts because going idle takes the highlight's
    // animation away and would cut it short.
    if (c.state == CS_CLOSING && part::Finished(c.body))
        c.SetState(CS_CLOSED);
    else if (c.state == 7 && part::Finished(c.body) && part::Finished(c.highlight))
        c.SetState(CS_IDLE);
    else if (c.state == CS_OPENING && part::Finished(c.body))
        c.SetState(c.pendingState);
}

// The hover states of a control under the pointer: idle or hover end start
// the hover, hover start becomes hover once the highlight has played; true
// when a press may be taken now. A press in the frame the pointer arrives is
// taken at once: a pointer that moves and clicks in one frame clicks.
template <class C>
bool StepHover(C& c) {
    // States 0 and 7 return Pressed() and not true, although the caller tests the press again.
    // Every state not listed, such as inactive, pressed or closing, refuses the press and stays as
    // it is.
    switch (c.state) {
        case 0:
        case 7:
            c.SetState(5);
            return Pressed();
        case 5:
            if (part::Finished(c.highlight)) c.SetState(6);
            return true;
        case 6:
            return true;
        default:
            return false;
    }
}

}  // namespace

ctrl_button::ctrl_button()
    : extra(nullptr),
      highlight(nullptr),
      highlightScale(1, 1, 1) {}

ctrl_button::~ctrl_button() {
    // Inside a destructor the call reaches this class's own Release, not an override. It also runs
    // after an earlier Release, so a repeated call has to stay harmless.
    Release();
}

void ctrl_button::Init(TiXmlElement* element) {
    // Without the attribute the scale keeps the (1, 1, 1) of the constructor, and the highlight is
    // as large as the body.
    if (const char* t = element->Attribute("highlight")) highlightScale = t;
    onPress.Compile(element, "OnPress");
    onHoverStart.Compile(element, "OnHoverStart");
    onHoverEnd.Compile(element, "OnHoverEnd");
}

void ctrl_button::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    part::Place(extra, p);
    part::Place(highlight, p);
}

void ctrl_button::Load() {
    body = NewPart("body");
    highlight = NewPart("highlight");
    extra = NewPart("extra");
    vertex s = BodyScale(this);
    part::Scale(body, s);
    part::Scale(extra, s);
    // highlightScale multiplies the body's scale, so a highlight stays in proportion when the
    // control's scale or aspect changes.
    part::Scale(highlight, s * highlightScale);
    part::Pivot(body, pivot + groupOffset);
    part::Pivot(extra, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_button::Release() {
    DeletePart(body);
    DeletePart(highlight);
    DeletePart(extra);
}

void ctrl_button::SetState(unsigned s) {
    // Without parts there is nothing to animate, so the request is kept and state stays unchanged.
    // Activate(false) before loading stores 4, and RunHoverIdle enters it when the opening has
    // played.
    if (!IsLoaded()) {
        pendingState = s;
        return;
    }
    switch (s) {
        case 0:
            part::Animate(body, "idle", ANIM_LOOP);
            part::Animate(extra, "idle", ANIM_LOOP);
            part::Animate(highlight, nullptr, 0);
            break;
        case 1:
            part::Animate(body, "open", ANIM_ONCE);
            part::Animate(extra, "open", ANIM_ONCE);
            part::Animate(highlight, nullptr, 0);
            break;
        case 2:
            part::Animate(body, "close", ANIM_ONCE);
            part::Animate(extra, "close", ANIM_ONCE);
            part::Animate(highlight, nullptr, 0);
            break;
        case 4:
            part::Animate(body, "inactive", ANIM_LOOP);
            part::Animate(extra, "inactive", ANIM_LOOP);
            part::Animate(highlight, nullptr, 0);
            break;
        // The hover states leave extra alone, so it goes on with the animation it had, normally
        // its idle loop.
        case 5:
            part::Animate(body, "hover_start", ANIM_ONCE);
            part::Animate(highlight, "hover_start", ANIM_ONCE);
            break;
        case 6:
            part::Animate(body, "hover", ANIM_LOOP);
            part::Animate(highlight, "hover", ANIM_LOOP);
            break;
        case 7:
            part::Animate(body, "hover_end", ANIM_ONCE);
            part::Animate(highlight, "hover_end", ANIM_ONCE);
            break;
        // Pressed (8) and closed change no animation: a pressed button keeps its hover look, and a
        // closed one stays as the closing left it.
        default:
            break;
    }
    state = s;
}

void ctrl_button::RunIdle() { RunHoverIdle(*this); }

// Returns false only for the press it takes. State 8 set here makes StepHover refuse further
// presses until the button has left it.
bool ctrl_button::RunIfSelect() {
    if (!StepHover(*this)) return true;
    if (!Pressed()) return true;
    SetState(8);
    return false;
}

bool ctrl_button::RunIfActive() {
    // A pointer that leaves the button before the release ends the press without firing OnPress.
    // State 8 is left in place on both ways out; SetIdle turns it into the hover end.
    if (!CheckSelect(nullptr)) return false;
    if (INPUT[IC_MOUSE1] == 3) {
        Fire(onPress);
        return false;
    }
    return true;
}

void ctrl_button::SetIdle() {
    // During a transition the hover ends silently: the highlight goes, but neither the state
    // changes nor OnHoverEnd fires. An inactive button keeps its state further down, yet does
    // fire.
    if (Transitional(state)) {
        part::Animate(highlight, nullptr, 0);
        return;
    }
    if (state != 4) SetState(7);
    Fire(onHoverEnd);
}

void ctrl_button::SetSelect() { Fire(onHoverStart); }

void ctrl_button::Draw() {
    part::Draw(extra);
    part::Draw(highlight);
    part::Draw(body);
}

void ctrl_button::Activate(bool on) {
    // A closing button keeps closing; the flag still changes.
    if (!(IsLoaded() && Closing(state))) SetState(on ? 0 : 4);
    // The flag is set on every path, also before loading, when SetState has only stored the state.
    SetFlags(this, CF_NOT_SELECTABLE, !on);
}

// ---------------------------------------------------------------------------
// ctrl_radiobut

ctrl_radiobut::ctrl_radiobut()
    : highlight(nullptr), highlightScale(1, 1, 1) {}

ctrl_radiobut::~ctrl_radiobut() {
    // The parts are deleted here directly, since Release would also change the selectable flag.
    DeletePart(body);
    DeletePart(highlight);
    classMembers.DeleteAll();
}

void ctrl_radiobut::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("highlight")) highlightScale = t;
    onSelect.Compile(element, "OnSelect");
    onHoverStart.Compile(element, "OnHoverStart");
    onHoverEnd.Compile(element, "OnHoverEnd");
    // A second Init would otherwise add the same members twice.
    classMembers.DeleteAll();
    const char* classText = element->Attribute("class");
    if (!classText || !parentGroup) return;
    // The class text is compared as a prefix of the name: class "opt" takes in "opt_a" and
    // "option". Only controls already in the parent group at this moment are found, and the list
    // is one-sided, as each button builds its own from its own class text.
    size_t n = strlen(classText);
    for (unsigned i = 0; i < parentGroup->controlCount; ++i) {
        control* c = parentGroup->controls[i];
        if (c == this || !c->name || strncmp(c->name, classText, n) != 0) continue;
        if (ctrl_radiobut* r = dynamic_cast<ctrl_radiobut*>(c)) classMembers.New(r);
    }
}

void ctrl_radiobut::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    part::Place(highlight, p);
}

void ctrl_radiobut::Load() {
    body = NewPart("body");
    highlight = NewPart("highlight");
    vertex s = BodyScale(this);
    part::Scale(body, s);
    part::Scale(highlight, s * highlightScale);
    part::Pivot(body, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_radiobut::Release() {
    DeletePart(body);
    DeletePart(highlight);
    // Select(true) makes a button unselectable; clearing the flag here lets the pointer reach it
    // again after the next load.
    RemoveFlags(CF_NOT_SELECTABLE, 0);
}

void ctrl_radiobut::SetState(unsigned s) {
    if (!IsLoaded()) {
        pendingState = s;
        return;
    }
    // Both tables are indexed by the state number, so a new state needs an entry in each at the
    // same place. The gap at index 3 belongs to the closed state, which has no animation.
    static const char* const kBody[9] = {"idle", "open", "close", nullptr, "inactive",
                                         "hover_start", "hover", "hover_end", "select"};
    static const unsigned kMode[9] = {ANIM_LOOP, ANIM_ONCE, ANIM_ONCE, 0, ANIM_LOOP,
                                      ANIM_ONCE, ANIM_LOOP, ANIM_ONCE, ANIM_LOOP};
    // The bound protects the tables; a state outside them is stored without touching the
    // animations.
    if (s <= 8 && s != CS_CLOSED) {
        part::Animate(body, kBody[s], kMode[s]);
        // In states 5 to 7 the highlight plays the same animation as the body. State 6 loops
        // "hover" on both, while state 8 loops "select" on the body and turns the highlight off.
        bool hovering = s >= 5 && s <= 7;
        part::Animate(highlight, hovering ? kBody[s] : nullptr, hovering ? kMode[s] : 0);
    }
    state = s;
}

void ctrl_radiobut::RunIdle() { RunHoverIdle(*this); }

bool ctrl_radiobut::RunIfSelect() {
    if (!StepHover(*this)) return true;
    if (Pressed()) {
        // Selecting comes before firing, so a handler that calls GetSelected gets the new answer.
        // The method returns true even then, as no release has to be awaited.
        Select(true);
        Fire(onSelect);
    }
    return true;
}

void ctrl_radiobut::SetIdle() {
    // A selected button counts as settled: it keeps its "select" look when the pointer leaves, and
    // OnHoverEnd does not fire.
    if (Transitional(state) || state == 8) {
        part::Animate(highlight, nullptr, 0);
        return;
    }
    if (state != 4) SetState(7);
    Fire(onHoverEnd);
}

void ctrl_radiobut::SetSelect() { Fire(onHoverStart); }

void ctrl_radiobut::Draw() {
    part::Draw(body);
    part::Draw(highlight);
}

void ctrl_radiobut::Select(bool on) {
    // A closing or closed button keeps its state, but its flag and its members are still updated.
    bool keepState = IsLoaded() && Closing(state);
    if (on) {
        if (!keepState) SetState(8);
        AddFlags(CF_NOT_SELECTABLE, 0);
        for (uint32_t i = 0; i < classMembers.count; ++i) {
            ctrl_radiobut* m = classMembers[static_cast<int>(i)];
            // Select(false) does not walk the members, so this call goes one level deep and
            // members that list each other cannot loop. Inactive members are skipped, because
            // clearing them would make them idle and selectable.
            if (m->state != 4) m->Select(false);
        }
    } else {
        if (!keepState) SetState(0);
        RemoveFlags(CF_NOT_SELECTABLE, 0);
    }
}

// The number depends on which button is asked, since its own place is left out of the list. With
// A, B and C in one class and C selected, A and B answer 2 and C answers 0.
int ctrl_radiobut::GetSelected() {
    if (state == 8) return 0;
    for (uint32_t i = 0; i < classMembers.count; ++i)
        if (classMembers[static_cast<int>(i)]->state == 8) return static_cast<int>(i) + 1;
    return -1;
}

void ctrl_radiobut::Activate(bool on) {
    // Switching on sets idle, so it also takes the selection from a selected button; the other
    // members are not touched.
    if (!(IsLoaded() && Closing(state))) SetState(on ? 0 : 4);
    SetFlags(this, CF_NOT_SELECTABLE, !on);
}

// ---------------------------------------------------------------------------
// ctrl_check

ctrl_check::ctrl_check()
    : ticked(false), tickPart(nullptr) {}

ctrl_check::~ctrl_check() {
    DeletePart(body);
    DeletePart(tickPart);
}

void ctrl_check::Init(TiXmlElement* element) {
    onCheck.Compile(element, "OnCheck");
    onHoverStart.Compile(element, "OnHoverStart");
    onHoverEnd.Compile(element, "OnHoverEnd");
}

void ctrl_check::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    part::Place(tickPart, p);
}

void ctrl_check::Load() {
    body = NewPart("body");
    tickPart = NewPart("mark");
    part::Scale(body, vertex(scale, scale, scale));
    part::Scale(tickPart, vertex(scale, scale, scale));
    part::Pivot(body, pivot + groupOffset);
    part::Pivot(tickPart, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_check::Release() {
    DeletePart(body);
    DeletePart(tickPart);
}

// The numbers differ from the push button's: 4 is the hover of a clear box and 5 the ticked look.
// There is no check for loaded parts here, so the state is stored at once.
void ctrl_check::SetState(unsigned s) {
    switch (s) {
        case 0:
            part::Animate(body, "idle", ANIM_LOOP);
            part::Animate(tickPart, nullptr, 0);
            break;
        case 1:
            part::Animate(body, "open", ANIM_ONCE);
            // The mark takes part in opening and closing only when ticked, so a clear box does not
            // flash it.
            if (ticked) part::Animate(tickPart, "open", ANIM_ONCE);
            break;
        case 2:
            part::Animate(body, "close", ANIM_ONCE);
            if (ticked) part::Animate(tickPart, "close", ANIM_ONCE);
            break;
        case 4:
            part::Animate(body, "hover", ANIM_LOOP);
            part::Animate(tickPart, nullptr, 0);
            break;
        case 5:
            part::Animate(body, "check", ANIM_LOOP);
            part::Animate(tickPart, "check", ANIM_ONCE);
            break;
        default:
            break;
    }
    state = s;
}

void ctrl_check::RunIdle() {
    // The tick is read when the opening ends, so a value set meanwhile is the one shown.
    if (state == CS_OPENING && part::Finished(body))
        SetState(ticked ? 5 : 0);
    else if (state == CS_CLOSING && part::Finished(body))
        SetState(CS_CLOSED);
}

bool ctrl_check::RunIfSelect() {
    // Run first so that an opening or closing also comes to its end while the pointer rests on the
    // box.
    RunIdle();
    if (Transitional(state)) return true;
    // Only a clear box has a hover look. Unticking sets idle, and the next frame under the pointer
    // brings state 4 back.
    if (!ticked && state != 4) SetState(4);
    if (Pressed()) {
        SetValue(!ticked);
        Fire(onCheck);
    }
    return true;
}

void ctrl_check::SetIdle() {
    if (!ticked && !Transitional(state)) SetState(0);
    Fire(onHoverEnd);
}

void ctrl_check::SetSelect() { Fire(onHoverStart); }

void ctrl_check::Draw() {
    part::Draw(body);
    part::Draw(tickPart);
}

// OnCheck is not fired here but in RunIfSelect, so code that sets the value does not set off the
// trigger.
void ctrl_check::SetValue(bool value) {
    ticked = value;
    // While opening, the end of the opening shows the value; while closing,
    // it is shown at the next opening.
    if (IsLoaded() && !Transitional(state)) SetState(ticked ? 5 : 0);
}
