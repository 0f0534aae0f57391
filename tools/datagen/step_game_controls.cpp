// The looks of the game's display controls, drawn by code:
//   "MODEL_WHEEL" / "TEX_WHEEL_FACE"   the prize wheel: 24 wedges of the
//        first round's values stacked along the radius (the words run
//        along it), in white or dark ink, whichever reads better on the
//        wedge's colour; a gold rim with a peg every 5 degrees and a hub;
//        the wedges lie where the landing reads them (wedge w from
//        92.4 + 15w degrees, counter-clockwise)
//   "MODEL_ZOOM_WHEEL"                 the same wheel without a hit box
//   "MODEL_WEDGE_0" ... "MODEL_WEDGE_9" the special wedges laid over it
//   "MODEL_WHEEL_ARROW"                a pointer hinged at its origin
//   "MODEL_BOARD_TILE" / "TEX_BOARD_TILE"  a board tile: "off", "on",
//        "guess", "solve"
//   "MODEL_KEY_A" ... "MODEL_KEY_Z" / "TEX_LETTER_KEYS"  the letter keys:
//        "idle", "hover", "chosen", "inactive"
//   "MODEL_POWER_METER" / "TEX_POWER_METER"  the spin gauge, its bar rising
//        to full at the middle of its idle loop and falling back
//   "MODEL_STATUS_BAR" / "TEX_STATUS_BAR"  the message bar: "open", "idle",
//        "close"
//   "MODEL_PODIUM_1" ... "_3", "MODEL_PODIUM_LIGHT" / "TEX_PODIUMS"  the
//        contestants' desks with the display their money prints on, and the
//        light of the podium in play
//   "MODEL_CARD_<kind>", "MODEL_CARD_LOST_<kind>" / "TEX_PRIZE_CARDS"  the
//        prize cards and their falling loss looks
//   "TROPHY_MODEL", the trophy pictures its list names ("tex_id"), and
//        "MODEL_TROPHY_CELL" / "TEX_TROPHY_CELL"  the trophy room's trophies
//        (won and not won) and the cells behind them
#include "datagen/game_controls.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/font_writer.h"
#include "datagen/model_writer.h"
#include "datagen/png_writer.h"

