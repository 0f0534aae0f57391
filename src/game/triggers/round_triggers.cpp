// The round in play: the spin and the wheels, turns, letters and solving,
// the special wedges and the bonus round.
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Model.h"
#include "engine/Object3D.h"
#include "engine/Random.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/placeholder_controls.h"
#include "game/data/Player.h"
#include "game/gameplay.h"
#include "game/screens/gui_elements.h"
#include "game/triggers/gui_triggers.h"
#include "game/triggers/trigger_support.h"
#include "sound/Audio.h"

using namespace triggers;

namespace {

// The spin sound, faded out when the wheel stops.
sound* SpinTheWheelSnd = nullptr;

// The angle by which the zoomed wheel is turned for podium 1, 2, 3.
const float PLAYER_ZROT[3] = {0, 30, 60};

// The bonus prizes in thousands.
const int BONUS_VALUES[24] = {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25,
                              30, 30, 35, 35, 40, 40, 45, 45, 50, 50, 75, 100};

// The bonus round's given letters R, S, T, L, N and E.
bool GivenInBonus(char c) { return c && strchr("RSTLNE", c) != nullptr; }

// WEDGE_ANIMS entry base + podium for the current contestant; null without
// one on a podium 1-3.
control* CurrentCard(int base) {
    int podium = CurrentPodium();
    return podium ? WEDGE_ANIMS[base + podium] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The spin and the wheels

bool Spin(void*, const char*) {
    StopRoundTimer(79);
    GAMEPLAY.spinRequested = true;
    control* gauge = ROUND_WND[GAMEPLAY.roundType == 5 ? 118 : 114];
    // Where the gauge's animation stands: 0 and 1 at its ends. A gauge
    // without frames stands at its start.
    float x = 0;
    if (gauge && gauge->body && gauge->body->anim) {
        unsigned frames = gauge->body->anim->FrameCount();
        x = static_cast<float>(gauge->body->frame) / static_cast<float>(frames);
        if (!(x >= 0)) x = 0;
        if (x > 1) x = 1;
    }
    float t = x < 0.5f ? 2 * x : 2 * (1 - x);
    GAMEPLAY.spinStrength = (0.6f * t + 0.4f) * 1080.0f + static_cast<float>(GameRand() % 101 - 50);
    GAMEPLAY.SetGUIState(0);
    GAMEPLAY.PlaySpinAnimations();
    StartRoundTimer(69);
    return true;
}

bool ShowGauge(void*, const char*) {
    if (GAMEPLAY.gauge) GAMEPLAY.gauge->RemoveFlags(CF_NOT_DRAWN, 0);
    return true;
}

bool HideGauge(void*, const char*) {
    if (GAMEPLAY.gauge) GAMEPLAY.gauge->AddFlags(CF_NOT_DRAWN, 0);
    return true;
}

bool Round_VerifTimer(void*, const char*) {
    GAMEPLAY.SetInternalState(0);
    SpinTheWheelSnd = AUDIO.PlaySoundA("WHEEL_SPIN", GAME.settings.Get(0), 0);
    PlayEffect("AUD_HAPPY_4");
    StopRoundTimer(69);
    return true;
}

bool EndRotateWheel(void*, const char*) {
    const int p = CurrentPodium();
    GAMEPLAY.zoomShown = true;
    if (AUDIO.ValidateSound(SpinTheWheelSnd)) SpinTheWheelSnd->FadeOut();
    if (ctrl_newspin* wheel = dynamic_cast<ctrl_newspin*>(ROUND_WND[116])) wheel->rodSound = true;
    for (int entry : {98, 99, 100, 67, 0, 109}) Hide(ROUND_WND[entry]);
    Show(EnvironmentOf(ZOOM_WHEEL_ARROW));
    GAMEPLAY.ShowZoomPrizes(2);
    switch (p) {
        case 1:
            GAMEPLAY.ShowZoomPrizes(1);
            Show(ROUND_WND[103]);
            Show(ROUND_WND[106]);
            for (int entry : {104, 107, 105, 108}) Hide(ROUND_WND[entry]);
            Hide(ZOOM_WHEEL_ARROW[0]);
            break;
        case 2:
            GAMEPLAY.ShowZoomPrizes(1);
            GAMEPLAY.ShowZoomPrizes(3);
            Hide(ROUND_WND[103]);
            Hide(ROUND_WND[106]);
            Show(ROUND_WND[104]);
            Show(ROUND_WND[107]);
            Hide(ROUND_WND[105]);
            Hide(ROUND_WND[108]);
            break;
        case 3:
            GAMEPLAY.ShowZoomPrizes(3);
            for (int entry : {103, 106, 104, 107}) Hide(ROUND_WND[entry]);
            Show(ROUND_WND[105]);
            Show(ROUND_WND[108]);
            Hide(ZOOM_WHEEL_ARROW[2]);
            break;
        default:
            break;
    }
    if (ROUND_WND[129]) ROUND_WND[129]->RemoveFlags(CF_NOT_DRAWN, 0);
    Show(ROUND_WND[102]);
    if (Current() && Current()->hasFreeSpin) Show(CurrentCard(17));
    if (p)
        if (ctrl_newspin* zoom = dynamic_cast<ctrl_newspin*>(ROUND_WND[129])) zoom->AdjustWheel(PLAYER_ZROT[p - 1]);
    return true;
}

// The peg under the zoomed wheel's arrow for its rotation: 0-71.
int LandedPeg(float angle, float axisZ) {
    float v = 720.0f - angle * axisZ - 2.4f;
    long whole = static_cast<long>(v);
    long m = whole % 360;
    if (m < 0) m += 360;  // a wheel turned past two full turns still lands on a peg
    return static_cast<int>(m / 5);
}

bool EndRotateZoomWheel(void*, const char*) {
    ctrl_newspin* zoom = dynamic_cast<ctrl_newspin*>(ROUND_WND[129]);
    if (zoom) GAMEPLAY.landedPeg = LandedPeg(zoom->wheelRotation.angle, zoom->wheelRotation.axis.z);
    const int wedge = GAMEPLAY.landedPeg / 3;
    switch (GAMEPLAY.roundType) {
        case 2:
            GAMEPLAY.UpdateResultRound1(wedge);
            break;
        case 3:
            GAMEPLAY.UpdateResultJakpot(wedge);
            break;
        case 4:
            GAMEPLAY.UpdateResultMistery(wedge);
            break;
        default:
            break;
    }
    switch (GAMEPLAY.wedgeValue) {
        case -6:
        case -5:
        case -4:
            GAMEPLAY.SoundsApplauseCheer();
            break;
        case -3:
            break;
        case -2:
            GAMEPLAY.SoundsDisappointMild();
            break;
        case -1:
            PlayEffect("LAND_ON_BANKRUPT");
            if (Current() && Current()->roundScore > 5000 && GameRand() % 100 > 49)
                GAMEPLAY.SoundsDisappoint();
            else
                GAMEPLAY.SoundsDisappointMild();
            break;
        default:
            GAMEPLAY.SoundsNormalWedges();
            break;
    }
    StartRoundTimer(73);
    return true;
}

bool ExitZoomWheel(void*, const char*) {
    GAMEPLAY.zoomShown = false;
    for (int i = 0; i < 3; ++i) SetState(WHEEL_ARROW[i], 2);
    for (int entry : {67, 0, 109}) Show(ROUND_WND[entry]);
    GAMEPLAY.DisableZoomWheel();
    StopRoundTimer(73);
    GAMEPLAY.EnablePlayerPrizes();
    GAMEPLAY.SetInternalState(1);
    return true;
}

int BonusPrize(int draw) {
    if (draw < 0) draw = -draw;
    return BONUS_VALUES[(draw % 120) / 5] * 1000;
}

bool EndRotateBonusWheel(void*, const char*) {
    GAMEPLAY.wedgeValue = BonusPrize(GameRand());
    PlayEffect("BONUS_QUESTION");
    Show(WEDGE_ANIMS[21]);
    SetState(WEDGE_ANIMS[21], 1);
    GAMEPLAY.UpdateMessageBar(0, nullptr);
    return true;
}

// ---------------------------------------------------------------------------
// Turns, letters and solving

namespace {

bool TossupLike() { return GAMEPLAY.roundType == 0 || GAMEPLAY.roundType == 1 || GAMEPLAY.roundType == 6; }

}  // namespace

bool Solve(void*, const char*) {
    if (TossupLike()) {
        tZTRPlayer* first = GAMEPLAY.players[0];
        GAMEPLAY.currentPlayer = first;
        if (first) {
            first->mayBuzz = false;
            GAMEPLAY.EnablePlayerGUIToolbar(first->podium);
        }
        GAMEPLAY.EnablePodiumHighlights();
    }
    GAMEPLAY.SetInternalState(8);
    return true;
}

bool OnTossupSolve(void*, const char* argument) {
    int n = 0;
    if (!ReadNumber(argument, 1, 3, &n)) return false;
    tZTRPlayer* c = GAMEPLAY.players[n - 1];
    if (!c || c->ai || !c->mayBuzz) return false;
    if (GAMEPLAY.roundType >= 2 && GAMEPLAY.roundType <= 5) return false;
    if (GAMEPLAY.turnState == 8 || GAMEPLAY.turnState == 11 || GAMEPLAY.turnState == 12) return false;
    if (!GAMEPLAY.SetInternalState(8)) return false;
    c->mayBuzz = false;
    GAMEPLAY.currentPlayer = c;
    GAMEPLAY.EnablePlayerGUIToolbar(c->podium);
    GAMEPLAY.EnablePodiumHighlights();
    return true;
}

bool OnPressBuyVowel(void*, const char*) {
    GAMEPLAY.SetInternalState(4);
    GAMEPLAY.UpdateMessageBar(1, "MSG_VOWEL_PICK");
    return true;
}

// Letters A-Z only (a lower-case letter counts as its capital); a letter
// already called is not called again.
bool ChoseLetter(void*, const char* argument) {
    if (!argument) return true;
    char letter = argument[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return true;
    if (GAMEPLAY.turnState == 8) {
        GAMEPLAY.selectedLetter = letter;
        INPUT.SendEvent(IC_CHAR, static_cast<unsigned char>(letter));
        return true;
    }
    tLetter& entry = GAMEPLAY.letters[letter - 'A'];
    if (entry.used) return true;
    GAMEPLAY.selectedLetter = letter;
    if (GAMEPLAY.roundType == 5) PlayEffect(GAMEPLAY.IsVowel(letter) ? "GAME_VWL_LET_SEL" : "GAME_CONS_LET_SEL");
    entry.used = true;
    if (GAMEPLAY.roundType == 5) {
        GAMEPLAY.SetGUIState(4);
        return true;
    }
    if (GAMEPLAY.lettersState == 3) GAMEPLAY.UpdateCurrentPlayerRoundScore(250, '-');
    GAMEPLAY.SetGUIState(5);
    return true;
}

bool ChangeTurn(void*, const char*) {
    GAMEPLAY.SetInternalState(7);
    return true;
}

bool CheckPuzzleIsSolved(void*, const char*) {
    if (GAMEPLAY.turnsLeft != 0 && GAMEPLAY.IsPuzzleSolved()) GAMEPLAY.SetInternalState(12);
    return true;
}

bool OnChooseLetterTimerUp(void*, const char*) {
    PlayEffect("TIMES_UP");
    GAMEPLAY.SetInternalState(9);
    StopRoundTimer(71);
    return true;
}

bool OnSolveTimerUp(void*, const char*) {
    if (GAMEPLAY.IsPuzzleSolved()) return true;
    if (GAMEPLAY.roundType == 5) GAMEPLAY.solvePhase = 2;
    GAMEPLAY.UpdateMessageBar(13, nullptr);
    StopRoundTimer(71);
    StartRoundTimer(81);
    ctrl_newpanel::AiTyping = true;
    return true;
}

bool LoopSound(void*, const char*) {
    PlayEffect("WHEEL_THINK");
    StartRoundTimer(71);
    return true;
}

bool OnTossupTimer(void*, const char*) {
    if (!GAMEPLAY.TossupPutRandomLetter()) return false;
    StartRoundTimer(74);
    return true;
}

bool OnTimerPlayIdleAnims(void*, const char*) {
    GAMEPLAY.PlayIdleAnimations();
    StartRoundTimer(79);
    return true;
}

bool OnTimerEndWaitForTheme(void*, const char*) {
    GAMEPLAY.OpenRoundStartPopup();
    return true;
}

bool OnDrawFullPanel(void*, const char*) {
    PlayEffect("AUD_HAPPY_4");
    PlayEffect("BEGIN_PUZZLE");
    GAMEPLAY.DrawBeginLetter();
    return true;
}

bool OnTimerFailedSolveSolution(void*, const char*) {
    GAMEPLAY.ResumeGameplay(false);
    GAMEPLAY.SetGUIState(0);
    GAMEPLAY.FailedSolveSolution();
    return true;
}

bool OnEndTimerShowPodiumsScore(void*, const char*) {
    GAMEPLAY.DisablePodiumMessages();
    const int slots = GAMEPLAY.gameMode == 2 || GAMEPLAY.gameMode == 3 ? 3 : 1;
    for (int slot = 0; slot < slots; ++slot) {
        tZTRPlayer* c = GAMEPLAY.players[slot];
        int score = c ? c->roundScore : 0;
        SetText(ROUND_WND[120 + slot], score ? ("$" + Cash(score)).c_str() : "");
    }
    return true;
}

// ---------------------------------------------------------------------------
// Special wedges

bool FreeSpinYes(void*, const char*) {
    GUI.CloseActiveWindow();
    Hide(CurrentCard(17));
    if (Current()) Current()->hasFreeSpin = false;
    GAMEPLAY.SetInternalState(14);
    return true;
}

bool FreeSpinNo(void*, const char*) {
    GUI.CloseActiveWindow();
    GAMEPLAY.SetInternalState(6);
    return true;
}

bool JackpotYes(void*, const char*) {
    GAMEPLAY.jackpotState = 2;
    GUI.CloseActiveWindow();
    GAMEPLAY.SetInternalState(8);
    return true;
}

bool JackpotNo(void*, const char*) {
    for (int entry : {176, 174, 175}) Hide(ROUND_WND[entry]);
    GAMEPLAY.jackpotState = 3;
    GUI.CloseActiveWindow();
    GAMEPLAY.SetInternalState(14);
    return true;
}

bool OnOpupOnlyVowelsClose(void*, const char*) {
    tZTRPlayer* c = Current();
    if (GAMEPLAY.roundType == 3 && GAMEPLAY.jackpotState == 1) {
        if (c && c->ai)
            SetState(ROUND_WND[101], 11);
        else
            GUI.OpenWindow("JACKPOT_ASK");
    } else if (GAMEPLAY.roundType == 4 && !GAMEPLAY.mysteryRevealed && GAMEPLAY.mysteryState != 0) {
        if (c && c->ai)
            SetState(ROUND_WND[101], 12);
        else
            GUI.OpenWindow("MISTERY_ASK");
    }
    return true;
}

bool OnTimerOpenFreeSpinAsk(void*, const char*) {
    GUI.OpenWindow("FREE_SPIN_ASK");
    return true;
}

namespace {

void HideMysteryWedges() {
    for (int entry : {4, 5}) {
        Hide(ALL_WEDGES[entry]);
        Hide(ALL_WEDGES_SMALL[entry]);
    }
}

}  // namespace

bool MisteryRevealYes(void*, const char*) {
    GUI.CloseActiveWindow();
    GAMEPLAY.mysteryRevealed = true;
    if (GAMEPLAY.mysteryState == 10001) {
        if (GameRand() % 100 <= 79)
            GAMEPLAY.SoundsDisappoint();
        else
            GAMEPLAY.SoundsDisappointMild();
        // On a solved board the BANKRUPT takes the round's money before the
        // round is won (and banked, with its minimum).
        const bool solved = GAMEPLAY.IsPuzzleSolved();
        if (solved) {
            GAMEPLAY.UpdateCurrentPlayerRoundScore(0, '=');
            GAMEPLAY.SetInternalState(12);
        }
        GAMEPLAY.mysteryState = 10002;
        GAMEPLAY.PlayMysteryBkAnimations();
        PlayEffect("LAND_ON_BANKRUPT");
        if (GAMEPLAY.turnsLeft == 0) return true;
        if (!solved) GAMEPLAY.SetInternalState(10);
        Show(CurrentCard(14));
        SetState(CurrentCard(14), 1);
        HideMysteryWedges();
    } else if (GAMEPLAY.mysteryState == 10000) {
        GAMEPLAY.SoundsExcitement();
        if (Current()) Current()->hasMystery = true;
        Show(CurrentCard(8));
        SetState(CurrentCard(8), 1);
        HideMysteryWedges();
        // The question answered, a solved board wins the round now.
        GAMEPLAY.SetInternalState(GAMEPLAY.IsPuzzleSolved() ? 12 : 14);
    }
    return true;
}

bool MisteryRevealNo(void*, const char*) {
    GUI.CloseActiveWindow();
    GAMEPLAY.UpdateMessageBar(2, "MSG_MYSTER_NO");
    GAMEPLAY.UpdateCurrentPlayerRoundScore(1000 * GAMEPLAY.GetNoLetterInThePuzzle(GAMEPLAY.selectedLetter), '+');
    GAMEPLAY.mysteryState = 0;
    Show(CurrentCard(5));
    SetState(CurrentCard(5), 2);
    for (int entry : {4, 5}) {
        Show(ALL_WEDGES[entry]);
        Show(ALL_WEDGES_SMALL[entry]);
    }
    GAMEPLAY.SetInternalState(GAMEPLAY.IsPuzzleSolved() ? 12 : 14);
    return true;
}

bool PlayMysteryWinAnims(void*, const char*) {
    GAMEPLAY.PlayMystery10kAnimations();
    return true;
}

bool PlayMysteryBkAnims(void*, const char*) {
    for (int entry : {15, 16, 17}) Hide(WEDGE_ANIMS[entry]);
    return true;
}

bool HideMysteryWedge(void*, const char* argument) {
    if (argument && !strcmp(argument, "OPEN"))
        StartRoundTimer(78);
    else
        Hide(CurrentCard(5));
    return true;
}

bool HideMysteryBkWedge(void*, const char*) {
    StartRoundTimer(78);
    GAMEPLAY.mysteryState = 10002;
    PlayEffect("LAND_ON_BANKRUPT");
    if (!GAMEPLAY.IsPuzzleSolved())
        GAMEPLAY.SetInternalState(10);
    else
        GAMEPLAY.UpdateCurrentPlayerRoundScore(0, '=');
    return true;
}

bool HideMysteryWinWedge(void*, const char*) {
    StartRoundTimer(78);
    return true;
}

bool OnEndTimerMystery(void*, const char*) {
    for (int base : {5, 8, 11}) Hide(CurrentCard(base));
    return true;
}

// A podium index 0-2; anything else touches no card.
bool PlayBk10kDownAnim(void*, const char* argument) {
    int i = 0;
    if (!ReadNumber(argument, 0, 2, &i)) return true;
    Hide(WEDGE_ANIMS[i]);
    Show(WEDGE_ANIMS[3 + i]);
    SetState(WEDGE_ANIMS[3 + i], 1);
    return true;
}

bool PlayMystery10kDownAnim(void*, const char* argument) {
    int i = 0;
    if (!ReadNumber(argument, 0, 2, &i)) return true;
    Hide(WEDGE_ANIMS[9 + i]);
    Show(WEDGE_ANIMS[12 + i]);
    SetState(WEDGE_ANIMS[12 + i], 1);
    return true;
}

// ---------------------------------------------------------------------------
// The bonus round

bool RevealBonusInitial(void*, const char*) {
    ctrl_newpanel* first = nullptr;
    ctrl_newpanel* previous = nullptr;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 14; ++column) {
            ctrl_newpanel* tile = GAMEPLAY.tiles[row][column];
            if (!tile) continue;
            tile->shownAtStart = false;
            tile->next = nullptr;
            if (!GivenInBonus(tile->letter)) continue;
            if (previous)
                previous->next = tile;
            else
                first = tile;
            tile->prev = first;
            previous = tile;
        }
    for (char c : {'R', 'S', 'T', 'L', 'N', 'E'}) GAMEPLAY.letters[c - 'A'].used = true;
    if (first)
        first->SetState(7);
    else
        GAMEPLAY.LettersRevealed(false);
    return true;
}

bool ChooseBonusLetters(void*, const char*) {
    GAMEPLAY.UpdateMessageBar(1, "MSGH_BONUS_PICK_3CONSONTANTS");
    GAMEPLAY.SetInternalState(2);
    return true;
}

bool SetBonusMoney(void*, const char*) {
    Hide(WEDGE_ANIMS[21]);
    if (Current() && Current()->roundScore > 0)
        GAMEPLAY.SoundsBonusRevealWin();
    else
        GAMEPLAY.SoundsBonusRevealLose();
    SetText(BONUS_SHOW_MONEY[1], ("$" + Cash(GAMEPLAY.wedgeValue)).c_str());
    return true;
}

bool ShowBonusWinMsg(void*, const char*) {
    GAMEPLAY.UpdateMessageBar(3, nullptr);
    tZTRPlayer* c = Current();
    if (!c) return true;
    c->totalScore += c->roundScore;
    if (c->totalScore > 0) {
        std::string line = std::string(c->GetName() ? c->GetName() : "") + ": $" + Cash(c->totalScore);
        SetText(ROUND_WND[171], line.c_str());
    }
    return true;
}
