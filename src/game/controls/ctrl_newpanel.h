// "newpanel": one tile of the 4 x 14 puzzle board, with its reveal looks, its
// letter and the typing cursor used to solve. The chains the tiles run
// through and the cursor's moves are board::'s; a tile gathers its frame's
// input, runs them and plays the looks of the states they give it.
#pragma once

#include "engine/gui/Control.h"
#include "game/rules/board.h"

class font;

class ctrl_newpanel : public control {
public:
    ctrl_newpanel();
    ~ctrl_newpanel() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    void Draw() override;

    // The solving key of an input code: the arrow keys as the keyboard
    // sends them (200, 203, 205, 208) or as the board has always named them
    // (328, 331, 333, 336), and Backspace.
    static board::Key KeyOf(int code);
    // Tests: the shared statics back to their start.
    static void ResetShared();

    char letter;
    char typed;
    bool shownAtStart;
    unsigned savedState;
    font* fontReveal;
    font* fontTyping;
    ctrl_newpanel* next;
    ctrl_newpanel* prev;
    ctrl_newpanel* up;
    ctrl_newpanel* down;

    static ctrl_newpanel* TypingPanel;
    static bool AiTyping;
    static char InputChar;

private:
    void RunCursor();
};
