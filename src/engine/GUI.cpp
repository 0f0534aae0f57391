/*
 * Defines the global GUI object; Load reports success for any factory.
 */
#include "engine/GUI.h"

#include <cstring>

gui GUI;

gui::gui() { memset(error, 0, sizeof(error)); }
bool gui::Load(ControlFactory) { return true; }
void gui::Run() {}
void gui::Draw() {}
void gui::Release() {}
