// Textures drawn by code: the control atlas in two colour schemes, a panel,
// the stage background, a vignette, the prize wheel, the logo and the board
// tiles. Between them they use every path of the texture loader: RGB and
// RGBA, 16-bit, palette with transparency, colour and gray JPEG, sizes that
// need padding, and files that live only in the archive.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/jpeg_writer.h"
#include "datagen/png_writer.h"
#include "datagen/ui_atlas.h"

namespace datagen {

namespace {

struct Colour {
    float r, g, b, a;
};

Colour Mix(const Colour& p, const Colour& q, float t) {
    t = std::min(1.0f, std::max(0.0f, t));
    return Colour{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Colour Scaled(const Colour& c, float f) { return Colour{c.r * f, c.g * f, c.b * f, c.a}; }

// A straight-alpha RGBA picture in floats, drawn with antialiased shapes
// described by signed distances (negative inside).
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Colour{0, 0, 0, 0}) {}

    int Width() const { return w_; }
    int Height() const { return h_; }

    // Paints colour over pixel (x, y) with the given coverage.
    void Blend(int x, int y, const Colour& c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float a = std::min(1.0f, std::max(0.0f, c.a * coverage));
        if (a <= 0) return;
        Colour& d = px_[static_cast<size_t>(y) * w_ + x];
        float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }

    // Fills a region with colour(x, y) where distance(x, y) < 0 (pixel
    // centres; one pixel of soft edge).
    template <class Distance, class Paint>
    void Shape(const AtlasRect& r, Distance distance, Paint paint) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                float fx = x + 0.5f, fy = y + 0.5f;
                float d = distance(fx, fy);
                float coverage = std::min(1.0f, std::max(0.0f, 0.5f - d));
                if (coverage > 0) Blend(x, y, paint(fx, fy), coverage);
            }
    }

    AtlasRect All() const { return AtlasRect{0, 0, w_, h_}; }

    // 8-bit samples, channels 1 (gray from red), 3 or 4.
    std::vector<uint8_t> Bytes8(int channels) const {
        std::vector<uint8_t> out;
        out.reserve(px_.size() * channels);
        for (const Colour& c : px_) {
            const float v[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < channels; ++k) out.push_back(static_cast<uint8_t>(std::lround(Clamp01(v[k]) * 255)));
        }
        return out;
    }

    // 16-bit RGBA samples.
    std::vector<uint16_t> Samples16() const {
        std::vector<uint16_t> out;
        out.reserve(px_.size() * 4);
        for (const Colour& c : px_)
            for (float v : {c.r, c.g, c.b, c.a}) out.push_back(static_cast<uint16_t>(std::lround(Clamp01(v) * 65535)));
        return out;
    }

private:
    static float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
    int w_, h_;
    std::vector<Colour> px_;
};

// Signed distance to a rounded rectangle.
float RoundRect(float x, float y, const AtlasRect& r, float radius, float inset) {
    float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
    float hx = (r.x1 - r.x0) * 0.5f - inset, hy = (r.y1 - r.y0) * 0.5f - inset;
    float qx = std::fabs(x - cx) - (hx - radius), qy = std::fabs(y - cy) - (hy - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float half) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = std::min(1.0f, std::max(0.0f, (px * dx + py * dy) / (dx * dx + dy * dy)));
    return std::hypot(px - dx * t, py - dy * t) - half;
}

struct Scheme {
    Colour top, bottom, border, glow, knob, mark;
};

const Scheme kBlue = {{0.30f, 0.55f, 0.95f, 1}, {0.08f, 0.20f, 0.55f, 1}, {0.85f, 0.92f, 1.0f, 1},
                      {0.55f, 0.85f, 1.0f, 1},  {0.95f, 0.95f, 1.0f, 1},  {0.35f, 1.0f, 0.45f, 1}};
const Scheme kGold = {{1.0f, 0.85f, 0.35f, 1}, {0.70f, 0.42f, 0.05f, 1}, {1.0f, 0.97f, 0.80f, 1},
                      {1.0f, 0.90f, 0.45f, 1}, {1.0f, 0.98f, 0.90f, 1}, {0.95f, 0.25f, 0.20f, 1}};

