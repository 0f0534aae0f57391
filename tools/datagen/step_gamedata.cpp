#include "datagen/dataset.h"

namespace datagen {

bool WriteGameData(DataSet&) { return true; }

}  // namespace datagen
