// Model archives built from quads and boxes:
//   "MODEL_UI"          the control parts, mapped onto the control atlas
//                       ("TEX_UI" / "TEX_UI_GOLD"): body, highlight, extra,
//                       point, cursor, mark, box, element_1..element_4, the
//                       slider ends left and right, the scroll arrows up and
//                       down, the list rows name_bar and select, the
//                       drop-down's list and selection
//   "MODEL_LIST"        the text list's parts on the same atlas: a body that
//                       only gives the rows' hit area, rows one text line high
//   "MODEL_PANEL"       a window panel ("TEX_PANEL"), archive only
//   "MODEL_FRAME"       the panel's look for a frame that stands open and is
//                       lit by opening it again (the board's frame): its
//                       "open" swells it a little and settles, archive only
//   "MODEL_BACKDROP"    the same panel without a hit box: a window's
//                       backdrop that lies before its controls in file
//                       order (a list's background, a map, a window over
//                       another window) and never takes the pointer
//   "MODEL_BACKGROUND"  the full-screen stage ("TEX_BACKGROUND")
//   "MODEL_LOGO"        the logo plate ("TEX_LOGO") and the wheel ("TEX_WHEEL")
//   "MODEL_TILE"        a board tile ("TEX_TILE")
// Every control part carries the looks the controls ask for: "idle",
// "open", "close", "inactive", "hover_start", "hover", "hover_end",
// "select", "check", and a box for the pointer test.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/dataset.h"
#include "datagen/model_writer.h"
#include "datagen/ui_atlas.h"

