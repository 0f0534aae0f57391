// The contestants: one skeleton, the gesture and idle animations, the skins
// of every body part for both sexes and their textures, written with the
// character system's own math. Stylised low-poly people: a rounded trunk
// with arms and legs, a big friendly head with a painted face, hair, facial
// hair and glasses as separate skins. The model faces -z (the contestant
// view turns it to face the viewer), y is up, feet at y = -1.
//
// Animations pose the spine, neck, head and legs from joint-angle curves
// and the arms from hand paths in the chest's frame (a two-bone solve gives
// the shoulder and elbow), then forward kinematics gives every bone's pose.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "charsys/SkMath.h"
#include "datagen/dataset.h"
#include "datagen/element_writer.h"
#include "datagen/png_writer.h"

namespace datagen {

namespace {

const float kPi = 3.14159265f;

// ---------------------------------------------------------------------------
// Small vector helpers on the character system's types.

t_float3 V(float x, float y, float z) { return t_float3{x, y, z}; }
// These operators exist because the bone, mesh and arm code below works on t_float3 throughout;
// the scalar stands on the right, so a scaled vector is written v * k.
t_float3 operator+(const t_float3& a, const t_float3& b) { return V(a.x + b.x, a.y + b.y, a.z + b.z); }
t_float3 operator-(const t_float3& a, const t_float3& b) { return V(a.x - b.x, a.y - b.y, a.z - b.z); }
t_float3 operator*(const t_float3& a, float k) { return V(a.x * k, a.y * k, a.z * k); }
float Dot(const t_float3& a, const t_float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
t_float3 Cross(const t_float3& a, const t_float3& b) {
    return V(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Scales a vector to length 1. A vector shorter than 1e-8 has no direction to keep, so the result
// is straight up (0, 1, 0) instead of a division by zero. Tube, Solve and Arc rely on getting a
// usable direction back in that case.
t_float3 Unit(t_float3 v) {
    float m = gVectMagnitude(v);
    return m > 1e-8f ? v * (1.0f / m) : V(0, 1, 0);
}
t_float3 Lerp(const t_float3& a, const t_float3& b, float t) { return a + (b - a) * t; }

const t_quat kIdentity = {0, 0, 0, 1};

// The axis must already have length 1, since its components go straight into the quaternion, which
// stores the sine and cosine of half the angle.
t_quat AxisAngle(const t_float3& axis, float angle) {
    float s = sinf(angle / 2);
    return t_quat{axis.x * s, axis.y * s, axis.z * s, cosf(angle / 2)};
}

// Turns about x (pitch, + leans forward towards -z), then y (yaw), then z
// (roll), in the joint's parent frame.
t_quat Euler(float pitch, float yaw, float roll) {
    // The minus on pitch is what makes a positive value lean towards -z, the way the model faces.
    // In gMultQuat the right-hand factor acts first, so x is applied before y and y before z;
    // Solve depends on the same order when it puts a local turn to the right of its parent's.
    t_quat qx = AxisAngle(V(1, 0, 0), -pitch), qy = AxisAngle(V(0, 1, 0), yaw), qz = AxisAngle(V(0, 0, 1), roll);
    return gMultQuat(qz, gMultQuat(qy, qx));
}

// The shortest turn carrying unit vector a onto unit vector b.
t_quat Arc(const t_float3& a, const t_float3& b) {
    float d = Dot(a, b);
    // Nearly parallel and nearly opposite vectors are handled apart because their cross product is
    // close to zero and gives no axis. The two tests also keep d strictly between -1 and 1, where
    // acosf is defined.
    if (d > 0.999999f) return kIdentity;
    if (d < -0.999999f) {
        // For a half turn any axis at right angles to a will do. Crossing with x finds one, unless
        // a itself lies close to x, in which case y is used.
        t_float3 axis = Unit(Cross(a, fabsf(a.x) < 0.9f ? V(1, 0, 0) : V(0, 1, 0)));
        return AxisAngle(axis, kPi);
    }
    return AxisAngle(Unit(Cross(a, b)), acosf(d));
}

// Clamps t to 0..1 and eases it with a curve that is flat at both ends, so motions and weights
// start and stop without a jerk. 0.25 gives 0.156, 0.5 gives 0.5, and anything past 1 stays at 1.
float Smooth(float t) {
    t = std::min(1.0f, std::max(0.0f, t));
    return t * t * (3 - 2 * t);
}

// 0 at both ends of a gesture, 1 in the middle, with ramps of `ramp` seconds.
float Envelope(float t, float duration, float ramp) {
    // With a duration of 2 s and a ramp of 0.3 s the result is 0 at t = 0, 0.5 at 0.15, 1 from 0.3
    // to 1.7, and 0 again at 2. The ramp must be above zero, and at most half the duration for the
    // middle to reach 1.
    return Smooth(t / ramp) * Smooth((duration - t) / ramp);
}

// ---------------------------------------------------------------------------
// The skeleton.

enum Bone {
    // A parent must come before its children, because Solve walks the bones once in this order and
    // reads the parent's finished pose. The values also index kParent and the joint table and are
    // written out as bone numbers, so a new bone means changing those tables too.
    HIPS, SPINE, CHEST, NECK, HEAD,
    L_SHOULDER, L_UPPERARM, L_FOREARM, L_HAND,
    R_SHOULDER, R_UPPERARM, R_FOREARM, R_HAND,
    L_THIGH, L_SHIN, L_FOOT,
    R_THIGH, R_SHIN, R_FOOT,
    BONE_COUNT
};

// The parent of each bone, in enum order; -1 marks the hips as the root. WriteCharacters turns the
// -1 into 0xffff and builds the child lists from this table.
const int kParent[BONE_COUNT] = {-1, HIPS, SPINE, CHEST, NECK, CHEST, L_SHOULDER, L_UPPERARM, L_FOREARM,
                                 CHEST, R_SHOULDER, R_UPPERARM, R_FOREARM, HIPS, L_THIGH, L_SHIN,
                                 HIPS, R_THIGH, R_SHIN};

// Joint positions of the bind pose (arms hanging). The character's right
// is +x (it faces -z).
t_float3 Joint(int bone) {
    // Rows follow the enum: trunk, left arm, right arm, left leg, right leg, with left and right
    // mirrored in x. Positions are in model space, not relative to the parent. Bone lengths come
    // from their differences, so moving an elbow here also changes how far Solve lets the arm
    // reach: the upper arm is about 0.271 long and the forearm 0.231.
    static const t_float3 kRight[BONE_COUNT] = {
        {0, 0.0f, 0},      {0, 0.15f, 0},      {0, 0.35f, 0},      {0, 0.57f, 0},       {0, 0.66f, 0},
        {-0.04f, 0.53f, 0}, {-0.19f, 0.52f, 0}, {-0.215f, 0.25f, 0}, {-0.235f, 0.02f, 0},
        {0.04f, 0.53f, 0},  {0.19f, 0.52f, 0},  {0.215f, 0.25f, 0},  {0.235f, 0.02f, 0},
        {-0.09f, -0.05f, 0}, {-0.1f, -0.5f, 0}, {-0.1f, -0.92f, 0},
        {0.09f, -0.05f, 0},  {0.1f, -0.5f, 0},  {0.1f, -0.92f, 0}};
    return kRight[bone];
}

// ---------------------------------------------------------------------------
// Meshes.

struct Vertex {
    // Position and unit normal, both in the bind pose.
    t_float3 p, n;
    float u, v;
    // The bones that move this vertex, as the shape's Binding gave them for its position; the
    // weights should add up to 1.
    std::vector<SkinLink> links;
};

// A rectangle of a texture, in texture fractions (v = 0 is the top row).
struct UvRect {
    // The corners may be given in reverse to flip the picture: the trunk uses v0 = 0.62 and v1 = 0
    // so that its path, which climbs from the pelvis, runs up the texture.
    float u0, v0, u1, v1;
};

// Collects simple shapes into one skin. A shape appends its own vertices, binds them to bones by
// position, then adds triangles that refer to them by index. Shapes aren't welded to one another:
// they overlap, and matching positions and weights are what keep their joins closed when the bones
// move.
class Mesh {
public:
    // Weights of a point: which bones move it, and how much.
    typedef std::function<std::vector<SkinLink>(const t_float3&)> Binding;

    // Ties a whole shape to one bone, for parts that must not bend, such as the head, hair, hands
    // and shoes.
    static Binding Rigid(uint16_t bone) {
        return [bone](const t_float3&) { return std::vector<SkinLink>{{bone, 1.0f}}; };
    }
    // Blends two bones along y between y0 (all a) and y1 (all b).
    static Binding AlongY(uint16_t a, uint16_t b, float y0, float y1) {
        // The values are captured by copy because the binding is called after this function has
        // returned. A share of a thousandth or less is dropped, leaving one link. With the neck's
        // limits 0.6 and 0.68, a point at 0.64 is shared half and half. y0 and y1 must differ.
        return [=](const t_float3& p) {
            float t = Smooth((p.y - y0) / (y1 - y0));
            if (t <= 0.001f) return std::vector<SkinLink>{{a, 1.0f}};
            if (t >= 0.999f) return std::vector<SkinLink>{{b, 1.0f}};
            return std::vector<SkinLink>{{a, 1 - t}, {b, t}};
        };
    }

    // An ellipsoid, or part of it: longitude phi from phi0 to phi1 (0 at
    // the front, -z, growing towards +x), latitude from theta0 (0 at the
    // top) to the column's limit thetaMax(phi).
    void Ellipsoid(const t_float3& c, const t_float3& r, int columns, int rows, float phi0, float phi1, float theta0,
                   const std::function<float(float)>& thetaMax, const UvRect& uv, const Binding& bind) {
        // The index of this shape's first vertex, since the mesh may already hold other shapes. A
        // full turn has its first and last column in the same place, kept apart so that u can be 0
        // on one and 1 on the other.
        uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i <= columns; ++i) {
            float phi = phi0 + (phi1 - phi0) * i / columns;
            // The lower edge is asked for once per column, which lets a hairline sit high over the
            // forehead and low at the neck.
            float limit = thetaMax(phi);
            for (int j = 0; j <= rows; ++j) {
                float theta = theta0 + (limit - theta0) * j / rows;
                t_float3 d = V(sinf(theta) * sinf(phi), cosf(theta), -sinf(theta) * cosf(phi));
                t_float3 p = c + V(d.x * r.x, d.y * r.y, d.z * r.z);
                // On a stretched ellipsoid the surface normal isn't the direction from the centre,
                // so each component is divided by its radius. None of the radii may therefore be
                // zero.
                t_float3 n = Unit(V(d.x / r.x, d.y / r.y, d.z / r.z));
                // Texture coordinates come from the absolute angles, not from the part being
                // drawn, so a partial shell shows the same piece of texture that a whole ellipsoid
                // would have there. The front, phi = 0, falls on u = 0.5.
                float u = uv.u0 + (uv.u1 - uv.u0) * (0.5f + phi / (2 * kPi));
                float v = uv.v0 + (uv.v1 - uv.v0) * (theta / kPi);
                Add(p, n, u, v, bind);
            }
        }
        // Where theta is 0 the columns meet in one point, so one triangle of each top cell has no
        // area; Triangle leaves it out.
        Grid(first, columns, rows);
    }
    // The radii may differ per axis, so the head, the hands and the nose are made with this as
    // well.
    void Sphere(const t_float3& c, const t_float3& r, int columns, int rows, const UvRect& uv, const Binding& bind) {
        Ellipsoid(c, r, columns, rows, -kPi, kPi, 0, [](float) { return kPi; }, uv, bind);
    }

    // A tube through the points of a path (rings of `sides` vertices), each
    // ring with its own radii (x across, z front to back); u runs around,
    // v along the path.
    void Tube(const std::vector<t_float3>& path, const std::vector<t_float3>& radii, int sides, const UvRect& uv,
              const Binding& bind, bool capStart = false, bool capEnd = false) {
        uint32_t first = static_cast<uint32_t>(vertices_.size());
        size_t rings = path.size();
        for (size_t k = 0; k < rings; ++k) {
            // A ring looks towards the next point of the path and the last ring back along its
            // final stretch. The path therefore needs at least two points, and radii needs one
            // entry per point.
            t_float3 along = Unit(k + 1 < rings ? path[k + 1] - path[k] : path[k] - path[k - 1]);
            // The ring's across axis is taken at right angles to both the path and -z, which puts
            // the front at -z whether a vertical path runs up or down. The across axis itself
            // changes sign: it is +x for the trunk, which runs up, and about -x for the arms and
            // legs, which run down.
            t_float3 side = Unit(Cross(V(0, 0, -1), along));
            // A path that runs almost along z would leave the cross product above close to zero,
            // so such a ring is set up from y instead.
            if (fabsf(Dot(along, V(0, 0, 1))) > 0.9f) side = Unit(Cross(V(0, 1, 0), along));
            t_float3 front = Unit(Cross(along, side));
            for (int i = 0; i <= sides; ++i) {
                float a = 2 * kPi * i / sides - kPi;  // the front at u = 0.5
                t_float3 dir = side * (sinf(a) * radii[k].x) + front * (cosf(a) * radii[k].z);
                // As on the ellipsoid, dividing by the radii gives the true normal of a flattened
                // ring. The x and z radii must not be zero; the y component isn't read, and
                // callers pass 0.
                t_float3 n = Unit(side * (sinf(a) / radii[k].x) + front * (cosf(a) / radii[k].z));
                float u = uv.u0 + (uv.u1 - uv.u0) * i / sides;
                // v advances evenly from ring to ring, not by distance, so a texture is stretched
                // where the rings are further apart.
                float v = uv.v0 + (uv.v1 - uv.v0) * k / (rings - 1);
                Add(path[k] + dir, n, u, v, bind);
            }
        }
        // Here the rings are the grid's columns and the points around a ring its rows, matching
        // the order in which they were added.
        Grid(first, static_cast<int>(rings) - 1, sides);
        // The lid's normal points away from the rest of the tube, which Triangle needs in order to
        // turn its triangles outwards. Tubes whose ends are hidden inside another shape are left
        // open.
        if (capStart) Cap(first, sides, path[0], Unit(path[0] - path[1]), uv, bind);
        if (capEnd)
            Cap(first + static_cast<uint32_t>((rings - 1) * (sides + 1)), sides, path[rings - 1],
                Unit(path[rings - 1] - path[rings - 2]), uv, bind);
    }

    // A box of half sizes h around c, turned by q.
    void Box(const t_float3& c, const t_float3& h, const t_quat& q, const UvRect& uv, const Binding& bind) {
        // Each face gets four vertices of its own, 24 in all, because corners shared between faces
        // would have to share a normal and the edges would look rounded.
        const t_float3 axes[3] = {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1)};
        const float half[3] = {h.x, h.y, h.z};
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                // The two axes that span the face. For axis 1 (y) they are 2 (z) and 0 (x).
                int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
                t_float3 n = gQuatRotate(q, axes[axis] * static_cast<float>(sign));
                uint32_t first = static_cast<uint32_t>(vertices_.size());
                for (int k = 0; k < 4; ++k) {
                    // The corners go round the face: (-,-), (+,-), (+,+), (-,+). That order is
                    // what lets the triangles 0-1-2 and 0-2-3 cover it without a gap or an
                    // overlap.
                    float s1 = (k == 1 || k == 2) ? 1.0f : -1.0f, s2 = (k >= 2) ? 1.0f : -1.0f;
                    t_float3 local = axes[axis] * (sign * half[axis]) + axes[a1] * (s1 * half[a1]) +
                                     axes[a2] * (s2 * half[a2]);
                    Add(c + gQuatRotate(q, local), n, k == 1 || k == 2 ? uv.u1 : uv.u0, k >= 2 ? uv.v1 : uv.v0, bind);
                }
                // Opposite faces use the same corner order, so one of the two would be wound the
                // wrong way; Triangle compares with the normal and swaps where needed.
                Triangle(first, first + 1, first + 2);
                Triangle(first, first + 2, first + 3);
            }
    }

    // A ring (torus) in the plane through c spanned by x and y axes.
    void Ring(const t_float3& c, float major, float minor, int segments, const UvRect& uv, const Binding& bind) {
        // The ring lies flat to the viewer with its hole along z, as a spectacle rim needs. Major
        // is the distance from the centre to the middle of the wire, minor the wire's own radius.
        uint32_t first = static_cast<uint32_t>(vertices_.size());
        const int around = 6;
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * i / segments;
            t_float3 radial = V(cosf(a), sinf(a), 0);
            for (int j = 0; j <= around; ++j) {
                float b = 2 * kPi * j / around;
                // The normal swings from straight outwards (b = 0) to +z (b at a quarter turn);
                // the same vector, scaled by minor, places the vertex on the wire.
                t_float3 n = radial * cosf(b) + V(0, 0, sinf(b));
                Add(c + radial * major + n * minor, n, uv.u0 + (uv.u1 - uv.u0) * i / segments,
                    uv.v0 + (uv.v1 - uv.v0) * j / around, bind);
            }
        }
        Grid(first, segments, around);
    }

