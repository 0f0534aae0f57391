// Debug messages, console messages, debug alerts, readable OpenGL and
// context error texts, and the text log file (which this program never
// opens, so console messages go nowhere).
//
// dprintf prints nothing; its last messages are kept in memory so that tests
// can read them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

void dprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Does nothing.
void dprintf_alert(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While set, GetOpenGLError reports no error.
extern bool g_InhibitOpenGLErrors;
// "OpenGL Error: %s" (or "%d" without a text) into out (256 bytes); false
// when there is no error.
bool GetOpenGLError(char* out);
// "AGL Error: %s" (or "%d") for the context services' last error.
bool GetAGLError(char* out);

namespace MacDebug {

// Message buffers hold 3000 bytes: longer messages are cut at 2999.
const size_t kMessageSize = 3000;

// Formats and writes the text to the log file.
void MessageToConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A length-prefixed string, written as it stands.
void MessageToConsole(const unsigned char* text);
// Formats, writes to the console and shows a note alert (not off the main
// thread, not in full screen).
void MessageToAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void MessageToAlert(const unsigned char* text);
// Passes the text to dprintf; returns false.
bool DebugMessage(const char* text);
bool DebugMessage(const char* text, const char* file, long line);
bool DebugMessage(int status, const char* file, long line);

const std::vector<std::string>& RecentMessages();
void ClearRecentMessages();

}  // namespace MacDebug

class CMacLogFile {
public:
    CMacLogFile() {}
    explicit CMacLogFile(const char* name) { Open(name); }
    ~CMacLogFile() { Close(); }

    // Closes an open file, then creates (or empties) name in the folder that
    // holds the application. Non-zero on success (the stream), 0 when the
    // file cannot be opened, or the status when the path cannot be built.
    long Open(const char* name);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }
    // One formatted line: the text, then a line feed unless it is empty or
    // already ends in a line feed or carriage return; flushed.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same with a plain text, never used as a format.
    void WriteText(const char* text);

private:
    FILE* mFile = nullptr;
};

CMacLogFile& GetMacLogFile();

namespace MacLogFile {
void InitLogFile(const char* name);
// Writes one line; nothing while the log is closed.
void WriteMessage(const char* text);
}  // namespace MacLogFile
