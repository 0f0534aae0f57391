/*
 * Carries out the game rules' requests on the round screen, translating abstract parts, timers,
 * buttons and tiles into bound controls. Requests about a part go through Controls, which lists
 * the controls behind it, and the caller then applies its change to them. Board requests work on
 * GAMEPLAY.tiles, while windows, sounds and texts go to the engine's global objects. The records
 * in gui_elements must be filled first; a request whose control is absent or of another class is
 * mostly skipped. The single port object keeps state between calls: the envelope's saved animation
 * period and the latest spin sound.
 */
#include "game/screens/round_screen_port.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Text.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_static.h"
#include "engine/gui/ctrl_timer.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/rules/board.h"
#include "game/data/Player.h"
#include "game/data/Puzzle.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "sound/Audio.h"

namespace rules {

namespace {

// Gives null both for a null control and for one of another class, so one test at the caller
// covers both cases.
template <class T>
T* As(control* c) {
    return dynamic_cast<T*>(c);
}

// Contestant slots count from 1, and the entry bases are chosen to match: slot 1 of
// kContestantView is 97 + 1, entry 98.
bool ValidSlot(int slot) { return slot >= 1 && slot <= 3; }

// Entries 0 to 176 are reachable here; anything else reads as an absent control instead of running
// off the array.
control* Round(int entry) { return entry >= 0 && entry < 177 ? ROUND_WND[entry] : nullptr; }

// A control of the round screen past its bound entries, by name (the turns
// counter's caption); null when the screen has none of that name.
control* RoundNamed(const char* name) {
    group* g = EnvironmentOf(ROUND_WND);
    return g ? g->FindControl(name) : nullptr;
}

class RoundScreen : public GameplayPort {
public:
    // -- Timers
    void StartTimer(Timer t) override {
        // The timer's value is itself the entry number in ROUND_WND, so renumbering the
        // enumeration would address other controls.
        if (ctrl_timer* timer = As<ctrl_timer>(Round(t))) {
            // Refilling also cancels a pause, because a negative remainder is overwritten.
            timer->remaining = timer->period;
            timer->AddFlags(CF_NOT_DRAWN, 0);
        }
    }
    void StopTimer(Timer t) override {
        if (ctrl_timer* timer = As<ctrl_timer>(Round(t))) {
            timer->remaining = 0;
            timer->AddFlags(CF_NOT_DRAWN, 0);
        }
    }
    // The sign of remaining holds the pause: 2.5 left becomes -2.5, which keeps the time for
    // ResumeTimer. The test for a positive value makes a second pause harmless and leaves a
    // stopped timer at 0.
    void PauseTimer(Timer t) override {
        if (ctrl_timer* timer = As<ctrl_timer>(Round(t)))
            if (timer->remaining > 0) timer->remaining = -timer->remaining;
    }
    // Only a negative remainder is turned back, so resuming a running or stopped timer changes
    // nothing.
    void ResumeTimer(Timer t) override {
        if (ctrl_timer* timer = As<ctrl_timer>(Round(t)))
            if (timer->remaining < 0) timer->remaining = -timer->remaining;
    }

