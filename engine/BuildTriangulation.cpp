// The incremental (Bowyer-Watson) build: an auxiliary triangle around all points is split point
// by point, and the triangles touching its corners are dropped at the end.
#include "engine/Delaunay.h"
#include "engine/ExtendedFloat.h"
#include "engine/HullMending.h"
#include "engine/TriangulationCheck.h"

#include <cmath>

// Scratch of one build, allocated once at full size and released when the build ends.
struct TDelaunay::TBuild {
  int32_t N;    // number of points
  int32_t NTri; // live triangles are Triangles[1 .. NTri]
  // Settled[J] = 1: the circle of triangle J lies wholly left of the current point, and so of
  // every later one (points are inserted by ascending x); it is never tested again.
  std::unique_ptr<uint8_t[]> Settled;
  // Edges of the triangles removed for the current point; an entry with a zero end is cancelled.
  std::unique_ptr<int32_t[]> End1;
  std::unique_ptr<int32_t[]> End2;
  int32_t NEdge;
  // The last circle InCircum handed back; it survives a flat triangle, which writes nothing.
  double XC = 0, YC = 0, R = 0;
};

void TDelaunay::Rebuild() {
  SortByX(1, NextVertex - 1);
  if (NextVertex > 3) {
    const int32_t N = NextVertex - 1;
    TriangleCount = BuildTriangulation(N);
    // The build can leave out triangles along the hull; complete it where exact checks can.
    if (FitsExactRange(Vertices.get(), N))
      TriangleCount = MendHull(Vertices.get(), N, Triangles.get(), TriangleCount);
  }
}

int32_t TDelaunay::BuildTriangulation(int32_t N) {
  TBuild Build;
  Build.N = N;
  Build.Settled.reset(new uint8_t[TriangleRoom + 1]);
  // Each removed triangle gives three edges, and at most every live triangle is removed.
  Build.End1.reset(new int32_t[3 * int64_t(TriangleRoom) + 1]);
  Build.End2.reset(new int32_t[3 * int64_t(TriangleRoom) + 1]);

  PlaceAuxiliaryTriangle(Build);
  for (int32_t I = 1; I <= N; ++I) {
    RemoveOpenTrianglesAround(Build, I);
    FillHole(Build, I);
  }
  DropAuxiliaryNeighbours(Build);
  return Build.NTri;
}

void TDelaunay::PlaceAuxiliaryTriangle(TBuild& Build) {
  const int32_t N = Build.N;
  double XMin = Vertices[1].X, XMax = XMin;
  double YMin = Vertices[1].Y, YMax = YMin;
  for (int32_t I = 2; I <= N; ++I) {
    if (Vertices[I].X < XMin) XMin = Vertices[I].X;
    if (Vertices[I].X > XMax) XMax = Vertices[I].X;
    if (Vertices[I].Y < YMin) YMin = Vertices[I].Y;
    if (Vertices[I].Y > YMax) YMax = Vertices[I].Y;
  }
  const double DX = TExtended(XMax) - XMin;
  const double DY = TExtended(YMax) - YMin;
  const double DMax = DX > DY ? DX : DY;
  // The middle is truncated towards zero to a whole number.
  const double XMid = std::trunc((TExtended(XMax) + XMin) / 2);
  const double YMid = std::trunc((TExtended(YMax) + YMin) / 2);

  Vertices[N + 1] = {double(XMid - 2 * TExtended(DMax)), double(YMid - TExtended(DMax))};
  Vertices[N + 2] = {XMid, double(YMid + 2 * TExtended(DMax))};
  Vertices[N + 3] = {double(XMid + 2 * TExtended(DMax)), double(YMid - TExtended(DMax))};

  Triangles[1].V1 = N + 1;
  Triangles[1].V2 = N + 2;
  Triangles[1].V3 = N + 3;
  Triangles[1].CircleKnown = 0;
  Build.Settled[1] = 0;
  Build.NTri = 1;
}

void TDelaunay::RemoveOpenTrianglesAround(TBuild& Build, int32_t I) {
  const TVertex P = Vertices[I];
  Build.NEdge = 0;
  int32_t J = 0;
  do {
    ++J;
    if (Build.Settled[J] == 1)
      continue;
    TTriangle& T = Triangles[J];
    const TVertex A = Vertices[T.V1], B = Vertices[T.V2], C = Vertices[T.V3];
    const bool Inside =
        InCircum(P.X, P.Y, A.X, A.Y, B.X, B.Y, C.X, C.Y, Build.XC, Build.YC, Build.R, J);
    if (TExtended(Build.XC) + Build.R < P.X) {
      Build.Settled[J] = 1;
    } else if (Inside) {
      // Collect the edges, then fill the slot with the last live triangle (its cached circle
      // travels with it) and scan that slot again.
      Build.End1[Build.NEdge + 1] = T.V1, Build.End2[Build.NEdge + 1] = T.V2;
      Build.End1[Build.NEdge + 2] = T.V2, Build.End2[Build.NEdge + 2] = T.V3;
      Build.End1[Build.NEdge + 3] = T.V3, Build.End2[Build.NEdge + 3] = T.V1;
      Build.NEdge += 3;
      T = Triangles[Build.NTri];
      Triangles[Build.NTri].CircleKnown = 0;
      Build.Settled[J] = Build.Settled[Build.NTri];
      --J;
      --Build.NTri;
    }
  } while (Build.NTri > J);
}

void TDelaunay::FillHole(TBuild& Build, int32_t I) {
  int32_t* End1 = Build.End1.get();
  int32_t* End2 = Build.End2.get();
  // An edge met once in each direction lies between two removed triangles: cancel both.
  for (int32_t J = 1; J < Build.NEdge; ++J) {
    if (End1[J] == 0 || End2[J] == 0)
      continue;
    for (int32_t K = J + 1; K <= Build.NEdge; ++K) {
      if (End1[K] == 0 || End2[K] == 0)
        continue;
      if (End2[K] == End1[J] && End1[K] == End2[J]) {
        End1[J] = End2[J] = 0;
        End1[K] = End2[K] = 0;
      }
    }
  }
  // The edges left are the hole's boundary: join each to the new point.
  for (int32_t J = 1; J <= Build.NEdge; ++J) {
    if (End1[J] == 0 || End2[J] == 0)
      continue;
    TTriangle& T = Triangles[++Build.NTri];
    T.V1 = End1[J];
    T.V2 = End2[J];
    T.V3 = I;
    T.CircleKnown = 0;
    Build.Settled[Build.NTri] = 0;
  }
}

void TDelaunay::DropAuxiliaryNeighbours(TBuild& Build) {
  const int32_t N = Build.N;
  int32_t I = 0;
  do {
    ++I;
    const TTriangle& T = Triangles[I];
    if (T.V1 > N || T.V2 > N || T.V3 > N) {
      const TTriangle& Last = Triangles[Build.NTri];
      Triangles[I].V1 = Last.V1;
      Triangles[I].V2 = Last.V2;
      Triangles[I].V3 = Last.V3;
      --I;
      --Build.NTri;
    }
  } while (Build.NTri > I);
}
