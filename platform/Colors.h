// Colours of the form-and-canvas layer: the plain named colours, and the system colours, which
// are resolved from the running application's palette when they are used.
#pragma once

#include "base/ColorValues.h"

// A system colour carries SystemColorFlag and a palette role.
constexpr TColor SystemColorFlag = 0x80000000u;

constexpr TColor clBtnFace = SystemColorFlag | 1;    // the style's button-face colour
constexpr TColor clWindowText = SystemColorFlag | 2; // the style's window-text colour

// The plain RGB value of a system colour, from the application's palette.
TColor SystemColorToRGB(TColor Color);

// The plain RGB value of Color; system colours come from the application's palette. Inline, as
// every triangle drawn asks it for its two colours.
inline TColor ColorToRGB(TColor Color) {
  return Color & SystemColorFlag ? SystemColorToRGB(Color) : Color;
}
