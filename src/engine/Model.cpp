/*
 * Reads named models out of an archive into animations made of meshes and movement keys, and draws
 * them through the current draw backend. QXRReader works in two steps, FindModel and then
 * ReadModel, which share one running position_ in the byte source. A step that fails writes error_
 * and returns false up to ReadQXRModel or Resource::LoadQXR, which discard the half-read model.
 * Meshes of one animation may point at the same list, so ownership bits decide which mesh frees
 * it.
 */
#include "engine/Model.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/files/Faults.h"
#include "engine/files/Filesys.h"
#include "engine/Utils.h"
#include "engine/draw/Draw.h"

// The GL arrays are drawn straight from these records.
static_assert(sizeof(vertex) == 3 * sizeof(float), "vertex must be three packed floats");
static_assert(sizeof(vertex2D) == 2 * sizeof(float), "vertex2D must be two packed floats");

// ---------------------------------------------------------------------------
// mesh

mesh::mesh()
    : texture(nullptr), coords(nullptr), vertices(nullptr), count(0), primitive(0), ownership(0), capacity(0) {}

mesh::~mesh() { Clear(); }

// A borrowed list is only forgotten here, since the mesh holding the ownership bit frees it.
// Resetting pointers and bits together lets Clear run again, as it does when Init is followed by
// the destructor. The texture and primitive keep their values.
void mesh::Clear() {
    if (ownership & MESH_OWNS_COORDS) delete[] coords;
    if (ownership & MESH_OWNS_VERTICES) delete[] vertices;
    coords = nullptr;
    vertices = nullptr;
    ownership = 0;
    count = capacity = 0;
}

void mesh::Init(unsigned n, unsigned prim, tex2D* tex) {
    Clear();
    texture = tex;
    primitive = static_cast<int32_t>(prim);
    // Five quads give room for 20 vertices, five triangles for 15. With n = 0 both lists stay null
    // and AddVertex stores nothing.
    unsigned room = prim == MESH_TRIANGLES ? 3 * n : prim == MESH_QUADS ? 4 * n : n;
    vertices = room ? new vertex[room]() : nullptr;
    coords = room ? new vertex2D[room]() : nullptr;
    ownership = MESH_OWNS_COORDS | MESH_OWNS_VERTICES;
    capacity = room;
    count = 0;
}

void mesh::AddVertex(vertex& v, vertex2D& uv) {
    if (count >= capacity || !vertices || !coords) return;
    vertices[count] = v;
    coords[count] = uv;
    ++count;
}

void mesh::Draw(tex2D* given) {
    tex2D* t = given ? given : texture;
    if (!t || !count || !vertices || !coords) return;
    draw::Backend& d = draw::Current();
    // A texture without alpha under an opaque colour covers what lies below
    // it: drawn without blending and alpha test (the frame keeps both on).
    const bool opaque = t->bytesPerPixel == 3 && d.ColorAlpha() >= 1.0f;
    if (opaque) {
        d.SetEnabled(draw::kBlending, false);
        d.SetEnabled(draw::kAlphaTest, false);
    }
    // The scale belongs to this texture alone, so it goes on a pushed texture matrix: with t->u =
    // 0.5 a coordinate of 1 is looked up at 0.5. The mode must be modelview again at the end,
    // because animation::Draw issues its transforms without selecting a mode.
    d.BindTexture(RES.TextureObject(t));
    d.SetMatrixMode(draw::kTexture);
    d.PushMatrix();
    d.Scale(t->u, t->v, 1);
    draw::Arrays arrays;
    arrays.positions = &vertices[0].x;
    arrays.texCoords = &coords[0].u;
    arrays.count = count;
    arrays.primitive = primitive;
    d.DrawArrays(arrays);
    d.PopMatrix();
    d.SetMatrixMode(draw::kModelview);
    if (opaque) {
        d.SetEnabled(draw::kBlending, true);
        d.SetEnabled(draw::kAlphaTest, true);
    }
}

// ---------------------------------------------------------------------------
// animation

animation::animation() : name(nullptr), frames(0) {}

animation::~animation() {
    // Released with free, so whatever fills name must allocate it with malloc or its relatives,
    // not new[].
    free(name);
    meshes.Delete();  // last to first, so shared lists outlive their users
    translations.Delete();
    rotations.Delete();
    scales.Delete();
}

