// The one place the engine includes OpenGL from: only the OpenGL drawing
// backend (gl_backend.cpp) and the tests that read pixels back use it.
#pragma once

#include <GL/gl.h>
