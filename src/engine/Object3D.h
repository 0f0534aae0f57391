// One drawable instance of a shared model and texture: its own position,
// scale, rotation and pivot, a world-space box for pointer hits, and the
// playback state of one of its model's animations. Drawing also advances the
// animation, at most one frame per video frame.
#pragma once

#include <cstdint>

#include "engine/Types.h"

struct model3D;
struct tex2D;
class animation;
class mesh;
class text;
class font;
class text_format;

// What an object holds, and so what it gives back when destroyed.
enum {
    OBJ_EMPTY = 0,           // nothing
    OBJ_MODEL = 1,           // a model reference (its texture failed to load)
    OBJ_MODEL_TEXTURE = 2,   // a model and a texture reference
    OBJ_PRIVATE = 3,         // a private model
    OBJ_PRIVATE_TEXTURE = 4, // a private model and a texture reference
    OBJ_BORROWED = 5         // another object's model and texture, not counted
};

// Play modes.
enum {
    ANIM_STATIC = 0,    // no stepping; the current frame is shown
    ANIM_ONCE = 1,      // forward to the last frame, then stopped there
    ANIM_ONCE_DROP = 2, // forward; at the end the animation is dropped
    ANIM_ONCE_FOLD = 3, // forward; at the end frame 0 with the last key folded in
    ANIM_LOOP = 4,      // forward, round and round
    ANIM_BACKWARD = 5   // from the last frame back to frame 0, then stopped
};

// Update statuses (UpdateAnimation and the Draw operations; Draw gives 0
// when there is nothing to draw).
enum {
    ANIM_NOTHING = 0,
    ANIM_STARTED = 1,  // just left the start frame
    ANIM_AT_END = 2,   // finished, stopped, looped round, or already stopped
    ANIM_WAITING = 3,  // no step this time
    ANIM_STEPPED = 4
};

// The default animation period when the video module has none yet.
const float kDefaultAnimationPeriod = 1.0f / 35.0f;

class object3D {
public:
    uint32_t kind;        // OBJ_*
    model3D* model;
    tex2D* texture;
    vertex position;      // view units
    vertex scale;         // (1, 1, 1) by default
    rotation rot;         // angle 0 by default
    vertex* pivot;        // &position until SetPivot, then an owned vertex
    area box;             // world box for pointer hits
    animation* anim;      // the animation being played, or null
    uint32_t mode;        // ANIM_*
    bool stopped;
    uint32_t frame;
    uint32_t endFrame;
    float accumulator;    // seconds gathered since the last step
    float period;         // seconds per animation frame
    uint32_t lastFrame;   // the video frame count of the last update

    // Defaults, then Load.
    object3D(const char* modelLabel, const char* modelName, const char* textureLabel);
    // An empty object (kind 0).
    object3D();
    // Borrows the other object's model and texture (kind 5) and copies its
    // placement, box, animation and mode; stopped at frame 0.
    explicit object3D(object3D* other);
    // A private model with one one-frame animation "idle" showing a copy of
    // the given mesh, with the given box when given; the texture is not
    // counted (kind 3).
    object3D(mesh* source, tex2D* texture, area* box);
    ~object3D();
    object3D(const object3D&) = delete;
    object3D& operator=(const object3D&) = delete;

    // Takes a reference of the model (RES kind 1) and of the texture (kind
    // 0). False when either fails; kind then says what was got.
    bool Load(const char* modelLabel, const char* modelName, const char* textureLabel);

    // Store the value and move the world box: model box x scale + position,
    // corner by corner (the rotation is not taken into account).
    void SetPosition(const vertex& p);
    void SetScale(const vertex& s);
    void SetScale(float s) { SetScale(vertex(s, s, s)); }
    // Gives the object its own pivot (the point key rotations and scales
    // turn about), instead of its position.
    void SetPivot(const vertex& p);

    // Selects an animation by name; fps 0 takes the video module's reference
    // frame time as the period. Returns whether the animation was found.
    bool SetAnimation(const char* name, unsigned mode, float fps = 0);
    // Advances the animation by the video frame time; returns an ANIM_*
    // status.
    int UpdateAnimation();

    // Draws the current frame, then updates. 0 without an animation.
    int Draw();
    // The same with a text printed inside the object's transform (the model
    // only when there is an animation); 0 for a null text. A null format
    // prints left and top aligned, every line.
    int Draw(text* t, font* f, text_format* format);
    // The same with one line.
    int Draw(char* line, font* f, unsigned char alignment);

    // The pointer hit test: strictly inside the box in x and y (z is not
    // tested). relative, when given, gets where in the box the point lies
    // (0 to 1 per axis; 0 on a zero extent). Without a model box the point
    // is first taken into the object's frame.
    bool CheckCollision(vertex point, vertex* relative = nullptr);

    // Playback adjustments; t is a fraction of the animation.
    void SetAnimMode(unsigned mode);
    void SetAnimFPS(float fps);
    void SetAnimFrame(float t);
    void SetAnimTarget(float t, bool restart);

    // Whether the animation is over (stopped, or none set).
    bool Finished() const { return stopped || !anim; }

private:
    void Defaults();
    // Gives back what the object holds (by its kind); kind 0 afterwards.
    void Drop();
    void UpdateBox();
    void FoldLastKey();
    unsigned Frames() const;
    unsigned FrameOf(float t) const;
    float PeriodFor(float fps) const;
    // The object's transform and the frame's mesh; false when nothing drawn.
    void DrawModel();
};
