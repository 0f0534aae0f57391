// The Windows names nothing in the game calls, each as small as its
// behaviour.
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include "host/MacDebug.h"
#include "host/MacDisplay.h"
#include "host/MacFeatures.h"
#include "host/MacFiles.h"
#include "host/MacFolders.h"
#include "host/MacGameEngine.h"
#include "host/MacResources.h"
#include "host/MacTools.h"
#include "host/win32/MacWin32.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/system.h"

namespace {

// Seconds from 1 January 1904 to 1 January 1970: 24,107 days of 86,400 seconds. Subtracting it
// turns a FILETIME of this host into a time_t.
const uint64_t kEpoch1904 = 2082844800ull;

// One table row. A code of 0 ends a table, so 0 cannot be used as a key code.
struct Pair {
    UINT code;
    UINT character;
};
// Punctuation keys by layout, ended by a zero pair.
const Pair kUSKeys[] = {{0x92, '='}, {0xBA, ';'}, {0xBB, '='}, {0xBC, ','}, {0xBD, '-'}, {0xBE, '.'}, {0xBF, '/'},
                        {0xC0, '`'}, {0xDB, '['}, {0xDC, '\\'}, {0xDD, ']'}, {0xDE, '\''}, {0, 0}};
const Pair kGermanKeys[] = {{0x92, '='}, {0xBA, 0xFC}, {0xBB, '+'}, {0xBC, ','}, {0xBD, '-'}, {0xBE, '.'},
                            {0xBF, '#'}, {0xC0, 0xF6}, {0xDB, 0xDF}, {0xDC, '^'}, {0xDD, 0xB4}, {0xDE, 0xE4},
                            {0, 0}};
const Pair kFrenchKeys[] = {{0x92, '='}, {0xBA, '$'}, {0xBB, '='}, {0xBC, ','}, {0xBD, '-'}, {0xBE, ';'},
                            {0xBF, ':'}, {0xC0, 0xF9}, {0xDB, ')'}, {0xDC, '*'}, {0xDD, '^'}, {0xDE, 0xB2},
                            {0, 0}};
// The table in use, null until MapVirtualKeyA first needs it and again after
// ResetMapVirtualKeyChoice.
const Pair* sKeyList = nullptr;

// Shared by GetKeyState and GetAsyncKeyState, which differ only in where the button and modifier
// bits come from. A held key gives -0x8000, the sign bit of a 16-bit SHORT, so callers may test
// either for a negative value or for bit 0x8000. The lock keys report 1 instead, which is not
// negative.
SHORT KeyState(int vk, uint32_t buttons, uint32_t modifiers, bool caps, bool num) {
    switch (vk) {
        case 1: return (buttons & 1) ? SHORT(-0x8000) : 0;
        case 2: return (buttons & 2) ? SHORT(-0x8000) : 0;
        case 4: return (buttons & 4) ? SHORT(-0x8000) : 0;
        case 16: return (modifiers & plat::kShiftKey) ? SHORT(-0x8000) : 0;
        case 17: return (modifiers & plat::kControlKey) ? SHORT(-0x8000) : 0;
        case 18: return (modifiers & plat::kOptionKey) ? SHORT(-0x8000) : 0;
        case 20: return caps ? 1 : 0;
        case 144: return num ? 1 : 0;
        default: return 0;
    }
}

plat::WindowRef Window(HWND window) { return reinterpret_cast<plat::WindowRef>(window); }

// Carries the start routine and its argument through the single pointer pthread_create passes on.
// It lives on the heap because CreateThread may return before the new thread reads it.
struct ThreadStart {
    LPTHREAD_START_ROUTINE start;
    void* argument;
};

// Copies the record and frees it before calling the routine, so nothing leaks however long the
// routine runs or if it ends the thread itself. The routine's DWORD result is dropped.
void* RunThread(void* p) {
    ThreadStart s = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    s.start(s.argument);
    return nullptr;
}

// Without a buffer, returns the room needed with the terminator; otherwise the characters written
// without it. For "14:05" that is 6 with no buffer and 5 with ample room; a size of 4 stores "14:"
// and returns 3.
int CopyOutWide(const wchar_t* text, WCHAR* buffer, int size) {
    int n = static_cast<int>(wcslen(text));
    if (!buffer || size <= 0) return n + 1;
    int m = n < size - 1 ? n : size - 1;
    wmemcpy(buffer, text, static_cast<size_t>(m));
    buffer[m] = 0;
    return m;
}

// SYSTEMTIME holds full years and months from 1, struct tm years since 1900 and months from 0:
// March 2004 becomes 104 and 2. The clearing first gives the fields not set here, such as the
// daylight-saving flag, a defined value.
bool ToTm(const SYSTEMTIME* t, struct tm& out) {
    if (!t) return false;
    memset(&out, 0, sizeof(out));
    out.tm_year = t->wYear - 1900;
    out.tm_mon = t->wMonth - 1;
    out.tm_mday = t->wDay;
    out.tm_hour = t->wHour;
    out.tm_min = t->wMinute;
    out.tm_sec = t->wSecond;
    out.tm_wday = t->wDayOfWeek;
    return true;
}

// The text takes the locale's multibyte form first and is then widened under the same locale. A
// null time, a result that is empty or over 127 bytes, or a failed conversion gives 0.
int FormatWide(const SYSTEMTIME* t, const char* format, WCHAR* buffer, int size) {
    struct tm tm;
    if (!ToTm(t, tm)) return 0;
    char text[128];
    if (strftime(text, sizeof(text), format, &tm) == 0) return 0;
    wchar_t wide[128];
    // The limit of 127 keeps one element free, since mbstowcs adds no terminator when it fills the
    // count it was given.
    size_t n = mbstowcs(wide, text, 127);
    if (n == static_cast<size_t>(-1)) return 0;
    wide[n] = 0;
    return CopyOutWide(wide, buffer, size);
}

}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// The caller's dwOSVersionInfoSize is neither checked nor filled in.
BOOL GetVersionExA(OSVERSIONINFOA* info) {
    if (!info) return FALSE;
    int major = 0, minor = 0, revision = 0;
    MacFeatures::GetSystemVersion(major, minor, revision);
    info->dwMajorVersion = static_cast<DWORD>(major);
    info->dwMinorVersion = static_cast<DWORD>(minor);
    info->dwBuildNumber = static_cast<DWORD>(revision);
    info->dwPlatformId = 12;
    info->szCSDVersion[0] = 0;
    return TRUE;
}

