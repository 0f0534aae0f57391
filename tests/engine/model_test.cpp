// The model archive: what the writer writes the reader reads back, shared
// lists, key clamping, sharing by name, and damaged archives refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "datagen/model_writer.h"
#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"
#include "engine/Model.h"
#include "engine/Res.h"
#include "engine/res_fixtures.h"

using datagen::Bytes;
using datagen::Face;
using datagen::QxrAnimation;
using datagen::QxrMesh;
using datagen::QxrModel;
using datagen::Rot;
using datagen::Vec2;
using datagen::Vec3;

namespace {

QxrMesh Triangle(float offset) {
    QxrMesh m;
    m.vertices = {Vec3(offset, 0, 0), Vec3(offset + 1, 0, 0), Vec3(offset, 1, 0), Vec3(9, 9, 9)};
    m.faces = {Face(2, 0, 1)};
    m.coords = {Vec2(0.25f, 0.5f), Vec2(1, 0), Vec2(0, 1)};
    m.coordFaces = {Face(1, 2, 0)};
    return m;
}

QxrModel BoxedModel() {
    QxrModel m;
    m.name = "boxed";
    m.hasBox = true;
    m.boxMin = Vec3(-1, -2, -3);
    m.boxMax = Vec3(1, 2, 3);
    QxrAnimation a = datagen::StillAnimation("idle", Triangle(0));
    a.frames = 10;
    a.translations = {Vec3(1, 2, 3)};
    a.rotations = {Rot(90, Vec3(0, 0, 1))};
    a.scales = {Vec3(2, 2, 2)};
    QxrAnimation b;
    b.name = "walk";
    b.frames = 10;
    for (int i = 0; i < 10; ++i) b.meshes.push_back(Triangle(static_cast<float>(i)));
    b.translations = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
    b.rotations = {Rot(0, Vec3(0, 0, 1))};
    b.scales = {Vec3(1, 1, 1)};
    m.animations = {a, b};
    return m;
}

QxrModel PlainModel(const std::string& name) {
    QxrModel m;
    m.name = name;
    m.animations = {datagen::StillAnimation("idle", Triangle(5))};
    return m;
}

// A model whose meshes share lists with the ones before them.
QxrModel SharingModel() {
    QxrModel m;
    m.name = "sharing";
    QxrAnimation a = datagen::StillAnimation("share", Triangle(0));
    QxrMesh ownCoords;  // the previous vertices, its own coordinates (two faces)
    ownCoords.coords = {Vec2(0, 0), Vec2(1, 1)};
    ownCoords.coordFaces = {Face(0, 1, 0), Face(1, 0, 1)};
    QxrMesh both;  // shares both lists
    QxrMesh ownVertices;  // its own vertices (one face), the two-face coordinates
    ownVertices.vertices = {Vec3(7, 7, 7)};
    ownVertices.faces = {Face(0, 0, 0)};
    a.meshes = {a.meshes[0], ownCoords, both, ownVertices};
    a.frames = 4;
    m.animations = {a};
    return m;
}

model3D* Read(const Bytes& bytes, const char* name, std::string* error = nullptr) {
    char text[256] = "";
    model3D* m = ReadQXRModel(bytes.data(), bytes.size(), name, text, sizeof(text));
    if (error) *error = text;
    return m;
}

void PutU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(ModelArchive, WriterAndReaderAgree) {
    datagen::QxrLayout layout;
    Bytes bytes = datagen::MakeQXR({PlainModel("plain"), BoxedModel()}, &layout);
    ASSERT_FALSE(bytes.empty());
    // Pinned layout: the trailer points at the directory; an entry with a
    // box carries '#' in the last byte of its name field.
    ASSERT_EQ(layout.modelOffsets.size(), 2u);
    EXPECT_EQ(layout.modelOffsets[0], 0u);
    uint32_t trailer;
    memcpy(&trailer, &bytes[bytes.size() - 4], 4);
    EXPECT_EQ(trailer, layout.directoryOffset);
    EXPECT_EQ(bytes.size(), layout.directoryOffset + 4 + 2 * 68 + 4);
    EXPECT_EQ(bytes[layout.directoryOffset + 4 + 63], 0);
    EXPECT_EQ(bytes[layout.directoryOffset + 4 + 68 + 63], '#');

    std::unique_ptr<model3D> plain(Read(bytes, "plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->box, nullptr);
    ASSERT_EQ(plain->animations.count, 1u);

    std::unique_ptr<model3D> m(Read(bytes, "boxed"));
    ASSERT_TRUE(m);
    ASSERT_NE(m->box, nullptr);
    EXPECT_EQ(m->box->min, vertex(-1, -2, -3));
    EXPECT_EQ(m->box->max, vertex(1, 2, 3));
    ASSERT_EQ(m->animations.count, 2u);
    animation* idle = m->FindAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->frames, 10u);
    ASSERT_EQ(idle->meshes.count, 1u);
    mesh& tri = idle->meshes[0];
    EXPECT_EQ(tri.primitive, MESH_TRIANGLES);
    ASSERT_EQ(tri.count, 3u);
    // Faces are expanded in index order.
    EXPECT_EQ(tri.vertices[0], vertex(0, 1, 0));
    EXPECT_EQ(tri.vertices[1], vertex(0, 0, 0));
    EXPECT_EQ(tri.vertices[2], vertex(1, 0, 0));
    EXPECT_FLOAT_EQ(tri.coords[0].u, 1);
    EXPECT_FLOAT_EQ(tri.coords[1].v, 1);
    EXPECT_FLOAT_EQ(tri.coords[2].u, 0.25f);
    EXPECT_EQ(tri.ownership, unsigned(MESH_OWNS_COORDS | MESH_OWNS_VERTICES));
    EXPECT_EQ(m->FindAnimation("walk"), &m->animations[1]);
    EXPECT_EQ(m->FindAnimation("run"), nullptr);
    EXPECT_EQ(m->FindAnimation(nullptr), nullptr);
}

TEST(ModelArchive, KeysAndMeshesAreClampedToTheirLists) {
    Bytes bytes = datagen::MakeQXR({BoxedModel()});
    std::unique_ptr<model3D> m(Read(bytes, "boxed"));
    ASSERT_TRUE(m);
    animation* idle = m->FindAnimation("idle");
    animation* walk = m->FindAnimation("walk");
    for (unsigned frame : {0u, 5u, 9u, 12u}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(idle->MeshAt(frame), &idle->meshes[0]);
        EXPECT_EQ(*idle->TranslationAt(frame), vertex(1, 2, 3));
        EXPECT_EQ(walk->MeshAt(frame), &walk->meshes[frame < 10 ? frame : 9]);
        EXPECT_EQ(*walk->TranslationAt(frame), frame == 0 ? vertex(0, 0, 0) : vertex(1, 0, 0));
    }
    // T + R·S·(x + p) - p with T (1,2,3), R 90° about z, S 2, p (1,0,0):
    // x (1,0,0) -> x + p = (2,0,0) -> S (4,0,0) -> R (0,4,0) -> - p (-1,4,0) -> + T (0,6,3).
    vertex moved = idle->Transform(3, vertex(1, 0, 0), vertex(1, 0, 0));
    EXPECT_NEAR(moved.x, 0, 1e-5);
    EXPECT_NEAR(moved.y, 6, 1e-5);
    EXPECT_NEAR(moved.z, 3, 1e-5);
}

TEST(ModelArchive, MeshesShareThePreviousLists) {
    Bytes bytes = datagen::MakeQXR({SharingModel()});
    std::unique_ptr<model3D> m(Read(bytes, "sharing"));
    ASSERT_TRUE(m);
    animation& a = m->animations[0];
    ASSERT_EQ(a.meshes.count, 4u);
    mesh &first = a.meshes[0], &ownCoords = a.meshes[1], &both = a.meshes[2], &ownVertices = a.meshes[3];
    struct Case {
        const char* what;
        mesh* m;
        const vertex* vertices;
        const vertex2D* coords;
        unsigned count;
        unsigned ownership;
    } cases[] = {
        {"own coordinates", &ownCoords, first.vertices, ownCoords.coords, 3, MESH_OWNS_COORDS},
        // Shares both: the lists of the mesh before, 3 vertices and 6
        // coordinates; it draws the shorter.
        {"shares both", &both, first.vertices, ownCoords.coords, 3, 0},
        {"own vertices", &ownVertices, ownVertices.vertices, ownCoords.coords, 3, MESH_OWNS_VERTICES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.m->vertices, c.vertices);
        EXPECT_EQ(c.m->coords, c.coords);
        EXPECT_EQ(c.m->count, c.count);
        EXPECT_EQ(c.m->ownership, c.ownership);
    }
    EXPECT_NE(ownVertices.vertices, first.vertices);
    EXPECT_EQ(ownVertices.vertices[2], vertex(7, 7, 7));

    // The other way round: six vertices of its own against the three shared
    // coordinates: it too draws the shorter, three.
    QxrModel shorter;
    shorter.name = "shorter";
    QxrAnimation s = datagen::StillAnimation("share", Triangle(0));
    QxrMesh longVertices;
    longVertices.vertices = {Vec3(1, 1, 1), Vec3(2, 2, 2)};
    longVertices.faces = {Face(0, 1, 0), Face(1, 0, 1)};
    s.meshes = {s.meshes[0], longVertices};
    s.frames = 2;
    shorter.animations = {s};
    std::unique_ptr<model3D> sm(Read(datagen::MakeQXR({shorter}), "shorter"));
    ASSERT_TRUE(sm);
    mesh& second = sm->animations[0].meshes[1];
    EXPECT_EQ(second.coords, sm->animations[0].meshes[0].coords);
    EXPECT_EQ(second.count, 3u);
    EXPECT_EQ(second.ownership, unsigned{MESH_OWNS_VERTICES});
}

TEST(ModelArchive, EmptyKeyListsPoseNothing) {
    QxrModel model = PlainModel("bare");
    model.animations[0].translations.clear();
    model.animations[0].rotations.clear();
    model.animations[0].scales.clear();
    model.animations[0].frames = 0;
    std::unique_ptr<model3D> m(Read(datagen::MakeQXR({model}), "bare"));
    ASSERT_TRUE(m);
    animation& a = m->animations[0];
    EXPECT_EQ(a.FrameCount(), 1u);
    EXPECT_EQ(a.TranslationAt(0), nullptr);
    EXPECT_EQ(a.RotationAt(0), nullptr);
    EXPECT_EQ(a.ScaleAt(3), nullptr);
    EXPECT_EQ(a.Transform(0, vertex(1, 2, 3), vertex(5, 5, 5)), vertex(1, 2, 3));
    // Drawn, it applies no key at all, where a model with a translation, a
    // rotation and a scale moves, turns about the pivot and scales about it.
    auto matrixCalls = [](animation& anim) {
        draw::NullBackend null;
        draw::ScopedBackend use(&null);
        anim.Draw(0, nullptr, vertex(1, 1, 1));
        EXPECT_EQ(null.Depth(draw::kModelview), 0);
        EXPECT_EQ(null.counts.badPops, 0u);
        return null.counts.matrixCalls;
    };
    std::unique_ptr<model3D> keyed(Read(datagen::MakeQXR({BoxedModel()}), "boxed"));
    ASSERT_TRUE(keyed);
    EXPECT_EQ(matrixCalls(a), 0u);
    EXPECT_EQ(matrixCalls(*keyed->FindAnimation("idle")), 7u);
}

// Every way of pointing outside the archive or outside a list is refused
// with a message.
TEST(ModelArchive, DamagedArchivesAreRefused) {
    datagen::QxrLayout layout;
    const Bytes good = datagen::MakeQXR({PlainModel("plain")}, &layout);
    std::unique_ptr<model3D> intact(Read(good, "plain"));
    ASSERT_TRUE(intact);
    const size_t model = layout.modelOffsets[0];
    const size_t anim = model + 4;         // animation count, then the first animation
    const size_t meshes = anim + 64 + 4;   // its mesh count
    const size_t v = meshes + 4;           // first mesh: vertex count
    const size_t faces = v + 4 + 4 * 12;   // face count after four vertices
    const size_t index = faces + 4;        // first index
    const size_t t = index + 6;            // coordinate count
    const size_t coordFaces = t + 4 + 3 * 8;
    const size_t coordIndex = coordFaces + 4;
    const size_t translations = coordIndex + 6;
    const size_t entry = layout.directoryOffset + 4;

    struct Case {
        const char* what;
        size_t at;  // where to write value; SIZE_MAX: cut the file to `value` bytes
        uint32_t value;
    } cases[] = {
        {"empty file", SIZE_MAX, 0},
        {"three bytes", SIZE_MAX, 3},
        {"cut before the directory", SIZE_MAX, static_cast<uint32_t>(layout.directoryOffset)},
        {"directory beyond the end", good.size() - 4, 0xFFFFFF00u},
        {"directory over the trailer", good.size() - 4, static_cast<uint32_t>(good.size() - 6)},
        {"too many entries", layout.directoryOffset, 2},
        {"huge entry count", layout.directoryOffset, 0xFFFFFFFFu},
        {"model offset beyond the end", entry + 64, static_cast<uint32_t>(good.size() + 10)},
        {"huge animation count", model, 0x40000000u},
        {"animation count past the end", model, 2},
        {"huge mesh count", meshes, 0xFFFFFFF0u},
        {"huge vertex count", v, 0x10000000u},
        {"face count past the end", faces, 1000},
        {"vertex index out of range", index, 4},
        {"huge coordinate count", t, 0x7FFFFFFFu},
        {"coordinate index out of range", coordIndex, 3 | (0u << 16)},
        {"coordinate face count past the end", coordFaces, 0x01000000u},
        {"first mesh without vertices", v, 0},
        {"huge translation count", translations, 0x20000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = good;
        if (c.at == SIZE_MAX)
            damaged.resize(c.value);
        else if (std::string(c.what).find("index") != std::string::npos) {
            damaged[c.at] = static_cast<uint8_t>(c.value);
            damaged[c.at + 1] = 0;
        } else
            PutU32(damaged, c.at, c.value);
        std::string error;
        model3D* m = Read(damaged, "plain", &error);
        EXPECT_EQ(m, nullptr);
        EXPECT_FALSE(error.empty());
        delete m;
    }

    // First mesh without coordinates: rebuilt, since the count sits in the
    // middle of the mesh.
    QxrModel noCoords = PlainModel("plain");
    noCoords.animations[0].meshes[0].coords.clear();
    std::string error;
    EXPECT_EQ(Read(datagen::MakeQXR({noCoords}), "plain", &error), nullptr);
    EXPECT_NE(error.find("texture coordinates"), std::string::npos) << error;
}

// Whatever prefix of an archive is read, and whatever byte is damaged, the
// reader returns without reading outside the bytes (run under the
// sanitizers this checks every path).
// Whatever a damaged archive yields is either refused with a message or a
// model whose every mesh can be drawn without reading past its lists (the
// sanitizer build watches the reads).
TEST(ModelArchive, EveryCutAndFlippedByteIsSafe) {
    const Bytes good = datagen::MakeQXR({SharingModel(), BoxedModel()});
    draw::NullBackend null;
    draw::ScopedBackend use(&null);
    auto check = [](const Bytes& bytes, const char* name, bool mustFail) {
        std::string error;
        std::unique_ptr<model3D> m(Read(bytes, name, &error));
        if (!m) {
            EXPECT_FALSE(error.empty()) << name;
            return false;
        }
        EXPECT_FALSE(mustFail) << name << " read from " << bytes.size() << " bytes";
        for (uint32_t i = 0; i < m->animations.count; ++i) {
            animation& a = m->animations[i];
            // Keys and meshes clamp to their last entry: every mesh is drawn
            // by the first meshes.count frames.
            for (unsigned f = 0; f < a.FrameCount() && f <= a.meshes.count; ++f) {
                mesh* frame = a.MeshAt(f);
                if (frame && frame->count) EXPECT_TRUE(frame->vertices && frame->coords) << name;
                a.Draw(f, nullptr, vertex());
            }
        }
        return true;
    };
    size_t refused = 0, read = 0;
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        for (const char* name : {"sharing", "boxed"}) (check(cut, name, false) ? read : refused)++;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        Bytes flipped = good;
        flipped[i] ^= 0xFF;
        for (const char* name : {"sharing", "boxed"}) (check(flipped, name, false) ? read : refused)++;
    }
    // Both kinds of outcome happen: some bytes only move a value.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(read, 0u);
    EXPECT_TRUE(check(good, "boxed", false));
}

TEST(ModelArchive, ModelsAreSharedPerArchiveAndName) {
    fixtures::ResData data;
    data.Add("MODELS", "models/a.qxr", datagen::MakeQXR({PlainModel("plain"), BoxedModel()}));
    data.Add("OTHER", "models/b.qxr", datagen::MakeQXR({PlainModel("plain")}), false);
    data.Add("DAMAGED", "models/c.qxr", Bytes(10, 0xEE));
    ASSERT_TRUE(data.Mount());

    char plain[] = "plain";
    resnode* first = RES.Load("MODELS", RES_MODEL, plain);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "MODELS|plain");
    EXPECT_EQ(first->kind, RES_MODEL);
    EXPECT_EQ(RES.Load("MODELS", RES_MODEL, plain), first);
    EXPECT_EQ(first->count, 2);
    resnode* other = RES.Load("OTHER", RES_MODEL, plain);  // from the archive only
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(RES.Count(RES_MODEL), 2u);

    struct Case {
        const char* label;
        const char* model;
    } failures[] = {{"MODELS", "missing"}, {"MODELS", "Plain"}, {"NO_LABEL", "plain"}, {"DAMAGED", "plain"}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RES.Load(c.label, RES_MODEL, const_cast<char*>(c.model)), nullptr);
        EXPECT_EQ(std::string(RES.error), std::string("<") + c.label + "|" + c.model + "> model not loaded.");
    }
    EXPECT_EQ(RES.Count(RES_MODEL), 2u) << "a failed model leaves nothing behind";

