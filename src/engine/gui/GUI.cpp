/*
 * Builds the screens, windows and groups of the GUI from XML, then runs and draws them frame by
 * frame. Requests to open, close or switch are queued as small steps; Draw ends by calling
 * ExecuteChange, which works from the head of the queue and waits there while closing controls
 * finish. Open environments form a stack that starts at currentScreen, climbs through the above
 * links and ends at top, where the pointer is tested first. Loading a group's controls puts them
 * in a depth-sorted draw list, and releasing them takes them out. Load must come before Run and
 * Draw have anything to work on, and Release empties the tables again.
 */
#include "engine/gui/GUI.h"

#include "engine/gui/ctrl_static.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/Filesys.h"
#include "engine/Input.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "engine/draw/Draw.h"

gui GUI;

// The order must match the kinds below, which count from 1: LoadEnvironments compares the position
// of the matching word with them.
const char* const EnvironmentTypesStr[] = {"group", "screen", "window", nullptr};

namespace {

enum { kKindGroup = 1, kKindScreen = 2, kKindWindow = 3 };

// A closed control counts too: it has finished its closing but still waits for its environment to
// be released, and must not become hovered meanwhile.
bool InTransition(const control* c) {
    return c->state == CS_OPENING || c->state == CS_CLOSING || c->state == CS_CLOSED;
}

// A control its environment did not open: disabled, or disabled when the
// environment opened and enabled since. It has no parts and takes no part in
// this opening (it is neither run nor closed); it opens with the next one.
bool OutOfThisOpening(const control* c) { return !c->IsLoaded() || c->HasFlags(CF_DISABLED); }

// The cast is unchecked, so pass a screen or a window, both of which carry the above link and the
// open and close triggers. A plain group has neither.
screen* AsScreen(group* g) { return static_cast<screen*>(g); }

// Only windows carry a below link and the check-screen flag; the GUI knows a
// window by its place in its own list.
window* AsWindow(group* g) {
    // The walk may stop at the first null because the table is filled from the front without gaps
    // and LoadEnvironments keeps its last slot free.
    for (int i = 0; i < gui::kMaxEnvironments && GUI.windows[i]; ++i)
        if (GUI.windows[i] == g) return static_cast<window*>(g);
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// group

group::group() : name(nullptr), controlCount(0), position(), selected(nullptr) {
    memset(controls, 0, sizeof(controls));
}

// The listed controls are not deleted here; gui::Release deletes them through its own table before
// the groups go.
group::~group() { free(name); }

// Moves the group and whatever its controls embed. The offset is absolute: with the group at x =
// 10 and a control at pos.x = 5, the control's child group is placed at x = 15, and its own
// controls add their pos to that.
void group::SetPosition(vertex p) {
    position = p;
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        c->groupOffset = p;
        c->ApplyPosToObjects();
        if (c->childGroup) c->childGroup->SetPosition(c->AbsolutePosition());
    }
}

// Opens the group's controls and, through them, embedded groups. Within one control the order
// matters: the offset is set first because Load places the parts with it and the draw list sorts
// by it.
void group::LoadControls(unsigned flags) {
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        // A control that is already loaded is left alone, so loading a group twice does not create
        // its parts or its draw node twice.
        if (c->HasFlags(CF_LOADED | CF_DISABLED)) continue;
        c->groupOffset = position;
        c->parentGroup = this;
        c->Load();
        // Mode 1 keeps the loaded flag on this control. Passing it down would mark disabled
        // controls of the child group as loaded although they were skipped; the call below marks
        // the ones it really loads.
        c->AddFlags(flags | CF_LOADED, 1);
        // A hidden control is not run, so an opening animation could not end; it starts out idle
        // instead.
        c->SetState(c->HasFlags(CF_HIDDEN) ? CS_IDLE : CS_OPENING);
        if (!c->HasFlags(CF_NO_DRAWLIST)) GUI.AddToDrawList(c);
        if (c->childGroup) {
            c->childGroup->position = c->AbsolutePosition();
            c->childGroup->LoadControls(flags);
        }
    }
    selected = nullptr;
}

// Undoes LoadControls: drops the loaded flag, lets the control free its parts, and goes on into
// the child group. homeGroup is kept, since it tells where the control belongs even while closed.
void group::ReleaseControls() {
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        if (!c->IsLoaded() || c->HasFlags(CF_DISABLED)) continue;
        // The active control is dropped without SetIdle, because its parts are about to be
        // released.
        if (GUI.activeControl == c) GUI.activeControl = nullptr;
        c->pendingState = 0;
        c->RemoveFlags(CF_LOADED, 1);
        c->Release();
        c->parentGroup = nullptr;
        if (c->childGroup) c->childGroup->ReleaseControls();
        GUI.RemoveFromDrawList(c);
    }
    selected = nullptr;
}

