// The fake dialogs: windows read from the same interface files with their
// controls' state held here; tests type, paste and click through
// fake_platform.h.
#include <strings.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include <cstring>

#include "platform/dialogs_backend.h"
#include "platform/fake/fake_platform.h"

namespace plat {
namespace {

// Builds dialogs from interface XML and keeps their state in plain records that the backend
// methods read and change directly. Walk turns the objects of a window into controls and command
// pairs, in document order. Focus moves are not sent when posted: PostAdvance queues the index of
// the control, and Deliver dispatches the queue later, from RunModal, Process or TypeIntoDialog. A
// modal loop is a single pass that calls the test's hook, delivers what was posted and ends.
void (*sModalHook)(DialogRef) = nullptr;
int sOpenModalLoops = 0;
std::vector<DialogRecord*> sDialogs;

// Looks only at direct children. Null means the property is absent, while an empty string means it
// is there without text; callers rely on the difference.
const char* Property(const TiXmlElement* object, const char* name) {
    for (const TiXmlElement* p = object->FirstChildElement("property"); p; p = p->NextSiblingElement("property"))
        if (p->Attribute("name") && strcmp(p->Attribute("name"), name) == 0) return p->GetText() ? p->GetText() : "";
    return nullptr;
}

// An absent property (null) counts as false.
bool IsTrue(const char* v) { return v && (strcasecmp(v, "true") == 0 || strcmp(v, "1") == 0 || strcasecmp(v, "yes") == 0); }

bool Focusable(const DialogControlRecord& c) {
    return c.visible && c.enabled &&
           (c.kind == kControlEditText || c.kind == kControlTextView || c.kind == kControlCheckBox ||
            c.kind == kControlPopup || c.kind == kControlButton);
}

// Recurses through nested containers, parent before children. The resulting order of d.controls is
// what FocusNext follows and what the queued indices refer to. An object with neither number nor
// command gets no control, but its children are still visited.
void Walk(const TiXmlElement* object, DialogRecord& d) {
    for (const TiXmlElement* child = object->FirstChildElement("child"); child;
         child = child->NextSiblingElement("child")) {
        const TiXmlElement* o = child->FirstChildElement("object");
        if (!o) continue;
        DialogControlRecord* control = nullptr;
        int id;
        if (ParseDialogItemID(o->Attribute("id"), id)) {
            d.controls.emplace_back(new DialogControlRecord());
            control = d.controls.back().get();
            control->dialog = &d;
            control->id = id;
            control->kind = DialogControlKindOfClass(o->Attribute("class"));
            const char* text = Property(o, "text");
            // The label is used only when there is no text property at all; an empty text wins
            // over it.
            if (!text) text = Property(o, "label");
            if (text) control->text = text;
            control->value = IsTrue(Property(o, "active")) ? 1 : 0;
            // Without the property the record keeps its own default, here and for enabled below.
            if (const char* v = Property(o, "visible")) control->visible = IsTrue(v);
            if (const char* v = Property(o, "sensitive")) control->enabled = IsTrue(v);
            if (const TiXmlElement* items = o->FirstChildElement("items"))
                for (const TiXmlElement* i = items->FirstChildElement("item"); i; i = i->NextSiblingElement("item"))
                    control->items.push_back(i->GetText() ? i->GetText() : "");
            if (control->kind == kControlPopup) {
                const char* active = Property(o, "active");
                // The file counts popup items from 0 and the control from 1: an active of 2
                // becomes 3, and 0 means no choice.
                control->value = active ? atoi(active) + 1 : 0;
            }
        }
        uint32_t command;
        if (ParseDialogCommand(Property(o, "name"), command)) {
            if (!control) {
                // A button with a command but no number still takes part.
                d.controls.emplace_back(new DialogControlRecord());
                control = d.controls.back().get();
                control->dialog = &d;
                control->id = -1;
                control->kind = DialogControlKindOfClass(o->Attribute("class"));
            }
            d.commands.push_back(std::make_pair(control, command));
        }
        Walk(o, d);
    }
}

void Deliver(DialogRecord& d) {
    std::vector<unsigned> pending;
    // Emptying the queue first means that a focus move posted by a handler waits for the next
    // Deliver and does not change the vector being looped over.
    pending.swap(d.pendingSources);
    for (unsigned index : pending) {
        if (index >= d.controls.size()) continue;
        DialogEvent e;
        e.kind = kDialogAdvanceFocus;
        e.control = d.controls[index].get();
        DispatchDialogEvent(d, e);
    }
}

// Puts text in place of the selection, whose ends may be in either order and may lie past the end
// of the text. With "hello" selected from 4 to 1, inserting "X" gives "hXo" and leaves the caret
// at 2.
void Replace(DialogControlRecord& c, const std::string& with) {
    size_t from = std::min(c.selectionStart, c.selectionEnd), to = std::max(c.selectionStart, c.selectionEnd);
    from = std::min(from, c.text.size());
    to = std::min(to, c.text.size());
    c.text.replace(from, to - from, with);
    c.selectionStart = c.selectionEnd = from + with.size();
}

void Changed(DialogControlRecord& c) {
    if (c.validation) c.validation(&c, c.editUser);
}

class FakeDialogs : public DialogBackend {
public:
    bool Build(const char* path, const char* window, DialogRecord& d, Status& status) override {
        TiXmlDocument doc;
        if (!doc.LoadFile(path)) {
            // Tells a file that could not be opened from one that opened but could not be parsed.
            status = doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE ? kFnfErr : kParamErr;
            return false;
        }
        const TiXmlElement* root = doc.RootElement();
        const TiXmlElement* found = nullptr;
        // Considers only objects directly under the root, and takes the first whose id matches and
        // whose class name contains "Window".
        for (const TiXmlElement* o = root ? root->FirstChildElement("object") : nullptr; o && !found;
             o = o->NextSiblingElement("object"))
            if (o->Attribute("id") && strcmp(o->Attribute("id"), window) == 0 && o->Attribute("class") &&
                strstr(o->Attribute("class"), "Window"))
                found = o;
        if (!found) {
            status = kFnfErr;
            return false;
        }
        Walk(found, d);
        // The list keeps the record's address, so Dispose must be called before the record is
        // destroyed.
        sDialogs.push_back(&d);
        return true;
    }
    void Dispose(DialogRecord& d) override { sDialogs.erase(std::remove(sDialogs.begin(), sDialogs.end(), &d), sDialogs.end()); }
    void RunModal(DialogRecord& d) override {
        d.visible = true;
        // Set before the hook runs, so that a QuitModal from the hook or from a delivered event is
        // still seen by the test below.
        d.modal = true;
        if (sModalHook) sModalHook(&d);
        Deliver(d);
        if (d.modal) ++sOpenModalLoops;  // nothing ended it: the fake stops anyway
        d.modal = false;
        d.visible = false;
    }
    void QuitModal(DialogRecord& d) override { d.modal = false; }
    void Show(DialogRecord& d, bool on) override { d.visible = on; }
    void Process(double) override {
        // Loops over a copy, because a handler that builds a dialog grows sDialogs and could
        // invalidate the iterators.
        for (DialogRecord* d : std::vector<DialogRecord*>(sDialogs)) Deliver(*d);
    }
    void CloseBox(DialogRecord& d) override {
        DialogEvent e;
        e.kind = kDialogCloseBox;
        DispatchDialogEvent(d, e);
    }
    DialogControlRecord* Focused(DialogRecord& d) override { return d.focus; }
    void FocusNext(DialogRecord& d) override {
        size_t n = d.controls.size(), start = n;
        for (size_t i = 0; i < n; ++i)
            if (d.controls[i].get() == d.focus) start = i;
        // Goes on from the focused control and wraps around, trying that control itself last. With
        // three controls and the focus on index 2, the order is 0, 1, 2. If none can take the
        // focus, it stays put.
        for (size_t k = 1; k <= n; ++k) {
            DialogControlRecord* c = d.controls[(start + k) % (n ? n : 1)].get();
            if (Focusable(*c)) {
                Focus(*c);
                return;
            }
        }
    }
    void PostAdvance(DialogControlRecord& c) override {
        for (size_t i = 0; i < c.dialog->controls.size(); ++i)
            if (c.dialog->controls[i].get() == &c) c.dialog->pendingSources.push_back(static_cast<unsigned>(i));
    }
    int Value(DialogControlRecord& c) override { return c.value; }
    void SetValue(DialogControlRecord& c, int v) override { c.value = v; }
    void SetMaximum(DialogControlRecord&, int) override {}
    void SetVisible(DialogControlRecord& c, bool on) override { c.visible = on; }
    void SetEnabled(DialogControlRecord& c, bool on) override { c.enabled = on; }
    std::string Text(DialogControlRecord& c) override { return c.text; }
    size_t TextLength(DialogControlRecord& c) override { return c.text.size(); }
    // Works on any kind of control and puts the caret at the end. The key filter is not asked, but
    // an edit field still runs its validation.
    void SetText(DialogControlRecord& c, const char* text) override {
        c.text = text;
        c.selectionStart = c.selectionEnd = c.text.size();
        if (c.kind == kControlEditText) Changed(c);
    }
    void SetFont(DialogControlRecord& c, const char* family, int size) override {
        // A null family or a size of 0 or less keeps the present setting.
        if (family) c.font = family;
        if (size > 0) c.fontSize = size;
    }
    void Focus(DialogControlRecord& c) override {
        c.dialog->focus = &c;
        // Focusing an edit field selects its text, as the toolkit does.
        if (c.kind == kControlEditText) {
            c.selectionStart = 0;
            c.selectionEnd = c.text.size();
        }
    }
    size_t SelectionLength(DialogControlRecord& c) override {
        return c.selectionEnd > c.selectionStart ? c.selectionEnd - c.selectionStart : c.selectionStart - c.selectionEnd;
    }
    void Select(DialogControlRecord& c, size_t from, size_t to) override {
        c.selectionStart = std::min(from, c.text.size());
        c.selectionEnd = std::min(to, c.text.size());
    }
    void DeleteSelection(DialogControlRecord& c) override {
        // With nothing selected the text does not change, so validation is not run.
        if (SelectionLength(c) == 0) return;
        Replace(c, "");
        Changed(c);
    }
    // Pasted text skips the key filter, which leaves validation as the one check on it.
    void Paste(DialogControlRecord& c, const char* text) override {
        Replace(c, text);
        Changed(c);
    }
    void Beep() override {}
    int ItemCount(DialogControlRecord& c) override { return static_cast<int>(c.items.size()); }
    // Items are numbered from 1, so n must lie between 1 and ItemCount.
    std::string ItemText(DialogControlRecord& c, int n) override { return c.items[static_cast<size_t>(n - 1)]; }
    void PaneProcsChanged(DialogControlRecord&) override {}
    Rect Bounds(DialogControlRecord&) override { return Rect(); }
};

}  // namespace

DialogBackend* MakeFakeDialogs() { return new FakeDialogs(); }

namespace fake {

void SetDialogModalHook(void (*hook)(DialogRef)) { sModalHook = hook; }
int OpenModalLoops() { return sOpenModalLoops; }

void TypeIntoDialog(DialogControlRef c, uint32_t character, uint32_t modifiers) {
    if (!c) return;
    DialogRecord& d = *c->dialog;
    // A filter that returns true has consumed the key, so the text stays as it is. Focus moves
    // that the filter posted must still be delivered.
    if (c->filter && c->filter(c, character, modifiers, c->editUser)) {
        Deliver(d);
        return;
    }
    if (c->kind == kControlEditText) {
        if (character == 8) {
            // With no selection, stretches it back by one character for Replace to remove: "abc"
            // with the caret at 3 becomes "ab" with the caret at 2. At position 0 nothing is
            // removed, yet validation still runs.
            if (c->selectionStart == c->selectionEnd && c->selectionStart > 0) --c->selectionStart;
            Replace(*c, "");
            Changed(*c);
        } else if (character >= 32 && character < 127) {
            // Only printable ASCII gets here; other characters change nothing and skip validation.
            Replace(*c, std::string(1, static_cast<char>(character)));
            Changed(*c);
        }
    }
    Deliver(d);
}

// The event is sent even when no control has the command, and if several do, the last one is named
// as its source. Focus moves posted by the handler wait for the next Deliver.
void ClickDialogButton(DialogRef d, uint32_t command) {
    if (!d) return;
    DialogEvent e;
    e.kind = kDialogCommand;
    e.command = command;
    for (auto& c : d->commands)
        if (c.second == command) e.control = c.first;
    DispatchDialogEvent(*d, e);
}

}  // namespace fake
}  // namespace plat
