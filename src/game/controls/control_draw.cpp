#include "game/controls/control_draw.h"

#include "engine/gl.h"

namespace control_draw {

void BeginDepthPass() {
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
}

void EndDepthPass() { glDisable(GL_DEPTH_TEST); }

void Tint(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void PushTransform(const vertex& position, const rotation& r, float scale) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    if (r.angle != 0) glRotatef(r.angle, r.axis.x, r.axis.y, r.axis.z);
    glScalef(scale, scale, scale);
}

void PopTransform() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void BothFaces(bool on) {
    if (on) {
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    } else {
        glPolygonMode(GL_FRONT, GL_FILL);
        glEnable(GL_CULL_FACE);
    }
}

}  // namespace control_draw
