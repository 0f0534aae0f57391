/*
 * Serialises models into one little-endian byte archive and builds the simple meshes and key runs
 * that go into it. MakeQXR writes the model bodies first and notes where each begins, then the
 * directory of names and offsets, and last the offset of that directory. The Put helpers append to
 * the same growing vector, so the order of the calls is the file format. The mesh and animation
 * builders below are independent of the writing and only fill in the structs it consumes.
 */
#include "datagen/model_writer.h"

#include <cstring>

namespace datagen {

namespace {

const size_t kNameBytes = 64;

// Shifting the bytes out keeps the order the same on any host: 0x01020304 is written as 04 03 02
// 01.
void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutFloat(Bytes& out, float f) {
    uint32_t bits;
    memcpy(&bits, &f, sizeof(bits));
    PutU32(out, bits);
}

void PutVec3(Bytes& out, const Vec3& v) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

// A NUL-padded 64-byte name field; false when the name does not fit.
bool PutName(Bytes& out, const std::string& name, bool boxFlag) {
    // A flagged name gives up one more byte, because the '#' takes byte 63 and byte 62 must stay
    // NUL to end the name. Without the flag only byte 63 is kept for the NUL.
    const size_t room = boxFlag ? kNameBytes - 2 : kNameBytes - 1;
    if (name.size() > room) return false;
    size_t start = out.size();
    out.insert(out.end(), name.begin(), name.end());
    out.resize(start + kNameBytes, 0);
    if (boxFlag) out[start + kNameBytes - 1] = '#';
    return true;
}

void PutFaces(Bytes& out, const std::vector<Face>& faces) {
    PutU32(out, static_cast<uint32_t>(faces.size()));
    for (const Face& f : faces) {
        PutU16(out, f.a);
        PutU16(out, f.b);
        PutU16(out, f.c);
    }
}

// A zero count stands alone: no face count follows it, and faces without vertices are not written.
// A reader has to skip the face list in the same case, for vertices and coordinates separately.
void PutMesh(Bytes& out, const QxrMesh& m) {
    PutU32(out, static_cast<uint32_t>(m.vertices.size()));
    if (!m.vertices.empty()) {
        for (const Vec3& v : m.vertices) PutVec3(out, v);
        PutFaces(out, m.faces);
    }
    PutU32(out, static_cast<uint32_t>(m.coords.size()));
    if (!m.coords.empty()) {
        for (const Vec2& c : m.coords) {
            PutFloat(out, c.u);
            PutFloat(out, c.v);
        }
        PutFaces(out, m.coordFaces);
    }
}

// Each key list carries its own count, and none is compared with frames, so the caller has to keep
// them consistent. A name that does not fit fails before a byte of the animation is written.
bool PutAnimation(Bytes& out, const QxrAnimation& a) {
    if (!PutName(out, a.name, false)) return false;
    PutU32(out, a.frames);
    PutU32(out, static_cast<uint32_t>(a.meshes.size()));
    for (const QxrMesh& m : a.meshes) PutMesh(out, m);
    PutU32(out, static_cast<uint32_t>(a.translations.size()));
    for (const Vec3& t : a.translations) PutVec3(out, t);
    PutU32(out, static_cast<uint32_t>(a.rotations.size()));
    for (const Rot& r : a.rotations) {
        PutFloat(out, r.angle);
        PutVec3(out, r.axis);
    }
    PutU32(out, static_cast<uint32_t>(a.scales.size()));
    for (const Vec3& s : a.scales) PutVec3(out, s);
    return true;
}

}  // namespace

Bytes MakeQXR(const std::vector<QxrModel>& models, QxrLayout* layout) {
    Bytes out;
    std::vector<uint32_t> offsets;
    for (const QxrModel& model : models) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        if (model.hasBox) {
            PutVec3(out, model.boxMin);
            PutVec3(out, model.boxMax);
        }
        PutU32(out, static_cast<uint32_t>(model.animations.size()));
        for (const QxrAnimation& a : model.animations)
            if (!PutAnimation(out, a)) return Bytes();
    }
    // Each directory entry takes 64 + 4 bytes, so two models give a directory of 4 + 2 * 68 = 140
    // bytes, followed by the 4-byte trailer through which it can be found from the end.
    const uint32_t directory = static_cast<uint32_t>(out.size());
    PutU32(out, static_cast<uint32_t>(models.size()));
    for (size_t i = 0; i < models.size(); ++i) {
        if (!PutName(out, models[i].name, models[i].hasBox)) return Bytes();
        PutU32(out, offsets[i]);
    }
    PutU32(out, directory);
    // Filled in only on success; after a failed name the caller's layout is unchanged.
    if (layout) {
        layout->modelOffsets = offsets;
        layout->directoryOffset = directory;
    }
    return out;
}