void group::CloseControls() {
    // A hovered or active control is let go before the closing starts: the
    // hover selection skips closing controls, and neither the hovered nor the
    // active control is run idle, so holding on to one would keep it from
    // ever reaching its closed state. The hovered one is only forgotten, not
    // run idle: a closing window ends no hover (no OnHoverEnd), it closes.
    ForgetSelected();
    // The outer test spares the loop when nothing is active. SetActiveControl runs the control's
    // SetIdle, unlike the silent forgetting of the hovered one above.
    if (GUI.activeControl) {
        for (unsigned i = 0; i < controlCount; ++i)
            if (controls[i] == GUI.activeControl) GUI.SetActiveControl(nullptr);
    }
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        // The base SetState turns closing into closed at once, so a group of controls without
        // animations is ready for release straight away.
        if (!OutOfThisOpening(c)) c->SetState(CS_CLOSING);
    }
}

// Tells ExecuteChange whether the closing is over. An empty group is ready, and so is one whose
// remaining controls are hidden, since a hidden control is not run and could never report itself
// closed.
bool group::ReadyForRelease() {
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        if (OutOfThisOpening(c) || c->HasFlags(CF_HIDDEN | CF_NOT_DRAWN)) continue;
        if (c->state != CS_CLOSED) return false;
    }
    return true;
}

// Follows the chain of hovered controls down through the child groups and clears it without
// telling the controls.
void group::ForgetSelected() {
    control* c = selected;
    selected = nullptr;
    if (c && c->childGroup) c->childGroup->ForgetSelected();
}

// Ends the hover properly, calling SetIdle from the outer control inwards. The pointer is cleared
// before the call, so code run by SetIdle already sees nothing hovered in this group.
void group::ClearSelected() {
    if (!selected) return;
    control* c = selected;
    selected = nullptr;
    c->SetIdle();
    if (c->childGroup) c->childGroup->ClearSelected();
}

// Finds the control under the pointer, keeps the hover state up to date and hands over activation.
// active refers to the caller's variable, which is GUI.activeControl, so controls called from here
// may change it too.
void group::RunSelected(control*& active) {
    control* candidate = nullptr;
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        if (c->HasFlags(CF_DISABLED | CF_NOT_SELECTABLE | CF_HIDDEN)) continue;
        if (InTransition(c)) continue;
        if (!c->CheckSelect(nullptr)) continue;
        candidate = c;
        // The first hit in list order wins, whatever its depth; of two overlapping controls, the
        // one listed earlier gets the pointer.
        break;
    }
    if (candidate != selected) {
        ClearSelected();
        // The active control is not made hovered as well. With the pointer on it, selected stays
        // null and RunControlsOfStack runs it through RunIfActive instead.
        if (candidate && candidate != active) {
            selected = candidate;
            candidate->SetSelect();
        }
    }
    if (!selected) return;
    control* c = selected;
    if (c->RunIfSelect()) {
        // True from RunIfSelect means the control stays merely hovered, and the search goes on
        // inside its child group. selected is compared again because RunIfSelect may have fired a
        // trigger that ended the hover.
        if (c->childGroup && selected == c) c->childGroup->RunSelected(active);
        return;
    }
    // The hovered control takes the input.
    if (active && active != c && active->IsLoaded()) active->SetIdle();
    // The control moves from hovered to active before SetActive is called, so its handlers see the
    // finished state and it does not hold both roles.
    active = c;
    selected = nullptr;
    c->SetActive();
}

// Idles the controls that are neither hovered nor active. Child groups run first and also under a
// hovered or active parent, which itself gets no idle run.
void group::RunControls(control* active) {
    for (unsigned i = 0; i < controlCount; ++i) {
        control* c = controls[i];
        if (OutOfThisOpening(c) || c->HasFlags(CF_HIDDEN)) continue;
        if (c->childGroup) c->childGroup->RunControls(active);
        if (c != selected && c != active) c->RunIdle();
    }
}

// A group stores no flags of its own; they are set on the controls it lists at the time of the
// call, and mode has the meaning it has in control::AddFlags.
void group::AddFlags(unsigned bits, unsigned mode) {
    for (unsigned i = 0; i < controlCount; ++i) controls[i]->AddFlags(bits, mode);
}

void group::RemoveFlags(unsigned bits, unsigned mode) {
    for (unsigned i = 0; i < controlCount; ++i) controls[i]->RemoveFlags(bits, mode);
}

