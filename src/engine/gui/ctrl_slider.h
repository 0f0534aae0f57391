// Controls holding a value from 0 to 1 along a track: the horizontal slider
// and the vertical scroll bar. A margin "unreach" at each end of the track is
// never entered by the thumb's centre.
#pragma once

#include "engine/gui/Control.h"

// Horizontal slider: 0 at the left end, 1 at the right; drag only. State 4 is
// hovered (and dragging while active).
class ctrl_slider : public control {
public:
    ctrl_slider();
    ~ctrl_slider() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    // Not clamped: the game may put the thumb beyond the ends. NaN changes
    // nothing.
    void SetValue(float v);

    float value;
    object3D* thumb;
    object3D* leftEnd;
    object3D* rightEnd;
    float unreach;
    trigger_slot onChange;
    trigger_slot onHoverStart;
    trigger_slot onHoverEnd;

private:
    void PlaceThumb();
};

// Vertical scroll bar: 0 at the top, 1 at the bottom; drag the thumb or click
// the arrows to step by "jump". States: 4 over the track, 5 over the up
// arrow, 6 over the down arrow.
class ctrl_scroll : public control {
public:
    ctrl_scroll();
    ~ctrl_scroll() override;

    void Init(TiXmlElement* element) override;
    void ApplyPosToObjects() override;
    void Load() override;
    void Release() override;
    void SetState(unsigned s) override;
    void RunIdle() override;
    bool RunIfSelect() override;
    bool RunIfActive() override;
    void SetIdle() override;
    void SetSelect() override;
    void Draw() override;

    // Clamped to 0-1; false (nothing moves) when that is the value already,
    // or for NaN.
    bool SetValue(float v);

    float value;
    float jump;
    object3D* thumb;
    object3D* upArrow;
    object3D* downArrow;
    float unreach;
    trigger_slot onChange;
    trigger_slot onHoverStart;
    trigger_slot onHoverEnd;

private:
    void PlaceThumb();
};

// The value under a pointer fraction r (0.01-0.99) of a track of length
// length with margins unreach, clamped to 0-1; false when the track leaves
// no room between its margins.
bool TrackValue(float r, float length, float unreach, float* value);
