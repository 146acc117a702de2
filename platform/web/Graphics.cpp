// Canvas and bitmap over pixel buffers in the browser's memory: rectangles filled and copied row
// by row, triangles drawn by the triangle raster the desktop uses too.
#include "platform/Graphics.h"
#include "platform/web/Surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

uint32_t PixelOf(TColor Color) {
  const TColor Rgb = ColorToRGB(Color);
  return 0xFF000000u | (Rgb & 0xFF) << 16 | (Rgb & 0xFF00) | (Rgb >> 16 & 0xFF);
}

TColor ColorOfPixel(uint32_t Pixel) {
  return RGB(uint8_t(Pixel), uint8_t(Pixel >> 8), uint8_t(Pixel >> 16));
}

void TSurface::Resize(int32_t NewWidth, int32_t NewHeight, uint32_t Fill) {
  std::vector<uint32_t> Resized(size_t(std::max(NewWidth, 0)) * size_t(std::max(NewHeight, 0)),
                                Fill);
  const int32_t KeptWidth = std::min(Width, NewWidth), KeptHeight = std::min(Height, NewHeight);
  for (int32_t Y = 0; Y < KeptHeight; ++Y)
    std::copy_n(&Pixels[size_t(Y) * size_t(Width)], std::max(KeptWidth, 0),
                &Resized[size_t(Y) * size_t(NewWidth)]);
  Pixels = std::move(Resized);
  Width = NewWidth;
  Height = NewHeight;
}

namespace {

// The part of Area that lies on Surface; empty areas have Right <= Left or Bottom <= Top.
TRect ClippedTo(const TSurface& Surface, const TRect& Area) {
  return {std::max(Area.Left, 0), std::max(Area.Top, 0), std::min(Area.Right, Surface.Width),
          std::min(Area.Bottom, Surface.Height)};
}

bool IsEmpty(const TRect& Area) {
  return Area.Right <= Area.Left || Area.Bottom <= Area.Top;
}

void Notify(TSurface& Surface, const TRect& Area) {
  if (Surface.Changed && !IsEmpty(Area))
    Surface.Changed(Area);
}

// The pixels a triangle can touch: its corners' bounding box, outline included.
TRect BoundsOf(const TPoint Corners[3]) {
  const auto [Left, Right] = std::minmax({Corners[0].X, Corners[1].X, Corners[2].X});
  const auto [Top, Bottom] = std::minmax({Corners[0].Y, Corners[1].Y, Corners[2].Y});
  return {Left, Top, Right + 1, Bottom + 1};
}

} // namespace

void TCanvas::FillRect(const TRect& Area) {
  const TRect Filled = ClippedTo(Surface, Area);
  if (IsEmpty(Filled))
    return;
  const uint32_t Pixel = PixelOf(Brush.Color);
  for (int32_t Y = Filled.Top; Y < Filled.Bottom; ++Y)
    std::fill_n(&Surface.Pixels[size_t(Y) * size_t(Surface.Width) + size_t(Filled.Left)],
                Filled.Right - Filled.Left, Pixel);
  Notify(Surface, Filled);
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
  // The drawing needs triangles only, and the browser's layer draws nothing else.
  if (Count != 3) {
    std::fprintf(stderr, "TCanvas::Polygon: %d corners; this platform draws triangles only\n",
                 Count);
    std::abort();
  }
  DrawTriangle(Surface.Raster(), Points, PixelOf(Brush.Color), PixelOf(Pen.Color));
  Notify(Surface, ClippedTo(Surface, BoundsOf(Points)));
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceArea) {
  // The part of SourceArea that exists on the source and lands on this surface.
  const int32_t DX = Dest.Left - SourceArea.Left, DY = Dest.Top - SourceArea.Top;
  const TRect From = ClippedTo(Source.Surface, SourceArea);
  const TRect To =
      ClippedTo(Surface, {From.Left + DX, From.Top + DY, From.Right + DX, From.Bottom + DY});
  if (IsEmpty(To))
    return;
  const TSurface& S = Source.Surface;
  for (int32_t Y = To.Top; Y < To.Bottom; ++Y)
    std::memmove(&Surface.Pixels[size_t(Y) * size_t(Surface.Width) + size_t(To.Left)],
                 &S.Pixels[size_t(Y - DY) * size_t(S.Width) + size_t(To.Left - DX)],
                 size_t(To.Right - To.Left) * sizeof(uint32_t));
  Notify(Surface, To);
}

TBitmap::TBitmap() : FSurface(new TSurface), FCanvas(new TCanvas(*FSurface)) {}
TBitmap::~TBitmap() = default;

void TBitmap::Resize() {
  if (FWidth != FSurface->Width || FHeight != FSurface->Height)
    FSurface->Resize(FWidth, FHeight, PixelOf(clBlack));
}

TColor TBitmap::Pixel(int32_t X, int32_t Y) {
  return ColorOfPixel(FSurface->Pixels[size_t(Y) * size_t(FSurface->Width) + size_t(X)]);
}
