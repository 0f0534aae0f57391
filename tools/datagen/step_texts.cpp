#include "datagen/dataset.h"

namespace datagen {

bool WriteTexts(DataSet&) { return true; }

}  // namespace datagen
