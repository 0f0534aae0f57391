/*
 * Places one animated model in the world, draws it through the current draw backend and steps its
 * animation. The constructors start from the defaults and then load, borrow or build a model; the
 * kind field records what must be given back, and Drop acts on it. SetAnimation resets the
 * playback fields, and UpdateAnimation then moves them on by the video module's frame count and
 * frame time. The Draw operations push a matrix, apply the transform, show the current frame and
 * step afterwards.
 */
#include "engine/Object3D.h"

#include <cmath>

#include "engine/Model.h"
#include "engine/Res.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "engine/draw/Draw.h"

#if __has_include("engine/Text.h")
#include "engine/Text.h"
#define ZANTRIO_HAVE_TEXT 1
#endif

// Runs first in every constructor: Drop switches on kind and the destructor compares pivot with
// &position, so both need a value before anything else happens.
void object3D::Defaults() {
    kind = OBJ_EMPTY;
    model = nullptr;
    texture = nullptr;
    position = vertex();
    scale = vertex(1, 1, 1);
    rot = rotation();
    pivot = &position;
    box = area();
    anim = nullptr;
    mode = ANIM_STATIC;
    stopped = true;
    frame = 0;
    endFrame = 0;
    accumulator = 0;
    period = kDefaultAnimationPeriod;
    lastFrame = 0;
}

object3D::object3D() { Defaults(); }

object3D::object3D(const char* modelLabel, const char* modelName, const char* textureLabel) {
    Defaults();
    kind = OBJ_MODEL_TEXTURE;
    Load(modelLabel, modelName, textureLabel);
}

// No reference is counted for what is taken over, and Drop frees nothing for this kind, so the
// other object must keep its model and texture alive for as long as this one draws.
object3D::object3D(object3D* other) {
    Defaults();
    kind = OBJ_BORROWED;
    if (!other) return;
    model = other->model;
    texture = other->texture;
    position = other->position;
    rot = other->rot;
    scale = other->scale;
    box = other->box;
    anim = other->anim;
    mode = other->mode;
    period = other->period;
    // A separate pivot is copied into a new vertex, since each object deletes its own. Where the
    // other's pivot is just its position, this object goes on following its own position instead.
    if (other->pivot && other->pivot != &other->position) pivot = new vertex(*other->pivot);
    stopped = true;
    frame = 0;
    endFrame = 0;
}

object3D::object3D(mesh* source, tex2D* tex, area* givenBox) {
    Defaults();
    kind = OBJ_PRIVATE;
    model = new model3D();
    if (givenBox) model->box = new area(*givenBox);
    animation* idle = model->animations.New(1);
    strcopy(idle->name, "idle");
    idle->frames = 1;
    mesh* copy = idle->meshes.New(1);
    if (source) {
        copy->primitive = source->primitive;
        copy->count = source->count;
        copy->capacity = source->count;
        copy->texture = source->texture;
        if (source->count && source->vertices) {
            copy->vertices = new vertex[source->count];
            for (uint32_t i = 0; i < source->count; ++i) copy->vertices[i] = source->vertices[i];
            copy->ownership |= MESH_OWNS_VERTICES;
        }
        if (source->count && source->coords) {
            copy->coords = new vertex2D[source->count];
            for (uint32_t i = 0; i < source->count; ++i) copy->coords[i] = source->coords[i];
            copy->ownership |= MESH_OWNS_COORDS;
        }
        if (!copy->vertices || !copy->coords) copy->count = copy->capacity = 0;
    }
    idle->translations.New(1)[0] = vertex(0, 0, 0);
    idle->rotations.New(1)[0] = rotation();
    idle->scales.New(1)[0] = vertex(1, 1, 1);
    texture = tex;
    UpdateBox();
    SetAnimation("idle", ANIM_STATIC, 0);
}

object3D::~object3D() {
    if (pivot != &position) delete pivot;
    pivot = &position;
    Drop();
}

// Placement and pivot survive. The animation pointer is cleared because it points into the model
// being given up.
void object3D::Drop() {
    switch (kind) {
        case OBJ_MODEL:
            RES.Free(model);
            break;
        case OBJ_MODEL_TEXTURE:
            RES.Free(model);
            RES.Free(texture);
            break;
        case OBJ_PRIVATE:
            delete model;
            break;
        case OBJ_PRIVATE_TEXTURE:
            RES.Free(texture);
            delete model;
            break;
        default:
            break;
    }
    kind = OBJ_EMPTY;
    model = nullptr;
    texture = nullptr;
    anim = nullptr;
    stopped = true;
}