    // Splits the vertices into the parallel arrays of a skin, with two texture numbers per vertex.
    // The texture is given by its label, which must match one that WriteCharacters has put into
    // the set. The mesh itself is left unchanged.
    SkinData Data(const std::string& texture) const {
        SkinData s;
        for (const Vertex& v : vertices_) {
            s.positions.push_back(v.p);
            s.normals.push_back(v.n);
            s.texCoords.push_back(v.u);
            s.texCoords.push_back(v.v);
            s.links.push_back(v.links);
        }
        s.indices = indices_;
        s.texture = texture;
        return s;
    }
    bool Empty() const { return indices_.empty(); }

private:
    // The binding is asked with the final position in the bind pose, so any heights inside a
    // binding are model-space heights.
    void Add(const t_float3& p, const t_float3& n, float u, float v, const Binding& bind) {
        vertices_.push_back(Vertex{p, n, u, v, bind(p)});
    }

    // Two triangles per cell of a (columns + 1) x (rows + 1) vertex grid,
    // column by column; the winding is chosen so that the normals face out.
    void Grid(uint32_t first, int columns, int rows) {
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                // a and b are the same row in neighbouring columns, so they lie rows + 1 apart:
                // with 4 rows, vertex 0 sits beside vertex 5. Columns must have been added one
                // after another, each from its first row to its last.
                uint32_t a = first + i * (rows + 1) + j, b = a + rows + 1;
                Triangle(a, a + 1, b + 1);
                Triangle(a, b + 1, b);
            }
    }

    void Cap(uint32_t ring, int sides, const t_float3& centre, const t_float3& normal, const UvRect& uv,
             const Binding& bind) {
        uint32_t middle = static_cast<uint32_t>(vertices_.size());
        // The lid is a fan around one new vertex in the centre, which takes the middle of the
        // texture rectangle. The rim reuses the tube's vertices with their sideways normals, so
        // the edge is shaded softly, not as a sharp corner.
        Add(centre, normal, (uv.u0 + uv.u1) / 2, (uv.v0 + uv.v1) / 2, bind);
        for (int i = 0; i < sides; ++i) Triangle(middle, ring + i, ring + i + 1);
    }

