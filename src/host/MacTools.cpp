/*
 * Wraps the platform layer in small services: cursor state, modal alerts, timing, scripts, program
 * lookup and private events. Alerts and questions first ask CanShowAlert; a refused one goes to
 * stderr, while the others hold the system lock until the dialog closes. Two file-level variables
 * hold whether the cursor is shown and where a warp puts it, and ShowCursor and HideCursor keep
 * that flag in step with the platform, so visibility has to be changed through them. Program
 * lookup compares names with a creator code's four characters, and the posting functions all end
 * in Post.
 */
#include "host/MacTools.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/MacAppleEvents.h"
#include "host/MacDisplay.h"
#include "host/MacGlobals.h"
#include "host/MacPreferences.h"
#include "host/MacResources.h"
#include "platform/alerts.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"

extern char** environ;

namespace {
// Changed only by ShowCursor and HideCursor, which call the platform just when the value flips, so
// repeated shows or hides do not pile up.
bool sSystemCursorVisible = true;
plat::Point sGlobalMouse;

// Raises the system lock for a scope, also when an exception passes.
struct StSystemLock {
    StSystemLock() { MacGlobals::LockSystem(); }
    ~StSystemLock() { MacGlobals::UnlockSystem(); }
};

// Alert texts must be UTF-8: other bytes become '?', nothing is dropped.
std::string Utf8(const char* text) {
    std::string out;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*s) {
        unsigned char c = *s;
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 && c >= 0xC2 ? 2 : (c & 0xF0) == 0xE0 ? 3
                  : (c & 0xF8) == 0xF0 && c <= 0xF4              ? 4
                                                                 : 0;
        // Setting n to 0 marks the sequence invalid and also ends the loop. The terminator is no
        // continuation byte, so a cut sequence is not read past the end.
        for (size_t i = 1; i < n; ++i)
            if ((s[i] & 0xC0) != 0x80) n = 0;
        if (n == 0) {
            out += '?';
            ++s;
        } else {
            out.append(reinterpret_cast<const char*>(s), n);
            s += n;
        }
    }
    return out;
}

void Suppressed(const char* message, const char* detail) {
    fprintf(stderr, "%s%s%s\n", message, detail && *detail ? ": " : "", detail ? detail : "");
}

// Takes the bytes from the highest down: 0x61626364 gives "abcd", whatever the machine's byte
// order.
std::string CreatorText(uint32_t creator) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((creator >> shift) & 0xFF);
    return s;
}

// Compares only as many characters as the creator has, so "abcd" matches a file named ABCDEdit.
bool NameMatches(const char* name, const std::string& creator) {
    return strncasecmp(name, creator.c_str(), creator.size()) == 0;
}

bool IsExecutableFile(const std::string& path) {
    // Folders also carry execute permission, hence the regular-file test; stat follows links, so a
    // link to a program counts.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool Found(const std::string& path, FSRef& ref) { return MacFiles::MakeRef(path.c_str(), ref) == 0; }

// The folder's items first, then each plain sub-folder in turn.
bool Search(const std::string& folder, const std::string& creator, FSRef& ref, int depth) {
    // The starting folder has depth 0, so the search reaches eight levels below it.
    if (depth > 8) return false;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::vector<std::string> subfolders;
    bool hit = false;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;  // invisible
        std::string item = folder + "/" + e->d_name;
        struct stat st;
        // lstat does not follow links, so a linked folder is not entered and cannot form a loop,
        // while a linked program still passes IsExecutableFile.
        if (lstat(item.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            subfolders.push_back(item);
        } else if (NameMatches(e->d_name, creator) && IsExecutableFile(item) && Found(item, ref)) {
            hit = true;
            break;
        }
    }
    // Closed before the descent, so the recursion holds one directory open at a time.
    closedir(dir);
    for (size_t i = 0; !hit && i < subfolders.size(); ++i) hit = Search(subfolders[i], creator, ref, depth + 1);
    return hit;
}

bool IsRefusedWindowsMessage(uint32_t message) {
    static const uint32_t refused[] = {28, 256, 257, 512, 513, 514, 516, 517, 522};
    for (uint32_t r : refused)
        if (r == message) return true;
    return false;
}

}  // namespace

