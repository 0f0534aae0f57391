// Fonts and the text table: loading fonts and texts through the file table
// and the resource cache, measuring, line and block layout, and the errors.
#include "engine/Text.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <string>
#include <vector>

#include "datagen/font_writer.h"
#include "datagen/png_writer.h"
#include "datagen/text_table.h"
#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/files/Filesys.h"
#include "engine/Model.h"
#include "engine/Res.h"
#include "engine/Utils.h"
#include "engine/archive_fixtures.h"

namespace {

using fixtures::InFolder;
using fixtures::TempDir;

// Records the glyphs printing hands over instead of drawing them.
class Recorder : public GlyphPainter {
public:
    // centre and scale arrive as the layout computed them. The font's size is already folded into
    // scale, so a glyph covers widths[c] * scale view units from edge to edge.
    struct Drawn {
        unsigned char c;
        vertex centre;
        float scale;
    };
    // The font pointer is ignored, so recording a glyph asks for no texture and the texture counts
    // in these tests stay unaffected by printing.
    void Glyph(font*, unsigned char c, const vertex& centre, float scale) override {
        glyphs.push_back({c, centre, scale});
    }
    // Grows with every print until a test clears it, so a test that counts glyphs after an earlier
    // print has to clear first.
    std::vector<Drawn> glyphs;
};

// A strip image of the given size (any pixels: only its size matters here).
datagen::Bytes Strip(uint32_t width, uint32_t height) {
    // Four bytes per pixel, every channel at 255. The cast makes the product a size_t before it is
    // multiplied, so large sizes do not wrap in 32 bits.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    return datagen::EncodePNG8(width, height, 4, pixels);
}

// A data folder with a file table listing the text table "TEXT" and the
// strip "STRIP" (200 x 20 pixels), started through the file table and the
// resource cache.
class TextTable : public ::testing::Test {
protected:
    // TXT, RES and FILESYS are globals shared by all tests, so text state left by an earlier one
    // is dropped first. The file table is not started here: each test writes its own through
    // Files.
    void SetUp() override {
        TXT.Reset();
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(fixtures::WriteAll(dir / "fonts/strip.png", Strip(200, 20)));
        in = new InFolder(dir.Path());
        ASSERT_TRUE(in->Ok());
        ASSERT_TRUE(RES.Init()) << RES.error;
        TXT.SetPainter(&recorder);
    }
    // Runs even when an assertion in SetUp failed. The fonts hold counted references into RES, so
    // TXT lets go before RES is released, and the file table goes after both.
    void TearDown() override {
        TXT.Reset();
        RES.Release();
        FILESYS.Release();
        delete in;
    }

    // Writes the text table (unless null) and a file table naming it, and
    // starts the file table.
    void Files(const char* table, const char* tablePath = "texts/text.xml", bool listText = true) {
        // The ASSERT macros need a function returning void, so they sit here and not in Load. A
        // failure leaves this function only; the caller carries on. With a null table and listText
        // true, the label names a file that was not written.
        if (table) {
            ASSERT_TRUE(fixtures::WriteText(dir / tablePath, table));
        }
        // The table is opened below by its bare name although it is written under dir, so this
        // depends on the InFolder made in SetUp.
        std::string xml = "<files res_path=\"\" dat_path=\"none.dat\">\n<group name=\"data\" path=\"\">\n";
        if (listText) xml += std::string("<file label=\"TEXT\" path=\"") + tablePath + "\"/>\n";
        xml += "<file label=\"STRIP\" path=\"fonts/strip.png\"/>\n</group>\n</files>\n";
        ASSERT_TRUE(fixtures::WriteText(dir / "Zantrio.xml", xml));
        ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    }

    // The file table stays started afterwards, so a test that calls this in a loop releases
    // FILESYS before each round.
    bool Load(const char* table) {
        Files(table);
        return TXT.Load();
    }

    TempDir dir;
    // Starts null so that TearDown can delete it even if SetUp stopped before creating it.
    InFolder* in = nullptr;
    // TXT is given the address of this object, so it has to outlive the printing; as a fixture
    // member it lasts through TearDown.
    Recorder recorder;
};

// The strip of the examples: a, b and c with widths 10, 10 and 20 pixels.
const char* const kABC =
    "<font name=\"abc\" size=\"0.5\" chars=\"abc\" texture=\"STRIP\" chars_width=\"10,-1,20\" chars_dist=\"2\"/>\n";

TEST_F(TextTable, GlyphWidthsAndStripCoordinatesFollowTheWidthList) {
    // In the width list a negative number repeats the width before it that many times: "10,-1,20"
    // gives a 10, b 10 again, and c 20.
    ASSERT_TRUE(Load(kABC)) << TXT.error;
    font* f = TXT.FindFont("abc");
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->size, 0.5f);
    // Widths and spacing are measured in line heights, with the line as 1. The size of 0.5 is
    // applied only when measuring or printing.
    EXPECT_FLOAT_EQ(f->lineHeight, 1.0f);
    EXPECT_FLOAT_EQ(f->letterSpacing, 0.1f);  // 2 pixels of a 20-pixel line