// Mode 0 changes the control's own flags and passes the change to its child group as inherited
// ones. Clearing a flag here therefore leaves one inherited from a parent in force.
void SetFlags(control* c, unsigned flags, bool on) {
    if (!c) return;
    if (on)
        c->AddFlags(flags, 0);
    else
        c->RemoveFlags(flags, 0);
}

void SetFlags(group* g, unsigned flags, bool on) {
    if (!g) return;
    if (on)
        g->AddFlags(flags, 0);
    else
        g->RemoveFlags(flags, 0);
}

// Answers whether target is this group or lies anywhere below it. Controls use it to refuse an
// embedding that would close a loop: if A embeds B, a control of B may not take A, because
// A.Embeds(B) is true. That refusal is also what lets this recursion end.
bool group::Embeds(const group* target) const {
    if (this == target) return true;
    for (unsigned i = 0; i < controlCount; ++i) {
        const group* child = controls[i]->childGroup;
        if (child && child->Embeds(target)) return true;
    }
    return false;
}

// Looks at the group's own controls, not at those of child groups. Names are compared with case,
// unnamed controls are passed over, and the first of several equal names is returned.
control* group::FindControl(const char* controlName) {
    if (!controlName) return nullptr;
    for (unsigned i = 0; i < controlCount; ++i)
        if (controls[i]->name && strcmp(controls[i]->name, controlName) == 0) return controls[i];
    return nullptr;
}

screen::screen() : onOpen(nullptr), onClose(nullptr), above(nullptr), startWindow(nullptr) {}

// The triggers and the start window's name are owned; above is only a link in the stack and is
// left alone.
screen::~screen() {
    delete onOpen;
    delete onClose;
    free(startWindow);
}

window::window() : below(nullptr), checkScreen(false) {}
window::~window() {}

// ---------------------------------------------------------------------------
// gui

gui::gui()
    : top(nullptr),
      currentScreen(nullptr),
      activeControl(nullptr),
      groupCount_(0),
      screenCount_(0),
      windowCount_(0),
      controlCount_(0) {
    // Null marks the end of a table for the searches that walk it, so the tables must start out
    // cleared.
    memset(groups, 0, sizeof(groups));
    memset(screens, 0, sizeof(screens));
    memset(windows, 0, sizeof(windows));
    memset(controls, 0, sizeof(controls));
    memset(error, 0, sizeof(error));
}

// Stores the message and returns false, so a caller can fail in one statement. The format needs
// exactly one %s, which is why messages without a subject still carry one and pass an empty
// string. A later message replaces an earlier one.
bool gui::Fail(const char* format, const char* subject) {
    snprintf(error, sizeof(error), format, subject ? subject : "");
    return false;
}

// The caller owns the returned list and must delete it, as Load does with OnStart and the screen
// destructor with its two lists.
gui_trigger* gui::CreateTrigger(const char* text) { return CompileTrigger(triggers, text); }

bool gui::Load(ControlFactory factory) {
    TiXmlDocument document;
    if (FILESYS.LoadLabelXML("GUI", &document, error, sizeof(error), "GUI") != filesys::XML_LOADED) return false;
    TiXmlElement* root = document.RootElement();
    if (!root) return Fail("GUI: (%s): the file has no root element", FILESYS.GetPath(FILESYS.GetFileId("GUI")));
    if (!factory) return Fail("GUI: no control factory%s", "");
    if (!LoadEnvironments(root, factory)) return false;
    // Attributes are read in a second pass, once the environments exist, because a control's group
    // attribute is looked up by name and may refer to a group further down the document.
    LoadControlAttributes(root);

    const char* start = root->Attribute("start_screen");
    // This only queues the change. OnStart below therefore runs before the start screen is loaded
    // and before its OnOpen.
    if (!ChangeScreen(start)) return false;
    gui_trigger* onStart = CreateTrigger(root->Attribute("OnStart"));
    onStart->Execute(nullptr);
    delete onStart;
    return true;
}

