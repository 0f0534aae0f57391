// Where a frame's fill goes: an OpenGL backend that, for every submission,
// measures the window area the vertices cover (after the current matrices,
// clipped to the viewport, back faces dropped when culling is on), the
// fragments that passed (an occlusion query), and the renderer's time for
// that one draw (the pipeline finished before and after it). The rows are
// summed per texture and state and printed largest first. Only for finding
// out where a frame goes: the finishes make the frame itself far slower.
#pragma once

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/draw/Draw.h"
#include "engine/draw/gl/gl_backend.h"
#include "engine/Res.h"

namespace bench {

// Stands in for the normal backend while installed and passes drawing on to GlBackend, in one of
// two modes. When measuring, DrawArrays and Timed add to rows_, keyed by the text KeyOf builds
// from the bound texture and the GL state, and Print reads the sums. After Skip, draws go through
// untimed, apart from those whose label matches. BindTexture keeps bound_ up to date, which the
// labels depend on. The constructor creates a query object, so a GL context must be current before
// one is built. The ZANTRIO_EXP_ variables switch single costs off or over for comparison.
class DrawProfile : public draw::GlBackend {
public:
    DrawProfile() {
        beginQuery_ = reinterpret_cast<PFNGLBEGINQUERYPROC>(GetProc("glBeginQuery"));
        endQuery_ = reinterpret_cast<PFNGLENDQUERYPROC>(GetProc("glEndQuery"));
        genQueries_ = reinterpret_cast<PFNGLGENQUERIESPROC>(GetProc("glGenQueries"));
        getQuery_ = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(GetProc("glGetQueryObjectuiv"));
        // Zero is never a valid query name, so without glGenQueries query_ stays 0, DrawArrays
        // leaves the occlusion query out and the passed column reads 0.
        if (genQueries_) genQueries_(1, &query_);
    }

    void BindTexture(uint32_t name) override {
        bound_ = name;
        GlBackend::BindTexture(name);
    }

    void Clear() override { Timed("(clear colour+depth)", [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }); }
    void SetEnabled(draw::Capability what, bool on) override {
        // Only requests to turn the depth test on are changed; other capabilities go through as
        // asked.
        if (what == draw::kDepthTest && getenv("ZANTRIO_EXP_NODEPTHTEST")) on = false;
        GlBackend::SetEnabled(what, on);
    }
    void ClearDepth() override {
        if (getenv("ZANTRIO_EXP_NOCLEARDEPTH")) return;
        // Skipping mode has to avoid Timed, whose finishes would slow the frames being compared.
        if (skipping_) return GlBackend::ClearDepth();
        Timed("(clear depth)", [] { glClear(GL_DEPTH_BUFFER_BIT); });
    }

    void DrawArrays(const draw::Arrays& a) override {
        // Returns before a row is looked up, so empty submissions add neither a row nor a draw.
        if (!a.positions || !a.count) return;
        if (const char* mip = getenv("ZANTRIO_EXP_MIPMAP")) {
            // The label is tested first, so mipmapped_ gains entries only for matching textures,
            // and each texture name has its levels built once.
            if (TextureLabel().compare(0, strlen(mip), mip) == 0 && !mipmapped_[bound_]) {
                mipmapped_[bound_] = true;
                auto generate = reinterpret_cast<void (*)(GLenum)>(GetProc("glGenerateMipmap"));
                generate(GL_TEXTURE_2D);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                                getenv("ZANTRIO_EXP_TRILINEAR") ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
            }
        }
        // Filters belong to the bound texture object. This comes after the mipmap step, so with
        // both variables set GL_NEAREST wins and the smaller levels go unused.
        if (getenv("ZANTRIO_EXP_NEAREST")) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        if (getenv("ZANTRIO_EXP_NOTEXMAT")) {
            glMatrixMode(GL_TEXTURE);
            glPushMatrix();
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
        }
        if (skipping_) {
            // Measuring what one texture's draws cost: they are left out.
            if (TextureLabel().compare(0, skip_.size(), skip_) != 0) GlBackend::DrawArrays(a);
            if (getenv("ZANTRIO_EXP_NOTEXMAT")) {
                glMatrixMode(GL_TEXTURE);
                glPopMatrix();
                glMatrixMode(GL_MODELVIEW);
            }
            return;
        }
        Row& row = rows_[KeyOf(a)];
        row.draws += 1;
        // Counts vertices as submitted: a quad of 4 vertices drawn through 6 indices adds 6.
        row.vertices += a.indices ? a.indexCount : a.count;
        // Worked out before the clock starts, so its own cost stays out of the row's seconds.
        row.area += CoveredArea(a);
        // Drains what was queued earlier; otherwise that work would be charged to this draw.
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        if (query_) beginQuery_(GL_SAMPLES_PASSED, query_);
        GlBackend::DrawArrays(a);
        if (query_) endQuery_(GL_SAMPLES_PASSED);
        // GL calls may return before the work is done, so the clock is read only once the renderer
        // has finished.
        glFinish();
        row.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (query_) {
            GLuint passed = 0;
            // Asking for GL_QUERY_RESULT waits until the count is ready, so it stays outside the
            // timed span.
            getQuery_(query_, GL_QUERY_RESULT, &passed);
            row.passed += passed;
        }
    }

