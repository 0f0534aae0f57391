// Model archives built from quads and boxes:
//   "MODEL_UI"          the control parts, mapped onto the control atlas
//                       ("TEX_UI" / "TEX_UI_GOLD"): body, highlight, extra,
//                       point, cursor, mark, box, element_1..element_4
//   "MODEL_PANEL"       a window panel ("TEX_PANEL"), archive only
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

Bytes UiArchive() {
    std::vector<QxrModel> models;
    // The body is twice as wide as high, like its look in the atlas; a
    // control's scale gives its height.
    Looks body{QuadMesh(-1, -0.5f, 1, 0.5f, 0, Uv(kAtlasBody)), QuadMesh(-1, -0.5f, 1, 0.5f, 0, Uv(kAtlasBodyInactive)),
               QuadMesh(-1, -0.5f, 1, 0.5f, 0, Uv(kAtlasBodyPressed))};
    models.push_back(Part("body", 1, 0.5f, body));
    models.push_back(Part("highlight", 1.15f, 0.65f, Same(1.15f, 0.65f, kAtlasHighlight, 0.01f)));
    models.push_back(Part("extra", 0.25f, 0.25f, Same(0.25f, 0.25f, kAtlasExtra, 0.02f)));
    models.push_back(Part("point", 0.25f, 0.25f, Same(0.25f, 0.25f, kAtlasPoint, 0.02f)));
    models.push_back(Part("mark", 0.25f, 0.25f, Same(0.25f, 0.25f, kAtlasMark, 0.02f)));

    // The cursor blinks: its idle loop is shown for half the frames.
    QxrModel cursor = Part("cursor", 0.04f, 0.5f, Same(0.04f, 0.5f, kAtlasCursor, 0.02f));
    std::vector<float> blink(20, 1.0f);
    for (size_t i = 10; i < blink.size(); ++i) blink[i] = 0;
    cursor.animations[0] = Pulse("idle", cursor.animations[0].meshes[0], blink);
    models.push_back(cursor);

    // A 3D box for tiles and blocks, turning about y in "turn".
    QxrMesh cube = BoxMesh(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f), Uv(kAtlasBox));
    QxrModel box = Part("box", 0.5f, 0.5f, Looks{cube, cube, cube});
    box.animations.push_back(TurnAnimation("turn", cube, 36, Vec3(0, 1, 0), 0, 350));
    models.push_back(box);

    for (int i = 1; i <= 4; ++i)
        models.push_back(Part("element_" + std::to_string(i), 0.25f, 0.25f, Same(0.25f, 0.25f, AtlasElement(i - 1), 0.02f)));
    return MakeQXR(models);
}

Bytes PanelArchive() {
    // 200 x 150 image: a 4:3 panel.
    QxrMesh q = QuadMesh(-4.0f / 3, -1, 4.0f / 3, 1, 0, UvRect(0.5f / 200, 0.5f / 150, 199.5f / 200, 149.5f / 150));
    return MakeQXR({Part("body", 4.0f / 3, 1, Looks{q, q, q})});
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
           Put(set, "MODEL_PANEL", "models/panel.qxr", PanelArchive(), false) &&
           Put(set, "MODEL_BACKGROUND", "models/background.qxr", BackgroundArchive(), true) &&
           Put(set, "MODEL_LOGO", "models/logo.qxr", LogoArchive(), true) &&
           Put(set, "MODEL_TILE", "models/tile.qxr", TileArchive(), true);
}

}  // namespace datagen
