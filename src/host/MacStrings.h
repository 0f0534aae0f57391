// String helpers of the host layer.
#pragma once

#include <cstddef>

namespace MacStrings {
// Copies text for an alert: line feeds dropped, a doubled carriage return
// kept as a paragraph break, other carriage returns and runs of blanks as one
// blank. Never writes more than size bytes, never cuts a UTF-8 character, and
// replaces bytes that are not UTF-8 with '?'.
void CopyAndClean(const char* source, char* destination, size_t size);
}  // namespace MacStrings