namespace {
// Lets the lists of an animation differ in length: with three keys, frame 5 uses entry 2, and a
// single key holds for the whole animation.
template <class T>
T* Clamped(array<T>& list, unsigned i) {
    if (!list.count || !list.data) return nullptr;
    return &list.data[i < list.count ? i : list.count - 1];
}
template <class T>
const T* Clamped(const array<T>& list, unsigned i) {
    if (!list.count || !list.data) return nullptr;
    return &list.data[i < list.count ? i : list.count - 1];
}

// Rotates x by angle degrees about axis (Rodrigues); a zero axis leaves it.
vertex Rotate(const vertex& x, const rotation& r) {
    vertex k = r.axis;
    k.Normalize();
    if (k.x == 0 && k.y == 0 && k.z == 0) return x;
    const double a = r.angle * 3.14159265358979323846 / 180.0;
    const double c = cos(a), s = sin(a);
    const double dot = static_cast<double>(k.x) * x.x + static_cast<double>(k.y) * x.y + static_cast<double>(k.z) * x.z;
    // The order k cross x sets the turning direction: 90 degrees about z takes (1, 0, 0) to (0, 1,
    // 0), the same way a positive angle turns in GL.
    vertex cross(k.y * x.z - k.z * x.y, k.z * x.x - k.x * x.z, k.x * x.y - k.y * x.x);
    return vertex(static_cast<float>(x.x * c + cross.x * s + k.x * dot * (1 - c)),
                  static_cast<float>(x.y * c + cross.y * s + k.y * dot * (1 - c)),
                  static_cast<float>(x.z * c + cross.z * s + k.z * dot * (1 - c)));
}
}  // namespace

mesh* animation::MeshAt(unsigned frame) { return Clamped(meshes, frame); }
const vertex* animation::TranslationAt(unsigned frame) const { return Clamped(translations, frame); }
const rotation* animation::RotationAt(unsigned frame) const { return Clamped(rotations, frame); }
const vertex* animation::ScaleAt(unsigned frame) const { return Clamped(scales, frame); }

// Computes for one point what Draw does with matrices, so a change to either must be made in both.
// The point that scale and rotation leave in place is -p. For example, with p.x = 1 and a scale of
// 2, x = 3 becomes (3 + 1) * 2 - 1 = 7, while x = -1 stays at -1.
vertex animation::Transform(unsigned frame, const vertex& x, const vertex& p) const {
    vertex out = x + p;
    if (const vertex* s = ScaleAt(frame)) out = out * *s;
    if (const rotation* r = RotationAt(frame)) out = Rotate(out, *r);
    out -= p;
    if (const vertex* t = TranslationAt(frame)) out += *t;
    return out;
}

// Matrix calls act on the vertices in reverse order, so the mesh is scaled first, then rotated,
// then translated. The matrix is not pushed here: the caller must save it if the next thing drawn
// should not inherit this frame's transform.
void animation::Draw(unsigned frame, tex2D* texture, vertex p) {
    draw::Backend& d = draw::Current();
    if (const vertex* t = TranslationAt(frame)) d.Translate(t->x, t->y, t->z);
    if (const rotation* r = RotationAt(frame)) {
        d.Translate(-p.x, -p.y, -p.z);
        // A zero axis gives no direction to turn about; Rotate leaves the point alone in that case
        // too. The two translations around the skipped call then cancel out.
        if (r->angle != 0 && (r->axis.x != 0 || r->axis.y != 0 || r->axis.z != 0))
            d.Rotate(r->angle, r->axis.x, r->axis.y, r->axis.z);
        d.Translate(p.x, p.y, p.z);
    }
    if (const vertex* s = ScaleAt(frame)) {
        d.Translate(-p.x, -p.y, -p.z);
        d.Scale(s->x, s->y, s->z);
        d.Translate(p.x, p.y, p.z);
    }
    if (mesh* m = MeshAt(frame)) m->Draw(texture);
}

// ---------------------------------------------------------------------------
// model3D

model3D::model3D() : box(nullptr) { kind = RES_MODEL; }

model3D::~model3D() {
    delete box;
    box = nullptr;
    animations.Delete();
}

// The comparison is exact and case-sensitive, and the first of several equal names wins. The
// pointer leads into the animations list, so it is good only as long as that list is.
animation* model3D::FindAnimation(const char* wanted) {
    if (!wanted) return nullptr;
    for (uint32_t i = 0; i < animations.count; ++i)
        if (animations[i].name && strcmp(animations[i].name, wanted) == 0) return &animations[i];
    return nullptr;
}

// ---------------------------------------------------------------------------
// The model archive reader