    // Adds a triangle facing the way its vertices' normals point (counter-
    // clockwise seen from outside); degenerate ones are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The references are taken before the swap below, which exchanges only the index numbers;
        // the vertices stay where they are.
        const Vertex &A = vertices_[a], &B = vertices_[b], &C = vertices_[c];
        t_float3 face = Cross(B.p - A.p, C.p - A.p);
        // The cross product's length is twice the triangle's area, so this drops triangles with no
        // real surface, and with them the case where no facing can be worked out.
        if (gVectMagnitude(face) < 1e-10f) return;
        if (Dot(face, A.n + B.n + C.n) < 0) std::swap(b, c);
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

const UvRect kWhole = {0, 0, 1, 1};

// Body shape per sex: trunk radii at the waist, chest and hips.
struct Build {
    // The first four are half widths of the trunk in metres-like model units; its depth from front
    // to back is set in TorsoMesh. Arm and leg radii are those at the top of the limb and shrink
    // towards the wrist and ankle.
    float shoulder, chest, waist, hips, armRadius, legRadius;
};
// Index 0 is male and 1 female, the same numbering that kSexWord, kSkinPrefix and every sex
// parameter here use.
const Build kBuild[2] = {{0.16f, 0.17f, 0.14f, 0.15f, 0.052f, 0.07f}, {0.14f, 0.15f, 0.115f, 0.16f, 0.045f, 0.068f}};

// Shirt in the upper half of the torso texture, trousers below, shoes in
// the bottom strip.
const UvRect kShirt = {0, 0, 1, 0.48f}, kSleeve = {0, 0.05f, 1, 0.45f}, kTrousers = {0, 0.52f, 1, 0.9f},
             kShoes = {0, 0.93f, 1, 1};

// Builds trunk, sleeves, trousers and shoes as one skin with one texture. The limbs start inside
// the trunk, so no seam has to be matched there; only elbows and knees share weights across a
// joint.
Mesh TorsoMesh(int sex) {
    const Build& b = kBuild[sex];
    Mesh m;
    // The trunk from the pelvis to the shoulders, bending with hips, spine and chest.
    std::vector<t_float3> path, radii;
    const float ys[] = {-0.1f, 0.0f, 0.12f, 0.24f, 0.36f, 0.46f, 0.53f, 0.58f};
    for (float y : ys) {
        path.push_back(V(0, y, 0));
        // The width follows straight lines that meet at the limits, so there are no steps. For a
        // man at y = 0.36 it is 0.14 + 0.03 * 0.16 / 0.26 = 0.158, between waist and chest.
        float r;
        if (y < 0.06f) r = b.hips;
        else if (y < 0.2f) r = b.waist + (b.hips - b.waist) * (0.2f - y) / 0.14f;
        else if (y < 0.46f) r = b.waist + (b.chest - b.waist) * (y - 0.2f) / 0.26f;
        else if (y < 0.53f) r = b.chest + (b.shoulder - b.chest) * (y - 0.46f) / 0.07f;
        else r = b.shoulder - (y - 0.53f) * 1.8f;
        // For the female trunk only the rings at 0.24 and 0.36 fall in this range and are made
        // deeper.
        float depth = (y > 0.2f && y < 0.46f && sex == 1) ? 0.12f : 0.105f;
        // The limits keep the top from closing too far: at y = 0.58 the female width works out at
        // 0.14 - 0.09 = 0.05 and is raised to 0.07.
        radii.push_back(V(std::max(r, 0.07f), 0, std::max(depth * (y > 0.5f ? 0.8f : 1.0f), 0.06f)));
    }
    // The trunk bends in two places. Weight passes from hips to spine between y = -0.02 and 0.08,
    // stays with the spine up to 0.2, then passes to the chest by 0.36. In each zone the two
    // shares add up to 1.
    Mesh::Binding trunk = [](const t_float3& p) {
        if (p.y < 0.08f) {
            float t = Smooth((p.y + 0.02f) / 0.1f);
            if (t <= 0) return std::vector<SkinLink>{{HIPS, 1}};
            return std::vector<SkinLink>{{HIPS, 1 - t}, {SPINE, t}};
        }
        float t = Smooth((p.y - 0.2f) / 0.16f);
        if (t <= 0) return std::vector<SkinLink>{{SPINE, 1}};
        if (t >= 1) return std::vector<SkinLink>{{CHEST, 1}};
        return std::vector<SkinLink>{{SPINE, 1 - t}, {CHEST, t}};
    };
    // v runs from the hips (trousers) up to the collar at the top of the texture.
    m.Tube(path, radii, 14, UvRect{0, 0.62f, 1, 0.0f}, trunk, true, true);
    // A collar ring of the shirt where the neck goes in.
    m.Ellipsoid(V(0, 0.56f, 0), V(0.07f, 0.03f, 0.06f), 10, 3, -kPi, kPi, 0, [](float) { return kPi / 2; },
                UvRect{0, 0, 1, 0.05f}, Mesh::Rigid(CHEST));

    for (int side = -1; side <= 1; side += 2) {
        bool right = side > 0;
        uint16_t upper = right ? R_UPPERARM : L_UPPERARM, fore = right ? R_FOREARM : L_FOREARM;
        uint16_t thigh = right ? R_THIGH : L_THIGH, shin = right ? R_SHIN : L_SHIN, foot = right ? R_FOOT : L_FOOT;
        // Shoulder, elbow and wrist, taken from the skeleton's own joints so that the limbs bend
        // exactly where the bones do.
        t_float3 s = Joint(upper), e = Joint(fore), w = Joint(right ? R_HAND : L_HAND);
        float ar = b.armRadius;
        // Shoulder ball, upper arm and forearm, blended at the elbow.
        m.Sphere(s + V(0, -0.01f, 0), V(ar * 1.25f, ar * 1.25f, ar * 1.25f), 8, 5, kSleeve, Mesh::Rigid(upper));
        m.Tube({s, Lerp(s, e, 0.5f), e}, {V(ar, 0, ar), V(ar * 0.95f, 0, ar * 0.95f), V(ar * 0.85f, 0, ar * 0.85f)},
               8, kSleeve, [=](const t_float3& p) {
                   // The upper half of the arm follows its own bone alone; below the middle the
                   // forearm's share grows to about one half at the elbow.
                   float t = Smooth((s.y - p.y) / (s.y - e.y) * 2 - 1);
                   if (t <= 0) return std::vector<SkinLink>{{upper, 1}};
                   return std::vector<SkinLink>{{upper, 1 - 0.5f * t}, {fore, 0.5f * t}};
               });
        m.Tube({e, Lerp(e, w, 0.5f), w}, {V(ar * 0.85f, 0, ar * 0.85f), V(ar * 0.8f, 0, ar * 0.8f), V(ar * 0.72f, 0, ar * 0.72f)},
               8, kSleeve, [=](const t_float3& p) {
                   // The mirror image of the upper arm: about half and half at the elbow, the
                   // forearm alone from the middle down. Both tubes end there with the same radius
                   // (0.85 of the arm's) and nearly the same weights, so the sleeve stays closed
                   // when the arm bends. Change one and the other must follow.
                   float t = Smooth((p.y - w.y) / (e.y - w.y) * 2 - 1);
                   if (t <= 0) return std::vector<SkinLink>{{fore, 1}};
                   return std::vector<SkinLink>{{fore, 1 - 0.5f * t}, {upper, 0.5f * t}};
               }, false, true);
        // Legs in trousers, shoes.
        t_float3 h = Joint(thigh), k = Joint(shin), a = Joint(foot);
        float lr = b.legRadius;
        // The tube begins 0.03 above the hip joint, at y = -0.02, inside the trunk that reaches
        // down to -0.1, which hides its open top.
        m.Tube({h + V(0, 0.03f, 0), Lerp(h, k, 0.5f), k, Lerp(k, a, 0.5f), a},
               {V(lr, 0, lr), V(lr * 0.92f, 0, lr * 0.92f), V(lr * 0.8f, 0, lr * 0.8f), V(lr * 0.72f, 0, lr * 0.72f),
                V(lr * 0.65f, 0, lr * 0.65f)},
               8, kTrousers, [=](const t_float3& p) {
                   // Only the ring at the knee lies within 0.06 of the joint and is shared
                   // equally; the rings above and below follow a single bone.
                   if (p.y > k.y + 0.06f) return std::vector<SkinLink>{{thigh, 1}};
                   if (p.y < k.y - 0.06f) return std::vector<SkinLink>{{shin, 1}};
                   return std::vector<SkinLink>{{thigh, 0.5f}, {shin, 0.5f}};
               });
        // The centre is at -0.92 - 0.045 = -0.965 and the half height is 0.035, so the sole lies
        // at y = -1, the floor. The shoe is moved towards -z to give it a toe in front of the
        // ankle.
        m.Box(a + V(0, -0.045f, -0.05f), V(0.045f, 0.035f, 0.09f), kIdentity, kShoes, Mesh::Rigid(foot));
    }
    return m;
}

// The 0.9 must agree with HeadTexture, which paints the face above that line and plain skin below
// it. The neck strip starts a little lower, so it stays clear of the face.
const UvRect kFace = {0, 0, 1, 0.9f}, kNeck = {0, 0.92f, 1, 1};

Mesh HeadMesh(int sex) {
    Mesh m;
    // The neck starts inside the collar and ends inside the head, whose lowest point is 0.84 -
    // 0.19 = 0.65, so both open ends are hidden. The weights pass from neck to head between 0.6
    // and 0.68, which lets the head nod without tearing away.
    m.Tube({V(0, 0.54f, 0), V(0, 0.62f, 0), V(0, 0.7f, 0)},
           {V(0.055f, 0, 0.05f), V(0.052f, 0, 0.048f), V(0.05f, 0, 0.046f)}, 8, kNeck,
           Mesh::AlongY(NECK, HEAD, 0.6f, 0.68f));
    // GlassesMesh repeats these two widths to place its side pieces; change them together. The
    // hair shells also have to stay wider than this.
    float w = sex ? 0.165f : 0.175f;
    // The front of the sphere lands on u = 0.5, which is why HeadTexture places the eyes and mouth
    // around that value.
    m.Sphere(V(0, 0.84f, 0), V(w, 0.19f, 0.17f), 18, 12, kFace, Mesh::Rigid(HEAD));
    // Nose and ears, painted with the skin's plain tone from the neck strip.
    m.Sphere(V(0, 0.81f, -0.17f), V(0.025f, 0.03f, 0.03f), 6, 4, kNeck, Mesh::Rigid(HEAD));
    for (int side = -1; side <= 1; side += 2)
        m.Sphere(V(side * (w + 0.005f), 0.83f, 0.01f), V(0.02f, 0.04f, 0.03f), 6, 4, kNeck, Mesh::Rigid(HEAD));
    return m;
}

Mesh HandsMesh() {
    Mesh m;
    for (int side = -1; side <= 1; side += 2) {
        uint16_t hand = side > 0 ? R_HAND : L_HAND;
        t_float3 w = Joint(hand);
        // A flattened ball hangs below the wrist for the hand, and a smaller one sits in front of
        // it and slightly towards the body. Both follow the hand bone alone, so there are no
        // fingers to pose.
        m.Sphere(w + V(side * 0.005f, -0.05f, 0), V(0.032f, 0.05f, 0.042f), 8, 6, kWhole, Mesh::Rigid(hand));
        m.Sphere(w + V(side * -0.012f, -0.035f, -0.04f), V(0.014f, 0.028f, 0.014f), 5, 4, kWhole, Mesh::Rigid(hand));
    }
    return m;
}

// Hair shapes: 0-3 for men, 4-7 for women.
Mesh HairMesh(int sex, int style) {
    Mesh m;
    // The same centre as the head, with radii 0.015 larger on each axis, so that the shell lies
    // just above the skin instead of flickering through it.
    const t_float3 c = V(0, 0.84f, 0);
    const float w = sex ? 0.18f : 0.19f;
    const t_float3 r = V(w, 0.205f, 0.185f);
    Mesh::Binding head = Mesh::Rigid(HEAD);
    // How far down the cap reaches: a forehead line at the front, lower at
    // the sides and back.
    auto capLine = [](float front, float back) {
        // Returns a function of the angle around the head, with both limits copied in, because
        // Ellipsoid calls it after capLine has finished.
        return [=](float phi) {
            float t = 0.5f - 0.5f * cosf(phi);  // 0 at the front, 1 at the back
            // The factor 1.4 makes the line reach its lowest level well before the back of the
            // head. For the short crop (0.28 to 0.6 pi) it is 0.28 pi in front, about 0.53 pi over
            // the ears, and 0.6 pi from roughly 115 degrees onwards.
            return front + (back - front) * Smooth(t * 1.4f);
        };
    };
    if (sex == 0) {
        switch (style) {
            case 0:  // short crop
                m.Ellipsoid(c, r, 18, 6, -kPi, kPi, 0, capLine(0.28f * kPi, 0.6f * kPi), kWhole, head);
                break;
            case 1:  // side part with a quiff at the front
                m.Ellipsoid(c, r, 18, 6, -kPi, kPi, 0, capLine(0.3f * kPi, 0.58f * kPi), kWhole, head);
                m.Ellipsoid(c + V(0.03f, 0.15f, -0.1f), V(0.12f, 0.06f, 0.08f), 10, 5, -kPi, kPi, 0,
                            [](float) { return kPi; }, kWhole, head);
                break;
            case 2:  // a fringe of hair around a bald crown
                // The start angle equals the front limit, 0.38 pi, so the band has no height over
                // the forehead and widens towards the sides and back. The empty triangles in front
                // are dropped by Triangle.
                m.Ellipsoid(c, r, 18, 4, -kPi, kPi, 0.38f * kPi, capLine(0.38f * kPi, 0.62f * kPi), kWhole, head);
                // A second patch over the back only, from 0.2 to 0.4 pi, overlaps the band's upper
                // edge at 0.38 pi so that no skin shows between them.
                m.Ellipsoid(c, r, 14, 4, 0.45f * kPi, 1.55f * kPi, 0.2f * kPi, [](float) { return 0.4f * kPi; },
                            kWhole, head);
                break;
            default:  // big curls
                // This shell is much larger than the head and sits a little higher and further
                // back, so the volume comes from its size alone.
                m.Ellipsoid(c + V(0, 0.04f, 0.02f), V(0.25f, 0.24f, 0.23f), 18, 7, -kPi, kPi, 0,
                            capLine(0.3f * kPi, 0.62f * kPi), kWhole, head);
                break;
        }
    } else {
        switch (style) {
            case 0:  // bob to the chin
                m.Ellipsoid(c, r, 18, 8, -kPi, kPi, 0, capLine(0.27f * kPi, 0.72f * kPi), kWhole, head);
                // The angles 0.3 to 1.7 pi go round the back and leave the face open. This
                // slightly wider shell starts at 0.45 pi, above the cap's lower edge at the sides,
                // so the two read as one shape.
                m.Ellipsoid(c, V(w + 0.01f, 0.24f, 0.2f), 12, 4, 0.3f * kPi, 1.7f * kPi, 0.45f * kPi,
                            [](float) { return 0.72f * kPi; }, kWhole, head);
                break;
            case 1:  // long hair down the back
                m.Ellipsoid(c, r, 18, 7, -kPi, kPi, 0, capLine(0.27f * kPi, 0.65f * kPi), kWhole, head);
                // The upper end is open because it lies inside the head; only the visible tip gets
                // a lid. The whole length follows the head bone, so it turns with the head and
                // doesn't bend on the shoulders.
                m.Tube({V(0, 0.86f, 0.06f), V(0, 0.7f, 0.09f), V(0, 0.52f, 0.1f)},
                       {V(0.17f, 0, 0.1f), V(0.16f, 0, 0.09f), V(0.15f, 0, 0.05f)}, 12, kWhole, head, false, true);
                break;
            case 2:  // a bun on top
                m.Ellipsoid(c, r, 18, 6, -kPi, kPi, 0, capLine(0.27f * kPi, 0.6f * kPi), kWhole, head);
                m.Sphere(c + V(0, 0.17f, 0.1f), V(0.09f, 0.08f, 0.09f), 10, 6, kWhole, head);
                break;
            default:  // ponytail
                m.Ellipsoid(c, r, 18, 6, -kPi, kPi, 0, capLine(0.27f * kPi, 0.62f * kPi), kWhole, head);
                // Both ends are closed here, since the narrow tube starts close to the back of the
                // head and its ends could be seen.
                m.Tube({V(0, 0.9f, 0.18f), V(0, 0.8f, 0.24f), V(0, 0.66f, 0.24f), V(0, 0.56f, 0.21f)},
                       {V(0.045f, 0, 0.045f), V(0.055f, 0, 0.05f), V(0.045f, 0, 0.04f), V(0.02f, 0, 0.02f)}, 8, kWhole,
                       head, true, true);
                break;
        }
    }
    return m;
}

Mesh FaceHairMesh(int style) {
    Mesh m;
    Mesh::Binding head = Mesh::Rigid(HEAD);
    const t_float3 c = V(0, 0.84f, 0);
    switch (style) {
        case 0:  // moustache
            m.Ellipsoid(V(0, 0.765f, -0.162f), V(0.065f, 0.02f, 0.025f), 10, 5, -kPi, kPi, 0, [](float) { return kPi; },
                        kWhole, head);
            break;
        case 1:  // full beard
            // A shell slightly larger than the male head, limited to the front and to latitudes
            // 0.69 to 0.9 pi. The painted smile ends at about 0.70, so the beard starts just under
            // the mouth.
            m.Ellipsoid(c, V(0.183f, 0.2f, 0.18f), 14, 5, -0.55f * kPi, 0.55f * kPi, 0.69f * kPi,
                        [](float) { return 0.9f * kPi; }, kWhole, head);
            m.Ellipsoid(V(0, 0.765f, -0.165f), V(0.06f, 0.018f, 0.022f), 8, 4, -kPi, kPi, 0, [](float) { return kPi; },
                        kWhole, head);
            break;
        case 2:  // goatee
            m.Ellipsoid(V(0, 0.68f, -0.145f), V(0.045f, 0.05f, 0.035f), 8, 5, -kPi, kPi, 0, [](float) { return kPi; },
                        kWhole, head);
            break;
        default:  // sideburns and moustache
            for (int side = -1; side <= 1; side += 2)
                m.Box(V(side * 0.165f, 0.8f, -0.04f), V(0.015f, 0.05f, 0.03f), kIdentity, kWhole, head);
            m.Ellipsoid(V(0, 0.765f, -0.162f), V(0.055f, 0.016f, 0.022f), 8, 4, -kPi, kPi, 0, [](float) { return kPi; },
                        kWhole, head);
            break;
    }
    return m;
}

Mesh GlassesMesh(int sex) {
    Mesh m;
    Mesh::Binding head = Mesh::Rigid(HEAD);
    float w = sex ? 0.165f : 0.175f;
    for (int side = -1; side <= 1; side += 2) {
        // 0.062 puts the rims over the painted eyes: an eye at 0.058 of the texture's width from
        // the middle lies 0.364 radians round the head, and 0.175 * sin(0.364) is about 0.062 for
        // the male head.
        m.Ring(V(side * 0.062f, 0.855f, -0.178f), 0.043f, 0.007f, 14, kWhole, head);
        // The side piece runs from z = -0.175 in front to 0.015, beside the ear at 0.01, and uses
        // the head's width so that it lies along the temple.
        m.Box(V(side * (w - 0.005f), 0.865f, -0.08f), V(0.006f, 0.006f, 0.095f), kIdentity, kWhole, head);
        m.Box(V(side * 0.112f, 0.865f, -0.172f), V(0.03f, 0.006f, 0.006f), kIdentity, kWhole, head);
    }
    // The bridge reaches 0.02 to either side, just past the inner line of the rims at 0.062 -
    // 0.043 = 0.019.
    m.Box(V(0, 0.865f, -0.182f), V(0.02f, 0.005f, 0.005f), kIdentity, kWhole, head);
    return m;
}

// ---------------------------------------------------------------------------
// Animations.

// A pose: local turns of the body joints, the hips' offset, and where each
// hand is in the chest's frame (relative to the chest joint).
struct BodyPose {
    t_float3 hipsOffset = {0, 0, 0};
    // Turns relative to the parent bone. Entries for the upper arms, forearms and hands have no
    // effect on the result, because Solve replaces those bones with the arm solution; use hand,
    // elbow and handTurn for them. The shoulder entries do count, since they move the point where
    // the arm starts.
    t_quat local[BONE_COUNT];
    t_float3 hand[2];   // 0 left, 1 right
    // A rough direction, not a position; its length doesn't matter, and Solve uses only the part
    // at right angles to the line from shoulder to hand.
    t_float3 elbow[2];  // which way the elbow points, chest frame
    // An extra turn in the forearm's frame, added after the arm has been solved.
    t_quat handTurn[2];

