#include "datagen/dataset.h"

namespace datagen {

bool WriteScreens(DataSet&) { return true; }

}  // namespace datagen
