// The point store: construction, adding a point (repeats are refused) and the sort by x that
// every build starts with.
#include "engine/Triangulation.h"

#include <cmath>
#include <utility>

TTriangulation::TTriangulation(int32_t AVertexRoom, int32_t ATriangleRoom)
    : Vertices(new TVertex[size_t(AVertexRoom + 1)]),
      Triangles(new TTriangle[size_t(ATriangleRoom + 1)]), TriangleCount(0), NextVertex(1),
      VertexRoom(AVertexRoom), TriangleRoom(ATriangleRoom) {}

bool TTriangulation::Contains(int32_t X, int32_t Y) const {
  // The scan runs over every point; with whole-pixel input at most one can match.
  bool Found = false;
  for (int32_t I = 1; I < NextVertex; ++I)
    if (std::fabs(X - Vertices[size_t(I)].X) < Epsilon &&
        std::fabs(Y - Vertices[size_t(I)].Y) < Epsilon)
      Found = true;
  return Found;
}

bool TTriangulation::IsFull() const {
  // A build of N points writes the auxiliary corners to slots N+1 .. N+3 and, for points in
  // general position, holds at most 2N+1 triangles at any moment, so N+1 points must leave room
  // for both. (Many points on one circle can make it hold more; the build then stops.)
  const int64_t Next = VertexCount() + 1;
  return Next + 3 > VertexRoom || 2 * Next + 1 > TriangleRoom;
}

void TTriangulation::AddVertex(int32_t X, int32_t Y) {
  if (!Contains(X, Y))
    AddDistinctVertex(X, Y);
}

void TTriangulation::AddDistinctVertex(int32_t X, int32_t Y) {
  if (IsFull())
    return;
  Vertices[size_t(NextVertex)] = TVertex{static_cast<double>(X), static_cast<double>(Y)};
  ++NextVertex;
}

void TTriangulation::SortByX(int32_t Lo, int32_t Hi) {
  // Hoare partitioning around the middle key. The two parts are disjoint, so recursing into the
  // smaller one and looping on the larger gives the same order with a logarithmic depth.
  while (Lo < Hi) {
    int32_t I = Lo;
    int32_t J = Hi;
    const double Pivot = Vertices[size_t((Lo + Hi) / 2)].X;
    do {
      while (Vertices[size_t(I)].X < Pivot)
        ++I;
      while (Vertices[size_t(J)].X > Pivot)
        --J;
      if (I <= J) {
        std::swap(Vertices[size_t(I)], Vertices[size_t(J)]);
        ++I;
        --J;
      }
    } while (I <= J);

    if (J - Lo < Hi - I) {
      SortByX(Lo, J);
      Lo = I;
    } else {
      SortByX(I, Hi);
      Hi = J;
    }
  }
}
