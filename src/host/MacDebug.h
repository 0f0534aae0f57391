// Debug messages. dprintf prints nothing in this program; the last messages
// are kept in memory so that tests can read them.
#pragma once

#include <string>
#include <vector>

void dprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace MacDebug {
const std::vector<std::string>& RecentMessages();
void ClearRecentMessages();
}  // namespace MacDebug