    // The rows summed over frames, per frame, largest time first.
    void Print(int frames, FILE* out) const {
        // The map is ordered by key, so the rows are copied out to be sorted by time.
        std::vector<std::pair<std::string, Row>> sorted(rows_.begin(), rows_.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const std::pair<std::string, Row>& a, const std::pair<std::string, Row>& b) {
                      return a.second.seconds > b.second.seconds;
                  });
        double seconds = 0, area = 0;
        for (const auto& r : sorted) {
            seconds += r.second.seconds;
            area += r.second.area;
        }
        // Areas are given in screens of 800 by 600 = 480000 pixels: 960000 pixels over 10 frames
        // print as 0.20. frames must not be zero.
        fprintf(out, "per frame: %.2f ms in draws and clears, %.2f screens of area\n", 1e3 * seconds / frames,
                area / (800.0 * 600.0) / frames);
        fprintf(out, "%9s %7s %7s %9s %9s  %s\n", "ms/frame", "draws", "verts", "area(scr)", "passed", "texture, state");
        for (const auto& r : sorted)
            fprintf(out, "%9.3f %7.1f %7.0f %9.3f %9.3f  %s\n", 1e3 * r.second.seconds / frames,
                    double(r.second.draws) / frames, double(r.second.vertices) / frames,
                    r.second.area / (800.0 * 600.0) / frames, r.second.passed / (800.0 * 600.0) / frames,
                    r.first.c_str());
    }

    // Clears the sums only; the skip setting, the noted texture and the record of mipmapped
    // textures stay.
    void Reset() { rows_.clear(); }
    // Draws normally, without measuring, except the draws of textures whose
    // label starts with prefix: those are left out.
    void Skip(const std::string& prefix) {
        // Nothing in the class turns this off again, so an instance that skips goes on skipping.
        skipping_ = true;
        skip_ = prefix;
    }

private:
    struct Row {
        unsigned long draws = 0, vertices = 0;
        double area = 0, passed = 0, seconds = 0;
    };

    static void (*GetProc(const char* name))() { return eglGetProcAddress(name); }

    template <class F>
    void Timed(const char* key, F f) {
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        f();
        glFinish();
        // Clears get rows of their own under a fixed key, with no vertices, area or passed count.
        Row& row = rows_[key];
        row.draws += 1;
        row.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string TextureLabel() const {
        if (!bound_) return "(no texture)";
        // The walk starts at the node after the head, so the head itself is never read as a
        // texture.
        for (resnode* n = RES.heads[RES_TEXTURE] ? RES.heads[RES_TEXTURE]->next : nullptr; n; n = n->next) {
            tex2D* t = static_cast<tex2D*>(n);
            if (n->name && t->textureName == bound_) {
                char text[256];
                snprintf(text, sizeof(text), "%s %dx%d/%d", n->name, t->width, t->height, t->bytesPerPixel);
                return text;
            }
        }
        // No named resource owns this texture, so its size is asked of GL, for the texture bound
        // at that moment. Prefix matches also see this form: "tex#1" matches "tex#12 64x64" too.
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        char text[64];
        snprintf(text, sizeof(text), "tex#%u %dx%d", bound_, w, h);
        return text;
    }

    // Reads the state at the moment of the draw, so one texture drawn in two states gets two rows.
    // An unnamed 64x64 texture 7 with blending and depth test gives "tex#7 64x64 blend depth".
    std::string KeyOf(const draw::Arrays& a) const {
        std::string key = glIsEnabled(GL_TEXTURE_2D) ? TextureLabel() : "(texturing off)";
        if (glIsEnabled(GL_BLEND)) key += " blend";
        if (glIsEnabled(GL_ALPHA_TEST)) key += " atest";
        if (glIsEnabled(GL_DEPTH_TEST)) key += " depth";
        if (glIsEnabled(GL_LIGHTING)) key += " light";
        if (a.colours) key += " colours";
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        // The current colour matters only without a colour array, which would override it.
        if (!a.colours && c[3] < 1) key += " a<1";
        return key;
    }

    // Window-space area of the submission under the current GL matrices.
    double CoveredArea(const draw::Arrays& a) const {
        GLfloat mv[16], pr[16];
        GLint vp[4];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        glGetFloatv(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        GLint cullMode = GL_BACK;
        glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
        const bool cull = glIsEnabled(GL_CULL_FACE);
        const int viewport[4] = {vp[0], vp[1], vp[2], vp[3]};
        // The last two flags drop back and front faces: GL_BACK gives true and false, GL_FRONT
        // false and true, GL_FRONT_AND_BACK both true, and with culling off both are false.
        return draw::CoveredArea(a, mv, pr, viewport, cull && cullMode != GL_FRONT, cull && cullMode != GL_BACK);
    }

    std::map<std::string, Row> rows_;
    std::map<uint32_t, bool> mipmapped_;
    bool skipping_ = false;
    std::string skip_;
    // Holds the last name bound through this object; binds made elsewhere are not seen.
    uint32_t bound_ = 0;
    GLuint query_ = 0;
    PFNGLBEGINQUERYPROC beginQuery_ = nullptr;
    PFNGLENDQUERYPROC endQuery_ = nullptr;
    PFNGLGENQUERIESPROC genQueries_ = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC getQuery_ = nullptr;
};

}  // namespace bench
