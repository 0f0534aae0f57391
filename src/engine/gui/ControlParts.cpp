// The controls' access to their 3D parts, in one place.
#include "engine/gui/Control.h"

#include <cmath>

#include "engine/Model.h"
#include "engine/Object3D.h"

namespace part {

object3D* New(const char* modelLabel, const char* partName, const char* textureLabel) {
    // A part whose model or texture is missing still exists: it draws
    // nothing and cannot be hit.
    return new object3D(modelLabel, partName, textureLabel);
}

void Delete(object3D* o) { delete o; }

bool Hit(object3D* o, const vertex& point, vertex* relative) {
    if (!o) {
        if (relative) *relative = vertex();
        return false;
    }
    return o->CheckCollision(point, relative);
}

void Place(object3D* o, const vertex& p) {
    if (o) o->SetPosition(p);
}
void Scale(object3D* o, const vertex& s) {
    if (o) o->SetScale(s);
}
void Pivot(object3D* o, const vertex& p) {
    if (o) o->SetPivot(p);
}
void Rotate(object3D* o, const rotation& r) {
    if (o) o->rot = r;
}
void Animate(object3D* o, const char* animation, unsigned mode, float fps) {
    if (o) o->SetAnimation(animation, mode, fps);
}
bool Finished(object3D* o) { return !o || o->Finished(); }
int Draw(object3D* o) { return o ? o->Draw() : 0; }

namespace {
// A part tests the pointer against its box directly when its model has a box
// of its own, and in its own frame (position and scale taken out) otherwise.
bool WorldFramed(const object3D* o) { return o->model && o->model->box; }

float Into(float v, float origin, float s) { return s != 0 ? (v - origin) / s : 0; }
}  // namespace

bool Box(object3D* o, area* box) {
    // A box of no extent is no box: nothing can be hit or measured on it.
    if (!o || !(o->box.max.x > o->box.min.x || o->box.max.y > o->box.min.y)) return false;
    if (WorldFramed(o)) {
        *box = o->box;
    } else {
        box->min = o->box.min * o->scale + o->position;
        box->max = o->box.max * o->scale + o->position;
    }
    return true;
}

bool DrawnBox(object3D* o, area* box) {
    if (!o || !o->model || !o->model->box || !o->anim) return false;
    const area& b = *o->model->box;
    // As object3D draws: placed, scaled, then the frame's keys about the
    // pivot (in the part's own units).
    const vertex q = (o->position - *o->pivot) / o->scale;
    for (int k = 0; k < 4; ++k) {
        const vertex corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, b.min.z);
        const vertex at = o->anim->Transform(o->frame, corner, q) * o->scale + o->position;
        if (k == 0) {
            box->min = box->max = at;
            continue;
        }
        box->min = vertex(std::fmin(box->min.x, at.x), std::fmin(box->min.y, at.y), std::fmin(box->min.z, at.z));
        box->max = vertex(std::fmax(box->max.x, at.x), std::fmax(box->max.y, at.y), std::fmax(box->max.z, at.z));
    }
    return true;
}

void SetBox(object3D* o, const area& box) {
    if (!o) return;
    if (WorldFramed(o)) {
        o->box = box;
        return;
    }
    const vertex& p = o->position;
    const vertex& s = o->scale;
    o->box.min = vertex(Into(box.min.x, p.x, s.x), Into(box.min.y, p.y, s.y), Into(box.min.z, p.z, s.z));
    o->box.max = vertex(Into(box.max.x, p.x, s.x), Into(box.max.y, p.y, s.y), Into(box.max.z, p.z, s.z));
}

}  // namespace part
