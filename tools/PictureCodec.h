// The picture's encoding as the tool calls it: plain functions over standard types, so that the
// tool itself needs no Qt and can take them from the picture module (PictureModule.h).
#pragma once

#include "engine/Triangulation.h"

#include <cstdint>
#include <string>

// The module is built with the tool, by the same compiler over the same headers, so the two
// share these types as they are.
struct TPictureCodec {
  // The picture format a file name asks for: its suffix in lower case, or "png" when it has
  // none; false with Error set when there is no writer for it.
  bool (*FormatOf)(const std::string& Path, std::string& Format, std::string& Error);
  // The Width x Height picture of Engine's last build, encoded whole in Format into Bytes;
  // false with Error set when it cannot be encoded.
  bool (*Encode)(const TTriangulation& Engine, int32_t Width, int32_t Height,
                 const std::string& Format, std::string& Bytes, std::string& Error);
};

// The codec over the engine's own drawing and the platform's bitmaps (PictureCodec.cpp): what
// the module hands out, and what the tests link directly.
const TPictureCodec& DrawnPictureCodec();
