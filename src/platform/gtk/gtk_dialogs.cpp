// Dialog windows on GTK 3, built from GtkBuilder interface files. This is a
// module of its own (libzantrio_dialogs_gtk.so), loaded the first time a
// dialog is built, so the game's start-up never loads the toolkit.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/dialogs_backend.h"
#include "platform/events.h"

namespace plat {
namespace {

GtkWidget* Widget(DialogControlRecord& c) { return static_cast<GtkWidget*>(c.native); }
// Both casts rely on Build having stored a widget of the right type in `native`; after Dispose the
// dialog's pointer is null.
GtkWindow* Window(DialogRecord& d) { return static_cast<GtkWindow*>(d.native); }

// The host's character of a key: the control keys by their codes, else the
// key's Unicode character; 0 for a key without one (a modifier alone).
uint32_t KeyCharacter(guint keyval) {
    // Keypad variants fold into the main keys, and Shift+Tab, which arrives as ISO_Left_Tab, gives
    // 9 like plain Tab; the shift shows in the modifiers alone.
    switch (keyval) {
        case GDK_KEY_BackSpace: return 8;
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_KP_Tab: return 9;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: return 13;
        case GDK_KEY_Escape: return 27;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left: return 28;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right: return 29;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up: return 30;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down: return 31;
        case GDK_KEY_Home: return 1;
        case GDK_KEY_End: return 4;
        case GDK_KEY_Page_Up: return 11;
        case GDK_KEY_Page_Down: return 12;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete: return 127;
        default: return gdk_keyval_to_unicode(keyval);
    }
}

// Translates GDK's state mask bit by bit. Ctrl+Shift gives kCmdKey | kShiftKey; state bits not
// tested here, such as pressed mouse buttons, are dropped.
uint32_t Modifiers(guint state) {
    uint32_t bits = 0;
    if (state & GDK_CONTROL_MASK) bits |= kCmdKey;  // the command key here
    if (state & GDK_SHIFT_MASK) bits |= kShiftKey;
    if (state & GDK_MOD1_MASK) bits |= kOptionKey;
    if (state & GDK_LOCK_MASK) bits |= kCapsLockKey;
    return bits;
}

// The return value decides who gets the key. TRUE stops the signal, so the entry never sees a key
// the filter took; FALSE lets the entry handle it as usual. Modifiers pressed alone never reach
// the filter.
gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    DialogControlRecord* c = static_cast<DialogControlRecord*>(data);
    if (!c->filter) return FALSE;
    uint32_t character = KeyCharacter(event->keyval);
    if (character == 0) return FALSE;
    return c->filter(c, character, Modifiers(event->state), c->editUser) ? TRUE : FALSE;
}

// GTK emits "changed" for edits made by the program as well as by typing, so SetText on an entry
// can also run the validation callback. A callback that changes the text will therefore re-enter
// here.
void OnChanged(GtkEditable*, gpointer data) {
    DialogControlRecord* c = static_cast<DialogControlRecord*>(data);
    if (c->validation) c->validation(c, c->editUser);
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    DialogRecord* d = static_cast<DialogRecord*>(data);
    DialogEvent e;
    e.kind = kDialogCloseBox;
    DispatchDialogEvent(*d, e);
    return TRUE;  // the close box never closes the window by itself
}

// What a clicked button needs to report its command. The signal connection owns it, and `control`
// is null for a button that has a command but no item ID.
struct CommandLink {
    DialogRecord* dialog;
    DialogControlRecord* control;
    uint32_t command;
};

void OnClicked(GtkButton*, gpointer data) {
    CommandLink* link = static_cast<CommandLink*>(data);
    DialogEvent e;
    e.kind = kDialogCommand;
    e.command = link->command;
    e.control = link->control;
    DispatchDialogEvent(*link->dialog, e);
}

// GLib calls this when the "clicked" handler is disconnected, which destroying the button brings
// about, so the link lives exactly as long as its handler.
void FreeLink(gpointer data, GClosure*) { delete static_cast<CommandLink*>(data); }

// The callback gets the control and its user pointer but not the cairo context. FALSE lets other
// draw handlers run.
gboolean OnDraw(GtkWidget*, cairo_t*, gpointer data) {
    DialogControlRecord* c = static_cast<DialogControlRecord*>(data);
    if (c->draw) c->draw(c, c->paneUser);
    return FALSE;
}

// The point is relative to the pane's own window, with fractions cut off. A hit result of 0 counts
// as a miss and leaves the press to other widgets; anything else starts tracking and consumes it.
gboolean OnPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    DialogControlRecord* c = static_cast<DialogControlRecord*>(data);
    Point where;
    where.h = static_cast<int16_t>(event->x);
    where.v = static_cast<int16_t>(event->y);
    if (!c->hit || c->hit(c, where, c->paneUser) == 0) return FALSE;
    if (c->track) c->track(c, where, c->paneUser);
    return TRUE;
}