namespace datagen {

namespace {

const float kPi = 3.14159265f;

// ---------------------------------------------------------------------------
// Painting

struct Rgba {
    float r, g, b, a;
};

Rgba Shade(const Rgba& c, float f) { return Rgba{c.r * f, c.g * f, c.b * f, c.a}; }
Rgba Mix(const Rgba& p, const Rgba& q, float t) {
    t = std::min(1.0f, std::max(0.0f, t));
    return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

struct Box {
    int x0, y0, x1, y1;
    int W() const { return x1 - x0; }
    int H() const { return y1 - y0; }
};

class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
    int W() const { return w_; }
    int H() const { return h_; }
    void Blend(int x, int y, const Rgba& c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float a = std::min(1.0f, std::max(0.0f, c.a * coverage));
        if (a <= 0) return;
        Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
        float outA = a + d.a * (1 - a);
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }
    // Paints where distance < 0 inside the box, one pixel of soft edge.
    template <class Distance, class Paint>
    void Shape(const Box& b, Distance distance, Paint paint) {
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                float fx = x + 0.5f, fy = y + 0.5f;
                float coverage = std::min(1.0f, std::max(0.0f, 0.5f - distance(fx, fy)));
                if (coverage > 0) Blend(x, y, paint(fx, fy), coverage);
            }
    }
    void Fill(const Box& b, const Rgba& c) {
        Shape(b, [](float, float) { return -1.0f; }, [&](float, float) { return c; });
    }
    Bytes Png() const {
        std::vector<uint8_t> out;
        out.reserve(px_.size() * 4);
        for (const Rgba& c : px_)
            for (float v : {c.r, c.g, c.b, c.a})
                out.push_back(static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255)));
        return EncodePNG8(static_cast<uint32_t>(w_), static_cast<uint32_t>(h_), 4, out);
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

float RoundBox(float x, float y, const Box& b, float radius, float inset) {
    float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
    float hx = b.W() * 0.5f - inset, hy = b.H() * 0.5f - inset;
    float qx = std::fabs(x - cx) - (hx - radius), qy = std::fabs(y - cy) - (hy - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Glyphs of a bold face, rasterised once; printed by scaling each glyph's
// inked box into a place on a picture.
class Glyphs {
public:
    bool Load(const char* file, const std::string& chars, std::string& error) {
        if (loaded_) return true;
        FontSource source;
        source.name = "wheel";
        source.file = std::string(kDejaVuFolder) + "/" + file;
        source.pixels = 72;
        source.oversample = 1;
        if (!RasteriseFont(source, chars, strip_, error)) return false;
        int x = 0;
        for (size_t i = 0; i < strip_.chars.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(strip_.chars[i]);
            pen_[c] = x - strip_.dist / 2.0f;
            advance_[c] = static_cast<float>(strip_.widths[i] + strip_.dist);
            Ink ink;
            ink.x0 = x + strip_.widths[i];
            ink.x1 = x;
            ink.y0 = static_cast<int>(strip_.height);
            ink.y1 = 0;
            for (int yy = 0; yy < static_cast<int>(strip_.height); ++yy)
                for (int xx = x; xx < x + strip_.widths[i]; ++xx)
                    if (Alpha(xx, yy) > 0.05f) {
                        ink.x0 = std::min(ink.x0, xx);
                        ink.x1 = std::max(ink.x1, xx + 1);
                        ink.y0 = std::min(ink.y0, yy);
                        ink.y1 = std::max(ink.y1, yy + 1);
                    }
            inks_[static_cast<unsigned char>(strip_.chars[i])] = ink;
            x += strip_.widths[i];
        }
        loaded_ = true;
        return true;
    }
    // The character's ink fitted (keeping its shape) into the box, centred.
    void Print(Picture& p, char c, float cx, float cy, float maxW, float maxH, const Rgba& colour) const {
        const Ink& ink = inks_[static_cast<unsigned char>(c)];
        if (ink.x1 <= ink.x0 || ink.y1 <= ink.y0) return;
        const float iw = static_cast<float>(ink.x1 - ink.x0), ih = static_cast<float>(ink.y1 - ink.y0);
        const float s = std::min(maxW / iw, maxH / ih);
        const float w = iw * s, h = ih * s;
        const int x0 = static_cast<int>(std::floor(cx - w / 2)), y0 = static_cast<int>(std::floor(cy - h / 2));
        for (int y = y0; y <= static_cast<int>(cy + h / 2) + 1; ++y)
            for (int x = x0; x <= static_cast<int>(cx + w / 2) + 1; ++x) {
                float sx = ink.x0 + (x + 0.5f - (cx - w / 2)) / s - 0.5f;
                float sy = ink.y0 + (y + 0.5f - (cy - h / 2)) / s - 0.5f;
                if (sx < ink.x0 - 1 || sy < ink.y0 - 1 || sx > ink.x1 || sy > ink.y1) continue;
                float a = Bilinear(sx, sy);
                if (a > 0) p.Blend(x, y, colour, a);
            }
    }
    // The character's advance as a share of the line height (0 for one the
    // strip lacks).
    float Advance(char c) const {
        for (size_t i = 0; i < strip_.chars.size(); ++i)
            if (strip_.chars[i] == c) return static_cast<float>(strip_.widths[i]) / static_cast<float>(strip_.height);
        return 0;
    }
    // The character's ink in strip pixels: its width and height, and how
    // far its middle lies from the pen along the line; its advance.
    float InkWidth(char c) const { return static_cast<float>(InkOf(c).x1 - InkOf(c).x0); }
    float InkHeight(char c) const { return static_cast<float>(InkOf(c).y1 - InkOf(c).y0); }
    float InkMiddleFromPen(char c) const {
        return (InkOf(c).x0 + InkOf(c).x1) / 2.0f - pen_[static_cast<unsigned char>(c)];
    }
    float AdvancePixels(char c) const { return advance_[static_cast<unsigned char>(c)]; }
    // The ink's coverage at a point given in strip pixels from the middle of
    // the character's ink (x to the right, y down).
    float CoverageAt(char c, float x, float y) const {
        const Ink& ink = InkOf(c);
        // Only this character's ink: its neighbours in the strip lie beyond.
        if (ink.x1 <= ink.x0 || std::fabs(x) > (ink.x1 - ink.x0) / 2.0f + 1 ||
            std::fabs(y) > (ink.y1 - ink.y0) / 2.0f + 1)
            return 0;
        return Bilinear((ink.x0 + ink.x1) / 2.0f + x - 0.5f, (ink.y0 + ink.y1) / 2.0f + y - 0.5f);
    }

private:
    struct Ink {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    const Ink& InkOf(char c) const { return inks_[static_cast<unsigned char>(c)]; }
    float Alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= static_cast<int>(strip_.width) || y >= static_cast<int>(strip_.height)) return 0;
        return strip_.rgba[(static_cast<size_t>(y) * strip_.width + x) * 4 + 3] / 255.0f;
    }
    float Bilinear(float x, float y) const {
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        float fx = x - ix, fy = y - iy;
        return (Alpha(ix, iy) * (1 - fx) + Alpha(ix + 1, iy) * fx) * (1 - fy) +
               (Alpha(ix, iy + 1) * (1 - fx) + Alpha(ix + 1, iy + 1) * fx) * fy;
    }
    bool loaded_ = false;
    FontStrip strip_;
    Ink inks_[256];
    float pen_[256] = {};
    float advance_[256] = {};
};

Glyphs& Font() {
    static Glyphs glyphs;
    return glyphs;
}

// The wheel's figures and words: a condensed bold face, so that the figures
// stacked along a wedge can stand taller for the width they have.
Glyphs& WheelFont() {
    static Glyphs glyphs;
    return glyphs;
}
const char* const kWheelChars = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

UvRect Uv(const Box& b, int w, int h) {
    return UvRect((b.x0 + 0.5f) / w, (b.y0 + 0.5f) / h, (b.x1 - 0.5f) / w, (b.y1 - 0.5f) / h);
}

// A model whose box is a square of the given half side; a box of no extent
// (hit false) for parts the pointer must pass through.
QxrModel Model(const std::string& name, const std::vector<QxrAnimation>& animations, float half = 1, bool hit = true) {
    QxrModel m;
    m.name = name;
    m.hasBox = true;
    if (!hit) half = 0;
    m.boxMin = Vec3(-half, -half, 0);
    m.boxMax = Vec3(half, half, 0);
    m.animations = animations;
    return m;
}

// An animation of one frame per mesh.
QxrAnimation Frames(const std::string& name, const std::vector<QxrMesh>& meshes) {
    QxrAnimation a = StillAnimation(name, meshes[0]);
    a.frames = static_cast<uint32_t>(meshes.size());
    a.meshes = meshes;
    a.translations.assign(meshes.size(), Vec3(0, 0, 0));
    a.rotations.assign(meshes.size(), Rot(0, Vec3(0, 0, 1)));
    a.scales.assign(meshes.size(), Vec3(1, 1, 1));
    return a;
}

// The look a control takes for opening, idling and closing: the same mesh.
std::vector<QxrAnimation> Plain(const QxrMesh& mesh) {
    return {StillAnimation("idle", mesh), ScaleAnimation("open", mesh, 6, 0.05f, 1),
            ScaleAnimation("close", mesh, 6, 1, 0.05f)};
}

std::string Number(float v) {
    char text[32];
    snprintf(text, sizeof(text), "%.4g", std::fabs(v) < 1e-6f ? 0.0f : v);
    return text;
}

// ---------------------------------------------------------------------------
// The wheel

const int kCellW = 64, kCellH = 256, kFaceW = 2048, kFaceH = 256;
// Wedge w spans [kFirstWedge + 15w, kFirstWedge + 15(w + 1)) degrees.
const float kFirstWedge = 92.4f, kWedgeDegrees = 15;
const float kInner = 0.2f, kOuter = 0.93f, kRim = 1.0f;
// A wedge's sector is this many strips of two triangles across.
const int kSectorSteps = 6;

struct WedgeLook {
    const char* text;
    Rgba fill;
    Rgba ink;
};

const Rgba kWhite{1, 1, 1, 1}, kBlack{0.06f, 0.06f, 0.07f, 1}, kInk{0.10f, 0.08f, 0.14f, 1};
const Rgba kGoldLight{1.0f, 0.88f, 0.42f, 1}, kGoldDark{0.72f, 0.48f, 0.08f, 1};
// The wedges' colours, each dark enough for white figures or light enough
// for dark ones (the figures take whichever reads better, below).
const Rgba kPalette[8] = {{0.80f, 0.08f, 0.10f, 1}, {0.98f, 0.56f, 0.10f, 1}, {0.99f, 0.86f, 0.18f, 1},
                          {0.24f, 0.74f, 0.32f, 1}, {0.10f, 0.40f, 0.82f, 1}, {0.56f, 0.30f, 0.82f, 1},
                          {0.97f, 0.50f, 0.74f, 1}, {0.12f, 0.74f, 0.78f, 1}};
// A wedge darkens towards the hub to this share of its colour.
const float kWedgeShade = 0.88f;

// The contrast of two colours as screens are read: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, the lighter over the darker (1 to 21).
float Luminance(const Rgba& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(const Rgba& p, const Rgba& q) {
    const float a = Luminance(p), b = Luminance(q);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// White or the dark ink, whichever stands out more from the whole wedge
// (its colour at the rim and at the hub).
Rgba InkFor(const Rgba& fill) {
    const Rgba hub = Shade(fill, kWedgeShade);
    const float white = std::min(Contrast(kWhite, fill), Contrast(kWhite, hub));
    const float dark = std::min(Contrast(kInk, fill), Contrast(kInk, hub));
    return white > dark ? kWhite : kInk;
}

// The wheel as the first round plays it, with the wedges the overlays
// cover showing what is left when an overlay goes.
WedgeLook BaseWedge(int w) {
    static const char* const values[24] = {"300", "500", "900", "300", "400", "550", "800", "500",
                                           "300", "600", "300", "2500", "600", "300", "700", "450",
                                           "350", "800", "LOSE A TURN", "300", "400", "600", "BANKRUPT", "900"};
    if (w == 18) return WedgeLook{values[w], kWhite, kBlack};
    if (w == 22) return WedgeLook{values[w], kBlack, kWhite};
    if (w == 11) return WedgeLook{values[w], Rgba{0.78f, 0.80f, 0.84f, 1}, kInk};
    const Rgba fill = kPalette[(w * 3) % 8];
    return WedgeLook{values[w], fill, InkFor(fill)};
}

// The overlays, by entry: the wedge each lies on and its look.
struct Overlay {
    int wedge;
    WedgeLook look;
    int cell;
};

const Rgba kMysteryPurple{0.36f, 0.14f, 0.52f, 1};
const Overlay kOverlays[10] = {
    {11, {"2500", {0.78f, 0.80f, 0.84f, 1}, kInk}, 24},
    {6, {"10000", {0.85f, 0.87f, 0.90f, 1}, kInk}, 25},
    {11, {"3500", {0.95f, 0.80f, 0.30f, 1}, kInk}, 26},
    {6, {"BANKRUPT", kBlack, kWhite}, 27},
    {1, {"MYSTERY", kMysteryPurple, kGoldLight}, 28},
    {13, {"MYSTERY", kMysteryPurple, kGoldLight}, 28},
    {0, {"FREE SPIN", {0.04f, 0.50f, 0.20f, 1}, kWhite}, 29},
    {8, {"BANKRUPT", kBlack, kWhite}, 27},
    {7, {"JACKPOT", {0.72f, 0.04f, 0.08f, 1}, kGoldLight}, 30},
    {-1, {"", kGoldLight, kInk}, 31},  // the hub's cap
};

Box Cell(int i) { return Box{i * kCellW, 0, (i + 1) * kCellW, kCellH}; }
// The last cell holds four small looks, 64 x 64 each: rim, hub, peg, arrow.
Box Misc(int i) { return Box{31 * kCellW, i * 64, 32 * kCellW, (i + 1) * 64}; }

// ---------------------------------------------------------------------------
// Text on the wedges
//
// A cell is drawn on its wedge by the sector's strips of triangles
// (Sector), which squeeze the cell's width to a sliver at the hub. So the
// text is laid out on the wheel itself, in a wedge's own frame (the wheel's
// radius 1; y out from the centre along the wedge's middle, x to the right
// seen with the rim at the top), and each texel takes the ink found where
// those triangles put it: the letters keep their shape wherever they stand.

struct WedgePoint {
    float x, y;
};

// Where a point of a cell (in pixels from the cell's top left corner) lies
// on its wedge: the inverse of the sector's triangles, strip by strip.
WedgePoint OnWedge(float cx, float cy) {
    static WedgePoint outer[kSectorSteps + 1], inner[kSectorSteps + 1];
    static bool made = false;
    if (!made) {
        for (int k = 0; k <= kSectorSteps; ++k) {
            // From the left edge (the wedge's later angle) to the right.
            const float a = (90 + kWedgeDegrees / 2 - kWedgeDegrees * k / kSectorSteps) * kPi / 180;
            outer[k] = WedgePoint{kOuter * std::cos(a), kOuter * std::sin(a)};
            inner[k] = WedgePoint{kInner * std::cos(a), kInner * std::sin(a)};
        }
        made = true;
    }
    // The cell's texel centres run from the rim's corners to the hub's.
    const float t = std::min(1.0f, std::max(0.0f, (cx - 0.5f) / (kCellW - 1)));
    const float q = std::min(1.0f, std::max(0.0f, (cy - 0.5f) / (kCellH - 1)));
    const int i = std::min(kSectorSteps - 1, static_cast<int>(t * kSectorSteps));
    const float s = t * kSectorSteps - i;
    const WedgePoint &o0 = outer[i], &o1 = outer[i + 1], &i0 = inner[i], &i1 = inner[i + 1];
    // Outer left, inner left, inner right below the strip's diagonal; outer
    // left, inner right, outer right above it.
    if (s <= q)
        return WedgePoint{o0.x + q * (i0.x - o0.x) + s * (i1.x - i0.x), o0.y + q * (i0.y - o0.y) + s * (i1.y - i0.y)};
    return WedgePoint{o0.x + s * (o1.x - o0.x) + q * (i1.x - o1.x), o0.y + s * (o1.y - o0.y) + q * (i1.y - o1.y)};
}

// A character placed on a wedge: the middle of its ink at (x, y) of the
// wedge's frame, its top towards (upX, upY), `scale` frame units per pixel
// of the face.
struct PlacedGlyph {
    char c;
    float x, y, upX, upY, scale;
};

// Texts keep clear of the rim's pegs and of the hub; a character's ink
// takes at most this share of the wedge's width where it stands.
const float kTextTop = kOuter - 0.03f, kTextBottom = kInner + 0.03f, kWidthShare = 0.8f;

// The half width a character may take at a distance from the centre, on a
// part of a wedge halfAngle (degrees) each side of its middle.
float HalfWidthAt(float radius, float halfAngle) {
    return std::max(0.0f, radius * std::sin(halfAngle * kPi / 180) * kWidthShare);
}

// Figures stacked from the rim towards the hub, upright with the rim at the
// top, as on the show's wheel; all of one height, the tallest at which each
// figure fits the wedge's width where it stands and the column fits between
// the pegs and the hub.
std::vector<PlacedGlyph> StackedText(const std::string& text, float halfAngle) {
    const Glyphs& f = WheelFont();
    const float capPixels = f.InkHeight('0');
    const float gap = 0.12f;
    auto place = [&](float height, std::vector<PlacedGlyph>* out) {
        const float scale = height / capPixels;
        float top = kTextTop;
        for (char c : text) {
            if (c == ' ') {
                top -= height * 0.5f;
                continue;
            }
            const float middle = top - height / 2;
            if (top - height < kTextBottom || f.InkWidth(c) * scale / 2 > HalfWidthAt(top - height, halfAngle))
                return false;
            if (out) out->push_back(PlacedGlyph{c, 0, middle, 0, 1, scale});
            top -= height * (1 + gap);
        }
        return true;
    };
    float low = 0, high = 0.25f;
    for (int i = 0; i < 24; ++i) {
        const float mid = (low + high) / 2;
        (place(mid, nullptr) ? low : high) = mid;
    }
    std::vector<PlacedGlyph> out;
    place(low, &out);
    return out;
}

// A line of capitals along the wedge's middle, read from the rim towards
// the hub with the tops of the letters to the right: words too long to
// stack. Its height is the tallest at which its inner end still fits the
// wedge's width.
std::vector<PlacedGlyph> RadialLine(const std::string& text, float halfAngle) {
    const Glyphs& f = WheelFont();
    const float capPixels = f.InkHeight('H');
    float advance = 0;
    for (char c : text) advance += f.AdvancePixels(c);
    auto fits = [&](float height) {
        const float end = kTextTop - advance * height / capPixels;
        return end >= kTextBottom && height / 2 <= HalfWidthAt(end, halfAngle);
    };
    float low = 0, high = 0.25f;
    for (int i = 0; i < 24; ++i) {
        const float mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    const float scale = low / capPixels;
    std::vector<PlacedGlyph> out;
    float pen = 0;
    for (char c : text) {
        if (c != ' ') out.push_back(PlacedGlyph{c, 0, kTextTop - (pen + f.InkMiddleFromPen(c)) * scale, 1, 0, scale});
        pen += f.AdvancePixels(c);
    }
    return out;
}

// The layout of a wedge's text: figures stacked, words along the middle.
std::vector<PlacedGlyph> WedgeText(const std::string& text, float halfAngle) {
    for (char c : text)
        if (c >= 'A' && c <= 'Z') return RadialLine(text, halfAngle);
    return StackedText(text, halfAngle);
}

// Paints the placed characters into a cell, four samples a texel.
void PaintText(Picture& p, const Box& cell, const std::vector<PlacedGlyph>& glyphs, const Rgba& ink) {
    const Glyphs& f = WheelFont();
    // How far from its middle a character's ink may reach, with a margin.
    std::vector<float> reach;
    for (const PlacedGlyph& g : glyphs)
        reach.push_back(std::hypot(f.InkWidth(g.c), f.InkHeight(g.c)) * g.scale / 2 + 0.01f);
    std::vector<const PlacedGlyph*> row;
    for (int y = 0; y < cell.H(); ++y) {
        // A row of the cell runs across the wedge at about one height, its
        // texels evenly from the left edge to the right: only the texels
        // near characters are sampled.
        const WedgePoint left = OnWedge(0.5f, y + 0.5f), right = OnWedge(cell.W() - 0.5f, y + 0.5f);
        const float across = OnWedge(cell.W() / 2.0f, y + 0.5f).y;
        row.clear();
        float x0 = 1e9f, x1 = -1e9f;
        for (size_t k = 0; k < glyphs.size(); ++k)
            if (std::fabs(across - glyphs[k].y) < reach[k] + 0.01f) {
                row.push_back(&glyphs[k]);
                x0 = std::min(x0, glyphs[k].x - reach[k]);
                x1 = std::max(x1, glyphs[k].x + reach[k]);
            }
        if (row.empty()) continue;
        const float texels = (cell.W() - 1) / (right.x - left.x);
        const int from = std::max(0, static_cast<int>(std::floor((x0 - left.x) * texels)) - 1);
        const int to = std::min(cell.W(), static_cast<int>(std::ceil((x1 - left.x) * texels)) + 2);
        for (int x = from; x < to; ++x) {
            float covered = 0;
            for (int sub = 0; sub < 4; ++sub) {
                const WedgePoint at = OnWedge(x + 0.25f + 0.5f * (sub & 1), y + 0.25f + 0.5f * (sub >> 1));
                float a = 0;
                for (const PlacedGlyph* g : row) {
                    const float dx = at.x - g->x, dy = at.y - g->y;
                    const float up = dx * g->upX + dy * g->upY, right = dx * g->upY - dy * g->upX;
                    a = std::max(a, f.CoverageAt(g->c, right / g->scale, -up / g->scale));
                }
                covered += a;
            }
            if (covered > 0) p.Blend(cell.x0 + x, cell.y0 + y, ink, covered / 4);
        }
    }
}

// A wedge's colour, darkening towards the hub.
void PaintWedgeFill(Picture& p, const Box& b, const Rgba& fill) {
    p.Shape(b, [](float, float) { return -1.0f; },
            [&](float, float y) { return Mix(fill, Shade(fill, kWedgeShade), (y - b.y0) / b.H()); });
}

void PaintWedgeCell(Picture& p, const Box& b, const WedgeLook& look) {
    PaintWedgeFill(p, b, look.fill);
    PaintText(p, b, WedgeText(look.text, kWedgeDegrees / 2), look.ink);
}

Bytes WheelFace() {
    Picture p(kFaceW, kFaceH);
    for (int w = 0; w < 24; ++w) PaintWedgeCell(p, Cell(w), BaseWedge(w));
    for (const Overlay& o : kOverlays) {
        if (o.cell == 25) {
            // BANKRUPT on the outer pegs, the prize on the middle one: the
            // cell's thirds are the pegs' (Sector spreads it evenly).
            Box b = Cell(25);
            const int third = (kCellW - 1) / 3;
            p.Fill(Box{b.x0, b.y0, b.x0 + third, b.y1}, kBlack);
            p.Fill(Box{b.x1 - third, b.y0, b.x1, b.y1}, kBlack);
            Box mid{b.x0 + third, b.y0, b.x1 - third, b.y1};
            p.Shape(mid, [](float, float) { return -1.0f; },
                    [&](float, float y) { return Mix(o.look.fill, kGoldLight, (y - mid.y0) / mid.H()); });
            PaintText(p, b, WedgeText(o.look.text, kWedgeDegrees / 6), o.look.ink);
        } else if (o.cell < 31) {
            PaintWedgeCell(p, Cell(o.cell), o.look);
        }
    }
    // Rim: gold; hub: gold with a star; peg: a light stud; arrow: a red
    // pointer with a gold edge, tip down.
    Box rim = Misc(0), hub = Misc(1), peg = Misc(2), arrow = Misc(3);
    p.Shape(rim, [](float, float) { return -1.0f; },
            [&](float, float y) { return Mix(kGoldLight, kGoldDark, (y - rim.y0) / rim.H()); });
    const float hx = (hub.x0 + hub.x1) / 2.0f, hy = (hub.y0 + hub.y1) / 2.0f;
    p.Shape(hub, [&](float x, float y) { return std::hypot(x - hx, y - hy) - 31; },
            [&](float x, float y) { return Mix(kGoldLight, kGoldDark, std::hypot(x - hx + 8, y - hy + 8) / 40); });
    p.Shape(hub,
            [&](float x, float y) {
                float a = std::atan2(y - hy, x - hx), r = std::hypot(x - hx, y - hy);
                float star = 9 + 8 * std::pow(std::fabs(std::cos(2.5f * a + kPi / 2)), 3.0f);
                return r - star;
            },
            [&](float, float) { return Rgba{0.85f, 0.12f, 0.12f, 1}; });
    const float px = (peg.x0 + peg.x1) / 2.0f, py = (peg.y0 + peg.y1) / 2.0f;
    p.Shape(peg, [&](float x, float y) { return std::hypot(x - px, y - py) - 26; },
            [&](float x, float y) { return Mix(kWhite, Rgba{0.6f, 0.6f, 0.65f, 1}, std::hypot(x - px + 8, y - py + 8) / 36); });
    const float ax = (arrow.x0 + arrow.x1) / 2.0f;
    auto pointer = [&](float x, float y, float grow) {
        // A triangle from the top edge down to the tip.
        float t = (y - arrow.y0) / 64.0f;
        float half = (1 - t) * 22 + grow;
        return std::max(std::fabs(x - ax) - half, std::max(arrow.y0 + 2 - grow - y, y - (arrow.y1 - 2 + grow)));
    };
    p.Shape(arrow, [&](float x, float y) { return pointer(x, y, 0); }, [&](float, float) { return kGoldDark; });
    p.Shape(arrow, [&](float x, float y) { return pointer(x, y, -4); },
            [&](float, float y) { return Mix(Rgba{1, 0.3f, 0.25f, 1}, Rgba{0.7f, 0.05f, 0.05f, 1}, (y - arrow.y0) / 64); });
    return p.Png();
}

// A ring sector from angle a0 to a1 (degrees) between radii r0 and r1, its
// texture region upright with its top on the outer edge, at depth z.
QxrMesh Sector(float a0, float a1, float r0, float r1, float z, const UvRect& uv, int steps) {
    QxrMesh m;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float a = (a1 + (a0 - a1) * t) * kPi / 180;  // from the left edge (a1) to the right (a0)
        float u = uv.u0 + (uv.u1 - uv.u0) * t;
        m.vertices.push_back(Vec3(r1 * std::cos(a), r1 * std::sin(a), z));
        m.coords.push_back(Vec2(u, uv.v0));
        m.vertices.push_back(Vec3(r0 * std::cos(a), r0 * std::sin(a), z));
        m.coords.push_back(Vec2(u, uv.v1));
    }
    for (int i = 0; i < steps; ++i) {
        uint16_t o = static_cast<uint16_t>(2 * i);
        // Counter-clockwise seen from +z: outer left, inner left, inner right ...
        m.faces.push_back(Face(o, static_cast<uint16_t>(o + 1), static_cast<uint16_t>(o + 3)));
        m.faces.push_back(Face(o, static_cast<uint16_t>(o + 3), static_cast<uint16_t>(o + 2)));
    }
    m.coordFaces = m.faces;
    return m;
}

QxrMesh Disc(float radius, float z, const UvRect& uv, int segments) {
    QxrMesh m;
    m.vertices.push_back(Vec3(0, 0, z));
    m.coords.push_back(Vec2((uv.u0 + uv.u1) / 2, (uv.v0 + uv.v1) / 2));
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        m.vertices.push_back(Vec3(radius * std::cos(a), radius * std::sin(a), z));
        m.coords.push_back(Vec2((uv.u0 + uv.u1) / 2 + (uv.u1 - uv.u0) / 2 * std::cos(a),
                                (uv.v0 + uv.v1) / 2 - (uv.v1 - uv.v0) / 2 * std::sin(a)));
    }
    for (int i = 0; i < segments; ++i)
        m.faces.push_back(Face(0, static_cast<uint16_t>(1 + i), static_cast<uint16_t>(1 + (i + 1) % segments)));
    m.coordFaces = m.faces;
    return m;
}

float WedgeStart(int w) { return kFirstWedge + kWedgeDegrees * w; }

Bytes WheelArchive(bool hit) {
    QxrMesh wheel;
    bool first = true;
    auto add = [&](const QxrMesh& part) {
        wheel = first ? part : Merge(wheel, part);
        first = false;
    };
    const UvRect rimUv = Uv(Misc(0), kFaceW, kFaceH), hubUv = Uv(Misc(1), kFaceW, kFaceH);
    add(Sector(0, 360, kOuter, kRim, 0, rimUv, 72));
    for (int w = 0; w < 24; ++w)
        add(Sector(WedgeStart(w), WedgeStart(w) + kWedgeDegrees, kInner, kOuter, 0, Uv(Cell(w), kFaceW, kFaceH),
                   kSectorSteps));
    // Thin gold lines between the wedges.
    for (int w = 0; w < 24; ++w)
        add(Sector(WedgeStart(w) - 0.35f, WedgeStart(w) + 0.35f, kInner, kOuter, 0.001f, rimUv, 1));
    // A peg at every 5 degrees on the rim: one square around the stud of
    // the peg cell (its corners are transparent), two triangles where a disc
    // took ten; the pegs are a few pixels wide and each triangle costs a
    // software renderer its set-up.
    const Box pegCell = Misc(2);
    const float studCell = 28, cellHalf = 31.5f;  // the stud (radius 26) and its edge; the disc reached 31.5
    const float cx = (pegCell.x0 + pegCell.x1) / 2.0f, cy = (pegCell.y0 + pegCell.y1) / 2.0f;
    const UvRect studUv((cx - studCell) / kFaceW, (cy - studCell) / kFaceH, (cx + studCell) / kFaceW,
                        (cy + studCell) / kFaceH);
    const float studHalf = 0.022f * studCell / cellHalf;
    for (int k = 0; k < 72; ++k) {
        float a = (kFirstWedge + 5 * k) * kPi / 180;
        QxrMesh stud = QuadMesh(-studHalf, -studHalf, studHalf, studHalf, 0.002f, studUv);
        for (Vec3& v : stud.vertices) {
            v.x += 0.965f * std::cos(a);
            v.y += 0.965f * std::sin(a);
        }
        add(stud);
    }
    add(Disc(kInner, 0.001f, hubUv, 36));
    return MakeQXR({Model("body", Plain(wheel), 1, hit)});
}

Bytes OverlayArchive(int entry) {
    const Overlay& o = kOverlays[entry];
    QxrMesh mesh = o.wedge < 0 ? Disc(kInner * 0.92f, 0.004f, Uv(Misc(1), kFaceW, kFaceH), 36)
                               : Sector(WedgeStart(o.wedge), WedgeStart(o.wedge) + kWedgeDegrees, kInner, kOuter,
                                        0.003f, Uv(Cell(o.cell), kFaceW, kFaceH), kSectorSteps);
    return MakeQXR({Model("body", Plain(mesh), 1, false)});
}

Bytes ArrowArchive() {
    // Hinged at its origin, tip 0.14 below it.
    QxrMesh q = QuadMesh(-0.05f, -0.14f, 0.05f, 0.01f, 0, Uv(Misc(3), kFaceW, kFaceH));
    return MakeQXR({Model("body", Plain(q), 0.14f, false)});
}

// ---------------------------------------------------------------------------
// Board tiles: a face 1 wide and 1.3 high.

Bytes TileFaces() {
    // Four faces of 64 x 84: lit, off, guessed, cursor.
    Picture p(256, 128);
    const Rgba lit0{1, 1, 1, 1}, lit1{0.86f, 0.88f, 0.92f, 1};
    const Rgba off0{0.10f, 0.55f, 0.42f, 1}, off1{0.04f, 0.32f, 0.26f, 1};
    const Rgba blue0{0.45f, 0.75f, 1, 1}, blue1{0.12f, 0.38f, 0.85f, 1};
    for (int i = 0; i < 4; ++i) {
        Box b{i * 64, 0, i * 64 + 64, 84};
        p.Fill(b, Rgba{0.05f, 0.05f, 0.08f, 1});
        const Rgba top = i == 1 ? off0 : i == 2 ? blue0 : lit0;
        const Rgba bottom = i == 1 ? off1 : i == 2 ? blue1 : lit1;
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 7, 3); },
                [&](float, float y) { return Mix(top, bottom, y / 84); });
        if (i == 3)
            p.Shape(b, [&](float x, float y) { return std::fabs(RoundBox(x, y, b, 7, 5)) - 2.5f; },
                    [&](float, float) { return Rgba{1.0f, 0.75f, 0.1f, 1}; });
    }
    return p.Png();
}

