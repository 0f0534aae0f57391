#include "host/MacTools.h"

#include <cstdio>

#include "host/MacDisplay.h"
#include "host/MacGlobals.h"
#include "platform/alerts.h"
#include "platform/display.h"

namespace {
bool sSystemCursorVisible = true;

// Raises the system lock for a scope, also when an exception passes.
struct StSystemLock {
    StSystemLock() { MacGlobals::LockSystem(); }
    ~StSystemLock() { MacGlobals::UnlockSystem(); }
};

bool CanShowAlert() { return plat::IsMainThread() && !MacDisplay::IsFullscreen(); }
}  // namespace

namespace MacTools {

void SetCursorID(short id) { plat::SetCursor(id == 4 ? plat::kWatchCursor : plat::kArrowCursor); }

void ShowCursor(bool) {
    if (sSystemCursorVisible) return;
    plat::SetCursor(plat::kArrowCursor);
    plat::ShowCursor();
    sSystemCursorVisible = true;
}

void HideCursor(bool) {
    if (!sSystemCursorVisible) return;
    plat::HideCursor();
    sSystemCursorVisible = false;
}

bool IsCursorVisible() { return sSystemCursorVisible; }

StShowCursor::StShowCursor() : wasVisible_(IsCursorVisible()) {
    if (!wasVisible_) ShowCursor();
}

StShowCursor::~StShowCursor() {
    if (!wasVisible_ && IsCursorVisible()) HideCursor();
}

void MessageAlert(const char* message, const char* detail, bool stop) {
    if (!message) return;
    if (!CanShowAlert()) {
        // Nothing is shown in full screen; the text still reaches stderr.
        fprintf(stderr, "%s%s%s\n", message, detail && *detail ? ": " : "", detail ? detail : "");
        return;
    }
    StSystemLock lock;
    plat::SetCursor(plat::kArrowCursor);
    plat::StandardAlert(stop ? plat::kStopAlert : plat::kNoteAlert, message, detail, plat::kAlertOK);
}

bool QuestionAlert(const char* message, const char* detail) {
    if (!message) return false;
    if (!CanShowAlert()) {
        fprintf(stderr, "%s%s%s\n", message, detail && *detail ? ": " : "", detail ? detail : "");
        return false;
    }
    StSystemLock lock;
    plat::SetCursor(plat::kArrowCursor);
    return plat::StandardAlert(plat::kCautionAlert, message, detail, plat::kAlertOKCancel) == plat::kAnswerOK;
}

unsigned char BCDToByte(unsigned char bcd) {
    return static_cast<unsigned char>((bcd & 0x0F) + 10 * (bcd >> 4));
}

}  // namespace MacTools
