/*
 * Turns key states and mouse movement into the pose of a flying player, and that pose into view
 * and projection matrices and frustum planes. In a frame cInput::Run comes first and converts the
 * mouse deltas to rotation, then cFPPlayer::Run integrates it using the timer's frame rate, then
 * cCamera::Run reads the new pose through the pointers set by LinkTo. The camera hands its
 * matrices to g_render, which multiplies them on demand. The global pointers start out null, and
 * the Run methods test those they use.
 */
#include "charsys/Viewer.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "charsys/SkTimer.h"

cFPPlayer* g_player = nullptr;
cCamera* g_camera = nullptr;
cInput* g_input = nullptr;
cRenderGL* g_render = nullptr;

namespace {

t_float3 Add(const t_float3& a, const t_float3& b) { return t_float3{a.x + b.x, a.y + b.y, a.z + b.z}; }
t_float3 Scale(const t_float3& a, float k) { return t_float3{a.x * k, a.y * k, a.z * k}; }
float Dot(const t_float3& a, const t_float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
t_float3 Cross(const t_float3& a, const t_float3& b) {
    return t_float3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// v turned by angle a about the axis: the quaternion (sin(-a/2) axis, cos(-a/2)).
t_float3 TurnAbout(const t_float3& v, const t_float3& axis, float a) {
    float s, c;
    gSinCosf(-a / 2, &s, &c);
    t_quat q = {s * axis.x, s * axis.y, s * axis.z, c};
    return gQuatRotate(q, v);
}

// Two alternative codes per action, in the order in which cFPPlayer::Run numbers its actions 0 to
// 7.
const uint8_t kKeys[16] = {87, 38, 83, 40, 81, 33, 90, 34, 68, 39, 65, 37, 67, 35, 88, 46};

}  // namespace

cFPPlayer::cFPPlayer()
    : position{0, 0, 0}, velocity{0, 0, 0}, gain(0.08f), damping(0.91f), angularVelocity{0, 0, 0},
      angularGain(0.17f), angularDamping(0.8f), stepCarry(0) {
    memcpy(keys, kKeys, sizeof(keys));
    ResetRot();
}

cFPPlayer::~cFPPlayer() {
    if (g_player == this) g_player = nullptr;
}

void cFPPlayer::Walk(float d) { position = Add(position, Scale(walk, d)); }
void cFPPlayer::Fly(float d) { position = Add(position, Scale(direction, d)); }
void cFPPlayer::Rise(float d) { position = Add(position, Scale(up, d)); }
void cFPPlayer::Strafe(float d) { position = Add(position, Scale(right, d)); }

void cFPPlayer::ResetRot() {
    right = t_float3{-1, 0, 0};
    up = t_float3{0, 1, 0};
    walk = t_float3{0, 0, 1};
    direction = t_float3{0, 0, 1};
    pitchTotal = yawTotal = rollTotal = 0;
    angularVelocity = t_float3{0, 0, 0};
}

// Pitch tips only direction, while yaw also carries right and walk along, so walk keeps out the
// pitch that Fly follows.
void cFPPlayer::Turn(float pitch, float yaw) {
    yawTotal += yaw;
    pitchTotal += pitch;
    const float kLimit = 1.56f;
    if (pitchTotal > kLimit) {
        // Only the part of the step that still fits is applied: a step of 0.1 that brings the
        // total to 1.6 is cut to 0.06. The limit lies just below pi/2, which keeps direction from
        // becoming parallel to up, where the camera could not build its axes.
        pitch -= pitchTotal - kLimit;
        pitchTotal = kLimit;
    } else if (pitchTotal < -kLimit) {
        pitch -= pitchTotal + kLimit;
        pitchTotal = -kLimit;
    }
    direction = TurnAbout(direction, right, pitch);
    direction = TurnAbout(direction, up, yaw);
    right = TurnAbout(right, up, yaw);
    walk = TurnAbout(walk, up, yaw);
    // Repeated quaternion turns let rounding errors build up in the length, and the camera relies
    // on a unit direction.
    gNormVect(direction);
}

void cFPPlayer::Spin(float roll) {
    rollTotal += roll;
    up = TurnAbout(up, direction, roll);
    right = TurnAbout(right, direction, roll);
}

void cFPPlayer::Run() {
    if (!g_input || !g_timer) return;
    cInput& in = *g_input;
    float forward = 0, rise = 0, strafe = 0;
    auto held = [&](int action) { return in.keyStates[keys[2 * action]] || in.keyStates[keys[2 * action + 1]]; };
    // While code 17 is held the movement keys are ignored, but mouse rotation and the decay of the
    // velocity go on.
    if (!in.keyStates[17]) {
        float s = in.speed * (in.keyStates[16] ? 5.0f : 1.0f);
        if (held(0)) forward += s;
        if (held(1)) forward -= s;
        if (held(2)) rise += s;
        if (held(3)) rise -= s;
        if (held(4)) strafe += s;
        if (held(5)) strafe -= s;
        float rollStep = in.speed * g_timer->SPF() * 0.01f;
        // This adds to what cInput::Run has set to 0, so that method has to run before each call
        // or the roll input piles up.
        if (held(7)) in.rotation[2] += rollStep;
        if (held(6)) in.rotation[2] -= rollStep;
    }
    t_float3 move = Add(Add(Scale(direction, forward), Scale(up, rise)), Scale(right, strafe));
    float fps = g_timer->FPS();
    // The damping is defined for 200 steps a second, so a frame runs as many as it covers. At 60
    // fps that is 3.33: three steps with 0.33 carried, three again with 0.67, then four. Above 200
    // fps one step per frame is the minimum.
    float steps = fps < 1 ? 200.0f : fmaxf(1.0f, 200.0f / fps);
    steps += stepCarry;
    int n = static_cast<int>(steps);
    if (n < 1) n = 1;
    if (n > 200) n = 200;
    stepCarry = steps - static_cast<float>(n);
    if (stepCarry < 0) stepCarry = 0;
    for (int i = 0; i < n; ++i) {
        // Under constant input the velocity settles at gain / (1 - damping) times move, with the
        // defaults 0.08 / 0.09 or about 0.89. The angular velocity settles at 0.17 / 0.2 = 0.85 of
        // the rotation in the same way.
        velocity = Add(Scale(velocity, damping), Scale(move, gain));
        angularVelocity.x = angularVelocity.x * angularDamping + in.rotation[0] * angularGain;
        angularVelocity.y = angularVelocity.y * angularDamping + in.rotation[1] * angularGain;
        angularVelocity.z = angularVelocity.z * angularDamping + in.rotation[2] * angularGain;
    }
    position = Add(position, Scale(velocity, g_timer->SPF()));
    Turn(angularVelocity.x, angularVelocity.y);
    Spin(angularVelocity.z);
}

// ---------------------------------------------------------------------------

cCamera::cCamera()
    : planes(new sPlane[6]()), planeCount(6), planeFlags(new uint8_t[6]()), up{0, 1, 0}, right{-1, 0, 0},
      nearPlane(1.0f), farPlane(5000000.0f), fov(1.57f), aspectX(1.0f), aspectY(1.0f),
      followedPosition(nullptr), followedUp(nullptr), followedDirection(nullptr) {
    gIdentity(view);
    gIdentity(projection);
}

cCamera::~cCamera() {
    delete[] planes;
    delete[] planeFlags;
    if (g_camera == this) g_camera = nullptr;
}

// The camera keeps pointers into the player and owns nothing, so the player must outlive the link;
// passing null ends it.
void cCamera::LinkTo(cFPPlayer* p) {
    followedPosition = p ? &p->position : nullptr;
    followedUp = p ? &p->up : nullptr;
    followedDirection = p ? &p->direction : nullptr;
}

void cCamera::Planes(float n, float f) {
    nearPlane = n;
    farPlane = f;
}

void cCamera::UpdateProjMatrix() {
    if (!g_render) return;
    cRenderGL::MakeProjMat(projection, nearPlane, farPlane, fov, aspectX, aspectY);
    // The renderer stores this address, not a copy, so the camera has to live as long as the
    // renderer uses the matrix.
    g_render->SetProjMat(&projection);
}

void cCamera::Run() {
    if (!followedPosition || !followedUp || !followedDirection) return;
    UpdateViewMatrix();
}

void cCamera::UpdateViewMatrix() {
    if (!followedPosition || !followedUp || !followedDirection) return;
    t_float3 back = Scale(*followedDirection, -1);
    // Removes the part of up that lies along the view axis, which is there whenever the player is
    // pitched. For direction (0, 0.6, 0.8) and up (0, 1, 0) this leaves (0, 0.64, -0.48),
    // normalised to (0, 0.8, -0.6).
    up = Add(*followedUp, Scale(back, -Dot(back, *followedUp)));
    gNormVect(up);
    right = Cross(up, back);
    // The frustum is built from the up and right just computed, so it has to follow them.
    UpdateFrustum();
    if (g_render) {
        cRenderGL::MakeViewMat(view, *followedPosition, back, up, right);
        g_render->SetViewMat(view);
    }
}

void cCamera::UpdateFrustum() {
    if (!followedPosition || !followedDirection) return;
    const t_float3& pos = *followedPosition;
    auto plane = [&](int i, const t_float3& n) {
        planes[i].normal = n;
        // Normals point into the view volume: a point p is on the inner side when Dot(normal, p) +
        // d is not negative. Planes 0 to 4 pass through the eye.
        planes[i].d = -Dot(n, pos);
    };
    plane(0, *followedDirection);
    float k = 1.0f / tanf(fov / 2);
    float alpha = atanf(k * aspectY);
    plane(1, TurnAbout(up, right, alpha));
    plane(2, TurnAbout(Scale(up, -1), right, -alpha));
    float beta = atanf(aspectX * k);
    plane(3, TurnAbout(right, up, -beta));
    plane(4, TurnAbout(Scale(right, -1), up, beta));
    planes[5].normal = Scale(*followedDirection, -1);
    // planes[0].d is -Dot(direction, pos), so this puts the plane farPlane ahead of the eye. At z
    // = 10 looking along +z with farPlane 100, d is 110 and a point at z = 110 gives exactly 0.
    planes[5].d = farPlane - planes[0].d;
}

// ---------------------------------------------------------------------------

cInput::cInput()
    : window(nullptr), mode(0), buttons{}, doubleClicks{}, clicks{}, clickDeltaX{}, clickDeltaY{}, wheel(0),
      modeKeys{27, 80, 121, 122, 76, 77}, keyStates{}, mouseDeltaX(0), mouseDeltaY(0), rotation{0, 0, 0},
      speed(300.0f), sensitivity(0.005f) {}

cInput::~cInput() {
    if (g_input == this) g_input = nullptr;
}

void cInput::KeyDown(uint8_t code) {
    // A state of 1 is a fresh press and 2 a repeated or already handled one; stopping at 2 keeps
    // key repeat from wrapping the byte to 0.
    if (keyStates[code] < 2) ++keyStates[code];
}

void cInput::Reset() {
    memset(keyStates, 0, sizeof(keyStates));
    memset(buttons, 0, sizeof(buttons));
    mouseDeltaX = mouseDeltaY = 0;
    rotation[0] = rotation[1] = rotation[2] = 0;
}

// Reading a click consumes it, so a second call returns false until a new one is recorded.
bool cInput::CheckMouseClick(int b) {
    if (b < 0 || b > 2) return false;
    bool v = clicks[b] != 0;
    clicks[b] = 0;
    return v;
}

bool cInput::CheckMouseDblClick(int b) {
    if (b < 0 || b > 2) return false;
    bool v = doubleClicks[b] != 0;
    doubleClicks[b] = 0;
    return v;
}

void cInput::GetMouseClickDelta(int b, int& x, int& y) const {
    // For a button outside 0 to 2, x and y keep the caller's values.
    if (b < 0 || b > 2) return;
    x = clickDeltaX[b];
    y = clickDeltaY[b];
}

void cInput::WinMove(int, int) {
    if (g_timer) g_timer->Tick();
}

void cInput::Run() {
    uint8_t m = modeKeys[5];
    if (keyStates[m] == 1) {
        mode = !mode;
        // Marking the press as handled makes a held key switch the mode once, not on every Run.
        keyStates[m] = 2;
    } else if (keyStates[17] == 1) {
        mode = !mode;
        keyStates[17] = 2;
    }
    rotation[2] = 0;
    rotation[0] = mouseDeltaX * sensitivity;
    rotation[1] = mouseDeltaY * sensitivity;
    // The deltas are used up here, so a frame without mouse movement yields no rotation.
    mouseDeltaX = mouseDeltaY = 0;
}

// ---------------------------------------------------------------------------

cRenderGL::cRenderGL() : projection(nullptr), world(nullptr) {
    gIdentity(view);
    gIdentity(viewProj);
    viewProj.m[0] = FLT_MAX;
}

cRenderGL::~cRenderGL() {}

// Maps view depths -n to -1 and -f to 1 after the division by w, which is the distance -z. With n
// = 1 and f = 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3. n and f
// must differ.
void cRenderGL::MakeProjMat(t_float4x4& m, float n, float f, float fov, float ax, float ay) {
    memset(m.m, 0, sizeof(m.m));
    float t = tanf(fov / 2);
    m.m[0] = 1 / (t * ax);
    m.m[5] = 1 / (t * ay);
    m.m[10] = -(f + n) / (f - n);
    m.m[14] = -2 * f * n / (f - n);
    m.m[11] = -1;
}

// The axes become the rows of the rotation, which inverts it only if they are unit length and
// perpendicular. The translation then takes pos itself to the origin.
void cRenderGL::MakeViewMat(t_float4x4& m, const t_float3& pos, const t_float3& back, const t_float3& up,
                            const t_float3& right) {
    m.m[0] = right.x, m.m[4] = right.y, m.m[8] = right.z;
    m.m[1] = up.x, m.m[5] = up.y, m.m[9] = up.z;
    m.m[2] = back.x, m.m[6] = back.y, m.m[10] = back.z;
    m.m[3] = m.m[7] = m.m[11] = 0;
    m.m[12] = -Dot(pos, right);
    m.m[13] = -Dot(pos, up);
    m.m[14] = -Dot(pos, back);
    m.m[15] = 1;
}

void cRenderGL::SetViewMat(const t_float4x4& m) {
    view = m;
    viewProj.m[0] = FLT_MAX;
}

const t_float4x4& cRenderGL::ViewProjMat() {
    // The product is cached until SetViewMat marks it stale. SetProjMat leaves the mark alone, so
    // a new projection has to be set before the view.
    if (viewProj.m[0] == FLT_MAX) {
        if (projection) gMultMat(viewProj, view, *projection);
        else viewProj = view;
    }
    return viewProj;
}
