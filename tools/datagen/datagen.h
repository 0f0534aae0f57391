// The data-set generator: writes the whole data folder from the hand-written
// sources in data/ and from code. Deterministic: the same sources give the
// same bytes.
#pragma once

#include <string>

namespace datagen {

// False, with a message on stderr, when something could not be written.
bool WriteDataFolder(const std::string& sources, const std::string& folder);

}  // namespace datagen