    // The default is a standing figure: hands beside the hips, elbows pointing back and out. The
    // distance from shoulder to hand is about 0.48 against a full reach of 0.50, so the arms hang
    // slightly bent.
    BodyPose() {
        for (t_quat& q : local) q = kIdentity;
        for (int s = 0; s < 2; ++s) {
            float side = s ? 1.0f : -1.0f;
            hand[s] = V(side * 0.25f, -0.3f, -0.05f);
            elbow[s] = V(side * 0.4f, -0.2f, 0.5f);
            handTurn[s] = kIdentity;
        }
    }
};

// t = 0 gives a and t = 1 gives b. Blending happens before Solve, so a hand moves on a straight
// line in the chest's frame and the arm is solved again for every step; blending finished bone
// positions would shorten the limbs on the way.
BodyPose Blend(const BodyPose& a, const BodyPose& b, float t) {
    BodyPose p;
    p.hipsOffset = Lerp(a.hipsOffset, b.hipsOffset, t);
    for (int j = 0; j < BONE_COUNT; ++j) gQuatSlerp(a.local[j], b.local[j], t, p.local[j]);
    for (int s = 0; s < 2; ++s) {
        p.hand[s] = Lerp(a.hand[s], b.hand[s], t);
        p.elbow[s] = Lerp(a.elbow[s], b.elbow[s], t);
        gQuatSlerp(a.handTurn[s], b.handTurn[s], t, p.handTurn[s]);
    }
    return p;
}

// The world pose of every bone: position and turn (the turn as gQuatRotate
// applies it).
struct WorldPose {
    t_float3 position[BONE_COUNT];
    t_quat turn[BONE_COUNT];
};

// Works in two passes. The first places the bones from the root outwards; the second overwrites
// both arms so that the hands reach their targets. Nothing hangs below the hand bones, so no bone
// is left with an outdated parent.
WorldPose Solve(const BodyPose& pose) {
    WorldPose w;
    for (int j = 0; j < BONE_COUNT; ++j) {
        int parent = kParent[j];
        if (parent < 0) {
            w.position[j] = Joint(j) + pose.hipsOffset;
            w.turn[j] = pose.local[j];
        } else {
            // The offset between the two bind-pose joints is the bone itself; turning it by the
            // parent's pose keeps its length whatever the angles are.
            w.position[j] = w.position[parent] + gQuatRotate(w.turn[parent], Joint(j) - Joint(parent));
            w.turn[j] = gMultQuat(w.turn[parent], pose.local[j]);
        }
    }
    // Arms: the hand goes where the path says; the elbow bends towards its hint.
    for (int s = 0; s < 2; ++s) {
        int upper = s ? R_UPPERARM : L_UPPERARM, fore = s ? R_FOREARM : L_FOREARM, hand = s ? R_HAND : L_HAND;
        const t_quat& chest = w.turn[CHEST];
        t_float3 S = w.position[upper];
        t_float3 T = w.position[CHEST] + gQuatRotate(chest, pose.hand[s]);
        t_float3 hint = gQuatRotate(chest, pose.elbow[s]);
        // Lengths are measured on the bind pose, so the arm neither stretches nor shrinks.
        float a = gVectMagnitude(Joint(fore) - Joint(upper)), b = gVectMagnitude(Joint(hand) - Joint(fore));
        t_float3 toT = T - S;
        // The three lengths must form a triangle, so the distance is held between 0.05 and 0.50. A
        // target out of reach is pulled in along the same line, and the small margin keeps the
        // elbow from locking straight, where its bending direction would be lost.
        float d = std::min(std::max(gVectMagnitude(toT), fabsf(a - b) + 0.01f), a + b - 0.002f);
        t_float3 u = Unit(toT);
        T = S + u * d;
        // Taking away the part of the hint that runs along the arm leaves the direction in which
        // the elbow moves off the line. A hint parallel to the arm leaves nothing, and Unit then
        // bends the elbow upwards.
        t_float3 side = Unit(hint - u * Dot(hint, u));
        // The law of cosines gives the angle at the shoulder. For a hand 0.45 away the cosine is
        // 0.913 and the sine 0.409, so the elbow sits 0.247 along the line and 0.111 beside it.
        float cosA = (a * a + d * d - b * b) / (2 * a * d);
        // Rounding can push the square slightly above 1; the limit keeps a negative number out of
        // the root.
        float sinA = sqrtf(std::max(0.0f, 1 - cosA * cosA));
        t_float3 E = S + (u * cosA + side * sinA) * a;
        // The turn is measured in model space from the bind-pose direction, so it is complete in
        // itself and must not be multiplied by the parent's turn. The shortest arc adds no twist
        // of its own about the arm.
        t_quat upperTurn = Arc(Unit(Joint(fore) - Joint(upper)), Unit(E - S));
        t_quat foreTurn = Arc(Unit(Joint(hand) - Joint(fore)), Unit(T - E));
        w.turn[upper] = upperTurn;
        w.position[fore] = E;
        w.turn[fore] = foreTurn;
        w.position[hand] = T;
        w.turn[hand] = gMultQuat(foreTurn, pose.handTurn[s]);
    }
    return w;
}

// Gives the pose for a time in seconds from the start of the animation, not for a fraction of it.
typedef std::function<BodyPose(float t)> PoseCurve;

// One entry of the animation list. The loop flag only makes Sample close the cycle; the curve must
// still be periodic over the duration for the movement to join smoothly.
struct AnimationSpec {
    const char* name;
    float duration;
    bool loop;
    PoseCurve curve;
};

const float kKeysPerSecond = 20;

AnimationData Sample(const AnimationSpec& spec) {
    AnimationData a;
    a.duration = spec.duration;
    // One key more than the number of steps, so that both ends have a key: 2.4 s gives 48 steps
    // and 49 keys.
    a.frames = static_cast<uint16_t>(std::lround(spec.duration * kKeysPerSecond) + 1);
    for (int j = 0; j < BONE_COUNT; ++j) a.boneIndices.push_back(static_cast<uint16_t>(j));
    // Ordered by bone first and key second, with a track for each bone even if it hardly moves.
    a.keys.assign(BONE_COUNT, std::vector<sChBone>(a.frames));
    for (uint16_t f = 0; f < a.frames; ++f) {
        // Dividing by frames - 1 puts the last key exactly on the duration. An animation needs at
        // least two keys, or this would divide by zero.
        float t = spec.duration * f / (a.frames - 1);
        WorldPose w = Solve(spec.curve(t));
        for (int j = 0; j < BONE_COUNT; ++j) {
            // A bone matrix turns points by the conjugate of its quaternion.
            const t_quat& q = w.turn[j];
            a.keys[j][f] = sChBone{w.position[j], t_quat{-q.x, -q.y, -q.z, q.w}};
        }
    }
    // A loop's last key is never shown on its own: it repeats the first.
    if (spec.loop)
        for (int j = 0; j < BONE_COUNT; ++j) a.keys[j][a.frames - 1] = a.keys[j][0];
    return a;
}

// The relaxed stance every gesture starts from and returns to.
BodyPose Rest(float t = 0) {
    BodyPose p;
    // One breath takes 3 s. A looping animation built on this pose must cover whole breaths, which
    // is why some idles scale the time they pass in.
    float breath = sinf(2 * kPi * t / 3.0f);
    p.local[CHEST] = Euler(0.015f * breath, 0, 0);
    // Opposite rolls turn both legs slightly outwards, so the feet stand a little apart.
    p.local[L_THIGH] = Euler(0, 0, -0.03f);
    p.local[R_THIGH] = Euler(0, 0, 0.03f);
    return p;
}

// Gestures: pose = rest blended towards the gesture by its envelope.
PoseCurve Gesture(float duration, float ramp, std::function<void(BodyPose&, float)> shape) {
    return [=](float t) {
        // The shape starts from the resting pose and changes only what it needs, so untouched
        // joints go on breathing. The envelope is zero at the start and end, which makes those
        // keys plain rest; the gestures can therefore follow one another without a jump.
        BodyPose g = Rest(t);
        shape(g, t);
        return Blend(Rest(t), g, Envelope(t, duration, ramp));
    };
}

// A reach for the wheel with the left hand (the wheel stands on the
// contestants' left) and a pull down across; strength 0-3.
PoseCurve SpinCurve(float duration, float strength) {
    return [=](float t) {
        // The curve works in fractions of the duration, so a shorter spin runs through the same
        // phases faster.
        float u = t / duration;
        BodyPose p = Rest(t);
        float reach = Smooth(u / 0.3f);                 // up to the wheel's edge
        // A stronger spin throws faster: this phase takes 0.24 of the duration at strength 0 and
        // 0.165 at strength 3. Even the slowest throw ends at 0.54, before the return starts at
        // 0.62, so the stages follow one another cleanly.
        float pull = Smooth((u - 0.3f) / (0.14f + 0.1f / (1 + strength)));  // the throw
        float back = Smooth((u - 0.62f) / 0.36f);       // back to rest
        float amount = 0.6f + 0.2f * strength;
        t_float3 rest = p.hand[0];
        t_float3 grab = V(-0.36f, 0.22f + 0.05f * strength, -0.28f);
        t_float3 thrown = V(-0.1f, -0.22f - 0.04f * strength, -0.22f);
        // The stages are nested: rest to wheel, then to the end of the throw, then back to rest.
        // An earlier stage stays at 1 once done, so the next one starts exactly where it left off.
        t_float3 h = Lerp(Lerp(rest, grab, reach), thrown, pull);
        p.hand[0] = Lerp(h, rest, back);
        p.elbow[0] = V(-0.6f, -0.1f, 0.3f);
        // The trunk winds up towards the wheel at 0.35 and swings past the middle to 0.35 - 0.55 =
        // -0.2 on the throw, both scaled by strength. The factor 1 - back fades it out, as it does
        // for the other joints here.
        float twist = amount * (0.35f * reach - 0.55f * pull) * (1 - back);
        p.local[SPINE] = Euler(0.05f * pull * (1 - back), 0.5f * twist, 0);
        p.local[CHEST] = Euler(0.08f * pull * (1 - back), 0.6f * twist, 0);
        p.local[HEAD] = Euler(-0.1f * reach * (1 - back), 0.4f * (1 - back) * reach, 0);
        // The body sinks with the throw, by 0.06 at strength 3 and not at all at strength 0.
        p.hipsOffset = V(0, -0.02f * strength * pull * (1 - back), 0);
        // The other hand swings a little for balance.
        p.hand[1] = p.hand[1] + V(0.03f, 0.05f, 0.05f) * (pull * (1 - back));
        return p;
    };
}

std::vector<AnimationSpec> Animations() {
    std::vector<AnimationSpec> list;
    // Names in the order of the game's gesture table.
    list.push_back({"spin_bonus", 2.4f, false, [](float t) {
                        // The duration passed here has to match the entry's own 2.4 s, or the spin
                        // would end early or be cut off.
                        BodyPose p = SpinCurve(2.4f, 3)(t);
                        // A little hop of excitement after the throw.
                        float hop = sinf(kPi * std::min(1.0f, std::max(0.0f, (t - 1.2f) / 0.4f)));
                        // The hop is half a sine wave from 1.2 to 1.6 s and flat outside it. It
                        // starts just after the throw, which ends at 0.465 * 2.4 = 1.12 s, and is
                        // added to the dip that the spin already set.
                        p.hipsOffset = p.hipsOffset + V(0, 0.04f * hop, 0);
                        p.hand[1] = Lerp(p.hand[1], V(0.2f, 0.5f, -0.05f), hop);
                        return p;
                    }});
    // The 3 s duration is exactly one breath, so the loop closes by itself.
    list.push_back({"avatar_idle_01", 3.0f, true, [](float t) { return Rest(t); }});
    list.push_back({"avatar_idle_02", 4.0f, true, [](float t) {
                        // 4 s * 0.75 = 3 s, one whole breath per loop. The sines below fit one or
                        // two periods into 4 s for the same reason.
                        BodyPose p = Rest(t * 0.75f);
                        float s = sinf(2 * kPi * t / 4.0f), s2 = sinf(2 * kPi * 2 * t / 4.0f);
                        p.hipsOffset = V(0.012f * s, 0.004f * s2, 0);
                        p.local[HIPS] = Euler(0, 0, 0.03f * s);
                        // The spine rolls against the hips by the same amount, so the weight
                        // shifts from leg to leg while the chest stays upright.
                        p.local[SPINE] = Euler(0, 0, -0.03f * s);
                        // The phase shift makes the head's turn lag or lead the sway, so the parts
                        // don't move in lockstep; the period is unchanged and the loop still
                        // closes.
                        p.local[HEAD] = Euler(0.04f * s2, 0.18f * sinf(2 * kPi * t / 4.0f + 1.0f), -0.03f * s);
                        p.hand[0] = p.hand[0] + V(0, 0.01f * s, 0);
                        p.hand[1] = p.hand[1] + V(0, -0.01f * s, 0);
                        return p;
                    }});
    list.push_back({"avatar_idle_03", 3.5f, true, [](float t) {
                        // 3.5 s * 6/7 = 3 s, again one whole breath per loop.
                        BodyPose p = Rest(t * 6.0f / 7.0f);
                        float bob = sinf(2 * kPi * 3 * t / 3.5f), sway = sinf(2 * kPi * t / 3.5f);
                        p.hipsOffset = V(0, 0.006f * bob, 0);
                        // Multiplying keeps the breathing that Rest put on the chest; a plain
                        // assignment, as for the head, would remove it.
                        p.local[CHEST] = gMultQuat(p.local[CHEST], Euler(0, 0.06f * sway, 0));
                        p.local[HEAD] = Euler(0.03f * bob, -0.08f * sway, 0.05f * sway);
                        p.hand[0] = V(-0.12f, -0.27f, -0.16f) + V(0, 0.01f * bob, 0);
                        p.hand[1] = V(0.12f, -0.27f, -0.16f) + V(0, 0.01f * bob, 0);
                        p.elbow[0] = V(-0.6f, -0.2f, 0.3f);
                        p.elbow[1] = V(0.6f, -0.2f, 0.3f);
                        return p;
                    }});
    list.push_back({"dorvik", 2.0f, false, Gesture(2.0f, 0.3f, [](BodyPose& p, float t) {
                        // Three full swings in the 2 s. The hands use w with opposite signs, so
                        // one goes up while the other goes down.
                        float w = sinf(2 * kPi * 3 * t / 2.0f);
                        p.hand[0] = V(-0.22f, 0.0f + 0.13f * w, -0.16f);
                        p.hand[1] = V(0.22f, 0.0f - 0.13f * w, -0.16f);
                        p.elbow[0] = V(-1, -0.3f, 0.2f);
                        p.elbow[1] = V(1, -0.3f, 0.2f);
                        // Hips and chest turn against each other, and the dip below uses the
                        // absolute value, so the body sinks on both halves of the swing.
                        p.local[HIPS] = Euler(0, 0.15f * w, 0.04f * w);
                        p.local[CHEST] = Euler(0, -0.2f * w, 0);
                        p.local[HEAD] = Euler(0.08f * fabsf(w), 0.1f * w, 0);
                        p.hipsOffset = V(0, -0.015f * fabsf(w), 0);
                    })});
    list.push_back({"butterchurn", 2.0f, false, Gesture(2.0f, 0.3f, [](BodyPose& p, float t) {
                        float w = sinf(2 * kPi * 3 * t / 2.0f);
                        // The hands are held one above the other, 0.08 apart, and move with the
                        // same wave, as if both gripped one upright handle.
                        p.hand[0] = V(-0.02f, -0.2f + 0.09f * w, -0.24f);
                        p.hand[1] = V(0.02f, -0.12f + 0.09f * w, -0.24f);
                        p.local[CHEST] = Euler(0.1f + 0.03f * w, 0, 0);
                        p.local[HEAD] = Euler(0.05f * w, 0, 0);
                        p.hipsOffset = V(0, 0.01f * w, 0);
                    })});
    list.push_back({"raiseroof", 2.0f, false, Gesture(2.0f, 0.35f, [](BodyPose& p, float t) {
                        // The absolute value turns two full waves into four upward pushes, with a
                        // sharp change of direction at the bottom of each.
                        float w = fabsf(sinf(2 * kPi * 2 * t / 2.0f));
                        p.hand[0] = V(-0.2f, 0.5f + 0.1f * w, -0.06f);
                        p.hand[1] = V(0.2f, 0.5f + 0.1f * w, -0.06f);
                        p.elbow[0] = V(-1, 0, 0.2f);
                        p.elbow[1] = V(1, 0, 0.2f);
                        // The hands are tipped by about 75 degrees, mirrored left and right, which
                        // brings them level above the head.
                        p.handTurn[0] = Euler(0, 0, 1.3f);
                        p.handTurn[1] = Euler(0, 0, -1.3f);
                        p.local[HEAD] = Euler(-0.15f - 0.05f * w, 0, 0);
                        p.hipsOffset = V(0, 0.012f * w, 0);
                    })});
    list.push_back({"wave", 2.0f, false, Gesture(2.0f, 0.35f, [](BodyPose& p, float t) {
                        float w = sinf(2 * kPi * 3 * t / 2.0f);
                        // Only the right arm is set; the left keeps its resting pose from Gesture.
                        // The hand travels 0.07 to each side, and the hand turn below follows the
                        // same wave.
                        p.hand[1] = V(0.3f, 0.45f, -0.08f) + V(0.07f * w, 0, 0);
                        p.elbow[1] = V(1, -0.5f, 0.3f);
                        p.handTurn[1] = Euler(0, 0, 0.35f * w);
                        p.local[HEAD] = Euler(0, 0, 0.08f);
                        p.local[CHEST] = Euler(0, 0, -0.04f);
                    })});
    list.push_back({"handslap", 1.6f, false, Gesture(1.6f, 0.25f, [](BodyPose& p, float t) {
                        // One and a half waves under the absolute value make three rises. The
                        // hands are lowest at about 0.53 and 1.07 s, between the ramps at either
                        // end.
                        float w = fabsf(sinf(2 * kPi * 1.5f * t / 1.6f));
                        p.hand[0] = V(-0.15f, -0.3f + 0.18f * w, -0.24f);
                        p.hand[1] = V(0.15f, -0.3f + 0.18f * w, -0.24f);
                        p.local[CHEST] = Euler(0.15f, 0, 0);
                        p.local[HEAD] = Euler(0.1f - 0.1f * w, 0, 0);
                    })});
    list.push_back({"sob", 2.6f, false, Gesture(2.6f, 0.4f, [](BodyPose& p, float t) {
                        float shake = sinf(2 * kPi * 6 * t / 2.6f);
                        // The chest joint is at y = 0.35, so 0.42 puts the hands at 0.77, in front
                        // of the face.
                        p.hand[0] = V(-0.055f, 0.42f, -0.24f);
                        p.hand[1] = V(0.055f, 0.42f, -0.24f);
                        p.elbow[0] = V(-0.5f, -1, 0);
                        p.elbow[1] = V(0.5f, -1, 0);
                        p.local[NECK] = Euler(0.25f, 0, 0);
                        p.local[HEAD] = Euler(0.2f + 0.03f * shake, 0, 0);
                        p.local[CHEST] = Euler(0.12f, 0, 0);
                        // The shoulders lie on opposite sides of the chest, so opposite rolls move
                        // both up or down together, and the arms' starting points with them.
                        p.local[L_SHOULDER] = Euler(0, 0, 0.05f * shake);
                        p.local[R_SHOULDER] = Euler(0, 0, -0.05f * shake);
                        p.hipsOffset = V(0, 0.006f * shake, 0);
                    })});
    list.push_back({"annoyed", 2.0f, false, Gesture(2.0f, 0.35f, [](BodyPose& p, float t) {
                        float shake = sinf(2 * kPi * 2 * t / 2.0f);
                        // The hands come to about y = 0.02, level with the hips, and the elbows
                        // point straight out to the sides.
                        p.hand[0] = V(-0.19f, -0.33f, 0.02f);
                        p.hand[1] = V(0.19f, -0.33f, 0.02f);
                        p.elbow[0] = V(-1, 0, 0.3f);
                        p.elbow[1] = V(1, 0, 0.3f);
                        p.local[HEAD] = Euler(0.05f, 0.3f * shake, 0);
                        p.local[CHEST] = Euler(-0.05f, 0, 0);
                    })});
    list.push_back({"headslap", 1.6f, false, Gesture(1.6f, 0.25f, [](BodyPose& p, float t) {
                        // The hand waits beside the head until 0.2 s and reaches the forehead at
                        // 0.4 s. The same value tips the neck, head and chest back, so the jolt
                        // goes with the blow.
                        float hit = Smooth((t - 0.2f) / 0.2f);
                        p.hand[1] = Lerp(V(0.35f, 0.35f, -0.2f), V(0.03f, 0.53f, -0.23f), hit);
                        p.elbow[1] = V(1, -0.3f, 0);
                        p.local[NECK] = Euler(-0.1f * hit, 0, 0);
                        p.local[HEAD] = Euler(-0.2f * hit, 0, 0.05f);
                        p.local[CHEST] = Euler(-0.05f * hit, 0, 0);
                    })});
    // The three spins share one curve and differ in duration and strength. The throw lasts about
    // 0.36 s here, 0.53 s in the slow one and 0.28 s in the fast one.
    list.push_back({"spin", 2.0f, false, SpinCurve(2.0f, 1.5f)});
    list.push_back({"spin_slow", 2.2f, false, SpinCurve(2.2f, 0)});
    list.push_back({"spin_fast", 1.7f, false, SpinCurve(1.7f, 3)});
    list.push_back({"clap", 2.0f, false, Gesture(2.0f, 0.3f, [](BodyPose& p, float t) {
                        // Four claps: the hands meet in front of the chest.
                        float open = 0.5f - 0.5f * cosf(2 * kPi * 4 * t / 2.0f);
                        // Each hand moves between 0.038 and 0.138 from the middle. At the closest
                        // it stays off the centre line because the hand has a thickness of its
                        // own.
                        float x = 0.038f + 0.1f * open;
                        p.hand[0] = V(-x, -0.06f, -0.26f);
                        p.hand[1] = V(x, -0.06f, -0.26f);
                        p.handTurn[0] = Euler(0, 0, -1.2f);
                        p.handTurn[1] = Euler(0, 0, 1.2f);
                        p.elbow[0] = V(-1, -0.6f, 0.2f);
                        p.elbow[1] = V(1, -0.6f, 0.2f);
                        p.local[HEAD] = Euler(0.04f * open, 0, 0);
                        p.hipsOffset = V(0, 0.005f * open, 0);
                    })});
    list.push_back({"board2wheel", 2.2f, false, Gesture(2.2f, 0.3f, [](BodyPose& p, float t) {
                        // For the first 0.9 s the head is tipped up; by 1.3 s the look has moved
                        // to the character's left, the side SpinCurve reaches to. Neck, head and
                        // chest share the turn so that none has to twist far.
                        float toWheel = Smooth((t - 0.9f) / 0.4f);
                        p.local[NECK] = Euler(-0.15f * (1 - toWheel), 0.2f * toWheel, 0);
                        p.local[HEAD] = Euler(-0.15f * (1 - toWheel), 0.35f * toWheel, 0);
                        p.local[CHEST] = Euler(0, 0.15f * toWheel, 0);
                    })});
    list.push_back({"idle_random_handonhand", 2.6f, false, Gesture(2.6f, 0.45f, [](BodyPose& p, float t) {
                        float sway = sinf(2 * kPi * t / 2.6f);
                        // The hands are almost in the same place, one slightly higher and further
                        // forward, so that they appear to rest on each other.
                        p.hand[0] = V(-0.025f, -0.24f, -0.17f);
                        p.hand[1] = V(0.025f, -0.22f, -0.18f);
                        p.local[HEAD] = Euler(0.05f, 0.1f * sway, 0.06f * sway);
                        p.local[HIPS] = Euler(0, 0, 0.02f * sway);
                    })});
    list.push_back({"idle_random_movehand", 2.6f, false, Gesture(2.6f, 0.45f, [](BodyPose& p, float t) {
                        float think = sinf(2 * kPi * 2 * t / 2.6f);
                        // The right hand comes to y = 0.35 + 0.33 = 0.68, at the chin, and the
                        // elbow hint points down so that the forearm stands upright below it.
                        p.hand[1] = V(0.05f, 0.33f, -0.22f) + V(0.01f * think, 0, 0);
                        p.elbow[1] = V(0.6f, -1, 0.1f);
                        p.hand[0] = V(-0.08f, -0.2f, -0.16f);
                        p.local[HEAD] = Euler(-0.06f, 0.12f, 0.1f + 0.02f * think);
                    })});
    return list;
}

// ---------------------------------------------------------------------------
// Textures, 128 x 128 RGB.

struct Rgb {
    // Channels run from 0 to 1; brighter values may occur in between and are cut off when Paint
    // writes the pixel.
    float r, g, b;
};
Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    // The clamp keeps a falloff that runs past its range from producing colours outside the two
    // given ones.
    t = std::min(1.0f, std::max(0.0f, t));
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Shade(const Rgb& a, float k) { return Rgb{a.r * k, a.g * k, a.b * k}; }

const int kTexSize = 128;

// Turns a colour function of (u, v) into an encoded picture, with v = 0 in the top row. The
// function is called four times per pixel, so it should depend on nothing but its arguments.
Bytes Paint(const std::function<Rgb(float u, float v)>& colour) {
    std::vector<uint8_t> px(kTexSize * kTexSize * 3);
    for (int y = 0; y < kTexSize; ++y)
        for (int x = 0; x < kTexSize; ++x) {
            // Four samples per pixel soften the painted edges.
            Rgb sum = {0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                // The four samples sit at a quarter and three quarters of the pixel in both
                // directions.
                Rgb c = colour((x + 0.25f + 0.5f * (s % 2)) / kTexSize, (y + 0.25f + 0.5f * (s / 2)) / kTexSize);
                sum = Rgb{sum.r + c.r, sum.g + c.g, sum.b + c.b};
            }
            uint8_t* p = &px[(y * kTexSize + x) * 3];
            // Averages the samples and rounds to the nearest step; the upper limit catches shades
            // above 1. There is no lower limit, so colour functions must not return negative
            // values.
            p[0] = static_cast<uint8_t>(std::min(255.0f, sum.r / 4 * 255 + 0.5f));
            p[1] = static_cast<uint8_t>(std::min(255.0f, sum.g / 4 * 255 + 0.5f));
            p[2] = static_cast<uint8_t>(std::min(255.0f, sum.b / 4 * 255 + 0.5f));
        }
    return EncodePNG8(kTexSize, kTexSize, 3, px);
}

// Index 0 to 3 becomes texture number 1 to 4. The head and hands of the same number use the same
// tone and have to be chosen together to match.
const Rgb kSkinTones[4] = {{0.98f, 0.80f, 0.66f}, {0.87f, 0.66f, 0.49f}, {0.66f, 0.45f, 0.31f}, {0.42f, 0.27f, 0.18f}};
const Rgb kHairColours[4] = {{0.33f, 0.21f, 0.12f}, {0.12f, 0.1f, 0.09f}, {0.9f, 0.75f, 0.42f}, {0.72f, 0.3f, 0.14f}};

// Distance from (u, v) to an ellipse's centre in units of its radii
// (u wraps around the head).
float Ellipse(float u, float v, float cu, float cv, float ru, float rv) {
    // Below 1 the point is inside the ellipse, 1 is its edge, and larger values are outside; the
    // painters use this both for sharp shapes and for soft fades.
    float du = u - cu, dv = v - cv;
    return sqrtf(du * du / (ru * ru) + dv * dv / (rv * rv));
}

Bytes HeadTexture(int sex, int tone) {
    Rgb skin = kSkinTones[tone];
    return Paint([=](float u, float v) {
        if (v > 0.9f) return skin;  // the plain strip for neck, nose and ears
        // The head's mesh maps its full height onto v = 0 to 0.9, so this value is the latitude
        // angle divided by pi and can be compared directly with the angles in the hair and beard
        // shells.
        float lat = v / 0.9f;       // 0 at the top of the head, 1 at the chin
        Rgb c = Shade(skin, 1.0f - 0.08f * fabsf(lat - 0.45f));
        // Cheeks.
        for (int s = -1; s <= 1; s += 2) {
            float d = Ellipse(u, lat, 0.5f + s * 0.085f, 0.6f, 0.035f, 0.045f);
            // The tint is strongest in the middle, 35 percent, and fades to nothing at the rim, so
            // the cheek has no visible edge.
            if (d < 1) c = Mix(c, Rgb{0.95f, 0.55f, 0.5f}, 0.35f * (1 - d));
        }
        // Eyes: white, iris, pupil and a shine.
        for (int s = -1; s <= 1; s += 2) {
            float cu = 0.5f + s * 0.058f;
            float white = Ellipse(u, lat, cu, 0.48f, 0.03f, 0.05f);
            // Painted from back to front: iris, pupil and shine each cover part of what came
            // before, so the order of these lines matters.
            if (white < 1) c = Rgb{0.98f, 0.98f, 0.97f};
            float iris = Ellipse(u, lat, cu, 0.49f, 0.018f, 0.034f);
            if (iris < 1) c = sex ? Rgb{0.25f, 0.45f, 0.3f} : Rgb{0.3f, 0.22f, 0.15f};
            if (Ellipse(u, lat, cu, 0.495f, 0.01f, 0.02f) < 1) c = Rgb{0.05f, 0.04f, 0.04f};
            // The shine is moved to the same side in both eyes, as a single light would place it.
            if (Ellipse(u, lat, cu + 0.006f, 0.475f, 0.004f, 0.008f) < 1) c = Rgb{1, 1, 1};
            if (white >= 1 && white < 1.25f && lat < 0.48f && sex) c = Rgb{0.1f, 0.07f, 0.06f};  // lashes
            // Brows.
            float brow = Ellipse(u, lat, cu, 0.39f + (s * (u - cu)) * 0.1f, 0.035f, 0.011f);
            if (brow < 1) c = Shade(sex ? Rgb{0.3f, 0.2f, 0.12f} : Rgb{0.25f, 0.16f, 0.1f}, 1.0f);
        }
        // A wide smile: the lower half of a ring.
        float ring = Ellipse(u, lat, 0.5f, 0.64f, 0.06f, 0.06f);
        // Only the part of the ring below its centre is painted, so the mouth runs from latitude
        // 0.64 to 0.70 and its corners turn up.
        if (lat > 0.64f && ring > 0.78f && ring < 1.0f) c = sex ? Rgb{0.78f, 0.2f, 0.28f} : Rgb{0.45f, 0.16f, 0.14f};
        return c;
    });
}

Bytes HandsTexture(int tone) {
    Rgb skin = kSkinTones[tone];
    return Paint([=](float, float v) { return Shade(skin, 1.02f - 0.1f * v); });
}

Bytes HairTexture(int colour) {
    Rgb base = kHairColours[colour];
    return Paint([=](float u, float v) {
        // A whole number of streaks, 23, fits round the head, so the pattern meets itself at the
        // seam. The inner sine bends the streaks so that they don't look ruled.
        float streak = 0.5f + 0.5f * sinf(u * 2 * kPi * 23 + sinf(v * 9) * 2);
        // A soft bright band centred a quarter of the way down, mixed in at no more than 18
        // percent white.
        float shine = expf(-powf((v - 0.25f) / 0.08f, 2));
        return Mix(Shade(base, 0.85f + 0.2f * streak), Rgb{1, 1, 1}, 0.18f * shine);
    });
}

Bytes FaceHairTexture(int colour) {
    Rgb base = Shade(kHairColours[colour], 0.9f);
    return Paint([=](float u, float v) {
        // Both counts are whole numbers, so the grain joins at the texture's edges. The product of
        // the two waves gives small patches instead of lines.
        float grain = 0.5f + 0.5f * sinf(u * 2 * kPi * 31) * sinf(v * 2 * kPi * 17);
        return Shade(base, 0.85f + 0.2f * grain);
    });
}

Bytes GlassesTexture() {
    return Paint([](float u, float) { return Mix(Rgb{0.08f, 0.08f, 0.12f}, Rgb{0.3f, 0.3f, 0.4f}, 0.5f + 0.5f * sinf(u * 12)); });
}

// Ten outfits: shirt colour, a pattern, trousers.
Bytes TorsoTexture(int sex, int outfit) {
    static const Rgb kShirts[10] = {{0.85f, 0.2f, 0.22f}, {0.55f, 0.3f, 0.7f},  {0.2f, 0.65f, 0.35f},
                                    {0.95f, 0.75f, 0.2f}, {0.18f, 0.42f, 0.86f}, {0.95f, 0.95f, 0.93f},
                                    {0.95f, 0.5f, 0.2f},  {0.2f, 0.7f, 0.75f},  {0.9f, 0.45f, 0.65f},
                                    {0.3f, 0.3f, 0.35f}};
    static const Rgb kTrousers[4] = {{0.15f, 0.18f, 0.3f}, {0.25f, 0.22f, 0.2f}, {0.55f, 0.48f, 0.38f}, {0.1f, 0.1f, 0.1f}};
    // The accent lies 3 or 4 places further on in the shirt table, so it is never the shirt's own
    // colour. Adding sex gives men and women different combinations for the same number: outfit 8
    // uses accent 1 for a man and 2 for a woman.
    Rgb shirt = kShirts[outfit], accent = kShirts[(outfit + 3 + sex) % 10], trousers = kTrousers[(outfit + sex) % 4];
    int pattern = outfit % 4;
    return Paint([=](float u, float v) {
        // These limits lie just outside the rectangles used by the mesh (trousers 0.52 to 0.9,
        // shoes from 0.93), so smoothing at a border doesn't bring in a neighbouring colour.
        if (v >= 0.92f) return Rgb{0.12f, 0.1f, 0.09f};                          // shoes
        if (v >= 0.5f) return Shade(trousers, 0.95f + 0.05f * sinf(u * 60));  // trousers
        Rgb c = shirt;
        switch (pattern) {
            case 1:  // stripes across
                // Stripes repeat 14 times over the full texture height, so about seven fall on the
                // shirt half, and the sleeves, which use the same area, get them too.
                if (fmodf(v * 14, 1.0f) < 0.35f) c = accent;
                break;
            case 2:  // a vest over the shirt, open at the front
                if (fabsf(u - 0.5f) > 0.08f && fabsf(u - 0.5f) < 0.42f && v > 0.04f && v < 0.4f) c = accent;
                break;
            case 3:  // polka dots
                // The texture is cut into cells a twelfth wide, and each holds a dot with a radius
                // of a quarter of its cell.
                if (Ellipse(fmodf(u * 12, 1.0f), fmodf(v * 12, 1.0f), 0.5f, 0.5f, 0.25f, 0.25f) < 1) c = accent;
                break;
            default:
                break;
        }
        // A V collar at the front of the trunk's top and a belt at its foot.
        if (v < 0.1f && fabsf(u - 0.5f) < 0.06f * (1 - v / 0.1f)) c = Rgb{0.95f, 0.95f, 0.95f};
        // This comes after the pattern so that the belt covers it.
        if (v > 0.44f) c = Rgb{0.2f, 0.14f, 0.08f};
        return c;
    });
}

bool Put(DataSet& set, const std::string& label, const Bytes& png) {
    // An empty result is taken as a failed encoding. The label is reported and nothing is added,
    // and WriteCharacters stops on the false.
    if (png.empty()) {
        fprintf(stderr, "datagen: character texture <%s> could not be encoded\n", label.c_str());
        return false;
    }
    std::string file = label;
    // The label keeps its capitals; only the file name is lowered. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    for (char& ch : file) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    set.Add(label, "textures/characters/" + file + ".png", png, false, true, "textures");
    return true;
}

const char* const kSexWord[2] = {"MALE", "FEMALE"};
const char* const kSkinPrefix[2] = {"hi_m_", "hi_f_"};

std::string TexLabel(int sex, const char* part, int number) {
    // Builds labels such as TEX_FEMALE_HEAD_2. Numbers start at 1, so callers add 1 to their table
    // index. Textures and skins both get their names here, which keeps the references in step.
    return std::string("TEX_") + kSexWord[sex] + "_" + part + "_" + std::to_string(number);
}

}  // namespace

