// Drawing the last build: the whole picture goes to the off-screen bitmap first, so the window
// never shows a half-drawn triangulation.
#include "engine/drawing/Delaunay.h"
#include "engine/drawing/Drawing.h"
#include "engine/drawing/Palette.h"
#include "platform/Dialogs.h"

// The outlines take the pen a canvas starts with, which has to be the palette's.
static_assert(TPen().Color == OutlineColor);

namespace {
// Pixel coordinates are truncated towards zero.
TPoint PixelOf(const TVertex& V) {
  return {int32_t(V.X), int32_t(V.Y)};
}
} // namespace

void ClearPicture(TBitmap& Picture, int32_t Width, int32_t Height) {
  Picture.SetHeight(Height);
  Picture.SetWidth(Width);
  Picture.Canvas().Brush.Color = GroundColor;
  Picture.Canvas().FillRect(Rect(0, 0, Width, Height));
}

void DrawTriangles(const TTriangulation& Engine, TCanvas& Canvas) {
  Canvas.Brush.Color = TriangleColor;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    const TPoint Corners[3] = {PixelOf(Engine.Vertices[size_t(T.V1)]),
                               PixelOf(Engine.Vertices[size_t(T.V2)]),
                               PixelOf(Engine.Vertices[size_t(T.V3)])};
    Canvas.Polygon(Corners, 3);
  }
}

TDelaunay::TDelaunay(int32_t AVertexRoom, int32_t ATriangleRoom)
    : TTriangulation(AVertexRoom, ATriangleRoom) {
  OnFlatTriangle = ShowMessage;
}

void TDelaunay::ClearBuffer() {
  // Sized again on every call, so the picture follows the window's size.
  ClearPicture(BackBuffer, HostForm->Width(), HostForm->Height());
}

void TDelaunay::Render() {
  ClearBuffer();
  DrawTriangles(*this, BackBuffer.Canvas());
  PresentBuffer();
}

void TDelaunay::PresentBuffer() {
  const TRect Whole = Rect(0, 0, HostForm->Width(), HostForm->Height());
  HostForm->Canvas().CopyRect(Whole, BackBuffer.Canvas(), Whole);
}
