#include "engine/Video.h"

#include <cstdio>
#include <cstring>

#include "engine/gui/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/draw/Draw.h"
#include "engine/draw/gl/gl_backend.h"
#include "engine/draw/null/null_backend.h"
#include "host/MacDisplay.h"
#include "host/MacGameEngine.h"
#include "host/MacGlobals.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/system.h"

video VIDEO;

namespace {
VideoSounds* sSounds = nullptr;
// What the frames draw into on a platform whose contexts are not OpenGL's:
// with no context current, OpenGL must not be called at all.
draw::NullBackend sNoOpenGl;
// One frame at 60 Hz, the rate assumed when the display does not say.
const uint64_t kDefaultFramePeriod = 16667;
}

void InstallVideoSounds(VideoSounds* sounds) { sSounds = sounds; }

video::video() { Reset(); }

void video::Reset() {
    frameCount = 0;
    frameTime = 0;
    referenceFrameTime = 0;
    fixedFrameTime = 0;
    windowWidth = windowHeight = 0;
    viewportX = viewportY = viewportWidth = viewportHeight = 0;
    viewWidth = viewHeight = viewDepth = 0;
    pointer = vertex();
    active = true;
    window = nullptr;
    context = nullptr;
    counterFrequency = previousCounter = currentCounter = 0;
    paced = false;
    framePeriod = kDefaultFramePeriod;
    nextFrameDeadline = 0;
    memset(error, 0, sizeof(error));
}

bool video::CreateGlWindow(HWND__* win, vertex size, bool) {
    window = win;
    viewWidth = size.x;
    viewHeight = size.y;
    viewDepth = size.z;
    pointer = ConvertCoord(INPUT[IC_MOUSE_X], INPUT[IC_MOUSE_Y]);

    bool aux = false;
    context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    if (!context) {
        // Without a context nothing can be drawn: say so instead of running
        // a blank game, with the platform's reason when it has one.
        char why[200] = "";
        plat::GetContextError(why, sizeof(why));
        snprintf(error, sizeof(error), "OpenGL context not created%s%s", why[0] ? ": " : "", why);
        return false;
    }
    // On a platform whose contexts are not OpenGL's the frames go to the
    // null backend; a backend installed already (a test's) stays.
    if (!plat::ContextsDrawWithOpenGL() && dynamic_cast<draw::GlBackend*>(&draw::Current()))
        draw::Install(&sNoOpenGl);

    draw::Backend& d = draw::Current();
    d.SetEnabled(draw::kTexturing, true);
    d.SetEnabled(draw::kBlending, true);
    d.SetBlendMode(draw::kBlendAlpha);
    d.SetEnabled(draw::kAlphaTest, true);
    d.SetAlphaThreshold(0);
    d.SetFilledFront();
    d.SetEnabled(draw::kCulling, true);
    d.SetCullFace(draw::kCullBack);
    d.SetClearValues(0, 0, 0, 0, 1.0);

    d.SetMatrixMode(draw::kProjection);
    d.LoadIdentity();
    d.Ortho(-viewWidth / 2, viewWidth / 2, -viewHeight / 2, viewHeight / 2, -viewDepth, 0);
    d.SetMatrixMode(draw::kModelview);
    FitViewport();
    d.SetViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    d.LoadIdentity();

    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    counterFrequency = f.QuadPart;
    QueryPerformanceCounter(&c);
    previousCounter = currentCounter = c.QuadPart;
    return LoadOpenGlExtensions();
}

void video::ViewRectangle(int& x, int& y, int& width, int& height) const {
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    x = y = 0;
    width = w;
    height = h;
    if (w <= 0 || h <= 0 || !(viewWidth > 0) || !(viewHeight > 0)) return;
    // Within a pixel of the view's shape the whole window is used.
    const double shape = static_cast<double>(viewWidth) / static_cast<double>(viewHeight);
    const int fitWidth = static_cast<int>(h * shape + 0.5), fitHeight = static_cast<int>(w / shape + 0.5);
    if (fitWidth < w - 1) {
        width = fitWidth;
        x = (w - fitWidth) / 2;
    } else if (fitHeight < h - 1) {
        height = fitHeight;
        y = (h - fitHeight) / 2;
    }
}

