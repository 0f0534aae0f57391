/*
 * Loads fonts and named texts from the XML table "TEXT" and turns lines of text into glyph
 * placements for a painter to draw. Load fills the font and text lists, and the print calls look
 * entries up there, measure the line, walk it and pass the placements on. Lengths are kept in font
 * units, where the strip's height is 1, and multiplied by the font's size when measured or placed.
 * Fonts hold references into RES, so Release has to run while RES still works. Failures leave
 * their message in the shared error buffer, where a later one overwrites it.
 */
#include "engine/Text.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/Filesys.h"
#include "engine/Model.h"
#include "engine/Res.h"
#include "engine/Utils.h"
#include "engine/draw/Draw.h"

txt TXT;

// Both lists end in null, so they can be walked without a count.
const char* const HorizontalAlignmentStr[] = {"left", "center", "right", nullptr};
const char* const VerticalAlignmentStr[] = {"top", "center", "bottom", nullptr};

namespace {

// Keeps a null attribute or name from reaching a %s format or a character loop.
const char* OrEmpty(const char* s) { return s ? s : ""; }

// The most characters a strip and numbers a width list may hold.
const int kMaxWidths = 256;

}  // namespace

// ---------------------------------------------------------------------------
// font

font::font()
    : name(nullptr), size(1.0f), lineHeight(1.0f), letterSpacing(0.0f), texture(nullptr), textureLabel(nullptr),
      textureFailed(false) {
    // A null glyph marks a character as undefined: measuring, placing and drawing all test for it,
    // while a width of 0 alone does not hide a character.
    for (int i = 0; i < 256; ++i) {
        glyphs[i] = nullptr;
        widths[i] = 0.0f;
    }
}

font::~font() {
    free(name);
    for (mesh*& glyph : glyphs) {
        delete glyph;
        glyph = nullptr;
    }
    // Gives back the one reference this font took; a strip shared with another font stays in RES
    // until that font goes too.
    if (texture) RES.Free(texture);
    texture = nullptr;
    free(textureLabel);
}

// Loads the strip on first use and keeps the reference until the font is destroyed. A failed load
// is remembered, so a font drawn every frame tries, and prints its message, only once.
tex2D* font::Texture() {
    if (texture || textureFailed || !textureLabel) return texture;
    texture = static_cast<tex2D*>(RES.Load(textureLabel, RES_TEXTURE));
    if (!texture) {
        textureFailed = true;
        fprintf(stderr, "Font <%s>: %s\n", name ? name : "", RES.error);
    }
    return texture;
}

// ---------------------------------------------------------------------------
// text

text::text() : name(nullptr) {}

text::~text() {
    Clear();
    free(name);
}

void text::AddLine(const char* line) {
    char* copy = nullptr;
    strcopy(copy, line);
    lines.New(copy);
}

void text::Clear() {
    // The list holds bare pointers to strings this text owns, so each is freed before the list is
    // emptied.
    for (uint32_t i = 0; i < lines.count; ++i) free(lines[static_cast<int>(i)]);
    lines.DeleteAll();
}

char* text::Line(int index) {
    if (index < 0 || static_cast<uint32_t>(index) >= lines.count) return nullptr;
    return lines[index];
}

// ---------------------------------------------------------------------------
// drawing

void GlGlyphPainter::Glyph(font* f, unsigned char c, const vertex& centre, float scale) {
    // Each quad is one unit tall and centred on the origin, so moving to the centre and scaling x
    // and y is enough. Depth is not scaled.
    if (!f || !f->glyphs[c]) return;
    draw::Backend& d = draw::Current();
    d.PushMatrix();
    d.Translate(centre.x, centre.y, centre.z);
    d.Scale(scale, scale, 1.0f);
    f->glyphs[c]->Draw(f->Texture());
    d.PopMatrix();
}

// The fallback for painters that can only draw single glyphs; GlGlyphPainter replaces it with one
// draw call for the whole line.
void GlyphPainter::Line(font* f, const GlyphPlacement* glyphs, unsigned count) {
    for (unsigned i = 0; i < count; ++i) Glyph(f, glyphs[i].c, glyphs[i].centre, glyphs[i].scale);
}

