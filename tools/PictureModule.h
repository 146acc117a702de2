// The picture module, a shared object holding the picture codec and the Qt it needs: the tool
// loads it on the first picture it is asked for, so that its other runs load no Qt at all.
#pragma once

#include "tools/PictureCodec.h"

#include <string>

// The module's one entry, looked up by this name.
extern "C" const TPictureCodec* DelaunayPictureCodec();
inline constexpr char PictureModuleEntry[] = "DelaunayPictureCodec";

// The module's codec, loaded on the first call from lib/delaunay-demo/modules/ beside the folder
// of the running program (so in the build tree as in an install); null with Error set, naming
// the module, when it cannot be loaded. Later calls give the first call's result.
const TPictureCodec* PictureModuleCodec(std::string& Error);
