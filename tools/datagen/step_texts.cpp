// The text table: the fonts the font step wrote and every keyed text of
// data/texts, as the file "TEXT".
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/font_writer.h"
#include "datagen/text_table.h"

namespace datagen {

bool WriteTexts(DataSet& set) {
    std::vector<TextSource> sources;
    std::string error;
    Bytes table;
    if (!ReadTextSources(set.Sources() + "/texts", sources, error) ||
        !BuildTextTable(WrittenFonts(), sources, table, error)) {
        fprintf(stderr, "datagen: %s\n", error.c_str());
        return false;
    }
    set.Add("TEXT", "texts/text.xml", table, true, false, "texts");
    return true;
}

}  // namespace datagen
