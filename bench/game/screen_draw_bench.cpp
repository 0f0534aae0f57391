// The menu screen and the round screen (a quick-play round started, the
// player to move) of the real game on the generated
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
#include <cstdlib>
#include <memory>
#include <string>

#include "sound/Audio.h"
#include "draw_profile.h"
#include "support/frame_shot.h"
#include "support/game_session.h"
#include "support/round_in_play.h"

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
                                 EGL_DEPTH_SIZE, getenv("ZANTRIO_EXP_NODEPTH") ? 0 : 16, EGL_NONE};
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

// With ZANTRIO_DRAW_PROFILE set, a few more frames through the profiling
// backend, its table on stderr; with ZANTRIO_SHOT_DIR, the last frame as
// <dir>/<name>.png.
void Inspect(test::GameSession& session, const char* name) {
    if (getenv("ZANTRIO_DRAW_PROFILE")) {
        bench::DrawProfile profile;
        const int frames = 10;
        {
            draw::ScopedBackend installed(&profile);
            for (int i = 0; i < frames; ++i) {
                session.Frame(1.0 / 60.0);
                glFinish();
            }
        }
        fprintf(stderr, "== %s\n", name);
        profile.Print(frames, stderr);
    }
    if (getenv("ZANTRIO_SHOT_DIR")) test::ReadFrame(kWidth, kHeight, name);
}

// Frames of the screen the session stands on, each one finished by the renderer.
void DrawFrames(benchmark::State& state, test::GameSession& session, const OffscreenContext& gl, const char* name) {
    // The test platform's silent audio device renders on a thread of its
    // own, paced by the test clock: stopped, it counts no CPU of its own.
    AUDIO.Release();
    // What the frames before queued is drawn first, and the renderer has
    // built its programs for this screen's state.
    for (int i = 0; i < 30; ++i) {
        session.Frame(1.0 / 60.0);
        glFinish();
    }
    // ZANTRIO_DRAW_SKIP=<label prefix>: the frames without that texture's draws.
    bench::DrawProfile skipper;
    std::unique_ptr<draw::ScopedBackend> skipping;
    if (const char* skip = getenv("ZANTRIO_DRAW_SKIP")) {
        skipper.Skip(skip);
        skipping.reset(new draw::ScopedBackend(&skipper));
    }
    Inspect(session, name);
    std::string windows;
    for (auto _ : state) {
        session.Frame(1.0 / 60.0);
        glFinish();
        if (!session.Top().empty() && windows.find(session.Top()) == std::string::npos)
            windows += " +" + session.Top();
    }
    skipping.reset();
    state.SetLabel(gl.Renderer() + windows);
}

void BM_MenuScreenFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) return state.SkipWithError(session.Error().c_str());
    if (session.FramesUntil([&] { return session.Screen() == "MENU"; }, 600) < 0)
        return state.SkipWithError("the menu screen never opened");
    session.FramesUntil([] { return false; }, 120);  // fades and openings over
    DrawFrames(state, session, gl, "menu");
}
BENCHMARK(BM_MenuScreenFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_RoundScreenFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.Ok()) return state.SkipWithError(gl.Error().c_str());
    test::GameSession session(test::GameSession::kOpenGl);
    if (!session.Ok()) return state.SkipWithError(session.Error().c_str());
    SeededRandom random(7);
    if (!test::EnterRoundInPlay(session, random)) {
        test::LeaveRound();
        return state.SkipWithError("the round screen never opened");
    }
    if (!test::PressRoundStart(session)) {
        test::LeaveRound();
        return state.SkipWithError("the round never started");
    }
    session.FramesUntil([] { return false; }, 120);  // the board's opening wave over
    DrawFrames(state, session, gl, "round");
    test::LeaveRound();
}
BENCHMARK(BM_RoundScreenFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
