// Colours: plain RGB values and the named colours of the form-and-canvas layer. System colours
// are resolved from the running application's palette when they are used.
#pragma once

#include <cstdint>

// 0x00RRGGBB for a plain colour; a system colour carries SystemColorFlag and a palette role.
using TColor = uint32_t;

constexpr TColor SystemColorFlag = 0x80000000u;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clTeal = 0x008080;
constexpr TColor clBtnFace = SystemColorFlag | 1;    // the style's button-face colour
constexpr TColor clWindowText = SystemColorFlag | 2; // the style's window-text colour

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
  return TColor(R) << 16 | TColor(G) << 8 | TColor(B);
}

// The plain RGB value of Color; system colours come from the application's palette.
TColor ColorToRGB(TColor Color);
