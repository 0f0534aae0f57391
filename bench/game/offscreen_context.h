// A compatibility-profile OpenGL context current on an offscreen pbuffer:
// an EGL pbuffer on Mesa's surfaceless platform (no display, no window), for
// the programs that draw the real game without a window (the screen
// benchmark, the gallery).
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// Sets up EGL in one chain of steps in the constructor, each needing the one before. The first
// step to fail leaves its text in error_ and ends the chain, so Ok() must be checked before any GL
// call. Handles not reached keep their EGL_NO_ values, which tell the destructor what there is to
// destroy. The object must outlive whatever draws with its context.
const int kWidth = 800, kHeight = 600;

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
        // Must come before eglCreateContext, which makes a context for the bound API; EGL's
        // default is OpenGL ES.
        if (!eglBindAPI(EGL_OPENGL_API)) {
            Fail("eglBindAPI");
            return;
        }
        // The sizes are minimums, so the config chosen may have more bits.
        const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, getenv("ZANTRIO_EXP_NODEPTH") ? 0 : 16, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        // eglChooseConfig can succeed with no match, hence the test of found as well.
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
        // glGetString needs a current context, so this comes last.
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        renderer_ = renderer ? renderer : "?";
    }
    ~OffscreenContext() {
        if (display_ == EGL_NO_DISPLAY) return;
        // A context still current is not destroyed until it is released, so it is let go first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        eglTerminate(display_);
    }
    // A copy would destroy the same handles a second time.
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Renderer() const { return renderer_; }

private:
    // Call it straight after the failed step, since eglGetError reports the latest EGL call. When
    // no config matches, that call succeeded and the text ends in 0x3000.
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

}  // namespace bench
