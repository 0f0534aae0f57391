// Native dialog windows described in interface files of the resources
// folder ("<name>.ui", GtkBuilder XML): building a window with a standard
// event handler, running it application-modal until an OK ('ok  ') or
// cancel ('not!') command, and reaching its controls by numeric id (the
// object id "Item-<n>"; a button's command is its widget name
// "Command-<code>"). An id that names no control makes every accessor do
// nothing and return 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dialogs.h"

typedef plat::DialogRef DialogWindowRef;
typedef plat::DialogControlRef ControlRef;

// Called with the window and a command ('clos' for the close box); true
// when it handled the command.
typedef bool (*BuilderProcPtr)(DialogWindowRef window, uint32_t command);
// Called with each character typed into an edit field; true blocks it.
typedef bool (*EditTextHookProc)(ControlRef control, uint32_t character);
typedef void (*UserPaneDrawProcPtr)(ControlRef control, int16_t part);
typedef int16_t (*UserPaneTrackProcPtr)(ControlRef control, plat::Point start);

namespace MacBuilder {

// The command codes of the dialogs.
const uint32_t kCommandOK = plat::FourCC("ok  ");
const uint32_t kCommandCancel = plat::FourCC("not!");
const uint32_t kCommandClose = plat::FourCC("clos");

// Builds the named window of the interface file nibName ("Localized" when
// null); null when either is missing. With installHandlers the window gets
// the standard handler and keeps the callback (each window its own).
DialogWindowRef BuildWindow(const char* windowName, const char* nibName = nullptr, bool installHandlers = true,
                            BuilderProcPtr callback = nullptr);
// Shows the arrow cursor and the window, runs the window application-modal
// and hides it; the command that ended the loop.
uint32_t RunModalWindow(DialogWindowRef window);
void ReleaseWindow(DialogWindowRef window);

ControlRef GetControlRef(DialogWindowRef window, int id);
int16_t GetControlValue(DialogWindowRef window, int id);
void SetControlValue(DialogWindowRef window, int id, int16_t value);
void SetControlMaximum(DialogWindowRef window, int id, int16_t maximum);
void SetControlVisible(DialogWindowRef window, int id, bool on);
void SetControlEnabled(DialogWindowRef window, int id, bool on);
// text = "" first, then at most size - 1 bytes of the control's text.
void GetControlText(DialogWindowRef window, int id, size_t size, char* text);
void SetControlText(DialogWindowRef window, int id, const char* text);
void SetControlFontStyle(DialogWindowRef window, int id, const char* font, int size);
// Only edit fields take the focus this way.
void SetControlFocus(DialogWindowRef window, int id);
// The pop-up button's menu (the control itself here), or null.
ControlRef GetPopupMenuControlMenu(DialogWindowRef window, int id);
// The item chosen by the control's value; "" without a menu or item.
void GetPopupMenuControlValueText(DialogWindowRef window, int id, char* text, size_t size = 256);
// Sets the control's maximum to its item count.
void SetupPopupMenuControl(DialogWindowRef window, int id);
// draw paints the pane; with track, a press inside the pane (part 1) is
// tracked by it.
void SetupUserPaneControl(DialogWindowRef window, int id, UserPaneDrawProcPtr draw, UserPaneTrackProcPtr track);
// The key filter and validation of an edit field: hook first (may be
// null), then a field of maxLength characters (> 0; else no limit) passes
// control keys and command-key shortcuts, moves the focus on when a key
// fills it, and beeps at and blocks a key past the limit; a longer text
// (a paste) is cut to the limit.
void SetEditTextHook(DialogWindowRef window, int id, EditTextHookProc hook, int maxLength);
// The text object of a text view, else null.
ControlRef GetTextObject(DialogWindowRef window, int id);
void SetTextObjectFontStyle(DialogWindowRef window, int id, const char* font, int size);

}  // namespace MacBuilder