// Copies one regular file with its permission bits and its access and modification times. The
// target name changes only at the final rename, so a copy that fails midway leaves an existing
// target as it was.
BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists) {
    char source[MacFiles::kPathSize], target[MacFiles::kPathSize];
    // Lengths are checked first because both paths are cleaned into arrays of fixed size.
    if (!from || !to || strlen(from) >= sizeof(source) || strlen(to) >= sizeof(target)) return FALSE;
    MacFiles::CleanPath(from, source, false);
    MacFiles::CleanPath(to, target, false);
    struct stat st;
    if (stat(source, &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
    if (failIfExists && access(target, F_OK) == 0) return FALSE;
    // Into a temporary file beside the target, renamed over it when whole.
    std::string temp = std::string(target) + ".copy-tmp";
    // The temporary name lies in the target's own folder, which keeps the rename on one file
    // system, where it replaces the target in one step.
    FILE* in = fopen(source, "rb");
    if (!in) return FALSE;
    FILE* out = fopen(temp.c_str(), "wb");
    if (!out) {
        fclose(in);
        return FALSE;
    }
    // Once a write falls short, ok stays false and the loop writes no more, though it still reads
    // to the end.
    bool ok = true;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), in)) > 0) ok = ok && fwrite(buf, 1, n, out) == n;
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    ok = ok && !ferror(in);
    fclose(in);
    // fclose stands first so that the file is closed even when ok is already false. Its result
    // counts because buffered data may fail to reach the disk only here.
    ok = fclose(out) == 0 && ok;
    if (ok) {
        // Mode and times go on before the rename, so the target appears with them in place. A
        // failure of either call does not fail the copy.
        chmod(temp.c_str(), st.st_mode & 07777);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        utimensat(AT_FDCWD, temp.c_str(), times, 0);
        ok = rename(temp.c_str(), target) == 0;
    }
    // Also reached when the rename fails, so no temporary file is left behind.
    if (!ok) unlink(temp.c_str());
    return ok ? TRUE : FALSE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (!status) return;
    memset(status, 0, sizeof(*status));
    // Eight fields of 4 bytes each.
    status->dwLength = 32;
    unsigned value = 0;
    // Falls back to 128 MB (0x8000000) when the hardware value cannot be had. The fields for
    // available memory keep the 0 from the clearing above.
    status->dwTotalPhys = MacFeatures::GetHardwareValue("hw.physmem", value) ? value : 0x8000000u;
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, hence the sign tests. The leading 1ull makes the product 64
    // bits wide.
    unsigned long long logical = pages > 0 && size > 0 ? 1ull * pages * size : 0;
    // Capped to fit a DWORD: 8 GB (0x200000000) is reported as 0xFFFFFFFF.
    status->dwTotalVirtual = logical ? (logical > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(logical)) : 0x8000000u;
}

