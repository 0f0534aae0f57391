// Native dialog windows built from interface files (GtkBuilder XML on the
// real backend; a scripted stand-in on the fake one).
//
// Conventions of an interface file: the window is found by its object id;
// a control's numeric id n is the object id "Item-<n>"; a button's command
// is its widget name "Command-<code>" (the four-character code, shorter
// codes padded with blanks: "Command-ok" is 'ok  ').
//
// The toolkit starts when the first dialog is built, never before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace plat {

typedef struct DialogRecord* DialogRef;
typedef struct DialogControlRecord* DialogControlRef;

enum DialogControlKind {
    kControlOther,
    kControlEditText,  // one-line edit field
    kControlTextView,  // multi-line text
    kControlButton,
    kControlCheckBox,  // check boxes and radio buttons
    kControlPopup,     // pop-up menu (combo box)
    kControlValue,     // slider, spin button, progress bar
    kControlLabel,
    kControlUserPane,  // drawing area
};

// What reaches a dialog's handler.
enum DialogEventKind {
    kDialogCloseBox,      // the window's close box; the window stays open
    kDialogCommand,       // a button with a command; command holds it
    kDialogAdvanceFocus,  // posted with PostDialogAdvanceFocus
};
struct DialogEvent {
    DialogEventKind kind;
    uint32_t command = 0;
    DialogControlRef control = nullptr;
};
typedef Status (*DialogHandlerProc)(DialogRef dialog, const DialogEvent& event, void* userData);

// Builds the window with that object id from the interface file; null with
// the status when the file cannot be read or names no such window. Each
// call builds a new window.
DialogRef BuildDialog(const char* interfacePath, const char* windowName, Status* status);
void DisposeDialog(DialogRef dialog);
void SetDialogHandler(DialogRef dialog, DialogHandlerProc proc, void* userData);

// Shows the dialog, runs it application-modal until QuitDialogModal, hides
// it and returns its reference number. Other windows receive no input
// meanwhile. A dialog disposed of inside its own loop goes once the loop
// has ended.
uint32_t RunDialogModal(DialogRef dialog);
void QuitDialogModal(DialogRef dialog);
void ShowDialog(DialogRef dialog);
void HideDialog(DialogRef dialog);
bool IsDialogVisible(DialogRef dialog);
// Runs the toolkit's event loop for that long (a dialog shown without the
// modal loop, tests).
void ProcessDialogEvents(double seconds);
// The window's close box, as the window manager presses it.
void PressDialogCloseBox(DialogRef dialog);
// A number kept with the window (the command that ended the modal loop).
void SetDialogReference(DialogRef dialog, uint32_t value);
uint32_t GetDialogReference(DialogRef dialog);

// Controls by numeric id; null when none has it.
DialogControlRef FindDialogControl(DialogRef dialog, int id);
DialogControlRef FocusedDialogControl(DialogRef dialog);
DialogRef ControlDialog(DialogControlRef control);
DialogControlKind GetDialogControlKind(DialogControlRef control);
int GetDialogControlID(DialogControlRef control);

// Value: 0/1 for check boxes, the chosen item from 1 for pop-up menus, the
// position for value controls. Maximum: the item count of a pop-up menu,
// the top of a value control's range, the length limit of an edit field
// (kept for the caller's key filter; 0 no limit).
int GetDialogControlValue(DialogControlRef control);
void SetDialogControlValue(DialogControlRef control, int value);
int GetDialogControlMaximum(DialogControlRef control);
void SetDialogControlMaximum(DialogControlRef control, int maximum);
void SetDialogControlVisible(DialogControlRef control, bool visible);
void SetDialogControlEnabled(DialogControlRef control, bool enabled);
// UTF-8 text of edit fields, text views, labels, buttons; at most size - 1
// bytes, always terminated.
void GetDialogControlText(DialogControlRef control, char* text, size_t size);
size_t GetDialogControlTextLength(DialogControlRef control);
void SetDialogControlText(DialogControlRef control, const char* text);
// Font family (null keeps it) and size in points (0 keeps it).
void SetDialogControlFont(DialogControlRef control, const char* family, int size);
void FocusDialogControl(DialogControlRef control);
// Moves the keyboard focus to the next control that takes it.
void FocusNextDialogControl(DialogRef dialog);

// Edit fields: the selected range in characters, selecting a range, and
// deleting the selection as a backspace would.
size_t GetEditSelectionLength(DialogControlRef control);
void SelectEditText(DialogControlRef control, size_t from, size_t to);
void DeleteEditSelection(DialogControlRef control);
// Every key typed into the field first goes to the filter with its
// character (8 backspace, 9 tab, 28-31 arrows, 127 delete) and the modifier
// bits (kCmdKey for the command key: Control here); true blocks the key.
typedef bool (*EditKeyFilterProc)(DialogControlRef control, uint32_t character, uint32_t modifiers,
                                  void* userData);
// Called after every change of the field's text (typing, pasting, ...).
typedef void (*EditValidationProc)(DialogControlRef control, void* userData);
// Puts the text on the clipboard and pastes it into the field as the paste
// command does.
void PasteIntoEditField(DialogControlRef control, const char* text);
void SetEditHooks(DialogControlRef control, EditKeyFilterProc filter, EditValidationProc validation,
                  void* userData);
// Delivers kDialogAdvanceFocus for the control to its dialog's handler once
// the event being handled is done.
void PostDialogAdvanceFocus(DialogControlRef control);
// The alert sound, and how often it played (diagnostics, tests).
void DialogBeep();
int DialogBeepCount();

// Pop-up menus.
int GetPopupItemCount(DialogControlRef control);
// Item n from 1; "" when there is none.
void GetPopupItemText(DialogControlRef control, int n, char* text, size_t size);

// User panes: draw is called when the pane needs drawing; a press inside
// the pane calls hit (part, 0 for none) and, on a part, track.
typedef void (*UserPaneDrawProc)(DialogControlRef control, void* userData);
typedef int (*UserPaneHitProc)(DialogControlRef control, Point where, void* userData);
typedef void (*UserPaneTrackProc)(DialogControlRef control, Point where, void* userData);
void SetUserPaneProcs(DialogControlRef control, UserPaneDrawProc draw, UserPaneHitProc hit,
                      UserPaneTrackProc track, void* userData);
// The pane's bounds in its window (top, left, bottom, right).
Rect GetDialogControlBounds(DialogControlRef control);

}  // namespace plat
