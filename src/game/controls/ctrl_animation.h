// "animation": a contestant view. It shows one profile as a skinned,
// animated character (dressed in the profile's look every frame), queues
// the gestures the game asks for with their delays, returns the character to
// its idle loop when a gesture ends, and draws the six body parts itself.
// All views share the character timer, the mover and the camera; the first
// view to initialise creates them and the last one destroyed deletes them.
//
// This is the one unit of the game that includes the character system: the
// game object reaches the registry through the functions at the end.
#pragma once

#include <vector>

#include <cstdint>

#include "engine/gui/Control.h"

class cSkCharacter;
class gui_trigger;
class tZTRPlayer;

class ctrl_animation : public control {
public:
    // The gesture ids index this table; 2 is the idle loop.
    static const char* const AnimationStr[19];
    static const int kIdleLoop = 2;
    // The order the body parts are drawn in.
    static const int renderPartsOrder[6];

    ctrl_animation();
    ~ctrl_animation() override;
    // Every live view that shows gone lets go of it (all of them when gone
    // is null): the profile is about to be deleted.
    static void ForgetEverywhere(tZTRPlayer* gone);

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void RunIdle() override;
    void Draw() override;

    // Shows that profile (null: nothing) and drops any pending gesture.
    void SetPlayer(tZTRPlayer* p);
    tZTRPlayer* GetPlayer() const { return player; }
    // Queues gesture id after delay seconds. Without force a gesture already
    // waiting stays (its id is returned) and a running one-shot animation is
    // not cut. 0 and nothing queued without a player.
    int Play(int id, float delay, bool force);
    // Starts animation id on the character at once: loop or once, with a
    // cross-fade of fade seconds (not above 0: none). False when the
    // registry has no such animation or it does not fit the skeleton.
    bool StartAnimation(int id, bool loop, float fade);
    // The animation id playing, or -1.
    int CurrentAnimation() const;
    // How far the character has turned about its upright axis, in degrees
    // (0 facing the viewer), and how fast it turns: degrees per second of
    // play, from the attribute "turn_speed" (0: it stands still). The turn
    // starts facing the viewer each time the view opens and goes on only
    // while the view runs.
    float TurnAngle() const { return turnAngle; }
    float TurnSpeed() const { return turnSpeed; }
    cSkCharacter* Character() const { return character; }

    // Pauses (nesting) or resumes the clock every character follows.
    static void PauseCharacters(bool paused);
    // Views alive right now (they share the timer, mover and camera).
    static int LiveViews();

    tZTRPlayer* player;
    cSkCharacter* character;
    bool shown;
    vertex hidePos;
    vertex hideScale;
    rotation hideRot;
    static std::vector<ctrl_animation*>& LiveViewList();
    trigger_slot onAnimEnd;
    int32_t pendingGesture;  // -1 none, -2 playing (idle loop to follow), else the id waiting
    float gestureDelay;
    bool gestureForced;
    float turnSpeed;
    float turnAngle;

private:
    void DrawModel();
    void DrawParts();
};

namespace contestant_characters {
// Start-up: the texture hook skins load their handles through.
void InstallTextureInterface();
// The character registry from the folder (the scan's result, 0 when
// nothing failed).
int LoadRegistry(const char* folder);
// How many skins of the registry carry each sex's and part's name prefix.
void CountSkins(int32_t counts[2][6], const char* const prefixes[2], const char* const parts[6]);
}  // namespace contestant_characters
