// Scaling of a build onto a picture for --fit.
#include "tools/PictureFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TBox {
  double Left = std::numeric_limits<double>::infinity();
  double Top = std::numeric_limits<double>::infinity();
  double Right = -std::numeric_limits<double>::infinity();
  double Bottom = -std::numeric_limits<double>::infinity();
};

TBox BoundingBox(const TTriangulation& Engine) {
  TBox Box;
  for (int32_t I = 1; I <= Engine.VertexCount(); ++I) {
    const TVertex& V = Engine.Vertices[size_t(I)];
    Box.Left = std::min(Box.Left, V.X);
    Box.Right = std::max(Box.Right, V.X);
    Box.Top = std::min(Box.Top, V.Y);
    Box.Bottom = std::max(Box.Bottom, V.Y);
  }
  return Box;
}

// Pixels per unit that bring Extent (> 0) into Span pixels; none is needed for no extent.
double ScaleFor(double Extent, int32_t Span) {
  return Extent > 0 ? double(Span - 1) / Extent : std::numeric_limits<double>::infinity();
}

} // namespace

std::unique_ptr<TTriangulation> FittedToPicture(const TTriangulation& Engine, int32_t Width,
                                                int32_t Height) {
  auto Fitted = std::make_unique<TTriangulation>(Engine.VertexCount() + 3,
                                                 std::max<int32_t>(Engine.TriangleCount, 1));
  if (Engine.VertexCount() == 0)
    return Fitted;
  const TBox Box = BoundingBox(Engine);
  const double ExtentX = Box.Right - Box.Left;
  const double ExtentY = Box.Bottom - Box.Top;
  double Scale = std::min(ScaleFor(ExtentX, Width), ScaleFor(ExtentY, Height));
  if (Scale == std::numeric_limits<double>::infinity())
    Scale = 1; // a single point
  // Centred: the scaled box spans the pixels 0 .. Width-1 or 0 .. Height-1, and sits in the
  // middle of the other direction.
  const double OffsetX = (double(Width - 1) - ExtentX * Scale) / 2;
  const double OffsetY = (double(Height - 1) - ExtentY * Scale) / 2;
  // Corners are rounded to whole pixels here, so that the drawing's truncation keeps them and the
  // box's far side lands on the last pixel.
  for (int32_t I = 1; I <= Engine.VertexCount(); ++I) {
    const TVertex& V = Engine.Vertices[size_t(I)];
    Fitted->Vertices[size_t(I)] = {std::round(OffsetX + (V.X - Box.Left) * Scale),
                                   std::round(OffsetY + (V.Y - Box.Top) * Scale)};
  }
  Fitted->NextVertex = Engine.NextVertex;
  std::copy_n(Engine.Triangles.get() + 1, Engine.TriangleCount, Fitted->Triangles.get() + 1);
  Fitted->TriangleCount = Engine.TriangleCount;
  return Fitted;
}
