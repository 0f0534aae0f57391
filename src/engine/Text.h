// Fonts and the text table. Both come from one XML file (file label "TEXT")
// whose top-level "font" and "text" elements stand side by side without a
// common root.
//
// A font is a texture holding a horizontal strip of glyph images plus the
// glyph widths in pixels; every glyph becomes a ready quad one font unit high
// whose width keeps the glyph's aspect ratio. Texts are looked up by name and
// hold one or more lines. Lines are measured and printed in view units with
// left, centre or right alignment; blocks of lines with top, centre or bottom
// alignment.
//
// Layout (where each glyph goes) is computed apart from drawing: printing
// hands every line (and PrintChar its one glyph) to a GlyphPainter, which
// draws it through the drawing seam (engine/draw/Draw.h) by default, a line in one
// submission, and can be replaced (tests record the glyphs instead).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"

struct tex2D;
class mesh;
class TiXmlDocument;
class TiXmlElement;

// Alignment values: CheckStringValue positions in the tables below. Any
// other value prints left / top aligned.
enum {
    ALIGN_LEFT = 1,
    ALIGN_TOP = 1,
    ALIGN_CENTER = 2,
    ALIGN_RIGHT = 3,
    ALIGN_BOTTOM = 3
};

// "left", "center", "right" (1, 2, 3) and "top", "center", "bottom" (1, 2,
// 3); null-terminated, for CheckStringValue.
extern const char* const HorizontalAlignmentStr[];
extern const char* const VerticalAlignmentStr[];

class font {
public:
    char* name;            // owned
    float size;            // height of a line in view units (1 unless the file says)
    mesh* glyphs[256];     // one quad per defined character, by unsigned code; null: undefined
    float widths[256];     // glyph widths in font units (1 = the glyph height)
    float lineHeight;      // always 1
    float letterSpacing;   // extra advance after each glyph, font units
    tex2D* texture;        // the glyph strip once loaded; one reference held while the font lives
    char* textureLabel;    // owned: the strip's label, loaded when a glyph is first drawn

    font();
    // Frees the name and the quads and gives back the texture reference.
    ~font();
    // The glyph strip, loaded on first use (a menu uses two or three of the
    // fonts: the others' strips are never decoded); null when it cannot be
    // loaded, said once on stderr.
    tex2D* Texture();
    font(const font&) = delete;
    font& operator=(const font&) = delete;

    bool Defines(unsigned char c) const { return glyphs[c] != nullptr; }

private:
    bool textureFailed;  // a load was tried and failed: not tried again
};

class text {
public:
    char* name;          // owned; null for a text a control owns
    list<char*> lines;   // owned strings, in order; a line may be null

    text();
    // Frees the name and every line.
    ~text();
    text(const text&) = delete;
    text& operator=(const text&) = delete;

    // Appends a copy of line (an empty or null line is stored as null).
    void AddLine(const char* line);
    // Frees every line; the text has none afterwards.
    void Clear();
    unsigned LineCount() const { return lines.count; }
    // The line at index, or null when it is null or outside the text.
    char* Line(int index);
};

class text_format {
public:
    unsigned char horizontal;  // ALIGN_LEFT / ALIGN_CENTER / ALIGN_RIGHT
    unsigned char vertical;    // ALIGN_TOP / ALIGN_CENTER / ALIGN_BOTTOM
    float spacing;             // factor on the line height
    int32_t firstLine;         // first line shown (a negative one counts as 0)
    int32_t lineCount;         // lines shown; 0 = all

    // Left, top, spacing 1, from the first line, every line.
    text_format() : horizontal(ALIGN_LEFT), vertical(ALIGN_TOP), spacing(1.0f), firstLine(0), lineCount(0) {}
};

// Where one glyph of a laid-out line goes.
struct GlyphPlacement {
    unsigned char c;
    vertex centre;  // view units
    float scale;    // view units per font unit
};

// Receives every glyph that printing draws.
class GlyphPainter {
public:
    virtual ~GlyphPainter() {}
    // Glyph c of f (defined), centred on centre in the current modelview
    // frame, scale view units per font unit.
    virtual void Glyph(font* f, unsigned char c, const vertex& centre, float scale) = 0;
    // A whole printed line: count glyphs of f (all defined), in line order.
    // By default each goes to Glyph.
    virtual void Line(font* f, const GlyphPlacement* glyphs, unsigned count);
};

