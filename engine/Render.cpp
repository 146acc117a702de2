// Drawing the last build: the whole picture goes to the off-screen bitmap first, so the window
// never shows a half-drawn triangulation.
#include "engine/Delaunay.h"

namespace {
// Pixel coordinates are truncated towards zero.
TPoint PixelOf(const TVertex& V) { return {int32_t(V.X), int32_t(V.Y)}; }
} // namespace

void TDelaunay::ClearBuffer() {
  // Sized again on every call, so the picture follows the window's size.
  BackBuffer.SetHeight(HostForm->Height());
  BackBuffer.SetWidth(HostForm->Width());
  BackBuffer.Canvas().Brush.Color = clSilver;
  BackBuffer.Canvas().FillRect(Rect(0, 0, HostForm->Width(), HostForm->Height()));
}

void TDelaunay::Render() {
  ClearBuffer();
  TCanvas& Canvas = BackBuffer.Canvas();
  Canvas.Brush.Color = clTeal;
  for (int32_t I = 1; I <= TriangleCount; ++I) {
    const TTriangle& T = Triangles[I];
    const TPoint Corners[3] = {PixelOf(Vertices[T.V1]), PixelOf(Vertices[T.V2]),
                               PixelOf(Vertices[T.V3])};
    Canvas.Polygon(Corners, 3);
  }
  PresentBuffer();
}

void TDelaunay::PresentBuffer() {
  const TRect Whole = Rect(0, 0, HostForm->Width(), HostForm->Height());
  HostForm->Canvas().CopyRect(Whole, BackBuffer.Canvas(), Whole);
}
