/*
 * Forwards the seam's calls to fixed-function OpenGL, so a GL context must be current on the
 * calling thread. Nearly all state lives in that context and lasts until changed: the chosen
 * matrix stack, the bound texture, the switches and the client arrays. Only the last alpha given
 * to SetColor is kept here. UploadTexture and DrawArrays combine several GL calls whose order or
 * clean-up matters; most of the others map straight to one or a few.
 */
#include "engine/draw/gl/gl_backend.h"

#include <cmath>

#include "engine/draw/gl/gl.h"

namespace draw {

void GlBackend::SetMatrixMode(MatrixMode mode) { glMatrixMode(static_cast<GLenum>(mode)); }
void GlBackend::PushMatrix() { glPushMatrix(); }
void GlBackend::PopMatrix() { glPopMatrix(); }
void GlBackend::LoadIdentity() { glLoadIdentity(); }
void GlBackend::LoadMatrix(const float m[16]) { glLoadMatrixf(m); }
void GlBackend::MultMatrix(const float m[16]) { glMultMatrixf(m); }
void GlBackend::Translate(float x, float y, float z) { glTranslatef(x, y, z); }
void GlBackend::Rotate(float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); }
void GlBackend::Scale(float x, float y, float z) { glScalef(x, y, z); }

void GlBackend::Ortho(double left, double right, double bottom, double top, double zNear, double zFar) {
    glOrtho(left, right, bottom, top, zNear, zFar);
}

void GlBackend::Perspective(double fovY, double aspect, double zNear, double zFar) {
    // Dividing by 360 rather than 180 halves the angle while converting it to radians: 90 degrees
    // with zNear 1 gives tan(45 degrees) = 1, a near plane from -1 to 1.
    const double top = zNear * tan(fovY * 3.14159265358979323846 / 360.0);
    const double right = top * aspect;
    glFrustum(-right, right, -top, top, zNear, zFar);
}

uint32_t GlBackend::CreateTexture() {
    // glGenTextures leaves the name untouched when it fails, so the initial 0 becomes the failure
    // result.
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

void GlBackend::BindTexture(uint32_t name) { glBindTexture(GL_TEXTURE_2D, name); }

void GlBackend::UploadTexture(uint32_t name, int width, int height, int32_t format, const void* pixels) {
    // The calls below act on the bound texture, so binding comes first; name stays bound
    // afterwards.
    glBindTexture(GL_TEXTURE_2D, name);
    // RGB rows of odd widths are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Stored as RGBA whatever the source; RGB pixels get full alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, static_cast<GLenum>(format), GL_UNSIGNED_BYTE,
                 pixels);
    // Setting the minifying filter is required, not just a matter of looks: GL's default expects
    // mipmaps, and with only level 0 loaded the texture would count as incomplete.
    const GLfloat filter = IsSmoothImage(pixels, width, height, format) ? GL_NEAREST : GL_LINEAR;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlBackend::DeleteTexture(uint32_t name) {
    if (!name) return;
    GLuint object = name;
    glDeleteTextures(1, &object);
}

namespace {
// Switches one client array on with its pointer, or off.
void ClientArray(GLenum kind, bool on) {
    // Client array switches outlast a draw, so an unused array must be turned off or GL would read
    // through the previous draw's pointer.
    if (on)
        glEnableClientState(kind);
    else
        glDisableClientState(kind);
}
}  // namespace

void GlBackend::DrawArrays(const Arrays& a) {
    if (!a.positions || !a.count) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, a.positions);
    ClientArray(GL_TEXTURE_COORD_ARRAY, a.texCoords != nullptr);
    if (a.texCoords) glTexCoordPointer(2, GL_FLOAT, 0, a.texCoords);
    ClientArray(GL_NORMAL_ARRAY, a.normals != nullptr);
    if (a.normals) glNormalPointer(GL_FLOAT, 0, a.normals);
    ClientArray(GL_COLOR_ARRAY, a.colours != nullptr);
    if (a.colours) glColorPointer(4, GL_FLOAT, 0, a.colours);
    // With indices, count plays no part in the GL call; GL trusts each index to lie inside the
    // arrays.
    if (a.indices)
        glDrawElements(static_cast<GLenum>(a.primitive), static_cast<GLsizei>(a.indexCount), GL_UNSIGNED_INT,
                       a.indices);
    else
        glDrawArrays(static_cast<GLenum>(a.primitive), 0, static_cast<GLsizei>(a.count));
    // A colour array leaves the current colour undefined: the next plain
    // draw must not inherit its last vertex.
    if (a.colours) glDisableClientState(GL_COLOR_ARRAY);
}

void GlBackend::SetColor(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
    // A colour array in DrawArrays does not change this value.
    alpha_ = a;
}

void GlBackend::SetEnabled(Capability what, bool on) {
    const GLenum cap = static_cast<GLenum>(what);
    if (on) {
        glEnable(cap);
        // Lighting without an enabled light would leave only ambient and emitted colour. Light 0
        // stays on when lighting goes off, which has no effect until lighting returns.
        if (what == kLighting) glEnable(GL_LIGHT0);
    } else {
        glDisable(cap);
    }
}

void GlBackend::SetBlendMode(BlendMode mode) {
    // Source 0.8 at alpha 0.5 over 0.4 gives 0.4 + 0.2 = 0.6 blended, or 0.4 + 0.4 = 0.8 additive.
    glBlendFunc(GL_SRC_ALPHA, mode == kBlendAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void GlBackend::SetAlphaThreshold(float threshold) { glAlphaFunc(GL_GREATER, threshold); }
void GlBackend::SetCullFace(CullFace face) { glCullFace(static_cast<GLenum>(face)); }
void GlBackend::SetFilledFront() { glPolygonMode(GL_FRONT, GL_FILL); }
void GlBackend::SetDepthWrite(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }

void GlBackend::SetLight(const Light& l) {
    // GL transforms the position by the modelview matrix at this moment, so the view must be
    // loaded first; later matrix changes do not move the light.
    glLightfv(GL_LIGHT0, GL_POSITION, l.position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, l.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, l.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, l.specular);
}

void GlBackend::SetMaterial(const Material& m) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

void GlBackend::SetClearValues(float r, float g, float b, float a, double depth) {
    glClearColor(r, g, b, a);
    glClearDepth(depth);
}

// glClear obeys the depth mask and the scissor: with depth writing off the depth buffer keeps its
// contents, and with the scissor on only its rectangle is cleared.
void GlBackend::Clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
void GlBackend::ClearDepth() { glClear(GL_DEPTH_BUFFER_BIT); }

void GlBackend::SetViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void GlBackend::SetScissor(bool on, int x, int y, int width, int height) {
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // A negative size is a GL error that would leave the old rectangle in force; clamped to 0, it
    // lets nothing be drawn.
    glScissor(x, y, width > 0 ? width : 0, height > 0 ? height : 0);
    glEnable(GL_SCISSOR_TEST);
}

}  // namespace draw
