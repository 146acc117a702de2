// Where the build places the auxiliary triangle that holds all points, from their bounding box.
// Written for any arithmetic with a 64-bit significand (TExt), as the circle formulas are.
#pragma once

#include "engine/Records.h"
#include "engine/arith/ExtendedFloat.h"

#include <array>
#include <cmath>

// The corners around the box from (XMin, YMin) to (XMax, YMax), in the order of the build's first
// triangle, for the box's size D (its larger side) and its middle truncated towards zero to whole
// numbers: (XMid - 2D, YMid - D), (XMid, YMid + 2D), (XMid + 2D, YMid - D).
template <class TExt = TExtended>
std::array<TVertex, 3> AuxiliaryCorners(double XMin, double XMax, double YMin, double YMax) {
  const double DX = double(TExt(XMax) - XMin);
  const double DY = double(TExt(YMax) - YMin);
  const double DMax = DX > DY ? DX : DY;
  const double XMid = double(std::trunc((TExt(XMax) + XMin) / 2));
  const double YMid = double(std::trunc((TExt(YMax) + YMin) / 2));
  return {TVertex{double(XMid - 2 * TExt(DMax)), double(YMid - TExt(DMax))},
          TVertex{XMid, double(YMid + 2 * TExt(DMax))},
          TVertex{double(XMid + 2 * TExt(DMax)), double(YMid - TExt(DMax))}};
}