    // Widths are pixels over the 20-pixel strip height: 10 / 20 = 0.5. The u range is pixels over
    // the 200-pixel strip width: c covers pixels 20 to 40, so 0.1 to 0.2.
    struct Case {
        char c;
        float width, u0, u1;
    } cases[] = {{'a', 0.5f, 0.0f, 0.05f}, {'b', 0.5f, 0.05f, 0.1f}, {'c', 1.0f, 0.1f, 0.2f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        unsigned char c = static_cast<unsigned char>(k.c);
        EXPECT_FLOAT_EQ(f->widths[c], k.width);
        mesh* quad = f->glyphs[c];
        ASSERT_NE(quad, nullptr);
        // Asserted, not just expected, because the loop below indexes four vertices and four
        // texture coordinates.
        ASSERT_EQ(quad->count, 4u);
        EXPECT_EQ(quad->primitive, MESH_QUADS);
        // Corners top left, bottom left, bottom right, top right.
        const float x[4] = {-k.width / 2, -k.width / 2, k.width / 2, k.width / 2};
        const float y[4] = {0.5f, -0.5f, -0.5f, 0.5f};
        const float u[4] = {k.u0, k.u0, k.u1, k.u1};
        const float v[4] = {0, 1, 1, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad->vertices[i].x, x[i]);
            EXPECT_FLOAT_EQ(quad->vertices[i].y, y[i]);
            EXPECT_FLOAT_EQ(quad->vertices[i].z, 0.0f);
            EXPECT_NEAR(quad->coords[i].u, u[i], 1e-6);
            EXPECT_FLOAT_EQ(quad->coords[i].v, v[i]);
        }
    }
    // A character outside the font's chars has a null glyph, which is how undefined characters are
    // told apart from those of zero width.
    EXPECT_EQ(f->glyphs['d'], nullptr);
    // The line "ab": two half-unit glyphs and one spacing between them.
    EXPECT_FLOAT_EQ(TXT.LineLength("ab", f), (0.5f + 0.1f + 0.5f) * 0.5f);
}

TEST_F(TextTable, WidthListRunsAndShortLists) {
    // -2 repeats the 10 twice, so a, b and c are 10 pixels wide, d is 4 (4 / 20 = 0.2), and e and
    // f have no entry. Size and spacing are left out to show their defaults, 1 and 0.
    ASSERT_TRUE(Load("<font name=\"run\" chars=\"abcdef\" texture=\"STRIP\" chars_width=\"10,-2,4\"/>\n"
                     "<font name=\"none\" chars=\"xy\" texture=\"STRIP\"/>\n"))
        << TXT.error;
    font* run = TXT.FindFont("run");
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->size, 1.0f);
    EXPECT_FLOAT_EQ(run->letterSpacing, 0.0f);
    const float expected[] = {0.5f, 0.5f, 0.5f, 0.2f, 0.0f, 0.0f};  // beyond the list: 0
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(run->widths['a' + i], expected[i]) << char('a' + i);
    // d starts where the three 10-pixel cells end.
    EXPECT_NEAR(run->glyphs['d']->coords[0].u, 30.0f / 200.0f, 1e-6);

    font* none = TXT.FindFont("none");
    ASSERT_NE(none, nullptr);
    // Without a width list the characters are still defined: they get a quad, only with no width.
    ASSERT_NE(none->glyphs['x'], nullptr);
    EXPECT_FLOAT_EQ(none->widths['x'], 0.0f);
}

TEST_F(TextTable, MeasuringCoversExactlyTheSpanDrawingUses) {
    ASSERT_TRUE(Load(kABC)) << TXT.error;
    font* f = TXT.FindFont("abc");
    // Lengths are (widths + spacings) * size: for "ab" (0.5 + 0.1 + 0.5) * 0.5 = 0.55. The last
    // literal is split because a hex escape would otherwise swallow the c as another digit; of its
    // three characters only c is in the font.
    struct Case {
        const char* line;
        float length;  // view units
        size_t glyphs;
    } cases[] = {
        {"", 0.0f, 0},
        {"a", 0.25f, 1},
        {"ab", 0.55f, 2},
        {"abc", (0.5f + 0.1f + 0.5f + 0.1f + 1.0f) * 0.5f, 3},
        {"zz", 0.0f, 0},             // undefined characters take no room
        {"a?b", 0.55f, 2},           // and leave no gap
        {"\xe9" "c\xff", 0.5f, 1},   // codes above 127 count as unsigned
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_FLOAT_EQ(TXT.LineLength(k.line, f), k.length);
        // front() and back() below must be this line's first and last glyphs, so those of the case
        // before are removed.
        recorder.glyphs.clear();
        TXT.PrintLine(k.line, vertex(0, 0, 0), f, ALIGN_LEFT, 1.0f);
        ASSERT_EQ(recorder.glyphs.size(), k.glyphs);
        // front() and back() on an empty vector are undefined, so lines without glyphs stop here.
        if (k.glyphs == 0) continue;
        const Recorder::Drawn& first = recorder.glyphs.front();
        const Recorder::Drawn& last = recorder.glyphs.back();
        // A recorded position is a glyph's centre, so half its scaled width leads to its edge. For
        // "ab", a is centred at 0.125 and starts at 0; b is centred at 0.425 and ends at 0.55.
        float left = first.centre.x - f->widths[first.c] * first.scale / 2;
        float right = last.centre.x + f->widths[last.c] * last.scale / 2;
        EXPECT_NEAR(left, 0.0f, 1e-6);
        EXPECT_NEAR(right - left, k.length, 1e-6);
    }
    // LineLength is overloaded on text or string and on font or font name, so a bare nullptr would
    // be ambiguous; the casts pick the overload.
    EXPECT_FLOAT_EQ(TXT.LineLength(static_cast<const char*>(nullptr), f), 0.0f);
    EXPECT_FLOAT_EQ(TXT.LineLength("abc", static_cast<font*>(nullptr)), 0.0f);
}

