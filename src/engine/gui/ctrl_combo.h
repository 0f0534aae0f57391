// A drop-down list and an invisible code entry. No screen of the game uses
// them; a factory that wants them creates them like any other control.
#pragma once

#include "engine/gui/Control.h"
#include "engine/Text.h"

// Shows its selected line; a press drops the list of all lines open (state
// 4, the active control), a press on a line selects it and closes the list.
class ctrl_combo : public control {
public:
    ctrl_combo();
    ~ctrl_combo() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void Draw() override;

    int selected;
    object3D* listPart;
    object3D* selectionPart;
    text* content;
    font* listFont;
    text_format format;
    vertex listOffset;
    vertex closedAnchor;
    vertex openAnchor;
    trigger_slot onSelect;

private:
    float RowHeight() const;
    bool Usable() const { return content && listFont && content->LineCount() > 0; }
};

// Fires "OnUnlock" once each time the characters typed last spell its
// "unlock" code, while its environment is the top of the window stack.
class ctrl_code : public control {
public:
    ctrl_code();
    ~ctrl_code() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void RunIdle() override;

    char* codeBuffer;  // the last characters typed, oldest first
    char* unlockCode;
    int codeLength;
    trigger_slot onUnlock;
};