// A button face: rounded, a vertical gradient, a light rim and a gloss.
void Face(Canvas& c, const AtlasRect& r, const Colour& top, const Colour& bottom, const Colour& border) {
    const float radius = (r.y1 - r.y0) * 0.35f;
    c.Shape(r, [&](float x, float y) { return RoundRect(x, y, r, radius, 2); },
            [&](float, float y) { return border; });
    c.Shape(r, [&](float x, float y) { return RoundRect(x, y, r, radius - 3, 5); },
            [&](float, float y) { return Mix(top, bottom, (y - r.y0) / float(r.y1 - r.y0)); });
    AtlasRect gloss = {r.x0 + 10, r.y0 + 7, r.x1 - 10, (r.y0 + r.y1) / 2};
    c.Shape(gloss, [&](float x, float y) { return RoundRect(x, y, gloss, (gloss.y1 - gloss.y0) * 0.5f, 0); },
            [&](float, float y) {
                return Colour{1, 1, 1, 0.35f * (1 - (y - gloss.y0) / float(gloss.y1 - gloss.y0))};
            });
}

Bytes DrawAtlas(const Scheme& s) {
    Canvas c(kAtlasSize, kAtlasSize);
    Face(c, kAtlasBody, s.top, s.bottom, s.border);
    Colour grey = {0.55f, 0.55f, 0.58f, 1}, darkGrey = {0.30f, 0.30f, 0.33f, 1};
    Face(c, kAtlasBodyInactive, grey, darkGrey, Colour{0.75f, 0.75f, 0.78f, 1});
    Face(c, kAtlasBodyPressed, Scaled(s.bottom, 1.1f), Scaled(s.top, 0.8f), s.glow);

    // Glow: a soft band around where the face's edge lies.
    const AtlasRect& h = kAtlasHighlight;
    AtlasRect inner = {h.x0 + 8, h.y0 + 8, h.x1 - 8, h.y1 - 8};
    c.Shape(h, [&](float, float) { return -1.0f; },
            [&](float x, float y) {
                float d = RoundRect(x, y, inner, 16, 0);
                Colour g = s.glow;
                g.a = std::exp(-(d * d) / 40.0f);
                return g;
            });

    // Knob: a shaded disc.
    const AtlasRect& p = kAtlasPoint;
    const float pcx = (p.x0 + p.x1) * 0.5f, pcy = (p.y0 + p.y1) * 0.5f;
    c.Shape(p, [&](float x, float y) { return std::hypot(x - pcx, y - pcy) - 28; },
            [&](float x, float y) {
                float t = std::hypot(x - (pcx - 8), y - (pcy - 8)) / 40.0f;
                return Mix(s.knob, s.bottom, t);
            });

    // Tick.
    const AtlasRect& m = kAtlasMark;
    const float mx = static_cast<float>(m.x0), my = static_cast<float>(m.y0);
    c.Shape(m,
            [&](float x, float y) {
                return std::min(Segment(x, y, mx + 12, my + 34, mx + 26, my + 50, 5),
                                Segment(x, y, mx + 26, my + 50, mx + 54, my + 12, 5));
            },
            [&](float, float) { return s.mark; });

    // Cursor: a bar with rounded ends.
    const AtlasRect& k = kAtlasCursor;
    c.Shape(k, [&](float x, float y) { return RoundRect(x, y, k, 4, 3); },
            [&](float, float) { return Colour{1, 1, 1, 1}; });

    // Extra: an arrow pointing right.
    const AtlasRect& e = kAtlasExtra;
    const float ex = static_cast<float>(e.x0), ey = static_cast<float>(e.y0);
    c.Shape(e,
            [&](float x, float y) {
                float shaft = Segment(x, y, ex + 10, ey + 32, ex + 46, ey + 32, 6);
                float up = Segment(x, y, ex + 30, ey + 14, ex + 52, ey + 32, 6);
                float down = Segment(x, y, ex + 30, ey + 50, ex + 52, ey + 32, 6);
                return std::min(shaft, std::min(up, down));
            },
            [&](float, float) { return s.border; });

    // Box: a square frame.
    const AtlasRect& b = kAtlasBox;
    c.Shape(b, [&](float x, float y) { return std::fabs(RoundRect(x, y, b, 5, 3)) - 2.5f; },
            [&](float, float) { return s.border; });

    // Rows: a dark translucent bar with a light rim, and the chosen row in
    // the glow colour. Both are flat inside, so they stretch to any width.
    // The rim runs along the top and bottom only: stretched sideways, side
    // rims would grow into thick ends.
    const AtlasRect& row = kAtlasRow;
    c.Shape(row, [](float, float) { return -1.0f; },
            [&](float, float y) {
                float fromEdge = std::min(y - row.y0, row.y1 - y);
                return fromEdge < 3 ? Colour{s.border.r, s.border.g, s.border.b, 0.55f}
                                    : Colour{0.02f, 0.04f, 0.12f, 0.75f};
            });
    const AtlasRect& chosen = kAtlasRowSelected;
    c.Shape(chosen, [](float, float) { return -1.0f; },
            [&](float, float y) {
                Colour g = Mix(s.glow, s.bottom, (y - chosen.y0) / float(chosen.y1 - chosen.y0));
                g.a = 0.85f;
                return g;
            });

    // Elements: four coloured discs with a rim.
    const Colour elements[4] = {{0.95f, 0.25f, 0.25f, 1}, {0.25f, 0.80f, 0.35f, 1}, {0.25f, 0.45f, 0.95f, 1},
                                {0.98f, 0.82f, 0.20f, 1}};
    for (int i = 0; i < 4; ++i) {
        AtlasRect r = AtlasElement(i);
        const float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
        c.Shape(r, [&](float x, float y) { return std::hypot(x - cx, y - cy) - 29; },
                [&](float, float) { return s.border; });
        c.Shape(r, [&](float x, float y) { return std::hypot(x - cx, y - cy) - 25; },
                [&](float x, float y) { return Mix(elements[i], Scaled(elements[i], 0.55f), (y - r.y0) / 64.0f); });
    }
    return EncodePNG8(kAtlasSize, kAtlasSize, 4, c.Bytes8(4));
}

