/*
 * Runs one tile of the puzzle board: SetState plays the animation of a state, and Draw picks the
 * letter and font from it. RunIdle carries the frame: the tile that holds the typing cursor runs
 * only the cursor, while another tile takes one step of its wave or reveal and passes the end of
 * that chain on to the game. The cursor pointer, the flag that blocks the player's typing and the
 * input character are shared by all tiles, so at most one tile is the cursor at a time.
 */
#include "game/controls/ctrl_newpanel.h"

#include <tinyxml.h>

#include "engine/Input.h"
#include "engine/Text.h"
#include "game/Game.h"
#include "game/controls/control_body.h"
#include "game/gameplay.h"
#include "sound/Audio.h"

ctrl_newpanel* ctrl_newpanel::TypingPanel = nullptr;
bool ctrl_newpanel::AiTyping = false;
char ctrl_newpanel::InputChar = 0;

ctrl_newpanel::ctrl_newpanel()
    : letter(0),
      typed(0),
      shownAtStart(false),
      savedState(0),
      fontReveal(nullptr),
      fontTyping(nullptr),
      next(nullptr),
      prev(nullptr),
      up(nullptr),
      down(nullptr) {}

ctrl_newpanel::~ctrl_newpanel() {
    // The pointer is shared and outlives the tile, so it must not be left on a tile that is gone;
    // Release does the same.
    if (TypingPanel == this) TypingPanel = nullptr;
}

void ctrl_newpanel::ResetShared() {
    TypingPanel = nullptr;
    AiTyping = false;
    InputChar = 0;
}

void ctrl_newpanel::Init(TiXmlElement* element) {
    fontReveal = TXT.FindFont(element ? element->Attribute("font_reveal") : nullptr);
    fontTyping = TXT.FindFont(element ? element->Attribute("font_typing") : nullptr);
}

void ctrl_newpanel::Load() {
    // Links to the next tile have to be made after Load, since loading cuts them.
    next = nullptr;
    control_body::Make(*this, control_body::AspectScale(*this), control_body::kRotated | control_body::kPivoted);
    savedState = 0;
}

void ctrl_newpanel::Release() {
    DeletePart(body);
    if (TypingPanel == this) TypingPanel = nullptr;
}

void ctrl_newpanel::SetState(unsigned s) {
    if (!IsLoaded()) {
        pendingState = board::kOff;
        return;
    }
    // Any state change gives up the cursor, closing included; only the two cursor states below
    // take it again.
    if (TypingPanel == this) TypingPanel = nullptr;
    switch (s) {
        case CS_OPENING:
            // The pending state again (never itself: that would not end).
            SetState(pendingState == CS_OPENING ? CS_IDLE : pendingState);
            return;
        case CS_CLOSING:
            // Draw goes by the saved state when there is one, so a closed tile still shows its
            // letter. Load sets it back to 0, which means none is saved.
            savedState = state;
            state = CS_CLOSED;
            return;
        case board::kOff:
            part::Animate(body, "off", ANIM_ONCE, 0);
            break;
        case board::kWave:
        case board::kHidden:
        case board::kShown:
        case board::kTypedRight:
        case board::kTypedWrong:
            part::Animate(body, "on", ANIM_ONCE, 20);
            break;
        case board::kRevealFirst:
            part::Animate(body, "on", ANIM_ONCE, 2);
            break;
        case board::kRevealLit:
            PlayEffect("CORRECT_LETTER");
            part::Animate(body, "guess", ANIM_ONCE, 0);
            break;
        case board::kRevealSecond:
            part::Animate(body, "guess", ANIM_ONCE, 2);
            break;
        case board::kCursorShown:
        case board::kCursorHidden:
            part::Animate(body, "solve", ANIM_LOOP, 2);
            TypingPanel = this;
            break;
        default:
            break;
    }
    state = s;
}

board::Key ctrl_newpanel::KeyOf(int code) {
    switch (code) {
        case IC_UP:
        case 328:
            return board::kUp;
        case IC_DOWN:
        case 336:
            return board::kDown;
        case IC_LEFT:
        case 331:
            return board::kLeft;
        case IC_RIGHT:
        case 333:
            return board::kRight;
        case IC_BACKSPACE:
            return board::kBackspace;
        default:
            return board::kNoKey;
    }
}

void ctrl_newpanel::RunIdle() {
    if (GAMEPLAY.paused) return;
    if (TypingPanel == this) {
        RunCursor();
        return;
    }
    // The step may change this tile's state, so whether the animation has finished is read from
    // the body before it runs.
    board::TileStepJob<ctrl_newpanel> step;
    step.tile = this;
    step.animationDone = part::Finished(body);
    step.Run();
    if (step.report == board::kWaveDone) GAMEPLAY.StartRound();
    if (step.report == board::kRevealDone) GAMEPLAY.LettersRevealed(true);
}

void ctrl_newpanel::RunCursor() {
    board::CursorJob<ctrl_newpanel> job;
    job.cursor = this;
    job.blocked = AiTyping;
    job.inputChar = &InputChar;
    job.complete = [] { return GAMEPLAY.CompleteSolveSolution(); };
    // While AiTyping is set the player's input is neither read nor cleared here.
    if (!AiTyping) {
        job.key = KeyOf(INPUT[IC_LAST_PRESSED]);
        // Cleared once read, so one key press moves the cursor once and not again in the next
        // frame.
        INPUT.SetStoredValue(IC_LAST_PRESSED, 0);
        job.typedChar = static_cast<char>(INPUT[IC_CHAR]);
        // The stored character is cleared only in a frame without a solving key; one that comes
        // together with an arrow stays stored.
        if (job.key == board::kNoKey && job.typedChar) INPUT.SetStoredValue(IC_CHAR, 0);
    }
    job.Run();
    if (job.sound) PlayEffect("UI_MENU_TYPING");
}

bool ctrl_newpanel::RunIfSelect() {
    if (GAMEPLAY.paused) return true;
    // The tile's own step comes first, so the click below works with the cursor as that step left
    // it.
    RunIdle();
    board::ClickJob<ctrl_newpanel> click;
    click.clicked = this;
    click.cursor = TypingPanel;
    click.blocked = AiTyping;
    click.pressed = INPUT[IC_MOUSE1] == 1;
    click.Run();
    return true;
}

void ctrl_newpanel::Draw() {
    part::Draw(body);
    if (!body) return;
    const unsigned s = savedState ? savedState : state;
    // A letter of 0 draws nothing. The second test is a range, so it depends on the order of the
    // board states from kCursorHidden to kTypedWrong: a state added between them would show the
    // typed letter too.
    if ((s == board::kShown || s == board::kCursorShown) && letter)
        TXT.PrintChar(static_cast<unsigned char>(letter), body->position, fontReveal);
    else if (s >= board::kCursorHidden && s <= board::kTypedWrong && typed)
        TXT.PrintChar(static_cast<unsigned char>(typed), body->position, fontTyping);
}
