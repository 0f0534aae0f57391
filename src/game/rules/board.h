// The puzzle board's model, apart from the tiles that draw it: 4 rows of 14
// tiles linked into chains for the opening wave, the reveal of a called
// letter and solving, the per-frame steps that pass a state down a chain and
// report once when it has run through, and the solving cursor's moves and
// typing.
//
// The jobs work on any tile type T that has the board's fields
//   char letter, typed; bool shownAtStart; unsigned state;
//   T *next, *prev, *up, *down;
// and a `void SetState(unsigned)` that enters a tile state (the tile control
// plays its animations there; a plain model just stores it). Tile states:
// 4 off, 5 opening wave, 6 hidden letter, 7 reveal first pass, 8 reveal lit,
// 9 reveal second pass, 10 shown, 11 cursor on a shown character, 12 cursor
// on a hidden letter, 13 typed right, 14 typed wrong.
#pragma once

#include <functional>

namespace board {

const int kRows = 4, kColumns = 14, kTiles = kRows * kColumns;

enum TileState : unsigned {
    kOff = 4,
    kWave = 5,
    kHidden = 6,
    kRevealFirst = 7,
    kRevealLit = 8,
    kRevealSecond = 9,
    kShown = 10,
    kCursorShown = 11,
    kCursorHidden = 12,
    kTypedRight = 13,
    kTypedWrong = 14,
};

// What a chain reports when it has run through (once per chain).
enum Report { kNoReport, kWaveDone, kRevealDone };

// The solving keys, whatever codes the keyboard sends them with.
enum Key { kNoKey, kUp, kDown, kLeft, kRight, kBackspace };

inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A tile of the model itself (tests, and whatever needs a board without
// controls).
struct Tile {
    char letter = 0;
    char typed = 0;
    bool shownAtStart = false;
    unsigned state = 0;
    Tile* next = nullptr;
    Tile* prev = nullptr;
    Tile* up = nullptr;
    Tile* down = nullptr;
    void SetState(unsigned s) { state = s; }
};

// Where a tile of the solving cursor goes when the cursor leaves it: hidden
// again when nothing was typed, else right or wrong by what was typed.
template <class T>
unsigned SettledState(const T* t) {
    if (!t->typed) return kHidden;
    return t->typed == t->letter ? kTypedRight : kTypedWrong;
}

// Makes a tile the solving cursor: on a shown character or on a letter.
template <class T>
void MakeCursor(T* t) {
    if (t) t->SetState(t->state == kShown || t->state == kCursorShown ? kCursorShown : kCursorHidden);
}

// The opening wave: every tile with a character, in board order, linked
// through next; characters other than letters are shown from the start. The
// first tile starts the wave. Returns it, or null for a board without a
// character (nothing will report then: the caller goes on at once).
template <class T>
T* LinkOpeningWave(T* const* tiles, int count = kTiles) {
    T* first = nullptr;
    T* last = nullptr;
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (!t || !t->letter) continue;
        t->next = nullptr;
        t->shownAtStart = !(t->letter >= 'A' && t->letter <= 'Z');
        if (last) last->next = t;
        else first = t;
        last = t;
    }
    if (first) first->SetState(kWave);
    return first;
}

// The reveal of a called letter: its tiles, in board order, linked through
// next, each with prev = the first of them; the first starts the reveal.
// Returns how many tiles hold the letter (0: nothing starts).
template <class T>
int LinkReveal(T* const* tiles, char letter, int count = kTiles) {
    letter = Upper(letter);
    T* first = nullptr;
    T* last = nullptr;
    int found = 0;
    if (!IsLetter(letter)) return 0;
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (!t || Upper(t->letter) != letter) continue;
        t->next = nullptr;
        if (last) last->next = t;
        else first = t;
        last = t;
        ++found;
    }
    for (T* t = first; t; t = t->next) t->prev = first;
    if (first) first->SetState(kRevealFirst);
    return found;
}

// The reveal of the bonus round's given letters: every tile loses its
// revealed-at-start flag and its next link; the tiles whose letter is one of
// `given` are linked in board order through next, each with prev = the first
// of them, and the first starts the reveal. Returns how many (0: nothing
// starts).
template <class T>
int LinkGivenLetters(T* const* tiles, const char* given, int count = kTiles) {
    T* first = nullptr;
    T* last = nullptr;
    int found = 0;
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (!t) continue;
        t->shownAtStart = false;
        t->next = nullptr;
        bool isGiven = false;
        for (const char* g = given; t->letter && g && *g; ++g) isGiven = isGiven || *g == t->letter;
        if (!isGiven) continue;
        if (last) last->next = t;
        else first = t;
        t->prev = first;
        last = t;
        ++found;
    }
    if (first) first->SetState(kRevealFirst);
    return found;
}

// Links the board for solving: every tile with a character loses what was
// typed on it and its links; one still revealing shows its letter; each is
// linked to the one before it in board order (the last forward to the first,
// so Right goes round, while the first has no previous one) and to the tiles
// above and below that carry a character. The first hidden letter gets the
// cursor. Returns it, or null when no letter is hidden.
template <class T>
T* LinkSolve(T* const* tiles, int columns = kColumns, int count = kTiles) {
    T* first = nullptr;
    T* last = nullptr;
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (!t || !t->letter) continue;
        t->typed = 0;
        t->next = t->prev = t->up = t->down = nullptr;
        if (t->state >= kRevealFirst && t->state <= kRevealSecond) t->SetState(kShown);
    }
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (!t || !t->letter) continue;
        if (last) {
            last->next = t;
            t->prev = last;
        } else {
            first = t;
        }
        last = t;
        T* above = i - columns >= 0 ? tiles[i - columns] : nullptr;
        T* below = i + columns < count ? tiles[i + columns] : nullptr;
        if (above && above->letter) t->up = above;
        if (below && below->letter) t->down = below;
    }
    if (last && last != first) last->next = first;
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (t && t->letter && t->state == kHidden) {
            t->SetState(kCursorHidden);
            return t;
        }
    }
    return nullptr;
}

