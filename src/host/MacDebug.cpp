#include "host/MacDebug.h"

#include <cstdarg>
#include <cstdio>

namespace {
std::vector<std::string> sRecent;
const size_t kKeep = 64;
}  // namespace

void dprintf(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    if (sRecent.size() >= kKeep) sRecent.erase(sRecent.begin());
    sRecent.emplace_back(buf);
}

namespace MacDebug {
const std::vector<std::string>& RecentMessages() { return sRecent; }
void ClearRecentMessages() { sRecent.clear(); }
}  // namespace MacDebug
