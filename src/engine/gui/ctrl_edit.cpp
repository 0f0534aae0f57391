/*
 * Handles keyboard editing of a single line and of a line inside a scrolling list. The edit field
 * keeps its text in a fixed buffer, filters each typed character by set, length and width, and
 * moves its cursor part to the end of the text. The list shows a window of rows that starts at
 * format.firstLine and follows the scroll bar. For an edit it swaps the selected line of the
 * shared text for a buffer of its own, liveLine, so that normal drawing shows the typing; the edit
 * ends by keeping that buffer or by putting the saved line back.
 */
#include "engine/gui/ctrl_edit.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Utils.h"
#include "engine/gui/ctrl_slider.h"
#include "engine/gui/ctrl_static.h"

namespace {

// The order matters: style is compared as 2 for lowercase and 3 for uppercase, with 1, the
// default, leaving the case alone.
const char* const EditStylesStr[] = {"normal", "lowercase", "uppercase", nullptr};

}  // namespace

// ---------------------------------------------------------------------------
// ctrl_edit

ctrl_edit::ctrl_edit()
    : maxLen(0),
      cursor(nullptr),
      widthLimit(0),
      editFont(nullptr),
      allowedChars(nullptr),
      style(1),
      horizontal(ALIGN_LEFT) {
    memset(editValue, 0, sizeof(editValue));
}

ctrl_edit::~ctrl_edit() {
    Release();
    free(allowedChars);
}

void ctrl_edit::Init(TiXmlElement* element) {
    // Zero or less sets no limit beyond the size of the buffer.
    if (const char* t = element->Attribute("max_len")) maxLen = atoi(t);
    editFont = TXT.FindFont(element->Attribute("font"));
    // Without a "chars" attribute there is no allowed set, and RunIfActive then accepts no typed
    // character.
    strcopy(allowedChars, element->Attribute("chars"));
    onStartEdit.Compile(element, "OnStartEdit");
    onEndEdit.Compile(element, "OnEndEdit");
    onCharTyped.Compile(element, "OnCharTyped");
    onCharErased.Compile(element, "OnCharErased");
    if (const char* t = element->Attribute("style")) style = CheckStringValue(t, EditStylesStr);
    if (const char* t = element->Attribute("horizontal")) horizontal = CheckStringValue(t, HorizontalAlignmentStr);
    // A word outside the table prints as "left" does.
    if (horizontal < ALIGN_LEFT || horizontal > ALIGN_RIGHT) horizontal = ALIGN_LEFT;
}

void ctrl_edit::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    part::Place(cursor, p);
}

void ctrl_edit::Load() {
    body = NewPart("body");
    part::Scale(body, vertex(scale * aspect, scale, scale));
    part::Animate(body, "idle", ANIM_LOOP);
    cursor = NewPart("cursor");
    part::Scale(cursor, vertex(scale, scale, scale));
    part::Animate(cursor, nullptr, 0);
    ApplyPosToObjects();
    area box;
    // The cursor's box as first placed marks out the text field: its width is the limit for the
    // text, and its left edge, middle or right edge is the anchor. It must be read before
    // UpdateCursor moves the part. A box from x 1 to 5 gives a limit of 4.
    if (part::Box(cursor, &box)) {
        if (horizontal == ALIGN_CENTER)
            textAnchor = box.Mid();
        else if (horizontal == ALIGN_RIGHT)
            textAnchor = box.max;
        else
            textAnchor = box.min;
        widthLimit = box.max.x - box.min.x;
    } else {
        textAnchor = AbsolutePosition();
        // A limit of 0 switches the width test in RunIfActive off.
        widthLimit = 0;
    }
    UpdateCursor();
}

void ctrl_edit::Release() {
    DeletePart(body);
    DeletePart(cursor);
}

