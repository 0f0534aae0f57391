#include "datagen/dataset.h"

namespace datagen {

bool WriteFonts(DataSet&) { return true; }

}  // namespace datagen