// Creates the environments and their controls without reading control attributes. Each object
// enters its table as soon as it exists, so after a failure halfway Release still finds and
// deletes what was made.
bool gui::LoadEnvironments(TiXmlElement* root, ControlFactory factory) {
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        int kind = CheckStringValue(e->Value(), EnvironmentTypesStr);
        group* g = nullptr;
        if (kind == kKindGroup) {
            // One slot less than the table's size is used, so that a null entry remains to end the
            // searches. The same holds for the other limits below.
            if (groupCount_ >= kMaxEnvironments - 1) return Fail("Too many gui groups: <%s>", e->Attribute("name"));
            g = groups[groupCount_++] = new group();
        } else if (kind == kKindScreen) {
            if (screenCount_ >= kMaxEnvironments - 1)
                return Fail("Too many gui screens: <%s>", e->Attribute("name"));
            screen* s = new screen();
            screens[screenCount_++] = s;
            // Only the name is kept here; ChangeScreen looks the window up later, so it may be
            // defined after the screen.
            strcopy(s->startWindow, e->Attribute("start_window"));
            s->onOpen = CreateTrigger(e->Attribute("OnOpen"));
            s->onClose = CreateTrigger(e->Attribute("OnClose"));
            g = s;
        } else if (kind == kKindWindow) {
            if (windowCount_ >= kMaxEnvironments - 1)
                return Fail("Too many gui windows: <%s>", e->Attribute("name"));
            window* w = new window();
            windows[windowCount_++] = w;
            w->position = e->Attribute("pos");
            // Only the presence of the attribute counts: check_screen="0" switches it on just like
            // any other value.
            w->checkScreen = e->Attribute("check_screen") != nullptr;
            w->onOpen = CreateTrigger(e->Attribute("OnOpen"));
            w->onClose = CreateTrigger(e->Attribute("OnClose"));
            g = w;
        } else {
            return Fail("Unrecognized gui environment: <%s>", e->Value());
        }
        strcopy(g->name, e->Attribute("name"));

        for (TiXmlElement* ce = e->FirstChildElement(); ce; ce = ce->NextSiblingElement()) {
            if (g->controlCount >= static_cast<unsigned>(group::kMaxControls - 1))
                return Fail("Too many controls in gui environment: <%s>", g->name);
            if (controlCount_ >= kMaxAllControls - 1) return Fail("Too many gui controls: <%s>", ce->Value());
            control* c = factory(ce->Value());
            if (!c) return Fail("Unrecognized gui control: <%s>", ce->Value());
            strcopy(c->name, ce->Attribute("name"));
            c->parentGroup = g;
            c->homeGroup = g;
            c->groupIndex = static_cast<int>(g->controlCount);
            g->controls[g->controlCount++] = c;
            // This table keeps document order across environments, and LoadControlAttributes
            // depends on that to pair elements with controls.
            controls[controlCount_++] = c;
        }
    }
    return true;
}

// Walks the document in the same order as LoadEnvironments, matching the k-th control element with
// controls[k]. If the first environment has 3 controls, the first control of the second is
// controls[3].
void gui::LoadControlAttributes(TiXmlElement* root) {
    int k = 0;
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        for (TiXmlElement* ce = e->FirstChildElement(); ce; ce = ce->NextSiblingElement()) {
            // The index advances before the name test, so a nameless element does not shift the
            // pairing of those after it.
            control* c = controls[k++];
            if (!c) return;
            if (!ce->Attribute("name")) {
                // A nameless control keeps its defaults and is not initialised. The message stays
                // in error, but loading goes on and this alone does not make Load return false.
                snprintf(error, sizeof(error), "Gui control: <%s> has no name", ce->Value());
                continue;
            }
            c->ReadCommonAttributes(ce);
            c->Init(ce);
        }
    }
}

void gui::Release() {
    if (currentScreen) {
        // Open controls are released while their groups and links still exist; the screen comes
        // first, then the windows from the bottom up.
        currentScreen->ReleaseControls();
        for (group* w = AsScreen(currentScreen)->above; w; w = AsScreen(w)->above) w->ReleaseControls();
    }
    activeControl = nullptr;
    top = currentScreen = nullptr;
    // Controls are deleted before the environments that list them; a control
    // of a plain group may still be drawn if it was loaded through a control
    // of an environment that is no longer open.
    for (int i = 0; i < kMaxAllControls && controls[i]; ++i) {
        // The control's destructor calls GUI.Forget, which unlinks its draw node, so the draw list
        // may be emptied only after this loop.
        delete controls[i];
        controls[i] = nullptr;
    }
    drawList.DeleteAll();
    for (int i = 0; i < kMaxEnvironments; ++i) {
        delete groups[i];
        delete screens[i];
        delete windows[i];
        groups[i] = screens[i] = windows[i] = nullptr;
    }
    // With the counts at zero and the tables null, Load can fill them again from the start.
    groupCount_ = screenCount_ = windowCount_ = controlCount_ = 0;
    triggers.DeleteAll();
    // Queued changes point to environments that have just been deleted, so they must not survive.
    changes.DeleteAll();
    ForgetReportedTriggerNames();
}

