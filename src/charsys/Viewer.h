// A generic viewer for skeletal characters: a free-flying mover steered by
// keyboard and mouse, a perspective camera that follows it, the input state
// the mover reads and a holder of the renderer's matrices. The game creates
// only the mover and the camera; without an input and a renderer the mover
// never moves and the camera hands its matrices nowhere.
#pragma once

#include <cstdint>

#include "charsys/SkMath.h"

class cFPPlayer {
public:
    cFPPlayer();
    ~cFPPlayer();

    void Walk(float d);
    void Fly(float d);
    void Rise(float d);
    void Strafe(float d);
    void Move(const t_float3& p) { position = p; }
    void Turn(float pitch, float yaw);
    void Spin(float roll);
    void ResetRot();
    void Run();

    uint8_t keys[16];
    t_float3 position, right, up, walk, direction, velocity;
    float gain, damping;
    float pitchTotal, yawTotal, rollTotal;
    t_float3 angularVelocity;
    float angularGain, angularDamping;
    float stepCarry;  // fraction of a velocity step carried to the next frame
};

struct sPlane {
    t_float3 normal;
    float d;
};

class cCamera {
public:
    cCamera();
    ~cCamera();
    cCamera(const cCamera&) = delete;
    cCamera& operator=(const cCamera&) = delete;

    void LinkTo(cFPPlayer* p);
    void Planes(float nearPlane, float farPlane);
    void UpdateProjMatrix();
    void Run();
    void UpdateViewMatrix();
    void UpdateFrustum();

    t_float4x4 view, projection;
    sPlane* planes;
    uint8_t planeCount;
    uint8_t* planeFlags;
    t_float3 up, right;
    float nearPlane, farPlane, fov, aspectX, aspectY;
    const t_float3* followedPosition;
    const t_float3* followedUp;
    const t_float3* followedDirection;
};

class cInput {
public:
    cInput();
    ~cInput();

    void KeyDown(uint8_t code);
    void KeyUp(uint8_t code) { keyStates[code] = 0; }
    void MouseWheel(int v) { wheel = v; }
    void Mode(uint8_t v) { mode = v; }
    void Reset();
    void LooseFocus() { Reset(); }
    bool CheckMouseClick(int b);
    bool CheckMouseDblClick(int b);
    void GetMouseClickDelta(int b, int& x, int& y) const;
    void WinMove(int, int);
    int AcquireInput() { return 0; }
    void Run();

    void* window;
    uint8_t mode;
    uint8_t buttons[3], doubleClicks[3], clicks[3];
    int32_t clickDeltaX[3], clickDeltaY[3];
    int wheel;
    uint8_t modeKeys[6];
    uint8_t keyStates[256];
    int32_t mouseDeltaX, mouseDeltaY;
    float rotation[3];  // x, y, roll
    float speed, sensitivity;
};

class cRenderGL {
public:
    cRenderGL();
    virtual ~cRenderGL();

    static void MakeProjMat(t_float4x4& m, float nearPlane, float farPlane, float fov, float ax, float ay);
    static void MakeViewMat(t_float4x4& m, const t_float3& pos, const t_float3& back, const t_float3& up,
                            const t_float3& right);
    void SetViewMat(const t_float4x4& m);
    void SetProjMat(const t_float4x4* m) { projection = m; }
    void SetWorldMat(const t_float4x4* m) { world = m; }
    const t_float4x4& ViewProjMat();

    t_float4x4 view;
    const t_float4x4* projection;
    const t_float4x4* world;
    t_float4x4 viewProj;  // stale while its first element is the largest float
};

extern cFPPlayer* g_player;
extern cCamera* g_camera;
extern cInput* g_input;
extern cRenderGL* g_render;
