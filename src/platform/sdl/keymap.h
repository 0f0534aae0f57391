// SDL scancodes to the host's virtual key codes (the physical key positions
// of a US keyboard), so that the host's own layout tables apply unchanged.
#pragma once

#include <cstdint>

namespace plat {
namespace sdl {

// 0xFF when the scancode has no host key.
uint8_t ScancodeToHostKey(int scancode);
// The character a key press carries when it types no text (Return, Escape,
// arrows ...), 0 for none.
uint8_t ControlCharForHostKey(uint8_t hostKey);

}  // namespace sdl
}  // namespace plat