// From here to DebugBreak the functions return fixed answers and touch none of their arguments. A
// caller of GetCursorPos, for instance, gets 0 and finds its point unchanged.
BOOL GetCursorPos(POINT*) { return 0; }
HWND GetActiveWindow() { return nullptr; }
UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }
DWORD FormatMessageA(DWORD, const void*, DWORD, DWORD, char*, DWORD, void*) { return 0; }
DWORD FormatMessageW(DWORD, const void*, DWORD, DWORD, WCHAR*, DWORD, void*) { return 0; }
BOOL SetFileAttributesA(const char*, DWORD) { return 0; }
BOOL DeleteFileA(const char*) { return 0; }
SIZE_T GlobalSize(void*) { return 0; }
SIZE_T VirtualQuery(const void*, void*, SIZE_T) { return 0; }
DWORD SetThreadAffinityMask(HANDLE, DWORD) { return 0; }
DWORD SuspendThread(HANDLE) { return 0; }
DWORD ResumeThread(HANDLE) { return 0; }
BOOL SetWindowTextA(HWND, const char*) { return 1; }
BOOL SetWindowTextW(HWND, const WCHAR*) { return 1; }
BOOL TerminateThread(HANDLE, DWORD) { return 1; }
void DebugBreak() {}
// Ends through exit, so atexit handlers and static destructors still run.
void ExitProcess(UINT code) { exit(static_cast<int>(code)); }

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    // getcwd fails when the buffer is too small, so that case gives 0 and not the size needed.
    if (!buffer || size == 0 || !getcwd(buffer, size)) return 0;
    return static_cast<DWORD>(strlen(buffer));
}

BOOL SetCurrentDirectoryA(const char* path) {
    char p[MacFiles::kPathSize];
    if (!path || strlen(path) >= sizeof(p)) return FALSE;
    MacFiles::CleanPath(path, p, false);
    return chdir(p) == 0 ? TRUE : FALSE;
}

LONG SendMessageA(HWND, UINT, uintptr_t, intptr_t) {
    MacTools::PostWindowsEvent(16, 0, 0);
    return 0;
}

// The host's double-click interval: 30 ticks of 1/60 s.
UINT GetDoubleClickTime() { return 30 * 1000 / 60; }

// The value 1 does not contain FILE_ATTRIBUTE_DIRECTORY (0x10), so this result cannot tell a
// folder from a file.
DWORD GetFileAttributesA(const char* path) { return MacFiles::access(path, R_OK) != 0 ? 0xFFFFFFFFu : 1; }