namespace datagen {

namespace {

const float kPi = 3.14159265f;

UvRect Uv(const AtlasRect& r, int w = kAtlasSize, int h = kAtlasSize) {
    // Half a texel in from the edges, so filtering never reaches a
    // neighbouring look.
    return UvRect((r.x0 + 0.5f) / w, (r.y0 + 0.5f) / h, (r.x1 - 0.5f) / w, (r.y1 - 0.5f) / h);
}

// A run of uniform scales through the given values, one per frame.
QxrAnimation Pulse(const std::string& name, const QxrMesh& mesh, const std::vector<float>& scales) {
    QxrAnimation a = StillAnimation(name, mesh);
    a.frames = static_cast<uint32_t>(scales.size());
    a.scales.clear();
    for (float s : scales) a.scales.push_back(Vec3(s, s, s));
    return a;
}

std::vector<float> Breathing(float low, float high, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) out.push_back(low + (high - low) * 0.5f * (1 + std::cos(2 * kPi * i / frames)));
    return out;
}

struct Looks {
    QxrMesh normal, inactive, pressed;
};

// The nine control looks of one part.
std::vector<QxrAnimation> ControlAnimations(const Looks& looks) {
    QxrAnimation select = StillAnimation("select", looks.pressed);
    select.scales = {Vec3(0.96f, 0.96f, 1)};
    return {
        StillAnimation("idle", looks.normal),
        ScaleAnimation("open", looks.normal, 8, 0.05f, 1),
        ScaleAnimation("close", looks.normal, 8, 1, 0.05f),
        StillAnimation("inactive", looks.inactive),
        ScaleAnimation("hover_start", looks.normal, 5, 1, 1.08f),
        Pulse("hover", looks.normal, Breathing(1.04f, 1.08f, 16)),
        ScaleAnimation("hover_end", looks.normal, 5, 1.08f, 1),
        select,
        StillAnimation("check", looks.pressed),
    };
}

QxrModel Part(const std::string& name, float halfW, float halfH, const Looks& looks) {
    QxrModel m;
    m.name = name;
    m.hasBox = true;
    m.boxMin = Vec3(-halfW, -halfH, 0);
    m.boxMax = Vec3(halfW, halfH, 0);
    m.animations = ControlAnimations(looks);
    return m;
}

Looks Same(float halfW, float halfH, const AtlasRect& r, float z = 0) {
    QxrMesh q = QuadMesh(-halfW, -halfH, halfW, halfH, z, Uv(r));
    return Looks{q, q, q};
}

// A part whose box and quad span (x0, y0)-(x1, y1) around its origin.
QxrModel Span(const std::string& name, float x0, float y0, float x1, float y1, const QxrMesh& q) {
    QxrModel m;
    m.name = name;
    m.hasBox = true;
    m.boxMin = Vec3(x0, y0, 0);
    m.boxMax = Vec3(x1, y1, 0);
    m.animations = ControlAnimations(Looks{q, q, q});
    return m;
}

// The arrow of the atlas points right; these turn it by quarter turns or
// mirror it by handing the quad's corners (bottom left, bottom right, top
// right, top left) other corners of the region.
enum ArrowWay { kArrowRight, kArrowLeft, kArrowUp, kArrowDown };

QxrMesh Arrow(float x0, float y0, float x1, float y1, float z, ArrowWay way) {
    UvRect uv = Uv(kAtlasExtra);
    QxrMesh q = QuadMesh(x0, y0, x1, y1, z, uv);
    const Vec2 tl(uv.u0, uv.v0), tr(uv.u1, uv.v0), bl(uv.u0, uv.v1), br(uv.u1, uv.v1);
    switch (way) {
        case kArrowRight:
            break;
        case kArrowLeft:
            q.coords = {br, bl, tl, tr};
            break;
        case kArrowUp:  // the image's right edge on top
            q.coords = {tl, bl, br, tr};
            break;
        case kArrowDown:  // the image's right edge at the bottom
            q.coords = {br, tr, tl, bl};
            break;
    }
    return q;
}

// A caret of half size (caretW, caretH) in a box from (-boxW, boxBottom) to
// (boxW, boxTop). It blinks: its idle loop is shown for half the frames.
QxrModel Cursor(float boxW, float boxBottom, float boxTop, float caretW, float caretH) {
    QxrModel cursor = Part("cursor", boxW, boxTop, Same(caretW, caretH, kAtlasCursor, 0.02f));
    cursor.boxMin.y = boxBottom;
    std::vector<float> blink(20, 1.0f);
    for (size_t i = 10; i < blink.size(); ++i) blink[i] = 0;
    cursor.animations[0] = Pulse("idle", cursor.animations[0].meshes[0], blink);
    return cursor;
}

Bytes UiArchive() {
    std::vector<QxrModel> models;
    // The body is twice as wide as high, like its look in the atlas; a
    // control's scale gives its height.
    Looks body{QuadMesh(-1, -0.5f, 1, 0.5f, 0, Uv(kAtlasBody)), QuadMesh(-1, -0.5f, 1, 0.5f, 0, Uv(kAtlasBodyInactive)),
               QuadMesh(-1, -0.5f, 1, 0.5f, 0, Uv(kAtlasBodyPressed))};
    models.push_back(Part("body", 1, 0.5f, body));
    models.push_back(Part("highlight", 1.15f, 0.65f, Same(1.15f, 0.65f, kAtlasHighlight, 0.01f)));
    models.push_back(Part("extra", 0.25f, 0.25f, Same(0.25f, 0.25f, kAtlasExtra, 0.02f)));
    // The knob is wider than a slider's track (one unit at the control's
    // scale) so it can be seen and caught.
    models.push_back(Part("point", 0.6f, 0.6f, Same(0.6f, 0.6f, kAtlasPoint, 0.03f)));
    models.push_back(Part("mark", 0.25f, 0.25f, Same(0.25f, 0.25f, kAtlasMark, 0.02f)));

    // The edit field's cursor: a thin caret, with a box as wide as the text
    // area of an edit field of aspect 2 (its body spans 2 units each side of
    // the middle at scale 1) less a margin, so the text is printed from the
    // box's left end and cut where it ends. The line is centred on the box's
    // lower edge, so that edge runs through the middle of the body.
    models.push_back(Cursor(1.75f, -0.01f, 0.35f, 0.025f, 0.25f));

    // A 3D box for tiles and blocks, turning about y in "turn".
    QxrMesh cube = BoxMesh(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f), Uv(kAtlasBox));
    QxrModel box = Part("box", 0.5f, 0.5f, Looks{cube, cube, cube});
    box.animations.push_back(TurnAnimation("turn", cube, 36, Vec3(0, 1, 0), 0, 350));
    models.push_back(box);

    for (int i = 1; i <= 4; ++i)
        models.push_back(Part("element_" + std::to_string(i), 0.25f, 0.25f, Same(0.25f, 0.25f, AtlasElement(i - 1), 0.02f)));

    // Slider ends: the slider puts "left" on its body's lower left corner
    // and "right" on its upper right one, at the control's scale (the body
    // is one unit high), so each arrow sits just outside its end, centred
    // on the track.
    models.push_back(Span("left", -1.2f, 0, -0.2f, 1, Arrow(-1.2f, 0, -0.2f, 1, 0.02f, kArrowLeft)));
    models.push_back(Span("right", 0.2f, -1, 1.2f, 0, Arrow(0.2f, -1, 1.2f, 0, 0.02f, kArrowRight)));
    // Scroll arrows: placed on the middle of the body's top and bottom
    // edges; each lies beyond its edge, and its box adds to the hit area.
    models.push_back(Span("up", -0.8f, 0.1f, 0.8f, 1.7f, Arrow(-0.8f, 0.1f, 0.8f, 1.7f, 0.02f, kArrowUp)));
    models.push_back(Span("down", -0.8f, -1.7f, 0.8f, -0.1f, Arrow(-0.8f, -1.7f, 0.8f, -0.1f, 0.02f, kArrowDown)));
    // List rows and the drop-down's open list and chosen line, as wide as
    // the body.
    models.push_back(Part("name_bar", 1, 0.5f, Same(1, 0.5f, kAtlasRow, 0.005f)));
    models.push_back(Part("select", 1, 0.5f, Same(1, 0.5f, kAtlasRowSelected, 0.008f)));
    models.push_back(Part("list", 1, 0.5f, Same(1, 0.5f, kAtlasRow, 0.005f)));
    models.push_back(Part("selection", 1, 0.5f, Same(1, 0.5f, kAtlasRowSelected, 0.008f)));
    return MakeQXR(models);
}

