#include "datagen/dataset.h"

namespace datagen {

bool WriteCharacters(DataSet&) { return true; }

}  // namespace datagen
