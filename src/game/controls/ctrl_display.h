// The game's small display controls: a plain group holder, a 3D picture
// button, a mirror of another control, a trophy, a fade that tints what is
// drawn after it, a turning background wheel, a key of the on-screen letter
// board, the spin-strength gauge and a watcher that fires when a sound ends.
#pragma once

#include "engine/gui/Control.h"
#include "engine/gui/ctrl_static.h"

class font;
class sound;

// "group": embeds a plain group through its "group" attribute; nothing else.
class ctrl_group : public control {};

// "picture": a 3D picture that answers the pointer, in one of three looks.
class ctrl_picture : public control {
public:
    ctrl_picture();
    ~ctrl_picture() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    bool RunIfSelect() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    // 0 idle, 1 active, 2 inactive; shown at once when loaded.
    void SetPictureState(int look);

    trigger_slot onPress;
    trigger_slot onHoverStart;
    trigger_slot onHoverEnd;
    font* textFont;
    unsigned char horizontal;
    unsigned char vertical;
    float spacing;
    int pictureState;
};

// "clone": draws another control (and its child group) again at its own
// place, turn and size.
class ctrl_clone : public control {
public:
    ctrl_clone();

    void Init(TiXmlElement* element) override;
    void Draw() override;

    control* source;
    bool backFaces;

private:
    bool drawing_;  // a clone reached again through its own source draws nothing
};

// "trophy": a trophy, won (0) or not won (1).
class ctrl_trophy : public control {
public:
    ctrl_trophy();
    ~ctrl_trophy() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    void Activate(int look);

    trigger_slot onSelect;
    trigger_slot onIdle;
    float dist[3];
    int trophyLook;
};

// "fade": while its environment opens (or closes), tints every control drawn
// after it from "start" to "end" alpha over "time" seconds, then fires
// "OnEnd".
class ctrl_fade : public control {
public:
    ctrl_fade();
    ~ctrl_fade() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void SetState(unsigned s) override;
    void Draw() override;

    // The tint for where the fade stands now.
    float Alpha() const;

    float fadeLeft;
    float startAlpha;
    float endAlpha;
    float fadeTime;
    int fadeMode;  // 1 open, 2 close
    trigger_slot onEnd;
};

// "bkwheel": a wheel of the scenery, turning at "rot_speed" degrees a second.
class ctrl_bkwheel : public control {
public:
    ctrl_bkwheel();

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    void Draw() override;

    float rotSpeed;
};

// "gui_letter": a key of the letter board, chosen by a click or by typing
// its letter. States: 0 idle, 4 hovered, 5 chosen, 6 inactive (5 and 6 are
// not selectable).
class ctrl_gui_letter : public control {
public:
    ctrl_gui_letter();
    ~ctrl_gui_letter() override;

    void Init(TiXmlElement* element) override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    trigger_slot onPress;
    char letter;
};

// "power_meter": the spin gauge, an animated element whose place in its
// loop gives the strength; it sounds as it turns from rising to falling.
// States 4 rising, 5 falling.
class ctrl_power_meter : public ctrl_static {
public:
    void RunIdle() override;

    // Where the gauge stands in its animation, 0 to below 1; 0 for a gauge
    // with no animation or no frames.
    float Position() const;
};

// "sound_trigger": fires "OnEnd" once the sound it watches has ended.
class ctrl_sound_trigger : public control {
public:
    ctrl_sound_trigger();
    ~ctrl_sound_trigger() override;

    void Init(TiXmlElement* element) override;
    void RunIdle() override;

    sound* watchedSound;
    trigger_slot onEnd;
};
