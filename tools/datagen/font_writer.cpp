/*
 * Turns a list of TrueType fonts into strip images and the text-table records that describe them.
 * WriteFontStrips reads the XML list and sends each font through RasteriseFont, which tries ever
 * smaller oversample factors until RasteriseAt yields a strip within the width limit. An attempt
 * renders the glyphs, lays their coverage side by side in cells, grows that ink for the outline
 * and composes both into RGBA. The PNG goes into the data set, and the records are also kept in a
 * file-level list for WrittenFonts, which is therefore useful only after a successful run.
 */
#include "datagen/font_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datagen/png_writer.h"

namespace datagen {

const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

namespace {

// Closes the library (and with it every face) on every path out.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() : ok_(FT_Init_FreeType(&library_) == 0) {}
    ~FreeTypeLibrary() {
        if (ok_) FT_Done_FreeType(library_);
    }
    bool Ok() const { return ok_; }
    FT_Library Get() const { return library_; }

private:
    // Must stay declared before ok_. Members are initialised in declaration order and the
    // constructor fills library_ while computing ok_, so the other way round the nullptr
    // initialiser would wipe the handle.
    FT_Library library_ = nullptr;
    bool ok_;
};

struct GlyphImage {
    int advance = 0;  // pixels
    int left = 0;     // ink's left edge from the pen
    int top = 0;      // ink's top row above the baseline
    int columns = 0, rows = 0;
    // One byte per pixel, top row first, rows packed without padding.
    std::vector<uint8_t> coverage;
};

// The arguments reach snprintf as a, then b, so a format must use %s first and may use %i second.
// Text beyond 511 bytes is cut.
std::string Format(const char* format, const std::string& a, int b = 0) {
    char buffer[512];
    snprintf(buffer, sizeof(buffer), format, a.c_str(), b);
    return buffer;
}

bool RenderGlyphs(FT_Face face, const std::string& chars, std::vector<GlyphImage>& glyphs, std::string& error,
                  const std::string& name) {
    glyphs.clear();
    for (unsigned char c : chars) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 is the font's "missing glyph". Only the space may fall back to it; for other
        // characters it would draw a placeholder box unnoticed.
        if (index == 0 && c != ' ') {
            error = Format("font <%s> has no glyph for character %i", name, c);
            return false;
        }
        const bool rendered = FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0;
        // A blank glyph has no rows, so its pixel mode does not matter.
        if (!rendered || (face->glyph->bitmap.rows > 0 && face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)) {
            error = Format("font <%s> cannot render character %i", name, c);
            return false;
        }
        FT_GlyphSlot slot = face->glyph;
        GlyphImage g;
        // FreeType gives advances in 1/64 pixel. Adding 32 rounds to the nearest pixel: 672 (10.5
        // pixels) becomes 704 >> 6 = 11.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.columns = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        // The coverage is copied out because the face has a single glyph slot, which the next
        // FT_Load_Glyph overwrites. Rows are copied one by one, as the bitmap's pitch may be
        // larger than its width.
        g.coverage.resize(static_cast<size_t>(g.columns) * g.rows);
        for (int y = 0; y < g.rows; ++y)
            memcpy(&g.coverage[static_cast<size_t>(y) * g.columns], slot->bitmap.buffer + y * slot->bitmap.pitch,
                   static_cast<size_t>(g.columns));
        glyphs.push_back(std::move(g));
    }
    return true;
}