// The default painter, through the current draw::Backend. One glyph: push,
// translate, scale, the glyph's quad with the font texture, pop. A line: the
// glyphs' quads placed and scaled the same way, gathered into one array and
// drawn in one submission.
class GlGlyphPainter : public GlyphPainter {
public:
    void Glyph(font* f, unsigned char c, const vertex& centre, float scale) override;
    void Line(font* f, const GlyphPlacement* glyphs, unsigned count) override;

private:
    std::vector<float> positions_;  // kept between lines so printing allocates once
    std::vector<float> texCoords_;
};

class txt {
public:
    txt();
    ~txt();
    txt(const txt&) = delete;
    txt& operator=(const txt&) = delete;

    // Reads the text table (file label "TEXT"): fonts with their strip
    // textures (through RES) and texts. A second call first releases what
    // the first read. False with the message in error on failure; fonts
    // and texts read before the failure stay.
    bool Load();
    // Reads a text table document already parsed (Load's steps 3 and 4).
    bool LoadDocument(TiXmlDocument& document);

    // The first text whose name is the printf-style formatted name (cut to
    // 255 characters), or null; null for a null format.
    text* FindText(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // The first font of that name, or null (null name: null).
    font* FindFont(const char* name);

    // Sum of (width + letter spacing) over the line's defined characters,
    // minus one letter spacing: exactly the span printing covers, in font
    // units. Undefined characters, an empty or null line and a null font
    // measure 0.
    float LineLengthUnScaled(const char* line, font* f);
    // LineLengthUnScaled x size, view units.
    float LineLength(const char* line, font* f);
    // The longest of the text's lines; 0 for a null text.
    float LineLength(text* t, font* f);
    // By font name; unknown font: "Font <%s> not found." and 0.
    float LineLength(const char* line, const char* fontName);
    // line height x size x number of lines; 0 for a null text or font.
    float TextHeight(text* t, font* f);

    // Draws one glyph centred on position at the font's size (nothing if the
    // character is undefined).
    void PrintChar(unsigned char c, vertex position, font* f);
    // Draws one line starting at (1), centred on (2) or ending at (3)
    // position, glyphs centred vertically on it; undefined characters say
    // "Character <%c> not defined." and do not advance. Nothing for a null
    // line or font.
    void PrintLine(const char* line, vertex position, font* f, unsigned char alignment, float scale = 1.0f);
    // By font name at scale 1; unknown font: "Font <%s> not found.".
    void PrintLine(const char* line, vertex position, const char* fontName, unsigned char alignment);
    // Draws the format's lines of a text as a block aligned on position.
    void PrintText(text* t, vertex position, font* f, text_format& format);
    // By text name (taken as it stands, never as a format) and font name;
    // "Text <%s> not found." / "Font <%s> not found.".
    void PrintText(const char* name, vertex position, const char* fontName, text_format& format);

    // Layout without drawing: where PrintLine / PrintText put each glyph.
    // Appends to out and returns how many were appended (out may be null to
    // count only). outCapacity bounds what is stored.
    unsigned LayoutLine(const char* line, vertex position, font* f, unsigned char alignment, float scale,
                        GlyphPlacement* out, unsigned outCapacity);
    // The centre y of each line PrintText draws, for count lines of step.
    static float FirstLineCentre(float y, float step, int count, unsigned char vertical);

    // Deletes every font and every text.
    void Release();
    // Tests: Release, no error text, the OpenGL painter.
    void Reset();

    // The painter printing uses; null restores the OpenGL one.
    void SetPainter(GlyphPainter* painter);

    list<font*> fonts;  // file order
    list<text*> texts;  // file order
    char error[1024];

private:
    bool LoadFont(TiXmlElement* element);
    void LoadText(TiXmlElement* element);
    void Fail(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    text* FindTextNamed(const char* name);

    GlGlyphPainter glPainter_;
    GlyphPainter* painter_;
    std::vector<GlyphPlacement> line_;  // the line being printed
};

extern txt TXT;
