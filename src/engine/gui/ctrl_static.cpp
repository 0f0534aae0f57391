#include "engine/gui/ctrl_static.h"

#include <tinyxml.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Utils.h"

namespace {

vertex BodyScale(const control* c) { return vertex(c->scale * c->aspect, c->scale, c->scale); }

// The common open / idle / close looks.
const char* LookOf(unsigned s, unsigned* mode) {
    switch (s) {
        case CS_IDLE:
            *mode = ANIM_LOOP;
            return "idle";
        case CS_OPENING:
            *mode = ANIM_ONCE;
            return "open";
        case CS_CLOSING:
            *mode = ANIM_ONCE;
            return "close";
        default:
            return nullptr;
    }
}

}  // namespace

void ReadTextFormat(TiXmlElement* element, text_format& format, bool readVertical) {
    if (const char* t = element->Attribute("spacing")) format.spacing = static_cast<float>(atof(t));
    if (const char* t = element->Attribute("horizontal"))
        format.horizontal = static_cast<unsigned char>(CheckStringValue(t, HorizontalAlignmentStr));
    if (!readVertical) return;
    if (const char* t = element->Attribute("vertical"))
        format.vertical = static_cast<unsigned char>(CheckStringValue(t, VerticalAlignmentStr));
}

// ---------------------------------------------------------------------------
// ctrl_static

ctrl_static::ctrl_static() : animSpeed(0) {}

ctrl_static::~ctrl_static() {
    DeletePart(body);
}

void ctrl_static::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("anim_speed")) animSpeed = static_cast<float>(atof(t));
    onOpenEnd.Compile(element, "OnOpenEnd");
    onCloseEnd.Compile(element, "OnCloseEnd");
}