    // -- Parts
    // The controls that make up a part (at most a few), null where none.
    int Controls(Part p, int i, control* out[8]) {
        int n = 0;
        // Nulls are skipped and the rest close up, so a control's position in out is not fixed
        // when an earlier one is absent. The limit of 8 matches the callers' arrays; the largest
        // part, kZoomView, uses 7.
        auto add = [&](control* c) {
            if (c && n < 8) out[n++] = c;
        };
        switch (p) {
            // Index 0 selects entry 0; every other index selects entry 109.
            case kMainView: add(Round(i == 0 ? 0 : 109)); break;
            case kBoardFrame: add(Round(67)); break;
            case kMainWheelSide: add(Round(115)); add(Round(116)); break;
            case kBonusWheelSide: add(Round(117)); add(Round(119)); break;
            case kMainWheel: add(Round(116)); break;
            case kBonusWheel: add(Round(119)); break;
            case kZoomWheel: add(Round(129)); break;
            case kZoomView:
                // This range covers the zoom parts below: the backdrop at 102, the frames at 103
                // to 105 and the markers at 106 to 108.
                for (int e = 102; e <= 108; ++e) add(Round(e));
                break;
            case kZoomBackdrop: add(Round(102)); break;
            case kZoomFrame:
                if (ValidSlot(i)) add(Round(102 + i));
                break;
            case kZoomMarker:
                if (ValidSlot(i)) add(Round(105 + i));
                break;
            case kZoomArrows:
                if (i >= 0 && i < 3) add(ZOOM_WHEEL_ARROW[i]);
                break;
            case kContestantView:
                if (ValidSlot(i)) add(Round(97 + i));
                break;
            case kGauge: add(Round(i == 1 ? 118 : 114)); break;
            case kPodiumHighlight:
                if (ValidSlot(i)) add(Round(109 + i));
                break;
            case kPodiumScore:
                if (ValidSlot(i)) add(Round(119 + i));
                break;
            case kPodiumMessage:
                // Counts from 0, unlike the other podium parts: index 5 is entry 128.
                if (i >= 0 && i < 6) add(Round(123 + i));
                break;
            case kToolbar:
                if (ValidSlot(i)) add(Round(135 + i));
                break;
            case kCurrentTotal: add(Round(171)); break;
            case kTurnsLeft: add(Round(172)); break;
            // The caption first: a text set on the part never lands on it.
            case kTurnsPanel: add(RoundNamed("turns_title")); add(Round(173)); break;
            case kJackpotDisplay: add(Round(174)); add(Round(175)); add(Round(176)); break;
            case kHint: add(Round(95)); break;
            case kCityBackdrop:
                // Each city backdrop has two controls in separate runs: index 9 gives entries 10
                // and 93.
                if (i >= 0 && i <= 9) {
                    add(Round(1 + i));
                    add(Round(84 + i));
                }
                break;
            case kWheelArrow:
                if (i >= 0 && i < 3) add(WHEEL_ARROW[i]);
                break;
            case kWedgeAnim:
                if (i >= 0 && i < 22) add(WEDGE_ANIMS[i]);
                break;
            case kWheelOverlay:
                if (i >= 0 && i < 10) add(ALL_WEDGES[i]);
                break;
            case kZoomOverlay:
                if (i >= 0 && i < 10) add(ALL_WEDGES_SMALL[i]);
                break;
            case kZoomPrizes:
                if (i >= 0 && i < 7) add(ZOOM_PRIZES[i]);
                break;
            case kPauseButton: add(Round(169)); break;
            case kBonusMoney: add(BONUS_SHOW_MONEY[1]); break;
        }
        return n;
    }

    // For the zoom prizes and zoom arrows a negative index addresses the group as a whole, through
    // its environment. Controls would list nothing for such an index, so these cases have to be
    // handled before it is called.
    void Show(Part p, int index, bool shown) override {
        if (p == kZoomPrizes && index < 0) {
            SetShown(EnvironmentOf(ZOOM_PRIZES), shown);
            return;
        }
        if (p == kZoomArrows && index < 0) {
            SetShown(EnvironmentOf(ZOOM_WHEEL_ARROW), shown);
            return;
        }
        // The arrows live in a group of their own, outside entries 102 to 108, and would otherwise
        // not follow the rest of the zoom view.
        if (p == kZoomView) SetShown(EnvironmentOf(ZOOM_WHEEL_ARROW), shown);
        control* cs[8];
        int n = Controls(p, index, cs);
        for (int k = 0; k < n; ++k) SetShown(cs[k], shown);
    }

    void SetState(Part p, int index, int state) override {
        control* cs[8];
        int n = Controls(p, index, cs);
        for (int k = 0; k < n; ++k) {
            // Wheel arrows that are pictures change through SetPictureState; an arrow of another
            // class falls through to the plain SetState.
            if (p == kWheelArrow) {
                if (ctrl_picture* picture = As<ctrl_picture>(cs[k])) {
                    picture->SetPictureState(state);
                    continue;
                }
            }
            cs[k]->SetState(static_cast<unsigned>(state));
        }
    }

    void SetText(Part p, int index, const char* text) override {
        control* cs[8];
        int n = Controls(p, index, cs);
        // A part of several controls carries its text on the last one (the
        // jackpot amount).
        if (n == 0) return;
        // Passing the text as an argument keeps percent signs in it from acting as a format, and
        // null becomes an empty text.
        if (ctrl_text* t = As<ctrl_text>(cs[n - 1])) t->SetValue("%s", text ? text : "");
        // The "name: total" line stands under the podium whose toolbar is
        // shown: the contestant it names.
        if (p == kCurrentTotal)
            for (int slot = 1; slot <= 3; ++slot) {
                // Toolbars are entries 136 to 138. The first one not hidden decides, and only the
                // x position is taken from it; with all three hidden the line stays where it is.
                control* toolbar = Round(135 + slot);
                if (toolbar && !toolbar->HasFlags(CF_HIDDEN)) {
                    vertex at = cs[0]->pos;
                    at.x = toolbar->pos.x;
                    cs[0]->MoveTo(at);
                    break;
                }
            }
    }

