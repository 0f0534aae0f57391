// Data files the game goes on without. The first time a sound, a model, a
// character file or a texture cannot be used, one line on stderr says which
// file and why ("Sound <sounds/wheel_click.ogg> not played: not an Ogg
// Vorbis stream."); later failures of the same file say nothing more, so a
// sound played every frame does not flood the log.
#pragma once

#include <string>

namespace faults {

// Says "<what> <file> <outcome>: <why>." unless file was told already; true
// when the line was written now.
bool Tell(const char* what, const char* file, const char* outcome, const char* why);

// The line Tell writes, without telling it.
std::string Line(const char* what, const char* file, const char* outcome, const char* why);

// The files told so far are forgotten (tests; a new set of data).
void Forget();

}  // namespace faults