namespace MacTools {

void SetCursorID(short id) { plat::SetCursor(id == 4 ? plat::kWatchCursor : plat::kArrowCursor); }

void ShowCursor(bool warp, const plat::Point* where) {
    if (sSystemCursorVisible) return;
    // The pointer moves while still hidden, so it first appears at its new place.
    if (warp) plat::WarpCursor(where ? *where : sGlobalMouse);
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
void SetGlobalMouse(plat::Point where) { sGlobalMouse = where; }

StShowCursor::StShowCursor() : wasVisible_(IsCursorVisible()) {
    if (!wasVisible_) ShowCursor();
}

StShowCursor::~StShowCursor() {
    // Hides again only what this guard made visible. A nested guard finds the cursor shown and
    // leaves it, so the outermost one restores the hidden state.
    if (!wasVisible_ && IsCursorVisible()) HideCursor();
}

bool CanShowAlert() { return plat::IsMainThread() && !MacDisplay::IsFullscreen(); }

void MessageAlert(const char* message, const char* detail, bool stop) {
    if (!message) return;
    if (!CanShowAlert()) {
        // Nothing is shown in full screen; the text still reaches stderr.
        Suppressed(message, detail);
        return;
    }
    // The lock lasts until the return, so it covers the whole time the modal alert is open.
    StSystemLock lock;
    plat::SetCursor(plat::kArrowCursor);
    std::string text = Utf8(message), more = Utf8(detail);
    plat::StandardAlert(stop ? plat::kStopAlert : plat::kNoteAlert, text.c_str(), detail ? more.c_str() : nullptr,
                        plat::kAlertOK);
}

void MessageAlert(const char* message, bool stop) { MessageAlert(message, nullptr, stop); }

void MessageAlert(const unsigned char* message, bool stop) {
    if (!message) return;
    std::string text(reinterpret_cast<const char*>(message + 1), message[0]);
    MessageAlert(text.c_str(), nullptr, stop);
}

void MessageAlertFromKey(const char* key, bool stop) {
    MessageAlert(MacResources::GetLocalizedStringCopy(key).c_str(), nullptr, stop);
}

bool QuestionAlert(const char* message, const char* detail) {
    if (!message) return false;
    if (!CanShowAlert()) {
        Suppressed(message, detail);
        return false;
    }
    StSystemLock lock;
    plat::SetCursor(plat::kArrowCursor);
    std::string text = Utf8(message), more = Utf8(detail);
    return plat::StandardAlert(plat::kCautionAlert, text.c_str(), detail ? more.c_str() : nullptr,
                               plat::kAlertOKCancel) == plat::kAnswerOK;
}

bool QuestionAlertFromKey(const char* key) {
    return QuestionAlert(MacResources::GetLocalizedStringCopy(key).c_str(), nullptr);
}

unsigned char BCDToByte(unsigned char bcd) {
    // Each nibble is one decimal digit: 0x12 gives 2 + 10 * 1 = 12.
    return static_cast<unsigned char>((bcd & 0x0F) + 10 * (bcd >> 4));
}

void CenterRect(MacRect& rect, const MacRect& bounds) {
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // A width of 101 in bounds from 0 to 250 gives left = 149 / 2 = 74. A rect wider than the
    // bounds gets a negative offset and sticks out on both sides.
    int left = bounds.left + (bounds.right - bounds.left - width) / 2;
    int top = bounds.top + (bounds.bottom - bounds.top - height) / 2;
    rect.left = static_cast<short>(left);
    rect.top = static_cast<short>(top);
    rect.right = static_cast<short>(left + width);
    rect.bottom = static_cast<short>(top + height);
}

void Sleep(unsigned long ms) { plat::SleepUntil(plat::Microseconds() + static_cast<uint64_t>(ms) * 1000u); }

bool IsValidVersion(const NumVersion& version, int major, int minor, int revision) {
    int have = BCDToByte(version.majorRev);
    if (have != major) return have > major;
    // The byte holds minor and revision as two nibbles: 4.9 is 0x49 = 73, the same as 4 * 16 + 9.
    // Minor and revision must therefore each be at most 9 for the comparison to hold.
    return version.minorAndBugRev >= minor * 16 + revision;
}

int ExecuteAppleScript(short id) {
    char name[64];
    snprintf(name, sizeof(name), "/Scripts/%d.sh", static_cast<int>(id));
    std::string script = MacResources::ResourceFolder() + name;
    struct stat st;
    if (stat(script.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return plat::kFnfErr;
    char shell[] = "/bin/sh";
    std::vector<char> path(script.begin(), script.end());
    path.push_back(0);
    char* argv[] = {shell, path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A script ended by a signal has no exit status and counts as failed, like one with a nonzero
    // status or one that could not be started.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

void SendQuitAppleEvent(const ProcessSerialNumber& process) {
    try {
        CAETarget target(process);
        CAEEvent quit;
        quit.Create(target, plat::FourCC("aevt"), plat::FourCC("quit"));
        quit.Send();
    } catch (...) {
    }
}

bool FindApplicationPSN(uint32_t creator, ProcessSerialNumber& process) {
    std::string wanted = CreatorText(creator);
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    bool found = false;
    while (!found) {
        dirent* e = readdir(proc);
        if (!e) break;
        if (!isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
        std::string commPath = std::string("/proc/") + e->d_name + "/comm";
        FILE* f = fopen(commPath.c_str(), "r");
        // The process may have ended since it was listed; the search goes on.
        if (!f) continue;
        char comm[64] = {0};
        if (fgets(comm, sizeof(comm), f) && NameMatches(comm, wanted)) {
            process.highLongOfPSN = 0;
            process.lowLongOfPSN = static_cast<uint32_t>(atol(e->d_name));
            found = true;
        }
        fclose(f);
    }
    closedir(proc);
    return found;
}

bool FindApplication(uint32_t creator, FSRef& application) {
    std::string wanted = CreatorText(creator);
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    // Walks the colon-separated list: for "/a:/b" the parts start at 0 and 3, then start becomes
    // 6, past the length 5, and the loop ends. An empty part is skipped, so it does not stand for
    // the current folder.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        DIR* d = opendir(dir.c_str());
        if (!d) continue;
        bool hit = false;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.' || !NameMatches(e->d_name, wanted)) continue;
            std::string item = dir + "/" + e->d_name;
            if (IsExecutableFile(item) && Found(item, application)) {
                hit = true;
                break;
            }
        }
        closedir(d);
        if (hit) return true;
    }
    const char* home = getenv("HOME");
    if (home && *home && Search(std::string(home) + "/Applications", wanted, application, 0)) return true;
    return Search("/opt", wanted, application, 0);
}

long GetDictionaryValue(const std::map<std::string, std::string>& dictionary, const char* key) {
    if (!key) return -1;
    auto it = dictionary.find(key);
    if (it == dictionary.end() || it->second.empty()) return -1;
    const char* text = it->second.c_str();
    char* end = nullptr;
    // A whole number is taken exactly; for "2.5" strtol stops at the point, and strtod rereads
    // from the beginning, giving 3 after rounding.
    long whole = strtol(text, &end, 10);
    if (*end == 0) return whole;
    double value = strtod(text, &end);
    // strtod also accepts "inf" and "nan", which have no integer value, so they count as not a
    // number.
    if (*end != 0 || !std::isfinite(value)) return -1;
    return lround(value);
}

bool GetIORegistryValue(const char* entry, const char* key, char* out, size_t size) {
    if (!entry || !key || !out || size == 0 || strchr(key, '/')) return false;
    std::string path = std::string(entry) + "/" + key;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = fread(out, 1, size - 1, f);
    fclose(f);
    while (n > 0 && (out[n - 1] == '\n' || out[n - 1] == 0)) --n;
    out[n] = 0;
    return true;
}

bool GetIORegistryValue(const char* entry, const char* key, unsigned long& value) {
    char text[64];
    if (!GetIORegistryValue(entry, key, text, sizeof(text))) return false;
    // Base 0 reads the prefix: "0x10" is 16, "010" is 8 and "10" is 10.
    value = strtoul(text, nullptr, 0);
    return true;
}

void FlushMouseMoveEvents() {
    const plat::EventType moves[] = {{plat::kEventClassMouse, plat::kEventMouseMoved},
                                     {plat::kEventClassMouse, plat::kEventMouseDragged}};
    plat::FlushEventsOfTypes(moves, 2);
}

// Queues an event carrying its number both as kind and as privateMessage. params tells an event
// without values from one whose two values are zero; a null target names no window.
static bool Post(uint32_t kind, bool params, uint32_t one, uint32_t two, void* target) {
    plat::Event e;
    e.eventClass = plat::kEventClassPrivate;
    e.kind = kind;
    e.privateMessage = kind;
    e.hasParams = params;
    e.param1 = one;
    e.param2 = two;
    e.target = target;
    plat::PostEvent(e);
    return true;
}

bool PostPrivateEvent(uint32_t kind) { return Post(kind, false, 0, 0, nullptr); }
bool PostPrivateEvent(uint32_t kind, uint32_t one, uint32_t two) { return Post(kind, true, one, two, nullptr); }

bool PostWindowsEvent(uint32_t message, uint32_t one, uint32_t two) {
    if (IsRefusedWindowsMessage(message)) return false;
    return PostPrivateEvent(message, one, two);
}

bool PostPrivateEventToWindow(void* window, uint32_t kind, uint32_t one, uint32_t two) {
    return Post(kind, true, one, two, window);
}

}  // namespace MacTools