TEST_F(TextTable, LinesAlignOnTheirPosition) {
    ASSERT_TRUE(Load(kABC)) << TXT.error;
    font* f = TXT.FindFont("abc");
    // LineLength knows only the font's size, so the print scale is multiplied in here: (0.5 + 0.1
    // + 0.5 + 0.1 + 1.0) * 0.5 * 2 = 2.2.
    const float length = TXT.LineLength("abc", f) * 2.0f;  // printed at scale 2
    // The values 0 and 7 name no horizontal alignment and are laid out as left.
    struct Case {
        unsigned char alignment;
        float left;  // where the line starts, from the position
    } cases[] = {{ALIGN_LEFT, 0.0f}, {ALIGN_CENTER, -length / 2}, {ALIGN_RIGHT, -length}, {0, 0.0f}, {7, 0.0f}};
    const vertex p(0.3f, -0.2f, 1.5f);
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.alignment));
        recorder.glyphs.clear();
        TXT.PrintLine("abc", p, f, k.alignment, 2.0f);
        ASSERT_EQ(recorder.glyphs.size(), 3u);
        for (const Recorder::Drawn& g : recorder.glyphs) {
            EXPECT_FLOAT_EQ(g.scale, 1.0f);  // size 0.5 x scale 2
            EXPECT_FLOAT_EQ(g.centre.y, p.y);
            EXPECT_FLOAT_EQ(g.centre.z, p.z);
        }
        // a's centre is a quarter unit (half its width) into the line.
        EXPECT_NEAR(recorder.glyphs[0].centre.x, p.x + k.left + 0.25f, 1e-6);
        // b after a and one spacing, c after b and one spacing.
        EXPECT_NEAR(recorder.glyphs[1].centre.x, p.x + k.left + 0.5f + 0.1f + 0.25f, 1e-6);
        // 1.2 is where c starts: a, spacing, b, spacing (0.5 + 0.1 + 0.5 + 0.1). The further 0.5
        // is half of c's width of 1.
        EXPECT_NEAR(recorder.glyphs[2].centre.x, p.x + k.left + 1.2f + 0.5f, 1e-6);
        // c's right edge, half a unit past its centre, closes the span that LineLength promised.
        EXPECT_NEAR(recorder.glyphs[2].centre.x + 0.5f - (p.x + k.left), length, 1e-6);
    }
    // LayoutLine gives the same placements without a painter.
    recorder.glyphs.clear();
    TXT.PrintLine("abc", p, f, ALIGN_RIGHT, 2.0f);
    // Room for two of the three glyphs. LayoutLine fills what fits and returns the number placed;
    // given no array it returns the full count, so a caller can ask for the size first.
    GlyphPlacement placed[2];
    EXPECT_EQ(TXT.LayoutLine("abc", p, f, ALIGN_RIGHT, 2.0f, placed, 2), 2u);
    EXPECT_EQ(TXT.LayoutLine("abc", p, f, ALIGN_RIGHT, 2.0f, nullptr, 0), 3u);
    EXPECT_EQ(placed[1].c, 'b');
    EXPECT_NEAR(placed[1].centre.x, recorder.glyphs[1].centre.x, 1e-6);
}

TEST_F(TextTable, UndefinedCharacterIsReportedAndSkipped) {
    ASSERT_TRUE(Load(kABC)) << TXT.error;
    font* f = TXT.FindFont("abc");
    TXT.PrintLine("aXb", vertex(), f, ALIGN_LEFT, 1.0f);
    // The error is only a report: printing goes on with the next character and b is still drawn.
    EXPECT_STREQ(TXT.error, "Character <X> not defined.");
    ASSERT_EQ(recorder.glyphs.size(), 2u);
    // X takes neither width nor spacing, so b stands where it would in "ab": 0.85 * 0.5 = 0.425.
    EXPECT_NEAR(recorder.glyphs[1].centre.x, (0.5f + 0.1f + 0.25f) * 0.5f, 1e-6);
    // PrintChar draws one glyph centred on the position at the font's size.
    recorder.glyphs.clear();
    TXT.PrintChar('c', vertex(1, 2, 3), f);
    // The undefined X is dropped, which leaves the c as the single recorded glyph.
    TXT.PrintChar('X', vertex(1, 2, 3), f);
    ASSERT_EQ(recorder.glyphs.size(), 1u);
    EXPECT_EQ(recorder.glyphs[0].centre, vertex(1, 2, 3));
    EXPECT_FLOAT_EQ(recorder.glyphs[0].scale, 0.5f);
}

