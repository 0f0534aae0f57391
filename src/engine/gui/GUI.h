// The XML-described screens: plain groups, screens and windows full of
// controls, the window stack, the queue of screen and window changes, the
// hover and active controls, and the depth-sorted draw list.
//
// One global object, GUI. video::Refresh calls Run and Draw once per active
// frame; Draw ends by applying the changes queued during the frame.
#pragma once

#include <cstdint>

#include "engine/gui/Control.h"
#include "engine/gui/Triggers.h"
#include "engine/Types.h"

class TiXmlElement;

typedef control* (*ControlFactory)(const char* name);

// A named set of controls: a plain group (embedded by a control as its child
// group), and the base of screens and windows.
class group {
public:
    static constexpr int kMaxControls = 2048;  // the list ends at the first empty slot

    group();
    virtual void SetPosition(vertex p);
    // Opens every control that is neither loaded nor disabled.
    virtual void LoadControls(unsigned flags);
    virtual void ReleaseControls();
    // Starts the closing of every control that is not disabled; the hovered
    // control is let go first, so nothing holds a control out of closing.
    virtual void CloseControls();
    // True once every control is disabled, hidden, not drawn or closed.
    virtual bool ReadyForRelease();
    // Drops the hovered control (and its child group's) without running it idle.
    void ForgetSelected();
    virtual void ClearSelected();
    virtual void RunSelected(control*& active);
    virtual void RunControls(control* active);
    virtual void RemoveFlags(unsigned bits, unsigned mode);
    virtual void AddFlags(unsigned bits, unsigned mode);
    virtual ~group();

    control* FindControl(const char* controlName);
    // Whether target is this group or is reached from it through the child
    // groups of its controls, at any depth.
    bool Embeds(const group* target) const;

    char* name;
    control* controls[kMaxControls];
    unsigned controlCount;
    vertex position;
    control* selected;
};

class screen : public group {
public:
    screen();
    ~screen() override;

    gui_trigger* onOpen;
    gui_trigger* onClose;
    group* above;  // screen: the lowest open window; window: the next one up
    char* startWindow;
};

class window : public screen {
public:
    window();
    ~window() override;

    group* below;      // the window or screen under it in the stack
    bool checkScreen;  // while on top, the screen's controls stay selectable
};

struct gui_change {
    enum Kind { kCloseAll = 1, kSwitchScreen = 2, kCloseTop = 3, kPopWindow = 4, kOpenWindow = 5 };
    int kind;
    group* environment;  // null for kCloseTop and kPopWindow
};

class gui {
public:
    static constexpr int kMaxEnvironments = 512;  // per kind; the list ends at the first empty slot
    static constexpr int kMaxAllControls = 4096;

    gui();

    bool Load(ControlFactory factory);
    void Run();
    void Draw();
    void Release();

    bool ChangeScreen(const char* screenName);
    bool OpenWindow(const char* windowName);
    bool CloseActiveWindow();
    bool ChangeActiveWindow(const char* windowName);

    group* FindGroup(const char* groupName);
    group* FindScreen(const char* screenName);
    group* FindWindowA(const char* windowName);
    // "environment.control": screens first, then windows, then plain groups.
    control* FindControl(const char* path);

    void SetActiveControl(control* c);
    void AddToDrawList(control* c);
    void RemoveFromDrawList(control* c);
    // A control going away: out of the draw list, and no longer the active
    // control if it was.
    void Forget(control* c);
    // Stores a load problem of a control in the error text (bounded).
    void NoteControlError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    gui_trigger* CreateTrigger(const char* text);

    // Applies the queued changes as far as the closing animations allow.
    void ExecuteChange();
    // The most changes one pass applies; the rest wait for the next frame.
    static constexpr int kChangesPerPass = 256;

    // Whether g is the current screen or one of the windows above it.
    bool IsOnStack(group* g) const;
    // Number of windows open above the current screen.
    int OpenWindowCount() const;
    // A window's frame: the backdrop its controls lie on, the deepest drawn
    // static control with a box; null when it has none.
    control* WindowFrame(group* w);

    group* groups[kMaxEnvironments];
    group* screens[kMaxEnvironments];
    group* windows[kMaxEnvironments];
    control* controls[kMaxAllControls];
    list<gui_change> changes;
    group* top;
    group* currentScreen;
    control* activeControl;
    char error[1024];
    dlist<control*> drawList;
    hash<TriggerHandler> triggers;

private:
    bool Fail(const char* format, const char* subject);
    bool LoadEnvironments(TiXmlElement* root, ControlFactory factory);
    void LoadControlAttributes(TiXmlElement* root);
    void QueueChange(int kind, group* environment);
    // Whether the queue ends with exactly these changes (count of them).
    bool QueueEndsWith(const gui_change* tail, int count);
    void RunEnvironmentTrigger(group* environment, bool opening);
    // The frame's input step over the open environments (Run).
    void RunControlsOfStack();
    // A window whose frame opens or closes: the frame, the window pixels
    // its other controls are drawn inside, and the groups they come from.
    struct FrameClip {
        static constexpr int kRoom = 32;
        control* frame;
        int rect[4];
        group* groups[kRoom];
        int groupCount;
    };
    static constexpr int kMaxClippedWindows = 8;
    int FrameClips(FrameClip* clips, int room);
    int groupCount_, screenCount_, windowCount_, controlCount_;
};

extern gui GUI;

// Sets (on) or clears own flags of a control, passed on to its child group,
// or of every control of a group; nothing for a missing one.
void SetFlags(control* c, unsigned flags, bool on);
void SetFlags(group* g, unsigned flags, bool on);
// Shown or hidden (CF_HIDDEN) so.
inline void SetShown(control* c, bool shown) { SetFlags(c, CF_HIDDEN, !shown); }
inline void SetShown(group* g, bool shown) { SetFlags(g, CF_HIDDEN, !shown); }

// Which kind of environment a root child names: "group", "screen", "window".
extern const char* const EnvironmentTypesStr[];
