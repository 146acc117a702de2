// The colours of the picture of a build, shared by the drawing and the tool's SVG writer: a
// silver ground, teal triangles, black outlines. Values only, so the writer needs no platform.
#pragma once

#include "base/ColorValues.h"

constexpr TColor GroundColor = clSilver;
constexpr TColor TriangleColor = clTeal;
// The outlines are drawn with a canvas's default pen, which the drawing leaves as it is.
constexpr TColor OutlineColor = clBlack;