// A window panel, 200 x 150 RGB (padded to 256 x 256 when loaded).
Bytes DrawPanel() {
    Canvas c(200, 150);
    AtlasRect all = c.All();
    c.Shape(all, [](float, float) { return -1.0f; }, [](float, float) { return Colour{0.03f, 0.05f, 0.15f, 1}; });
    c.Shape(all, [&](float x, float y) { return RoundRect(x, y, all, 18, 3); },
            [](float, float) { return Colour{0.80f, 0.86f, 1.0f, 1}; });
    c.Shape(all, [&](float x, float y) { return RoundRect(x, y, all, 14, 8); },
            [&](float, float y) {
                return Mix(Colour{0.12f, 0.20f, 0.50f, 1}, Colour{0.05f, 0.08f, 0.25f, 1}, y / 150.0f);
            });
    return EncodePNG8(200, 150, 3, c.Bytes8(3));
}

// The stage: a dark blue to purple gradient, a spotlight and light beams.
Bytes DrawBackground() {
    const int w = 640, h = 480;
    Canvas c(w, h);
    c.Shape(c.All(), [](float, float) { return -1.0f; },
            [&](float x, float y) {
                Colour top = {0.05f, 0.06f, 0.22f, 1}, bottom = {0.25f, 0.05f, 0.30f, 1};
                Colour base = Mix(top, bottom, y / h);
                float spot = std::exp(-(std::pow((x - w / 2.0f) / 260.0f, 2) + std::pow((y - h * 0.45f) / 180.0f, 2)));
                float beams = 0;
                for (int i = 0; i < 6; ++i) {
                    float angle = -0.9f + 0.36f * i;
                    float dx = x - w / 2.0f, dy = y + 60.0f;
                    float across = std::fabs(dx * std::cos(angle) - dy * std::sin(angle));
                    beams += std::exp(-across * across / 900.0f) * 0.12f;
                }
                return Mix(base, Colour{0.55f, 0.50f, 0.95f, 1}, spot * 0.45f + beams);
            });
    return EncodeJPEG(w, h, 3, c.Bytes8(3), 88);
}

// A gray vignette (a single-component JPEG), 128 x 128.
Bytes DrawVignette() {
    const int n = 128;
    Canvas c(n, n);
    c.Shape(c.All(), [](float, float) { return -1.0f; },
            [&](float x, float y) {
                float d = std::hypot(x - n / 2.0f, y - n / 2.0f) / (n / 2.0f);
                float v = 1 - std::min(1.0f, d * d);
                return Colour{v, v, v, 1};
            });
    return EncodeJPEG(n, n, 1, c.Bytes8(1), 90);
}

// The prize wheel: 24 coloured wedges in a palette image whose outside is
// transparent through the palette's alpha.
Bytes DrawWheel() {
    const int n = 256;
    const float cx = n / 2.0f, cy = n / 2.0f, outer = 126, rim = 120, hub = 18;
    const uint8_t colours[8][3] = {{220, 40, 40},  {240, 140, 20}, {250, 220, 40}, {60, 180, 70},
                                   {40, 120, 220}, {140, 70, 200}, {230, 90, 170}, {40, 190, 200}};
    PngImage image;
    image.width = n;
    image.height = n;
    image.colourType = PNG_PALETTE;
    image.bitDepth = 8;
    // Entry 0 transparent, 1 rim (gold), 2 hub (white), 3 black (BANKRUPT),
    // 4 white (LOSE A TURN), 5.. the wedge colours.
    image.palette = {0, 0, 0, 230, 190, 60, 250, 250, 250, 15, 15, 15, 245, 245, 245};
    for (const auto& c : colours) image.palette.insert(image.palette.end(), c, c + 3);
    image.transparency = {0};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float r = std::hypot(dx, dy);
            uint16_t index = 0;
            if (r < hub)
                index = 2;
            else if (r < rim) {
                float turn = std::atan2(dy, dx) / (2 * 3.14159265f) + 0.5f;  // 0..1
                int wedge = static_cast<int>(turn * 24) % 24;
                index = wedge == 0 ? 3 : wedge == 12 ? 4 : static_cast<uint16_t>(5 + wedge % 8);
                // Thin dividers between wedges.
                float within = turn * 24 - std::floor(turn * 24);
                if (within < 0.02f || within > 0.98f) index = 1;
            } else if (r < outer)
                index = 1;
            image.samples.push_back(index);
        }
    return EncodePNG(image);
}

