#include "game/controls/ctrl_statusbar.h"

#include <tinyxml.h>

#include "engine/gui/ctrl_timer.h"
#include "game/controls/control_body.h"
#include "game/gameplay.h"

namespace {

// Where the bound screens keep the bar's parts (see Bind).
control* sText = nullptr;
control* sTimer = nullptr;
control* sRoundBar = nullptr;

ctrl_text* StatusText() { return dynamic_cast<ctrl_text*>(sText); }
ctrl_timer* DisplayTimer() { return dynamic_cast<ctrl_timer*>(sTimer); }

// A text state that does not depend on whether the text is loaded.
void SetTextState(unsigned s) {
    if (ctrl_text* t = StatusText()) t->SetState(s);
}

}  // namespace

ctrl_statusbar::~ctrl_statusbar() { DeletePart(body); }

void ctrl_statusbar::Load() {
    control_body::Make(*this, control_body::AspectScale(*this), control_body::kRotated | control_body::kPivoted);
}

void ctrl_statusbar::Release() {
    DeletePart(body);
    messages.clear();
}

void ctrl_statusbar::SetState(unsigned s) {
    switch (s) {
        case CS_IDLE:
            part::Animate(body, "idle", ANIM_LOOP, 0);
            if (ctrl_timer* t = DisplayTimer()) {
                // The display time starts over when the bar has finished opening; until it runs
                // out, SetMessage queues.
                t->remaining = t->period;
                t->AddFlags(CF_NOT_DRAWN, 0);
            }
            break;
        case CS_OPENING:
            // Only the state changes: the CS_IDLE case above is not run, so opening the
            // environment does not restart the timer.
            s = CS_IDLE;
            break;
        case CS_CLOSING:
            s = CS_CLOSED;
            break;
        case 4:
            part::Animate(body, "open", ANIM_ONCE, 0);
            break;
        case 5:
            part::Animate(body, "close", ANIM_ONCE, 0);
            break;
        case 6:
            // Set before the queue is read, because showing a message sets state 4 or 5 itself.
            // The return keeps the line at the end from overwriting that; with an empty queue the
            // bar stays in 6.
            state = 6;
            TakeNextMessage();
            return;
        default:
            break;
    }
    state = s;
}

void ctrl_statusbar::Show(const char* message) {
    if (message) {
        SetState(4);
        SetTextState(CS_OPENING);
        if (ctrl_text* t = StatusText()) {
            t->SetValue("%s", message);
            // A long message takes a second line rather than running out
            // of the bar.
            t->RefreshLines(nullptr);
        }
    } else {
        SetState(5);
        SetTextState(CS_CLOSING);
    }
}

void ctrl_statusbar::SetMessage(const char* message) {
    ctrl_timer* timer = DisplayTimer();
    if (state == 4 || state == CS_CLOSED || (timer && timer->remaining > 0)) {
        // A queue nothing takes from would grow with every message of every
        // game: past kMostWaiting the oldest waiting one is dropped.
        if (messages.size() >= kMostWaiting) messages.pop_front();
        messages.emplace_back(message != nullptr, message ? message : "");
        return;
    }
    Show(message);
}

void ctrl_statusbar::RunIdle() {
    if (state == 4 && part::Finished(body)) SetState(CS_IDLE);
    else if (state == 5 && part::Finished(body)) SetState(6);
}

// Under the pointer the bar goes on as before: a message must not wait for
// the pointer to leave.
bool ctrl_statusbar::RunIfSelect() {
    RunIdle();
    return true;
}

void ctrl_statusbar::Bind(control* text, control* timer, control* roundBar) {
    sText = text;
    sTimer = timer;
    sRoundBar = roundBar;
}

bool ctrl_statusbar::TakeNextMessage() {
    // While its screen closes (or is closed) the bar stays closed: the
    // display timer running out must not open it again, or the screen would
    // never be ready to go.
    if (messages.empty() || state == CS_CLOSED) return false;
    std::pair<bool, std::string> next = messages.front();
    messages.pop_front();
    Show(next.first ? next.second.c_str() : nullptr);
    return true;
}

bool ctrl_statusbar::NextMessage(void*, const char*) {
    if (ctrl_statusbar* bar = dynamic_cast<ctrl_statusbar*>(sRoundBar)) bar->TakeNextMessage();
    return true;
}

void ctrl_statusbar::Draw() { part::Draw(body); }

// ---------------------------------------------------------------------------
// ctrl_msg

void ctrl_msg::Init(TiXmlElement* element) {
    ctrl_text::Init(element);
    // Taken after the base Init, so that pos1 is the place the element gave the text.
    pos1 = pos;
    if (const char* t = element ? element->Attribute("pos2") : nullptr) pos2 = t;
}

void ctrl_msg::Draw() {
    const int round = GAMEPLAY.roundType;
    const bool tossup = round == 0 || round == 1 || round == 6;
    // In turn states 8 and 12 even these rounds use the first place: round 1 with state 8 gives
    // pos1 and alignment 1.
    if (tossup && GAMEPLAY.turnState != 8 && GAMEPLAY.turnState != 12) {
        format.horizontal = 2;
        MoveTo(pos2);
    } else {
        format.horizontal = 1;
        MoveTo(pos1);
    }
    ctrl_text::Draw();
}
