// Model archive writer: named models of named animations, each animation a
// run of frames with triangle meshes and translation, rotation and scale
// keys, in the layout the engine's model archive reader takes (see
// src/engine/Model.h). Also the small geometry the data set is built from:
// quads and boxes with texture regions, and key runs for simple animations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/dataset.h"

namespace datagen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() {}
    Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
};

struct Vec2 {
    float u = 0, v = 0;
    Vec2() {}
    Vec2(float au, float av) : u(au), v(av) {}
};

struct Face {
    uint16_t a = 0, b = 0, c = 0;
    Face() {}
    Face(uint16_t x, uint16_t y, uint16_t z) : a(x), b(y), c(z) {}
};

struct Rot {
    float angle = 0;  // degrees
    Vec3 axis;
    Rot() {}
    Rot(float a, const Vec3& ax) : angle(a), axis(ax) {}
};

// A mesh: vertices with their faces, texture coordinates with theirs. An
// empty vertex (or coordinate) list shares the previous mesh's.
struct QxrMesh {
    std::vector<Vec3> vertices;
    std::vector<Face> faces;
    std::vector<Vec2> coords;
    std::vector<Face> coordFaces;
};

struct QxrAnimation {
    std::string name;
    uint32_t frames = 1;
    std::vector<QxrMesh> meshes;
    std::vector<Vec3> translations;
    std::vector<Rot> rotations;
    std::vector<Vec3> scales;
};

struct QxrModel {
    std::string name;  // at most 62 characters
    bool hasBox = false;
    Vec3 boxMin, boxMax;
    std::vector<QxrAnimation> animations;
};

// Where MakeQXR put things, for tests that damage an archive on purpose.
struct QxrLayout {
    std::vector<uint32_t> modelOffsets;
    uint32_t directoryOffset = 0;
};

// The archive: the models one after another from offset 0, the directory,
// the trailer. Empty when a name does not fit its 64-byte field (a model
// name with a box holds at most 62 characters, others and animation names
// 63).
Bytes MakeQXR(const std::vector<QxrModel>& models, QxrLayout* layout = nullptr);

// A texture region, as fractions of the image (v from the top).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    UvRect() {}
    UvRect(float a, float b, float c, float d) : u0(a), v0(b), u1(c), v1(d) {}
};

// A quad facing the viewer (+z) from (x0, y0) to (x1, y1) at depth z,
// counter-clockwise, the region's top on the quad's top.
QxrMesh QuadMesh(float x0, float y0, float x1, float y1, float z, const UvRect& uv = UvRect());
// A box between two corners, every side showing the whole region.
QxrMesh BoxMesh(const Vec3& min, const Vec3& max, const UvRect& uv = UvRect());
// One mesh holding both meshes' triangles.
QxrMesh Merge(const QxrMesh& a, const QxrMesh& b);

// A one-frame animation: the mesh at rest (no move, no turn, scale 1).
QxrAnimation StillAnimation(const std::string& name, const QxrMesh& mesh);
// An animation of one mesh whose uniform scale runs from `from` to `to`
// over `frames` frames (both ends included).
QxrAnimation ScaleAnimation(const std::string& name, const QxrMesh& mesh, uint32_t frames, float from, float to);
// An animation of one mesh turning about an axis from `from` to `to`
// degrees over `frames` frames.
QxrAnimation TurnAnimation(const std::string& name, const QxrMesh& mesh, uint32_t frames, const Vec3& axis, float from,
                           float to);

}  // namespace datagen