// Composes the ink over its outline into RGBA pixels; the colour channels of
// blank pixels carry the nearest colour too, so filtering does not darken
// the edges.
void Compose(const FontSource& source, const std::vector<uint8_t>& ink, const std::vector<uint8_t>& outline,
             FontStrip& strip) {
    const size_t n = static_cast<size_t>(strip.width) * strip.height;
    strip.rgba.assign(n * 4, 0);
    const bool outlined = !outline.empty();
    for (size_t i = 0; i < n; ++i) {
        float g = ink[i] / 255.0f;
        float o = outlined ? outline[i] / 255.0f : 0.0f;
        // Ink over outline with straight alpha, so the mixed colour is divided by a again. For
        // white ink 51 on a black outline of 255, g = 0.2, o = 1 and a = 1, which gives colour 51
        // and alpha 255. Without an outline the colour is constant and only alpha varies.
        float a = g + o * (1.0f - g);
        for (int k = 0; k < 3; ++k) {
            float c = source.colour[k];
            if (outlined) {
                float oc = source.outlineColour[k];
                c = a > 0 ? (source.colour[k] * g + oc * o * (1.0f - g)) / a : oc;
            }
            strip.rgba[i * 4 + k] = static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, c))));
        }
        strip.rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
}

// The ink grown by radius pixels (a disc), for the outline.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& ink, uint32_t width, uint32_t height, int radius) {
    std::vector<uint8_t> out(ink.size(), 0);
    for (int y = 0; y < static_cast<int>(height); ++y)
        for (int x = 0; x < static_cast<int>(width); ++x) {
            uint8_t best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The limit r * r + r is close to (r + 0.5) squared, which rounds the disc.
                    // Radius 1 allows 2 and so takes in the diagonal neighbours; radius 2 allows
                    // 6, which keeps (2,1) but drops the corner (2,2).
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= static_cast<int>(width) || sy >= static_cast<int>(height)) continue;
                    // Taking the strongest coverage in reach, not a plain on or off, keeps the
                    // outline's edge as soft as the ink's.
                    best = std::max(best, ink[static_cast<size_t>(sy) * width + sx]);
                }
            out[static_cast<size_t>(y) * width + x] = best;
        }
    return out;
}

// Returns false in two ways that the caller tells apart by error. With a message the font is
// unusable; with error left empty the strip was only too wide at this factor.
bool RasteriseAt(FT_Face face, const FontSource& source, const std::string& chars, int oversample, FontStrip& strip,
                 std::string& error) {
    const int lineHeight = static_cast<int>(std::lround(source.pixels * oversample));
    const int outline = source.outline * oversample;
    // One blank column remains outside the outline. An outline of 1 at oversample 2 is 2 strip
    // pixels, so margin is 3, each cell is its advance plus 6, and dist is -6.
    const int margin = 1 + outline;
    // The em size that makes ascender to descender exactly one line.
    const double span = static_cast<double>(face->ascender) - face->descender;
    if (span <= 0 || face->units_per_EM == 0) {
        error = Format("font <%s> has no line metrics", source.name);
        return false;
    }
    // The descender is negative, so span is the full line in font units. With ascender 1800,
    // descender -600, 2000 units per em and a line of 40, em is 40 * 2000 / 2400 = 33.33 and the
    // baseline lies 30 rows down. FreeType takes the size in 1/64 point, and at 72 dpi a point is
    // a pixel.
    const double em = lineHeight * face->units_per_EM / span;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) {
        error = Format("font <%s> cannot be set to %i pixels", source.name, lineHeight);
        return false;
    }
    const int baseline = static_cast<int>(std::lround(lineHeight * face->ascender / span));

    std::vector<GlyphImage> glyphs;
    if (!RenderGlyphs(face, chars, glyphs, error, source.name)) return false;

    // Each attempt starts from a blank strip, because one that proved too wide has already filled
    // in its widths.
    strip = FontStrip();
    strip.oversample = oversample;
    strip.chars = chars;
    strip.height = static_cast<uint32_t>(lineHeight);
    strip.dist = -2 * margin;
    uint64_t total = 0;
    for (const GlyphImage& g : glyphs) {
        strip.widths.push_back(g.advance + 2 * margin);
        total += static_cast<uint64_t>(g.advance + 2 * margin);
    }
    if (total > kMaxStripWidth) return false;  // the caller tries a smaller factor
    strip.width = static_cast<uint32_t>(total);

    std::vector<uint8_t> ink(static_cast<size_t>(strip.width) * strip.height, 0);
    int cell = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphImage& g = glyphs[i];
        const int cellWidth = strip.widths[i];
        for (int y = 0; y < g.rows; ++y) {
            // The top row of the ink lies g.top rows above the baseline: baseline 30 and top 22
            // start it at row 8. Rows outside the line are dropped.
            int sy = baseline - g.top + y;
            if (sy < 0 || sy >= static_cast<int>(strip.height)) continue;
            for (int x = 0; x < g.columns; ++x) {
                int cx = margin + g.left + x;  // inside the cell
                // Ink that overhangs its cell is cut here, or it would land in the neighbour's
                // cell.
                if (cx < 0 || cx >= cellWidth) continue;
                uint8_t& p = ink[static_cast<size_t>(sy) * strip.width + cell + cx];
                p = std::max(p, g.coverage[static_cast<size_t>(y) * g.columns + x]);
            }
        }
        cell += cellWidth;
    }
    std::vector<uint8_t> grown;
    if (outline > 0) grown = Dilate(ink, strip.width, strip.height, outline);
    Compose(source, ink, grown, strip);
    return true;
}