// Puts the cursor at the end of the printed text. With the anchor at 10 and a text 3 wide, that is
// 13 when left-aligned, 11.5 when centred and 10 when right-aligned, as such a text ends at its
// anchor.
void ctrl_edit::UpdateCursor() {
    float w = TXT.LineLength(editValue, editFont);
    vertex at = textAnchor;
    if (horizontal == ALIGN_CENTER)
        at.x += w / 2;
    else if (horizontal != ALIGN_RIGHT)
        at.x += w;
    part::Place(cursor, at);
}

void ctrl_edit::Draw() {
    part::Draw(body);
    part::Draw(cursor);
    TXT.PrintLine(editValue, textAnchor, editFont, static_cast<unsigned char>(horizontal), 1);
}

// False on a press hands over to the editing in RunIfActive; until then the control only waits.
bool ctrl_edit::RunIfSelect() { return INPUT[IC_MOUSE1] != 1; }

void ctrl_edit::SetActive() { Fire(onStartEdit); }

// Hides the cursor without firing OnEndEdit, which belongs to the Return key and the click
// elsewhere.
void ctrl_edit::SetIdle() { part::Animate(cursor, nullptr, 0); }

bool ctrl_edit::RunIfActive() {
    // A field that is made unselectable during an edit stops at once, without OnEndEdit.
    if (HasFlags(CF_NOT_SELECTABLE)) return false;
    // The cursor's animation is started here and not in SetActive, so it appears with the first
    // active frame.
    if (part::Finished(cursor)) part::Animate(cursor, "idle", ANIM_LOOP, 2);

    size_t length = strlen(editValue);
    if (INPUT[IC_BACKSPACE] == 1) {
        if (length) editValue[length - 1] = 0;
        UpdateCursor();
        Fire(onCharErased);
        // Returning here means that one frame either erases or types, never both.
        return true;
    }
    bool clickElsewhere = (INPUT[IC_MOUSE1] == 1 || INPUT[IC_MOUSE3] == 1 || INPUT[IC_MOUSE2] == 1) && !CheckSelect(nullptr);
    // The trigger has the last word: when its handler returns false, the result is true and the
    // editing goes on. That lets a handler refuse a text. A click on the field itself does not end
    // the edit.
    if (INPUT[IC_RETURN] == 1 || clickElsewhere) return !Fire(onEndEdit);

    int typed = INPUT[IC_CHAR] & 0xFF;
    // The zero test has to come first, since strchr would find the terminator of the set. The
    // character is checked as typed, before the case change: with "abc" and uppercase style, "a"
    // passes and is stored as "A", while a typed "A" is refused.
    if (!typed || !allowedChars || !strchr(allowedChars, typed)) return true;
    // One byte stays reserved for the terminator, whatever max_len says. A max_len of 8 allows 8
    // characters if the buffer has room for them.
    size_t limit = kCapacity - 1;
    if (maxLen > 0 && static_cast<size_t>(maxLen) < limit) limit = static_cast<size_t>(maxLen);
    if (length >= limit) return true;
    unsigned char c = static_cast<unsigned char>(typed);
    if (style == 2) c = static_cast<unsigned char>(tolower(c));
    if (style == 3) c = static_cast<unsigned char>(toupper(c));
    editValue[length] = static_cast<char>(c);
    editValue[length + 1] = 0;
    // The width can only be measured with the character in place, so it is added first and cut off
    // again if the text has become too wide.
    if (widthLimit > 0 && TXT.LineLength(editValue, editFont) > widthLimit) editValue[length] = 0;
    Fire(onCharTyped);
    UpdateCursor();
    return true;
}

// The first argument is a printf format, so text that may contain a percent sign has to be passed
// through "%s". A null format empties the field, and a result too long for the buffer is cut. The
// allowed set, max_len, the style and the width limit are not applied here.
void ctrl_edit::SetValue(const char* format, ...) {
    memset(editValue, 0, sizeof(editValue));
    if (format) {
        va_list args;
        va_start(args, format);
        vsnprintf(editValue, sizeof(editValue), format, args);
        va_end(args);
    }
    UpdateCursor();
}