BOOL CreateDirectoryA(const char* path, void*) {
    if (MacFiles::mkdir(path, 0777) == 0) return TRUE;
    struct stat st;
    char p[MacFiles::kPathSize];
    if (!path || strlen(path) >= sizeof(p)) return FALSE;
    MacFiles::CleanPath(path, p, false);
    // Making a folder that already exists fails above but counts as success here. A plain file of
    // that name still gives FALSE.
    return stat(p, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

const char* GetCommandLineA() { return ""; }

// Stack size and flags are ignored, so the thread starts at once. Failure gives -1, the value of
// INVALID_HANDLE_VALUE, not null; callers must test for that.
HANDLE CreateThread(void*, SIZE_T, LPTHREAD_START_ROUTINE start, void* argument, DWORD, DWORD* id) {
    if (!start) return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
    pthread_t thread;
    ThreadStart* s = new ThreadStart{start, argument};
    if (pthread_create(&thread, nullptr, RunThread, s) != 0) {
        // No thread was started to take over the record, so it is freed here.
        delete s;
        return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
    }
    // Cut to the low 32 bits, the same value GetCurrentThreadId returns inside the new thread.
    if (id) *id = static_cast<DWORD>(reinterpret_cast<uintptr_t>(reinterpret_cast<void*>(thread)));
    return reinterpret_cast<HANDLE>(thread);
}

// Maps Windows priority levels onto the range of the thread's current scheduling policy, which is
// kept. With a range of 15 to 47, level 0 gives 31, level 1 gives 39 and level -1 gives 23. An
// unlisted level sets the present priority again.
BOOL SetThreadPriority(HANDLE thread, int priority) {
    pthread_t t = reinterpret_cast<pthread_t>(thread);
    int policy = 0;
    sched_param param;
    if (pthread_getschedparam(t, &policy, &param) != 0) return FALSE;
    int lowest = sched_get_priority_min(policy), highest = sched_get_priority_max(policy);
    int normal = 31;
    // Some policies have a narrow range; with 0 to 0, the clamping makes each listed level 0.
    if (normal > highest) normal = highest;
    if (normal < lowest) normal = lowest;
    switch (priority) {
        case 0: param.sched_priority = normal; break;
        case 1:
        case 15: param.sched_priority = (normal + highest) / 2; break;
        case 2: param.sched_priority = highest; break;
        case -1: param.sched_priority = (lowest + normal) / 2; break;
        case -2:
        case -15: param.sched_priority = lowest; break;
        default: break;
    }
    return pthread_setschedparam(t, policy, &param) == 0 ? TRUE : FALSE;
}

// The real pthread handle of the caller, so it stays meaningful when passed to another thread.
HANDLE WinGetCurrentThread() { return reinterpret_cast<HANDLE>(pthread_self()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(static_cast<uintptr_t>(pthread_self())); }

// The copy is the same handle value with no count kept, so there is nothing extra to release.
BOOL DuplicateHandle(HANDLE, HANDLE source, HANDLE, HANDLE* target, DWORD, BOOL, DWORD) {
    if (target) *target = source;
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* t) {
    if (!t) return;
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    t->wYear = static_cast<WORD>(local.tm_year + 1900);
    t->wMonth = static_cast<WORD>(local.tm_mon + 1);
    t->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    t->wDay = static_cast<WORD>(local.tm_mday);
    t->wHour = static_cast<WORD>(local.tm_hour);
    t->wMinute = static_cast<WORD>(local.tm_min);
    t->wSecond = static_cast<WORD>(local.tm_sec);
    // time() counts whole seconds, so there is no finer part to give.
    t->wMilliseconds = 0;
}

// Passed as an argument to "%s", so percent signs in the text are not taken as format codes.
void OutputDebugStringA(const char* text) { dprintf("%s", text ? text : ""); }

// The path is ignored: the volume measured is the one holding the program's folder. If it cannot
// be queried, the preset 1 MB (0x100000) stands. Each result pointer may be null.
BOOL GetDiskFreeSpaceExA(const char*, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree) {
    uint64_t bytes = 0x100000;
    struct statvfs st;
    if (statvfs(MacFolders::GetExecutableFolderPath().c_str(), &st) == 0)
        bytes = static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
    if (freeToCaller) freeToCaller->QuadPart = bytes;
    if (total) total->QuadPart = bytes;
    if (totalFree) totalFree->QuadPart = bytes;
    return TRUE;
}

// Increment and decrement return the new value, while InterlockedExchangeAdd returns the old one:
// from 5, an increment returns 6 but adding 1 through InterlockedExchangeAdd returns 5.
LONG InterlockedIncrement(volatile LONG* v) { return __atomic_add_fetch(v, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(volatile LONG* v) { return __atomic_sub_fetch(v, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchangeAdd(volatile LONG* v, LONG add) { return __atomic_fetch_add(v, add, __ATOMIC_SEQ_CST); }
LONG InterlockedCompareExchange(volatile LONG* v, LONG exchange, LONG comparand) {
    LONG expected = comparand;
    __atomic_compare_exchange_n(v, &expected, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    // The old value in both cases, since a failed exchange stores what it found in expected. With
    // 5 in memory, comparand 5 and exchange 9 store 9 and return 5; comparand 4 stores nothing and
    // also returns 5.
    return expected;
}
LONG InterlockedExchange(volatile LONG* v, LONG exchange) { return __atomic_exchange_n(v, exchange, __ATOMIC_SEQ_CST); }

// The language is asked for once and the table kept, so a later change shows only after
// ResetMapVirtualKeyChoice. Code 0xBB, for example, gives '=' from the US table and '+' from the
// German one.
UINT MapVirtualKeyA(UINT code, UINT) {
    if (!sKeyList) {
        int language = MacResources::GetLanguageCode();
        // Any language other than 1 and 2 uses the US table.
        sKeyList = language == 1 ? kFrenchKeys : language == 2 ? kGermanKeys : kUSKeys;
    }
    for (const Pair* p = sKeyList; p->code; ++p)
        if (p->code == code) return p->character;
    return 0;
}

void ResetMapVirtualKeyChoice() { sKeyList = nullptr; }

// Reads the state the engine stored with its event, so the answer does not change while that event
// is handled. Without an engine no button or modifier counts as held. Num Lock is the exception:
// it is asked from the platform directly.
SHORT GetKeyState(int vk) {
    CMacGameEngine* engine = GetMacGameEngine();
    uint32_t modifiers = engine ? engine->mEventModifiers : 0;
    return KeyState(vk, engine ? engine->mEventButtons : 0, modifiers, (modifiers & plat::kCapsLockKey) != 0, plat::NumLockOn());
}

SHORT GetAsyncKeyState(int vk) {
    return KeyState(vk, plat::HeldMouseButtons(), plat::HeldModifiers(), plat::CapsLockOn(), plat::NumLockOn());
}

BOOL UpdateWindow(HWND) { return TRUE; }

// The port bounds are handed on as they are, without the window's origin; GetWindowRect adds it.
BOOL GetClientRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    plat::Rect r = plat::GetWindowPortBounds(Window(window));
    *rect = RECT{r.left, r.top, r.right, r.bottom};
    return TRUE;
}

// Moves the bounds by the window's origin: 0, 0, 800, 600 with the origin at 100, 50 becomes 100,
// 50, 900, 650.
BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    plat::Rect r = plat::GetWindowPortBounds(Window(window));
    plat::Point o = plat::GetWindowOrigin(Window(window));
    *rect = RECT{r.left + o.h, r.top + o.v, r.right + o.h, r.bottom + o.v};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!point) return FALSE;
    plat::Point o = plat::GetWindowOrigin(Window(window));
    point->x += o.h;
    point->y += o.v;
    return TRUE;
}

// The exact inverse of ClientToScreen as long as the window has not moved in between.
BOOL ScreenToClient(HWND window, POINT* point) {
    if (!point) return FALSE;
    plat::Point o = plat::GetWindowOrigin(Window(window));
    point->x -= o.h;
    point->y -= o.v;
    return TRUE;
}

// Shifts the time by the zone's offset but keeps it counted from 1904. The result is meant for
// FileTimeToSystemTime, which adds no offset of its own.
BOOL FileTimeToLocalFileTime(const FILETIME* time, FILETIME* local) {
    if (!time || !local) return FALSE;
    // The high word becomes 1 only in February 2040, when the seconds since 1904 pass 32 bits.
    uint64_t seconds = (uint64_t(time->dwHighDateTime) << 32) | time->dwLowDateTime;
    time_t posixTime = static_cast<time_t>(seconds) - static_cast<time_t>(kEpoch1904);
    struct tm tm;
    localtime_r(&posixTime, &tm);
    // The offset is the one in force at that moment, daylight saving included, not today's. One
    // hour east of UTC adds 3,600.
    int64_t shifted = static_cast<int64_t>(seconds) + tm.tm_gmtoff;
    // A time near 0 in a zone west of UTC would go negative and, as unsigned, turn into a huge
    // date.
    if (shifted < 0) shifted = 0;
    local->dwLowDateTime = static_cast<DWORD>(uint64_t(shifted) & 0xFFFFFFFFu);
    local->dwHighDateTime = static_cast<DWORD>(uint64_t(shifted) >> 32);
    return TRUE;
}

// Splits the seconds into calendar fields with gmtime_r, since a local time has already been
// shifted by FileTimeToLocalFileTime. For 2,082,844,800 seconds it gives Thursday, 1 January 1970,
// with wDayOfWeek 4.
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* system) {
    if (!time || !system) return FALSE;
    uint64_t seconds = (uint64_t(time->dwHighDateTime) << 32) | time->dwLowDateTime;
    time_t posixTime = static_cast<time_t>(seconds) - static_cast<time_t>(kEpoch1904);
    struct tm tm;
    if (!gmtime_r(&posixTime, &tm)) return FALSE;
    system->wYear = static_cast<WORD>(tm.tm_year + 1900);
    system->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    system->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    system->wDay = static_cast<WORD>(tm.tm_mday);
    system->wHour = static_cast<WORD>(tm.tm_hour);
    system->wMinute = static_cast<WORD>(tm.tm_min);
    system->wSecond = static_cast<WORD>(tm.tm_sec);
    system->wMilliseconds = 0;
    return TRUE;
}

// Memory comes zeroed whatever the flags say. A size of 0 still asks for one byte, so null means
// failure.
void* GlobalAlloc(UINT, SIZE_T size) { return calloc(1, size ? size : 1); }
// A given address is returned as it is and nothing is allocated, so a second call on a block
// obtained here keeps that block.
void* VirtualAlloc(void* address, SIZE_T size, DWORD, DWORD) { return address ? address : calloc(1, size ? size : 1); }
void* GlobalFree(void* block) {
    free(block);
    return nullptr;
}
// Only type 0x8000 frees, and the block must then be a pointer that calloc returned. With other
// types the memory and its contents remain.
BOOL VirtualFree(void* block, SIZE_T, DWORD type) {
    if (type == 0x8000) free(block);
    return TRUE;
}

DWORD GetModuleFileNameA(void*, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    // Writes the data folder's path, not the name of a program file. The size is capped because a
    // DWORD above INT_MAX would turn negative as an int.
    if (MacFolders::GetDataFolderPath(buffer, static_cast<int>(size > INT_MAX ? INT_MAX : size)) != 0) return 0;
    return static_cast<DWORD>(strlen(buffer));
}

// On entry *size is the buffer's room with the terminator, on success the length without it:
// "host" needs 5 and leaves 4. When it does not fit, buffer and *size stay unchanged.
static BOOL CopyName(const char* name, char* buffer, DWORD* size) {
    if (!name || !buffer || !size) return FALSE;
    size_t n = strlen(name);
    if (n + 1 > *size) return FALSE;
    memcpy(buffer, name, n + 1);
    *size = static_cast<DWORD>(n);
    return TRUE;
}

BOOL GetUserNameA(char* buffer, DWORD* size) {
    struct passwd* pw = getpwuid(getuid());
    // A user without a password entry falls back to the USER variable; if that is unset too,
    // CopyName gets null and returns FALSE.
    const char* name = pw && pw->pw_name ? pw->pw_name : getenv("USER");
    return CopyName(name, buffer, size);
}

BOOL GetComputerNameA(char* buffer, DWORD* size) {
    char host[256];
    if (gethostname(host, sizeof(host)) != 0) return FALSE;
    // gethostname may leave a name that was cut short without a terminator.
    host[sizeof(host) - 1] = 0;
    return CopyName(host, buffer, size);
}

// Ignores the code page and decodes by the C locale. A negative length includes the terminator, so
// "abc" with -1 gives 4. If the target fills up, the count so far is returned and no terminator is
// added.
int MultiByteToWideChar(UINT, DWORD, const char* source, int sourceLength, WCHAR* target, int targetLength) {
    if (!source) return 0;
    size_t length = sourceLength < 0 ? strlen(source) + 1 : static_cast<size_t>(sourceLength);
    std::vector<WCHAR> scratch;
    if (!target) {
        // With no target the text is converted into scratch space just to count it. Each character
        // takes at least one byte, so this size is enough.
        scratch.resize(length + 1);
        target = scratch.data();
        targetLength = static_cast<int>(scratch.size());
    }
    mbstate_t state;
    memset(&state, 0, sizeof(state));
    size_t at = 0;
    int count = 0;
    while (at < length && count < targetLength) {
        wchar_t w;
        size_t n = mbrtowc(&w, source + at, length - at, &state);
        // An invalid or cut-off sequence fails the whole call.
        if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) return 0;
        target[count++] = w;
        // mbrtowc returns 0 for a null character although it used a byte; without the 1 the loop
        // would stay on it.
        at += n ? n : 1;
    }
    return count;
}

// Converts the whole source first, then measures or copies. A character the locale cannot express
// becomes the first character of defaultChar, or '?', and sets usedDefault.
int WideCharToMultiByte(UINT, DWORD, const WCHAR* source, int sourceLength, char* target, int targetLength,
                        const char* defaultChar, BOOL* usedDefault) {
    if (!source) return 0;
    size_t length = sourceLength < 0 ? wcslen(source) + 1 : static_cast<size_t>(sourceLength);
    std::string out;
    mbstate_t state;
    memset(&state, 0, sizeof(state));
    if (usedDefault) *usedDefault = FALSE;
    for (size_t i = 0; i < length; ++i) {
        char buf[MB_LEN_MAX];
        size_t n = wcrtomb(buf, source[i], &state);
        if (n == static_cast<size_t>(-1)) {
            out += defaultChar && *defaultChar ? *defaultChar : '?';
            if (usedDefault) *usedDefault = TRUE;
            // After an error the conversion state is unspecified, so it is cleared before the next
            // character.
            memset(&state, 0, sizeof(state));
        } else {
            out.append(buf, n);
        }
    }
    if (!target) return static_cast<int>(out.size());
    int n = static_cast<int>(out.size()) < targetLength ? static_cast<int>(out.size()) : targetLength;
    if (n > 0) memcpy(target, out.data(), static_cast<size_t>(n));
    return n;
}

// Writes a single part per call, the first found of year, month and day: "dd.MM.yyyy" yields the
// year alone. Callers wanting a full date ask for each part separately. Other formats give an
// empty string and 0.
int GetDateFormatA(DWORD, DWORD, const SYSTEMTIME* date, const char* format, char* buffer, int size) {
    if (!date || !buffer || size <= 0) return 0;
    if (format && strstr(format, "yyyy"))
        snprintf(buffer, static_cast<size_t>(size), "%d", date->wYear);
    else if (format && strstr(format, "MM"))
        snprintf(buffer, static_cast<size_t>(size), "%02d", date->wMonth);
    else if (format && strstr(format, "dd"))
        snprintf(buffer, static_cast<size_t>(size), "%02d", date->wDay);
    else
        buffer[0] = 0;
    return static_cast<int>(strlen(buffer));
}

// The caller's format is ignored; "%x" is the locale's own date form.
int GetDateFormatW(DWORD, DWORD, const SYSTEMTIME* date, const WCHAR*, WCHAR* buffer, int size) {
    return FormatWide(date, "%x", buffer, size);
}

// Also ignores the format and gives 24-hour time without seconds, such as 14:05.
int GetTimeFormatW(DWORD, DWORD, const SYSTEMTIME* time, const WCHAR*, WCHAR* buffer, int size) {
    return FormatWide(time, "%H:%M", buffer, size);
}

char* lstrcpyA(char* to, const char* from) { return strcpy(to, from); }
// The size includes the terminator: "abcdef" with size 4 stores "abc". A null source stores an
// empty string.
char* lstrcpynA(char* to, const char* from, int size) {
    if (!to || size <= 0) return to;
    snprintf(to, static_cast<size_t>(size), "%s", from ? from : "");
    return to;
}
int lstrlenA(const char* s) { return s ? static_cast<int>(strlen(s)) : 0; }
char* lstrcatA(char* to, const char* from) { return strcat(to, from); }
int strcmpi(const char* a, const char* b) { return strcasecmp(a, b); }
int lstrcmpiA(const char* a, const char* b) { return strcasecmp(a, b); }

char* strlwr(char* s) {
    // The cast matters for bytes above 127: where char is signed they would reach tolower as
    // negative values, which it does not accept.
    for (char* p = s; p && *p; ++p) *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    return s;
}

char* strupr(char* s) {
    for (char* p = s; p && *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    return s;
}

char* strrev(char* s) {
    if (!s) return s;
    size_t n = strlen(s);
    // Swaps pairs from the ends inward and leaves the middle byte of an odd length in place. It
    // works on bytes, so multibyte characters do not survive.
    for (size_t i = 0; i < n / 2; ++i) {
        char c = s[i];
        s[i] = s[n - 1 - i];
        s[n - 1 - i] = c;
    }
    return s;
}

// Tested before the cast, which would turn a negative size into a huge one.
char* _getcwd(char* buffer, int size) { return size > 0 ? getcwd(buffer, static_cast<size_t>(size)) : nullptr; }
// The mode is ignored and the path goes to the system unchanged. Unlike CreateDirectoryA, an
// existing folder gives -1.
int _mkdir(const char* path, int) { return ::mkdir(path, 0777); }
