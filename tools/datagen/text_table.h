// The text table file (label "TEXT"): the fonts followed by the keyed texts,
// as top-level elements without a common root.
//
// Text sources (data/texts/*.xml besides fonts.xml) hold "text" elements,
// at the top level as in the table or inside one "texts" element: "name"
// and either "value" (one line) or "line" children with a "value" each (an
// empty value is an empty line). They are
// checked here, so a slip fails the build with the file and the key.
#pragma once

#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/font_writer.h"

namespace datagen {

struct TextSource {
    std::string path;  // for messages
    Bytes bytes;
};

// The longest key the engine can look up.
const size_t kMaxTextKey = 255;

// Checks the sources (keys non-empty, at most kMaxTextKey bytes, unique
// across every source; "value" and "line" children not both) and writes
// the table. keys, when given, gets every key in table order.
bool BuildTextTable(const std::vector<FontRecord>& fonts, const std::vector<TextSource>& sources, Bytes& out,
                    std::string& error, std::vector<std::string>* keys = nullptr);

// The text sources of a folder: its *.xml files except fonts.xml, by name.
bool ReadTextSources(const std::string& folder, std::vector<TextSource>& sources, std::string& error);

}  // namespace datagen
