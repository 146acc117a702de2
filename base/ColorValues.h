// Colour values as the platform layer and the picture of a build both name them: 0x00RRGGBB for
// a plain colour, and the named plain colours.
#pragma once

#include <cstdint>

// 0x00RRGGBB for a plain colour; values with the top bit set are left to the platform layer's
// system colours.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clTeal = 0x008080;

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
  return TColor(R) << 16 | TColor(G) << 8 | TColor(B);
}