    void SetSelectable(Part p, int index, bool selectable) override {
        control* cs[8];
        int n = Controls(p, index, cs);
        // The flag has the opposite sense of the parameter: selectable = true clears
        // CF_NOT_SELECTABLE. SetDrawn and SetEnabled invert theirs in the same way.
        for (int k = 0; k < n; ++k) SetFlags(cs[k], CF_NOT_SELECTABLE, !selectable);
    }

    void SetDrawn(Part p, int index, bool drawn) override {
        control* cs[8];
        int n = Controls(p, index, cs);
        for (int k = 0; k < n; ++k) SetFlags(cs[k], CF_NOT_DRAWN, !drawn);
    }

    void SetEnabled(Part p, int index, bool enabled) override {
        control* cs[8];
        int n = Controls(p, index, cs);
        for (int k = 0; k < n; ++k) SetFlags(cs[k], CF_DISABLED, !enabled);
    }

    void EnableButton(Button b, bool enabled) override {
        // Buttons follow each other from entry 166 in the enumeration's order, so a value of 3
        // addresses entry 169.
        control* button = Round(166 + static_cast<int>(b));
        SetFlags(button, CF_DISABLED, !enabled);
        // A choice that is not drawn takes its label with it (hidden, not
        // disabled: a label stays loaded with the screen).
        if (button && button->homeGroup && button->name)
            SetShown(button->homeGroup->FindControl((std::string(button->name) + "_label").c_str()), enabled);
    }

    void SetLetterKey(int index, int state) override {
        // The 26 keys occupy entries 140 to 165. An index past them would land on the buttons that
        // start at 166.
        if (index < 0 || index >= 26) return;
        if (control* key = Round(140 + index)) key->SetState(static_cast<unsigned>(state));
    }

    // Stops the envelope's animation by swapping its period for a huge one, and puts the old
    // period back on release. The period itself tells whether it is frozen, so no separate flag
    // has to be kept in step.
    void FreezeEnvelope(bool frozen) override {
        control* envelope = WEDGE_ANIMS[21];
        if (!envelope || !envelope->body) return;
        object3D* o = envelope->body;
        // A period no frame time reaches holds the animation where it is.
        const float kFrozen = 1e30f;
        // Saving only when not yet frozen matters: a second freeze would otherwise store 1e30 as
        // the period to restore, and the animation would never move again.
        if (frozen && o->period != kFrozen) {
            frozenPeriod_ = o->period;
            o->period = kFrozen;
        } else if (!frozen && o->period == kFrozen) {
            o->period = frozenPeriod_;
        }
    }

    // -- Wheels
    void StartSpin(bool bonus, float strength) override {
        if (bonus) {
            if (ctrl_newspin* w = As<ctrl_newspin>(Round(119))) w->StartSpinning(strength);
            return;
        }
        // The main wheel and its zoomed copy get the same strength, so that both start alike; the
        // bonus wheel has no second control to start.
        if (ctrl_newspin* w = As<ctrl_newspin>(Round(116))) w->StartSpinning(strength);
        if (ctrl_newspin* w = As<ctrl_newspin>(Round(129))) w->StartSpinning(strength);
    }
    void TurnZoomWheel(float degrees) override {
        if (ctrl_newspin* w = As<ctrl_newspin>(Round(129))) w->AdjustWheel(degrees);
    }
    // On false the caller's rotation is left untouched, so the result must be tested before out is
    // used.
    bool ZoomWheelRotation(rotation* out) override {
        ctrl_newspin* w = As<ctrl_newspin>(Round(129));
        if (!w || !out) return false;
        *out = w->wheelRotation;
        return true;
    }
    void SetWheelClicks(bool audible) override {
        if (ctrl_newspin* w = As<ctrl_newspin>(Round(116))) w->rodSound = audible;
    }
    float GaugePosition(bool bonus) override {
        control* gauge = Round(bonus ? 118 : 114);
        if (!gauge || !gauge->body || !gauge->body->anim) return 0;
        unsigned frames = gauge->body->anim->FrameCount();
        // The position is the share of the animation already shown: frame 30 of 120 gives 0.25. A
        // gauge without a body or animation reads as 0.
        return static_cast<float>(gauge->body->frame) / static_cast<float>(frames);
    }
    void PlaySpinSound(const char* name) override { SpinTheWheelSnd = PlayEffect(name); }
    void FadeSpinSound() override {
        // The stored pointer may be null or belong to a sound that has ended, so it is validated
        // before use.
        if (AUDIO.ValidateSound(SpinTheWheelSnd)) SpinTheWheelSnd->FadeOut();
    }

