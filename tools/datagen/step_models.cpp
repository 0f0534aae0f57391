#include "datagen/dataset.h"

namespace datagen {

bool WriteModels(DataSet&) { return true; }

}  // namespace datagen
