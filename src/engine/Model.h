// Models of the model archive: named animations, each a sequence of frames
// with a triangle mesh and a translation, rotation and scale per frame. The
// same mesh class serves the glyph quads of the fonts and the quads that
// controls build themselves.
//
// Model archive layout (little-endian, offsets from the start of the file):
//   trailer    last 4 bytes: u32 offset of the directory
//   directory  u32 n, then n entries of 68 bytes: name[64] (NUL-terminated;
//              byte 63 is '#' when the model begins with a box), u32 offset
//   model      [box: 6 floats min x,y,z, max x,y,z], u32 animation count,
//              the animations
//   animation  name[64], u32 frames, u32 mesh count, the meshes, then
//              u32 + translations (3 floats), u32 + rotations (angle in
//              degrees, axis: 4 floats), u32 + scales (3 floats)
//   mesh       u32 v; if v > 0: v vertices (3 floats), u32 f, f faces (3 u16
//              each). u32 t; if t > 0: t coordinates (2 floats), u32 g, g
//              faces (3 u16 each). v = 0 or t = 0 shares the previous mesh's
//              list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/files/Filesys.h"
#include "engine/Res.h"
#include "engine/Types.h"

// Primitives a mesh is drawn as (draw::kTriangles, draw::kQuads).
enum { MESH_TRIANGLES = 4, MESH_QUADS = 7 };

// Ownership bits of a mesh's lists.
enum { MESH_OWNS_COORDS = 1, MESH_OWNS_VERTICES = 2 };

class mesh {
public:
    tex2D* texture;      // default texture, used when drawing without one
    vertex2D* coords;    // one per drawn vertex
    vertex* vertices;    // drawn vertices, already expanded from the faces
    uint32_t count;      // drawn vertices
    int32_t primitive;   // MESH_TRIANGLES or MESH_QUADS
    uint32_t ownership;  // MESH_OWNS_* bits; shared lists are not owned
    uint32_t capacity;   // room given by Init (AddVertex stops there)

    mesh();
    ~mesh();
    mesh(const mesh&) = delete;
    mesh& operator=(const mesh&) = delete;

    // Frees any previous lists, then allocates zeroed room for 3n vertices
    // (triangles), 4n (quads) or n (anything else), owned; count 0.
    void Init(unsigned n, unsigned primitive, tex2D* texture);
    // Stores the vertex and coordinate at position count; count + 1.
    // Ignored once the room given by Init is full.
    void AddVertex(vertex& v, vertex2D& uv);
    // Draws the mesh with the given texture, else its own; nothing without
    // either. The texture matrix scales the coordinates by the texture's u, v.
    // A texture without alpha (3 bytes a pixel) under an opaque colour is
    // drawn with blending and alpha test off, both switched on again after.
    void Draw(tex2D* texture = nullptr);
    // Frees the owned lists; the mesh is empty again.
    void Clear();
};

class animation {
public:
    char* name;                  // owned
    array<mesh> meshes;          // one per frame
    array<vertex> translations;
    array<rotation> rotations;
    array<vertex> scales;
    uint32_t frames;

    animation();
    ~animation();
    animation(const animation&) = delete;
    animation& operator=(const animation&) = delete;

    // The frame count, at least 1.
    unsigned FrameCount() const { return frames ? frames : 1; }

    // The keys of a frame, each clamped to the last entry of its list; null
    // when the list is empty (the key is then not applied).
    mesh* MeshAt(unsigned frame);
    const vertex* TranslationAt(unsigned frame) const;
    const rotation* RotationAt(unsigned frame) const;
    const vertex* ScaleAt(unsigned frame) const;

    // Where frame `frame` puts a model vertex x: T + R·S·(x + p) - p (keys
    // that are missing leave their step out).
    vertex Transform(unsigned frame, const vertex& x, const vertex& pivot) const;

    // Draws frame `frame` in the current modelview matrix: translate T,
    // rotate R and scale S about -pivot, then the frame's mesh.
    void Draw(unsigned frame, tex2D* texture, vertex pivot);
};

struct model3D : resnode {
    area* box;                    // owned; null when the archive gives none
    array<animation> animations;

    model3D();
    ~model3D() override;

    animation* FindAnimation(const char* name);
};

// The model archive reader. Counts, offsets and indices are all checked
// against the archive: a damaged archive gives false with a message, never a
// read outside the file or outside a list.
class QXRReader {
public:
    explicit QXRReader(ByteSource& source);

    // Reads the directory and finds the first entry named exactly `name`.
    bool FindModel(const char* name);
    // Reads the model found by FindModel into an empty model3D.
    bool ReadModel(model3D& model);

    const char* Error() const { return error_; }

private:
    bool Fail(const char* format, ...);
    bool U32(uint32_t& value);
    bool Floats(float* values, uint32_t n);
    bool Bytes(void* buffer, uint32_t n);
    // Enough bytes left for count records of size bytes each.
    bool Fits(uint32_t count, uint32_t size, const char* what);
    bool ReadAnimation(animation& anim);
    bool ReadKeys(array<vertex>& keys, const char* what);
    bool ReadRotations(array<rotation>& keys);

    ByteSource& source_;
    uint32_t position_;
    uint32_t modelOffset_;
    bool hasBox_;
    bool found_;
    char error_[256];
};

// Reads one model out of archive bytes in memory into a new model3D that no
// resource list holds (the fuzz target and tests use it). Null, with the
// reason in error when given, on failure.
model3D* ReadQXRModel(const uint8_t* data, size_t size, const char* name, char* error = nullptr,
                      size_t errorSize = 0);
