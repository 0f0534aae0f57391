/*
 * Builds dialog windows from interface files, runs them and reaches their controls by id. The
 * handlers given to the platform are shared functions, so the maps below hold what belongs to one
 * window or control, and each handler looks up its own entry. A window is built, its controls are
 * filled and hooked, it is run, and ReleaseWindow ends its life. Commands arrive in
 * HandleStandardEvents, which ends the modal run or asks the window's callback.
 */
#include "host/MacBuilder.h"

#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "host/MacResources.h"
#include "platform/display.h"
#include "platform/events.h"

using namespace plat;

namespace {

// Each built window's callback.
std::map<DialogWindowRef, BuilderProcPtr> sBuilderProcs;
// A null hook may be stored here for a field that only has a length limit. Entries stay until
// ReleaseWindow removes them.
std::map<ControlRef, EditTextHookProc> sEditHooks;
std::map<ControlRef, std::pair<UserPaneDrawProcPtr, UserPaneTrackProcPtr>> sPaneProcs;

// Null means either an unknown window or one built without a callback; callers treat both alike.
BuilderProcPtr CallbackOf(DialogWindowRef w) {
    auto it = sBuilderProcs.find(w);
    return it == sBuilderProcs.end() ? nullptr : it->second;
}

Status HandleStandardEvents(DialogRef window, const DialogEvent& event, void*) {
    switch (event.kind) {
        case kDialogCloseBox:
            if (BuilderProcPtr proc = CallbackOf(window)) proc(window, MacBuilder::kCommandClose);
            return kNoErr;  // handled either way: the window stays
        case kDialogCommand:
            // OK and cancel end the run without asking the callback. The command is stored in the
            // window before the quit, so it is in place when the loop ends.
            if (event.command == MacBuilder::kCommandOK || event.command == MacBuilder::kCommandCancel) {
                SetDialogReference(window, event.command);
                QuitDialogModal(window);
                return kNoErr;
            }
            // A callback that returns false leaves the command unhandled, as if there were no
            // callback.
            if (BuilderProcPtr proc = CallbackOf(window))
                if (proc(window, event.command)) return kNoErr;
            return kEventNotHandledErr;
        case kDialogAdvanceFocus:
            // Answers the event that EditKeyFilter posts when a field fills up.
            FocusNextDialogControl(ControlDialog(event.control));
            return kEventNotHandledErr;
    }
    return kEventNotHandledErr;
}

// These keys add no character to the text; without this exemption a backspace (8) in a full field
// would be blocked like a letter.
bool IsControlKey(uint32_t c) { return c == 8 || c == 9 || (c >= 28 && c <= 31) || c == 127; }

bool EditKeyFilter(ControlRef control, uint32_t character, uint32_t modifiers, void*) {
    auto hook = sEditHooks.find(control);
    // The hook runs before the limit is looked at, so it also sees control keys, command shortcuts
    // and keys in fields without a limit.
    if (hook != sEditHooks.end() && hook->second && hook->second(control, character)) return true;
    long maximum = GetDialogControlMaximum(control);
    if (maximum <= 0 || (modifiers & kCmdKey)) return false;
    if (IsControlKey(character)) return false;
    // The typed character replaces the selection. With a maximum of 5, a text of 5 with 2 selected
    // gives 4 and passes, a text of 4 with none selected gives 5 and fills the field, and a text
    // of 5 with none selected gives 6 and is blocked.
    long after = static_cast<long>(GetDialogControlTextLength(control)) -
                 static_cast<long>(GetEditSelectionLength(control)) + 1;
    if (after == maximum) {
        // The field is full once this key is in: the focus moves on.
        PostDialogAdvanceFocus(control);
        // The key is let through to this field; the focus change was only posted, so it does not
        // take the character with it.
        return false;
    }
    if (after > maximum) {
        DialogBeep();
        return true;
    }
    return false;
}

// After a paste or any other change: a text past the limit is cut to it.
void EditValidation(ControlRef control, void*) {
    long maximum = GetDialogControlMaximum(control);
    if (maximum <= 0 || static_cast<long>(GetDialogControlTextLength(control)) <= maximum) return;
    // Selects from the limit to the end and deletes that part: with a maximum of 3, "abcde"
    // becomes "abc".
    SelectEditText(control, static_cast<size_t>(maximum), static_cast<size_t>(-1));
    DeleteEditSelection(control);
}

void PaneDraw(DialogControlRef control, void*) {
    auto it = sPaneProcs.find(control);
    if (it != sPaneProcs.end() && it->second.first) it->second.first(control, 0);
}

int PaneHit(DialogControlRef control, Point where, void*) {
    Rect b = GetDialogControlBounds(control);
    // The point is relative to the pane, so a pane 100 wide accepts 0 to 99 across.
    return where.h >= 0 && where.v >= 0 && where.h < b.Width() && where.v < b.Height() ? 1 : 0;
}

void PaneTrack(DialogControlRef control, Point where, void*) {
    auto it = sPaneProcs.find(control);
    // The part number returned by the tracking procedure is not used.
    if (it != sPaneProcs.end() && it->second.second) it->second.second(control, where);
}

// The name becomes part of a path, so one containing a slash is refused and the file is looked for
// directly in the resources folder.
bool PlainName(const char* name) { return name && *name && !strchr(name, '/') && strcmp(name, "..") != 0; }

}  // namespace

