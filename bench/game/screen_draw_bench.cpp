// The menu screen and the round screen of the real game on the generated
// data, drawn for real by Mesa into an offscreen buffer: an EGL pbuffer on
// the surfaceless platform (no display, no window), the game on the OpenGL
// drawing backend. Each iteration is one whole frame (events, rules, GUI,
// drawing) finished by the renderer; the time is the process's CPU time, so
// the software renderer's own threads count too.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "sound/Audio.h"
#include "round_in_play.h"
#include "support/game_session.h"

namespace {

const int kWidth = 800, kHeight = 600;

// A compatibility-profile OpenGL context current on an offscreen pbuffer.
class OffscreenContext {
public:
    OffscreenContext() {
        auto platformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!platformDisplay) {
            error_ = "EGL without eglGetPlatformDisplayEXT";
            return;
        }
        display_ = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            Fail("eglInitialize");
            return;
        }
        if (!eglBindAPI(EGL_OPENGL_API)) {
            Fail("eglBindAPI");
            return;
        }
        const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 16, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        if (!eglChooseConfig(display_, wanted, &config, 1, &found) || found < 1) {
            Fail("eglChooseConfig");
            return;
        }
        const EGLint size[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, size);
        if (surface_ == EGL_NO_SURFACE) {
            Fail("eglCreatePbufferSurface");
            return;
        }
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
        if (context_ == EGL_NO_CONTEXT) {
            Fail("eglCreateContext");
            return;
        }
        if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
            Fail("eglMakeCurrent");
            return;
        }
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        renderer_ = renderer ? renderer : "?";
    }
    ~OffscreenContext() {
        if (display_ == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        eglTerminate(display_);
    }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Renderer() const { return renderer_; }

private:
    void Fail(const char* step) {
        char message[128];
        snprintf(message, sizeof(message), "%s failed (EGL error 0x%x)", step, static_cast<unsigned>(eglGetError()));
        error_ = message;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    std::string error_;
    std::string renderer_;
};

// Frames of the screen the session stands on, each one finished by the renderer.
void DrawFrames(benchmark::State& state, test::GameSession& session, const OffscreenContext& gl) {
    // The test platform's silent audio device renders on a thread of its
    // own, paced by the test clock: stopped, it counts no CPU of its own.
    AUDIO.Release();
    // What the frames before queued is drawn first, and the renderer has
    // built its programs for this screen's state.
    for (int i = 0; i < 30; ++i) {
        session.Frame(1.0 / 60.0);
        glFinish();
    }
    for (auto _ : state) {
        session.Frame(1.0 / 60.0);
        glFinish();
    }
    state.SetLabel(gl.Renderer());
}

void BM_MenuScreenFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) return state.SkipWithError(session.Error().c_str());
    if (session.FramesUntil([&] { return session.Screen() == "MENU"; }, 600) < 0)
        return state.SkipWithError("the menu screen never opened");
    session.FramesUntil([] { return false; }, 120);  // fades and openings over
    DrawFrames(state, session, gl);
}
BENCHMARK(BM_MenuScreenFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_RoundScreenFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) return state.SkipWithError(session.Error().c_str());
    SeededRandom random(7);
    if (!bench::EnterRoundInPlay(session, random)) {
        bench::LeaveRound();
        return state.SkipWithError("the round screen never opened");
    }
    session.FramesUntil([] { return false; }, 120);
    DrawFrames(state, session, gl);
    bench::LeaveRound();
}
BENCHMARK(BM_RoundScreenFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
