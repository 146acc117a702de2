// Scanline fill and clipped Bresenham lines.
#include "platform/TriangleRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixel (X, Y) covers the unit square from (X, Y) to (X + 1, Y + 1); the fill samples each pixel
// at its centre, half a pixel in, so that a pixel belongs to the triangle its centre lies in.
constexpr double PixelCentreOffset = 0.5;

// The first pixel whose centre lies at or beyond Coordinate along one axis.
double FirstPixelFrom(double Coordinate) {
  return std::ceil(Coordinate - PixelCentreOffset);
}

void FillInside(const TPixels& P, const TPoint C[3], uint32_t Color) {
  const double YLow = std::min({C[0].Y, C[1].Y, C[2].Y}),
               YHigh = std::max({C[0].Y, C[1].Y, C[2].Y});
  const int32_t First = int32_t(std::max(0.0, FirstPixelFrom(YLow)));
  const int32_t Last = int32_t(std::min(double(P.Height - 1), FirstPixelFrom(YHigh) - 1));
  for (int32_t Y = First; Y <= Last; ++Y) {
    const double Centre = Y + PixelCentreOffset;
    double Left = INFINITY, Right = -INFINITY;
    for (int E = 0; E < 3; ++E) {
      const TPoint A = C[E], B = C[(E + 1) % 3];
      if ((A.Y <= Centre) == (B.Y <= Centre))
        continue; // the edge does not cross this row's centre
      const double X = A.X + (Centre - A.Y) * double(B.X - A.X) / double(B.Y - A.Y);
      Left = std::min(Left, X);
      Right = std::max(Right, X);
    }
    const double From = std::max(0.0, FirstPixelFrom(Left));
    const double To = std::min(double(P.Width - 1), FirstPixelFrom(Right) - 1);
    uint32_t* Row = P.Bits + size_t(Y) * size_t(P.Stride);
    for (int32_t X = int32_t(From); X <= int32_t(To); ++X)
      Row[X] = Color;
  }
}

// Clips the segment to the pixel rectangle (Liang-Barsky); false when nothing is left.
bool Clip(const TPixels& P, double& X0, double& Y0, double& X1, double& Y1) {
  double T0 = 0, T1 = 1;
  const double DX = X1 - X0, DY = Y1 - Y0;
  const double Q[4] = {X0, P.Width - 1 - X0, Y0, P.Height - 1 - Y0};
  const double D[4] = {-DX, DX, -DY, DY};
  for (int K = 0; K < 4; ++K) {
    if (D[K] == 0) {
      if (Q[K] < 0)
        return false;
      continue;
    }
    const double T = Q[K] / D[K];
    if (D[K] < 0)
      T0 = std::max(T0, T);
    else
      T1 = std::min(T1, T);
  }
  if (T0 > T1)
    return false;
  X1 = X0 + T1 * DX, Y1 = Y0 + T1 * DY;
  X0 = X0 + T0 * DX, Y0 = Y0 + T0 * DY;
  return true;
}

bool IsInside(const TPixels& P, TPoint A) {
  return A.X >= 0 && A.X < P.Width && A.Y >= 0 && A.Y < P.Height;
}

void DrawLine(const TPixels& P, TPoint A, TPoint B, uint32_t Color) {
  int32_t X = A.X, Y = A.Y, XEnd = B.X, YEnd = B.Y;
  // Clipping leaves a segment with both ends inside as it is; only others need it.
  if (!IsInside(P, A) || !IsInside(P, B)) {
    double X0 = A.X, Y0 = A.Y, X1 = B.X, Y1 = B.Y;
    if (!Clip(P, X0, Y0, X1, Y1))
      return;
    X = int32_t(std::lround(X0)), Y = int32_t(std::lround(Y0));
    XEnd = int32_t(std::lround(X1)), YEnd = int32_t(std::lround(Y1));
  }
  const int32_t DX = std::abs(XEnd - X), DY = -std::abs(YEnd - Y);
  const int32_t SX = X < XEnd ? 1 : -1, SY = Y < YEnd ? 1 : -1;
  int32_t Error = DX + DY;
  for (;;) {
    P.Bits[size_t(Y) * size_t(P.Stride) + size_t(X)] = Color;
    if (X == XEnd && Y == YEnd)
      return;
    const int32_t Twice = 2 * Error;
    if (Twice >= DY)
      Error += DY, X += SX;
    if (Twice <= DX)
      Error += DX, Y += SY;
  }
}

} // namespace

void DrawTriangle(const TPixels& Pixels, const TPoint Corners[3], uint32_t Fill, uint32_t Outline) {
  FillInside(Pixels, Corners, Fill);
  for (int E = 0; E < 3; ++E)
    DrawLine(Pixels, Corners[E], Corners[(E + 1) % 3], Outline);
}
