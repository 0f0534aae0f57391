// The dialog service's implementations (the toolkit one and the fake).
// Nothing outside src/platform includes this header.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace plat {

struct DialogControlRecord {
    DialogRecord* dialog = nullptr;
    int id = 0;
    DialogControlKind kind = kControlOther;
    int maximum = 0;
    EditKeyFilterProc filter = nullptr;
    EditValidationProc validation = nullptr;
    void* editUser = nullptr;
    UserPaneDrawProc draw = nullptr;
    UserPaneHitProc hit = nullptr;
    UserPaneTrackProc track = nullptr;
    void* paneUser = nullptr;
    void* native = nullptr;  // the toolkit's widget
    // The fake's state of the control.
    std::string text;
    size_t selectionStart = 0, selectionEnd = 0;  // characters
    int value = 0;
    bool visible = true, enabled = true;
    std::vector<std::string> items;
    std::string font;
    int fontSize = 0;
};

struct DialogRecord {
    std::vector<std::unique_ptr<DialogControlRecord>> controls;
    std::vector<std::pair<DialogControlRecord*, uint32_t>> commands;  // buttons and their commands
    DialogHandlerProc handler = nullptr;
    void* userData = nullptr;
    uint32_t reference = 0;
    bool visible = false;
    bool modal = false;
    void* native = nullptr;   // the toolkit's window
    void* builder = nullptr;  // the toolkit's builder
    std::vector<unsigned> pendingSources;
    DialogControlRecord* focus = nullptr;  // fake
    bool disposing = false;
    bool disposeAfterModal = false;
};

// Everything but Build does nothing unless an implementation says otherwise.
class DialogBackend {
public:
    virtual ~DialogBackend() {}
    // Fills the dialog's controls; false with the status.
    virtual bool Build(const char* path, const char* window, DialogRecord& dialog, Status& status) = 0;
    virtual void Dispose(DialogRecord& dialog) {}
    virtual void RunModal(DialogRecord& dialog) {}
    virtual void QuitModal(DialogRecord& dialog) {}
    virtual void Show(DialogRecord& dialog, bool visible) {}
    virtual void Process(double seconds) {}
    virtual void CloseBox(DialogRecord& dialog) {}
    virtual DialogControlRecord* Focused(DialogRecord& dialog) { return nullptr; }
    virtual void FocusNext(DialogRecord& dialog) {}
    virtual void PostAdvance(DialogControlRecord& control) {}

    virtual int Value(DialogControlRecord& c) { return 0; }
    virtual void SetValue(DialogControlRecord& c, int value) {}
    virtual void SetMaximum(DialogControlRecord& c, int maximum) {}
    virtual void SetVisible(DialogControlRecord& c, bool on) {}
    virtual void SetEnabled(DialogControlRecord& c, bool on) {}
    virtual std::string Text(DialogControlRecord& c) { return std::string(); }
    virtual size_t TextLength(DialogControlRecord& c) { return 0; }
    virtual void SetText(DialogControlRecord& c, const char* text) {}
    virtual void SetFont(DialogControlRecord& c, const char* family, int size) {}
    virtual void Focus(DialogControlRecord& c) {}
    virtual size_t SelectionLength(DialogControlRecord& c) { return 0; }
    virtual void Select(DialogControlRecord& c, size_t from, size_t to) {}
    virtual void DeleteSelection(DialogControlRecord& c) {}
    virtual void Paste(DialogControlRecord& c, const char* text) {}
    virtual void Beep() {}
    virtual int ItemCount(DialogControlRecord& c) { return 0; }
    virtual std::string ItemText(DialogControlRecord& c, int n) { return std::string(); }
    virtual void PaneProcsChanged(DialogControlRecord& c) {}
    virtual Rect Bounds(DialogControlRecord& c) { return Rect(); }
};

// Shared by both implementations (inline: the toolkit's module is loaded
// on its own and links none of the platform library).

// Passes an event to the dialog's handler (kEventNotHandledErr without one).
inline Status DispatchDialogEvent(DialogRecord& dialog, const DialogEvent& event) {
    if (!dialog.handler) return kEventNotHandledErr;
    return dialog.handler(&dialog, event, dialog.userData);
}

// The control kind of a toolkit class name ("GtkEntry" ...).
inline DialogControlKind DialogControlKindOfClass(const char* c) {
    if (!c) return kControlOther;
    static const struct {
        const char* name;
        DialogControlKind kind;
    } kinds[] = {
        {"GtkEntry", kControlEditText},       {"GtkSearchEntry", kControlEditText},
        {"GtkTextView", kControlTextView},    {"GtkButton", kControlButton},
        {"GtkToggleButton", kControlCheckBox}, {"GtkCheckButton", kControlCheckBox},
        {"GtkRadioButton", kControlCheckBox}, {"GtkComboBoxText", kControlPopup},
        {"GtkComboBox", kControlPopup},       {"GtkScale", kControlValue},
        {"GtkSpinButton", kControlEditText},  {"GtkProgressBar", kControlValue},
        {"GtkLevelBar", kControlValue},       {"GtkLabel", kControlLabel},
        {"GtkDrawingArea", kControlUserPane},
    };
    for (const auto& k : kinds)
        if (strcmp(k.name, c) == 0) return k.kind;
    return kControlOther;
}

// The numeric id of an object id "Item-<n>"; false for any other id.
inline bool ParseDialogItemID(const char* objectID, int& id) {
    if (!objectID || strncmp(objectID, "Item-", 5) != 0) return false;
    const char* digits = objectID + 5;
    if (*digits == 0 || strlen(digits) > 9) return false;
    for (const char* p = digits; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    id = atoi(digits);
    return true;
}

// The command of a widget name "Command-<code>"; false for any other name.
inline bool ParseDialogCommand(const char* name, uint32_t& command) {
    if (!name || strncmp(name, "Command-", 8) != 0) return false;
    const char* code = name + 8;
    size_t n = strlen(code);
    if (n == 0 || n > 4) return false;
    command = 0;
    for (size_t i = 0; i < 4; ++i) command = (command << 8) | static_cast<uint8_t>(i < n ? code[i] : ' ');
    return true;
}

// The toolkit's dialogs, from the module loaded on first use (null when
// it cannot be loaded: every dialog then fails to build).
DialogBackend* LoadToolkitDialogs();
DialogBackend* MakeFakeDialogs();
// The module's entry point.
extern "C" typedef DialogBackend* (*MakeToolkitDialogsProc)();

}  // namespace plat