Bytes TileArchive() {
    auto face = [](int i, float turn) {
        QxrMesh q = QuadMesh(-0.5f, -0.65f, 0.5f, 0.65f, 0, UvRect((i * 64 + 0.5f) / 256, 0.5f / 128, (i * 64 + 63.5f) / 256, 83.5f / 128));
        // Turned about y, seen narrower.
        float c = std::cos(turn * kPi / 180);
        for (Vec3& v : q.vertices) v.x *= c;
        return q;
    };
    std::vector<QxrAnimation> a = {
        StillAnimation("off", face(1, 0)),
        Frames("on", {face(0, 70), face(0, 0)}),
        Frames("guess", {face(2, 0), face(2, 0)}),
        Frames("solve", {face(3, 0), face(0, 0)}),
        StillAnimation("idle", face(1, 0)),
    };
    return MakeQXR({Model("body", a, 0.5f)});
}

// ---------------------------------------------------------------------------
// Letter keys: 26 letters in four looks, 48 x 48 each, on one texture.

const int kKey = 48;

Bytes KeyFaces() {
    Picture p(2048, 256);
    struct Look {
        Rgba top, bottom, ink, rim;
    };
    const Look looks[4] = {
        {{0.98f, 0.98f, 1, 1}, {0.78f, 0.82f, 0.92f, 1}, {0.08f, 0.10f, 0.30f, 1}, {0.30f, 0.40f, 0.70f, 1}},  // idle
        {{1, 0.95f, 0.60f, 1}, {0.98f, 0.72f, 0.16f, 1}, {0.30f, 0.12f, 0, 1}, {1, 1, 1, 1}},                 // hover
        {{0.45f, 0.75f, 1, 1}, {0.14f, 0.40f, 0.85f, 1}, {1, 1, 1, 1}, {0.8f, 0.9f, 1, 1}},                   // chosen
        {{0.42f, 0.44f, 0.50f, 1}, {0.30f, 0.31f, 0.36f, 1}, {0.58f, 0.60f, 0.66f, 1}, {0.2f, 0.2f, 0.25f, 1}},  // inactive
    };
    for (int look = 0; look < 4; ++look)
        for (int l = 0; l < 26; ++l) {
            Box b{l * kKey, look * kKey, (l + 1) * kKey, (look + 1) * kKey};
            const Look& k = looks[look];
            p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 9, 1); }, [&](float, float) { return k.rim; });
            p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 7, 3.5f); },
                    [&](float, float y) { return Mix(k.top, k.bottom, (y - b.y0) / kKey); });
            Font().Print(p, static_cast<char>('A' + l), b.x0 + kKey / 2.0f, b.y0 + kKey / 2.0f, 30, 30, k.ink);
        }
    return p.Png();
}

