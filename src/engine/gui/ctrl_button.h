// The clickable controls: push button, radio button and check box.
#pragma once

#include "engine/gui/Control.h"

// Push button: pressed when the first mouse button goes down over it, fires
// "OnPress" when it comes up again over it. States: 4 inactive, 5 hover
// start, 6 hover, 7 hover end, 8 pressed.
class ctrl_button : public control {
public:
    ctrl_button();
    ~ctrl_button() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    // on: idle and hoverable; off: the inactive look, not hoverable.
    void Activate(bool on);

    object3D* extra;
    object3D* highlight;
    vertex highlightScale;
    trigger_slot onPress;
    trigger_slot onHoverStart;
    trigger_slot onHoverEnd;
};

// Radio button: selected on the press and stays selected; selecting one
// clears the other members of its class. State 8 is selected.
class ctrl_radiobut : public control {
public:
    ctrl_radiobut();
    ~ctrl_radiobut() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    void Select(bool on);
    // 0 when this one is selected, k when the k-th member (from 1) is, -1 else.
    int GetSelected();
    void Activate(bool on);

    object3D* highlight;
    vertex highlightScale;
    list<ctrl_radiobut*> classMembers;
    trigger_slot onSelect;
    trigger_slot onHoverStart;
    trigger_slot onHoverEnd;
};

// Check box: each press toggles it and fires "OnCheck". States: 4 hovered
// while clear, 5 ticked.
class ctrl_check : public control {
public:
    ctrl_check();
    ~ctrl_check() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    void SetValue(bool value);

    bool ticked;
    object3D* tickPart;
    trigger_slot onCheck;
    trigger_slot onHoverStart;
    trigger_slot onHoverEnd;
};
