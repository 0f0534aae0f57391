// The one place the engine includes OpenGL from.
#pragma once

#include <GL/gl.h>