namespace {

const uint32_t kNameBytes = 64;
const uint32_t kEntryBytes = kNameBytes + 4;
// The smallest records: an animation (name, frames, mesh count, three empty
// key lists) and a mesh (two zero counts).
const uint32_t kMinAnimationBytes = kNameBytes + 4 + 4 + 3 * 4;
const uint32_t kMinMeshBytes = 8;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: the bytes
// 68, 0, 0, 0 give 68.
uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

float LoadFloat(const uint8_t* p) {
    uint32_t bits = LoadU32(p);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    memcpy(&f, &bits, sizeof(f));
    return f;
}

// The name stored in a 64-byte field: up to its NUL, never into byte 63,
// which carries the box flag.
void FieldName(const uint8_t* field, char* out) {
    // At most 63 bytes are taken, so out needs 64 to hold the terminator as well.
    size_t n = 0;
    while (n < kNameBytes - 1 && field[n]) ++n;
    memcpy(out, field, n);
    out[n] = 0;
}

}  // namespace

QXRReader::QXRReader(ByteSource& source)
    : source_(source), position_(0), modelOffset_(0), hasBox_(false), found_(false), error_() {}

// Returns false so that a check can report and leave in one statement. A message too long for
// error_ is cut, and a later failure replaces an earlier one.
bool QXRReader::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(error_, sizeof(error_), format, args);
    va_end(args);
    return false;
}

// The position moves only after a successful read, so the message names the place where the failed
// read began.
bool QXRReader::Bytes(void* buffer, uint32_t n) {
    if (!source_.ReadAt(position_, buffer, n)) return Fail("read of %u bytes at %u is outside the archive", n, position_);
    position_ += n;
    return true;
}

bool QXRReader::U32(uint32_t& value) {
    uint8_t raw[4];
    if (!Bytes(raw, 4)) return false;
    value = LoadU32(raw);
    return true;
}

// n * 4 is a 32-bit product; callers with a count from the archive run Fits first, which keeps it
// from wrapping.
bool QXRReader::Floats(float* values, uint32_t n) {
    std::vector<uint8_t> raw(static_cast<size_t>(n) * 4);
    if (!Bytes(raw.data(), n * 4)) return false;
    for (uint32_t i = 0; i < n; ++i) values[i] = LoadFloat(&raw[static_cast<size_t>(i) * 4]);
    return true;
}

// Called before a list is allocated, so a damaged count is refused instead of requesting that much
// memory. The product is taken in 64 bits: 2^30 records of 16 bytes would wrap to 0 in 32 bits and
// seem to fit.
bool QXRReader::Fits(uint32_t count, uint32_t size, const char* what) {
    uint64_t left = position_ <= source_.Length() ? source_.Length() - position_ : 0;
    if (static_cast<uint64_t>(count) * size > left)
        return Fail("%u %s at %u do not fit in the archive", count, what, position_);
    return true;
}

bool QXRReader::FindModel(const char* name) {
    // Cleared first, so that after a failed search ReadModel refuses to run instead of using the
    // offset of an earlier model.
    found_ = false;
    if (!name) return Fail("no model name");
    const uint32_t length = source_.Length();
    // Eight bytes are the least possible: an entry count of 0 and the trailer.
    if (length < 8) return Fail("archive of %u bytes is too short", length);
    position_ = length - 4;
    uint32_t directory = 0;
    if (!U32(directory)) return false;
    // Leaves room for the entry count ahead of the trailer. In an archive of 100 bytes the
    // directory may start at 92 at most: its count fills 92 to 95 and the trailer 96 to 99. The
    // subtraction in the next check therefore cannot go below zero.
    if (directory > length - 8) return Fail("directory offset %u is outside the archive", directory);
    position_ = directory;
    uint32_t entries = 0;
    if (!U32(entries)) return false;
    // The directory lies before the trailer.
    if (static_cast<uint64_t>(entries) * kEntryBytes > static_cast<uint64_t>(length - 4) - position_)
        return Fail("%u directory entries do not fit in the archive", entries);
    std::vector<uint8_t> table(static_cast<size_t>(entries) * kEntryBytes);
    if (entries && !Bytes(table.data(), entries * kEntryBytes)) return false;
    char entryName[kNameBytes];
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = &table[static_cast<size_t>(i) * kEntryBytes];
        FieldName(entry, entryName);
        if (strcmp(entryName, name) != 0) continue;
        modelOffset_ = LoadU32(entry + kNameBytes);
        hasBox_ = entry[kNameBytes - 1] == '#';
        // Only the start is checked here; the reads in ReadModel check their own extent.
        if (modelOffset_ >= length) return Fail("model <%s> offset %u is outside the archive", name, modelOffset_);
        found_ = true;
        return true;
    }
    return Fail("no model <%s> in the archive", name);
}