void video::FitViewport() { ViewRectangle(viewportX, viewportY, viewportWidth, viewportHeight); }

void video::ResizeWindow(unsigned width, unsigned height) {
    windowWidth = width;
    windowHeight = height;
    FitViewport();
    if (context) draw::Current().SetViewport(viewportX, viewportY, viewportWidth, viewportHeight);
}

void video::SetVSync(bool on) {
    // True only when a context exists, the swap interval was accepted and sync was wanted; turning
    // sync off still passes 0 to the driver.
    bool synced = context && MacDisplay::SetSwapInterval(context, on ? 1 : 0) && on;
    paced = !synced;
    double rate = plat::CurrentDisplayMode().refresh;
    // 144 Hz gives 6944 microseconds. A rate outside 20 to 500, such as 0 for unknown, falls back
    // to the default.
    framePeriod = rate >= 20 && rate <= 500 ? static_cast<uint64_t>(1e6 / rate + 0.5) : kDefaultFramePeriod;
    // Zero makes the next PaceFrame start a new rhythm with the new period.
    nextFrameDeadline = 0;
}

void video::PaceFrame() {
    uint64_t now = plat::Microseconds();
    // Far behind (a slow frame, a pause): start a new rhythm from now
    // instead of racing to catch up.
    if (nextFrameDeadline == 0 || now > nextFrameDeadline + framePeriod) {
        nextFrameDeadline = now + framePeriod;
        return;
    }
    plat::SleepUntil(nextFrameDeadline);
    // Counted from the old deadline, not from now: waking 2000 microseconds late shortens the next
    // wait by as much.
    nextFrameDeadline += framePeriod;
}

// CheckMessage calls this on every pass, so the sounds are told only when the state changes; both
// tests need the old value of active, which is therefore replaced last.
void video::SetActive(bool now) {
    if (sSounds && active && !now) sSounds->StopExistingSounds();
    if (sSounds && !active && now) sSounds->ResumeExistingSounds();
    active = now;
}

bool video::CheckMessage() {
    if (CMacGameEngine::ProcessAllEvents()) return false;
    SetActive(!MacGlobals::IsSystemLocked());
    return true;
}

bool video::Refresh() {
    if (!CheckMessage()) return false;
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    currentCounter = c.QuadPart;
    frameTime = counterFrequency ? static_cast<float>(currentCounter - previousCounter) /
                                       static_cast<float>(counterFrequency)
                                 : 0.0f;
    previousCounter = currentCounter;
    if (fixedFrameTime > 0) frameTime = fixedFrameTime;
    if (active) {
        draw::Current().Clear();
        GUI.Run();
        GUI.Draw();
        RES.FrameDrawn();
        MacDisplay::SwapContext(context);
        INPUT.ChangeKeyState();
        ++frameCount;
        if (paced) PaceFrame();
    } else {
        WinSleep(10);
    }
    return true;
}

// The pointer comes in window pixels from the top left; the view's
// rectangle is centred, so its top lies as far below the window's top as
// its bottom above the window's bottom.
vertex video::ConvertCoord(int x, int y) const {
    if (windowWidth == 0 || windowHeight == 0) return vertex();
    int left, bottom, w, h;
    ViewRectangle(left, bottom, w, h);
    const int top = static_cast<int>(windowHeight) - bottom - h;
    float fx = static_cast<float>(x - left) / static_cast<float>(w);
    float fy = static_cast<float>(y - top) / static_cast<float>(h);
    return vertex((fx - 0.5f) * viewWidth, -viewHeight * (fy - 0.5f), 0);
}

vertex video::ConvertDist(int dx, int dy) const {
    if (windowWidth == 0 || windowHeight == 0) return vertex();
    int left, bottom, w, h;
    ViewRectangle(left, bottom, w, h);
    return vertex(static_cast<float>(dx) * viewWidth / static_cast<float>(w),
                  -viewHeight * static_cast<float>(dy) / static_cast<float>(h), 0);
}

void video::Release() {
    // Compared by address, so a backend installed by someone else is left in place.
    if (&draw::Current() == &sNoOpenGl) draw::Install(nullptr);
    MacDisplay::ReleaseContext(context);
    context = nullptr;
}
