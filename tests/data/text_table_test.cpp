// The generator's side of the fonts and the text table: glyph strips
// rasterised from the DejaVu fonts, the width list encoding, and the checks
// on the hand-written text sources.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "datagen/font_writer.h"
#include "datagen/text_table.h"

namespace {

using datagen::FontSource;
using datagen::FontStrip;

// Refusals name a font by `name`, except an unreadable file, which is named by `file`; that is why
// the messages below say <sans> in one case and the path in another.
FontSource Sans(float pixels, int oversample = 2) {
    FontSource source;
    source.name = "sans";
    source.file = std::string(datagen::kDejaVuFolder) + "/DejaVuSans.ttf";
    source.pixels = pixels;
    source.oversample = oversample;
    return source;
}

// Alpha of a strip pixel.
int Alpha(const FontStrip& strip, uint32_t x, uint32_t y) { return strip.rgba[(y * strip.width + x) * 4 + 3]; }

// Whether any pixel of the columns [from, to) carries ink.
bool Inked(const FontStrip& strip, uint32_t from, uint32_t to) {
    // An empty range gives false. `to` must not exceed the strip's width: the index is not
    // checked, so a larger column would read on into the next row.
    for (uint32_t y = 0; y < strip.height; ++y)
        for (uint32_t x = from; x < to; ++x)
            if (Alpha(strip, x, y) > 0) return true;
    return false;
}

// A negative entry counts the further glyphs that share the width before it, not the whole run:
// 3,3,3 becomes "3,-2", and a width that occurs once gets no count.
TEST(WidthList, RunsOfEqualWidthsAreWrittenAsNegativeCounts) {
    struct Case {
        std::vector<int> widths;
        const char* list;
    } cases[] = {
        {{}, ""},
        {{7}, "7"},
        {{10, 10, 20}, "10,-1,20"},
        {{10, 10, 10, 12}, "10,-2,12"},
        {{1, 2, 2, 3, 3, 3}, "1,2,-1,3,-2"},
        {{0, 0}, "0,-1"},
    };
    for (const Case& k : cases) EXPECT_EQ(datagen::EncodeWidthList(k.widths), k.list);
}

TEST(FontStrip, CellsHoldTheirGlyphsAndFillTheStrip) {
    FontStrip strip;
    std::string error;
    const std::string chars = datagen::PrintableAscii();
    ASSERT_EQ(chars.size(), 95u);
    ASSERT_TRUE(datagen::RasteriseFont(Sans(20), chars, strip, error)) << error;
    EXPECT_EQ(strip.oversample, 2);
    // 20 pixels of line height times an oversample of 2.
    EXPECT_EQ(strip.height, 40u);  // one line, oversampled
    EXPECT_EQ(strip.chars, chars);
    ASSERT_EQ(strip.widths.size(), chars.size());
    EXPECT_EQ(strip.dist, -2);  // a blank column each side of every glyph
    // Four bytes a pixel. This has to hold before the pixel reads below, which index `rgba`
    // without a bounds check.
    ASSERT_EQ(strip.rgba.size(), static_cast<size_t>(strip.width) * strip.height * 4);

    // `x` is the left edge of the current cell. Widths count strip pixels, blank columns included,
    // so with widths 12 and 14 the first two cells would be columns 0 to 11 and 12 to 25.
    uint32_t x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        SCOPED_TRACE(chars[i]);
        const uint32_t w = static_cast<uint32_t>(strip.widths[i]);
        // Two columns are the blank sides, so a cell of 2 or less would have no room for a glyph.
        EXPECT_GT(w, 2u);
        // The space is the one cell that must stay empty; ink in it would mean that a neighbour
        // spills over or that the cells are out of step.
        EXPECT_EQ(Inked(strip, x, x + w), chars[i] != ' ');
        x += w;
    }
    // The cells add up to the whole strip, with no unused columns at the right end.
    EXPECT_EQ(x, strip.width);
    // The digits share one advance, as the font draws them.
    const size_t zero = chars.find('0');
    // Relies on '0' to '9' standing next to each other in `chars`.
    for (int d = 1; d < 10; ++d) EXPECT_EQ(strip.widths[zero + d], strip.widths[zero]);
    // Ink is white, blank pixels carry the ink colour too.
    for (size_t i = 0; i < strip.rgba.size(); i += 4) ASSERT_EQ(strip.rgba[i] & strip.rgba[i + 1] & strip.rgba[i + 2], 255);