// An empty list is valid and means that the step is left out when drawing. All values are read
// before keys is allocated; key 2 then takes floats 6, 7 and 8.
bool QXRReader::ReadKeys(array<vertex>& keys, const char* what) {
    uint32_t n = 0;
    if (!U32(n) || !Fits(n, 12, what)) return false;
    std::vector<float> values(static_cast<size_t>(n) * 3);
    if (n && !Floats(values.data(), n * 3)) return false;
    keys.New(n);
    for (uint32_t i = 0; i < n; ++i) keys[i] = vertex(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]);
    return true;
}

bool QXRReader::ReadRotations(array<rotation>& keys) {
    uint32_t n = 0;
    if (!U32(n) || !Fits(n, 16, "rotations")) return false;
    std::vector<float> values(static_cast<size_t>(n) * 4);
    if (n && !Floats(values.data(), n * 4)) return false;
    keys.New(n);
    for (uint32_t i = 0; i < n; ++i)
        keys[i] = rotation(values[i * 4], vertex(values[i * 4 + 1], values[i * 4 + 2], values[i * 4 + 3]));
    return true;
}

// A failure can leave anim partly filled; its destructor can still release it, because lists are
// marked as owned as soon as they exist.
bool QXRReader::ReadAnimation(animation& anim) {
    uint8_t field[kNameBytes];
    if (!Bytes(field, kNameBytes)) return false;
    char name[kNameBytes];
    FieldName(field, name);
    strcopy(anim.name, name);
    uint32_t meshCount = 0;
    // The frame count is not compared with the mesh count. If it is larger, MeshAt repeats the
    // last mesh for the remaining frames.
    if (!U32(anim.frames) || !U32(meshCount) || !Fits(meshCount, kMinMeshBytes, "meshes")) return false;
    anim.meshes.New(meshCount);

    // A list of mesh m, its vertices or its texture coordinates: n points of
    // `dims` floats, then faces of three 16-bit indices into them, expanded
    // into 3 x faces entries that the mesh owns; `points` and `index` name
    // them in the messages.
    auto readFaces = [&](uint32_t m, uint32_t n, uint32_t dims, const char* points, const char* index, auto point,
                         auto*& list, unsigned owned, uint32_t& count) {
        using Point = std::remove_pointer_t<std::remove_reference_t<decltype(list)>>;
        if (!Fits(n, dims * 4, points)) return false;
        std::vector<float> values(static_cast<size_t>(n) * dims);
        if (!Floats(values.data(), n * dims)) return false;
        uint32_t faces = 0;
        // Six bytes a face are three 16-bit indices. Once the faces fit, faces * 6 and faces * 3
        // cannot wrap either.
        if (!U32(faces) || !Fits(faces, 6, "faces")) return false;
        std::vector<uint8_t> raw(static_cast<size_t>(faces) * 6);
        if (faces && !Bytes(raw.data(), faces * 6)) return false;
        list = faces ? new Point[static_cast<size_t>(faces) * 3] : nullptr;
        // Set before the indices are checked, so a bad index that ends the read halfway does not
        // leak the new list.
        anim.meshes[m].ownership |= owned;
        for (uint32_t k = 0; k < faces * 3; ++k) {
            uint16_t i = LoadU16(&raw[static_cast<size_t>(k) * 2]);
            if (i >= n)
                return Fail("animation <%s> mesh %u: %s index %u of %u", name, m, index, static_cast<unsigned>(i), n);
            // Faces (0, 1, 2) and (2, 1, 3) become six entries, with points 1 and 2 stored twice.
            // With three floats a point, index 3 starts at values[9].
            list[k] = point(&values[i * dims]);
        }
        count = faces * 3;
        return true;
    };

    // The lists a mesh may share with the one before it, and their lengths.
    vertex* sharedVertices = nullptr;
    // These survive from one mesh to the next, along with their counts. If meshes 1 and 2 both
    // have v = 0, both point at the vertices of mesh 0.
    vertex2D* sharedCoords = nullptr;
    uint32_t vertexCount = 0, coordCount = 0;
    for (uint32_t m = 0; m < meshCount; ++m) {
        mesh& out = anim.meshes[m];
        out.primitive = MESH_TRIANGLES;

        uint32_t v = 0;
        if (!U32(v)) return false;
        if (v > 0) {
            auto point = [](const float* p) { return vertex(p[0], p[1], p[2]); };
            if (!readFaces(m, v, 3, "vertices", "vertex", point, out.vertices, MESH_OWNS_VERTICES, vertexCount))
                return false;
            sharedVertices = out.vertices;
        } else if (m == 0) {
            return Fail("animation <%s>: its first mesh has no vertices to share", name);
        } else {
            // No ownership bit is set for a shared list; with one, two meshes would delete the
            // same memory.
            out.vertices = sharedVertices;
        }

        uint32_t t = 0;
        if (!U32(t)) return false;
        if (t > 0) {
            auto point = [](const float* p) { return vertex2D(p[0], p[1]); };
            if (!readFaces(m, t, 2, "texture coordinates", "coordinate", point, out.coords, MESH_OWNS_COORDS,
                           coordCount))
                return false;
            sharedCoords = out.coords;
        } else if (m == 0) {
            return Fail("animation <%s>: its first mesh has no texture coordinates to share", name);
        } else {
            out.coords = sharedCoords;
        }
        // Lists of different lengths: draw only what both hold.
        out.count = vertexCount < coordCount ? vertexCount : coordCount;
        // With no spare room, AddVertex ignores calls on a loaded mesh and cannot write past its
        // lists or into shared ones.
        out.capacity = out.count;
    }
    // The three lists follow one another in the archive without offsets, so they must be read in
    // exactly this order.
    return ReadKeys(anim.translations, "translations") && ReadRotations(anim.rotations) &&
           ReadKeys(anim.scales, "scales");
}