    void OpenWindow(const char* name) override {
        if (!name) return;
        // A round's start window tells the category of its puzzle.
        if (!strncmp(name, "START_", 6))
            if (group* w = GUI.FindWindowA(name))
                if (ctrl_text* t = As<ctrl_text>(w->FindControl("category")))
                    t->SetValue("%s", GAMEPLAY.puzzle.hint ? GAMEPLAY.puzzle.hint : "");
        if (!strcmp(name, "FREE_SPIN_ASK") || !strcmp(name, "JACKPOT_ASK"))
            NameTheAsked(name, GAMEPLAY.currentPlayer ? GAMEPLAY.currentPlayer->GetName() : nullptr);
        if (!GUI.OpenWindow(name)) fprintf(stderr, "Window <%s> not opened\n", name);
    }
    void CloseWindow() override { GUI.CloseActiveWindow(); }

    // -- Sounds
    void PlaySound(const char* name, rules::Volume v) override { v == kMusic ? PlayMusicVolume(name) : PlayEffect(name); }
    void PlayWatchedSound(const char* name) override {
        sound* s = PlayEffect(name);
        // Entry 82 is handed the sound just started, replacing whichever one it watched before.
        if (ctrl_sound_trigger* watcher = As<ctrl_sound_trigger>(Round(82))) watcher->watchedSound = s;
    }
    void TerminateSounds() override { AUDIO.TerminateExistingSounds(); }
    void PauseSounds() override { AUDIO.StopExistingSounds(); }
    void ResumeSounds() override { AUDIO.ResumeExistingSounds(); }
    void PlayMusic(const char* name, unsigned flags) override {
        // The old music is ended before the pointer is overwritten; afterwards nothing here could
        // reach it to stop it.
        if (AUDIO.ValidateSound(GAME.music)) GAME.music->Terminate();
        GAME.music = PlayMusicVolume(name, flags);
    }
    void StopMusic() override {
        // GAME.music keeps its value after this, which is why PlayMusic validates it again instead
        // of testing for null.
        if (AUDIO.ValidateSound(GAME.music)) GAME.music->Terminate();
    }
    void PauseCharacters(bool paused) override { ctrl_animation::PauseCharacters(paused); }

    // -- Contestants
    void SetView(int v, tZTRPlayer* player) override {
        if (!ValidSlot(v)) return;
        ctrl_animation* view = As<ctrl_animation>(Round(97 + v));
        if (view) view->SetPlayer(player);
        if (player) player->view = view;
    }
    void PlayGesture(tZTRPlayer* player, int id, float delay, bool force) override {
        if (player && player->view) player->view->Play(id, delay, force);
    }
    void PlayAnimationNow(tZTRPlayer* player, int id, bool loop) override {
        if (player && player->view) player->view->StartAnimation(id, loop, -1);
    }
    void SetComputerState(int state) override {
        if (control* ai = Round(101)) ai->SetState(static_cast<unsigned>(state));
    }

    void SetStatusMessage(const char* message) override {
        if (ctrl_statusbar* bar = As<ctrl_statusbar>(Round(135))) bar->SetMessage(message);
    }
    // Never returns null: an absent key, text or line yields an empty string, so callers can use
    // the result directly.
    const char* Text(const char* key, int line) override {
        text* t = key ? TXT.FindText("%s", key) : nullptr;
        const char* s = t ? t->Line(line) : nullptr;
        return s ? s : "";
    }

