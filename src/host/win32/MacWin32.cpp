/*
 * Carries Windows timing, locking, string and alert calls over to the platform clock, pthreads,
 * the C library and the host's alerts. The counters and the sleep read one microsecond clock, so
 * their values can be compared once scaled. A critical section must be initialized before it is
 * entered, and each entry needs its own leave.
 */
#include "host/win32/MacWin32.h"

#include <strings.h>

#include <cstring>

#include "host/MacStrings.h"
#include "host/MacTools.h"
#include "platform/clock.h"

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    frequency->QuadPart = 1000000;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
    counter->QuadPart = static_cast<int64_t>(plat::Microseconds());
    return TRUE;
}

// Rounds to the nearest millisecond: 1,499 microseconds give 1 and 1,500 give 2.
DWORD GetTickCount() { return static_cast<DWORD>((plat::Microseconds() + 500) / 1000); }

DWORD timeGetTime() { return GetTickCount(); }

// Widened before multiplying: 5,000,000 ms is 5,000,000,000 microseconds, too much for 32 bits.
void WinSleep(DWORD ms) { plat::SleepUntil(plat::Microseconds() + static_cast<uint64_t>(ms) * 1000); }

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&cs->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

void EnterCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_lock(&cs->mutex); }
void LeaveCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_unlock(&cs->mutex); }
void DeleteCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_destroy(&cs->mutex); }

int strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }
int stricmp(const char* a, const char* b) { return strcasecmp(a, b); }

char* itoa(int value, char* buffer, int radix) {
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return buffer;
    }
    // The magnitude as unsigned, so the most negative value does not overflow.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Digits are collected lowest first and copied out reversed: 26 in radix 16 collects A, 1 and
    // writes 1A. Radix 2 can need 32 digits, so the caller's buffer then needs 34 bytes with sign
    // and terminator.
    char digits[40];
    int n = 0;
    do {
        unsigned d = magnitude % static_cast<unsigned>(radix);
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude);
    char* out = buffer;
    if (value < 0) *out++ = '-';
    while (n) *out++ = digits[--n];
    *out = 0;
    return buffer;
}

void ThrowError_(long status) { throw status; }

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
    char main[512], detail[512];
    // Without a caption the text moves up to the main line and no detail is passed.
    const char* mainSource = caption && *caption ? caption : text;
    const char* detailSource = caption && *caption ? text : nullptr;
    MacStrings::CopyAndClean(mainSource ? mainSource : "", main, sizeof(main));
    detail[0] = 0;
    if (detailSource) MacStrings::CopyAndClean(detailSource, detail, sizeof(detail));
    const char* detailText = detailSource ? detail : nullptr;

    MacTools::StShowCursor showCursor;
    switch (type & 0x0F) {
        case MB_OK:
            // Compares the whole icon field, because MB_ICONEXCLAMATION (0x30) also contains the
            // MB_ICONHAND bit.
            MacTools::MessageAlert(main, detailText, (type & 0xF0) == MB_ICONHAND);
            return IDOK;
        case MB_OKCANCEL:
            return MacTools::QuestionAlert(main, detailText) ? IDOK : IDCANCEL;
        case MB_YESNO:
            return MacTools::QuestionAlert(main, detailText) ? IDYES : IDNO;
        default:
            return IDOK;
    }
}