QxrMesh QuadMesh(float x0, float y0, float x1, float y1, float z, const UvRect& uv) {
    QxrMesh m;
    m.vertices = {Vec3(x0, y0, z), Vec3(x1, y0, z), Vec3(x1, y1, z), Vec3(x0, y1, z)};
    m.faces = {Face(0, 1, 2), Face(0, 2, 3)};
    // v counts from the top of the image while y grows upwards, so the lower corners take v1 and
    // the upper ones v0.
    m.coords = {Vec2(uv.u0, uv.v1), Vec2(uv.u1, uv.v1), Vec2(uv.u1, uv.v0), Vec2(uv.u0, uv.v0)};
    m.coordFaces = m.faces;
    return m;
}

// The sides face outwards only if a is the smaller corner on every axis. Corner 5 is binary 101,
// so it takes x from b, y from a and z from b.
QxrMesh BoxMesh(const Vec3& a, const Vec3& b, const UvRect& uv) {
    QxrMesh m;
    // Corners: bit 0 x, bit 1 y, bit 2 z.
    for (int i = 0; i < 8; ++i) m.vertices.push_back(Vec3(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
    m.coords = {Vec2(uv.u0, uv.v1), Vec2(uv.u1, uv.v1), Vec2(uv.u1, uv.v0), Vec2(uv.u0, uv.v0)};
    // Each side as seen from outside, counter-clockwise: bottom left,
    // bottom right, top right, top left.
    const uint16_t sides[6][4] = {
        {4, 5, 7, 6},  // front (+z)
        {1, 0, 2, 3},  // back (-z)
        {0, 4, 6, 2},  // left (-x)
        {5, 1, 3, 7},  // right (+x)
        {6, 7, 3, 2},  // top (+y)
        {0, 1, 5, 4},  // bottom (-y)
    };
    // Both triangles of a side share the diagonal from bottom left to top right. The four
    // coordinates are reused by all sides, hence the fixed coordinate faces.
    for (const auto& s : sides) {
        m.faces.push_back(Face(s[0], s[1], s[2]));
        m.faces.push_back(Face(s[0], s[2], s[3]));
        m.coordFaces.push_back(Face(0, 1, 2));
        m.coordFaces.push_back(Face(0, 2, 3));
    }
    return m;
}

// Vertex and coordinate indexes shift by different amounts, as the two lists can differ in length.
// Appending a quad to a box (8 vertices, 4 coordinates) turns its face 0,1,2 into 8,9,10 and its
// coordinate face into 4,5,6. Indexes are 16 bits wide, which limits the size of the merged mesh.
QxrMesh Merge(const QxrMesh& a, const QxrMesh& b) {
    QxrMesh m = a;
    const uint16_t vBase = static_cast<uint16_t>(a.vertices.size());
    const uint16_t cBase = static_cast<uint16_t>(a.coords.size());
    m.vertices.insert(m.vertices.end(), b.vertices.begin(), b.vertices.end());
    m.coords.insert(m.coords.end(), b.coords.begin(), b.coords.end());
    for (const Face& f : b.faces)
        m.faces.push_back(Face(static_cast<uint16_t>(f.a + vBase), static_cast<uint16_t>(f.b + vBase),
                               static_cast<uint16_t>(f.c + vBase)));
    for (const Face& f : b.coordFaces)
        m.coordFaces.push_back(Face(static_cast<uint16_t>(f.a + cBase), static_cast<uint16_t>(f.b + cBase),
                                    static_cast<uint16_t>(f.c + cBase)));
    return m;
}

QxrAnimation StillAnimation(const std::string& name, const QxrMesh& mesh) {
    QxrAnimation a;
    a.name = name;
    a.frames = 1;
    a.meshes = {mesh};
    a.translations = {Vec3()};
    a.rotations = {Rot(0, Vec3(0, 0, 1))};
    a.scales = {Vec3(1, 1, 1)};
    return a;
}

QxrAnimation ScaleAnimation(const std::string& name, const QxrMesh& mesh, uint32_t frames, float from, float to) {
    QxrAnimation a = StillAnimation(name, mesh);
    a.frames = frames ? frames : 1;
    a.scales.clear();
    for (uint32_t i = 0; i < a.frames; ++i) {
        // Dividing by frames - 1 makes the last frame land on `to`: 0 to 1 over 5 frames gives 0,
        // 0.25, 0.5, 0.75, 1. A single frame shows `to`.
        float t = a.frames > 1 ? static_cast<float>(i) / static_cast<float>(a.frames - 1) : 1.0f;
        float s = from + (to - from) * t;
        a.scales.push_back(Vec3(s, s, s));
    }
    return a;
}

QxrAnimation TurnAnimation(const std::string& name, const QxrMesh& mesh, uint32_t frames, const Vec3& axis, float from,
                           float to) {
    QxrAnimation a = StillAnimation(name, mesh);
    a.frames = frames ? frames : 1;
    a.rotations.clear();
    // Both ends are included, so 0 to 90 over 4 frames gives 0, 30, 60, 90, and a full turn from 0
    // to 360 shows the same pose in its first and last frame.
    for (uint32_t i = 0; i < a.frames; ++i) {
        float t = a.frames > 1 ? static_cast<float>(i) / static_cast<float>(a.frames - 1) : 1.0f;
        a.rotations.push_back(Rot(from + (to - from) * t, axis));
    }
    return a;
}

}  // namespace datagen