bool object3D::Load(const char* modelLabel, const char* modelName, const char* textureLabel) {
    // A second Load gives back what the object held before.
    Drop();
    model = static_cast<model3D*>(RES.Load(modelLabel, RES_MODEL, const_cast<char*>(modelName)));
    if (!model) {
        kind = OBJ_EMPTY;
        return false;
    }
    texture = static_cast<tex2D*>(RES.Load(textureLabel, RES_TEXTURE));
    // The model is kept and usable on its own; the narrower kind makes Drop return just that one
    // reference.
    if (!texture) {
        kind = OBJ_MODEL;
        return false;
    }
    kind = OBJ_MODEL_TEXTURE;
    UpdateBox();
    return true;
}

// With a model box from -2 to 2, scale 3 and position 10 on an axis, the world box runs from 4 to
// 16. Without a model box the present box is left as it is.
void object3D::UpdateBox() {
    if (!model || !model->box) return;
    box.min = model->box->min * scale + position;
    box.max = model->box->max * scale + position;
}

void object3D::SetPosition(const vertex& p) {
    position = p;
    UpdateBox();
}

void object3D::SetScale(const vertex& s) {
    scale = s;
    UpdateBox();
}

void object3D::SetPivot(const vertex& p) {
    if (pivot == &position) pivot = new vertex();
    *pivot = p;
}

// Without an animation the answer is 1, so that Frames() - 1 stays 0 instead of wrapping round.
unsigned object3D::Frames() const { return anim ? anim->FrameCount() : 1; }

float object3D::PeriodFor(float fps) const {
    if (fps > 0) return 1.0f / fps;
    // Before the game sets the reference frame time it is 0.
    return VIDEO.referenceFrameTime > 0 ? VIDEO.referenceFrameTime : kDefaultAnimationPeriod;
}

bool object3D::SetAnimation(const char* name, unsigned newMode, float fps) {
    // A null name or a missing model drops the animation, while an unknown name below leaves the
    // previous one in place, stopped but still drawn.
    if (!name || !model) {
        stopped = true;
        anim = nullptr;
        return false;
    }
    animation* found = model->FindAnimation(name);
    if (!found) {
        stopped = true;
        return false;
    }
    anim = found;
    mode = newMode;
    stopped = false;
    accumulator = 0;
    period = PeriodFor(fps);
    // Set one behind the present count, so an update in this same video frame is not mistaken for
    // a repeat.
    lastFrame = static_cast<uint32_t>(VIDEO.frameCount - 1);
    const unsigned last = Frames() - 1;
    if (mode == ANIM_STATIC) {
        frame = 0;
        stopped = true;
    } else if (mode >= ANIM_ONCE && mode <= ANIM_LOOP) {
        frame = 0;
        endFrame = last;
    } else if (mode == ANIM_BACKWARD) {
        frame = last;
        endFrame = 0;
    }
    return true;
}

// Makes the animation's final offset part of the object's own placement, so that going back to
// frame 0 does not make it jump back. A track with a single key is taken to hold no movement.
void object3D::FoldLastKey() {
    if (!anim) return;
    if (anim->translations.count > 1) position += anim->translations[anim->translations.count - 1];
    if (anim->scales.count > 1) scale = scale * anim->scales[anim->scales.count - 1];
    if (anim->rotations.count > 1) rot *= anim->rotations[anim->rotations.count - 1];
    // The hit box follows the object to where it now stands.
    UpdateBox();
}

int object3D::UpdateAnimation() {
    // Tested before stopped, because SetAnimation stops a static object as well and it would
    // otherwise report its end on every call.
    if (mode == ANIM_STATIC) return ANIM_WAITING;
    if (stopped || !anim) return ANIM_AT_END;
    const uint32_t now = static_cast<uint32_t>(VIDEO.frameCount);
    // An object drawn several times in one video frame gains time once.
    if (now == lastFrame) return ANIM_WAITING;
    lastFrame = now;
    accumulator += VIDEO.frameTime;
    // With a period of 0.04 s and video frames of 0.016 s the sum goes 0.016, 0.032, 0.048: the
    // third update steps.
    if (period > accumulator) return ANIM_WAITING;
    accumulator = 0;  // the remainder is dropped: one step per video frame at most

    const bool forward = mode >= ANIM_ONCE && mode <= ANIM_LOOP;
    // The end is reported one step after the last frame is reached, so that frame stays up for its
    // full period. With three frames from 0 the results are started (0 to 1), stepped (1 to 2),
    // then at end.
    if ((forward && frame >= endFrame) || (mode == ANIM_BACKWARD && frame <= endFrame)) {
        switch (mode) {
            case ANIM_ONCE:
            case ANIM_BACKWARD:
                stopped = true;
                break;
            case ANIM_ONCE_DROP:
                stopped = true;
                anim = nullptr;
                break;
            case ANIM_ONCE_FOLD:
                stopped = true;
                frame = 0;
                FoldLastKey();
                break;
            case ANIM_LOOP:
                frame = 0;
                break;
        }
        return ANIM_AT_END;
    }
    if (forward) {
        int status = frame == 0 ? ANIM_STARTED : ANIM_STEPPED;
        ++frame;
        return status;
    }
    if (mode == ANIM_BACKWARD) {
        int status = frame == Frames() - 1 ? ANIM_STARTED : ANIM_STEPPED;
        --frame;
        return status;
    }
    return ANIM_STEPPED;
}

