// The picture codec: the window's picture drawn into an off-screen bitmap and encoded in memory
// by the platform.
#include "tools/PictureCodec.h"

#include "engine/drawing/Drawing.h"
#include "platform/Graphics.h"

#include <sstream>

namespace {

bool EncodePicture(const TTriangulation& Engine, int32_t Width, int32_t Height,
                   const std::string& Format, std::string& Bytes, std::string& Error) {
  TBitmap Picture;
  ClearPicture(Picture, Width, Height);
  DrawTriangles(Engine, Picture.Canvas());
  std::ostringstream Encoded;
  if (!Picture.SaveToStream(Encoded, Format, Error))
    return false;
  Bytes = Encoded.str();
  return true;
}

constexpr TPictureCodec Codec{PictureFormatOf, EncodePicture};

} // namespace

const TPictureCodec& DrawnPictureCodec() {
  return Codec;
}