// ---------------------------------------------------------------------------
// ctrl_list

ctrl_list::ctrl_list()
    : selected(0),
      content(nullptr),
      highlight(nullptr),
      nameBar(nullptr),
      cursor(nullptr),
      selectBar(nullptr),
      savedLine(nullptr),
      listFont(nullptr),
      readOnly(false),
      scrollBar(nullptr),
      liveLine(nullptr) {
    memset(editBuffer, 0, sizeof(editBuffer));
    format.vertical = ALIGN_CENTER;
}

ctrl_list::~ctrl_list() {
    AbandonEdit();
    Release();
}

void ctrl_list::Init(TiXmlElement* element) {
    listFont = TXT.FindFont(element->Attribute("font"));
    if (const char* t = element->Attribute("text")) content = TXT.FindText("%s", t);
    ReadTextFormat(element, format, false);
    format.vertical = ALIGN_CENTER;
    // Only "false" is ever written; any other value makes the list read-only.
    if (const char* t = element->Attribute("readonly")) readOnly = strcmp(t, "false") != 0;
    // Without "lines" the list gets a row for each line its text has now. Either way the count is
    // held between 0 and kMaxRows.
    if (const char* t = element->Attribute("lines"))
        format.lineCount = atoi(t);
    else
        format.lineCount = LineCount();
    if (format.lineCount < 0) format.lineCount = 0;
    if (format.lineCount > kMaxRows) format.lineCount = kMaxRows;
    // The bar is looked up once, so it must exist before the list is initialised. A control of
    // another kind under that name gives null, and the list then does not scroll.
    scrollBar = dynamic_cast<ctrl_scroll*>(GUI.FindControl(element->Attribute("scroll")));
    onSelect.Compile(element, "OnSelect");
    onSuccessEdit.Compile(element, "OnSuccessEdit");
    onFailedEdit.Compile(element, "OnFailedEdit");
}

int ctrl_list::LineCount() const { return content ? static_cast<int>(content->LineCount()) : 0; }

float ctrl_list::RowHeight() const { return listFont ? listFont->lineHeight * listFont->size * format.spacing : 0; }

void ctrl_list::FollowScrollBar() {
    int rows = format.lineCount;
    // With 10 lines and 4 rows the first line runs from 0 to 6: a bar value of 0.5 gives 6.9999 *
    // 0.5, cut to 3, and 1 gives 6. Adding a full 1 would turn the end of the bar into 7 and leave
    // an empty row. A text that fits its rows keeps its first line.
    if (scrollBar && LineCount() > rows)
        format.firstLine = static_cast<int32_t>((LineCount() - rows + 0.9999f) * scrollBar->value);
}

// The anchor's x depends on the alignment, its y is the middle of the box. Without a box the text
// starts at the control's position.
void ctrl_list::Layout() {
    area box;
    if (!part::Box(body, &box)) {
        textAnchor = AbsolutePosition();
        return;
    }
    if (format.horizontal == ALIGN_CENTER)
        textAnchor.x = (box.min.x + box.max.x) / 2;
    else if (format.horizontal == ALIGN_RIGHT)
        textAnchor.x = box.max.x;
    else
        textAnchor.x = box.min.x;
    textAnchor.y = (box.min.y + box.max.y) / 2;
    textAnchor.z = box.min.z;
    // The text is printed from the body's position; its box stays where it is.
    part::Place(body, textAnchor);
    part::SetBox(body, box);
}

