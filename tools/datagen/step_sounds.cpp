#include "datagen/dataset.h"

namespace datagen {

bool WriteSounds(DataSet&) { return true; }

}  // namespace datagen
