// Small host services: the system cursor, modal alerts and questions that
// respect the system lock, private events posted to the application's own
// queue, and a few general functions.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "host/MacFiles.h"
#include "platform/types.h"

struct MacRect;

// A running process.
struct ProcessSerialNumber {
    uint32_t highLongOfPSN = 0;
    uint32_t lowLongOfPSN = 0;  // the process id
};
// A packed version: major, minor and revision as BCD nibbles.
struct NumVersion {
    uint8_t majorRev = 0;
    uint8_t minorAndBugRev = 0;
    uint8_t stage = 0;
    uint8_t nonRelRev = 0;
};

namespace MacTools {

// 4 is the watch cursor; other ids show the arrow.
void SetCursorID(short id);
// When hidden: shows the arrow cursor; with warp, first moves the pointer to
// the given global point (or the remembered one).
void ShowCursor(bool warp = false, const plat::Point* where = nullptr);
void HideCursor(bool = false);
bool IsCursorVisible();
// The position ShowCursor warps to without a point.
void SetGlobalMouse(plat::Point where);

// Keeps the cursor visible for its scope.
class StShowCursor {
public:
    StShowCursor();
    ~StShowCursor();

private:
    bool wasVisible_;
};

// Alerts show only on the main thread and not in full screen; a suppressed
// alert is written to stderr instead.
bool CanShowAlert();
// A modal alert with one OK button; the system lock is raised while it is
// open. Texts are UTF-8; detail may be null.
void MessageAlert(const char* message, const char* detail, bool stop);
void MessageAlert(const char* message, bool stop);
void MessageAlert(const unsigned char* message, bool stop);
// The text of a key of the localized table.
void MessageAlertFromKey(const char* key, bool stop);
// A modal OK/Cancel question; true for OK, false when it cannot be shown.
bool QuestionAlert(const char* message, const char* detail);
bool QuestionAlertFromKey(const char* key);

unsigned char BCDToByte(unsigned char bcd);
// Moves rect (size kept) to the centre of bounds, divisions truncating.
void CenterRect(MacRect& rect, const MacRect& bounds);
// Blocks until now + ms.
void Sleep(unsigned long ms);
// True when the version is at least major.minor.revision.
bool IsValidVersion(const NumVersion& version, int major, int minor, int revision);

// Runs the bundle's compiled script number id: the file Scripts/<id>.sh in
// the resource folder, run by /bin/sh. 0 when it ran and succeeded.
int ExecuteAppleScript(short id);
// The quit request to a process: to this one as its own quit request, to
// another one as SIGTERM. Never throws.
void SendQuitAppleEvent(const ProcessSerialNumber& process);
// The first running process whose program name begins with the four
// characters of the creator code (case ignored).
bool FindApplicationPSN(uint32_t creator, ProcessSerialNumber& process);
// An executable whose name begins with the creator's four characters: on the
// search path first, then in ~/Applications and /opt (recursively; hidden
// items skipped, sub-folders after the folder's own items).
bool FindApplication(uint32_t creator, FSRef& application);
// The key's number as an integer (a fraction rounded to the nearest); -1 when
// missing or not a number.
long GetDictionaryValue(const std::map<std::string, std::string>& dictionary, const char* key);
// The device property file key under the folder entry (for example
// "/sys/class/dmi/id", "product_name"): its text without the final line
// break, respectively its number. True when it exists.
bool GetIORegistryValue(const char* entry, const char* key, char* out, size_t size = 256);
bool GetIORegistryValue(const char* entry, const char* key, unsigned long& value);

// Removes every pending mouse-moved and mouse-dragged event.
void FlushMouseMoveEvents();
// Private events ('Priv' class, the kind the message number).
bool PostPrivateEvent(uint32_t kind);
bool PostPrivateEvent(uint32_t kind, uint32_t one, uint32_t two);
// Refuses the Windows input messages (28, 256, 257, 512, 513, 514, 516, 517,
// 522); posts every other as a private event.
bool PostWindowsEvent(uint32_t message, uint32_t one, uint32_t two);
bool PostPrivateEventToWindow(void* window, uint32_t kind, uint32_t one, uint32_t two);

}  // namespace MacTools