// The order of tests follows GTK's inheritance. A check box is also a GtkButton, so the toggle
// test must come first. A spin button is a GtkEntry and so counts as edit text, although Value and
// SetValue treat it as a number.
DialogControlKind KindOf(GObject* o) {
    if (GTK_IS_ENTRY(o)) return kControlEditText;
    if (GTK_IS_TEXT_VIEW(o)) return kControlTextView;
    if (GTK_IS_COMBO_BOX(o)) return kControlPopup;
    if (GTK_IS_TOGGLE_BUTTON(o)) return kControlCheckBox;
    if (GTK_IS_BUTTON(o)) return kControlButton;
    if (GTK_IS_RANGE(o) || GTK_IS_PROGRESS_BAR(o) || GTK_IS_LEVEL_BAR(o)) return kControlValue;
    if (GTK_IS_LABEL(o)) return kControlLabel;
    if (GTK_IS_DRAWING_AREA(o)) return kControlUserPane;
    return kControlOther;
}

// A focus advance waiting in the idle queue. It carries its own source id so that OnAdvance can
// strike it from the dialog's pending list.
struct Advance {
    DialogRecord* dialog;
    DialogControlRecord* control;
    guint source;
};

// The id leaves pendingSources before the event is dispatched, because this source ends by itself
// on return. If the handler disposes of the dialog, Dispose then won't try to remove the source
// that is running. Nothing touches the dialog after the dispatch.
gboolean OnAdvance(gpointer data) {
    Advance* a = static_cast<Advance*>(data);
    DialogRecord& d = *a->dialog;
    d.pendingSources.erase(std::remove(d.pendingSources.begin(), d.pendingSources.end(), a->source),
                           d.pendingSources.end());
    DialogEvent e;
    e.kind = kDialogAdvanceFocus;
    e.control = a->control;
    DispatchDialogEvent(d, e);
    return G_SOURCE_REMOVE;
}

// Runs when the idle source is destroyed, whether it fired or Dispose cancelled it, so the Advance
// has one place of release.
void FreeAdvance(gpointer data) { delete static_cast<Advance*>(data); }

// Font families go into a style sheet: only plain names are taken.
bool PlainFamily(const char* family) {
    // A quote or backslash could end or alter the quoted name in SetFont's rule; braces,
    // semicolons and newlines are refused with them. "DejaVu Sans" passes, as does an empty name,
    // which SetFont tests for itself.
    for (const char* p = family; *p; ++p)
        if (*p == '"' || *p == '\\' || *p == '{' || *p == '}' || *p == ';' || *p == '\n') return false;
    return true;
}