bool ParseColour(const char* text, uint8_t colour[3]) {
    // A missing attribute is fine and leaves the caller's default colour in place.
    if (!text) return true;
    int values[3] = {0, 0, 0};
    if (sscanf(text, "%d,%d,%d", &values[0], &values[1], &values[2]) != 3) return false;
    for (int k = 0; k < 3; ++k) {
        if (values[k] < 0 || values[k] > 255) return false;
        colour[k] = static_cast<uint8_t>(values[k]);
    }
    return true;
}

// Replaced only at the end of a successful WriteFontStrips, so a failed run leaves the previous
// list.
std::vector<FontRecord> sWritten;

}  // namespace

std::string PrintableAscii() {
    std::string out;
    // Stops before 127, the DEL control character, which gives 95 characters.
    for (int c = 32; c < 127; ++c) out += static_cast<char>(c);
    return out;
}

bool RasteriseFont(const FontSource& source, const std::string& chars, FontStrip& strip, std::string& error) {
    if (chars.empty() || chars.size() > 255) {
        error = Format("font <%s> needs 1 to 255 characters, not %i", source.name, static_cast<int>(chars.size()));
        return false;
    }
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars.find(chars[i], i + 1) != std::string::npos) {
            error = Format("font <%s> lists character %i twice", source.name, static_cast<unsigned char>(chars[i]));
            return false;
        }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(source.pixels >= 4.0f && source.pixels <= 256.0f)) {
        error = Format("font <%s> needs a line height of 4 to 256 pixels", source.name);
        return false;
    }
    FreeTypeLibrary library;
    if (!library.Ok()) {
        error = "FreeType cannot start";
        return false;
    }
    FT_Face face = nullptr;  // freed with the library
    if (FT_New_Face(library.Get(), source.file.c_str(), 0, &face) != 0) {
        error = Format("font <%s> cannot be read", source.file);
        return false;
    }
    for (int factor = std::max(1, source.oversample); factor >= 1; --factor) {
        // An empty error after a failed attempt means "too wide", so it must be cleared before
        // each one; a leftover message would end the search early.
        error.clear();
        if (RasteriseAt(face, source, chars, factor, strip, error)) return true;
        if (!error.empty()) return false;
    }
    error = Format("font <%s> is too wide for one strip of %i pixels", source.name, static_cast<int>(kMaxStripWidth));
    return false;
}

std::string EncodeWidthList(const std::vector<int>& widths) {
    std::string out;
    for (size_t i = 0; i < widths.size();) {
        // Widths 7,7,9,9,9 come out as "7,-1,9,-2". The minus sign marks a repeat count, and a
        // width that stands alone gets none.
        size_t run = 1;
        while (i + run < widths.size() && widths[i + run] == widths[i]) ++run;
        if (!out.empty()) out += ',';
        out += std::to_string(widths[i]);
        if (run > 1) out += "," + std::to_string(-static_cast<int>(run - 1));
        i += run;
    }
    return out;
}

