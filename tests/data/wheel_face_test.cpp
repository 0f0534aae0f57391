// The prize wheel's face as the game draws it: every figure and word on a
// wedge stands out from the wedge's colour, and on the round screen's main
// wheel at 800x600 the figures stand about 10 pixels tall at least and the
// words can be read. Measured on the generated texture, placed on the screen
// by the wheel's own triangles and the round screen's size for the wheel.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "engine/archive_fixtures.h"
#include "engine/files/Filesys.h"
#include "support/data_copy.h"
#include "support/mounted_data.h"

namespace {

// At 800x600 the view's 2 units of height are 600 pixels.
const float kPixelsPerUnit = 300;
const float kPi = 3.14159265f;

struct Rgb {
    int r, g, b;
};

int Distance(const Rgb& p, const Rgb& q) {
    return std::max(std::abs(p.r - q.r), std::max(std::abs(p.g - q.g), std::abs(p.b - q.b)));
}

// The contrast ratio of two colours on screen: (L1 + 0.05) / (L2 + 0.05) of
// their relative luminances, the lighter over the darker.
double Luminance(const Rgb& c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(const Rgb& p, const Rgb& q) {
    const double a = Luminance(p), b = Luminance(q);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(WheelFaceContrast, TheRatioIsTheScreenReadersOne) {
    EXPECT_NEAR(Contrast(Rgb{255, 255, 255}, Rgb{0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Rgb{0, 0, 0}, Rgb{255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Rgb{118, 118, 118}, Rgb{255, 255, 255}), 4.54, 0.01);
    EXPECT_NEAR(Contrast(Rgb{200, 30, 60}, Rgb{200, 30, 60}), 1.0, 1e-9);
}

// A wedge of the face: the model that draws it (MODEL_WHEEL's wedge `wedge`,
// or an overlay, which is one wedge), what it reads, whether it lies on the
// middle peg alone (the 10,000 prize between its BANKRUPT pegs), and the
// least size of its characters on the round screen's wheel in pixels: the
// height of each figure, the height of a word's line.
struct WedgeCase {
    const char* model;
    int wedge;
    const char* text;
    bool middlePeg;
    float leastPixels;
};

// The figures on the middle peg of the 10,000 wedge have a third of a
// wedge's width: they cannot stand 10 pixels tall on the small wheel.
const WedgeCase kWedges[] = {
    {"MODEL_WHEEL", 0, "300", false, 10},          {"MODEL_WHEEL", 1, "500", false, 10},
    {"MODEL_WHEEL", 2, "900", false, 10},          {"MODEL_WHEEL", 3, "300", false, 10},
    {"MODEL_WHEEL", 4, "400", false, 10},          {"MODEL_WHEEL", 5, "550", false, 10},
    {"MODEL_WHEEL", 6, "800", false, 10},          {"MODEL_WHEEL", 7, "500", false, 10},
    {"MODEL_WHEEL", 8, "300", false, 10},          {"MODEL_WHEEL", 9, "600", false, 10},
    {"MODEL_WHEEL", 10, "300", false, 10},         {"MODEL_WHEEL", 11, "2500", false, 10},
    {"MODEL_WHEEL", 12, "600", false, 10},         {"MODEL_WHEEL", 13, "300", false, 10},
    {"MODEL_WHEEL", 14, "700", false, 10},         {"MODEL_WHEEL", 15, "450", false, 10},
    {"MODEL_WHEEL", 16, "350", false, 10},         {"MODEL_WHEEL", 17, "800", false, 10},
    {"MODEL_WHEEL", 18, "LOSE A TURN", false, 7},  {"MODEL_WHEEL", 19, "300", false, 10},
    {"MODEL_WHEEL", 20, "400", false, 10},         {"MODEL_WHEEL", 21, "600", false, 10},
    {"MODEL_WHEEL", 22, "BANKRUPT", false, 7},     {"MODEL_WHEEL", 23, "900", false, 10},
    {"MODEL_WEDGE_0", -1, "2500", false, 10},      {"MODEL_WEDGE_1", -1, "10000", true, 5},
    {"MODEL_WEDGE_2", -1, "3500", false, 10},      {"MODEL_WEDGE_3", -1, "BANKRUPT", false, 7},
    {"MODEL_WEDGE_4", -1, "MYSTERY", false, 7},    {"MODEL_WEDGE_5", -1, "MYSTERY", false, 7},
    {"MODEL_WEDGE_6", -1, "FREE SPIN", false, 7},  {"MODEL_WEDGE_7", -1, "BANKRUPT", false, 7},
    {"MODEL_WEDGE_8", -1, "JACKPOT", false, 7},
};

// A triangle of a model: its corners on the wheel and on the face.
struct Triangle {
    float x[3], y[3], u[3], v[3];
};

// The triangles of the model that draw one cell of the face, with the cell.
struct WedgeShape {
    std::vector<Triangle> triangles;
    int cell = -1;
    float midX = 0, midY = 0;  // the wedge's middle direction, a unit vector
};

class WheelFace : public test::MountedData {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MountedData::SetUp());
        face_ = RES.ReadPNG("TEX_WHEEL_FACE");
        ASSERT_NE(face_, nullptr);
        ASSERT_EQ(face_->bytesPerPixel, 4);
        ASSERT_EQ(face_->width, 2048);
        ASSERT_EQ(face_->height, 256);
        ASSERT_TRUE(ReadScales());
    }
    void TearDown() override {
        if (face_) RES.Free(face_);
        MountedData::TearDown();
    }

    Rgb At(int x, int y) const {
        const uint8_t* p = face_->pixels + (static_cast<size_t>(y) * face_->width + x) * 4;
        return Rgb{p[0], p[1], p[2]};
    }

    // The round screen's sizes for its main wheel and the wedges over it.
    bool ReadScales() {
        TiXmlDocument doc((dir_.Path() + "/screens/game.xml").c_str());
        if (!doc.LoadFile() || !doc.RootElement()) return false;
        Collect(doc.RootElement(), false);
        return scales_.count("MODEL_WHEEL") == 1 && scales_.count("MODEL_WEDGE_0") == 1;
    }
    void Collect(TiXmlElement* e, bool inRound) {
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const char* name = c->Attribute("name");
            const char* model = c->Attribute("model");
            const char* scale = c->Attribute("scale");
            const bool round = inRound || (name && !strcmp(name, "ROUND_WND")) || (name && !strcmp(name, "ALL_WEDGES"));
            const bool wanted = (name && !strcmp(name, "wheel")) || (model && !strncmp(model, "MODEL_WEDGE_", 12));
            if (round && wanted && model && scale) scales_[model] = static_cast<float>(atof(scale));
            Collect(c, round);
        }
    }

    // The wedge's triangles as the model has them.
    WedgeShape Shape(const WedgeCase& c) {
        WedgeShape s;
        object3D o(c.model, "body", "TEX_WHEEL_FACE");
        if (!o.model) return s;
        animation* idle = o.model->FindAnimation("idle");
        if (!idle || !idle->meshes.count) return s;
        const mesh& m = idle->meshes[0];
        for (uint32_t k = 0; k + 2 < m.count; k += 3) {
            Triangle t;
            float cu = 0, cx = 0, cy = 0;
            for (int j = 0; j < 3; ++j) {
                t.x[j] = m.vertices[k + j].x;
                t.y[j] = m.vertices[k + j].y;
                t.u[j] = m.coords[k + j].u;
                t.v[j] = m.coords[k + j].v;
                cu += t.u[j] / 3;
                cx += t.x[j] / 3;
                cy += t.y[j] / 3;
            }
            const int cell = static_cast<int>(cu * 32);
            if (cell >= 31) continue;  // the rim, the hub, the pegs, the lines between the wedges
            if (c.wedge >= 0) {
                float a = std::atan2(cy, cx) * 180 / kPi - 92.4f;
                a = std::fmod(a + 720, 360);
                if (static_cast<int>(a / 15) != c.wedge) continue;
            }
            if (s.cell >= 0 && s.cell != cell) {
                s.cell = -2;  // one wedge, one cell
                return s;
            }
            s.cell = cell;
            s.triangles.push_back(t);
            s.midX += cx;
            s.midY += cy;
        }
        const float n = std::hypot(s.midX, s.midY);
        if (n > 0) {
            s.midX /= n;
            s.midY /= n;
        }
        return s;
    }

    // Where a texel's centre lies on the wheel (model units), through the
    // triangle that draws it; false for a texel no triangle draws.
    static bool OnWheel(const WedgeShape& s, int x, int y, float& px, float& py) {
        const float u = (x + 0.5f) / 2048, v = (y + 0.5f) / 256;
        for (const Triangle& t : s.triangles) {
            const float d = (t.u[1] - t.u[0]) * (t.v[2] - t.v[0]) - (t.u[2] - t.u[0]) * (t.v[1] - t.v[0]);
            if (std::fabs(d) < 1e-12f) continue;
            const float b1 = ((u - t.u[0]) * (t.v[2] - t.v[0]) - (t.u[2] - t.u[0]) * (v - t.v[0])) / d;
            const float b2 = ((t.u[1] - t.u[0]) * (v - t.v[0]) - (u - t.u[0]) * (t.v[1] - t.v[0])) / d;
            const float b0 = 1 - b1 - b2;
            const float e = -1e-4f;
            if (b0 < e || b1 < e || b2 < e) continue;
            px = b0 * t.x[0] + b1 * t.x[1] + b2 * t.x[2];
            py = b0 * t.y[0] + b1 * t.y[1] + b2 * t.y[2];
            return true;
        }
        return false;
    }

    // The colours of a wedge's cell: the wedge's own, row by row, from the
    // columns just inside the edges of the part the text lies on, and the
    // text's: the colour most texels that differ from the wedge's share (the
    // insides of the characters).
    struct Colours {
        int first = 0, last = 0;       // the columns of the part the text lies on
        std::vector<Rgb> left, right;  // the wedge's colour on each row
        Rgb ink{0, 0, 0};
        int inkTexels = 0;  // texels of exactly the text's colour
    };
    Colours ColoursOf(int cell, bool middlePeg) const {
        Colours c;
        const int x0 = cell * 64;
        const int a = middlePeg ? x0 + 64 / 3 + 1 : x0 + 1, b = middlePeg ? x0 + 2 * 64 / 3 - 1 : x0 + 62;
        c.first = a;
        c.last = b;
        std::map<int, int> counts;
        for (int y = 0; y < 256; ++y) {
            c.left.push_back(At(a, y));
            c.right.push_back(At(b, y));
            for (int x = a; x <= b; ++x) {
                const Rgb p = At(x, y);
                if (Distance(p, c.left[y]) > 40 && Distance(p, c.right[y]) > 40) ++counts[p.r << 16 | p.g << 8 | p.b];
            }
        }
        int best = 0;
        for (const auto& k : counts)
            if (k.second > best) {
                best = k.second;
                c.ink = Rgb{k.first >> 16, (k.first >> 8) & 255, k.first & 255};
            }
        c.inkTexels = best;
        return c;
    }

    tex2D* face_ = nullptr;
    std::map<std::string, float> scales_;
};

// WCAG's ratio for ordinary text, 4.5, between every wedge's text and the
// wedge's colour on every row the text covers (the wedges darken towards
// the hub).
TEST_F(WheelFace, EveryWedgesTextStandsOutFromItsColour) {
    for (const WedgeCase& w : kWedges) {
        SCOPED_TRACE(testing::Message() << w.model << " " << w.wedge << " " << w.text);
        const WedgeShape s = Shape(w);
        ASSERT_GE(s.cell, 0) << "the wedge's cell on the face";
        const Colours c = ColoursOf(s.cell, w.middlePeg);
        ASSERT_GT(c.inkTexels, 100) << "no text on the wedge";
        double worst = 100;
        for (int y = 0; y < 256; ++y) {
            bool inked = false;
            for (int x = c.first; x <= c.last && !inked; ++x) inked = Distance(At(x, y), c.ink) <= 2;
            if (inked) worst = std::min(worst, std::min(Contrast(c.ink, c.left[y]), Contrast(c.ink, c.right[y])));
        }
        EXPECT_GE(worst, 4.5) << "text " << c.ink.r << "," << c.ink.g << "," << c.ink.b;
    }
}

// The characters measured on the screen: the texels of the text (nearer the
// text's colour than the wedge's) placed on the wheel by its triangles,
// sized by the round screen. Figures stand along the wedge, rim up, one
// after the other towards the hub: each one's height is its extent along
// the wedge, and it keeps at least half its height in width (squeezed
// figures do not read). A word runs along the wedge: its height is its
// extent across.
TEST_F(WheelFace, TheSmallWheelsCharactersAreTallEnoughAt800x600) {
    for (const WedgeCase& w : kWedges) {
        SCOPED_TRACE(testing::Message() << w.model << " " << w.wedge << " " << w.text);
        const WedgeShape s = Shape(w);
        ASSERT_GE(s.cell, 0);
        ASSERT_EQ(scales_.count(w.model), 1u);
        const float pixels = scales_[w.model] * kPixelsPerUnit;
        const Colours c = ColoursOf(s.cell, w.middlePeg);
        struct Point {
            float along, across;
        };
        std::vector<Point> ink;
        for (int y = 0; y < 256; ++y)
            for (int x = c.first; x <= c.last; ++x) {
                const Rgb p = At(x, y);
                if (Distance(p, c.ink) >= std::min(Distance(p, c.left[y]), Distance(p, c.right[y]))) continue;
                float px, py;
                if (!OnWheel(s, x, y, px, py)) continue;
                ink.push_back(Point{px * s.midX + py * s.midY, px * s.midY - py * s.midX});
            }
        ASSERT_FALSE(ink.empty());
        std::string characters;
        for (const char* t = w.text; *t; ++t)
            if (*t != ' ') characters += *t;
        const bool word = characters.find_first_not_of("0123456789") != std::string::npos;
        if (word) {
            float lo = 1e9f, hi = -1e9f;
            for (const Point& p : ink) {
                lo = std::min(lo, p.across);
                hi = std::max(hi, p.across);
            }
            EXPECT_GE((hi - lo) * pixels, w.leastPixels) << "the line's height";
            continue;
        }
        // Split along the wedge where no ink lies for two texels' length.
        std::sort(ink.begin(), ink.end(), [](const Point& p, const Point& q) { return p.along > q.along; });
        const float gap = 2 * 0.73f / 256;
        std::vector<std::vector<Point>> figures(1);
        for (size_t k = 0; k < ink.size(); ++k) {
            if (k > 0 && ink[k - 1].along - ink[k].along > gap) figures.emplace_back();
            figures.back().push_back(ink[k]);
        }
        ASSERT_EQ(figures.size(), characters.size()) << "one column of figures, rim to hub";
        for (size_t f = 0; f < figures.size(); ++f) {
            float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
            for (const Point& p : figures[f]) {
                lo = std::min(lo, p.along);
                hi = std::max(hi, p.along);
                left = std::min(left, p.across);
                right = std::max(right, p.across);
            }
            const float height = (hi - lo) * pixels, width = (right - left) * pixels;
            EXPECT_GE(height, w.leastPixels) << "figure " << f << " '" << characters[f] << "'";
            if (characters[f] != '1') {
                EXPECT_GE(width, 0.5f * height) << "figure " << f << " '" << characters[f] << "'";
            }
        }
    }
}

}  // namespace
