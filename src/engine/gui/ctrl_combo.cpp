/*
 * Runs a drop-down list and a hidden code entry. The closed drop-down draws its selected line; a
 * press sets kDropped, and RunIfActive then follows the pointer until a press picks a row or lands
 * outside, with SetIdle closing the list. Load takes the text anchors from the boxes of the placed
 * parts, and Draw prints at them. The code entry shifts each typed character through a buffer as
 * long as the code and compares the two every time.
 */
#include "engine/gui/ctrl_combo.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Utils.h"
#include "engine/gui/ctrl_static.h"

namespace {
const unsigned kDropped = 4;

// For a box from x 2 to 6 this gives 4 when centred, 6 for right and 2 for everything else.
float AnchorX(const area& box, unsigned char horizontal) {
    if (horizontal == ALIGN_CENTER) return (box.min.x + box.max.x) / 2;
    if (horizontal == ALIGN_RIGHT) return box.max.x;
    return box.min.x;
}
}  // namespace

// ---------------------------------------------------------------------------
// ctrl_combo

ctrl_combo::ctrl_combo()
    : selected(0), listPart(nullptr), selectionPart(nullptr), content(nullptr), listFont(nullptr) {
    format.vertical = ALIGN_CENTER;
}

ctrl_combo::~ctrl_combo() {
    Release();
}

void ctrl_combo::Init(TiXmlElement* element) {
    if (const char* t = element->Attribute("lpos")) listOffset = t;
    listFont = TXT.FindFont(element->Attribute("font"));
    // The name goes in as an argument to "%s", so a percent sign in it is not read as a format.
    if (const char* t = element->Attribute("text")) content = TXT.FindText("%s", t);
    ReadTextFormat(element, format, false);
    // Set again because ReadTextFormat may have changed the constructor's value, and the anchors
    // are computed at mid-height.
    format.vertical = ALIGN_CENTER;
    format.lineCount = content ? static_cast<int32_t>(content->LineCount()) : 0;
    onSelect.Compile(element, "OnSelect");
}

float ctrl_combo::RowHeight() const { return listFont ? listFont->lineHeight * listFont->size * format.spacing : 0; }

void ctrl_combo::ApplyPosToObjects() {
    vertex p = AbsolutePosition();
    part::Place(body, p);
    part::Place(listPart, p + listOffset);
    area box;
    // The bar sits on the middle of the selected row, counted down from the top of the list: top
    // 10, row height 2 and selected 1 give 10 - 1.5 * 2 = 7. The list has to be placed before its
    // box is read.
    if (part::Box(listPart, &box))
        part::Place(selectionPart, vertex(p.x, box.max.y - (static_cast<float>(selected) + 0.5f) * RowHeight(), p.z));
}

void ctrl_combo::Load() {
    body = NewPart("body");
    part::Scale(body, vertex(scale, scale, scale));
    part::Animate(body, "idle", ANIM_LOOP);
    listPart = NewPart("list");
    part::Scale(listPart, vertex(scale, TXT.TextHeight(content, listFont) * format.spacing, scale));
    part::Animate(listPart, "idle", ANIM_ONCE);
    selectionPart = NewPart("selection");
    part::Scale(selectionPart, vertex(scale, RowHeight(), scale));
    part::Animate(selectionPart, "idle", ANIM_ONCE);
    // The parts must be in place before the anchors are taken from their boxes. A part without a
    // box leaves its anchor at the control's own position.
    ApplyPosToObjects();
    area box;
    closedAnchor = openAnchor = AbsolutePosition();
    if (part::Box(body, &box))
        closedAnchor = vertex(AnchorX(box, format.horizontal), (box.min.y + box.max.y) / 2, box.min.z);
    if (part::Box(listPart, &box))
        openAnchor = vertex(AnchorX(box, format.horizontal), (box.min.y + box.max.y) / 2, box.min.z);
}

void ctrl_combo::Release() {
    DeletePart(listPart);
    DeletePart(selectionPart);
    DeletePart(body);
}

bool ctrl_combo::RunIfSelect() {
    // An unusable combo, without text, font or lines, ignores the press, so RunIfActive and Draw
    // find a line to show once it has dropped.
    if (INPUT[IC_MOUSE1] != 1 || !Usable()) return true;
    state = kDropped;
    return false;
}

bool ctrl_combo::RunIfActive() {
    bool pressed = INPUT[IC_MOUSE1] == 1;
    // Outside the list the combo stays open until a press, which closes it with the selection
    // unchanged.
    if (!CheckSelect(listPart)) return !pressed;
    area box;
    if (!Usable() || !part::Box(listPart, &box)) return !pressed;
    int lines = static_cast<int>(content->LineCount());
    // The height fraction becomes a row: with 5 lines, 0.5 gives row 2. A fraction of exactly 1
    // would give 5, hence the clamp to 4.
    int row = static_cast<int>(static_cast<float>(lines) * GetSelPosition(listPart).y);
    if (row >= lines) row = lines - 1;
    vertex p = AbsolutePosition();
    part::Place(selectionPart, vertex(p.x, box.max.y - (static_cast<float>(row) + 0.5f) * RowHeight(), p.z));
    if (!pressed) return true;
    // Until a press only the bar follows the pointer. The new row is stored before the trigger
    // fires, so its handler can read it.
    selected = row;
    Fire(onSelect);
    return false;
}

void ctrl_combo::SetIdle() {
    if (state == kDropped) state = CS_IDLE;
}

void ctrl_combo::Draw() {
    part::Draw(body);
    if (!Usable()) return;
    TXT.PrintLine(content->Line(selected), closedAnchor, listFont, format.horizontal, 1);
    if (state != kDropped) return;
    part::Draw(listPart);
    part::Draw(selectionPart);
    TXT.PrintText(content, openAnchor, listFont, format);
}

// ---------------------------------------------------------------------------
// ctrl_code

ctrl_code::ctrl_code() : codeBuffer(nullptr), unlockCode(nullptr), codeLength(0) {}

ctrl_code::~ctrl_code() {
    free(codeBuffer);
    free(unlockCode);
}

void ctrl_code::Init(TiXmlElement* element) {
    strcopy(unlockCode, element->Attribute("unlock"));
    // Without a code the length is 0, and RunIdle returns before it touches the buffer.
    codeLength = unlockCode ? static_cast<int>(strlen(unlockCode)) : 0;
    free(codeBuffer);
    codeBuffer = static_cast<char*>(calloc(static_cast<size_t>(codeLength) + 1, 1));
    onUnlock.Compile(element, "OnUnlock");
}

void ctrl_code::Load() {
    // Characters typed before an earlier release must not count towards the code now.
    if (codeBuffer) memset(codeBuffer, 0, static_cast<size_t>(codeLength) + 1);
}

void ctrl_code::RunIdle() {
    // The length test also keeps codeLength - 1 below from going negative.
    if (!codeLength || !codeBuffer || !parentGroup || parentGroup != GUI.top) return;
    int typed = INPUT[IC_CHAR] & 0xFF;
    if (!typed) return;
    // Oldest first: the buffer reads like the code once it has been typed.
    memmove(codeBuffer, codeBuffer + 1, static_cast<size_t>(codeLength) - 1);
    codeBuffer[codeLength - 1] = static_cast<char>(typed);
    // For the code "abc", typing x, a, b, c leaves "abc" in the buffer and fires. The buffer is
    // not cleared after a match, so the code "aa" fires twice for "aaa". Its initial zeros match
    // no character of the code, so a partly filled buffer cannot fire.
    if (memcmp(codeBuffer, unlockCode, static_cast<size_t>(codeLength)) == 0) Fire(onUnlock);
}
