// Small host services: the system cursor and modal alerts.
#pragma once

namespace MacTools {

// 4 is the watch cursor; other ids show the arrow.
void SetCursorID(short id);
void ShowCursor(bool warp = false);
void HideCursor(bool = false);
bool IsCursorVisible();

// Keeps the cursor visible for its scope.
class StShowCursor {
public:
    StShowCursor();
    ~StShowCursor();

private:
    bool wasVisible_;
};

// A modal alert with one OK button, shown only on the main thread and not in
// full screen; the system lock is raised while it is open.
void MessageAlert(const char* message, const char* detail, bool stop);
// A modal OK/Cancel question; true for OK, false when it cannot be shown.
bool QuestionAlert(const char* message, const char* detail);

unsigned char BCDToByte(unsigned char bcd);

}  // namespace MacTools
