// The SDL backend's alerts: SDL message boxes (none with ZANTRIO_ALERTS=stderr).
#include <cstring>

#include "platform/sdl/sdl_backend.h"

namespace plat {
namespace sdl {

// Maps an alert to a modal SDL message box and its button back to an answer; when no box can be
// shown, an OK-only alert counts as OK and others as cancelled.
AlertAnswer SDLBackend::Alert(AlertKind kind, const char* text, const char* detail, AlertButtons buttons) {
    if (alertsToStderrOnly_ || !started_) return buttons == kAlertOK ? kAnswerOK : kAnswerCancel;
    SDL_MessageBoxButtonData okCancel[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerOK, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "Cancel"},
    };
    SDL_MessageBoxData box;
    // Zeroed so that fields not set below, such as the colour scheme, are null.
    memset(&box, 0, sizeof(box));
    box.flags = kind == kStopAlert ? SDL_MESSAGEBOX_ERROR
                : kind == kCautionAlert ? SDL_MESSAGEBOX_WARNING
                                        : SDL_MESSAGEBOX_INFORMATION;
    box.window = window_ && shown_ ? window_ : nullptr;
    box.title = text;
    // Without a detail the text serves as both title and message.
    box.message = detail && *detail ? detail : text;
    // One button uses just the first entry, so OK must stay first in okCancel.
    box.numbuttons = buttons == kAlertOK ? 1 : 2;
    box.buttons = okCancel;
    int chosen = kAnswerCancel;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return buttons == kAlertOK ? kAnswerOK : kAnswerCancel;
    return chosen == kAnswerOK ? kAnswerOK : kAnswerCancel;
}

}  // namespace sdl
}  // namespace plat