// ---------------------------------------------------------------------------
// Finders

namespace {
// The name comes with a length so that the front of a path can be searched without copying it. For
// "main.play" the length is 4; the strlen test keeps "main2" from matching on its first 4
// characters.
group* FindIn(group* const* table, const char* name, size_t length) {
    if (!name) return nullptr;
    for (int i = 0; i < gui::kMaxEnvironments && table[i]; ++i) {
        const char* n = table[i]->name;
        if (n && strlen(n) == length && strncmp(n, name, length) == 0) return table[i];
    }
    return nullptr;
}
}  // namespace

group* gui::FindGroup(const char* n) { return n ? FindIn(groups, n, strlen(n)) : nullptr; }
group* gui::FindScreen(const char* n) { return n ? FindIn(screens, n, strlen(n)) : nullptr; }
group* gui::FindWindowA(const char* n) { return n ? FindIn(windows, n, strlen(n)) : nullptr; }

// Splits the path at its first dot: "main.play.x" asks for control "play.x" in "main". Screens are
// searched before windows and windows before groups, and the first environment of that name
// decides, even if it lacks the control. A path without a dot finds nothing.
control* gui::FindControl(const char* path) {
    if (!path) return nullptr;
    const char* dot = strchr(path, '.');
    if (!dot) return nullptr;
    size_t length = static_cast<size_t>(dot - path);
    group* g = FindIn(screens, path, length);
    if (!g) g = FindIn(windows, path, length);
    if (!g) g = FindIn(groups, path, length);
    return g ? g->FindControl(dot + 1) : nullptr;
}

// ---------------------------------------------------------------------------
// Screen and window changes

void gui::QueueChange(int kind, group* environment) {
    gui_change* c = changes.New();
    c->kind = kind;
    c->environment = environment;
}

bool gui::QueueEndsWith(const gui_change* tail, int count) {
    if (count <= 0 || changes.count < static_cast<uint32_t>(count)) return false;
    // With 5 changes queued and a tail of 2, entries 3 and 4 are compared, oldest first.
    const int first = static_cast<int>(changes.count) - count;
    for (int i = 0; i < count; ++i) {
        const gui_change& c = changes[first + i];
        if (c.kind != tail[i].kind || c.environment != tail[i].environment) return false;
    }
    return true;
}

// A change asked for again while it is still under way (a timer of the
// closing screen running out after a hot key, two hot keys in one frame, a
// closing window's trigger run twice) is not queued twice: the screen or
// window would open, close at once and open again, running its OnOpen twice
// (a game started twice).
bool gui::ChangeScreen(const char* screenName) {
    group* s = FindScreen(screenName);
    if (!s) return Fail("Screen <%s> not found", screenName);
    group* start = FindWindowA(AsScreen(s)->startWindow);
    const gui_change underWay[2] = {{gui_change::kSwitchScreen, s}, {gui_change::kOpenWindow, start}};
    // The close-all step is left out of the comparison because ExecuteChange removes it at once,
    // while the switch waits at the head for the closing to finish. A repeat must be recognised
    // during that wait too.
    if (QueueEndsWith(underWay, start ? 2 : 1)) return true;
    QueueChange(gui_change::kCloseAll, s);
    QueueChange(gui_change::kSwitchScreen, s);
    // If the start window is not found, the message is stored but the screen change still goes
    // ahead.
    if (AsScreen(s)->startWindow) OpenWindow(AsScreen(s)->startWindow);
    return true;
}

bool gui::OpenWindow(const char* windowName) {
    group* w = FindWindowA(windowName);
    if (!w) return Fail("Window <%s> not found", windowName);
    QueueChange(gui_change::kOpenWindow, w);
    return true;
}

// Queues two steps: the first starts the closing, the second waits until it is done and takes the
// window off the stack. Before a first screen is open both pointers are null, so the request is
// refused as well.
bool gui::CloseActiveWindow() {
    if (top == currentScreen) return Fail("Cannot close the screen%s", "");
    QueueChange(gui_change::kCloseTop, nullptr);
    QueueChange(gui_change::kPopWindow, nullptr);
    return true;
}

bool gui::ChangeActiveWindow(const char* windowName) {
    group* w = FindWindowA(windowName);
    const gui_change underWay[3] = {{gui_change::kCloseTop, nullptr}, {gui_change::kPopWindow, nullptr},
                                    {gui_change::kOpenWindow, w}};
    if (w && QueueEndsWith(underWay, 3)) return true;
    if (!CloseActiveWindow()) return false;
    return OpenWindow(windowName);
}