void ctrl_list::Load() {
    vertex p = AbsolutePosition();
    float rowsHeight = RowHeight() * static_cast<float>(format.lineCount);
    body = NewPart("body");
    part::Scale(body, vertex(scale, rowsHeight, scale));
    part::Place(body, p);
    part::Pivot(body, pivot + groupOffset);
    // Drawn at its own size, hit over the rows.
    area box;
    // The box is taken while the body is still stretched over all rows, then set again once the
    // scale is back to 1. Changing this order would lose the area the pointer is tested against.
    bool hasBox = part::Box(body, &box);
    if (body) body->scale = vertex(1, 1, 1);
    if (hasBox) part::SetBox(body, box);
    nameBar = NewPart("name_bar");
    // A name bar without a model has nothing to show; deleting it lets Draw skip its loop over the
    // rows.
    if (nameBar && !nameBar->model) DeletePart(nameBar);
    part::Scale(nameBar, vertex(scale * aspect, scale, scale));
    part::Pivot(nameBar, pivot + groupOffset);
    format.firstLine = 0;
    Layout();
    // A read-only list has no highlight, selection bar or cursor, which is why the other methods
    // test readOnly before using them.
    if (readOnly) return;
    highlight = NewPart("highlight");
    selectBar = NewPart("select");
    cursor = NewPart("cursor");
    part::Scale(highlight, vertex(scale * aspect, scale, scale));
    part::Scale(selectBar, vertex(scale * aspect, scale, scale));
    part::Scale(cursor, vertex(scale * aspect, listFont ? listFont->lineHeight * listFont->size : 0, scale));
    // The first line must be known before the selection bar is placed, as its row is counted from
    // there.
    FollowScrollBar();
    RefreshSelectPos();
}

void ctrl_list::Release() {
    // The text outlives the parts, so it must get its own line back before the list goes away.
    AbandonEdit();
    DeletePart(body);
    DeletePart(highlight);
    DeletePart(nameBar);
    DeletePart(cursor);
    DeletePart(selectBar);
}

void ctrl_list::ShowEdit() {
    // The liveLine test matters: a second start would save the edit buffer as the original line,
    // and the real one would be lost.
    if (!Usable() || selected < 0 || selected >= LineCount() || liveLine) return;
    node<char*>* n = content->lines.header.next;
    for (int i = 0; n && i < selected; ++i) n = n->next;
    if (!n) return;
    savedLine = n->value;
    // A line longer than the buffer is cut for editing; the original stays whole in savedLine
    // until the edit is accepted.
    snprintf(editBuffer, sizeof(editBuffer), "%s", savedLine ? savedLine : "");
    liveLine = static_cast<char*>(malloc(kCapacity));
    memcpy(liveLine, editBuffer, kCapacity);
    // From here on the text itself points at the list's buffer, so each exit from an edit must
    // either keep liveLine there or put savedLine back.
    n->value = liveLine;
    content->lines.cursor = &content->lines.header;
}

// Puts the line from before the edit back into the text.
void ctrl_list::AbandonEdit() {
    if (!liveLine) return;
    if (content) {
        for (node<char*>* n = content->lines.header.next; n; n = n->next) {
            // The node is found by its pointer and not by selected, which may have changed since
            // the edit began.
            if (n->value != liveLine) continue;
            n->value = savedLine;
            savedLine = nullptr;
            break;
        }
    }
    free(liveLine);
    liveLine = nullptr;
    savedLine = nullptr;
}

void ctrl_list::SetState(unsigned s) {
    switch (s) {
        case 1:
            part::Animate(body, "open", ANIM_ONCE);
            part::Animate(nameBar, "open", ANIM_ONCE);
            if (readOnly) break;
            part::Animate(selectBar, "open", ANIM_ONCE);
            part::Animate(highlight, nullptr, 0);
            part::Animate(cursor, nullptr, 0);
            break;
        case 0:
            part::Animate(body, "idle", ANIM_ONCE);
            part::Animate(nameBar, "idle", ANIM_LOOP);
            if (readOnly) break;
            part::Animate(selectBar, "idle", ANIM_LOOP);
            part::Animate(cursor, nullptr, 0);
            // A list that becomes idle under a resting pointer gets its highlight at once.
            if (CheckSelect(nullptr)) part::Animate(highlight, "idle", ANIM_LOOP);
            break;
        case 2:
            part::Animate(body, "close", ANIM_ONCE);
            part::Animate(nameBar, "close", ANIM_ONCE);
            if (readOnly) break;
            // A selection scrolled out of the rows has its bar hidden, and closing must not bring
            // it up.
            if (IsSelectVisible()) part::Animate(selectBar, "close", ANIM_ONCE);
            part::Animate(highlight, nullptr, 0);
            part::Animate(cursor, nullptr, 0);
            break;
        case 4:
            // Returning, and not breaking, keeps the old state: a list that cannot be edited does
            // not enter state 4.
            if (readOnly || !Usable()) return;
            part::Animate(highlight, nullptr, 0);
            part::Animate(cursor, "idle", ANIM_LOOP, 2.5f);
            // The edit must be set up first, since the cursor is placed by the length of liveLine.
            ShowEdit();
            RefreshCursorPos();
            break;
        default:
            break;
    }
    state = s;
}