Bytes KeyArchive(int letter) {
    auto face = [letter](int look) {
        Box b{letter * kKey, look * kKey, (letter + 1) * kKey, (look + 1) * kKey};
        return QuadMesh(-0.5f, -0.5f, 0.5f, 0.5f, 0, Uv(b, 2048, 256));
    };
    QxrAnimation hover = StillAnimation("hover", face(1));
    hover.scales = {Vec3(1.08f, 1.08f, 1)};
    std::vector<QxrAnimation> a = {StillAnimation("idle", face(0)), hover, StillAnimation("chosen", face(2)),
                                   StillAnimation("inactive", face(3)), ScaleAnimation("open", face(0), 6, 0.05f, 1),
                                   ScaleAnimation("close", face(0), 6, 1, 0.05f)};
    return MakeQXR({Model("body", a, 0.5f)});
}

// ---------------------------------------------------------------------------
// The power gauge: a frame 0.4 wide and 2 high, its bar rising from the
// bottom; 40 frames, full at the 20th.

const int kGaugeFrames = 40;

Bytes GaugeFaces() {
    Picture p(128, 256);
    Box frame{0, 0, 64, 256}, bar{64, 0, 128, 256};
    p.Shape(frame, [&](float x, float y) { return RoundBox(x, y, frame, 14, 1); }, [&](float, float) { return kGoldDark; });
    p.Shape(frame, [&](float x, float y) { return RoundBox(x, y, frame, 10, 6); },
            [&](float, float) { return Rgba{0.06f, 0.06f, 0.12f, 1}; });
    p.Shape(bar, [](float, float) { return -1.0f; }, [&](float, float y) {
        // Red at the top (full strength), through yellow to green.
        float t = y / 256;
        return t < 0.5f ? Mix(Rgba{0.95f, 0.15f, 0.1f, 1}, Rgba{1, 0.85f, 0.15f, 1}, t * 2)
                        : Mix(Rgba{1, 0.85f, 0.15f, 1}, Rgba{0.2f, 0.8f, 0.3f, 1}, (t - 0.5f) * 2);
    });
    return p.Png();
}

