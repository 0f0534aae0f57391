// The pictures of the game-mode windows of the menu, and the models that
// show them:
//   "TEX_ROADTRIP_MAP"   the road trip's map: the land between two oceans
//                        ("MODEL_BACKDROP" shows it in the road-trip window)
//   "TEX_CITY_MARKER"    a city's pin: red, and gold for the next city
//   "MODEL_CITY_MARKER"  the pin: "idle" and "active" red, "inactive" gold,
//                        their "hover" looks a little larger
//   "TEX_ROUTE"          a leg of the route between two cities
//   "MODEL_ROUTE"        that leg, a bar two units long (no hit box)
//   "TEX_DAY_CELL"       the calendar's day cells: played, playable, not
//                        available
//   "MODEL_DAY_CELL"     a day cell: "idle" played, "active" playable,
//                        "inactive" not available; "hover" and
//                        "hover_inactive" their looks under the pointer
// The map's land outline is in the map's own units (x -1..1, y -0.55..0.55),
// the units of the window that shows it at its size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/model_writer.h"
#include "datagen/png_writer.h"

namespace datagen {

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(const Rgba& p, const Rgba& q, float t) {
    t = std::min(1.0f, std::max(0.0f, t));
    return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// A straight-alpha picture painted with antialiased shapes given by signed
// distances (negative inside), one pixel of soft edge.
class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

    template <class Distance, class Paint>
    void Shape(int x0, int y0, int x1, int y1, Distance distance, Paint paint) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                const float coverage = std::min(1.0f, std::max(0.0f, 0.5f - distance(fx, fy)));
                if (coverage > 0) Blend(x, y, paint(fx, fy), coverage);
            }
    }
    template <class Distance, class Paint>
    void Shape(Distance distance, Paint paint) {
        Shape(0, 0, w_, h_, distance, paint);
    }

    Bytes Png(int channels) const {
        std::vector<uint8_t> out;
        out.reserve(px_.size() * static_cast<size_t>(channels));
        for (const Rgba& c : px_) {
            const float v[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < channels; ++k)
                out.push_back(static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v[k])) * 255)));
        }
        return EncodePNG8(static_cast<uint32_t>(w_), static_cast<uint32_t>(h_), channels, out);
    }

private:
    void Blend(int x, int y, const Rgba& c, float coverage) {
        const float a = std::min(1.0f, std::max(0.0f, c.a * coverage));
        if (a <= 0) return;
        Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
        const float outA = a + d.a * (1 - a);
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }

    int w_, h_;
    std::vector<Rgba> px_;
};

float RoundBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    const float qx = std::fabs(x - cx) - (hx - radius), qy = std::fabs(y - cy) - (hy - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// ---------------------------------------------------------------------------
// The map

const int kMapW = 480, kMapH = 264;

// The land, clockwise from the north-west, in map units.
const float kLand[][2] = {
    {-0.95f, 0.52f}, {-0.35f, 0.52f}, {0.22f, 0.52f}, {0.33f, 0.38f},  {0.5f, 0.43f},   {0.68f, 0.46f},
    {0.84f, 0.52f},  {0.97f, 0.5f},   {0.93f, 0.37f}, {0.84f, 0.24f},  {0.8f, 0.1f},    {0.73f, -0.05f},
    {0.62f, -0.2f},  {0.64f, -0.4f},  {0.58f, -0.54f}, {0.5f, -0.43f}, {0.36f, -0.42f}, {0.21f, -0.46f},
    {0.02f, -0.45f}, {-0.1f, -0.54f}, {-0.24f, -0.41f}, {-0.35f, -0.31f}, {-0.6f, -0.29f}, {-0.8f, -0.19f},
    {-0.93f, 0.0f},  {-0.97f, 0.25f},
};
const int kLandPoints = sizeof(kLand) / sizeof(kLand[0]);

float MapX(float x) { return (x + 1) * 0.5f * kMapW; }
float MapY(float y) { return (0.55f - y) / 1.1f * kMapH; }

// Signed distance in pixels to the land's outline.
float Land(float x, float y) {
    bool inside = false;
    float best = 1e9f;
    for (int i = 0, j = kLandPoints - 1; i < kLandPoints; j = i++) {
        const float ax = MapX(kLand[j][0]), ay = MapY(kLand[j][1]), bx = MapX(kLand[i][0]), by = MapY(kLand[i][1]);
        if ((ay > y) != (by > y) && x < ax + (bx - ax) * (y - ay) / (by - ay)) inside = !inside;
        const float dx = bx - ax, dy = by - ay;
        const float t = std::min(1.0f, std::max(0.0f, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
        best = std::min(best, std::hypot(x - ax - dx * t, y - ay - dy * t));
    }
    return inside ? -best : best;
}

Bytes DrawMap() {
    Picture p(kMapW, kMapH);
    // The sea, with a faint grid of meridians and parallels.
    p.Shape([](float, float) { return -1.0f; },
            [](float x, float y) {
                const Rgba deep = {0.05f, 0.16f, 0.42f, 1}, shallow = {0.10f, 0.30f, 0.62f, 1};
                Rgba sea = Mix(deep, shallow, 0.5f + 0.5f * std::sin(x * 0.013f + y * 0.021f));
                const float gx = std::fabs(std::fmod(x, 48.0f) - 24), gy = std::fabs(std::fmod(y, 44.0f) - 22);
                if (gx > 23.3f || gy > 21.3f) sea = Mix(sea, Rgba{0.6f, 0.75f, 1, 1}, 0.25f);
                return sea;
            });
    // The coast's light edge, then the land in greens and tans.
    p.Shape([](float x, float y) { return Land(x, y) - 3; }, [](float, float) { return Rgba{0.85f, 0.92f, 0.75f, 1}; });
    p.Shape([](float x, float y) { return Land(x, y); },
            [](float x, float y) {
                const Rgba west = {0.72f, 0.62f, 0.40f, 1}, east = {0.36f, 0.58f, 0.30f, 1};
                Rgba land = Mix(west, east, x / kMapW * 1.4f - 0.2f);
                return Mix(land, Rgba{0.9f, 0.85f, 0.6f, 1}, 0.15f * (0.5f + 0.5f * std::sin(x * 0.05f) * std::cos(y * 0.07f)));
            });
    return p.Png(3);
}

// ---------------------------------------------------------------------------
// The pins, the route and the day cells

// Two 64 x 64 looks side by side: red, gold.
Bytes DrawMarkers() {
    Picture p(128, 64);
    const Rgba rims[2] = {{1, 1, 1, 1}, {1, 1, 0.85f, 1}};
    const Rgba fills[2][2] = {{{0.95f, 0.3f, 0.25f, 1}, {0.55f, 0.05f, 0.05f, 1}}, {{1, 0.9f, 0.4f, 1}, {0.8f, 0.45f, 0.05f, 1}}};
    for (int k = 0; k < 2; ++k) {
        const float cx = 32 + 64 * k, cy = 32;
        p.Shape(64 * k, 0, 64 * k + 64, 64, [&](float x, float y) { return std::hypot(x - cx, y - cy) - 28; },
                [&](float, float) { return Rgba{0.05f, 0.05f, 0.1f, 0.6f}; });
        p.Shape(64 * k, 0, 64 * k + 64, 64, [&](float x, float y) { return std::hypot(x - cx, y - cy) - 25; },
                [&](float, float) { return rims[k]; });
        p.Shape(64 * k, 0, 64 * k + 64, 64, [&](float x, float y) { return std::hypot(x - cx, y - cy) - 19; },
                [&](float, float y) { return Mix(fills[k][0], fills[k][1], (y - 13) / 38); });
        p.Shape(64 * k, 0, 64 * k + 64, 64, [&](float x, float y) { return std::hypot(x - cx + 6, y - cy + 6) - 6; },
                [&](float, float) { return Rgba{1, 1, 1, 0.45f}; });
    }
    return p.Png(4);
}

Bytes DrawRoute() {
    Picture p(128, 16);
    // A gold bar with dark gaps, so the direction of travel reads as dashes.
    p.Shape([](float x, float y) { return RoundBox(x, y, 64, 8, 63, 5, 4); },
            [](float x, float) {
                const bool gap = std::fmod(x, 16.0f) > 12;
                return gap ? Rgba{0.5f, 0.3f, 0.05f, 0.9f} : Rgba{1, 0.85f, 0.3f, 1};
            });
    return p.Png(4);
}

// Three 152 x 80 looks side by side (drawn a little wider), light enough for dark print: played
// (green), playable (gold), not available (gray).
Bytes DrawDayCells() {
    Picture p(456, 80);
    const Rgba tops[3] = {{0.82f, 0.96f, 0.82f, 1}, {1, 0.97f, 0.8f, 1}, {0.62f, 0.64f, 0.7f, 1}};
    const Rgba bottoms[3] = {{0.6f, 0.85f, 0.62f, 1}, {1, 0.8f, 0.42f, 1}, {0.5f, 0.52f, 0.58f, 1}};
    const Rgba rims[3] = {{0.3f, 0.6f, 0.35f, 1}, {1, 1, 1, 1}, {0.4f, 0.42f, 0.5f, 1}};
    for (int k = 0; k < 3; ++k) {
        const float cx = 76 + 152 * k, cy = 40;
        p.Shape(152 * k, 0, 152 * k + 152, 80, [&](float x, float y) { return RoundBox(x, y, cx, cy, 73, 37, 10); },
                [&](float, float) { return rims[k]; });
        p.Shape(152 * k, 0, 152 * k + 152, 80, [&](float x, float y) { return RoundBox(x, y, cx, cy, 69, 33, 7); },
                [&](float, float y) { return Mix(tops[k], bottoms[k], (y - 7) / 66); });
    }
    return p.Png(4);
}

UvRect Cell(int k, int looks, int w, int h) {
    const float cw = static_cast<float>(w) / looks;
    return UvRect((k * cw + 0.5f) / w, 0.5f / h, ((k + 1) * cw - 0.5f) / w, (h - 0.5f) / h);
}

QxrAnimation Grown(const std::string& name, const QxrMesh& mesh, float by) {
    QxrAnimation a = StillAnimation(name, mesh);
    a.scales = {Vec3(by, by, 1)};
    return a;
}

Bytes MarkerArchive() {
    const QxrMesh red = QuadMesh(-1, -1, 1, 1, 0, Cell(0, 2, 128, 64));
    const QxrMesh gold = QuadMesh(-1, -1, 1, 1, 0, Cell(1, 2, 128, 64));
    QxrModel m;
    m.name = "body";
    m.hasBox = true;
    m.boxMin = Vec3(-1, -1, 0);
    m.boxMax = Vec3(1, 1, 0);
    m.animations = {StillAnimation("idle", red), StillAnimation("active", red), StillAnimation("inactive", gold),
                    Grown("hover", red, 1.2f), Grown("hover_inactive", gold, 1.25f),
                    ScaleAnimation("open", red, 8, 0.05f, 1), ScaleAnimation("close", red, 8, 1, 0.05f)};
    return MakeQXR({m});
}

Bytes RouteArchive() {
    const QxrMesh bar = QuadMesh(-1, -1, 1, 1, 0, UvRect(0.5f / 128, 0.5f / 16, 127.5f / 128, 15.5f / 16));
    QxrModel m;
    m.name = "body";
    m.animations = {StillAnimation("idle", bar), ScaleAnimation("open", bar, 8, 0.05f, 1),
                    ScaleAnimation("close", bar, 8, 1, 0.05f)};
    return MakeQXR({m});
}

Bytes DayCellArchive() {
    const QxrMesh played = QuadMesh(-2.05f, -1, 2.05f, 1, 0, Cell(0, 3, 456, 80));
    const QxrMesh playable = QuadMesh(-2.05f, -1, 2.05f, 1, 0, Cell(1, 3, 456, 80));
    const QxrMesh none = QuadMesh(-2.05f, -1, 2.05f, 1, 0, Cell(2, 3, 456, 80));
    QxrModel m;
    m.name = "body";
    m.hasBox = true;
    m.boxMin = Vec3(-2.05f, -1, 0);
    m.boxMax = Vec3(2.05f, 1, 0);
    m.animations = {StillAnimation("idle", played), StillAnimation("active", playable), StillAnimation("inactive", none),
                    Grown("hover", playable, 1.08f), StillAnimation("hover_inactive", none),
                    ScaleAnimation("open", playable, 8, 0.05f, 1), ScaleAnimation("close", playable, 8, 1, 0.05f)};
    return MakeQXR({m});
}

bool Put(DataSet& set, const char* label, const char* path, const Bytes& bytes, const char* kind) {
    if (bytes.empty()) {
        fprintf(stderr, "datagen: <%s> could not be written\n", label);
        return false;
    }
    set.Add(label, path, bytes, true, false, kind);
    return true;
}

}  // namespace

bool WriteMenuPictures(DataSet& set) {
    return Put(set, "TEX_ROADTRIP_MAP", "textures/roadtrip_map.png", DrawMap(), "textures") &&
           Put(set, "TEX_CITY_MARKER", "textures/city_marker.png", DrawMarkers(), "textures") &&
           Put(set, "TEX_ROUTE", "textures/route.png", DrawRoute(), "textures") &&
           Put(set, "TEX_DAY_CELL", "textures/day_cell.png", DrawDayCells(), "textures") &&
           Put(set, "MODEL_CITY_MARKER", "models/city_marker.qxr", MarkerArchive(), "models") &&
           Put(set, "MODEL_ROUTE", "models/route.qxr", RouteArchive(), "models") &&
           Put(set, "MODEL_DAY_CELL", "models/day_cell.qxr", DayCellArchive(), "models");
}

}  // namespace datagen
