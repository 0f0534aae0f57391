// The base class of every element of a screen description.
//
// The GUI owns every control: it creates it through the control factory,
// gives it its common attributes, opens it with its environment, runs it once
// per frame, draws it, closes and releases it with its environment and deletes
// it when the GUI is released.
#pragma once

#include <cstdint>

#include "engine/Object3D.h"
#include "engine/Types.h"

class TiXmlElement;
class group;
class gui_trigger;

// Control flags, held as own and inherited flags and tested on their union.
enum ControlFlags : unsigned {
    CF_LOADED = 1,
    CF_DISABLED = 2,
    CF_NO_DRAWLIST = 4,
    CF_NOT_SELECTABLE = 8,
    CF_HIDDEN = 16,
    CF_NOT_DRAWN = 32,
};

// Control states shared by all controls; 4-8 take meanings per class.
enum ControlStates : unsigned {
    CS_IDLE = 0,
    CS_OPENING = 1,
    CS_CLOSING = 2,
    CS_CLOSED = 3,
};

// An event's owned trigger list: compiled from the control's attribute in
// Init (a missing element or attribute gives an empty list), replaced by the
// next compile and deleted with its control.
class trigger_slot {
public:
    trigger_slot() {}
    ~trigger_slot() { Clear(); }
    trigger_slot(const trigger_slot&) = delete;
    trigger_slot& operator=(const trigger_slot&) = delete;

    // Compiles the element's attribute against the GUI's registry.
    void Compile(TiXmlElement* element, const char* attribute);
    void Clear();

    gui_trigger* get() const { return trigger_; }
    gui_trigger* operator->() const { return trigger_; }
    explicit operator bool() const { return trigger_ != nullptr; }

private:
    gui_trigger* trigger_ = nullptr;
};

class control {
public:
    control();
    virtual ~control();

    virtual void Init(TiXmlElement* element);
    virtual void ApplyPosToObjects();
    virtual void Load();
    virtual void Release();
    virtual void SetState(unsigned s);
    virtual void RunIdle();
    virtual bool RunIfSelect();
    virtual bool RunIfActive();
    virtual void SetIdle();
    virtual void SetSelect();
    virtual void SetActive();
    virtual void Draw();

    void ReadCommonAttributes(TiXmlElement* element);
    // mode 0: own flags, passed on to the child group as inherited flags;
    // mode 1: own flags only; mode 2: inherited flags, passed on likewise.
    void AddFlags(unsigned flags, unsigned mode);
    void RemoveFlags(unsigned flags, unsigned mode);
    void MoveTo(vertex position);
    void ChangeGroup(group* g);
    bool CheckSelect(object3D* object = nullptr);
    vertex GetSelPosition(object3D* object = nullptr);

    unsigned Flags() const { return ownFlags | inheritedFlags; }
    bool HasFlags(unsigned bits) const { return (Flags() & bits) != 0; }
    bool IsLoaded() const { return HasFlags(CF_LOADED); }
    // P: the position in view units.
    vertex AbsolutePosition() const { return pos + groupOffset; }
    // Whether the GUI's draw list holds this control.
    bool InDrawList() const { return drawNode != nullptr; }

    char* name;
    object3D* body;
    vertex pos;
    rotation rot;
    float scale;
    float aspect;
    vertex pivot;
    char* texture;
    char* model;
    group* childGroup;
    group* parentGroup;
    int groupIndex;
    vertex groupOffset;
    unsigned ownFlags;
    unsigned inheritedFlags;
    unsigned state;
    unsigned pendingState;

    // The environment whose list holds this control; unlike parentGroup it
    // stays set while the control is not loaded.
    group* homeGroup;
    // Kept by the GUI's draw list: this control's node, and the depth it was
    // sorted by when it went in.
    dnode<control*>* drawNode;
    float drawDepth;

protected:
    // A part of the control's model: (model, part name, texture).
    object3D* NewPart(const char* partName);
    static void DeletePart(object3D*& part);
    // Fires an event's trigger list with this control as sender.
    bool Fire(gui_trigger* trigger);
    bool Fire(const trigger_slot& slot) { return Fire(slot.get()); }

private:
    control(const control&) = delete;
    control& operator=(const control&) = delete;
};

// Helpers the controls share for their 3D parts; every one accepts a null
// part and then does nothing (or answers as for a finished, boxless part).
namespace part {
object3D* New(const char* modelLabel, const char* partName, const char* textureLabel);
void Delete(object3D* o);
// The pointer hit test (strictly inside the box in x and y); relative, when
// given, gets where in the box the point lies.
bool Hit(object3D* o, const vertex& point, vertex* relative);
void Place(object3D* o, const vertex& p);
void Scale(object3D* o, const vertex& s);
void Pivot(object3D* o, const vertex& p);
void Rotate(object3D* o, const rotation& r);
void Animate(object3D* o, const char* animation, unsigned mode, float fps = 0);
// Finished: stopped at the end of a once animation, no such animation, or none.
bool Finished(object3D* o);
int Draw(object3D* o);
// The part's box in view units; false when it has none (no extent).
bool Box(object3D* o, area* box);
// Where the part's current animation frame draws its model's box, in view
// units (its keys applied, the part's own rotation left out): a part that
// grows open covers a growing area. False without a model box or animation.
bool DrawnBox(object3D* o, area* box);
// Makes the part's hit box cover the given area in view units.
void SetBox(object3D* o, const area& box);
}  // namespace part
