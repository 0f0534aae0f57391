// The Windows API and runtime-library names the engine, the game and the
// character system are written against, supplied on this host.
#pragma once

#include <pthread.h>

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