void GlGlyphPainter::Line(font* f, const GlyphPlacement* glyphs, unsigned count) {
    if (!f || !count || !f->Texture()) return;
    // The two buffers are members reused from line to line, so they must be emptied first or the
    // previous line would be drawn again.
    positions_.clear();
    texCoords_.clear();
    // Each quad's corners as Glyph's translate and scale would place them.
    for (unsigned i = 0; i < count; ++i) {
        const mesh* quad = f->glyphs[glyphs[i].c];
        if (!quad || !quad->vertices || !quad->coords) continue;
        const vertex& centre = glyphs[i].centre;
        const float k = glyphs[i].scale;
        for (uint32_t j = 0; j < quad->count; ++j) {
            const vertex& v = quad->vertices[j];
            positions_.push_back(centre.x + v.x * k);
            positions_.push_back(centre.y + v.y * k);
            positions_.push_back(centre.z + v.z);
            texCoords_.push_back(quad->coords[j].u);
            texCoords_.push_back(quad->coords[j].v);
        }
    }
    if (positions_.empty()) return;
    tex2D* t = f->Texture();
    draw::Backend& d = draw::Current();
    d.BindTexture(RES.TextureObject(t));
    d.SetMatrixMode(draw::kTexture);
    d.PushMatrix();
    // Glyph coordinates run from 0 to 1 over the image, but the texture is padded to powers of
    // two. Scaling by u and v maps them to the covered part: for an image 600 wide in a texture
    // 1024 wide, 1 becomes about 0.586.
    d.Scale(t->u, t->v, 1);
    draw::Arrays arrays;
    arrays.positions = positions_.data();
    arrays.texCoords = texCoords_.data();
    arrays.count = static_cast<uint32_t>(positions_.size() / 3);
    arrays.primitive = draw::kQuads;
    d.DrawArrays(arrays);
    // The pop must come before the mode switch, since it has to undo the push on the texture
    // matrix; other drawing then finds the modelview matrix current.
    d.PopMatrix();
    d.SetMatrixMode(draw::kModelview);
}

