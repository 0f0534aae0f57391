// Controls that take typed text: the one-line edit field and the text list.
#pragma once

#include "engine/gui/Control.h"
#include "engine/Text.h"

class ctrl_scroll;

// A one-line entry field. A press over it starts editing (it becomes the
// active control); characters of "chars" are appended, Backspace removes the
// last, Return or a press elsewhere ends editing unless "OnEndEdit" refuses.
class ctrl_edit : public control {
public:
    static constexpr int kCapacity = 256;  // 255 characters and the terminator

    ctrl_edit();
    ~ctrl_edit() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void SetActive() override;
    void Draw() override;

    // Replaces the text (cut to 255 characters). Outside text goes through
    // "%s", never as the pattern.
    void SetValue(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Puts the cursor where the printed text ends.
    void UpdateCursor();

    char editValue[kCapacity];
    int maxLen;
    object3D* cursor;
    vertex textAnchor;
    float widthLimit;  // 0: the cursor part has no box, no width limit
    font* editFont;
    char* allowedChars;  // none: nothing can be typed
    int style;           // 1 normal, 2 lower case, 3 upper case
    int horizontal;      // 1 left, 2 center, 3 right
    trigger_slot onStartEdit;
    trigger_slot onEndEdit;
    trigger_slot onCharTyped;
    trigger_slot onCharErased;
};

// A list of text lines with a hover bar and a selected line chosen by a
// click; it can follow a scroll bar, and its selected line can be edited
// (state 4, started from outside with SetState(4) and SetActiveControl).
class ctrl_list : public control {
public:
    static constexpr int kCapacity = 256;
    static constexpr int kMaxRows = 1024;  // "lines" beyond this are cut

    ctrl_list();
    ~ctrl_list() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void Draw() override;

    void RefreshSelectPos();
    void RefreshCursorPos();
    void MakeLineVisible(unsigned line);
    bool IsSelectVisible();

    // Places the text anchor and the body on the body's box (done by Load;
    // again after the box changes).
    void Layout();
    // The number of lines of content (0 without content).
    int LineCount() const;
    // Row height in view units.
    float RowHeight() const;
    bool Editing() const { return liveLine != nullptr; }

    int selected;
    text* content;
    object3D* highlight;
    object3D* nameBar;
    object3D* cursor;
    object3D* selectBar;
    char editBuffer[kCapacity];
    char* savedLine;  // the selected line from before the edit
    font* listFont;
    bool readOnly;
    text_format format;
    vertex textAnchor;
    ctrl_scroll* scrollBar;
    trigger_slot onSelect;
    trigger_slot onSuccessEdit;
    trigger_slot onFailedEdit;

private:
    // The selected line shows the edit through this buffer of its own while
    // editing; leaving the edit always puts a line of the text's own back.
    char* liveLine;
    void ShowEdit();
    void AbandonEdit();
    void FollowScrollBar();
    bool Usable() const { return content && listFont; }
};