// On failure, strips of the fonts before the bad one are already in set and in records. Only the
// list behind WrittenFonts is left untouched.
bool WriteFontStrips(DataSet& set, const Bytes& list, const std::string& fontFolder,
                     std::vector<FontRecord>& records, std::string& error) {
    records.clear();
    // Parse needs a terminated string, which the raw bytes do not provide.
    std::string xml(list.begin(), list.end());
    TiXmlDocument document;
    document.Parse(xml.c_str());
    if (document.Error()) {
        char buffer[512];
        snprintf(buffer, sizeof(buffer), "font list (%i,%i): %s", document.ErrorRow(), document.ErrorCol(),
                 document.ErrorDesc() ? document.ErrorDesc() : "");
        error = buffer;
        return false;
    }
    TiXmlElement* root = document.RootElement();
    if (!root || strcmp(root->Value(), "fonts") != 0) {
        error = "the font list needs the root element \"fonts\"";
        return false;
    }
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (strcmp(e->Value(), "font") != 0) {
            error = Format("font list: unexpected element <%s>", e->Value());
            return false;
        }
        FontSource source;
        const char* name = e->Attribute("name");
        const char* file = e->Attribute("file");
        const char* pixels = e->Attribute("pixels");
        if (!name || !*name || !file || !*file || !pixels) {
            error = Format("font list: font <%s> needs \"name\", \"file\" and \"pixels\"", name ? name : "");
            return false;
        }
        source.name = name;
        for (const FontRecord& r : records)
            if (r.name == source.name) {
                error = Format("font list: font <%s> is listed twice", source.name);
                return false;
            }
        // Keeps the font inside fontFolder, since the name is simply appended to that path.
        if (strchr(file, '/')) {
            error = Format("font list: font file <%s> must be a plain file name", file);
            return false;
        }
        source.file = fontFolder + "/" + file;
        // Text that is no number becomes 0 here and is refused later by the height range in
        // RasteriseFont.
        source.pixels = static_cast<float>(atof(pixels));
        if (const char* o = e->Attribute("oversample")) source.oversample = atoi(o);
        if (const char* o = e->Attribute("outline")) source.outline = atoi(o);
        if (source.outline < 0 || source.outline > 8 || source.oversample < 1 || source.oversample > 4 ||
            !ParseColour(e->Attribute("colour"), source.colour) ||
            !ParseColour(e->Attribute("outline_colour"), source.outlineColour)) {
            error = Format("font list: font <%s> has a bad colour, outline or oversample", source.name);
            return false;
        }

        FontStrip strip;
        if (!RasteriseFont(source, PrintableAscii(), strip, error)) return false;
        Bytes png = EncodePNG8(strip.width, strip.height, 4, strip.rgba);
        if (png.empty()) {
            error = Format("font <%s>: the strip cannot be encoded", source.name);
            return false;
        }
        FontRecord record;
        record.name = source.name;
        std::string upper = source.name;
        // toupper is defined only for unsigned char values and EOF, hence the cast before the
        // call.
        for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        record.texture = "FONT_" + upper;
        char size[32];
        // A 20-pixel line gives 20 / 240, written "0.0833333". The size comes from screen pixels,
        // so the oversample factor does not change it.
        snprintf(size, sizeof(size), "%.6g", source.pixels / kPixelsPerViewUnit);
        record.size = size;
        record.chars = strip.chars;
        record.charsWidth = EncodeWidthList(strip.widths);
        record.charsDist = std::to_string(strip.dist);
        // Font strips live only in the archive.
        set.Add(record.texture, "fonts/" + source.name + ".png", png, false, true, "fonts");
        records.push_back(record);
    }
    if (records.empty()) {
        error = "the font list holds no font";
        return false;
    }
    sWritten = records;
    return true;
}

const std::vector<FontRecord>& WrittenFonts() { return sWritten; }

}  // namespace datagen