    // The last model deleted moves the tail back.
    RES.Free(other);
    EXPECT_EQ(RES.tails[RES_MODEL], first);
    RES.Free(first);
    RES.Free(first);
    EXPECT_EQ(RES.tails[RES_MODEL], RES.heads[RES_MODEL]);
    EXPECT_EQ(RES.Count(RES_MODEL), 0u);
}

TEST(ModelMesh, InitGivesRoomPerPrimitiveAndAddVertexStaysInside) {
    struct Case {
        unsigned n, primitive, room;
    } cases[] = {{2, MESH_QUADS, 8}, {2, MESH_TRIANGLES, 6}, {5, 1, 5}, {0, MESH_QUADS, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        mesh m;
        m.Init(1, MESH_QUADS, nullptr);  // a second Init replaces the lists
        m.Init(c.n, c.primitive, nullptr);
        EXPECT_EQ(m.primitive, static_cast<int>(c.primitive));
        EXPECT_EQ(m.count, 0u);
        vertex v(1, 2, 3);
        vertex2D uv(0.5f, 0.25f);
        for (unsigned i = 0; i < c.room + 3; ++i) m.AddVertex(v, uv);
        EXPECT_EQ(m.count, c.room);
        if (c.room) {
            EXPECT_EQ(m.vertices[c.room - 1], v);
            EXPECT_FLOAT_EQ(m.coords[c.room - 1].v, 0.25f);
        }
        m.Draw(nullptr);  // neither a texture nor one of its own: nothing
    }
}

// Keeps, for every submission, whether blending and alpha test were on.
class SwitchRecorder : public draw::NullBackend {
public:
    void DrawArrays(const draw::Arrays& a) override {
        NullBackend::DrawArrays(a);
        blended.push_back(Enabled(draw::kBlending));
        alphaTested.push_back(Enabled(draw::kAlphaTest));
    }
    std::vector<bool> blended, alphaTested;
};

TEST(ModelMesh, AnOpaqueTextureUnderAnOpaqueColourIsDrawnWithoutBlendingOrAlphaTest) {
    struct Case {
        int32_t bytesPerPixel;
        float alpha;
        bool blended;
    } cases[] = {{3, 1.0f, false}, {4, 1.0f, true}, {3, 0.5f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bytesPerPixel << " bytes, alpha " << k.alpha);
        tex2D texture;
        texture.textureName = 5;
        texture.bytesPerPixel = k.bytesPerPixel;
        texture.pixelFormat = k.bytesPerPixel == 3 ? draw::kRGB : draw::kRGBA;
        texture.u = texture.v = 1;
        mesh quad;
        quad.Init(1, MESH_QUADS, &texture);
        vertex v(0, 0, 0);
        vertex2D uv(0, 0);
        for (int i = 0; i < 4; ++i) quad.AddVertex(v, uv);

        SwitchRecorder backend;
        draw::ScopedBackend use(&backend);
        backend.SetEnabled(draw::kBlending, true);
        backend.SetEnabled(draw::kAlphaTest, true);
        backend.SetColor(1, 1, 1, k.alpha);
        quad.Draw();
        ASSERT_EQ(backend.blended.size(), 1u);
        EXPECT_EQ(backend.blended[0], k.blended);
        EXPECT_EQ(backend.alphaTested[0], k.blended);
        // Whatever is drawn next finds both on again.
        EXPECT_TRUE(backend.Enabled(draw::kBlending));
        EXPECT_TRUE(backend.Enabled(draw::kAlphaTest));
    }
}
