#include "engine/gui/ctrl_slider.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

#include "engine/gui/GUI.h"
#include "engine/Input.h"

namespace {

bool Transitional(unsigned s) { return s == CS_OPENING || s == CS_CLOSING || s == CS_CLOSED; }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

void AnimateAll(object3D* const* parts, int n, const char* look, unsigned mode) {
    for (int i = 0; i < n; ++i) part::Animate(parts[i], look, mode);
}

}  // namespace

bool TrackValue(float r, float length, float unreach, float* value) {
    if (!(length > 0) || !(length - 2 * unreach > 0)) return false;
    float v = (r - unreach / length) / (1 - 2 * unreach / length);
    if (std::isnan(v)) return false;
    *value = Clamp01(v);
    return true;
}

// ---------------------------------------------------------------------------
// ctrl_slider

ctrl_slider::ctrl_slider()
    : value(0),
      thumb(nullptr),
      leftEnd(nullptr),
      rightEnd(nullptr),
      unreach(0) {}

ctrl_slider::~ctrl_slider() {
    Release();
}

void ctrl_slider::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("unreach")) unreach = static_cast<float>(atof(t));
    onChange.Compile(element, "OnChange");
    onHoverStart.Compile(element, "OnHoverStart");
    onHoverEnd.Compile(element, "OnHoverEnd");
}

void ctrl_slider::PlaceThumb() {
    vertex p = AbsolutePosition();
    area box;
    if (!part::Box(body, &box)) {
        part::Place(thumb, p);
        return;
    }
    float w = box.max.x - box.min.x;
    part::Place(thumb, vertex(box.min.x + unreach + (w - 2 * unreach) * value, p.y, p.z));
}

void ctrl_slider::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    area box;
    if (part::Box(body, &box)) {
        part::Place(leftEnd, vertex(box.min.x, box.min.y, p.z));
        part::Place(rightEnd, vertex(box.max.x, box.max.y, p.z));
    } else {
        part::Place(leftEnd, p);
        part::Place(rightEnd, p);
    }
    PlaceThumb();
}

void ctrl_slider::Load() {
    body = NewPart("body");
    thumb = NewPart("point");
    leftEnd = NewPart("left");
    rightEnd = NewPart("right");
    part::Scale(body, vertex(scale * aspect, scale, scale));
    for (object3D* o : {thumb, leftEnd, rightEnd}) part::Scale(o, vertex(scale, scale, scale));
    for (object3D* o : {body, thumb, leftEnd, rightEnd}) part::Pivot(o, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_slider::Release() {
    DeletePart(body);
    DeletePart(thumb);
    DeletePart(leftEnd);
    DeletePart(rightEnd);
}

void ctrl_slider::SetState(unsigned s) {
    object3D* parts[4] = {body, thumb, leftEnd, rightEnd};
    switch (s) {
        case 0:
            AnimateAll(parts, 4, "idle", ANIM_LOOP);
            break;
        case 1:
            AnimateAll(parts, 4, "open", ANIM_ONCE);
            break;
        case 2:
            AnimateAll(parts, 4, "close", ANIM_ONCE);
            break;
        case 4:
            AnimateAll(parts, 4, "hover", ANIM_LOOP);
            break;
        default:
            break;
    }
    state = s;
}

void ctrl_slider::RunIdle() {
    if (state == CS_OPENING && part::Finished(body))
        SetState(CS_IDLE);
    else if (state == CS_CLOSING && part::Finished(body))
        SetState(CS_CLOSED);
}

bool ctrl_slider::RunIfSelect() { return INPUT[IC_MOUSE1] != 1; }

bool ctrl_slider::RunIfActive() {
    if (INPUT[IC_MOUSE1] == 3) return false;
    area box;
    float v;
    if (!part::Box(body, &box) || !TrackValue(GetSelPosition(body).x, box.max.x - box.min.x, unreach, &v))
        return true;  // no track to drag along: the value stays
    if (v != value) {
        SetValue(v);
        Fire(onChange);
    }
    return true;
}

void ctrl_slider::SetIdle() {
    if (!Transitional(state)) SetState(CS_IDLE);
    Fire(onHoverEnd);
}

void ctrl_slider::SetSelect() {
    SetState(4);
    Fire(onHoverStart);
}

void ctrl_slider::Draw() {
    part::Draw(body);
    part::Draw(leftEnd);
    part::Draw(rightEnd);
    part::Draw(thumb);
}

void ctrl_slider::SetValue(float v) {
    if (std::isnan(v)) return;
    value = v;
    if (IsLoaded()) PlaceThumb();
}

// ---------------------------------------------------------------------------
// ctrl_scroll

ctrl_scroll::ctrl_scroll()
    : value(0),
      jump(0),
      thumb(nullptr),
      upArrow(nullptr),
      downArrow(nullptr),
      unreach(0) {}

ctrl_scroll::~ctrl_scroll() {
    Release();
}

void ctrl_scroll::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("unreach")) unreach = static_cast<float>(atof(t));
    if (const char* t = element->Attribute("jump")) jump = static_cast<float>(atof(t));
    onChange.Compile(element, "OnChange");
    onHoverStart.Compile(element, "OnHoverStart");
    onHoverEnd.Compile(element, "OnHoverEnd");
}