namespace {

// Walks a line the way printing does and hands each defined glyph's
// placement to place; undefined characters go to skip and take no room.
// The span from the first glyph's left edge to the last one's right edge is
// exactly LineLengthUnScaled.
template <class Place, class Skip>
void WalkLine(const char* line, const vertex& p, font* f, unsigned char alignment, float scale, float unscaledLength,
              Place place, Skip skip) {
    const float k = f->size * scale;
    float x = 0.0f;  // font units from p
    if (alignment == ALIGN_CENTER)
        x = -unscaledLength / 2.0f;
    else if (alignment == ALIGN_RIGHT)
        x = -unscaledLength;
    // Read as unsigned bytes, because the value indexes tables of 256 entries and a plain char may
    // be negative.
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(line); *s; ++s) {
        unsigned char c = *s;
        if (!f->glyphs[c]) {
            skip(c);
            continue;
        }
        float w = f->widths[c];
        // Placements name the glyph's centre, hence half its width. With widths 0.5 and 0.25,
        // spacing 0.1 and centre alignment, x starts at -0.425 and the centres fall at -0.175 and
        // 0.3, so the line spans -0.425 to 0.425.
        place(c, vertex(p.x + (x + w / 2.0f) * k, p.y, p.z), k);
        x += w + f->letterSpacing;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// txt

txt::txt() : painter_(&glPainter_) { error[0] = 0; }

// The owner calls Release before the resources go. The global itself is
// destroyed at exit in no fixed order with RES, so it gives nothing back
// here: the fonts' textures may already be gone.
txt::~txt() {}

// The painter stays the caller's and must outlive its use here; null selects the built-in OpenGL
// one.
void txt::SetPainter(GlyphPainter* painter) { painter_ = painter ? painter : &glPainter_; }

void txt::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(error, sizeof(error), format, args);
    va_end(args);
}

// The old fonts and texts go before anything is read, so a failed load does not bring them back,
// and pointers obtained earlier are dead either way.
bool txt::Load() {
    Release();
    TiXmlDocument document;
    // A parse error names the text table's own file.
    const char* path = FILESYS.GetPath(FILESYS.GetFileId("TEXT"));
    if (FILESYS.LoadLabelXML("TEXT", &document, error, sizeof(error), path ? path : "TEXT") != filesys::XML_LOADED)
        return false;
    return LoadDocument(document);
}

// Stops at the first bad font, leaving the fonts before it in the list and no text read. It adds
// to what is already loaded; only Load releases first.
bool txt::LoadDocument(TiXmlDocument& document) {
    for (TiXmlElement* e = document.FirstChildElement("font"); e; e = e->NextSiblingElement("font"))
        if (!LoadFont(e)) return false;
    for (TiXmlElement* e = document.FirstChildElement("text"); e; e = e->NextSiblingElement("text")) LoadText(e);
    return true;
}

bool txt::LoadFont(TiXmlElement* element) {
    font* f = new font();
    strcopy(f->name, element->Attribute("name"));
    // Points into the font's own copy, so the failure paths below must write their message before
    // deleting the font.
    const char* name = OrEmpty(f->name);
    if (const char* size = element->Attribute("size")) f->size = static_cast<float>(atof(size));

    const char* label = element->Attribute("texture");
    if (!label || !*label) {
        Fail("Font <%s> has no texture.", name);
        delete f;
        return false;
    }
    strcopy(f->textureLabel, label);
    // The strip's size is all the glyphs need now: read from its header, the
    // pixels wait for the first glyph drawn. A strip whose header cannot be
    // read is loaded at once, so a missing or broken one fails here.
    uint32_t imageWidth = 0, imageHeight = 0;
    if (!RES.PeekImageSize(label, imageWidth, imageHeight)) {
        f->texture = static_cast<tex2D*>(RES.Load(label, RES_TEXTURE));
        if (!f->texture) {
            snprintf(error, sizeof(error), "%s", RES.error);
            delete f;
            return false;
        }
        // Recovers the unpadded size: width 1024 with u = 600/1024 gives 600. Rounding absorbs the
        // float error that truncation would turn into 599.
        imageWidth = static_cast<uint32_t>(std::lround(f->texture->width * f->texture->u));
        imageHeight = static_cast<uint32_t>(std::lround(f->texture->height * f->texture->v));
    }
    const float W = static_cast<float>(imageWidth);
    const float H = static_cast<float>(imageHeight);
    // Both sizes are divisors below.
    if (!(W > 0.0f) || !(H > 0.0f)) {
        Fail("Font <%s> texture <%s> is empty.", name, label);
        delete f;
        return false;
    }
    // From here the list owns the font and nothing below may delete it; up to here each failure
    // path has to.
    fonts.New(f);

    int entries[kMaxWidths] = {0};
    int listed = ParseNumbersFromString(element->Attribute("chars_width"), entries, kMaxWidths);
    // The attribute is in strip pixels; dividing by the strip's height turns it into font units,
    // like the widths.
    if (const char* dist = element->Attribute("chars_dist")) f->letterSpacing = static_cast<float>(atoi(dist)) / H;
    f->lineHeight = 1.0f;

    const char* chars = OrEmpty(element->Attribute("chars"));
    float x = 0.0f;    // pixels from the strip's left edge
    float w = 0.0f;    // the current width, pixels
    int position = 0;  // in the width list
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(chars); *s; ++s) {
        const unsigned char c = *s;
        // Characters beyond the list get width 0; a negative entry -k keeps
        // the previous width for k more characters.
        if (position >= listed) {
            w = 0.0f;
        } else if (entries[position] >= 0) {
            w = static_cast<float>(entries[position]);
            // The list "20,-2,30" gives widths 20, 20, 20, 30: the -2 is counted up to 0 in place
            // over two characters before the position moves on. A negative entry at the very start
            // repeats the initial width 0.
            ++position;
        } else if (++entries[position] == 0) {
            ++position;
        }
        const float width = w / H;
        // In a strip of 512 x 32 pixels, a character 16 pixels wide gets width 0.5 in font units
        // and a du of 0.03125.
        const float u0 = x / W, du = w / W;
        f->widths[c] = width;
        // A character listed twice keeps its last glyph.
        delete f->glyphs[c];
        mesh* quad = new mesh();
        quad->Init(1, MESH_QUADS, f->texture);
        // Corners go top left, bottom left, bottom right, top right, and the texture coordinates
        // below must keep that order. Coordinate v = 0 belongs to the upper edge because image
        // rows are stored top first.
        vertex corners[4] = {vertex(-width / 2, 0.5f, 0), vertex(-width / 2, -0.5f, 0), vertex(width / 2, -0.5f, 0),
                             vertex(width / 2, 0.5f, 0)};
        vertex2D uvs[4] = {vertex2D(u0, 0), vertex2D(u0, 1), vertex2D(u0 + du, 1), vertex2D(u0 + du, 0)};
        for (int i = 0; i < 4; ++i) quad->AddVertex(corners[i], uvs[i]);
        f->glyphs[c] = quad;
        // Advances for a repeated character too, since each listing occupies its own room in the
        // strip.
        x += w;
    }
    return true;
}

