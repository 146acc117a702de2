// Drawing one triangle straight into 32-bit pixels: an aliased fill of its inside and a one-pixel
// outline through its corners, clipped to the pixels. Far cheaper than a general painter call
// for the many small triangles of a triangulation.
#pragma once

#include "platform/Graphics.h"

#include <cstdint>

struct TPixels {
  uint32_t* Bits;
  int32_t Width;
  int32_t Height;
  int32_t Stride; // pixels from one row to the next
};

// Fills the pixels whose centre lies inside the triangle (a pixel on its right or lower edge
// belongs to the neighbour), then draws the three edges with Bresenham lines.
void DrawTriangle(const TPixels& Pixels, const TPoint Corners[3], uint32_t Fill, uint32_t Outline);