void ctrl_scroll::PlaceThumb() {
    vertex p = AbsolutePosition();
    area box;
    if (!part::Box(body, &box)) {
        part::Place(thumb, p);
        return;
    }
    float h = box.max.y - box.min.y;
    part::Place(thumb, vertex(p.x, box.max.y - unreach - (h - 2 * unreach) * value, p.z));
}

void ctrl_scroll::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    area box;
    if (part::Box(body, &box)) {
        part::Place(downArrow, vertex(p.x, box.min.y, p.z));
        part::Place(upArrow, vertex(p.x, box.max.y, p.z));
        // The hit area and the track cover both arrows.
        area down, up;
        if (part::Box(downArrow, &down) && part::Box(upArrow, &up)) part::SetBox(body, area(down.min, up.max));
    } else {
        part::Place(downArrow, p);
        part::Place(upArrow, p);
    }
    PlaceThumb();
}

void ctrl_scroll::Load() {
    body = NewPart("body");
    thumb = NewPart("point");
    downArrow = NewPart("down");
    upArrow = NewPart("up");
    part::Scale(body, vertex(scale, scale * aspect, scale));
    for (object3D* o : {thumb, downArrow, upArrow}) part::Scale(o, vertex(scale, scale, scale));
    for (object3D* o : {body, thumb, downArrow, upArrow}) part::Pivot(o, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_scroll::Release() {
    DeletePart(body);
    DeletePart(thumb);
    DeletePart(upArrow);
    DeletePart(downArrow);
}

void ctrl_scroll::SetState(unsigned s) {
    // body, thumb, up arrow, down arrow
    struct Look {
        const char* name[4];
        unsigned mode[4];
    };
    static const Look kLooks[7] = {
        {{"idle", "idle", "idle", "idle"}, {ANIM_LOOP, ANIM_LOOP, ANIM_LOOP, ANIM_LOOP}},
        {{"open", "open", "open", "open"}, {ANIM_ONCE, ANIM_ONCE, ANIM_ONCE, ANIM_ONCE}},
        {{"close", "close", "close", "close"}, {ANIM_ONCE, ANIM_ONCE, ANIM_ONCE, ANIM_ONCE}},
        {{nullptr, nullptr, nullptr, nullptr}, {0, 0, 0, 0}},
        {{"hover", "hover", "idle", "idle"}, {ANIM_LOOP, ANIM_LOOP, ANIM_LOOP, ANIM_LOOP}},
        {{"hover", "idle", "hover", "idle"}, {ANIM_LOOP, ANIM_LOOP, ANIM_LOOP, ANIM_LOOP}},
        {{"hover", "idle", "idle", "hover"}, {ANIM_LOOP, ANIM_LOOP, ANIM_LOOP, ANIM_LOOP}},
    };
    if (s < 7 && s != CS_CLOSED) {
        object3D* parts[4] = {body, thumb, upArrow, downArrow};
        for (int i = 0; i < 4; ++i) part::Animate(parts[i], kLooks[s].name[i], kLooks[s].mode[i]);
    }
    state = s;
}

void ctrl_scroll::RunIdle() {
    if (state == CS_OPENING && part::Finished(body))
        SetState(CS_IDLE);
    else if (state == CS_CLOSING && part::Finished(body))
        SetState(CS_CLOSED);
}

bool ctrl_scroll::RunIfSelect() {
    bool pressed = INPUT[IC_MOUSE1] == 1;
    bool overUp = CheckSelect(upArrow);
    bool overDown = CheckSelect(downArrow);
    switch (state) {
        case 0:
            SetState(overUp ? 5 : overDown ? 6 : 4);
            return true;
        case 4:
            if (pressed) return false;  // dragging
            if (overUp)
                SetState(5);
            else if (overDown)
                SetState(6);
            return true;
        case 5:
            if (pressed) {
                SetValue(value - jump);
                Fire(onChange);
            }
            if (!overUp)
                SetState(4);
            else if (overDown)
                SetState(6);
            return true;
        case 6:
            if (pressed) {
                SetValue(value + jump);
                Fire(onChange);
            }
            if (overUp)
                SetState(5);
            else if (!overDown)
                SetState(4);
            return true;
        default:
            return true;
    }
}

bool ctrl_scroll::RunIfActive() {
    if (INPUT[IC_MOUSE1] == 3) return false;
    area box;
    float v;
    if (!part::Box(body, &box) || !TrackValue(GetSelPosition(body).y, box.max.y - box.min.y, unreach, &v))
        return true;
    if (SetValue(v)) Fire(onChange);
    return true;
}

void ctrl_scroll::SetIdle() {
    if (!Transitional(state)) SetState(CS_IDLE);
    Fire(onHoverEnd);
}

void ctrl_scroll::SetSelect() { Fire(onHoverStart); }

void ctrl_scroll::Draw() {
    part::Draw(body);
    part::Draw(upArrow);
    part::Draw(downArrow);
    part::Draw(thumb);
}

bool ctrl_scroll::SetValue(float v) {
    if (std::isnan(v)) return false;
    v = Clamp01(v);
    if (v == value) return false;
    value = v;
    if (IsLoaded()) PlaceThumb();
    return true;
}