void ctrl_list::RunIdle() {
    if (state == CS_CLOSING) {
        if (part::Finished(body)) SetState(CS_CLOSED);
        return;
    }
    if (state == CS_CLOSED) return;
    if (state == CS_OPENING) {
        if (part::Finished(body)) SetState(CS_IDLE);
        // Leaving here keeps RefreshSelectPos from putting the idle animation over the opening
        // one; the closing branch returns early for the same reason.
        return;
    }
    FollowScrollBar();
    if (!readOnly) RefreshSelectPos();
}

void ctrl_list::RefreshSelectPos() {
    int k = selected - format.firstLine;
    area box;
    if (!Usable() || k < 0 || k >= format.lineCount || !part::Box(body, &box)) {
        part::Animate(selectBar, nullptr, 0);
        return;
    }
    vertex p = AbsolutePosition();
    part::Place(selectBar, vertex(p.x, box.max.y - (static_cast<float>(k) + 0.5f) * RowHeight(), p.z));
    part::Animate(selectBar, "idle", ANIM_LOOP);
}

void ctrl_list::RefreshCursorPos() {
    area box;
    if (!Usable() || !part::Box(body, &box)) return;
    const char* line = liveLine ? liveLine : content->Line(selected);
    float w = TXT.LineLength(line, listFont);
    // First the left end of the printed line is found from the alignment, then its width is added,
    // so the cursor stands behind the last character.
    float x = textAnchor.x;
    if (format.horizontal == ALIGN_CENTER)
        x -= w / 2;
    else if (format.horizontal == ALIGN_RIGHT)
        x -= w;
    float y = box.max.y - (static_cast<float>(selected - format.firstLine) + 0.5f) * RowHeight();
    part::Place(cursor, vertex(x + w, y, AbsolutePosition().z));
}

bool ctrl_list::RunIfSelect() {
    // Also brings format.firstLine up to date, which the row under the pointer is counted from.
    RunIdle();
    if (readOnly) return true;
    area box;
    if (!Usable() || !part::Box(body, &box)) {
        part::Animate(highlight, nullptr, 0);
        return true;
    }
    int rows = format.lineCount;
    float r = GetSelPosition(body).y;
    int row = static_cast<int>(static_cast<float>(rows) * r);
    vertex p = AbsolutePosition();
    part::Place(highlight, vertex(p.x, box.max.y - (static_cast<float>(row) + 0.5f) * RowHeight(), p.z));
    // A text shorter than the window leaves rows without a line; they show no highlight and take
    // no press.
    if (row + format.firstLine >= LineCount()) {
        part::Animate(highlight, nullptr, 0);
        return true;
    }
    // Started only when no animation is running, or it would begin anew in each frame.
    if (highlight && !highlight->anim) part::Animate(highlight, "idle", ANIM_LOOP);
    if (INPUT[IC_MOUSE1] == 1) {
        selected = static_cast<int>(static_cast<float>(format.firstLine) + static_cast<float>(rows) * r);
        Fire(onSelect);
    }
    return true;
}