namespace MacBuilder {

DialogWindowRef BuildWindow(const char* windowName, const char* nibName, bool installHandlers,
                            BuilderProcPtr callback) {
    if (!nibName) nibName = "Localized";
    if (!windowName || !*windowName || !PlainName(nibName)) return nullptr;
    std::string path = MacResources::ResourceFolder() + "/" + nibName + ".ui";
    DialogWindowRef window = BuildDialog(path.c_str(), windowName, nullptr);
    // Without the handlers, nothing here ends a modal run on OK or cancel, and the callback is not
    // kept.
    if (window && installHandlers) {
        SetDialogHandler(window, HandleStandardEvents, nullptr);
        sBuilderProcs[window] = callback;
    }
    return window;
}

uint32_t RunModalWindow(DialogWindowRef window) {
    if (!window) return 0;
    plat::SetCursor(kArrowCursor);
    return RunDialogModal(window);
}

void ReleaseWindow(DialogWindowRef window) {
    if (!window) return;
    // The entries are found by asking each control for its window, so this has to come before the
    // window is disposed of. erase returns the next entry, which keeps the loop valid while it
    // removes.
    for (auto it = sEditHooks.begin(); it != sEditHooks.end();)
        it = ControlDialog(it->first) == window ? sEditHooks.erase(it) : std::next(it);
    for (auto it = sPaneProcs.begin(); it != sPaneProcs.end();)
        it = ControlDialog(it->first) == window ? sPaneProcs.erase(it) : std::next(it);
    sBuilderProcs.erase(window);
    DisposeDialog(window);
}

ControlRef GetControlRef(DialogWindowRef window, int id) { return FindDialogControl(window, id); }

int16_t GetControlValue(DialogWindowRef window, int id) {
    ControlRef c = GetControlRef(window, id);
    // The value is cut to 16 bits, so only -32768 to 32767 come through unchanged.
    return c ? static_cast<int16_t>(GetDialogControlValue(c)) : 0;
}

void SetControlValue(DialogWindowRef window, int id, int16_t value) {
    if (ControlRef c = GetControlRef(window, id)) SetDialogControlValue(c, value);
}

void SetControlMaximum(DialogWindowRef window, int id, int16_t maximum) {
    // For a field set up by SetEditTextHook this maximum is also its length limit, which the key
    // filter reads afresh at each key.
    if (ControlRef c = GetControlRef(window, id)) SetDialogControlMaximum(c, maximum);
}

void SetControlVisible(DialogWindowRef window, int id, bool on) {
    if (ControlRef c = GetControlRef(window, id)) SetDialogControlVisible(c, on);
}

void SetControlEnabled(DialogWindowRef window, int id, bool on) {
    if (ControlRef c = GetControlRef(window, id)) SetDialogControlEnabled(c, on);
}

void GetControlText(DialogWindowRef window, int id, size_t size, char* text) {
    if (!text || size == 0) return;
    text[0] = 0;
    if (ControlRef c = GetControlRef(window, id)) GetDialogControlText(c, text, size);
}

void SetControlText(DialogWindowRef window, int id, const char* text) {
    if (ControlRef c = GetControlRef(window, id)) SetDialogControlText(c, text);
}

void SetControlFontStyle(DialogWindowRef window, int id, const char* font, int size) {
    if (ControlRef c = GetControlRef(window, id)) SetDialogControlFont(c, font, size);
}

void SetControlFocus(DialogWindowRef window, int id) {
    ControlRef c = GetControlRef(window, id);
    if (c && GetDialogControlKind(c) == kControlEditText) FocusDialogControl(c);
}

ControlRef GetPopupMenuControlMenu(DialogWindowRef window, int id) {
    ControlRef c = GetControlRef(window, id);
    return c && GetDialogControlKind(c) == kControlPopup ? c : nullptr;
}

void GetPopupMenuControlValueText(DialogWindowRef window, int id, char* text, size_t size) {
    if (!text || size == 0) return;
    text[0] = 0;
    ControlRef menu = GetPopupMenuControlMenu(window, id);
    // The control's value serves as the number of the chosen item.
    if (menu) GetPopupItemText(menu, GetDialogControlValue(menu), text, size);
}

void SetupPopupMenuControl(DialogWindowRef window, int id) {
    // The items carry no check marks here; the maximum is the item count.
    if (ControlRef menu = GetPopupMenuControlMenu(window, id))
        SetDialogControlMaximum(menu, GetPopupItemCount(menu));
}

void SetupUserPaneControl(DialogWindowRef window, int id, UserPaneDrawProcPtr draw, UserPaneTrackProcPtr track) {
    ControlRef c = GetControlRef(window, id);
    if (!c || GetDialogControlKind(c) != kControlUserPane) return;
    // A second call for the same pane replaces both procedures. The pair is stored first so that
    // PaneDraw can find it once it is installed.
    sPaneProcs[c] = std::make_pair(draw, track);
    // Without a tracking procedure no hit test is installed either.
    SetUserPaneProcs(c, PaneDraw, track ? PaneHit : nullptr, track ? PaneTrack : nullptr, nullptr);
}

void SetEditTextHook(DialogWindowRef window, int id, EditTextHookProc hook, int maxLength) {
    ControlRef c = GetControlRef(window, id);
    if (!c || GetDialogControlKind(c) != kControlEditText) return;
    sEditHooks[c] = hook;
    SetEditHooks(c, EditKeyFilter, EditValidation, nullptr);
    // Zero or a negative length is stored as 0, which the filter and the validation take as no
    // limit. The maximum has to be set before the validation below, which reads it from the
    // control.
    SetDialogControlMaximum(c, maxLength > 0 ? maxLength : 0);
    EditValidation(c, nullptr);  // a text already past the new limit
}

ControlRef GetTextObject(DialogWindowRef window, int id) {
    ControlRef c = GetControlRef(window, id);
    return c && GetDialogControlKind(c) == kControlTextView ? c : nullptr;
}

void SetTextObjectFontStyle(DialogWindowRef window, int id, const char* font, int size) {
    if (ControlRef text = GetTextObject(window, id)) SetDialogControlFont(text, font, size);
}

}  // namespace MacBuilder