// Build creates the widgets and stores them in the dialog and control records; the other methods
// find them again through `native`. User actions come back through the signal handlers above,
// which hold raw pointers to those records. The records must therefore stay at their addresses
// until Dispose has destroyed the window.
class GtkDialogs : public DialogBackend {
public:
    // Loads the interface file, keeps the one named window and makes a record for each of its
    // widgets with an item ID. On false, `native` and `builder` have not been set. `status` is
    // written on failure alone: kFnfErr for an unreadable file or a missing window, kParamErr for
    // no display or a file that does not parse.
    bool Build(const char* path, const char* name, DialogRecord& d, Status& status) override {
        if (!Started()) {
            status = kParamErr;
            return false;
        }
        GtkBuilder* builder = gtk_builder_new();
        GError* error = nullptr;
        if (!gtk_builder_add_from_file(builder, path, &error)) {
            status = error && error->domain == G_FILE_ERROR ? kFnfErr : kParamErr;
            fprintf(stderr, "Dialog <%s>: %s\n", path, error ? error->message : "cannot be read");
            g_clear_error(&error);
            g_object_unref(builder);
            return false;
        }
        GObject* window = gtk_builder_get_object(builder, name);
        // The list itself belongs to this method and is freed on both ways out; the objects in it
        // are borrowed from the builder.
        GSList* objects = gtk_builder_get_objects(builder);
        // Only the named window stays; the file's other windows go.
        for (GSList* i = objects; i; i = i->next)
            if (GTK_IS_WINDOW(i->data) && i->data != window) gtk_widget_destroy(GTK_WIDGET(i->data));
        // With no match, the loop above has already destroyed every window in the file, so there
        // is none left to clean up.
        if (!window || !GTK_IS_WINDOW(window)) {
            g_slist_free(objects);
            g_object_unref(builder);
            status = kFnfErr;
            return false;
        }
        d.native = window;
        // The builder is kept alive with the dialog, and Dispose drops this reference.
        d.builder = builder;
        g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), &d);
        for (GSList* i = objects; i; i = i->next) {
            if (!GTK_IS_WIDGET(i->data)) continue;
            GtkWidget* w = GTK_WIDGET(i->data);
            // Skips widgets outside the chosen window, such as the children of windows just
            // destroyed.
            if (gtk_widget_get_toplevel(w) != GTK_WIDGET(window)) continue;
            DialogControlRecord* control = nullptr;
            int id;
            // Two separate names are read: the item ID from the object's id in the interface file,
            // the command from the widget's name property. A button can have either, both or
            // neither.
            if (ParseDialogItemID(gtk_buildable_get_name(GTK_BUILDABLE(w)), id)) {
                // `controls` holds pointers, so a record keeps its address while the list grows.
                // The handlers joined in Connect depend on that.
                d.controls.emplace_back(new DialogControlRecord());
                control = d.controls.back().get();
                control->dialog = &d;
                control->id = id;
                control->native = w;
                control->kind = KindOf(G_OBJECT(w));
                Connect(*control);
            }
            uint32_t command;
            if (GTK_IS_BUTTON(w) && ParseDialogCommand(gtk_widget_get_name(w), command)) {
                g_signal_connect_data(w, "clicked", G_CALLBACK(OnClicked), new CommandLink{&d, control, command},
                                      FreeLink, GConnectFlags(0));
                d.commands.push_back(std::make_pair(control, command));
            }
        }
        g_slist_free(objects);
        return true;
    }

    // Pending idle sources go first, since they point at this dialog and would otherwise fire
    // after it is gone. The pointers are then cleared, so a second call finds nothing to destroy.
    // The final Flush handles the events that the destruction leaves behind.
    void Dispose(DialogRecord& d) override {
        for (unsigned source : d.pendingSources) g_source_remove(source);
        d.pendingSources.clear();
        if (d.native) gtk_widget_destroy(GTK_WIDGET(Window(d)));
        if (d.builder) g_object_unref(G_OBJECT(d.builder));
        d.native = d.builder = nullptr;
        Flush();
    }

    // Runs a nested event loop and returns once something dispatched inside it calls QuitModal.
    // The record is used again after the loop, so a handler must end the modal state and leave the
    // disposal until this has returned.
    void RunModal(DialogRecord& d) override {
        gtk_window_set_modal(Window(d), TRUE);
        Show(d, true);
        d.modal = true;
        while (d.modal) gtk_main_iteration_do(TRUE);
        Show(d, false);
        gtk_window_set_modal(Window(d), FALSE);
        Flush();
    }
    void QuitModal(DialogRecord& d) override {
        d.modal = false;
        // RunModal's loop may be blocked waiting for an event; the wake-up makes it return and
        // test `modal` again.
        g_main_context_wakeup(nullptr);
    }
    // Presenting also raises the window and asks for focus, even if it was already visible.
    void Show(DialogRecord& d, bool on) override {
        d.visible = on;
        if (on) {
            gtk_widget_show(GTK_WIDGET(Window(d)));
            gtk_window_present(Window(d));
        } else {
            gtk_widget_hide(GTK_WIDGET(Window(d)));
        }
    }
    void Process(double seconds) override {
        if (!Started()) return;
        // Monotonic time is in microseconds, so 0.2 seconds adds 200000 and clock changes have no
        // effect. With 0 the loop body still runs once, handling what is pending without sleeping.
        gint64 until = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        do {
            while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
            if (seconds > 0) g_usleep(2000);
        } while (g_get_monotonic_time() < until);
    }
    // Sends a synthetic delete event, so a close asked for by the program takes the same path
    // through OnDelete as a click on the close box.
    void CloseBox(DialogRecord& d) override {
        GtkWidget* w = GTK_WIDGET(Window(d));
        GdkEvent* event = gdk_event_new(GDK_DELETE);
        GdkWindow* native = gtk_widget_get_window(w);
        // gdk_event_free releases the event's window, so the event needs a reference of its own.
        event->any.window = native ? GDK_WINDOW(g_object_ref(native)) : nullptr;
        event->any.send_event = TRUE;
        if (native)
            gtk_main_do_event(event);
        else
            gtk_widget_event(w, event);
        gdk_event_free(event);
    }
    // Null when nothing has the focus, or when it is on a widget without a record.
    DialogControlRecord* Focused(DialogRecord& d) override {
        GtkWidget* focus = gtk_window_get_focus(Window(d));
        for (auto& c : d.controls)
            if (c->native == focus) return c.get();
        return nullptr;
    }
    // Emits the signal behind the Tab key, so GTK's own focus order applies.
    void FocusNext(DialogRecord& d) override {
        g_signal_emit_by_name(Window(d), "move-focus", GTK_DIR_TAB_FORWARD);
    }
    // Delays the focus change until the event loop is idle, after the current handler has
    // finished. The source id is known only once the source exists, hence the 0 that is filled in
    // on the next line. Listing it in pendingSources lets Dispose cancel it.
    void PostAdvance(DialogControlRecord& c) override {
        Advance* a = new Advance{c.dialog, &c, 0};
        a->source = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, OnAdvance, a, FreeAdvance);
        c.dialog->pendingSources.push_back(a->source);
    }

    // Popup items count from 1: GTK's first row 0 becomes 1, and its -1 for no selection becomes
    // 0. Progress bars store a fraction, so it is scaled and rounded: 0.29 of 100 comes out just
    // below 29 in floating point, and without the added 0.5 it would be cut to 28.
    int Value(DialogControlRecord& c) override {
        GtkWidget* w = Widget(c);
        if (GTK_IS_TOGGLE_BUTTON(w)) return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) ? 1 : 0;
        if (GTK_IS_COMBO_BOX(w)) return gtk_combo_box_get_active(GTK_COMBO_BOX(w)) + 1;
        if (GTK_IS_SPIN_BUTTON(w)) return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(w));
        if (GTK_IS_RANGE(w)) return static_cast<int>(gtk_range_get_value(GTK_RANGE(w)));
        if (GTK_IS_LEVEL_BAR(w)) return static_cast<int>(gtk_level_bar_get_value(GTK_LEVEL_BAR(w)));
        if (GTK_IS_PROGRESS_BAR(w))
            return static_cast<int>(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(w)) * c.maximum + 0.5);
        return 0;
    }
    // The inverse of Value: 0 clears a popup's selection and 1 picks its first row. For a progress
    // bar 150 of 100 is held at 1.0, and a maximum of 0 or less gives an empty bar instead of a
    // division by zero.
    void SetValue(DialogControlRecord& c, int v) override {
        GtkWidget* w = Widget(c);
        if (GTK_IS_TOGGLE_BUTTON(w))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), v != 0);
        else if (GTK_IS_COMBO_BOX(w))
            gtk_combo_box_set_active(GTK_COMBO_BOX(w), v - 1);
        else if (GTK_IS_SPIN_BUTTON(w))
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(w), v);
        else if (GTK_IS_RANGE(w))
            gtk_range_set_value(GTK_RANGE(w), v);
        else if (GTK_IS_LEVEL_BAR(w))
            gtk_level_bar_set_value(GTK_LEVEL_BAR(w), v);
        else if (GTK_IS_PROGRESS_BAR(w))
            gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(w), c.maximum > 0 ? std::min(1.0, double(v) / c.maximum) : 0);
    }
    // The lower bound is pulled down when it would exceed the new maximum: a range of 10 to 50
    // given a maximum of 5 becomes 5 to 5. `maximum` in the record is not changed here, and that
    // field is what progress bars are scaled by.
    void SetMaximum(DialogControlRecord& c, int maximum) override {
        GtkWidget* w = Widget(c);
        if (GTK_IS_SPIN_BUTTON(w)) {
            double low, high;
            gtk_spin_button_get_range(GTK_SPIN_BUTTON(w), &low, &high);
            gtk_spin_button_set_range(GTK_SPIN_BUTTON(w), std::min(low, double(maximum)), maximum);
        } else if (GTK_IS_RANGE(w)) {
            GtkAdjustment* a = gtk_range_get_adjustment(GTK_RANGE(w));
            gtk_range_set_range(GTK_RANGE(w), std::min(gtk_adjustment_get_lower(a), double(maximum)), maximum);
        } else if (GTK_IS_LEVEL_BAR(w)) {
            gtk_level_bar_set_max_value(GTK_LEVEL_BAR(w), maximum);
        }
    }
    void SetVisible(DialogControlRecord& c, bool on) override { gtk_widget_set_visible(Widget(c), on); }
    void SetEnabled(DialogControlRecord& c, bool on) override { gtk_widget_set_sensitive(Widget(c), on); }
    // Entry, label and button strings belong to the widget and are copied on return. The text view
    // hands out a new string, which must be freed after copying. Kinds without text give an empty
    // string.
    std::string Text(DialogControlRecord& c) override {
        GtkWidget* w = Widget(c);
        if (GTK_IS_ENTRY(w)) return gtk_entry_get_text(GTK_ENTRY(w));
        if (GTK_IS_LABEL(w)) return gtk_label_get_text(GTK_LABEL(w));
        if (GTK_IS_BUTTON(w)) {
            const char* label = gtk_button_get_label(GTK_BUTTON(w));
            return label ? label : "";
        }
        if (GTK_IS_TEXT_VIEW(w)) {
            GtkTextBuffer* b = gtk_text_view_get_buffer(GTK_TEXT_VIEW(w));
            GtkTextIter start, end;
            gtk_text_buffer_get_bounds(b, &start, &end);
            char* text = gtk_text_buffer_get_text(b, &start, &end, FALSE);
            std::string s = text ? text : "";
            g_free(text);
            return s;
        }
        return std::string();
    }
    // Counts characters, not bytes: "é" is 1 although UTF-8 stores it in 2.
    size_t TextLength(DialogControlRecord& c) override {
        if (GTK_IS_ENTRY(Widget(c))) return gtk_entry_get_text_length(GTK_ENTRY(Widget(c)));
        std::string t = Text(c);
        return static_cast<size_t>(g_utf8_strlen(t.c_str(), -1));
    }
    void SetText(DialogControlRecord& c, const char* text) override {
        GtkWidget* w = Widget(c);
        // GTK text must be valid UTF-8; anything else leaves the widget as it was.
        if (!g_utf8_validate(text, -1, nullptr)) return;
        if (GTK_IS_ENTRY(w))
            gtk_entry_set_text(GTK_ENTRY(w), text);
        else if (GTK_IS_LABEL(w))
            gtk_label_set_text(GTK_LABEL(w), text);
        else if (GTK_IS_BUTTON(w))
            gtk_button_set_label(GTK_BUTTON(w), text);
        else if (GTK_IS_TEXT_VIEW(w))
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(w)), text, -1);
    }
    // Builds a small style sheet, for example * { font-family: "Sans"; font-size: 12pt; }. An
    // empty or refused family, or a size of 0 or less, leaves out that part and keeps the
    // inherited value.
    void SetFont(DialogControlRecord& c, const char* family, int size) override {
        std::string css = "* {";
        if (family && *family && PlainFamily(family)) css += " font-family: \"" + std::string(family) + "\";";
        if (size > 0) css += " font-size: " + std::to_string(size) + "pt;";
        css += " }";
        GtkCssProvider* provider = gtk_css_provider_new();
        if (gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr))
            gtk_style_context_add_provider(gtk_widget_get_style_context(Widget(c)), GTK_STYLE_PROVIDER(provider),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // Drops this method's own reference; a style context that took the provider holds another.
        g_object_unref(provider);
    }
    void Focus(DialogControlRecord& c) override { gtk_widget_grab_focus(Widget(c)); }
    // Measured in characters. Controls that are not editable, text views among them, report 0.
    size_t SelectionLength(DialogControlRecord& c) override {
        if (!GTK_IS_EDITABLE(Widget(c))) return 0;
        gint start = 0, end = 0;
        if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(Widget(c)), &start, &end)) return 0;
        return static_cast<size_t>(end > start ? end - start : start - end);
    }
    void Select(DialogControlRecord& c, size_t from, size_t to) override {
        if (!GTK_IS_EDITABLE(Widget(c))) return;
        // GTK takes -1 as the end of the text, so a huge `to` selects everything from `from` on.
        gint end = to > 0x7FFFFFFF ? -1 : static_cast<gint>(to);
        gtk_editable_select_region(GTK_EDITABLE(Widget(c)), static_cast<gint>(std::min<size_t>(from, 0x7FFFFFFF)), end);
    }
    void DeleteSelection(DialogControlRecord& c) override {
        if (GTK_IS_EDITABLE(Widget(c))) gtk_editable_delete_selection(GTK_EDITABLE(Widget(c)));
    }
    // Replaces the user's clipboard with `text` and then has the widget paste from it, so the text
    // goes in at the cursor or over the selection as a user's paste would. Waiting in Process also
    // dispatches unrelated events, so other handlers can run before this returns.
    void Paste(DialogControlRecord& c, const char* text) override {
        GtkClipboard* clipboard = gtk_widget_get_clipboard(Widget(c), GDK_SELECTION_CLIPBOARD);
        gtk_clipboard_set_text(clipboard, text, -1);
        g_signal_emit_by_name(Widget(c), "paste-clipboard");
        // The paste arrives through the clipboard's round trip.
        Process(0.2);
    }
    void Beep() override {
        if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
    }
    int ItemCount(DialogControlRecord& c) override {
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(Widget(c)));
        return model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
    }
    // `n` counts from 1, so item 1 is row 0. The column type is checked first because
    // gtk_tree_model_get writes a string pointer into `text`, which is right for a string column
    // alone. A row that does not exist gives an empty string.
    std::string ItemText(DialogControlRecord& c, int n) override {
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(Widget(c)));
        GtkTreeIter iter;
        if (!model || gtk_tree_model_get_n_columns(model) < 1 || gtk_tree_model_get_column_type(model, 0) != G_TYPE_STRING ||
            !gtk_tree_model_iter_nth_child(model, &iter, nullptr, n - 1))
            return std::string();
        gchar* text = nullptr;
        gtk_tree_model_get(model, &iter, 0, &text, -1);
        std::string s = text ? text : "";
        g_free(text);
        return s;
    }
    Rect Bounds(DialogControlRecord& c) override {
        GtkWidget* w = Widget(c);
        GtkAllocation a;
        gtk_widget_get_allocation(w, &a);
        int x = 0, y = 0;
        // Moves the widget's origin into the coordinates of its top-level window. At x 20 with a
        // width of 100, left is 20 and right is 120.
        gtk_widget_translate_coordinates(w, gtk_widget_get_toplevel(w), 0, 0, &x, &y);
        Rect r;
        r.top = y;
        r.left = x;
        r.bottom = y + a.height;
        r.right = x + a.width;
        return r;
    }

