// A fixture of the compile check: compiles only where SDL's headers are on
// the include path (the platform layer's own sources).
#include <SDL.h>

int SdlProbe() { return SDL_INIT_VIDEO; }