bool QXRReader::ReadModel(model3D& model) {
    if (!found_) return Fail("no model found");
    position_ = modelOffset_;
    if (hasBox_) {
        float corners[6];
        if (!Floats(corners, 6)) return false;
        // Handed to the model at once, so its destructor frees the box if a later read fails.
        model.box = new area(vertex(corners[0], corners[1], corners[2]), vertex(corners[3], corners[4], corners[5]));
    }
    uint32_t count = 0;
    if (!U32(count) || !Fits(count, kMinAnimationBytes, "animations")) return false;
    model.animations.New(count);
    // Animations have no offsets of their own: the next one starts where the last one ended, so
    // the first failure has to end the loop.
    for (uint32_t a = 0; a < count; ++a)
        if (!ReadAnimation(model.animations[a])) return false;
    return true;
}

// The caller owns the returned model and must delete it. Null data counts as an empty archive and
// fails in FindModel; error is written only on failure.
model3D* ReadQXRModel(const uint8_t* data, size_t size, const char* name, char* error, size_t errorSize) {
    MemorySource source(data, data ? size : 0);
    QXRReader reader(source);
    model3D* model = nullptr;
    if (reader.FindModel(name)) {
        model = new model3D();
        if (!reader.ReadModel(*model)) {
            delete model;
            model = nullptr;
        }
    }
    if (!model && error && errorSize) snprintf(error, errorSize, "%s", reader.Error());
    return model;
}

resnode* Resource::LoadQXR(const char* label, const char* model) {
    if (!label || !model) return nullptr;
    unsigned long id = FILESYS.GetFileId(label);
    FileHandle* handle = id ? FILESYS.Open(id) : nullptr;
    const char* path = id ? FILESYS.GetPath(id) : nullptr;
    // The messages below need some name even when the label has no path.
    if (!path) path = label;
    if (!handle) {
        snprintf(error, sizeof(error), "%s", FILESYS.error);
        faults::Tell("Model", path, "not loaded", id ? FILESYS.OpenFault() : "not in the file table");
        return nullptr;
    }
    FileSource source(handle);
    QXRReader reader(source);
    model3D* result = nullptr;
    // The resource is created only once the name is found, so a missing model leaves no entry to
    // take back.
    if (reader.FindModel(model)) {
        char key[1024];
        snprintf(key, sizeof(key), "%s|%s", label, model);
        result = static_cast<model3D*>(New(key, RES_MODEL));
        if (result && !reader.ReadModel(*result)) {
            // Undoes New through the resource manager's own Delete rather than a plain delete.
            Delete(result);
            result = nullptr;
        }
    }
    // When New itself gives null the reader has no message, and error keeps what it held.
    if (!result && reader.Error()[0]) {
        snprintf(error, sizeof(error), "<%s|%s>: %s", label, model, reader.Error());
        faults::Tell("Model", path, "not loaded", reader.Error());
    }
    // Reached on success and failure alike once the file is open. The lists were copied out, so
    // the model does not need the file any more.
    FILESYS.Close(handle);
    return result;
}