// After a wrong solution: the cursor's shown character shows again, every
// other tile with a character that is not shown is hidden again and what was
// typed is wiped. Tiles without a character stay off.
template <class T>
void WipeFailedSolve(T* const* tiles, int count = kTiles) {
    for (int i = 0; i < count; ++i) {
        T* t = tiles[i];
        if (!t || !t->letter) continue;
        if (t->state == kCursorShown) {
            t->SetState(kShown);
        } else if (t->state != kShown) {
            t->typed = 0;
            t->SetState(kHidden);
        }
    }
}

// One frame of a tile in a chain whose animation has finished: the wave
// shows or hides the tile and passes on; the reveal's first pass lights the
// tile and passes on (the last hands the second pass to the first tile);
// the second pass shows the letter and passes on. The last tile of the wave
// and of the second pass reports, once.
template <class T>
struct TileStepJob {
    T* tile = nullptr;
    bool animationDone = false;
    Report report = kNoReport;  // output

    bool Validate() const { return tile != nullptr; }
    bool Run() {
        report = kNoReport;
        if (!Validate()) return false;
        if (!animationDone) return true;
        T* t = tile;
        switch (t->state) {
            case kWave:
                t->SetState(t->shownAtStart ? kShown : kHidden);
                if (t->next) t->next->SetState(kWave);
                else report = kWaveDone;
                break;
            case kRevealFirst:
                t->SetState(kRevealLit);
                if (t->next) t->next->SetState(kRevealFirst);
                else (t->prev ? t->prev : t)->SetState(kRevealSecond);
                break;
            case kRevealSecond:
                t->SetState(kShown);
                if (t->next) t->next->SetState(kRevealSecond);
                else report = kRevealDone;
                break;
            default:
                break;
        }
        return true;
    }
};

// One frame of the solving cursor. The key (read only while typing is not
// blocked) moves the cursor or hands the typed character over; then the
// pending character is typed: over a shown character it skips it, on a
// hidden letter a letter fills it, asks whether the solution is complete and,
// if not, moves on. Any other pending character waits.
template <class T>
struct CursorJob {
    T* cursor = nullptr;       // the tile holding the cursor (state 11 or 12)
    bool blocked = false;      // keyboard typing blocked (the computer types)
    Key key = kNoKey;          // the key pressed this frame
    char typedChar = 0;        // the character typed this frame
    char* inputChar = nullptr; // the character to type next (in and out)
    std::function<bool()> complete;  // whether the solution is now complete

    bool sound = false;        // output: the typing sound plays
    T* newCursor = nullptr;    // output: the tile holding the cursor afterwards

    bool Validate() const { return cursor && inputChar; }
    bool Run() {
        sound = false;
        newCursor = cursor;
        if (!Validate()) return false;
        T* t = cursor;
        const bool onShown = t->state == kCursorShown;
        if (!blocked) {
            switch (key) {
                case kUp:
                    sound = true;
                    Move(t, t->up, onShown);
                    break;
                case kDown:
                    sound = true;
                    Move(t, t->down, onShown);
                    break;
                case kLeft:
                    sound = true;
                    Move(t, t->prev, onShown);
                    break;
                case kRight:
                    sound = true;
                    Move(t, t->next, onShown);
                    break;
                case kBackspace:
                    if (onShown) {
                        Move(t, t->prev, true);
                    } else {
                        sound = true;
                        if (t->prev) {
                            t->typed = 0;
                            t->SetState(kHidden);
                            To(t->prev);
                        }
                    }
                    break;
                case kNoKey:
                    if (typedChar) *inputChar = typedChar;
                    break;
            }
        }
        if (newCursor != t) return true;
        if (t->state == kCursorShown) {
            if (*inputChar) {
                *inputChar = 0;
                t->SetState(kShown);
                To(t->next);
            }
        } else if (t->state == kCursorHidden && IsLetter(*inputChar)) {
            sound = true;
            t->typed = Upper(*inputChar);
            *inputChar = 0;
            t->SetState(SettledState(t));
            newCursor = nullptr;
            if (!(complete && complete())) To(t->next);
        }
        return true;
    }

private:
    void Move(T* from, T* to, bool onShown) {
        if (!to) return;
        from->SetState(onShown ? kShown : SettledState(from));
        To(to);
    }
    void To(T* to) {
        newCursor = to;
        MakeCursor(to);
    }
};

// A click on a tile while solving: the cursor leaves its tile and comes to
// the clicked one, unless typing is blocked, there is no cursor or the
// clicked tile is off.
template <class T>
struct ClickJob {
    T* clicked = nullptr;
    T* cursor = nullptr;
    bool blocked = false;
    bool pressed = false;     // the button went down this frame
    T* newCursor = nullptr;   // output

    bool Validate() const { return clicked != nullptr; }
    bool Run() {
        newCursor = cursor;
        if (!Validate()) return false;
        if (!cursor || blocked || !pressed || clicked->state == kOff) return true;
        cursor->SetState(cursor->state == kCursorShown ? kShown : SettledState(cursor));
        newCursor = clicked;
        MakeCursor(clicked);
        return true;
    }
};

}  // namespace board