void txt::LoadText(TiXmlElement* element) {
    text* t = new text();
    strcopy(t->name, element->Attribute("name"));
    texts.New(t);
    // A value attribute makes a text of one line, and any line children are then ignored.
    if (const char* value = element->Attribute("value")) {
        t->AddLine(value);
        return;
    }
    for (TiXmlElement* line = element->FirstChildElement("line"); line; line = line->NextSiblingElement("line"))
        t->AddLine(line->Attribute("value"));
}

// Builds the name printf style; names over 255 characters are cut before the search. FindTextNamed
// takes the name literally, so a % in it is harmless there.
text* txt::FindText(const char* format, ...) {
    if (!format) return nullptr;
    char name[256];
    va_list args;
    va_start(args, format);
    vsnprintf(name, sizeof(name), format, args);
    va_end(args);
    return FindTextNamed(name);
}

text* txt::FindTextNamed(const char* name) {
    if (!name) return nullptr;
    // The first match wins, so of two texts with one name the later is never found.
    for (uint32_t i = 0; i < texts.count; ++i) {
        text* t = texts[static_cast<int>(i)];
        if (t && t->name && strcmp(t->name, name) == 0) return t;
    }
    return nullptr;
}

font* txt::FindFont(const char* name) {
    if (!name) return nullptr;
    for (uint32_t i = 0; i < fonts.count; ++i) {
        font* f = fonts[static_cast<int>(i)];
        if (f && f->name && strcmp(f->name, name) == 0) return f;
    }
    return nullptr;
}

float txt::LineLengthUnScaled(const char* line, font* f) {
    if (!line || !f) return 0.0f;
    float length = 0.0f;
    bool any = false;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(line); *s; ++s) {
        if (!f->glyphs[*s]) continue;
        length += f->widths[*s] + f->letterSpacing;
        any = true;
    }
    // Spacing stands only between glyphs, so the one added after the last glyph is taken off
    // again. A line without defined glyphs measures 0 rather than minus one spacing.
    return any ? length - f->letterSpacing : 0.0f;
}

float txt::LineLength(const char* line, font* f) {
    if (!line || !f) return 0.0f;
    return LineLengthUnScaled(line, f) * f->size;
}

float txt::LineLength(text* t, font* f) {
    if (!t || !f) return 0.0f;
    float longest = 0.0f;
    for (uint32_t i = 0; i < t->lines.count; ++i) {
        float length = LineLength(t->lines[static_cast<int>(i)], f);
        if (length > longest) longest = length;
    }
    return longest;
}

float txt::LineLength(const char* line, const char* fontName) {
    font* f = FindFont(fontName);
    if (!f) {
        Fail("Font <%s> not found.", OrEmpty(fontName));
        return 0.0f;
    }
    return LineLength(line, f);
}

float txt::TextHeight(text* t, font* f) {
    if (!t || !f) return 0.0f;
    // Height at a spacing of 1; PrintText also multiplies its step by the format's spacing.
    return f->lineHeight * f->size * static_cast<float>(t->lines.count);
}

// The position is the glyph's centre, not its left edge or baseline.
void txt::PrintChar(unsigned char c, vertex position, font* f) {
    if (!f || !f->glyphs[c]) return;
    painter_->Glyph(f, c, position, f->size);
}