// The text list. The list scales its body by (scale, height of its rows),
// then draws it at its own size and prints the text from it: the body is a
// box two units wide and one high with an invisible mesh (a point). Rows,
// the chosen row and the hover glow are scaled by the list's scale: at scale
// 0.5 they are 1 wide and 0.08 high, one line of the 20-pixel fonts.
Bytes ListArchive() {
    std::vector<QxrModel> models;
    QxrMesh none = QuadMesh(0, 0, 0, 0, 0, Uv(kAtlasRow));
    models.push_back(Part("body", 1, 0.5f, Looks{none, none, none}));
    models.push_back(Part("name_bar", 1, 0.075f, Same(1, 0.075f, kAtlasRow, 0.005f)));
    models.push_back(Part("select", 1, 0.08f, Same(1, 0.08f, kAtlasRowSelected, 0.008f)));
    QxrModel glow = Part("highlight", 1.04f, 0.11f, Same(1.04f, 0.11f, kAtlasHighlight, 0.01f));
    models.push_back(glow);
    // The list scales its cursor by the line height: one unit is one line.
    models.push_back(Cursor(0.02f, -0.4f, 0.4f, 0.008f, 0.4f));
    return MakeQXR(models);
}

// A rectangle with rounded corners as a fan of triangles about its middle,
// the texture region stretched over its bounds.
QxrMesh RoundedQuad(float halfW, float halfH, float radius, const UvRect& uv, int cornerSteps = 6) {
    QxrMesh m;
    auto add = [&](float x, float y) {
        m.vertices.push_back(Vec3(x, y, 0));
        m.coords.push_back(Vec2(uv.u0 + (uv.u1 - uv.u0) * (x + halfW) / (2 * halfW),
                                uv.v1 - (uv.v1 - uv.v0) * (y + halfH) / (2 * halfH)));
    };
    add(0, 0);
    // Corners counter-clockwise from the lower right one.
    const float cx[4] = {halfW - radius, halfW - radius, -halfW + radius, -halfW + radius};
    const float cy[4] = {-halfH + radius, halfH - radius, halfH - radius, -halfH + radius};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= cornerSteps; ++i) {
            float a = kPi / 2 * (k - 1) + kPi / 2 * i / cornerSteps;
            add(cx[k] + radius * std::cos(a), cy[k] + radius * std::sin(a));
        }
    const uint16_t rim = static_cast<uint16_t>(m.vertices.size() - 1);
    for (uint16_t i = 1; i <= rim; ++i) m.faces.push_back(Face(0, i, static_cast<uint16_t>(i % rim + 1)));
    m.coordFaces = m.faces;
    return m;
}

Bytes PanelArchive() {
    // 200 x 150 image: a 4:3 panel whose rim is a rounded rectangle 3
    // pixels in with corners of 18 (75 pixels a unit); the mesh follows the
    // rim so the image's dark corners stay off the screen.
    const float inset = 2.5f / 75, radius = 18.0f / 75;
    QxrMesh q = RoundedQuad(4.0f / 3 - inset, 1 - inset, radius,
                            UvRect(2.5f / 200, 2.5f / 150, 197.5f / 200, 147.5f / 150));
    return MakeQXR({Part("body", 4.0f / 3, 1, Looks{q, q, q})});
}

// The board's frame is lit by playing its opening again while it stands
// open (on a correct letter, on a won round); an opening that grew it from
// nothing would make it vanish for a frame each time.
Bytes FrameArchive() {
    const float inset = 2.5f / 75, radius = 18.0f / 75;
    QxrMesh q = RoundedQuad(4.0f / 3 - inset, 1 - inset, radius,
                            UvRect(2.5f / 200, 2.5f / 150, 197.5f / 200, 147.5f / 150));
    QxrModel m = Part("body", 4.0f / 3, 1, Looks{q, q, q});
    for (QxrAnimation& a : m.animations)
        if (a.name == "open") a = Pulse("open", q, {1, 1.012f, 1.024f, 1.03f, 1.024f, 1.016f, 1.008f, 1});
    return MakeQXR({m});
}

