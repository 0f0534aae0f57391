// Host virtual key codes (0-127) to DirectInput key numbers, for the US,
// German and French keyboard layouts.
#pragma once

#include <cstdint>

extern const uint16_t sANSI_DIK_Map[128];
extern const uint16_t sGerman_ISO_DIK_Map[128];
extern const uint16_t sFrench_ISO_DIK_Map[128];

// The DirectInput number of a key; 0 for none or a code of 128 or more. The
// table is chosen on the first call from the language code.
uint16_t TranslateKeyCodeToDIK(uint32_t keyCode);
// Tests: choose again on the next call.
void ResetDIKMapChoice();