    FontStrip again;
    ASSERT_TRUE(datagen::RasteriseFont(Sans(20), chars, again, error)) << error;
    EXPECT_EQ(again.rgba, strip.rgba);  // deterministic
    EXPECT_EQ(again.widths, strip.widths);
}

// The requested oversample is an upper wish: the strip reports the one really used, and sizes must
// be worked out from that.
TEST(FontStrip, WideFontsFallBackToFewerStripPixels) {
    FontStrip strip;
    std::string error;
    ASSERT_TRUE(datagen::RasteriseFont(Sans(48, 3), datagen::PrintableAscii(), strip, error)) << error;
    EXPECT_LT(strip.oversample, 3);
    EXPECT_LE(strip.width, datagen::kMaxStripWidth);
    // The height follows the reduced factor: 96 rows at 2, or 48 at 1, never the 144 that was
    // asked for.
    EXPECT_EQ(strip.height, static_cast<uint32_t>(48 * strip.oversample));
}

TEST(FontStrip, RefusedSources) {
    FontSource missing = Sans(20);
    missing.file = "/nonexistent/font.ttf";
    // Each source breaks one rule. The height limit applies before oversampling: 2 pixels at the
    // default oversample of 2 would make 4 rows, yet is refused. The 200 pixel font is within the
    // height limits and already at oversample 1, so no smaller factor is left to make it fit.
    struct Case {
        const char* what;
        FontSource source;
        std::string chars;
        const char* message;
    } cases[] = {
        {"missing file", missing, "abc", "font </nonexistent/font.ttf> cannot be read"},
        {"character twice", Sans(20), "abca", "font <sans> lists character 97 twice"},
        {"no characters", Sans(20), "", "font <sans> needs 1 to 255 characters, not 0"},
        {"no glyph", Sans(20), "a\x01", "font <sans> has no glyph for character 1"},
        {"too wide", Sans(200, 1), datagen::PrintableAscii(), "font <sans> is too wide for one strip of 4096 pixels"},
        {"too small", Sans(2), "abc", "font <sans> needs a line height of 4 to 256 pixels"},
    };
    // Strip and error are new for each case, so a message cannot be left over from the case
    // before.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FontStrip strip;
        std::string error;
        EXPECT_FALSE(datagen::RasteriseFont(k.source, k.chars, strip, error));
        EXPECT_EQ(error, k.message);
    }
}

// The contents are handed over in memory; the path serves as the label in front of error messages.
datagen::TextSource Source(const char* path, const std::string& xml) {
    return datagen::TextSource{path, datagen::ToBytes(xml)};
}