// Writes the textures, skeleton, animations, skins and two ready-made characters into the set. A
// texture that can't be encoded ends the run with false, and whatever was added before it stays in
// the set.
bool WriteCharacters(DataSet& set) {
    // Textures.
    for (int sex = 0; sex < 2; ++sex) {
        // With the outfits and glasses below this makes 27 textures for men and 23 for women; the
        // difference is the four for facial hair.
        for (int i = 0; i < 4; ++i) {
            if (!Put(set, TexLabel(sex, "HAIR", i + 1), HairTexture(i)) ||
                !Put(set, TexLabel(sex, "HEAD", i + 1), HeadTexture(sex, i)) ||
                !Put(set, TexLabel(sex, "HANDS", i + 1), HandsTexture(i)))
                return false;
            if (sex == 0 && !Put(set, TexLabel(sex, "FACE_HAIR", i + 1), FaceHairTexture(i))) return false;
        }
        for (int i = 0; i < 10; ++i)
            if (!Put(set, TexLabel(sex, "TORSO", i + 1), TorsoTexture(sex, i))) return false;
        if (!Put(set, TexLabel(sex, "GLASSES", 1), GlassesTexture())) return false;
    }

    // The skeleton.
    ElementWriter skeleton;
    std::vector<SkeletonBone> bones(BONE_COUNT);
    for (int j = 0; j < BONE_COUNT; ++j) {
        // Positions are the model-space joints and the turns are identity, the same bind pose the
        // meshes are built around; the two must agree, or the skins would be pulled out of shape.
        bones[j].position = Joint(j);
        bones[j].rotation = kIdentity;
        // 0xffff stands for no parent and is written for the hips only.
        bones[j].link = static_cast<uint16_t>(kParent[j] < 0 ? 0xffff : kParent[j]);
        for (int k = 0; k < BONE_COUNT; ++k)
            if (kParent[k] == j) bones[j].children.push_back(static_cast<uint16_t>(k));
    }
    skeleton.Skeleton("contestant", bones);
    set.AddUnlisted("data/Characters/contestant.ske", skeleton.Data());

    ElementWriter animations;
    // Animations are written in list order, which therefore has to be kept when entries are added
    // or changed.
    for (const AnimationSpec& spec : Animations()) animations.Animation(spec.name, Sample(spec));
    set.AddUnlisted("data/Characters/gestures.ska", animations.Data());

    for (int sex = 0; sex < 2; ++sex) {
        ElementWriter skins;
        std::string prefix = kSkinPrefix[sex];
        for (int style = 0; style < 4; ++style)
            skins.Skin(prefix + "hair" + std::to_string(style + 1),
                       HairMesh(sex, style).Data(TexLabel(sex, "HAIR", style + 1)));
        // A skin names one texture, here number 1, while hair and facial hair pair each style with
        // the texture of the same number.
        skins.Skin(prefix + "body_head", HeadMesh(sex).Data(TexLabel(sex, "HEAD", 1)));
        skins.Skin(prefix + "body_hands", HandsMesh().Data(TexLabel(sex, "HANDS", 1)));
        skins.Skin(prefix + "body_torso", TorsoMesh(sex).Data(TexLabel(sex, "TORSO", 1)));
        if (sex == 0)
            for (int style = 0; style < 4; ++style)
                skins.Skin(prefix + "facehair" + std::to_string(style + 1),
                           FaceHairMesh(style).Data(TexLabel(sex, "FACE_HAIR", style + 1)));
        skins.Skin(prefix + "glasses1", GlassesMesh(sex).Data(TexLabel(sex, "GLASSES", 1)));
        set.AddUnlisted(std::string("data/Characters/") + (sex ? "female" : "male") + ".ski", skins.Data());
    }

    // Two ready-made characters, as the folder scan reads them.
    for (int sex = 0; sex < 2; ++sex) {
        std::string p = kSkinPrefix[sex];
        // The skeleton, skin and animation names in this text must match those written above
        // exactly; they are plain strings, so a renamed skin wouldn't be noticed here.
        std::string xml = std::string("<character name=\"") + (sex ? "hostess" : "host") +
                          "\">\n  <skeleton name=\"contestant\"/>\n  <skins>\n"
                          "    <Hair skin=\"" + p + "hair1\"/>\n    <Head skin=\"" + p + "body_head\"/>\n"
                          "    <Hands skin=\"" + p + "body_hands\"/>\n    <Torso skin=\"" + p + "body_torso\"/>\n"
                          "  </skins>\n  <animation name=\"avatar_idle_02\"/>\n</character>\n";
        set.AddUnlisted(std::string("data/Characters/") + (sex ? "hostess" : "host") + ".skc", ToBytes(xml));
    }
    return true;
}

}  // namespace datagen
