// The picture module's entry: the codec it is built around.
#include "tools/PictureModule.h"

extern "C" const TPictureCodec* DelaunayPictureCodec() {
  return &DrawnPictureCodec();
}
