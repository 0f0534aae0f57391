/*
 * Opens files only after checking, on the open descriptor, that they are regular, and scans XML
 * text for size and nesting before a parser sees it. OpenRegularFile wraps a stream around what
 * OpenRegularDescriptor returns. Both report failure through an optional reason string;
 * CheckXmlShape stands apart and touches no file.
 */
#include "engine/files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void Tell(std::string* why, const char* text) {
    if (why) *why = text;
}

// Steps past the end marker of a construct that starts at i, or returns
// length when it never ends.
size_t Past(const char* text, size_t length, size_t i, const char* end) {
    size_t n = strlen(end);
    for (; i + n <= length; ++i)
        if (memcmp(text + i, end, n) == 0) return i + n;
    return length;
}

}  // namespace

int OpenRegularDescriptor(const char* path, int flags, std::string* why) {
    if (!path || !*path) {
        Tell(why, "no path");
        return -1;
    }
    // Without O_NONBLOCK, opening a named pipe for reading would wait for a writer before its type
    // could be checked.
    int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Tell(why, errno == ENOENT ? "not found" : strerror(errno));
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Tell(why, S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
        close(fd);
        return -1;
    }
    // The flag was needed only for the open; the other status flags are kept.
    int status = fcntl(fd, F_GETFL);
    if (status == -1 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        Tell(why, strerror(errno));
        close(fd);
        return -1;
    }
    return fd;
}

FILE* OpenRegularFile(const char* path, std::string* why) {
    int fd = OpenRegularDescriptor(path, O_RDONLY, why);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        Tell(why, strerror(errno));
        // A failed fdopen does not take over the descriptor, so it is closed here.
        close(fd);
    }
    return file;
}

bool CheckXmlShape(const char* text, size_t length, std::string* why) {
    if (length > kMaxXmlBytes) {
        if (why) *why = "larger than " + std::to_string(kMaxXmlBytes / (1024 * 1024)) + " MB";
        return false;
    }
    if (!text) return true;
    int depth = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '<') continue;
        if (i + 1 >= length) break;
        const char* rest = text + i + 1;
        size_t left = length - i - 1;
        if (left >= 3 && memcmp(rest, "!--", 3) == 0) {
            // Past returns the index after the marker, and the loop adds one, hence the minus one.
            // In "<!--a-->" the search starts at 4, returns 8 and leaves i at 7. An unfinished
            // comment returns length, which ends the scan.
            i = Past(text, length, i + 4, "-->") - 1;
        } else if (left >= 8 && memcmp(rest, "![CDATA[", 8) == 0) {
            i = Past(text, length, i + 9, "]]>") - 1;
        } else if (rest[0] == '?' || rest[0] == '!') {
            i = Past(text, length, i + 2, ">") - 1;
        } else if (rest[0] == '/') {
            // Stray end tags must not push depth below zero, or they would buy room for deeper
            // nesting later.
            if (depth > 0) --depth;
            i = Past(text, length, i + 2, ">") - 1;
        } else {
            // A start tag: find its end, stepping over quoted values, and
            // see whether it closes itself.
            size_t j = i + 1;
            char quote = 0;
            for (; j < length; ++j) {
                if (quote) {
                    if (text[j] == quote) quote = 0;
                } else if (text[j] == '"' || text[j] == '\'') {
                    quote = text[j];
                } else if (text[j] == '>') {
                    break;
                }
            }
            // "<a/>" closes itself and adds no level.
            bool empty = j < length && j > i + 1 && text[j - 1] == '/';
            // Level 256 passes and level 257 is refused.
            if (!empty && ++depth > kMaxXmlDepth) {
                if (why) *why = "elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
                return false;
            }
            i = j;
        }
    }
    return true;
}
