// Setting a bitmap's width and height, the same in every implementation of the layer: each keeps
// the new size and has its surface follow it.
#include "platform/Graphics.h"

void TBitmap::SetWidth(int32_t Width) {
  FWidth = Width;
  Resize();
}

void TBitmap::SetHeight(int32_t Height) {
  FHeight = Height;
  Resize();
}
