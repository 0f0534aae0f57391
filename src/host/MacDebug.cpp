/*
 * Sends program messages to an in-memory history, the text log or a note alert, and turns GL error
 * codes into text. dprintf and the DebugMessage overloads end in the history. MessageToConsole and
 * MessageToAlert go through MacLogFile::WriteMessage to the single CMacLogFile behind
 * GetMacLogFile. That log drops its text until InitLogFile has opened it.
 */
#include "host/MacDebug.h"

#include <cstdarg>
#include <cstring>

#include "host/MacFolders.h"
#include "host/MacTools.h"
#include "platform/system.h"

bool g_InhibitOpenGLErrors = false;

namespace {
std::vector<std::string> sRecent;
const size_t kKeep = 64;

void Remember(const char* text) {
    // The oldest entry goes first, so the 65th message pushes out the first and order is kept.
    if (sRecent.size() >= kKeep) sRecent.erase(sRecent.begin());
    sRecent.emplace_back(text);
}

std::string FromPascal(const unsigned char* text) {
    // The first byte is the length: 3, 'a', 'b', 'c' gives "abc". Null gives an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}
}  // namespace

void dprintf(const char* format, ...) {
    char buf[MacDebug::kMessageSize];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    Remember(buf);
}

void dprintf_alert(const char*, ...) {}

bool GetOpenGLError(char* out) {
    char text[200];
    int error = plat::GetGLError(text, sizeof(text));
    // The platform is queried before the inhibit flag is looked at, so the query runs even while
    // reports are held back.
    if (!error || g_InhibitOpenGLErrors) return false;
    // A null out makes the call a plain yes/no test.
    if (!out) return true;
    if (*text)
        snprintf(out, 256, "OpenGL Error: %s", text);
    else
        snprintf(out, 256, "OpenGL Error: %d", error);
    return true;
}

bool GetAGLError(char* out) {
    char text[200];
    int error = plat::GetContextError(text, sizeof(text));
    // g_InhibitOpenGLErrors plays no part here; context errors are reported even while it is set.
    if (!error) return false;
    if (!out) return true;
    if (*text)
        snprintf(out, 256, "AGL Error: %s", text);
    else
        snprintf(out, 256, "AGL Error: %d", error);
    return true;
}

namespace MacDebug {

void MessageToConsole(const char* format, ...) {
    char buf[kMessageSize];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    MacLogFile::WriteMessage(buf);
}

void MessageToConsole(const unsigned char* text) { MacLogFile::WriteMessage(FromPascal(text).c_str()); }

static void ShowNote(const char* text) {
    // Logging comes first, so an open log gets the text even when no alert can be shown.
    MacLogFile::WriteMessage(text);
    if (!MacTools::CanShowAlert()) return;
    MacTools::StShowCursor cursor;
    MacTools::MessageAlert(text, nullptr, false);
}

void MessageToAlert(const char* format, ...) {
    char buf[kMessageSize];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    ShowNote(buf);
}

void MessageToAlert(const unsigned char* text) { ShowNote(FromPascal(text).c_str()); }

bool DebugMessage(const char* text) {
    // The "%s" keeps percent signs in text from being read as conversions. Null becomes an empty
    // message, which still takes a place in the history.
    dprintf("%s", text ? text : "");
    return false;
}

bool DebugMessage(const char* text, const char* file, long line) {
    char buf[kMessageSize];
    snprintf(buf, sizeof(buf), "%s, File: %s, Line: %d", text ? text : "", file ? file : "", static_cast<int>(line));
    return DebugMessage(buf);
}

bool DebugMessage(int status, const char* file, long line) {
    char buf[kMessageSize];
    snprintf(buf, sizeof(buf), "OS Error: %d, File: %s, Line: %d", status, file ? file : "", static_cast<int>(line));
    return DebugMessage(buf);
}

const std::vector<std::string>& RecentMessages() { return sRecent; }
void ClearRecentMessages() { sRecent.clear(); }

}  // namespace MacDebug

long CMacLogFile::Open(const char* name) {
    // Closing first means a failed Open leaves the log closed, not still writing to the earlier
    // file.
    Close();
    char path[1024];
    int status = MacFolders::GetApplicationFolderItemPath(name ? name : "", path, sizeof(path));
    if (status) return status;
    mFile = fopen(path, "wt");
    return mFile ? reinterpret_cast<long>(mFile) : 0;
}

void CMacLogFile::Close() {
    if (mFile) fclose(mFile);
    // Clearing the pointer makes a second Close harmless, such as the destructor's after an
    // explicit one.
    mFile = nullptr;
}

void CMacLogFile::Write(const char* format, ...) {
    if (!mFile) return;
    char buf[MacDebug::kMessageSize];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    WriteText(buf);
}

void CMacLogFile::WriteText(const char* text) {
    if (!mFile || !text) return;
    size_t n = strlen(text);
    fwrite(text, 1, n, mFile);
    // The n > 0 test guards text[n - 1]. "abc" gains a line feed, "abc\n" does not.
    if (n > 0 && text[n - 1] != '\n' && text[n - 1] != '\r') fputc('\n', mFile);
    fflush(mFile);
}

CMacLogFile& GetMacLogFile() {
    // Built on first use; its destructor closes the file at program exit.
    static CMacLogFile sMacLogFile;
    return sMacLogFile;
}

namespace MacLogFile {
void InitLogFile(const char* name) { GetMacLogFile().Open(name); }
void WriteMessage(const char* text) { GetMacLogFile().Write("%s", text ? text : ""); }
}  // namespace MacLogFile