Bytes GaugeArchive() {
    QxrMesh frame = QuadMesh(-0.2f, -1, 0.2f, 1, 0, UvRect(0.5f / 128, 0.5f / 256, 63.5f / 128, 255.5f / 256));
    std::vector<QxrMesh> meshes;
    for (int i = 0; i < kGaugeFrames; ++i) {
        float x = static_cast<float>(i) / kGaugeFrames;
        float t = x < 0.5f ? 2 * x : 2 * (1 - x);
        float top = -0.92f + 1.84f * std::max(0.02f, t);
        // The bar shows the part of the gradient it has reached.
        float v0 = (1 - (top + 0.92f) / 1.84f) * 255 + 0.5f;
        QxrMesh bar = QuadMesh(-0.13f, -0.92f, 0.13f, top, 0.01f, UvRect(64.5f / 128, v0 / 256, 127.5f / 128, 255.5f / 256));
        meshes.push_back(Merge(frame, bar));
    }
    std::vector<QxrAnimation> a = {Frames("idle", meshes), ScaleAnimation("open", meshes[0], 6, 0.05f, 1),
                                   ScaleAnimation("close", meshes[0], 6, 1, 0.05f)};
    return MakeQXR({Model("body", a, 1)});
}

// ---------------------------------------------------------------------------
// The status bar: a long rounded band 2 wide and 1 high (the aspect
// stretches it), opening by growing across.

Bytes BarFace() {
    Picture p(512, 64);
    Box b{0, 0, 512, 64};
    p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 28, 1); }, [&](float, float) { return kGoldLight; });
    p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 25, 4); },
            [&](float, float y) { return Mix(Rgba{0.16f, 0.22f, 0.62f, 1}, Rgba{0.05f, 0.08f, 0.30f, 1}, y / 64); });
    return p.Png();
}

Bytes BarArchive() {
    QxrMesh q = QuadMesh(-1, -0.5f, 1, 0.5f, 0, UvRect(0.5f / 512, 0.5f / 64, 511.5f / 512, 63.5f / 64));
    QxrAnimation open = ScaleAnimation("open", q, 8, 0.05f, 1), close = ScaleAnimation("close", q, 8, 1, 0.05f);
    for (size_t i = 0; i < open.scales.size(); ++i) open.scales[i].y = close.scales[i].y = 1;
    return MakeQXR({Model("body", {StillAnimation("idle", q), open, close}, 1)});
}