bool gui::IsOnStack(group* g) const {
    for (group* e = currentScreen; e; e = AsScreen(e)->above)
        if (e == g) return true;
    return false;
}

int gui::OpenWindowCount() const {
    int n = 0;
    for (group* e = currentScreen ? AsScreen(currentScreen)->above : nullptr; e; e = AsScreen(e)->above) ++n;
    return n;
}

// Fires the environment's OnOpen or OnClose list with the environment itself as sender.
void gui::RunEnvironmentTrigger(group* environment, bool opening) {
    screen* s = AsScreen(environment);
    FireTrigger(opening ? s->onOpen : s->onClose, environment);
}

void gui::ExecuteChange() {
    // Triggers run here may queue further changes (a start window, a screen
    // whose OnOpen changes the screen again): those are applied in the same
    // pass, but only up to a budget, so that changes which keep queueing
    // each other end the frame and go on in the next one instead of hanging.
    int budget = kChangesPerPass;
    while (changes.count && budget-- > 0) {
        // A copy is taken because the entry is deleted from the queue while its values are still
        // needed.
        gui_change change = changes[0];
        switch (change.kind) {
            case gui_change::kCloseAll:
                if (currentScreen) currentScreen->CloseControls();
                // Only the screen and the top window play their closing. Windows between them are
                // released by the switch without being waited for.
                if (top && top != currentScreen) top->CloseControls();
                changes.Delete(0);
                break;
            case gui_change::kSwitchScreen: {
                if ((currentScreen && !currentScreen->ReadyForRelease()) || (top && !top->ReadyForRelease()))
                    return;
                if (currentScreen) {
                    group* w = AsScreen(currentScreen)->above;
                    while (w) {
                        // The next window is read first, since the link is cleared before OnClose
                        // runs.
                        group* next = AsScreen(w)->above;
                        w->ReleaseControls();
                        AsScreen(w)->above = nullptr;
                        AsWindow(w)->below = nullptr;
                        RunEnvironmentTrigger(w, false);
                        w = next;
                    }
                    AsScreen(currentScreen)->above = nullptr;
                    currentScreen->ReleaseControls();
                    RunEnvironmentTrigger(currentScreen, false);
                }
                // The pointer is cleared once more after the OnClose triggers, so that no control
                // of the old screen remains active on the new one.
                activeControl = nullptr;
                currentScreen = change.environment;
                currentScreen->LoadControls(0);
                top = currentScreen;
                AsScreen(currentScreen)->above = nullptr;
                // The entry goes before OnOpen runs. Were it still queued, a request for this same
                // screen from OnOpen could match it in QueueEndsWith and be dropped.
                changes.Delete(0);
                RunEnvironmentTrigger(currentScreen, true);
                break;
            }
            case gui_change::kCloseTop:
                // Only windows close this way; with just the screen open the
                // request is dropped.
                if (top && top != currentScreen) top->CloseControls();
                changes.Delete(0);
                break;
            case gui_change::kPopWindow: {
                if (!top || top == currentScreen) {
                    changes.Delete(0);
                    break;
                }
                // Returning leaves this entry at the head, so the changes behind it wait too and
                // the test is made again on the next call.
                if (!top->ReadyForRelease()) return;
                activeControl = nullptr;
                group* popped = top;
                popped->ReleaseControls();
                changes.Delete(0);
                RunEnvironmentTrigger(popped, false);
                window* w = AsWindow(popped);
                // Read after OnClose has run, so it reflects whatever the handlers did to the
                // stack.
                group* below = w ? w->below : nullptr;
                // The OnClose handlers may have changed the stack; only unlink
                // the popped window if it is still the top.
                if (top == popped) {
                    top = below ? below : currentScreen;
                    if (w) w->below = nullptr;
                    if (top) AsScreen(top)->above = nullptr;
                }
                break;
            }
            case gui_change::kOpenWindow: {
                group* w = change.environment;
                changes.Delete(0);
                // A window already on the stack would be linked above itself.
                if (!top || IsOnStack(w)) break;
                // The environment below stays loaded and keeps being run, but its active and
                // hovered controls are sent idle, since the pointer now goes to the new window.
                SetActiveControl(nullptr);
                top->ClearSelected();
                AsScreen(top)->above = w;
                AsWindow(w)->below = top;
                AsScreen(w)->above = nullptr;
                top = w;
                // The window is linked and on top before its controls load, and they are loaded
                // before OnOpen, so the handler meets a fully open window.
                w->LoadControls(0);
                RunEnvironmentTrigger(w, true);
                break;
            }
            default:
                // An unknown kind is discarded; left at the head, it would block the queue.
                changes.Delete(0);
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// The frame

void gui::SetActiveControl(control* c) {
    // Setting the same control again does nothing, so its SetActive is not repeated.
    if (c == activeControl) return;
    control* old = activeControl;
    // The new value is stored before the old control's SetIdle, so code run from there already
    // sees the change.
    activeControl = c;
    if (old) old->SetIdle();
    if (c) c->SetActive();
}

void gui::Run() {
    if (!top) return;
    // A press is hit-tested where it was made: the pointer may have moved on
    // before this frame (a press and a move between two frames). For this
    // run the pointer stands where the press was; it is put back after.
    int pressX = 0, pressY = 0;
    const bool atPress = INPUT.PressPosition(IC_MOUSE1, &pressX, &pressY);
    const vertex pointer = VIDEO.pointer;
    if (atPress) VIDEO.pointer = VIDEO.ConvertCoord(pressX, pressY);
    RunControlsOfStack();
    if (atPress) VIDEO.pointer = pointer;
}

void gui::RunControlsOfStack() {
    // Remembered so that a control activated during this frame gets its first RunIfActive in the
    // next one, not right after its SetActive.
    control* remembered = activeControl;
    top->RunSelected(activeControl);
    window* w = AsWindow(top);
    // The hover search normally stops at the top window. With check_screen set, the screen beneath
    // is searched as well, while windows in between are not. When the screen itself is on top,
    // AsWindow gives null and it is not searched twice.
    if (w && w->checkScreen && currentScreen) currentScreen->RunSelected(activeControl);
    if (currentScreen) {
        currentScreen->RunControls(activeControl);
        // Windows under the top one still get their idle runs, so their animations and timers do
        // not stand still.
        for (group* e = AsScreen(currentScreen)->above; e; e = AsScreen(e)->above) e->RunControls(activeControl);
    }
    if (activeControl && activeControl == remembered) {
        control* c = activeControl;
        // False means the control has finished being active. The second test covers a RunIfActive
        // that has already made another control active or none, which must not be overwritten.
        if (!c->RunIfActive() && activeControl == c) {
            activeControl = nullptr;
            // A control released during its own run has no parts left to set idle.
            if (c->IsLoaded()) c->SetIdle();
        }
    }
}

namespace {

bool Drawable(const control* c) { return c->InDrawList() && !c->HasFlags(CF_DISABLED | CF_HIDDEN | CF_NOT_DRAWN); }

// The groups a window's controls are drawn from: the window and the child
// groups its controls embed, at any depth (bounded: deeper ones are left
// unclipped).
int GroupsOf(group* g, group** out, int count, int room) {
    // Fills out depth first and returns the new count, which the recursion passes along. A group
    // embedded by two controls is listed once.
    if (count >= room) return count;
    for (int i = 0; i < count; ++i)
        if (out[i] == g) return count;
    out[count++] = g;
    for (unsigned i = 0; i < g->controlCount; ++i)
        if (group* child = g->controls[i]->childGroup) count = GroupsOf(child, out, count, room);
    return count;
}

}  // namespace

control* gui::WindowFrame(group* w) {
    // The backdrop its controls lie on: the deepest drawn static with a box.
    control* frame = nullptr;
    for (unsigned i = 0; i < w->controlCount; ++i) {
        control* c = w->controls[i];
        area box;
        if (!Drawable(c) || !dynamic_cast<ctrl_static*>(c) || !part::Box(c->body, &box)) continue;
        // Lower depths are drawn first, so the smallest one lies at the back. The strict
        // comparison keeps the earlier control when two are equal.
        if (!frame || c->drawDepth < frame->drawDepth) frame = c;
    }
    return frame;
}

int gui::FrameClips(FrameClip* clips, int room) {
    int n = 0;
    // The view size is divided by below, so an unset or empty view yields no clips.
    if (!currentScreen || VIDEO.viewWidth <= 0 || VIDEO.viewHeight <= 0) return 0;
    for (group* w = AsScreen(currentScreen)->above; w && n < room; w = AsScreen(w)->above) {
        control* frame = WindowFrame(w);
        // A window whose frame stands fully open needs no clipping. A closed frame still does,
        // because the window's other controls may remain drawn until it is released.
        if (!frame || !(frame->state == CS_OPENING || frame->state == CS_CLOSING || frame->state == CS_CLOSED)) continue;
        area box;
        if (!part::DrawnBox(frame->body, &box)) continue;
        // View units to window pixels, through the viewport, outwards.
        const float sx = static_cast<float>(VIDEO.viewportWidth) / VIDEO.viewWidth;
        const float sy = static_cast<float>(VIDEO.viewportHeight) / VIDEO.viewHeight;
        // View coordinates have their origin in the centre. With a view 800 wide and a viewport
        // 1600 wide, sx is 2: a box from -100 to 100 becomes (300 * 2) to (500 * 2), that is
        // pixels 600 to 1000 plus the viewport's offset, and the width is 400.
        const int x0 = VIDEO.viewportX + static_cast<int>(std::floor((box.min.x + VIDEO.viewWidth / 2) * sx));
        const int x1 = VIDEO.viewportX + static_cast<int>(std::ceil((box.max.x + VIDEO.viewWidth / 2) * sx));
        const int y0 = VIDEO.viewportY + static_cast<int>(std::floor((box.min.y + VIDEO.viewHeight / 2) * sy));
        const int y1 = VIDEO.viewportY + static_cast<int>(std::ceil((box.max.y + VIDEO.viewHeight / 2) * sy));
        FrameClip& clip = clips[n++];
        clip.frame = frame;
        clip.rect[0] = x0;
        clip.rect[1] = y0;
        clip.rect[2] = x1 > x0 ? x1 - x0 : 0;
        clip.rect[3] = y1 > y0 ? y1 - y0 : 0;
        clip.groupCount = GroupsOf(w, clip.groups, 0, FrameClip::kRoom);
    }
    return n;
}

void gui::Draw() {
    draw::Backend& d = draw::Current();
    d.SetColor(1, 1, 1, 1);
    // While a window's frame opens or closes, the window's other controls
    // are drawn inside the frame as it stands, never full size around it.
    FrameClip clips[kMaxClippedWindows];
    const int clipCount = FrameClips(clips, kMaxClippedWindows);
    const FrameClip* current = nullptr;
    for (dnode<control*>* n = drawList.head.next; n != &drawList.tail;) {
        // Read before the control draws, so the loop can go on even if Draw takes this control out
        // of the list.
        dnode<control*>* next = n->next;
        control* c = n->value;
        if (!c->HasFlags(CF_DISABLED | CF_HIDDEN | CF_NOT_DRAWN)) {
            const FrameClip* want = nullptr;
            for (int k = 0; k < clipCount && !want; ++k) {
                // The frame is not clipped to itself, and the break also ends the search through
                // the other windows for it.
                if (clips[k].frame == c) break;
                for (int g = 0; g < clips[k].groupCount && !want; ++g)
                    if (clips[k].groups[g] == c->parentGroup) want = &clips[k];
            }
            // The scissor is touched only when the wanted clip differs from the one in force, so
            // neighbours of the same window share one setting.
            if (want != current) {
                if (want)
                    d.SetScissor(true, want->rect[0], want->rect[1], want->rect[2], want->rect[3]);
                else
                    d.SetScissor(false, 0, 0, 0, 0);
                current = want;
            }
            c->Draw();
        }
        n = next;
    }
    // The last control drawn may have been clipped; the scissor must not stay on for whatever is
    // drawn next.
    if (current) d.SetScissor(false, 0, 0, 0, 0);
    // Changes wait until the walk over the draw list is over, because they add and remove its
    // nodes. Controls opened here are first drawn in the next frame.
    ExecuteChange();
}

void gui::AddToDrawList(control* c) {
    if (!c || c->drawNode) return;
    // The depth is fixed on entry; moving a control later does not sort it again until it leaves
    // the list and returns.
    float depth = c->pos.z + c->groupOffset.z;
    dnode<control*>* before = drawList.head.next;
    while (before != &drawList.tail && before->value->drawDepth <= depth) before = before->next;
    // The new node goes in front of the first deeper-valued one, after those of equal depth.
    // Adding 2 to the depths 1, 2, 3 puts it behind the existing 2, so equal controls draw in the
    // order they were loaded.
    dnode<control*>* n = before->NewNode();
    n->value = c;
    c->drawNode = n;
    c->drawDepth = depth;
}

// Called from the control's destructor, so that neither the draw list nor activeControl keeps a
// pointer to a deleted control.
void gui::Forget(control* c) {
    RemoveFromDrawList(c);
    if (c && activeControl == c) activeControl = nullptr;
}

// Records a problem that does not stop loading. The text is cut to the size of error and replaces
// the previous message.
void gui::NoteControlError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(error, sizeof(error), format, args);
    va_end(args);
}

void gui::RemoveFromDrawList(control* c) {
    if (!c || !c->drawNode) return;
    c->drawNode->Remove();
    // The null node marks the control as not listed: a second removal does nothing, and
    // AddToDrawList accepts it again.
    c->drawNode = nullptr;
}