private:
    // Tries to open the display once, on first need, and remembers the answer. After a failure
    // each later call returns false without another try or message.
    bool Started() {
        if (!tried_) {
            tried_ = true;
            started_ = gtk_init_check(nullptr, nullptr);
            if (!started_) fprintf(stderr, "Dialogs cannot open the display.\n");
        }
        return started_;
    }
    void Flush() {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    // Reads `kind`, so Build must set that first. `&c` becomes the handlers' data and has to
    // outlive the widget. Popups and ranges also take their starting maximum from the interface
    // file.
    void Connect(DialogControlRecord& c) {
        GtkWidget* w = Widget(c);
        if (c.kind == kControlEditText) {
            g_signal_connect(w, "key-press-event", G_CALLBACK(OnKey), &c);
            g_signal_connect(w, "changed", G_CALLBACK(OnChanged), &c);
        } else if (c.kind == kControlUserPane) {
            // A drawing area receives no button presses unless it asks for them.
            gtk_widget_add_events(w, GDK_BUTTON_PRESS_MASK);
            g_signal_connect(w, "draw", G_CALLBACK(OnDraw), &c);
            g_signal_connect(w, "button-press-event", G_CALLBACK(OnPress), &c);
        } else if (c.kind == kControlPopup) {
            GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(w));
            c.maximum = model ? gtk_tree_model_iter_n_children(model, nullptr) : 0;
        } else if (GTK_IS_RANGE(w)) {
            c.maximum = static_cast<int>(gtk_adjustment_get_upper(gtk_range_get_adjustment(GTK_RANGE(w))));
        }
    }

    bool tried_ = false;
    bool started_ = false;
};

}  // namespace
}  // namespace plat

// Creates the object without touching GTK; the display is first opened when a method calls
// Started. The caller receives the ownership.
extern "C" __attribute__((visibility("default"))) plat::DialogBackend* ZantrioMakeToolkitDialogs() {
    return new plat::GtkDialogs();
}
