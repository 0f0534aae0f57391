#include "datagen/dataset.h"

namespace datagen {

bool WriteTextures(DataSet&) { return true; }

}  // namespace datagen
