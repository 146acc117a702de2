// System colours in the browser: the page has no palette of its own, so they are fixed, with the
// light button face and black text of a default desktop style.
#include "platform/Colors.h"

namespace {
constexpr TColor PageButtonFace = 0xF0F0F0;
constexpr TColor PageWindowText = 0x000000;
} // namespace

TColor SystemColorToRGB(TColor Color) {
  return Color == clBtnFace ? PageButtonFace : PageWindowText;
}
