// The fonts: every font of data/texts/fonts.xml rasterised from the DejaVu
// TrueType files into a glyph strip; the text table step lists them.
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/font_writer.h"

namespace datagen {

bool WriteFonts(DataSet& set) {
    bool ok = false;
    Bytes list = set.ReadSource("texts/fonts.xml", &ok);
    if (!ok) return false;
    std::vector<FontRecord> records;
    std::string error;
    if (!WriteFontStrips(set, list, kDejaVuFolder, records, error)) {
        fprintf(stderr, "datagen: texts/fonts.xml: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace datagen