// ---------------------------------------------------------------------------
// Prize cards on the podiums and by the zoomed wheel: the 10,000 card, the
// mystery card, the mystery prize, the mystery BANKRUPT, the free-spin token
// and the bonus envelope, 128 x 64 each. A card that is lost falls away: its
// loss look ("open", played once when it is shown) ends with nothing drawn.

enum CardKind { kCardTenK, kCardMystery, kCardPrize, kCardBankrupt, kCardFreeSpin, kCardBonus, kCardKinds };

const char* const kCardNames[kCardKinds] = {"10K", "MYSTERY", "PRIZE", "BANKRUPT", "FREE_SPIN", "BONUS"};

Bytes CardFaces() {
    Picture p(1024, 64);
    struct Card {
        const char* text;
        Rgba top, bottom, ink;
    };
    const Card cards[kCardKinds] = {
        {"$10,000", {0.95f, 0.96f, 1, 1}, {0.70f, 0.74f, 0.82f, 1}, kInk},
        {"MYSTERY", {0.55f, 0.28f, 0.75f, 1}, {0.30f, 0.10f, 0.45f, 1}, kGoldLight},
        {"$10,000", {1, 0.90f, 0.45f, 1}, {0.85f, 0.60f, 0.10f, 1}, kInk},
        {"BANKRUPT", {0.22f, 0.22f, 0.25f, 1}, {0.04f, 0.04f, 0.05f, 1}, kWhite},
        {"FREE SPIN", {0.35f, 0.88f, 0.50f, 1}, {0.10f, 0.55f, 0.25f, 1}, kWhite},
        {"BONUS", {1, 0.85f, 0.40f, 1}, {0.80f, 0.50f, 0.10f, 1}, Rgba{0.45f, 0.10f, 0.05f, 1}},
    };
    for (int i = 0; i < kCardKinds; ++i) {
        Box b{i * 128, 0, (i + 1) * 128, 64};
        const Card& c = cards[i];
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 12, 1); }, [&](float, float) { return kGoldDark; });
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 10, 3.5f); },
                [&](float, float y) { return Mix(c.top, c.bottom, y / 64); });
        // One line of capitals across the card.
        const std::string text = c.text;
        const float slot = std::min(110.0f / text.size(), 26.0f);
        float x = b.x0 + (128 - slot * text.size()) / 2 + slot / 2;
        for (char ch : text) {
            if (ch != ' ') Font().Print(p, ch, x, 32, slot * 0.92f, 30, c.ink);
            x += slot;
        }
    }
    return p.Png();
}

QxrMesh CardMesh(int kind) {
    return QuadMesh(-1, -0.5f, 1, 0.5f, 0, UvRect((kind * 128 + 0.5f) / 1024, 0.5f / 64, (kind * 128 + 127.5f) / 1024, 63.5f / 64));
}

Bytes CardArchive(int kind) {
    const QxrMesh q = CardMesh(kind);
    // Shown: it flips in.
    QxrAnimation open = ScaleAnimation("open", q, 8, 0.05f, 1);
    for (Vec3& v : open.scales) v.y = 1;
    return MakeQXR({Model("body", {StillAnimation("idle", q), open, ScaleAnimation("close", q, 6, 1, 0.05f)}, 1, false)});
}

Bytes LostCardArchive(int kind) {
    const QxrMesh q = CardMesh(kind);
    // Falls, shrinking, then shows nothing.
    QxrAnimation fall = ScaleAnimation("open", q, 16, 1, 0.1f);
    fall.translations.clear();
    for (int i = 0; i < 16; ++i) fall.translations.push_back(Vec3(0, -0.08f * i * i / 15.0f, 0));
    QxrMesh none = QuadMesh(0, 0, 0, 0, 0, UvRect(0, 0, 0, 0));
    return MakeQXR({Model("body", {StillAnimation("idle", none), fall, StillAnimation("close", none)}, 1, false)});
}


// ---------------------------------------------------------------------------
// Podiums: a desk front in the contestant's colour (red, yellow, blue) with a
// dark display where the money is printed, 2 wide and 1 high; and the light
// that rings the podium whose turn it is.

const Rgba kPodiumColours[3] = {{0.86f, 0.16f, 0.16f, 1}, {0.98f, 0.80f, 0.16f, 1}, {0.16f, 0.42f, 0.90f, 1}};

Bytes PodiumFaces() {
    Picture p(512, 128);
    for (int slot = 0; slot < 3; ++slot) {
        Box b{slot * 128, 0, (slot + 1) * 128, 64};
        const Rgba c = kPodiumColours[slot];
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 10, 1); }, [&](float, float) { return kGoldLight; });
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 8, 3); },
                [&](float, float y) { return Mix(c, Shade(c, 0.55f), y / 64); });
        Box display{b.x0 + 12, 8, b.x1 - 12, 40};
        p.Shape(display, [&](float x, float y) { return RoundBox(x, y, display, 5, 0); },
                [&](float, float y) { return Mix(Rgba{0.04f, 0.05f, 0.10f, 1}, Rgba{0.10f, 0.12f, 0.22f, 1}, (y - 8) / 32); });
        // Three studs of light along the foot.
        for (int k = 0; k < 3; ++k) {
            const float cx = b.x0 + 34 + 30 * k, cy = 52;
            p.Shape(b, [&](float x, float y) { return std::hypot(x - cx, y - cy) - 4; },
                    [&](float, float) { return Rgba{1, 0.97f, 0.8f, 1}; });
        }
    }
    // The light: a soft golden ring, 128 x 64 at the bottom left.
    Box ring{0, 64, 128, 128};
    p.Shape(ring, [&](float x, float y) { return std::fabs(RoundBox(x, y, ring, 18, 6)) - 4; },
            [&](float, float) { return Rgba{1, 0.9f, 0.4f, 0.95f}; });
    return p.Png();
}

Bytes PodiumArchive(int slot) {
    QxrMesh q = QuadMesh(-1, -0.5f, 1, 0.5f, 0, UvRect((slot * 128 + 0.5f) / 512, 0.5f / 128, (slot * 128 + 127.5f) / 512, 63.5f / 128));
    return MakeQXR({Model("body", Plain(q), 1, false)});
}

Bytes PodiumLightArchive() {
    QxrMesh q = QuadMesh(-1.1f, -0.6f, 1.1f, 0.6f, 0, UvRect(0.5f / 512, 64.5f / 128, 127.5f / 512, 127.5f / 128));
    QxrAnimation glow = StillAnimation("idle", q);
    glow.frames = 24;
    glow.scales.clear();
    for (int i = 0; i < 24; ++i) {
        float t = 1.0f + 0.04f * std::sin(2 * kPi * i / 24);
        glow.scales.push_back(Vec3(t, t, 1));
    }
    std::vector<QxrAnimation> a = Plain(q);
    a[0] = glow;
    return MakeQXR({Model("body", a, 1, false)});
}

// ---------------------------------------------------------------------------
// The trophies: one picture per trophy of the list (data/trophies/
// trophies.xml, its "tex_id"), 128 x 256: the won look on top, the not-won
// look (the same cup greyed) below. A cup of the trophy's metal carries what
// it is for: its figure on the bowl, its word on the plaque, both big enough
// to read at the 60 pixels the trophy room gives a trophy. The trophy model
// shows either look ("idle" won, "inactive" not won) and takes no pointer;
// the cell behind each trophy answers it instead.

bool Put(DataSet& set, const std::string& label, const std::string& path, const Bytes& bytes, const char* group);

struct TrophyArt {
    std::string texture, metal, figure, word;
};

Rgba Metal(const std::string& metal, bool light) {
    if (metal == "silver") return light ? Rgba{0.95f, 0.96f, 0.99f, 1} : Rgba{0.52f, 0.56f, 0.64f, 1};
    if (metal == "gold") return light ? kGoldLight : kGoldDark;
    if (metal == "special") return light ? Rgba{0.62f, 0.90f, 1, 1} : Rgba{0.16f, 0.36f, 0.80f, 1};
    return light ? Rgba{0.92f, 0.62f, 0.36f, 1} : Rgba{0.50f, 0.27f, 0.10f, 1};  // bronze
}

// The not-won look: the colour's brightness in a cool grey, dimmed.
Rgba Greyed(const Rgba& c, bool grey) {
    if (!grey) return c;
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Rgba{l * 0.50f + 0.05f, l * 0.52f + 0.06f, l * 0.58f + 0.09f, c.a};
}

