// Optional parts of the platform built as loadable modules, so that their
// libraries are mapped only when the game first needs them (the toolkit's
// dialogs, the media decoders) and not at every start.
#pragma once

namespace plat {

// The module of that file name, looked for beside the executable first, then
// in the build tree; null when neither place has a module that loads.
void* OpenPlatformModule(const char* fileName);

}  // namespace plat