void ctrl_static::Load() {
    body = NewPart("body");
    part::Scale(body, BodyScale(this));
    part::Rotate(body, rot);
    part::Pivot(body, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_static::Release() { DeletePart(body); }

void ctrl_static::SetState(unsigned s) {
    if (!IsLoaded()) {
        pendingState = s;
        return;
    }
    unsigned mode = 0;
    if (const char* look = LookOf(s, &mode)) part::Animate(body, look, mode, animSpeed);
    state = s;
}

void ctrl_static::RunIdle() {
    if (state == CS_OPENING && part::Finished(body)) {
        SetState(CS_IDLE);
        Fire(onOpenEnd);
    } else if (state == CS_CLOSING && part::Finished(body)) {
        SetState(CS_CLOSED);
        Fire(onCloseEnd);
    }
}

void ctrl_static::Draw() { part::Draw(body); }

// ---------------------------------------------------------------------------
// ctrl_multielems

ctrl_multielems::ctrl_multielems() : elements(nullptr), elementCount(0) {}

ctrl_multielems::~ctrl_multielems() {
    Release();
    delete[] elements;
}

void ctrl_multielems::Init(TiXmlElement* element) {
    int count = 0;
    if (const char* t = element->Attribute("elements")) count = atoi(t);
    if (count < 0) count = 0;
    if (count > static_cast<int>(kMaxElements)) count = kMaxElements;
    delete[] elements;
    elementCount = static_cast<unsigned>(count);
    elements = elementCount ? new object3D*[elementCount]() : nullptr;
    onOpenEnd.Compile(element, "OnOpenEnd");
}

void ctrl_multielems::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    for (unsigned i = 0; i < elementCount; ++i) part::Place(elements[i], p);
}

void ctrl_multielems::Load() {
    body = NewPart("body");
    part::Scale(body, BodyScale(this));
    for (unsigned i = 0; i < elementCount; ++i) {
        char partName[32];
        snprintf(partName, sizeof(partName), "element_%u", i + 1);
        elements[i] = NewPart(partName);
        part::Scale(elements[i], BodyScale(this));
    }
    ApplyPosToObjects();
}

void ctrl_multielems::Release() {
    DeletePart(body);
    for (unsigned i = 0; i < elementCount; ++i) DeletePart(elements[i]);
}

void ctrl_multielems::SetState(unsigned s) {
    unsigned mode = 0;
    if (const char* look = LookOf(s, &mode)) {
        part::Animate(body, look, mode);
        for (unsigned i = 0; i < elementCount; ++i) part::Animate(elements[i], look, mode);
    }
    state = s;
}

void ctrl_multielems::RunIdle() {
    if (state == CS_OPENING && part::Finished(body)) {
        SetState(CS_IDLE);
        Fire(onOpenEnd);
    } else if (state == CS_CLOSING && part::Finished(body)) {
        SetState(CS_CLOSED);
    }
}

void ctrl_multielems::Draw() {
    part::Draw(body);
    for (unsigned i = 0; i < elementCount; ++i) part::Draw(elements[i]);
}

// ---------------------------------------------------------------------------
// ctrl_text

ctrl_text::ctrl_text() : content(nullptr), lineLen(0), textFont(nullptr) {}

ctrl_text::~ctrl_text() {
    DeletePart(body);
    SetContent(nullptr);
}

void ctrl_text::SetContent(text* t) {
    if (content != t && OwnedText(content)) delete content;
    content = t;
}

void ctrl_text::Init(TiXmlElement* element) {
    textFont = TXT.FindFont(element->Attribute("font"));
    if (const char* t = element->Attribute("text")) SetContent(TXT.FindText("%s", t));
    ReadTextFormat(element, format);
    if (const char* t = element->Attribute("lines")) format.lineCount = atoi(t);
    if (const char* t = element->Attribute("line_len")) lineLen = static_cast<float>(atof(t));
    RefreshLines(nullptr);
}

void ctrl_text::Load() {
    body = NewPart("body");
    part::Scale(body, BodyScale(this));
    part::Rotate(body, rot);
    part::Pivot(body, pivot + groupOffset);
    ApplyPosToObjects();
}

void ctrl_text::Release() { DeletePart(body); }

void ctrl_text::SetState(unsigned s) {
    unsigned mode = 0;
    if (const char* look = LookOf(s, &mode)) part::Animate(body, look, mode);
    state = s;
}

void ctrl_text::RunIdle() {
    if (state == CS_OPENING && part::Finished(body))
        SetState(CS_IDLE);
    else if (state == CS_CLOSING && part::Finished(body))
        SetState(CS_CLOSED);
}

void ctrl_text::Draw() {
    if (!body) return;
    if (content && textFont)
        body->Draw(content, textFont, &format);
    else
        part::Draw(body);
}

void ctrl_text::SetValue(const char* pattern, ...) {
    char line[256];
    line[0] = 0;
    if (pattern) {
        va_list args;
        va_start(args, pattern);
        vsnprintf(line, sizeof(line), pattern, args);
        va_end(args);
    }
    text* t = new text();
    t->AddLine(line);
    SetContent(t);
}

void ctrl_text::RefreshLines(text* source) {
    if (!(lineLen > 0)) return;
    text* from = source ? source : content;
    // Without a font nothing can be measured, and nothing is printed anyway.
    if (!from || !textFont) return;
    text* wrapped = new text();
    std::string last;
    bool haveLast = false;
    auto flush = [&] {
        if (haveLast) wrapped->AddLine(last.c_str());
        haveLast = false;
        last.clear();
    };
    for (unsigned i = 0; i < from->LineCount(); ++i) {
        const char* line = from->Line(static_cast<int>(i));
        flush();
        if (!line || !*line) {
            wrapped->AddLine(nullptr);
            continue;
        }
        haveLast = true;
        bool first = true;
        const char* p = line;
        while (*p) {
            while (*p == ' ') ++p;
            if (!*p) break;
            const char* end = p;
            while (*end && *end != ' ') ++end;
            std::string word(p, static_cast<size_t>(end - p));
            p = end;
            if (first) {
                last = word;
                first = false;
                continue;
            }
            std::string candidate = last + " " + word;
            if (TXT.LineLength(candidate.c_str(), textFont) * scale > lineLen) {
                flush();
                haveLast = true;
                last = word;
            } else {
                last = candidate;
            }
        }
    }
    flush();
    SetContent(wrapped);
}

// ---------------------------------------------------------------------------
// ctrl_link

ctrl_link::ctrl_link() : content(nullptr), currentFont(nullptr), textFont(nullptr), selFont(nullptr) {}

ctrl_link::~ctrl_link() {
    DeletePart(body);
    if (OwnedText(content)) delete content;
}

void ctrl_link::Init(TiXmlElement* element) {
    textFont = TXT.FindFont(element->Attribute("font"));
    selFont = TXT.FindFont(element->Attribute("sel_font"));
    currentFont = textFont;
    if (const char* t = element->Attribute("text")) {
        content = TXT.FindText("%s", t);
        format.lineCount = content ? static_cast<int32_t>(content->LineCount()) : 0;
    }
    ReadTextFormat(element, format);
    onActivate.Compile(element, "OnActivate");
}

bool ctrl_link::TextArea(area* box) {
    if (!content || !currentFont) return false;
    vertex p = AbsolutePosition();
    float h = currentFont->lineHeight * currentFont->size * static_cast<float>(format.lineCount) * format.spacing;
    float w = TXT.LineLength(content, currentFont);
    box->min = box->max = p;
    switch (format.vertical) {
        case ALIGN_CENTER:
            box->min.y -= h / 2;
            box->max.y += h / 2;
            break;
        case ALIGN_BOTTOM:
            box->max.y += h;
            break;
        case ALIGN_TOP:
            box->min.y -= h;
            break;
        default:
            break;
    }
    switch (format.horizontal) {
        case ALIGN_CENTER:
            box->min.x -= w / 2;
            box->max.x += w / 2;
            break;
        case ALIGN_RIGHT:
            box->min.x -= w;
            break;
        case ALIGN_LEFT:
            box->max.x += w;
            break;
        default:
            break;
    }
    return true;
}

void ctrl_link::ApplyPosToObjects() {
    part::Place(body, AbsolutePosition());
    area box;
    if (body && TextArea(&box)) part::SetBox(body, box);
}

void ctrl_link::Load() {
    body = NewPart("body");
    part::Scale(body, vertex(scale, scale, scale));
    part::Pivot(body, pivot + groupOffset);
    currentFont = textFont;
    ApplyPosToObjects();
}

void ctrl_link::Release() { DeletePart(body); }

bool ctrl_link::RunIfSelect() {
    currentFont = selFont;
    if (INPUT[IC_MOUSE1] == 1) Fire(onActivate);
    return true;
}

void ctrl_link::SetIdle() { currentFont = textFont; }

void ctrl_link::Draw() {
    if (!body) return;
    if (content && currentFont)
        body->Draw(content, currentFont, &format);
    else
        part::Draw(body);
}