TEST(TextTableSources, BothLayoutsGiveOneTableInOrder) {
    // The eight characters include those XML must escape, and "10,-7" covers them all: one width
    // of 10 and seven more like it.
    datagen::FontRecord font{"normal", "0.08", " !\"&<>ab", "FONT_NORMAL", "10,-7", "-2"};
    // The first file wraps its texts in a <texts> element, the second has them at the top level
    // after a declaration and a comment.
    std::vector<datagen::TextSource> sources = {
        Source("texts/a.xml", "<texts><text name=\"ONE\" value=\"1 &amp; 2\"/>"
                              "<text name=\"LINES\"><line value=\"x\"/><line/></text></texts>"),
        Source("texts/b.xml", "<?xml version=\"1.0\"?>\n<!-- top level -->\n<text name=\"TWO\" value=\"%s for $%i\"/>\n"
                              "<text name=\"NONE\"/>\n"),
    };
    datagen::Bytes out;
    std::string error;
    std::vector<std::string> keys;
    ASSERT_TRUE(datagen::BuildTextTable({font}, sources, out, error, &keys)) << error;
    // Keys come in the order of the sources, then in document order within each.
    EXPECT_EQ(keys, (std::vector<std::string>{"ONE", "LINES", "TWO", "NONE"}));

    std::string xml(out.begin(), out.end());
    // The table has no single root element: its fonts and texts are direct children of the
    // document.
    TiXmlDocument table;
    table.Parse(xml.c_str());
    ASSERT_FALSE(table.Error()) << table.ErrorDesc();
    TiXmlElement* f = table.FirstChildElement("font");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->Attribute("chars"), " !\"&<>ab");  // survives escaping, spaces kept
    EXPECT_STREQ(f->Attribute("chars_width"), "10,-7");
    EXPECT_STREQ(f->Attribute("chars_dist"), "-2");
    EXPECT_STREQ(f->Attribute("texture"), "FONT_NORMAL");
    EXPECT_STREQ(f->Attribute("size"), "0.08");
    std::vector<std::string> names;
    for (TiXmlElement* t = table.FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
        names.push_back(t->Attribute("name"));
    EXPECT_EQ(names, keys);
    TiXmlElement* lines = table.FirstChildElement("text")->NextSiblingElement("text");
    ASSERT_NE(lines->FirstChildElement("line"), nullptr);
    // The second line was given without a value, but is written with an empty one; a missing
    // attribute would be null and fail here.
    EXPECT_STREQ(lines->FirstChildElement("line")->NextSiblingElement("line")->Attribute("value"), "");
    // A text made of lines carries no value of its own.
    EXPECT_EQ(lines->Attribute("value"), nullptr);
}

TEST(TextTableSources, SlipsAreRefusedWithFileAndKey) {
    // Messages start with the file and the row of the offending element, so the value-and-lines
    // case names row 2, where the <line> stands. Parse errors add a column. A key that is too long
    // is cut to 40 characters in its message.
    struct Case {
        const char* what;
        std::vector<datagen::TextSource> sources;
        std::string message;
    } cases[] = {
        {"key twice across files",
         {Source("texts/a.xml", "<text name=\"K\" value=\"1\"/>"), Source("texts/b.xml", "<texts>\n<text name=\"K\"/></texts>")},
         "texts/b.xml(2): the key <K> is given twice"},
        {"no name", {Source("texts/a.xml", "<texts><text value=\"1\"/></texts>")}, "texts/a.xml(1): a text without a \"name\""},
        {"value and lines",
         {Source("texts/a.xml", "<text name=\"K\" value=\"1\">\n<line value=\"2\"/></text>")},
         "texts/a.xml(2): <K> has both a \"value\" and lines"},
        {"not a line", {Source("texts/a.xml", "<text name=\"K\"><row/></text>")},
         "texts/a.xml(1): <K> holds an element other than \"line\""},
        {"a font among the texts", {Source("texts/a.xml", "<font name=\"f\"/>")},
         "texts/a.xml(1): unexpected element <font> (fonts go in fonts.xml)"},
        {"unknown element in texts", {Source("texts/a.xml", "<texts><txt name=\"K\"/></texts>")},
         "texts/a.xml(1): unexpected element <txt>"},
        {"key too long", {Source("texts/a.xml", "<text name=\"" + std::string(256, 'K') + "\"/>")},
         "texts/a.xml(1): the key <" + std::string(40, 'K') + "...> is longer than 255 bytes"},
        {"parse error", {Source("texts/a.xml", "<text name=\"K\">\n</texts>")}, "texts/a.xml(2,7): Error reading end tag."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        datagen::Bytes out;
        std::string error;
        // An empty font list is no error in itself, as the accepted key below shows, so these
        // refusals come from the texts. The key list is optional and left out here.
        EXPECT_FALSE(datagen::BuildTextTable({}, k.sources, out, error));
        EXPECT_EQ(error, k.message);
    }
    // A key of exactly 255 bytes is still one the engine can find.
    datagen::Bytes out;
    std::string error;
    // Together with the refused key of 256 bytes above, this fixes the limit from both sides.
    EXPECT_TRUE(datagen::BuildTextTable({}, {Source("texts/a.xml", "<text name=\"" + std::string(255, 'K') + "\"/>")},
                                        out, error))
        << error;
}

}  // namespace
