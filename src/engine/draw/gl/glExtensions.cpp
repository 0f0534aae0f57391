#include "engine/Video.h"

// No OpenGL extension is used.
bool LoadOpenGlExtensions() { return true; }
