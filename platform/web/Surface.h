// The pixels behind a canvas in the browser: 32-bit pixels whose bytes lie in the order a page's
// canvas takes them (red, green, blue, alpha), so that a form hands them over without converting.
// Private to the platform.
#pragma once

#include "platform/Graphics.h"
#include "platform/TriangleRaster.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TSurface {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels; // Height rows of Width pixels
  // Called with the area each drawing operation may have changed; a form puts it on its canvas.
  std::function<void(const TRect& Area)> Changed;

  // Gives the surface a new size; the pixels that still fit stay, new ones are Fill.
  void Resize(int32_t NewWidth, int32_t NewHeight, uint32_t Fill);
  TPixels Raster() { return {Pixels.data(), Width, Height, Width}; }
};

// The pixel of a colour, opaque; and the plain RGB colour of a pixel.
uint32_t PixelOf(TColor Color);
TColor ColorOfPixel(uint32_t Pixel);

// A pixel no drawing has reached: the form's background shows through it.
constexpr uint32_t ClearPixel = 0;
