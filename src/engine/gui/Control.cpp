#include "engine/gui/Control.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Utils.h"
#include "engine/Video.h"

control::control()
    : name(nullptr),
      body(nullptr),
      pos(),
      rot(),
      scale(1),
      aspect(1),
      pivot(),
      texture(nullptr),
      model(nullptr),
      childGroup(nullptr),
      parentGroup(nullptr),
      groupIndex(0),
      groupOffset(),
      ownFlags(0),
      inheritedFlags(0),
      state(0),
      pendingState(0),
      homeGroup(nullptr),
      drawNode(nullptr),
      drawDepth(0) {}

control::~control() {
    GUI.Forget(this);
    free(name);
    free(texture);
    free(model);
}

void control::Init(TiXmlElement*) {}
void control::ApplyPosToObjects() { part::Place(body, AbsolutePosition()); }
void control::Load() { ApplyPosToObjects(); }
void control::Release() {}

void control::SetState(unsigned s) {
    // Without animations, opening and closing end at once.
    if (s == CS_OPENING)
        state = CS_IDLE;
    else if (s == CS_CLOSING)
        state = CS_CLOSED;
    else
        state = s;
}

void control::RunIdle() {}
bool control::RunIfSelect() { return true; }
bool control::RunIfActive() { return true; }
void control::SetIdle() {}
void control::SetSelect() {}
void control::SetActive() {}
void control::Draw() {}

void control::ReadCommonAttributes(TiXmlElement* element) {
    strcopy(name, element->Attribute("name"));
    if (const char* t = element->Attribute("pos")) pos = t;
    if (const char* t = element->Attribute("rot")) rot = t;
    pivot = pos;
    if (const char* t = element->Attribute("pivot")) pivot = t;
    if (const char* t = element->Attribute("scale")) scale = static_cast<float>(atof(t));
    if (const char* t = element->Attribute("aspect")) aspect = static_cast<float>(atof(t));
    strcopy(model, element->Attribute("model"));
    strcopy(texture, element->Attribute("texture"));
    group* embedded = GUI.FindGroup(element->Attribute("group"));
    // A group that holds this control, directly or through its own child
    // groups, would open, run and flag itself for ever.
    if (embedded && homeGroup && embedded->Embeds(homeGroup)) {
        GUI.NoteControlError("Gui control: <%s> cannot embed group <%s>", name ? name : "",
                             embedded->name ? embedded->name : "");
        embedded = nullptr;
    }
    childGroup = embedded;
}

void control::AddFlags(unsigned flags, unsigned mode) {
    const bool wasHidden = HasFlags(CF_HIDDEN);
    if (mode == 2) {
        inheritedFlags |= flags;
    } else {
        ownFlags |= flags;
    }
    // A control hidden while it opens is opened at once, as one hidden when
    // its environment opened it: hidden, it is neither run nor drawn, so its
    // opening animation would never end and it would stay "opening" until
    // shown again.
    if (!wasHidden && HasFlags(CF_HIDDEN) && IsLoaded() && state == CS_OPENING) SetState(CS_IDLE);
    if (mode == 1) return;
    if (childGroup) childGroup->AddFlags(flags, 2);
}

void control::RemoveFlags(unsigned flags, unsigned mode) {
    if (mode == 2) {
        inheritedFlags &= ~flags;
    } else {
        ownFlags &= ~flags;
        if (mode == 1) return;
    }
    if (childGroup) childGroup->RemoveFlags(flags, 2);
}

void control::MoveTo(vertex position) {
    pos = position;
    if (!IsLoaded()) return;
    ApplyPosToObjects();
    if (childGroup) childGroup->SetPosition(AbsolutePosition());
}

void control::ChangeGroup(group* g) {
    if (g && homeGroup && g->Embeds(homeGroup)) return;  // would embed itself
    // What this control passes down is its effective flags without the loaded
    // bit; the old group gets exactly that taken back.
    unsigned passed = Flags() & ~static_cast<unsigned>(CF_LOADED);
    if (childGroup) {
        if (IsLoaded()) childGroup->ReleaseControls();
        childGroup->RemoveFlags(passed, 2);
    }
    childGroup = g;
    if (!g) return;
    if (IsLoaded()) {
        g->position = AbsolutePosition();
        g->LoadControls(0);
    }
    g->AddFlags(passed, 2);
}

bool control::CheckSelect(object3D* object) {
    object3D* o = object ? object : body;
    if (!o) return false;
    return part::Hit(o, VIDEO.pointer, nullptr);
}

vertex control::GetSelPosition(object3D* object) {
    object3D* o = object ? object : body;
    vertex relative;
    if (o) part::Hit(o, VIDEO.pointer, &relative);
    vertex result(relative.x, 1 - relative.y, 0);
    float* components[2] = {&result.x, &result.y};
    for (float* v : components) {
        if (*v >= 1)
            *v = 0.99f;
        else if (!(*v > 0))
            *v = 0.01f;
    }
    return result;
}

object3D* control::NewPart(const char* partName) { return part::New(model, partName, texture); }

void control::DeletePart(object3D*& o) {
    part::Delete(o);
    o = nullptr;
}

bool control::Fire(gui_trigger* trigger) { return FireTrigger(trigger, this); }

void trigger_slot::Compile(TiXmlElement* element, const char* attribute) {
    gui_trigger* compiled = GUI.CreateTrigger(element ? element->Attribute(attribute) : nullptr);
    Clear();
    trigger_ = compiled;
}

void trigger_slot::Clear() {
    delete trigger_;
    trigger_ = nullptr;
}
