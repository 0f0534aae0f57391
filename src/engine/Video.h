// The video window: the OpenGL context of the game window, the fixed GL
// state, the orthographic view, the frame clock and the per-frame step.
#pragma once

#include <cstdint>

#include "engine/Types.h"
#include "host/win32/MacWin32.h"

struct OpaqueContextRef;

class video {
public:
    video();

    bool CreateGlWindow(HWND__* window, vertex size, bool);
    // The window's new size; the view keeps its shape inside it.
    void ResizeWindow(unsigned width, unsigned height);
    // Asks for vertical sync; when it is off or the driver refuses it, the
    // frame step paces itself to the display's refresh rate (60 Hz when
    // unknown).
    void SetVSync(bool on);
    void SetActive(bool active);
    bool CheckMessage();
    // The frame step; false when the host asked to quit.
    bool Refresh();
    vertex ConvertCoord(int x, int y) const;
    vertex ConvertDist(int dx, int dy) const;
    void Release();
    // The view's rectangle in the window (from the bottom left, in pixels)
    // for the window's size and the view's shape; FitViewport keeps it for
    // drawing.
    void ViewRectangle(int& x, int& y, int& width, int& height) const;
    void FitViewport();

    // The capped frame step: the smaller of the frame time and the reference.
    float FrameStep() const { return frameTime < referenceFrameTime ? frameTime : referenceFrameTime; }
    // Tests: everything back to the state at program start.
    void Reset();
    // Sleeps until the next frame's deadline (paced frames only).
    void PaceFrame();

    int frameCount;
    float frameTime;           // seconds, uncapped
    float referenceFrameTime;  // the cap and default animation period (1/35 s)
    // Above 0: every frame counts as this long, however long it took (a game
    // that plays itself runs as fast as the machine draws); 0 by default.
    float fixedFrameTime;
    unsigned windowWidth, windowHeight;
    // Where the view is drawn in the window: the largest rectangle of the
    // view's shape, centred (bars at the sides or above and below when the
    // window's shape differs, as a full screen of another shape does). The
    // pointer is mapped through the same rectangle.
    int viewportX, viewportY, viewportWidth, viewportHeight;
    float viewWidth, viewHeight, viewDepth;
    vertex pointer;  // in view units
    bool active;
    HWND__* window;
    OpaqueContextRef* context;
    int64_t counterFrequency;
    int64_t previousCounter;
    int64_t currentCounter;
    // Frames are paced by sleeping when the swap does not wait for the
    // display (vertical sync off, or refused by the driver): one frame per
    // framePeriod microseconds, each deadline after the last, so sleeps
    // never add up to drift.
    bool paced;
    uint64_t framePeriod;
    uint64_t nextFrameDeadline;
    char error[1024];
};

extern video VIDEO;

// The playing sounds as the video window sees them: paused while the window
// is inactive, resumed when it is active again. The engine sits below the
// sound system, so the application connects the two at start-up.
class VideoSounds {
public:
    virtual ~VideoSounds() {}
    // Pauses every playing sound.
    virtual void StopExistingSounds() = 0;
    // Resumes the sounds StopExistingSounds paused.
    virtual void ResumeExistingSounds() = 0;
};
// What SetActive pauses and resumes (not owned); null: nothing.
void InstallVideoSounds(VideoSounds* sounds);

bool LoadOpenGlExtensions();