// A line of capitals and figures, each as wide as the face sets it, the
// whole line fitted into the box.
void PrintWord(Picture& p, const std::string& word, const Box& b, const Rgba& colour) {
    float advance = 0;
    for (char c : word) advance += Font().Advance(c);
    if (!(advance > 0)) return;
    // Capitals fill about 0.73 of the line height.
    const float height = std::min(static_cast<float>(b.H()), b.W() * 0.73f / advance);
    const float unit = height / 0.73f;
    float x = b.x0 + (b.W() - advance * unit) / 2;
    for (char c : word) {
        const float w = Font().Advance(c) * unit;
        Font().Print(p, c, x + w / 2, b.y0 + b.H() / 2.0f, w * 0.92f, height, colour);
        x += w;
    }
}

void PaintTrophy(Picture& p, int oy, const TrophyArt& t, bool grey) {
    const Rgba light = Greyed(Metal(t.metal, true), grey), dark = Greyed(Metal(t.metal, false), grey);
    auto metal = [&](float y0, float y1) {
        return [=](float, float y) { return Mix(light, dark, (y - oy - y0) / (y1 - y0)); };
    };
    const Box all{0, oy, 128, oy + 128};
    // The handles, rings either side of the bowl.
    for (float hx : {24.0f, 104.0f})
        p.Shape(all, [&](float x, float y) { return std::fabs(std::hypot(x - hx, y - oy - 32) - 13) - 3.5f; },
                metal(10, 60));
    // The bowl: a half ellipse under a flat rim.
    p.Shape(all,
            [&](float x, float y) {
                const float ex = (x - 64) / 40, ey = (y - oy - 22) / 44;
                return std::max((std::hypot(ex, ey) - 1) * 40, oy + 8 - y);
            },
            metal(8, 66));
    // The stem and the foot.
    p.Fill(Box{57, oy + 64, 71, oy + 80}, dark);
    const Box foot{36, oy + 78, 92, oy + 90};
    p.Shape(foot, [&](float x, float y) { return RoundBox(x, y, foot, 3, 0); }, metal(78, 90));
    // The plaque under it.
    const Box plaque{4, oy + 90, 124, oy + 126};
    p.Shape(plaque, [&](float x, float y) { return RoundBox(x, y, plaque, 6, 0); }, [&](float, float) { return light; });
    p.Shape(plaque, [&](float x, float y) { return RoundBox(x, y, plaque, 5, 2.5f); },
            [&](float, float) { return Greyed(Rgba{0.08f, 0.10f, 0.26f, 1}, grey); });
    PrintWord(p, t.word, Box{10, oy + 95, 118, oy + 121}, light);
    // The figure on the bowl.
    PrintWord(p, t.figure, Box{30, oy + 14, 98, oy + 50}, Greyed(Rgba{0.14f, 0.08f, 0.04f, 1}, grey));
}

Bytes TrophyFace(const TrophyArt& t) {
    Picture p(128, 256);
    PaintTrophy(p, 0, t, false);
    PaintTrophy(p, 128, t, true);
    return p.Png();
}

Bytes TrophyArchive() {
    const QxrMesh won = QuadMesh(-1, -1, 1, 1, 0, UvRect(0.5f / 128, 0.5f / 256, 127.5f / 128, 127.5f / 256));
    const QxrMesh unwon = QuadMesh(-1, -1, 1, 1, 0, UvRect(0.5f / 128, 128.5f / 256, 127.5f / 128, 255.5f / 256));
    std::vector<QxrAnimation> a = Plain(won);
    a.push_back(StillAnimation("inactive", unwon));
    return MakeQXR({Model("body", a, 1, false)});
}

// The cell behind a trophy, 64 x 256: not won, won, hovered, hovered won.
Bytes TrophyCellFaces() {
    Picture p(64, 256);
    const Rgba rims[4] = {{0.30f, 0.40f, 0.70f, 1}, kGoldLight, {1, 1, 1, 1}, {1, 0.96f, 0.70f, 1}};
    const Rgba fills[4] = {{0.06f, 0.09f, 0.24f, 1}, {0.12f, 0.18f, 0.42f, 1}, {0.18f, 0.26f, 0.56f, 1}, {0.22f, 0.30f, 0.62f, 1}};
    for (int k = 0; k < 4; ++k) {
        const Box b{0, k * 64, 64, (k + 1) * 64};
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 10, 1); }, [&](float, float) { return rims[k]; });
        p.Shape(b, [&](float x, float y) { return RoundBox(x, y, b, 8, 3.5f); },
                [&](float, float y) { return Mix(fills[k], Shade(fills[k], 0.6f), (y - b.y0) / 64); });
    }
    return p.Png();
}

Bytes TrophyCellArchive() {
    auto face = [](int k) { return QuadMesh(-1, -1, 1, 1, 0, Uv(Box{0, k * 64, 64, (k + 1) * 64}, 64, 256)); };
    std::vector<QxrAnimation> a = Plain(face(0));
    a.push_back(StillAnimation("inactive", face(1)));
    a.push_back(StillAnimation("active", face(1)));
    a.push_back(StillAnimation("hover", face(2)));
    a.push_back(StillAnimation("hover_inactive", face(3)));
    return MakeQXR({Model("body", a, 1, true)});
}

// The trophies of the list the pictures are drawn for; false with a message
// when it cannot be read or a trophy lacks its picture's label.
bool ReadTrophyArt(const std::string& sources, std::vector<TrophyArt>& out) {
    const std::string path = sources + "/trophies/trophies.xml";
    TiXmlDocument d(path.c_str());
    if (!d.LoadFile() || !d.RootElement()) {
        fprintf(stderr, "datagen: cannot read %s\n", path.c_str());
        return false;
    }
    for (const TiXmlElement* e = d.RootElement()->FirstChildElement("trophy"); e; e = e->NextSiblingElement("trophy")) {
        TrophyArt t;
        const char* texture = e->Attribute("tex_id");
        if (!texture || !*texture) {
            fprintf(stderr, "datagen: %s: trophy %zu has no tex_id\n", path.c_str(), out.size());
            return false;
        }
        t.texture = texture;
        t.metal = e->Attribute("metal") ? e->Attribute("metal") : "bronze";
        t.figure = e->Attribute("figure") ? e->Attribute("figure") : "";
        t.word = e->Attribute("word") ? e->Attribute("word") : "";
        out.push_back(t);
    }
    return true;
}

bool WriteTrophies(DataSet& set) {
    std::vector<TrophyArt> art;
    if (!ReadTrophyArt(set.Sources(), art)) return false;
    bool ok = Put(set, "TROPHY_MODEL", "models/trophy.qxr", TrophyArchive(), "models") &&
              Put(set, "MODEL_TROPHY_CELL", "models/trophy_cell.qxr", TrophyCellArchive(), "models") &&
              Put(set, "TEX_TROPHY_CELL", "textures/trophy_cell.png", TrophyCellFaces(), "textures");
    std::vector<std::string> written;
    for (const TrophyArt& t : art) {
        if (std::find(written.begin(), written.end(), t.texture) != written.end()) continue;
        written.push_back(t.texture);
        std::string file = t.texture;
        for (char& c : file) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        ok = ok && Put(set, t.texture, "textures/" + file + ".png", TrophyFace(t), "textures");
    }
    return ok;
}

