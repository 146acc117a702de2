// The picture of a triangulation, drawn onto any canvas: it reads only the build's arrays, so
// that what draws it needs none of the engine's code.
#include "engine/drawing/Drawing.h"
#include "engine/drawing/Palette.h"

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