// Blocks of one-glyph lines, so each recorded glyph is one line's centre.
TEST_F(TextTable, BlocksAlignVerticallyAndShowTheFormatsLines) {
    // Each glyph is 20 / 20 = 1 unit wide and the default size is 1, so the expected positions
    // below are whole lines and half lines.
    ASSERT_TRUE(Load("<font name=\"unit\" chars=\"abcd\" texture=\"STRIP\" chars_width=\"20,-3\"/>\n"
                     "<text name=\"FOUR\"><line value=\"a\"/><line value=\"b\"/><line value=\"c\"/>"
                     "<line value=\"d\"/></text>\n"))
        << TXT.error;
    font* f = TXT.FindFont("unit");
    text* t = TXT.FindText("FOUR");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(t, nullptr);
    struct Case {
        const char* what;
        unsigned char vertical;
        float spacing;
        int first, count;
        std::string chars;
        std::vector<float> ys;
    } cases[] = {
        {"centre, 3 lines", ALIGN_CENTER, 1.0f, 0, 3, "abc", {1, 0, -1}},
        {"top", ALIGN_TOP, 1.0f, 0, 3, "abc", {-0.5f, -1.5f, -2.5f}},
        {"bottom", ALIGN_BOTTOM, 1.0f, 0, 3, "abc", {2.5f, 1.5f, 0.5f}},
        {"unknown alignment is top", 9, 1.0f, 0, 3, "abc", {-0.5f, -1.5f, -2.5f}},
        {"every line", ALIGN_TOP, 1.0f, 0, 0, "abcd", {-0.5f, -1.5f, -2.5f, -3.5f}},
        {"spacing", ALIGN_CENTER, 2.0f, 0, 2, "ab", {1, -1}},
        {"from the third line", ALIGN_TOP, 1.0f, 2, 3, "cd", {-0.5f, -1.5f}},
        {"negative first line counts as 0", ALIGN_TOP, 1.0f, -2, 2, "ab", {-0.5f, -1.5f}},
        {"first line past the end", ALIGN_TOP, 1.0f, 4, 0, "", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        text_format format;
        format.horizontal = ALIGN_CENTER;
        format.vertical = k.vertical;
        format.spacing = k.spacing;
        format.firstLine = k.first;
        format.lineCount = k.count;
        recorder.glyphs.clear();
        TXT.PrintText(t, vertex(0.25f, 0, 0), f, format);
        ASSERT_EQ(recorder.glyphs.size(), k.chars.size());
        for (size_t i = 0; i < k.chars.size(); ++i) {
            EXPECT_EQ(recorder.glyphs[i].c, static_cast<unsigned char>(k.chars[i]));
            EXPECT_FLOAT_EQ(recorder.glyphs[i].centre.y, k.ys[i]);
            EXPECT_FLOAT_EQ(recorder.glyphs[i].centre.x, 0.25f);  // centred
        }
    }
    // Four lines of height 1 at size 1. TextHeight takes no format, so it covers the whole text
    // whichever lines would be printed.
    EXPECT_FLOAT_EQ(TXT.TextHeight(t, f), 4.0f);
}

TEST_F(TextTable, TextsKeepTheirLinesAndAreFoundByFormattedName) {
    ASSERT_TRUE(Load("<text name=\"ONE\" value=\"single\"/>\n"
                     "<text name=\"MANY\"><line value=\"first\"/><line value=\"\"/><line/>"
                     "<line value=\"last\"/></text>\n"
                     "<text name=\"NONE\"/>\n"
                     "<text name=\"EMPTY\" value=\"\"/>\n"
                     "<text value=\"nameless\"/>\n"
                     "<text name=\"KEY_2\" value=\"second\"/>\n"
                     "<text name=\"ONE\" value=\"shadowed\"/>\n"))
        << TXT.error;
    // All seven entries are held, including the nameless one and the second "ONE"; only the lookup
    // by name passes over them.
    EXPECT_EQ(TXT.texts.count, 7u);
    text* one = TXT.FindText("ONE");
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->LineCount(), 1u);
    EXPECT_STREQ(one->Line(0), "single");  // the first of a name wins

    text* many = TXT.FindText("MANY");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->LineCount(), 4u);
    EXPECT_STREQ(many->Line(0), "first");
    EXPECT_EQ(many->Line(1), nullptr);  // empty lines are null lines
    EXPECT_EQ(many->Line(2), nullptr);
    EXPECT_STREQ(many->Line(3), "last");
    // An index past the end gives null just as an empty line does, so only LineCount can tell the
    // two apart.
    EXPECT_EQ(many->Line(4), nullptr);

    text* none = TXT.FindText("NONE");
    ASSERT_NE(none, nullptr);
    // A text with no value and no line elements has no lines at all, while value="" below makes
    // one line that is null.
    EXPECT_EQ(none->LineCount(), 0u);
    ASSERT_NE(TXT.FindText("EMPTY"), nullptr);
    EXPECT_EQ(TXT.FindText("EMPTY")->LineCount(), 1u);
    EXPECT_EQ(TXT.FindText("EMPTY")->Line(0), nullptr);

    // The name is a printf-style format with its arguments. KEY_2 is the sixth entry of the table,
    // hence index 5.
    EXPECT_EQ(TXT.FindText("KEY_%i", 2), TXT.texts[5]);
    EXPECT_EQ(TXT.FindText("%s", "MANY"), many);
    EXPECT_EQ(TXT.FindText(nullptr), nullptr);
    const char* noName = "";
    EXPECT_EQ(TXT.FindText("%s", noName), nullptr);  // the nameless text is never found
    EXPECT_EQ(TXT.FindText("KEY_%i", 3), nullptr);
    // A formatted name longer than the name buffer is cut, not overrun.
    std::string longName(400, 'X');
    EXPECT_EQ(TXT.FindText("%s", longName.c_str()), nullptr);
    EXPECT_EQ(TXT.FindFont(nullptr), nullptr);
}

