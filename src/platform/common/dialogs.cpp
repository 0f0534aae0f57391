// The dialog service: argument checks and the shared parts; the toolkit's
// work is in gtk/ (fake/ for tests).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/dialogs_backend.h"
#include "platform/modules.h"
#include "platform/platform.h"

namespace plat {

namespace {

// Checks the arguments of dialog calls and hands the toolkit work to a DialogBackend, either the
// fake one or the one from the loadable module, which is made on first use and kept in these
// pointers. Handlers, references and the modal flags live in the dialog and control records, which
// both sides use. BuildDialog creates a record and DisposeDialog ends it, except that a dialog in
// a modal run is freed only when RunDialogModal is done with it. A null dialog or control is
// ignored or answered with a neutral value.
std::unique_ptr<DialogBackend> sGtk, sFake;
int sBeeps = 0;

// Without the toolkit's module no dialog can be built.
class NoDialogs : public DialogBackend {
public:
    // Failing here makes BuildDialog delete its record and return null with kFnfErr.
    bool Build(const char*, const char*, DialogRecord&, Status& status) override {
        status = kFnfErr;
        return false;
    }
};

const char kModuleName[] = "libzantrio_dialogs_gtk.so";

}  // namespace

// Loaded only now, so that a program which shows no dialog never maps the
// toolkit's libraries. Beside the executable first, then in the build tree.
DialogBackend* LoadToolkitDialogs() {
    // After a success the module stays open, because the backend's code lives in it.
    if (void* module = OpenPlatformModule(kModuleName)) {
        MakeToolkitDialogsProc make =
            reinterpret_cast<MakeToolkitDialogsProc>(dlsym(module, "ZantrioMakeToolkitDialogs"));
        // A missing symbol and a factory that returns null end the same way: the module is closed
        // and the NoDialogs object is used.
        if (DialogBackend* b = make ? make() : nullptr) return b;
        dlclose(module);
    }
    fprintf(stderr, "Dialogs are not available: %s cannot be loaded.\n", kModuleName);
    // Dialogs() keeps this object like a real backend, so it does not try the load again on each
    // call.
    return new NoDialogs();
}

namespace {

// The fake backend's dialogs are the fake ones; made on first use, so the
// toolkit is not loaded by a program that shows no dialog.
DialogBackend& Dialogs() {
    if (CurrentBackendKind() == kBackendFake) {
        if (!sFake) sFake.reset(MakeFakeDialogs());
        return *sFake;
    }
    if (!sGtk) sGtk.reset(LoadToolkitDialogs());
    return *sGtk;
}

// Cuts the text to size - 1 bytes and terminates it: "Cancel" into a buffer of 5 gives "Canc". A
// null or zero-sized buffer is left alone.
void Copy(const std::string& from, char* text, size_t size) {
    if (!text || size == 0) return;
    size_t n = from.size() < size - 1 ? from.size() : size - 1;
    memcpy(text, from.data(), n);
    text[n] = 0;
}

}  // namespace

DialogRef BuildDialog(const char* path, const char* window, Status* status) {
    // This value stands when path or window is null or empty; the backend is then not even loaded.
    // A failing Build may replace it with its own status.
    Status s = kParamErr;
    DialogRecord* d = nullptr;
    if (path && window && *path && *window) {
        d = new DialogRecord();
        if (!Dialogs().Build(path, window, *d, s)) {
            delete d;
            d = nullptr;
        } else {
            s = kNoErr;
        }
    }
    if (status) *status = s;
    return d;
}

void DisposeDialog(DialogRef d) {
    if (!d || d->disposing) return;
    // RunDialogModal still reads the record after the backend's RunModal returns, so deleting it
    // here would leave a dangling pointer. Ask the modal run to end and let RunDialogModal do the
    // disposal.
    if (d->modal) {
        d->disposeAfterModal = true;
        Dialogs().QuitModal(*d);
        return;
    }
    // Set before calling the backend, so that a nested DisposeDialog for the same record returns
    // at once instead of deleting it twice.
    d->disposing = true;
    Dialogs().Dispose(*d);
    delete d;
}

void SetDialogHandler(DialogRef d, DialogHandlerProc proc, void* userData) {
    if (!d) return;
    d->handler = proc;
    d->userData = userData;
}

// Returns the dialog's reference as it stands when the modal run ends. A null dialog, or one
// already modal, gives 0 without running.
uint32_t RunDialogModal(DialogRef d) {
    if (!d || d->modal) return 0;
    Dialogs().RunModal(*d);
    // Read before the disposal below, which may free the record. That disposal relies on modal
    // being clear again by now; otherwise DisposeDialog would only defer once more.
    uint32_t reference = d->reference;
    if (d->disposeAfterModal) DisposeDialog(d);
    return reference;
}
void QuitDialogModal(DialogRef d) {
    if (d && d->modal) Dialogs().QuitModal(*d);
}
void ShowDialog(DialogRef d) {
    if (d) Dialogs().Show(*d, true);
}
void HideDialog(DialogRef d) {
    if (d) Dialogs().Show(*d, false);
}
bool IsDialogVisible(DialogRef d) { return d && d->visible; }
void ProcessDialogEvents(double seconds) { Dialogs().Process(seconds); }
void PressDialogCloseBox(DialogRef d) {
    if (d) Dialogs().CloseBox(*d);
}
void SetDialogReference(DialogRef d, uint32_t value) {
    if (d) d->reference = value;
}
uint32_t GetDialogReference(DialogRef d) { return d ? d->reference : 0; }

// With duplicate ids the first control in the list wins. The dialog keeps ownership, so the result
// must not be used after the dialog is disposed.
DialogControlRef FindDialogControl(DialogRef d, int id) {
    if (!d) return nullptr;
    for (auto& c : d->controls)
        if (c->id == id) return c.get();
    return nullptr;
}
DialogControlRef FocusedDialogControl(DialogRef d) { return d ? Dialogs().Focused(*d) : nullptr; }
DialogRef ControlDialog(DialogControlRef c) { return c ? c->dialog : nullptr; }
DialogControlKind GetDialogControlKind(DialogControlRef c) { return c ? c->kind : kControlOther; }
int GetDialogControlID(DialogControlRef c) { return c ? c->id : 0; }

int GetDialogControlValue(DialogControlRef c) { return c ? Dialogs().Value(*c) : 0; }
void SetDialogControlValue(DialogControlRef c, int value) {
    if (c) Dialogs().SetValue(*c, value);
}
int GetDialogControlMaximum(DialogControlRef c) { return c ? c->maximum : 0; }
void SetDialogControlMaximum(DialogControlRef c, int maximum) {
    if (!c) return;
    // Kept in the record as well, since GetDialogControlMaximum answers from there without asking
    // the backend.
    c->maximum = maximum;
    Dialogs().SetMaximum(*c, maximum);
}
void SetDialogControlVisible(DialogControlRef c, bool on) {
    if (c) Dialogs().SetVisible(*c, on);
}
void SetDialogControlEnabled(DialogControlRef c, bool on) {
    if (c) Dialogs().SetEnabled(*c, on);
}
void GetDialogControlText(DialogControlRef c, char* text, size_t size) {
    // A null control yields an empty string, so the caller's buffer is still terminated.
    Copy(c ? Dialogs().Text(*c) : std::string(), text, size);
}
size_t GetDialogControlTextLength(DialogControlRef c) { return c ? Dialogs().TextLength(*c) : 0; }
void SetDialogControlText(DialogControlRef c, const char* text) {
    if (c) Dialogs().SetText(*c, text ? text : "");
}
void SetDialogControlFont(DialogControlRef c, const char* family, int size) {
    if (c) Dialogs().SetFont(*c, family, size);
}
void FocusDialogControl(DialogControlRef c) {
    if (c) Dialogs().Focus(*c);
}
void FocusNextDialogControl(DialogRef d) {
    if (d) Dialogs().FocusNext(*d);
}

size_t GetEditSelectionLength(DialogControlRef c) { return c ? Dialogs().SelectionLength(*c) : 0; }
void SelectEditText(DialogControlRef c, size_t from, size_t to) {
    if (c) Dialogs().Select(*c, from, to);
}
void DeleteEditSelection(DialogControlRef c) {
    if (c) Dialogs().DeleteSelection(*c);
}
void PasteIntoEditField(DialogControlRef c, const char* text) {
    // Controls of other kinds are skipped here, so Paste is called for edit fields alone.
    if (c && text && c->kind == kControlEditText) Dialogs().Paste(*c, text);
}
void SetEditHooks(DialogControlRef c, EditKeyFilterProc filter, EditValidationProc validation, void* userData) {
    if (!c) return;
    c->filter = filter;
    c->validation = validation;
    c->editUser = userData;
}
void PostDialogAdvanceFocus(DialogControlRef c) {
    if (c) Dialogs().PostAdvance(*c);
}
void DialogBeep() {
    // Counted before the backend is called, so DialogBeepCount works the same with either backend.
    ++sBeeps;
    Dialogs().Beep();
}
int DialogBeepCount() { return sBeeps; }

int GetPopupItemCount(DialogControlRef c) { return c && c->kind == kControlPopup ? Dialogs().ItemCount(*c) : 0; }
void GetPopupItemText(DialogControlRef c, int n, char* text, size_t size) {
    std::string item;
    // Items are numbered from 1: a popup with three items accepts 1 to 3. Other numbers, and
    // controls that are not popups, give an empty text.
    if (c && c->kind == kControlPopup && n >= 1 && n <= Dialogs().ItemCount(*c)) item = Dialogs().ItemText(*c, n);
    Copy(item, text, size);
}

void SetUserPaneProcs(DialogControlRef c, UserPaneDrawProc draw, UserPaneHitProc hit, UserPaneTrackProc track,
                      void* userData) {
    if (!c) return;
    c->draw = draw;
    c->hit = hit;
    c->track = track;
    c->paneUser = userData;
    // Told last, so that the backend finds the new procs already in the record.
    Dialogs().PaneProcsChanged(*c);
}
Rect GetDialogControlBounds(DialogControlRef c) { return c ? Dialogs().Bounds(*c) : Rect(); }

}  // namespace plat
