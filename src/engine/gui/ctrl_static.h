// Controls that show something: an animated element, a set of numbered
// parts, a text, and a clickable text.
#pragma once

#include "engine/gui/Control.h"
#include "engine/Text.h"

// An animated 3D element with its own animation rate; fires "OnOpenEnd" and
// "OnCloseEnd" when its opening and closing animations end.
class ctrl_static : public control {
public:
    ctrl_static();
    ~ctrl_static() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    void Draw() override;

    float animSpeed;
    trigger_slot onOpenEnd;
    trigger_slot onCloseEnd;
};

// A body and "elements" numbered parts ("element_1" ...) animated together.
class ctrl_multielems : public control {
public:
    static constexpr unsigned kMaxElements = 256;

    ctrl_multielems();
    ~ctrl_multielems() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    void Draw() override;

    object3D** elements;  // elementCount slots; empty while not loaded
    unsigned elementCount;
    trigger_slot onOpenEnd;
};

// A text of the text table, or one set by the game, printed with a font,
// alignment, spacing, a number of shown lines and word wrapping.
class ctrl_text : public control {
public:
    ctrl_text();
    ~ctrl_text() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    void Draw() override;

    // Replaces the content with one line formatted printf-style (cut to 255
    // characters). Outside text goes through "%s", never as the pattern.
    void SetValue(const char* pattern, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Word-wraps source (or the current content) to lineLen into a text of
    // the control's own.
    void RefreshLines(text* source);

    text* content;
    text_format format;
    float lineLen;
    font* textFont;

protected:
    void SetContent(text* t);
};

// A clickable text: the hover font while the pointer is over its text,
// "OnActivate" on a press.
class ctrl_link : public control {
public:
    ctrl_link();
    ~ctrl_link() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    bool RunIfSelect() override;
    void SetIdle() override;
    void Draw() override;

    // The rectangle the text covers around P, in view units; false without
    // a text or a font.
    bool TextArea(area* box);

    text* content;
    font* currentFont;
    font* textFont;
    font* selFont;
    text_format format;
    trigger_slot onActivate;
};

// Reads "spacing", "horizontal" and "vertical" into a format.
void ReadTextFormat(TiXmlElement* element, text_format& format, bool readVertical = true);
// Whether a text belongs to the control that shows it (text-table entries
// have a name and belong to the table).
inline bool OwnedText(const text* t) { return t && !t->name; }