// The logo plate: a 16-bit RGBA rounded banner with a star, 256 x 128.
Bytes DrawLogo() {
    Canvas c(256, 128);
    AtlasRect all = c.All();
    c.Shape(all, [&](float x, float y) { return RoundRect(x, y, all, 40, 4); },
            [&](float, float y) { return Mix(Colour{1.0f, 0.85f, 0.30f, 1}, Colour{0.75f, 0.35f, 0.05f, 1}, y / 128); });
    c.Shape(all, [&](float x, float y) { return RoundRect(x, y, all, 34, 10); },
            [&](float, float y) { return Mix(Colour{0.20f, 0.35f, 0.90f, 1}, Colour{0.05f, 0.10f, 0.40f, 1}, y / 128); });
    // A five-pointed star in the middle.
    const float cx = 128, cy = 64, R = 40, r = 17;
    c.Shape(all,
            [&](float x, float y) {
                float angle = std::atan2(y - cy, x - cx) + 3.14159265f / 2;
                float sector = 2 * 3.14159265f / 5;
                float a = std::fmod(angle + 10 * sector, sector) / sector;  // 0..1 across a point
                float edge = r + (R - r) * std::fabs(1 - 2 * a);
                return std::hypot(x - cx, y - cy) - edge;
            },
            [](float, float) { return Colour{1.0f, 0.95f, 0.55f, 1}; });
    PngImage image;
    image.width = 256;
    image.height = 128;
    image.colourType = PNG_RGBA;
    image.bitDepth = 16;
    image.samples = c.Samples16();
    return EncodePNG(image);
}

// Board tiles: 64 x 64 RGB, left half the lit face, right half the unused
// green-blue tile.
Bytes DrawTile() {
    Canvas c(128, 64);
    AtlasRect lit = {0, 0, 64, 64}, unused = {64, 0, 128, 64};
    for (const AtlasRect& r : {lit, unused}) {
        bool isLit = r.x0 == 0;
        c.Shape(r, [](float, float) { return -1.0f; }, [](float, float) { return Colour{0.1f, 0.1f, 0.12f, 1}; });
        c.Shape(r, [&](float x, float y) { return RoundRect(x, y, r, 6, 3); },
                [&](float, float y) {
                    return isLit ? Mix(Colour{1, 1, 1, 1}, Colour{0.85f, 0.86f, 0.90f, 1}, y / 64)
                                 : Mix(Colour{0.10f, 0.60f, 0.45f, 1}, Colour{0.05f, 0.35f, 0.30f, 1}, y / 64);
                });
    }
    return EncodePNG8(128, 64, 3, c.Bytes8(3));
}

bool Put(DataSet& set, const char* label, const char* path, const Bytes& bytes, bool loose) {
    if (bytes.empty()) {
        fprintf(stderr, "datagen: texture <%s> could not be encoded\n", label);
        return false;
    }
    set.Add(label, path, bytes, loose, !loose, "textures");
    return true;
}

}  // namespace

bool WriteTextures(DataSet& set) {
    return Put(set, "TEX_UI", "textures/ui.png", DrawAtlas(kBlue), true) &&
           Put(set, "TEX_UI_GOLD", "textures/ui_gold.png", DrawAtlas(kGold), false) &&
           Put(set, "TEX_PANEL", "textures/panel.png", DrawPanel(), true) &&
           Put(set, "TEX_BACKGROUND", "textures/background.jpg", DrawBackground(), true) &&
           Put(set, "TEX_VIGNETTE", "textures/vignette.jpg", DrawVignette(), false) &&
           Put(set, "TEX_WHEEL", "textures/wheel.png", DrawWheel(), true) &&
           Put(set, "TEX_LOGO", "textures/logo.png", DrawLogo(), false) &&
           Put(set, "TEX_TILE", "textures/tile.png", DrawTile(), true);
}

}  // namespace datagen