void txt::PrintLine(const char* line, vertex position, font* f, unsigned char alignment, float scale) {
    if (!line || !f) return;
    line_.clear();
    WalkLine(
        line, position, f, alignment, scale, LineLengthUnScaled(line, f),
        [&](unsigned char c, const vertex& centre, float k) { line_.push_back(GlyphPlacement{c, centre, k}); },
        [&](unsigned char c) { Fail("Character <%c> not defined.", c); });
    if (!line_.empty()) painter_->Line(f, line_.data(), static_cast<unsigned>(line_.size()));
}

void txt::PrintLine(const char* line, vertex position, const char* fontName, unsigned char alignment) {
    font* f = FindFont(fontName);
    if (!f) {
        Fail("Font <%s> not found.", OrEmpty(fontName));
        return;
    }
    PrintLine(line, position, f, alignment, 1.0f);
}

// Gives the placements PrintLine would paint, without painting or leaving a message for undefined
// characters. With a null out it returns how many glyphs the line places, otherwise how many were
// written: ten glyphs and a capacity of 4 return 4.
unsigned txt::LayoutLine(const char* line, vertex position, font* f, unsigned char alignment, float scale,
                         GlyphPlacement* out, unsigned outCapacity) {
    if (!line || !f) return 0;
    unsigned placed = 0;
    WalkLine(
        line, position, f, alignment, scale, LineLengthUnScaled(line, f),
        [&](unsigned char c, const vertex& centre, float k) {
            if (out && placed < outCapacity) {
                out[placed].c = c;
                out[placed].centre = centre;
                out[placed].scale = k;
            }
            ++placed;
        },
        [](unsigned char) {});
    return out && placed > outCapacity ? outCapacity : placed;
}

// Lines run downwards as y falls. For y 10, step 2 and three lines, top alignment starts at 9,
// centre at 12 (lines at 12, 10, 8) and bottom at 15 (15, 13, 11, with the block's lower edge at
// 10).
float txt::FirstLineCentre(float y, float step, int count, unsigned char vertical) {
    if (vertical == ALIGN_CENTER)
        y += step * static_cast<float>(count) / 2.0f;
    else if (vertical == ALIGN_BOTTOM)
        y += step * static_cast<float>(count);
    return y - step / 2.0f;
}

void txt::PrintText(text* t, vertex position, font* f, text_format& format) {
    if (!t || !f) return;
    const float step = f->size * f->lineHeight * format.spacing;
    const int lines = static_cast<int>(t->lines.count);
    // A lineCount of 0 stands for the text's full number of lines. Vertical alignment uses this
    // count even if fewer lines remain after firstLine, so a window of four lines keeps its place
    // when only three are left to draw.
    const int count = format.lineCount ? format.lineCount : lines;
    const int first = format.firstLine > 0 ? format.firstLine : 0;
    float y = FirstLineCentre(position.y, step, count, format.vertical);
    for (int j = 0; j < count; ++j) {
        const int index = first + j;
        if (index >= lines) break;
        PrintLine(t->lines[index], vertex(position.x, y, position.z), f, format.horizontal, 1.0f);
        y -= step;
    }
}

void txt::PrintText(const char* name, vertex position, const char* fontName, text_format& format) {
    text* t = FindTextNamed(name);
    if (!t) {
        Fail("Text <%s> not found.", OrEmpty(name));
        return;
    }
    font* f = FindFont(fontName);
    if (!f) {
        Fail("Font <%s> not found.", OrEmpty(fontName));
        return;
    }
    PrintText(t, position, f, format);
}

// Deleting the fonts frees their textures through RES. The error message and the chosen painter
// survive; Reset clears those as well.
void txt::Release() {
    for (uint32_t i = 0; i < fonts.count; ++i) delete fonts[static_cast<int>(i)];
    fonts.DeleteAll();
    for (uint32_t i = 0; i < texts.count; ++i) delete texts[static_cast<int>(i)];
    texts.DeleteAll();
}

void txt::Reset() {
    Release();
    error[0] = 0;
    painter_ = &glPainter_;
}