Bytes BackdropArchive() {
    const float inset = 2.5f / 75, radius = 18.0f / 75;
    QxrMesh q = RoundedQuad(4.0f / 3 - inset, 1 - inset, radius,
                            UvRect(2.5f / 200, 2.5f / 150, 197.5f / 200, 147.5f / 150));
    QxrModel m = Part("body", 4.0f / 3, 1, Looks{q, q, q});
    m.hasBox = false;
    return MakeQXR({m});
}

Bytes BackgroundArchive() {
    // The whole view: 8/3 by 2 view units.
    QxrMesh q = QuadMesh(-4.0f / 3, -1, 4.0f / 3, 1, 0, UvRect(0, 0, 1, 1));
    QxrModel m;
    m.name = "body";
    m.animations = {StillAnimation("idle", q), ScaleAnimation("open", q, 6, 1.1f, 1),
                    ScaleAnimation("close", q, 6, 1, 1.1f)};
    return MakeQXR({m});
}

// A disc of 48 triangles showing the whole wheel image.
QxrMesh Disc(float radius, int segments) {
    QxrMesh m;
    m.vertices.push_back(Vec3(0, 0, 0));
    m.coords.push_back(Vec2(0.5f, 0.5f));
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        m.vertices.push_back(Vec3(radius * std::cos(a), radius * std::sin(a), 0));
        // Image v grows downwards, view y upwards.
        m.coords.push_back(Vec2(0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)));
    }
    for (int i = 0; i < segments; ++i) {
        uint16_t a = static_cast<uint16_t>(1 + i), b = static_cast<uint16_t>(1 + (i + 1) % segments);
        m.faces.push_back(Face(0, a, b));
    }
    m.coordFaces = m.faces;
    return m;
}

Bytes LogoArchive() {
    QxrMesh plate = QuadMesh(-1, -0.5f, 1, 0.5f, 0, UvRect(0.5f / 256, 0.5f / 128, 255.5f / 256, 127.5f / 128));
    QxrModel logo = Part("body", 1, 0.5f, Looks{plate, plate, plate});
    // A gentle bob in its idle loop.
    QxrAnimation bob = StillAnimation("idle", plate);
    bob.frames = 40;
    bob.translations.clear();
    for (int i = 0; i < 40; ++i) bob.translations.push_back(Vec3(0, 0.03f * std::sin(2 * kPi * i / 40), 0));
    logo.animations[0] = bob;

    QxrMesh disc = Disc(1, 48);
    QxrModel wheel = Part("wheel", 1, 1, Looks{disc, disc, disc});
    wheel.animations.push_back(TurnAnimation("spin", disc, 48, Vec3(0, 0, 1), 0, -352.5f));
    return MakeQXR({logo, wheel});
}

Bytes TileArchive() {
    // The lit face in front, the unused look on the other sides.
    QxrMesh face = QuadMesh(-0.5f, -0.65f, 0.5f, 0.65f, 0.1f, UvRect(0.5f / 128, 0.5f / 64, 63.5f / 128, 63.5f / 64));
    QxrMesh sides = BoxMesh(Vec3(-0.5f, -0.65f, -0.1f), Vec3(0.5f, 0.65f, 0.099f),
                            UvRect(64.5f / 128, 0.5f / 64, 127.5f / 128, 63.5f / 64));
    QxrMesh tile = Merge(sides, face);
    QxrModel m = Part("body", 0.5f, 0.65f, Looks{tile, sides, tile});
    m.animations.push_back(TurnAnimation("turn", tile, 10, Vec3(0, 1, 0), 180, 360));
    return MakeQXR({m});
}

bool Put(DataSet& set, const char* label, const char* path, const Bytes& bytes, bool loose) {
    if (bytes.empty()) {
        fprintf(stderr, "datagen: model archive <%s> could not be written\n", label);
        return false;
    }
    set.Add(label, path, bytes, loose, !loose, "models");
    return true;
}

}  // namespace

bool WriteModels(DataSet& set) {
    return Put(set, "MODEL_UI", "models/ui.qxr", UiArchive(), true) &&
           Put(set, "MODEL_LIST", "models/list.qxr", ListArchive(), true) &&
           Put(set, "MODEL_PANEL", "models/panel.qxr", PanelArchive(), false) &&
           Put(set, "MODEL_FRAME", "models/frame.qxr", FrameArchive(), false) &&
           Put(set, "MODEL_BACKDROP", "models/backdrop.qxr", BackdropArchive(), true) &&
           Put(set, "MODEL_BACKGROUND", "models/background.qxr", BackgroundArchive(), true) &&
           Put(set, "MODEL_LOGO", "models/logo.qxr", LogoArchive(), true) &&
           Put(set, "MODEL_TILE", "models/tile.qxr", TileArchive(), true);
}

}  // namespace datagen