bool Put(DataSet& set, const std::string& label, const std::string& path, const Bytes& bytes, const char* group) {
    if (bytes.empty()) {
        fprintf(stderr, "datagen: <%s> could not be written\n", label.c_str());
        return false;
    }
    set.Add(label, path, bytes, false, true, group);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Attributes

WheelSpinFactors SpinFactorsOf(WheelKind kind) {
    // The speed falls linearly to just above 0 where the travel runs out
    // (0.4 / 0.195 gives 2.05 travels before it would stop), about 4.3 s for
    // any strength; the zoomed wheel turns in step with the main one and ends
    // at the stop, the main one 30 degrees before it, when the zoom takes over.
    switch (kind) {
        case kMainWheel:
            return WheelSpinFactors{0.4f, -0.195f, 0, 30};
        case kZoomWheel:
            return WheelSpinFactors{0.4f, -0.195f, 0, 0};
        case kBonusWheel:
        default:
            return WheelSpinFactors{0.45f, -0.22f, 0, 0};
    }
}

ControlAttributes WheelAttributes(WheelKind kind, float radius, const std::string& arrows, const std::string& overlays) {
    const WheelSpinFactors f = SpinFactorsOf(kind);
    // The zoomed wheel is seen, never clicked: it lets the pointer through.
    ControlAttributes a = {{"model", kind == kZoomWheel ? "MODEL_ZOOM_WHEEL" : "MODEL_WHEEL"},         {"texture", "TEX_WHEEL_FACE"},
                           {"scale", Number(radius)},        {"speed", Number(f.speed)},
                           {"accel", Number(f.accel)},       {"speed_accel", Number(f.jerk)},
                           {"min_degree", Number(f.minDegree)}, {"rod_snd", kind == kZoomWheel ? "false" : "TRUE"}};
    // The main wheel stands a podium's turn round, so its three podium
    // arrows sit symmetrically over its top.
    a.emplace_back("rot", kind == kMainWheel ? "30z" : "0z");
    if (!arrows.empty()) a.emplace_back("arrows", arrows);
    if (!overlays.empty()) a.emplace_back("group", overlays);
    return a;
}

ControlAttributes WedgeOverlayAttributes(int overlay, WheelKind kind, float radius) {
    if (overlay < 0 || overlay > 9) overlay = 9;
    ControlAttributes a = {{"model", "MODEL_WEDGE_" + std::to_string(overlay)},
                           {"texture", "TEX_WHEEL_FACE"},
                           {"scale", Number(radius)}};
    a.emplace_back("rot", kind == kMainWheel ? "30z" : "0z");
    return a;
}

float WheelArrowDirection(WheelKind kind, int j) {
    // The main wheel: podium 1, 2, 3 at 120, 90, 60 degrees (the wheel's own
    // 30-degree turn puts the first podium's reading at the top). The zoomed
    // wheel: the left neighbour, the contestant, the right neighbour.
    (void)kind;
    return 120.0f - 30.0f * j;
}

ControlAttributes WheelArrowAttributes(WheelKind kind, int j, float x, float y, float z, float radius) {
    const float d = WheelArrowDirection(kind, j) * kPi / 180;
    const float r = radius * 1.02f;
    char pos[96];
    snprintf(pos, sizeof(pos), "%s,%s,%s", Number(x + r * std::cos(d)).c_str(), Number(y + r * std::sin(d)).c_str(),
             Number(z).c_str());
    return {{"model", "MODEL_WHEEL_ARROW"},
            {"texture", "TEX_WHEEL_FACE"},
            {"scale", Number(radius * 1.4f)},
            {"pos", pos},
            {"rot", Number(WheelArrowDirection(kind, j) - 90) + "z"}};
}

ControlAttributes BoardTileAttributes(float height) {
    return {{"model", "MODEL_BOARD_TILE"},
            {"texture", "TEX_BOARD_TILE"},
            {"scale", Number(height / 1.3f)},
            {"font_reveal", "board"},
            {"font_typing", "board_typing"}};
}

ControlAttributes LetterKeyAttributes(char letter, float height) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') letter = 'A';
    return {{"model", std::string("MODEL_KEY_") + letter},
            {"texture", "TEX_LETTER_KEYS"},
            {"scale", Number(height)},
            {"letter", std::string(1, letter)}};
}

ControlAttributes PowerGaugeAttributes(float height) {
    return {{"model", "MODEL_POWER_METER"}, {"texture", "TEX_POWER_METER"}, {"scale", Number(height / 2)}};
}

ControlAttributes StatusBarAttributes(float height, float aspect) {
    return {{"model", "MODEL_STATUS_BAR"}, {"texture", "TEX_STATUS_BAR"}, {"scale", Number(height)},
            {"aspect", Number(aspect / 2)}};
}

ControlAttributes PrizeCardAttributes(int entry, float height) {
    // WEDGE_ANIMS: 0-2 10,000 card, 3-5 its loss, 6-8 mystery card, 9-11
    // mystery prize, 12-14 its loss, 15-17 mystery BANKRUPT, 18-20 free-spin
    // token, 21 the bonus envelope.
    static const int kinds[8] = {kCardTenK, kCardTenK, kCardMystery, kCardPrize, kCardPrize, kCardBankrupt, kCardFreeSpin, kCardBonus};
    if (entry < 0 || entry > 21) entry = 21;
    const int run = entry / 3;
    const bool lost = run == 1 || run == 4;
    const std::string name = kCardNames[kinds[run]];
    return {{"model", std::string(lost ? "MODEL_CARD_LOST_" : "MODEL_CARD_") + name},
            {"texture", "TEX_PRIZE_CARDS"},
            {"scale", Number(height)}};
}

ControlAttributes ZoomPrizeAttributes(int entry, float height) {
    // ZOOM_PRIZES: per position left, same, right the 10,000 card then the
    // mystery card; 6 the contestant's free-spin token.
    const int kind = entry == 6 ? kCardFreeSpin : entry % 2 == 0 ? kCardTenK : kCardMystery;
    return {{"model", std::string("MODEL_CARD_") + kCardNames[kind]},
            {"texture", "TEX_PRIZE_CARDS"},
            {"scale", Number(height)}};
}

ControlAttributes PodiumAttributes(int slot, float height) {
    if (slot < 1 || slot > 3) slot = 1;
    return {{"model", "MODEL_PODIUM_" + std::to_string(slot)}, {"texture", "TEX_PODIUMS"}, {"scale", Number(height)}};
}

ControlAttributes PodiumLightAttributes(float height) {
    return {{"model", "MODEL_PODIUM_LIGHT"}, {"texture", "TEX_PODIUMS"}, {"scale", Number(height)}};
}

bool WriteGameControls(DataSet& set) {
    std::string error;
    if (!Font().Load("DejaVuSans-Bold.ttf", PrintableAscii(), error) ||
        !WheelFont().Load("DejaVuSansCondensed-Bold.ttf", kWheelChars, error)) {
        fprintf(stderr, "datagen: wheel glyphs: %s\n", error.c_str());
        return false;
    }
    bool ok = Put(set, "TEX_WHEEL_FACE", "textures/wheel_face.png", WheelFace(), "textures") &&
              Put(set, "MODEL_WHEEL", "models/wheel.qxr", WheelArchive(true), "models") &&
              Put(set, "MODEL_ZOOM_WHEEL", "models/zoom_wheel.qxr", WheelArchive(false), "models") &&
              Put(set, "MODEL_WHEEL_ARROW", "models/wheel_arrow.qxr", ArrowArchive(), "models") &&
              Put(set, "TEX_BOARD_TILE", "textures/board_tile.png", TileFaces(), "textures") &&
              Put(set, "MODEL_BOARD_TILE", "models/board_tile.qxr", TileArchive(), "models") &&
              Put(set, "TEX_LETTER_KEYS", "textures/letter_keys.png", KeyFaces(), "textures") &&
              Put(set, "TEX_POWER_METER", "textures/power_meter.png", GaugeFaces(), "textures") &&
              Put(set, "MODEL_POWER_METER", "models/power_meter.qxr", GaugeArchive(), "models") &&
              Put(set, "TEX_STATUS_BAR", "textures/status_bar.png", BarFace(), "textures") &&
              Put(set, "MODEL_STATUS_BAR", "models/status_bar.qxr", BarArchive(), "models");
    for (int i = 0; ok && i < 10; ++i)
        ok = Put(set, "MODEL_WEDGE_" + std::to_string(i), "models/wedge_" + std::to_string(i) + ".qxr",
                 OverlayArchive(i), "models");
    ok = ok && Put(set, "TEX_PODIUMS", "textures/podiums.png", PodiumFaces(), "textures") &&
         Put(set, "MODEL_PODIUM_LIGHT", "models/podium_light.qxr", PodiumLightArchive(), "models");
    for (int slot = 1; ok && slot <= 3; ++slot)
        ok = Put(set, "MODEL_PODIUM_" + std::to_string(slot), "models/podium_" + std::to_string(slot) + ".qxr",
                 PodiumArchive(slot - 1), "models");
    ok = ok && Put(set, "TEX_PRIZE_CARDS", "textures/prize_cards.png", CardFaces(), "textures");
    for (int k = 0; ok && k < kCardKinds; ++k) {
        ok = Put(set, std::string("MODEL_CARD_") + kCardNames[k], std::string("models/card_") + kCardNames[k] + ".qxr",
                 CardArchive(k), "models") &&
             Put(set, std::string("MODEL_CARD_LOST_") + kCardNames[k],
                 std::string("models/card_lost_") + kCardNames[k] + ".qxr", LostCardArchive(k), "models");
    }
    for (int l = 0; ok && l < 26; ++l) {
        std::string letter(1, static_cast<char>('A' + l));
        ok = Put(set, "MODEL_KEY_" + letter, "models/key_" + letter + ".qxr", KeyArchive(l), "models");
    }
    return ok && WriteTrophies(set);
}

}  // namespace datagen
