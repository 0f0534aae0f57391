// "ai": the computer contestant (ROUND_WND entry 101). An invisible control
// whose per-frame work plays the current contestant when it is a computer:
// it buzzes in during toss-ups, chooses between buying a vowel, solving and
// spinning, spins, picks letters, types the solution and answers the
// free-spin, jackpot and mystery questions, each after its delay. The turn
// states set its state; the decisions are rules/ai_decisions. It also keeps
// the game clock.
#pragma once

#include "engine/gui/Control.h"

class AiGame;
class tZTRPlayer;

class ctrl_ai : public control {
public:
    // Control states.
    enum {
        kIdle = 0,
        kTossup = 4,     // a toss-up letter was revealed: may buzz in
        kChoose = 5,     // choose an action
        kSpin = 6,
        kConsonant = 7,  // pick a consonant (and, in the bonus round, the rest)
        kVowel = 8,      // buy a vowel
        kType = 9,       // type the solution
        kFreeSpin = 10,  // use a held free-spin token?
        kJackpot = 11,   // solve now for the jackpot?
        kMystery = 12,   // turn the mystery wedge over?
    };
    static constexpr float kThinkDelay = 1.5f;
    static constexpr float kPickDelay = 1.0f;
    static constexpr float kTypeDelay = 0.35f;

    ctrl_ai();

    void Load() override {}
    void Release() override {}
    void SetState(unsigned s) override;
    void RunIdle() override;

    // The game it plays; the game in progress (the link the game connects)
    // unless a test sets another (null restores it).
    void SetGame(AiGame* link);

    float typeDelay;
    float thinkDelay;
    float pickDelay;

private:
    // Its own link, else the connected one; null: the control stands still.
    AiGame* Link() const;
    AiGame& Game() { return *Link(); }
    // Counts a delay down by this frame's step; true once it has run out.
    bool Elapsed(float& delay, float step);
    // Enters the solve and starts typing (nothing to type: stays idle).
    void Solve();

    void RunTossup();
    void RunChoose(tZTRPlayer* player);
    void RunSpin(tZTRPlayer* player);
    void RunConsonant(tZTRPlayer* player);
    void RunBonusLetter(tZTRPlayer* player);
    void RunVowel(tZTRPlayer* player);
    void RunType();
    void RunFreeSpin(tZTRPlayer* player);
    void RunJackpot(tZTRPlayer* player);
    void RunMystery(tZTRPlayer* player);

    AiGame* game;
};