TEST_F(TextTable, NoLinesOrNoFontMeasureNothing) {
    ASSERT_TRUE(Load(std::string(kABC).append("<text name=\"NONE\"/>\n<text name=\"AB\"><line value=\"ab\"/>"
                                              "<line/><line value=\"abc\"/></text>\n")
                         .c_str()))
        << TXT.error;
    font* f = TXT.FindFont("abc");
    text* none = TXT.FindText("NONE");
    text* ab = TXT.FindText("AB");
    EXPECT_FLOAT_EQ(TXT.TextHeight(none, f), 0.0f);
    EXPECT_FLOAT_EQ(TXT.LineLength(none, f), 0.0f);
    // The text's middle line is null and adds nothing to the maximum, but it still takes up height
    // below: 3 lines * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(TXT.LineLength(ab, f), TXT.LineLength("abc", f));  // the longest line
    EXPECT_FLOAT_EQ(TXT.TextHeight(ab, f), 1.5f);
    EXPECT_FLOAT_EQ(TXT.LineLength(static_cast<text*>(nullptr), f), 0.0f);
    EXPECT_FLOAT_EQ(TXT.TextHeight(nullptr, f), 0.0f);
    text_format format;
    // A text without lines, a missing font and a missing line each have to return before any glyph
    // reaches the painter.
    TXT.PrintText(none, vertex(), f, format);
    TXT.PrintText(ab, vertex(), nullptr, format);
    TXT.PrintLine(nullptr, vertex(), f, ALIGN_LEFT, 1.0f);
    EXPECT_TRUE(recorder.glyphs.empty());
}

TEST_F(TextTable, UnknownNamesWhenPrintingOrMeasuring) {
    ASSERT_TRUE(Load(std::string(kABC).append("<text name=\"HI\" value=\"ab\"/>\n").c_str())) << TXT.error;
    text_format format;
    // The overloads taking a font name look it up, and on a miss they set the error and measure 0,
    // so the result alone does not tell a miss from an empty line.
    EXPECT_FLOAT_EQ(TXT.LineLength("ab", "nope"), 0.0f);
    EXPECT_STREQ(TXT.error, "Font <nope> not found.");
    EXPECT_FLOAT_EQ(TXT.LineLength("ab", "abc"), 0.55f);

    TXT.PrintLine("ab", vertex(), "missing", ALIGN_LEFT);
    EXPECT_STREQ(TXT.error, "Font <missing> not found.");
    TXT.PrintText("NOPE", vertex(), "abc", format);
    EXPECT_STREQ(TXT.error, "Text <NOPE> not found.");
    TXT.PrintText("HI", vertex(), "gone", format);
    EXPECT_STREQ(TXT.error, "Font <gone> not found.");
    // A name is a name, never a format.
    TXT.PrintText("%s%s%n", vertex(), "abc", format);
    // The per cent signs come back unchanged. Read as a format, %s and %n would fetch arguments
    // nobody passed.
    EXPECT_STREQ(TXT.error, "Text <%s%s%n> not found.");
    TXT.PrintText(static_cast<const char*>(nullptr), vertex(), "abc", format);
    // A null name is reported as an empty one between the brackets.
    EXPECT_STREQ(TXT.error, "Text <> not found.");
    EXPECT_FLOAT_EQ(TXT.LineLength("ab", static_cast<const char*>(nullptr)), 0.0f);
    EXPECT_STREQ(TXT.error, "Font <> not found.");
    EXPECT_TRUE(recorder.glyphs.empty());

    // The failed lookups leave nothing behind: with both names known the same call prints its two
    // glyphs.
    TXT.PrintText("HI", vertex(), "abc", format);
    EXPECT_EQ(recorder.glyphs.size(), 2u);
}

TEST_F(TextTable, FontWithoutCharsDefinesNothing) {
    // A width list alone defines no characters, since the widths are handed out to the characters
    // listed in chars.
    ASSERT_TRUE(Load("<font name=\"blank\" texture=\"STRIP\" chars_width=\"10\"/>\n<font texture=\"STRIP\"/>\n"))
        << TXT.error;
    font* blank = TXT.FindFont("blank");
    ASSERT_NE(blank, nullptr);
    // The glyph table has one entry for each unsigned char code, so all 256 are checked.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(blank->glyphs[c], nullptr);
    EXPECT_FLOAT_EQ(TXT.LineLength("anything", blank), 0.0f);
    EXPECT_EQ(TXT.fonts.count, 2u);  // the nameless one is held but never found
    EXPECT_EQ(TXT.FindFont(""), nullptr);
}