    // -- Board
    // The screen's tile k; the rules keep the board's tiles in
    // GAMEPLAY.tiles (filled from here each round) and the board is played
    // on those.
    ctrl_newpanel* Tile(int k) override { return k >= 0 && k < 56 ? As<ctrl_newpanel>(Round(11 + k)) : nullptr; }
    // The board has 4 rows of 14, and k runs along them: tile 30 is row 2, column 2, both counted
    // from 0.
    ctrl_newpanel* Board(int k) { return k >= 0 && k < 56 ? GAMEPLAY.tiles[k / 14][k % 14] : nullptr; }
    // Relies on the rows lying one after another in memory, so element k of this flat list is the
    // tile Board(k) returns for a valid k.
    ctrl_newpanel* const* Tiles() { return &GAMEPLAY.tiles[0][0]; }
    int TileState(int k) override {
        ctrl_newpanel* t = Board(k);
        // An absent tile reads as state 0, so this result cannot be told apart from a tile that is
        // really in state 0.
        return t ? static_cast<int>(t->state) : 0;
    }
    char TileLetter(int k) override {
        ctrl_newpanel* t = Board(k);
        return t ? t->letter : 0;
    }
    void SetTileState(int k, int state) override {
        if (ctrl_newpanel* t = Board(k)) t->SetState(static_cast<unsigned>(state));
    }
    void SetTileLetter(int k, char letter) override {
        if (ctrl_newpanel* t = Board(k)) {
            t->letter = letter;
            t->typed = 0;
            // A tile given a new letter leaves any chain it was in. A link left over from an
            // earlier chain could otherwise lead from this tile into the old sequence.
            t->next = t->prev = t->up = t->down = nullptr;
        }
    }
    bool StartOpeningWave() override { return board::LinkOpeningWave(Tiles()) != nullptr; }
    int StartReveal(char letter) override { return board::LinkReveal(Tiles(), letter); }
    int StartGivenReveal(const char* letters) override { return board::LinkGivenLetters(Tiles(), letters); }
    // The cast keeps a letter above 127 positive: where char is signed, byte 0xE9 would otherwise
    // arrive as a huge unsigned number instead of 233.
    void TypeLetter(char letter) override { INPUT.SendEvent(IC_CHAR, static_cast<unsigned char>(letter)); }
    // Drops only the next and prev links; letters, typed marks and the up and down links stay,
    // unlike in SetTileLetter.
    void ClearChainLinks() override {
        for (int k = 0; k < board::kTiles; ++k)
            if (ctrl_newpanel* t = Board(k)) t->next = t->prev = nullptr;
    }
    bool StartSolve() override { return board::LinkSolve(Tiles()) != nullptr; }
    void WipeFailedSolve() override { board::WipeFailedSolve(Tiles()); }
    // AiTyping is a static member, so one assignment affects every tile at once.
    void SetBoardTyping(bool blocked) override { ctrl_newpanel::AiTyping = blocked; }
    control* Gauge(bool bonus) override { return Round(bonus ? 118 : 114); }

    bool LoadPuzzle(Puzzle& puzzle, tZTRPlayer* first, int mode, int roundType, int city,
                    const char* dayKey) override {
        // A null or empty day key means an ordinary puzzle and goes straight to LoadNewPuzzle.
        if (dayKey && *dayKey) {
            puzzle.ClearBoard();
            if (puzzle.Load(dayKey)) {
                // The key is recorded only after the load has succeeded, so a failed day key is
                // not written here before the fallback picks another puzzle.
                snprintf(puzzle.key, sizeof(puzzle.key), "%s", dayKey);
                return true;
            }
            // The day's puzzle is gone: another one rather than an empty
            // board.
            fprintf(stderr, "%s\n", puzzle.error);
        }
        return puzzle.LoadNewPuzzle(first, mode, roundType, city);
    }

    void SaveGame() override { GAME.Save(); }
    // Ends the sounds and leaves for the menu without saving; a null reason is printed as empty.
    void AbandonGame(const char* reason) override {
        fprintf(stderr, "The game cannot go on: %s\n", reason ? reason : "");
        AUDIO.TerminateExistingSounds();
        GUI.ChangeScreen("MENU");
    }

private:
    // Meaningful only while the envelope is frozen; FreezeEnvelope writes it before it is ever
    // read back.
    float frozenPeriod_ = 0;
    // The spin sound, faded out when the wheel stops.
    sound* SpinTheWheelSnd = nullptr;
};

}  // namespace

GameplayPort& RoundScreenPort() {
    // Built on the first call and shared by all callers, so the frozen period and spin sound are
    // common to them.
    static RoundScreen port;
    return port;
}

// Writes the window's question with the contestant's name in front. For JACKPOT_ASK it looks up
// the text JACKPOT_ASK_NAMED and joins the name with that text's first line; without a name or
// such a line, the window's own text is used.
void NameTheAsked(const char* window, const char* name) {
    group* w = window ? GUI.FindWindowA(window) : nullptr;
    ctrl_text* question = w ? As<ctrl_text>(w->FindControl("question")) : nullptr;
    if (!question) return;
    const std::string named = std::string(window) + "_NAMED";
    text* tail = name && *name ? TXT.FindText("%s", named.c_str()) : nullptr;
    if (!tail || !tail->LineCount() || !tail->Line(0)) {
        // Sets the plain text again, because the control could still show the name from an earlier
        // question.
        if (text* own = TXT.FindText("%s", window)) question->RefreshLines(own);
        return;
    }
    // Name and tail are joined without a separator, so the text's line has to bring its own
    // leading space.
    question->SetValue("%s%s", name, tail->Line(0));
    question->RefreshLines(nullptr);
}

}  // namespace rules