void ctrl_list::SetIdle() {
    if (state == CS_CLOSING || state == CS_CLOSED) return;
    // Leaving state 4 this way counts as a failed edit. The old line is back before the trigger
    // fires, so a handler reads the original text. An accepted edit has already gone idle and does
    // not pass here.
    if (state == 4) {
        AbandonEdit();
        Fire(onFailedEdit);
    }
    if (state != CS_OPENING) SetState(CS_IDLE);
    // Comes after SetState, which may just have started the highlight for a pointer still on the
    // list.
    if (!readOnly) part::Animate(highlight, nullptr, 0);
}

bool ctrl_list::RunIfActive() {
    if (!Editing()) return false;
    size_t length = strlen(editBuffer);
    if (INPUT[IC_BACKSPACE] == 1) {
        if (length) editBuffer[length - 1] = 0;
        // editBuffer is the working copy; liveLine is what the text draws, so every change has to
        // be copied over.
        memcpy(liveLine, editBuffer, kCapacity);
        RefreshCursorPos();
        return true;
    }
    // Return on an empty line does not accept it, and the editing goes on.
    if (INPUT[IC_RETURN] == 1 && length) {
        // The edited line becomes the text's own line; the old one goes.
        char* old = savedLine;
        memcpy(liveLine, editBuffer, kCapacity);
        // Ownership of the buffer passes to the text. With both pointers cleared before the
        // trigger fires, a later AbandonEdit finds nothing to undo, even if the handler releases
        // the list.
        liveLine = nullptr;
        savedLine = nullptr;
        free(old);
        Fire(onSuccessEdit);
        SetState(CS_IDLE);
        return false;
    }
    int typed = INPUT[IC_CHAR] & 0xFF;
    // Only letters are taken here, unlike the edit field with its own set. The cast is needed
    // because isalpha is undefined for negative values.
    if (typed && isalpha(static_cast<unsigned char>(typed)) && length < kCapacity - 1) {
        area box;
        // Without a box there is no room, and typing adds nothing.
        float room = part::Box(body, &box) ? (box.max.x - box.min.x) * aspect : 0;
        if (room > TXT.LineLength(editBuffer, listFont)) {
            editBuffer[length] = static_cast<char>(typed);
            editBuffer[length + 1] = 0;
            memcpy(liveLine, editBuffer, kCapacity);
            RefreshCursorPos();
        }
    }
    return true;
}

void ctrl_list::Draw() {
    area box;
    bool hasBox = part::Box(body, &box);
    if (nameBar && hasBox) {
        vertex p = AbsolutePosition();
        // One part serves all rows: it is moved and drawn once per row, from the bottom up.
        for (int j = 0; j < format.lineCount; ++j) {
            part::Place(nameBar, vertex(p.x, box.min.y + (static_cast<float>(j) + 0.5f) * RowHeight(), p.z));
            part::Draw(nameBar);
        }
    }
    if (!readOnly) {
        part::Draw(selectBar);
        part::Draw(highlight);
        part::Draw(cursor);
    }
    if (!body) return;
    // With a usable text the body prints the lines itself, using the window kept in format.
    if (Usable())
        body->Draw(content, listFont, &format);
    else
        part::Draw(body);
}

bool ctrl_list::IsSelectVisible() {
    int k = selected - format.firstLine;
    return k >= 0 && k < format.lineCount;
}

// Scrolls so that the line becomes the first row, or as near as the end of the text allows.
// Without a scroll bar nothing moves.
void ctrl_list::MakeLineVisible(unsigned line) {
    if (!scrollBar) return;
    int n = LineCount() - format.lineCount;
    if (n <= 0) {
        scrollBar->SetValue(0);
        format.firstLine = 0;
        return;
    }
    float target = static_cast<float>(line < static_cast<unsigned>(n) ? line : static_cast<unsigned>(n));
    scrollBar->SetValue(target * 0.99f / static_cast<float>(n));
    // The value is read back from the bar, so the first line agrees with what the bar really
    // holds.
    format.firstLine = static_cast<int32_t>(static_cast<float>(n + 1) * scrollBar->value);
}
