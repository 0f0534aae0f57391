// The Windows API and runtime-library names the engine, the game and the
// character system are written against, supplied on this host.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef uint32_t DWORD;
typedef void* HANDLE;
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef unsigned int UINT;
typedef uint16_t WORD;
typedef int16_t SHORT;
typedef int32_t LONG;
typedef void* LPVOID;
typedef size_t SIZE_T;
typedef wchar_t WCHAR;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

union LARGE_INTEGER {
    struct {
        uint32_t LowPart;
        int32_t HighPart;
    } u;
    int64_t QuadPart;
};

struct CRITICAL_SECTION {
    pthread_mutex_t mutex;
};

// Counts per second of the performance counter: 1,000,000.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Microseconds since start-up.
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
// Milliseconds since start-up, rounded, low 32 bits.
DWORD GetTickCount();
DWORD timeGetTime();
// Blocks until the up-time clock reaches now + ms.
void WinSleep(DWORD ms);

// A recursive mutex: the owning thread may enter again.
void InitializeCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);

int strnicmp(const char* a, const char* b, size_t n);
int stricmp(const char* a, const char* b);
// value in radix 2-36, upper-case digits, "-" for negatives; returns buffer.
char* itoa(int value, char* buffer, int radix);

// Throws status as an exception of type long.
[[noreturn]] void ThrowError_(long status);

// Message box button and icon bits, and the answers.
enum {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNO = 0x04,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// A modal alert; the window is ignored. Returns the Windows button id.
int MessageBoxA(HWND window, const char* text, const char* caption, UINT type);

// --- Directory listing -------------------------------------------------------

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
enum { FILE_ATTRIBUTE_DIRECTORY = 0x10 };

// A time as the host stores it: seconds since 1 January 1904 (low word the
// low 32 bits, high word the bits above); not 100-nanosecond units.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
    DWORD dwFileType;
    DWORD dwCreatorType;
    WORD wFinderFlags;
};

// "dir/*.ske" lists the files ending in .ske (any case) and every folder;
// "*.*" and "*" list everything; any other path names one item. Relative
// paths are tried from the working folder, then from the data folder.
// Entries whose names begin with "." are skipped, and so are names that are
// not UTF-8 or do not fit cFileName. INVALID_HANDLE_VALUE when nothing
// matches or the folder cannot be read (also when its folder part is a file).
HANDLE FindFirstFileA(const char* path, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE handle);

// --- The other Windows names -----------------------------------------------

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};
struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};
union ULARGE_INTEGER {
    struct {
        uint32_t LowPart;
        uint32_t HighPart;
    } u;
    uint64_t QuadPart;
};
typedef DWORD (*LPTHREAD_START_ROUTINE)(void* argument);

DWORD GetCurrentProcessId();
BOOL GetVersionExA(OSVERSIONINFOA* info);
BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists);
void GlobalMemoryStatus(MEMORYSTATUS* status);
BOOL GetCursorPos(POINT* point);
HWND GetActiveWindow();
UINT timeBeginPeriod(UINT period);
UINT timeEndPeriod(UINT period);
DWORD FormatMessageA(DWORD flags, const void* source, DWORD id, DWORD language, char* buffer, DWORD size, void*);
DWORD FormatMessageW(DWORD flags, const void* source, DWORD id, DWORD language, WCHAR* buffer, DWORD size, void*);
BOOL SetFileAttributesA(const char* path, DWORD attributes);
BOOL DeleteFileA(const char* path);
SIZE_T GlobalSize(void* block);
SIZE_T VirtualQuery(const void* address, void* info, SIZE_T size);
DWORD SetThreadAffinityMask(HANDLE thread, DWORD mask);
DWORD SuspendThread(HANDLE thread);
DWORD ResumeThread(HANDLE thread);
BOOL SetWindowTextA(HWND window, const char* text);
BOOL SetWindowTextW(HWND window, const WCHAR* text);
BOOL TerminateThread(HANDLE thread, DWORD code);
void DebugBreak();
[[noreturn]] void ExitProcess(UINT code);
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL SetCurrentDirectoryA(const char* path);
// Posts the close message (16) as a private event; returns 0.
LONG SendMessageA(HWND window, UINT message, uintptr_t wParam, intptr_t lParam);
UINT GetDoubleClickTime();
// -1 (all bits) when the file is not readable, else 1.
DWORD GetFileAttributesA(const char* path);
BOOL CreateDirectoryA(const char* path, void* security);
const char* GetCommandLineA();
HANDLE CreateThread(void* security, SIZE_T stack, LPTHREAD_START_ROUTINE start, void* argument, DWORD flags,
                    DWORD* id);
BOOL SetThreadPriority(HANDLE thread, int priority);
HANDLE WinGetCurrentThread();
DWORD GetCurrentThreadId();
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD access,
                     BOOL inherit, DWORD options);
void GetLocalTime(SYSTEMTIME* time);
void OutputDebugStringA(const char* text);
BOOL GetDiskFreeSpaceExA(const char* path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree);
LONG InterlockedIncrement(volatile LONG* value);
LONG InterlockedDecrement(volatile LONG* value);
LONG InterlockedExchangeAdd(volatile LONG* value, LONG add);
LONG InterlockedCompareExchange(volatile LONG* value, LONG exchange, LONG comparand);
LONG InterlockedExchange(volatile LONG* value, LONG exchange);
// The character of a punctuation key's virtual-key code in the keyboard
// layout of the language code; 0 when not listed.
UINT MapVirtualKeyA(UINT code, UINT mapType = 2);
// Tests: choose the layout again on the next call.
void ResetMapVirtualKeyChoice();
// -0x8000 while held (mouse buttons 1, 2, 4; Shift 16, Control 17, Option
// 18), 1 while on (Caps Lock 20, Num Lock 144), else 0: from the event being
// handled, respectively from the hardware.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL UpdateWindow(HWND window);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL FileTimeToLocalFileTime(const FILETIME* time, FILETIME* local);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* system);
void* GlobalAlloc(UINT flags, SIZE_T size);
void* VirtualAlloc(void* address, SIZE_T size, DWORD type, DWORD protect);
void* GlobalFree(void* block);
BOOL VirtualFree(void* block, SIZE_T size, DWORD type);
DWORD GetModuleFileNameA(void* module, char* buffer, DWORD size);
BOOL GetUserNameA(char* buffer, DWORD* size);
BOOL GetComputerNameA(char* buffer, DWORD* size);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, WCHAR* target,
                        int targetLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceLength, char* target,
                        int targetLength, const char* defaultChar, BOOL* usedDefault);
int GetDateFormatA(DWORD locale, DWORD flags, const SYSTEMTIME* date, const char* format, char* buffer, int size);
int GetDateFormatW(DWORD locale, DWORD flags, const SYSTEMTIME* date, const WCHAR* format, WCHAR* buffer,
                   int size);
int GetTimeFormatW(DWORD locale, DWORD flags, const SYSTEMTIME* time, const WCHAR* format, WCHAR* buffer,
                   int size);
char* lstrcpyA(char* to, const char* from);
char* lstrcpynA(char* to, const char* from, int size);
int lstrlenA(const char* s);
char* lstrcatA(char* to, const char* from);
int strcmpi(const char* a, const char* b);
int lstrcmpiA(const char* a, const char* b);
char* strlwr(char* s);
char* strupr(char* s);
char* strrev(char* s);
char* _getcwd(char* buffer, int size);
int _mkdir(const char* path, int mode = 0777);
