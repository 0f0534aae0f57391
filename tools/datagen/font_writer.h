// Font strips for the text table: the glyphs of a TrueType font rasterised
// with FreeType into one horizontal strip image, one cell per character, and
// the widths the text table gives for them.
//
// Each cell is the glyph's advance plus a blank margin on both sides, so
// filtering at a cell's edge never picks up the neighbour's ink; the font's
// "chars_dist" is minus both margins, so glyphs still advance by their
// advance alone. The strip is as high as the font's line (ascender to
// descender); the ink is white (or the font's colour) with the coverage as
// alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

// One view unit in pixels at 640x480: the view is 2 units high.
const float kPixelsPerViewUnit = 240.0f;

struct FontSource {
    std::string name;          // the font's name in the text table
    std::string file;          // TrueType file
    float pixels = 20.0f;      // line height on a 640x480 screen
    int oversample = 2;        // strip pixels per screen pixel (lowered when the strip would be too wide)
    uint8_t colour[3] = {255, 255, 255};
    int outline = 0;           // outline width in screen pixels; 0: none
    uint8_t outlineColour[3] = {0, 0, 0};
};

struct FontStrip {
    uint32_t width = 0, height = 0;  // strip pixels
    std::vector<uint8_t> rgba;       // width * height * 4, rows top first
    std::string chars;               // the characters, in strip order
    std::vector<int> widths;         // cell width of each character, pixels
    int dist = 0;                    // "chars_dist": pixels between cells
    int oversample = 1;              // the factor used
};

// The widest strip the engine takes (its texture side limit).
const uint32_t kMaxStripWidth = 4096;

// Every printable ASCII character, space to "~".
std::string PrintableAscii();

// Rasterises chars (each at most once) from source. False with the reason
// when the font file cannot be read, a character has no glyph, or the strip
// cannot be made narrow enough.
bool RasteriseFont(const FontSource& source, const std::string& chars, FontStrip& strip, std::string& error);

// The text table's width list: each width, a run of n equal widths written
// as the width followed by -(n - 1) ("10,10,10,12" is "10,-2,12").
std::string EncodeWidthList(const std::vector<int>& widths);

// A font as the text table lists it.
struct FontRecord {
    std::string name;
    std::string size;          // line height in view units, as written
    std::string chars;
    std::string texture;       // the strip's file label
    std::string charsWidth;
    std::string charsDist;
};

// Reads the font list (root "fonts", one "font" element each with "name",
// "file" (a file name in fontFolder), "pixels", and optional "oversample",
// "colour" r,g,b, "outline" and "outline_colour"), rasterises every font
// and adds its strip as a PNG with the label "FONT_" + the name in capitals.
// The records come out in list order.
bool WriteFontStrips(DataSet& set, const Bytes& list, const std::string& fontFolder,
                     std::vector<FontRecord>& records, std::string& error);

// The fonts the last successful WriteFontStrips wrote (the text table step
// lists them).
const std::vector<FontRecord>& WrittenFonts();

// The folder of the DejaVu TrueType files.
extern const char* const kDejaVuFolder;

}  // namespace datagen