TEST_F(TextTable, FontTextureFailuresStopTheLoad) {
    // An empty message makes the loop compare with RES.error instead. The label in the last case
    // is known to the file table, but the file behind it is the XML table itself.
    struct Case {
        const char* what;
        const char* font;
        std::string message;  // empty: the resource manager's own
    } cases[] = {
        {"no texture attribute", "<font name=\"bare\" chars=\"ab\"/>\n", "Font <bare> has no texture."},
        {"empty texture attribute", "<font name=\"bare\" chars=\"ab\" texture=\"\"/>\n", "Font <bare> has no texture."},
        {"unknown label", "<font name=\"lost\" chars=\"ab\" texture=\"NO_SUCH\"/>\n", ""},
        {"not an image", "<font name=\"bad\" chars=\"ab\" texture=\"TEXT\"/>\n", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string table = std::string(kABC) + k.font + "<text name=\"AFTER\" value=\"x\"/>\n";
        // Undoes the start made by the round before, so that Load can start the file table on the
        // newly written files.
        FILESYS.Release();
        EXPECT_FALSE(Load(table.c_str()));
        if (k.message.empty()) {
            EXPECT_STREQ(TXT.error, RES.error);
            // Two empty strings would also compare equal above, so this makes sure that there is a
            // message.
            EXPECT_NE(std::string(TXT.error), "");
        } else {
            EXPECT_EQ(std::string(TXT.error), k.message);
        }
        // The font read before stays; nothing after the failure is read.
        EXPECT_EQ(TXT.fonts.count, 1u);
        EXPECT_NE(TXT.FindFont("abc"), nullptr);
        EXPECT_EQ(TXT.FindText("AFTER"), nullptr);
        // The failed font gave its reference back, and the font before it
        // holds its strip only once a glyph of it is drawn.
        EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
        ASSERT_NE(TXT.FindFont("abc")->Texture(), nullptr);
        EXPECT_EQ(RES.Count(RES_TEXTURE), 1u);
    }
}

TEST_F(TextTable, MissingTextTableKeepsTheFileTablesMessage) {
    // No "TEXT" label at all.
    Files(nullptr, "texts/text.xml", false);
    EXPECT_FALSE(TXT.Load());
    EXPECT_STREQ(TXT.error, "File <TEXT> not found");
    EXPECT_STREQ(TXT.error, FILESYS.error);
    FILESYS.Release();

    // The label is there, the file behind it is not.
    Files(nullptr, "texts/gone.xml");
    EXPECT_FALSE(TXT.Load());
    EXPECT_STREQ(TXT.error, FILESYS.error);
    EXPECT_NE(std::string(TXT.error).find("gone.xml"), std::string::npos) << TXT.error;
}

TEST_F(TextTable, ParseErrorsCountRowAndColumnFromOne) {
    struct Case {
        const char* table;
        std::string message;
    } cases[] = {
        {"<text name=\"A\" value=\"x\"/>\n<text name=\"B\" value=\"y\">\n</font>\n",
         "texts/text.xml: (3,1): Error reading end tag."},
        {"<text name=\"A\" value=\"x\"/>\n  <text name=\"B\" value=\"y/>\n",
         "texts/text.xml: (2,18): Error parsing Element."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        FILESYS.Release();
        EXPECT_FALSE(Load(k.table));
        EXPECT_EQ(std::string(TXT.error), k.message);
    }
}

TEST_F(TextTable, ReleaseGivesBackEveryTextureReference) {
    ASSERT_TRUE(Load("<font name=\"one\" chars=\"a\" texture=\"STRIP\" chars_width=\"5\"/>\n"
                     "<font name=\"two\" chars=\"a\" texture=\"STRIP\" chars_width=\"5\"/>\n"
                     "<text name=\"T\" value=\"a\"/>\n"))
        << TXT.error;
    // Nothing is decoded until a glyph is drawn; then each font holds one
    // reference to the shared strip.
    EXPECT_EQ(RES.Find("STRIP", RES_TEXTURE), nullptr);
    auto drawBoth = [] {
        // Texture() is called for its effect: the first call on a font fetches the strip and takes
        // that font's reference.
        for (const char* name : {"one", "two"}) TXT.FindFont(name)->Texture();
    };
    drawBoth();
    tex2D* strip = static_cast<tex2D*>(RES.Find("STRIP", RES_TEXTURE));
    ASSERT_NE(strip, nullptr);
    // Two fonts, two references; the Find above has not added a third.
    EXPECT_EQ(strip->count, 2);
    EXPECT_EQ(TXT.FindFont("two")->Texture(), strip);
    EXPECT_EQ(strip->count, 2);  // asked again: no second reference

    // Loading again starts from nothing rather than adding a second copy.
    ASSERT_TRUE(TXT.Load()) << TXT.error;
    EXPECT_EQ(TXT.fonts.count, 2u);
    EXPECT_EQ(TXT.texts.count, 1u);
    // The old fonts gave back both references, so the strip is gone and the strip pointer from
    // above may no longer be used; it is fetched again below.
    EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
    drawBoth();
    EXPECT_EQ(RES.Count(RES_TEXTURE), 1u);
    strip = static_cast<tex2D*>(RES.Find("STRIP", RES_TEXTURE));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->count, 2);

    TXT.Release();
    EXPECT_EQ(TXT.fonts.count, 0u);
    EXPECT_EQ(TXT.texts.count, 0u);
    EXPECT_EQ(RES.Count(RES_TEXTURE), 0u);
    EXPECT_EQ(TXT.FindText("T"), nullptr);
}

TEST(TextAlignment, WordsOfTheAlignmentTables) {
    // 0 means that the word is not in that table. "center" is in both, the other words in one, and
    // matching is case-sensitive, so "Center" is in neither.
    struct Case {
        const char* word;
        int horizontal, vertical;
    } cases[] = {{"left", 1, 0}, {"center", 2, 2}, {"right", 3, 0}, {"top", 0, 1},
                 {"bottom", 0, 3}, {"Center", 0, 0}, {"", 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        EXPECT_EQ(CheckStringValue(k.word, HorizontalAlignmentStr), k.horizontal);
        EXPECT_EQ(CheckStringValue(k.word, VerticalAlignmentStr), k.vertical);
    }
    text_format format;
    EXPECT_EQ(format.horizontal, ALIGN_LEFT);
    EXPECT_EQ(format.vertical, ALIGN_TOP);
    EXPECT_FLOAT_EQ(format.spacing, 1.0f);
    EXPECT_EQ(format.firstLine, 0);
    EXPECT_EQ(format.lineCount, 0);
}

// The generator's fonts and texts, read back the way the game reads them.
TEST_F(TextTable, GeneratedFontsAndTextsLoad) {
    datagen::DataSet set(ZANTRIO_SOURCE_DIR "/data", dir.Path() + "/generated");
    // The generated folder has to be complete, its own Zantrio.xml included, before the file table
    // is started from it below.
    ASSERT_TRUE(datagen::WriteFonts(set));
    ASSERT_TRUE(datagen::WriteTexts(set));
    ASSERT_TRUE(datagen::Finish(set));
    // The first InFolder is ended before the next begins, so the two do not overlap. TearDown
    // deletes the new one.
    delete in;
    in = new InFolder(dir.Path() + "/generated");
    ASSERT_TRUE(in->Ok());
    ASSERT_TRUE(FILESYS.Init("Zantrio.xml")) << FILESYS.error;
    ASSERT_TRUE(TXT.Load()) << TXT.error;

    const std::vector<datagen::FontRecord>& records = datagen::WrittenFonts();
    ASSERT_EQ(TXT.fonts.count, records.size());
    const std::string printable = datagen::PrintableAscii();
    for (const datagen::FontRecord& r : records) {
        SCOPED_TRACE(r.name);
        font* f = TXT.FindFont(r.name.c_str());
        ASSERT_NE(f, nullptr);
        // 12 of 480 rows are 0.05 view units when the view is 2 units high: 12 / 240.
        EXPECT_GT(f->size, 0.05f);  // at least 12 pixels high at 640x480
        // Going through unsigned char keeps the table index from turning negative.
        for (unsigned char c : printable) {
            ASSERT_NE(f->glyphs[c], nullptr) << c;
            // Spacing may be negative, but each character still has to move the line forward.
            EXPECT_GT(f->widths[c] + f->letterSpacing, 0.0f) << c;
        }
        // The cells fill the strip exactly: the writer's widths are the
        // reader's.
        EXPECT_NEAR(f->glyphs[static_cast<unsigned char>('~')]->coords[2].u, 1.0f, 1e-5);
        EXPECT_GT(TXT.LineLength("$1,000 {12:30} 1/2", f), TXT.LineLength("$1,000", f));
        // Two spaces are two widths and one spacing between them. The spacing is in line heights,
        // so it is multiplied by the size.
        EXPECT_FLOAT_EQ(TXT.LineLength("  ", f), TXT.LineLength(" ", f) * 2 + f->letterSpacing * f->size);
    }
    text* lines = TXT.FindText("CHECK_LINES");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->LineCount(), 3u);
    EXPECT_EQ(lines->Line(1), nullptr);
    text* charset = TXT.FindText("CHECK_CHARSET");
    ASSERT_NE(charset, nullptr);
    std::string all;
    // Appending a null pointer to a string is undefined, so this relies on the charset text having
    // no empty line.
    for (unsigned i = 0; i < charset->LineCount(); ++i) all += charset->Line(static_cast<int>(i));
    for (unsigned char c : printable) EXPECT_NE(all.find(static_cast<char>(c)), std::string::npos) << c;
    EXPECT_NE(TXT.FindText("CHECK_NUMBERED_%i", 3), nullptr);
    EXPECT_NE(TXT.FindText("GAME_TITLE"), nullptr);
}

// Keeps every submission's positions, moved by the modelview translations
// and scales in force (all the glyph paths use), so what one submission
// draws can be laid over what many would.
class PlacingBackend : public draw::NullBackend {
public:
    // Each override calls the base class first, so its counts and stack depths stay right while
    // the positions are followed here.
    void SetMatrixMode(draw::MatrixMode mode) override {
        NullBackend::SetMatrixMode(mode);
        // Matrix calls act on whichever matrix is selected. Those made for the texture matrix must
        // not move the recorded vertices, so the overrides below check this flag.
        modelview_ = mode == draw::kModelview;
    }
    void PushMatrix() override {
        NullBackend::PushMatrix();
        if (modelview_) stack_.push_back(top_);
    }
    void PopMatrix() override {
        NullBackend::PopMatrix();
        // back() on an empty vector is undefined, so a pop without a matching push leaves the
        // transform as it is.
        if (modelview_ && !stack_.empty()) {
            top_ = stack_.back();
            stack_.pop_back();
        }
    }
    void Translate(float x, float y, float z) override {
        NullBackend::Translate(x, y, z);
        if (!modelview_) return;
        const float d[3] = {x, y, z};
        // A new translation applies inside the scale already in force, so it is multiplied by that
        // scale. With scale 2 and offset 1, moving by 3 gives an offset of 1 + 2 * 3 = 7.
        for (int i = 0; i < 3; ++i) top_.t[i] += top_.s[i] * d[i];
    }
    void Scale(float x, float y, float z) override {
        NullBackend::Scale(x, y, z);
        if (!modelview_) return;
        const float k[3] = {x, y, z};
        // Scaling changes only what is drawn or moved afterwards; the offset reached so far stays.
        for (int i = 0; i < 3; ++i) top_.s[i] *= k[i];
    }
    void DrawArrays(const draw::Arrays& a) override {
        NullBackend::DrawArrays(a);
        // i counts floats, three to a vertex, and i % 3 picks the axis.
        for (uint32_t i = 0; i < 3 * a.count; ++i) placed.push_back(top_.t[i % 3] + top_.s[i % 3] * a.positions[i]);
    }
    std::vector<float> placed;  // x, y, z of every vertex drawn, in order

private:
    // One scale and one offset per axis. A rotation could not be held here.
    struct Affine {
        float s[3] = {1, 1, 1};
        float t[3] = {0, 0, 0};
    };
    // Starts true because modelview is the matrix OpenGL has selected before any call chooses one.
    bool modelview_ = true;
    Affine top_;
    std::vector<Affine> stack_;
};

TEST_F(TextTable, APrintedLineIsOneSubmissionOfFourVerticesPerGlyphWhereGlyphByGlyphDrawingPutsThem) {
    ASSERT_TRUE(Load(kABC)) << TXT.error;
    font* f = TXT.FindFont("abc");
    ASSERT_NE(f, nullptr);
    // Without a painter the line goes to the draw backend in force instead of the recorder.
    TXT.SetPainter(nullptr);
    struct Case {
        const char* line;
        unsigned char alignment;
        float scale;
        unsigned glyphs;
    } cases[] = {{"abc", ALIGN_LEFT, 1.0f, 3}, {"ca?b", ALIGN_CENTER, 2.0f, 3}, {"cccccccc", ALIGN_RIGHT, 0.5f, 8}};
    const vertex at(0.25f, -0.5f, 0.125f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        PlacingBackend line;
        {
            // The backend is in force only until this block ends, so the two ways of drawing are
            // recorded apart.
            draw::ScopedBackend use(&line);
            TXT.PrintLine(k.line, at, f, k.alignment, k.scale);
        }
        EXPECT_EQ(line.counts.draws, 1u);
        EXPECT_EQ(line.counts.vertices, 4 * k.glyphs);
        // A depth of 0 on both stacks means that each push was matched by a pop.
        EXPECT_EQ(line.Depth(draw::kModelview), 0);
        EXPECT_EQ(line.Depth(draw::kTexture), 0);

        // The same layout drawn a glyph at a time.
        GlyphPlacement glyphs[16];
        unsigned n = TXT.LayoutLine(k.line, at, f, k.alignment, k.scale, glyphs, 16);
        ASSERT_EQ(n, k.glyphs);
        PlacingBackend each;
        {
            draw::ScopedBackend use(&each);
            GlGlyphPainter painter;
            for (unsigned i = 0; i < n; ++i) painter.Glyph(f, glyphs[i].c, glyphs[i].centre, glyphs[i].scale);
        }
        EXPECT_EQ(each.counts.draws, k.glyphs);
        // Each glyph adds 4 * 3 = 12 floats on both sides. Comparing index by index also requires
        // the same order of glyphs and corners.
        ASSERT_EQ(line.placed.size(), each.placed.size());
        for (size_t i = 0; i < each.placed.size(); ++i) EXPECT_NEAR(line.placed[i], each.placed[i], 1e-6f) << i;
    }
}

TEST_F(TextTable, ALineOfOnlyUndefinedCharactersSubmitsNothing) {
    ASSERT_TRUE(Load(kABC)) << TXT.error;
    TXT.SetPainter(nullptr);
    draw::NullBackend backend;
    // Declared after the backend, so it is destroyed first and the backend is out of use before it
    // goes away.
    draw::ScopedBackend use(&backend);
    TXT.PrintLine("??", vertex(0, 0, 0), TXT.FindFont("abc"), ALIGN_LEFT);
    EXPECT_EQ(backend.counts.draws, 0u);
    // No matrix calls either: with nothing to place, the line is given up before any drawing state
    // is touched.
    EXPECT_EQ(backend.counts.matrixCalls, 0u);
}

}  // namespace
