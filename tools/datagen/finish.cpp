#include <cstdio>

#include "datagen/dataset.h"

namespace datagen {

// Until the archive writer lands: loose files only, and a file table.
bool Finish(const DataSet& set) {
    for (const DataFile& f : set.Files()) {
        if (f.loose && !WriteFile(set.Folder() + "/" + f.path, f.bytes)) {
            fprintf(stderr, "datagen: cannot write <%s>\n", f.path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace datagen