void object3D::DrawModel() {
    draw::Backend& d = draw::Current();
    d.Translate(position.x, position.y, position.z);
    if (rot.angle != 0 && (rot.axis.x != 0 || rot.axis.y != 0 || rot.axis.z != 0))
        d.Rotate(rot.angle, rot.axis.x, rot.axis.y, rot.axis.z);
    d.Scale(scale.x, scale.y, scale.z);
    if (anim) {
        // The pivot offset is divided by the scale because the transform already on the matrix
        // will scale it again. For position 10, pivot 4 and scale 2 on an axis it is 3.
        vertex q = (position - *pivot) / scale;
        anim->Draw(frame, texture, q);
    }
}

int object3D::Draw() {
    if (!anim) return ANIM_NOTHING;
    draw::Current().PushMatrix();
    DrawModel();
    draw::Current().PopMatrix();
    return UpdateAnimation();
}

int object3D::Draw(text* t, font* f, text_format* format) {
    if (!t) return ANIM_NOTHING;
    draw::Current().PushMatrix();
    DrawModel();
#ifdef ZANTRIO_HAVE_TEXT
    if (format) {
        TXT.PrintText(t, vertex(0, 0, 0), f, *format);
    } else {
        text_format plain;
        TXT.PrintText(t, vertex(0, 0, 0), f, plain);
    }
#else
    (void)f;
    (void)format;
#endif
    draw::Current().PopMatrix();
    return UpdateAnimation();
}

int object3D::Draw(char* line, font* f, unsigned char alignment) {
    if (!line) return ANIM_NOTHING;
    draw::Current().PushMatrix();
    DrawModel();
#ifdef ZANTRIO_HAVE_TEXT
    TXT.PrintLine(line, vertex(0, 0, 0), f, alignment, 1);
#else
    (void)f;
    (void)alignment;
#endif
    draw::Current().PopMatrix();
    return UpdateAnimation();
}

bool object3D::CheckCollision(vertex point, vertex* relative) {
    // UpdateBox leaves the box alone in this case, so it is in the object's own units and the
    // point is converted to match.
    if (!model || !model->box) point = (point - position) / scale;
    if (relative) *relative = (point - box.min) / (box.max - box.min);
    return box.min.x < point.x && point.x < box.max.x && box.min.y < point.y && point.y < box.max.y;
}

unsigned object3D::FrameOf(float t) const {
    // The cap keeps the result below the frame count: with 10 frames, 0.5 gives 5 and 1 gives 9,
    // not 10.
    float f = (t < 0.99f ? t : 0.99f) * static_cast<float>(Frames());
    if (!(f > 0)) return 0;  // negative, zero or not a number
    return static_cast<unsigned>(f);
}

void object3D::SetAnimMode(unsigned m) {
    if (m >= ANIM_ONCE && m <= ANIM_LOOP) {
        stopped = false;
        endFrame = Frames() - 1;
    } else if (m == ANIM_STATIC) {
        stopped = true;
    } else if (m == ANIM_BACKWARD) {
        stopped = false;
        endFrame = 0;
    }
    mode = m;
}

void object3D::SetAnimFPS(float fps) { period = PeriodFor(fps); }

void object3D::SetAnimFrame(float t) {
    const unsigned n = FrameOf(t);
    if (mode == ANIM_STATIC) {
        frame = n;  // shows that frame; a static object stays stopped
    } else if (mode >= ANIM_ONCE && mode <= ANIM_ONCE_FOLD) {
        if (n <= endFrame) {
            frame = n;
            stopped = false;
        }
    } else if (mode == ANIM_BACKWARD) {
        if (n >= endFrame) {
            frame = n;
            stopped = false;
        }
    } else if (mode > ANIM_BACKWARD) {
        frame = n;
        stopped = false;
    }
}

// Moves the end of playback instead of the current frame. With 10 frames, the current one 2 and t
// 0.5, a forward single run plays 2 to 5 and ends there.
void object3D::SetAnimTarget(float t, bool restart) {
    const unsigned n = FrameOf(t);
    if (mode == ANIM_STATIC) {
        frame = n;
    } else if (mode >= ANIM_ONCE && mode <= ANIM_ONCE_FOLD) {
        if (restart) frame = 0;
        if (n >= frame) {
            endFrame = n;
            stopped = false;
        }
    } else if (mode == ANIM_BACKWARD) {
        if (restart) frame = Frames() - 1;
        if (n <= frame) {
            endFrame = n;
            stopped = false;
        }
    } else if (mode > ANIM_BACKWARD) {
        endFrame = n;
        stopped = false;
    }
}
