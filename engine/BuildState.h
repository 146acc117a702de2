// The working data of one build, shared by the scan and the indexed search: the engine's arrays
// and their room, the live triangle count and the edge buffer.
#pragma once

#include "base/MessageHook.h"
#include "engine/Records.h"
#include "engine/arith/Circumcircle.h"
#include "engine/exact/ExactPredicates.h"

#include <cstdint>
#include <memory>

// A new triangle's whole record, with no circle. Every byte is written, the circle's too: a
// record moved later is read whole, and a read of a page never written maps it read-only, so
// that the write after it costs a second fault and a flush of the other cores' address caches.
inline TTriangle NewTriangle(int32_t V1, int32_t V2, int32_t V3) {
  return {V1, V2, V3, 0, 0, 0, 0};
}

// Removes triangle J of Triangles[1 .. NTri]: the last live record (with its cached circle)
// takes its slot.
inline void FillSlotWithLast(TTriangle* Triangles, int32_t J, int32_t& NTri) {
  Triangles[J] = Triangles[NTri];
  Triangles[NTri].CircleKnown = 0;
  --NTri;
}

struct TBuildState {
  TBuildState(TVertex* Vertices, TTriangle* Triangles, int32_t TriangleRoom, int32_t N,
              const TMessageHook& OnFlatTriangle);

  TVertex* const Vertices;    // points 1 .. N, then the auxiliary corners
  TTriangle* const Triangles; // live triangles are Triangles[1 .. NTri]
  const int32_t TriangleRoom; // highest usable triangle slot
  const TMessageHook& OnFlatTriangle;

  int32_t N;             // number of points
  TVertex Low{}, High{}; // the points' box, once the auxiliary triangle is placed
  int32_t NTri = 0;
  // Edges of the triangles removed for the current point; an entry with a zero end is cancelled.
  std::unique_ptr<int32_t[]> End1;
  std::unique_ptr<int32_t[]> End2;
  int32_t NEdge = 0;
  // The last circle InCircum handed back; it survives a flat triangle, which writes nothing.
  double XC = 0, YC = 0, R = 0;

  // Appends the edges V1->V2, V2->V3, V3->V1 of a removed triangle.
  void CollectEdgesOf(const TTriangle& T) {
    End1[size_t(NEdge + 1)] = T.V1, End2[size_t(NEdge + 1)] = T.V2;
    End1[size_t(NEdge + 2)] = T.V2, End2[size_t(NEdge + 2)] = T.V3;
    End1[size_t(NEdge + 3)] = T.V3, End2[size_t(NEdge + 3)] = T.V1;
    NEdge += 3;
  }

  // Joins each edge left in the buffer (an entry with a zero end is cancelled) to point I, in
  // order. False, writing nothing, when the new triangles would not fit the array.
  bool FillHole(int32_t I);

  void FillSlotWithLast(int32_t J) { ::FillSlotWithLast(Triangles, J, NTri); }

  void ReportFlatTriangle() const { ReportMessage(OnFlatTriangle, FlatTriangleMessage); }

  // Whether the triangle in Slot has no usable circle.
  bool IsFlatAt(int32_t Slot) const {
    const TTriangle& T = Triangles[Slot];
    return IsFlat(Vertices[T.V1].Y, Vertices[T.V2].Y, Vertices[T.V3].Y);
  }
  // The circle of a triangle that is not flat, as the scan computes it.
  template <class TCornered> TCircle CircleOfCorners(const TCornered& T) const {
    const TVertex A = Vertices[T.V1], B = Vertices[T.V2], C = Vertices[T.V3];
    return CircleThrough(A.X, A.Y, B.X, B.Y, C.X, C.Y);
  }
  // The sign of P's exact power for the true circle of a triangle of the build: positive
  // strictly inside, zero on it. The corners turn clockwise in mathematical axes, which
  // reverses the in-circle sign.
  template <class TCornered> int PowerSign(const TCornered& T, const TVertex& P) const {
    return -InCircle(Vertices[T.V1], Vertices[T.V2], Vertices[T.V3], P);
  }
  // Whether P lies strictly inside that circle: the exact build's test.
  template <class TCornered> bool HasPositivePower(const TCornered& T, const TVertex& P) const {
    return PowerSign(T, P) > 0;
  }
  // The point a triangle was made for, its third corner: 0 for the auxiliary triangle, made
  // before any. Records move between slots whole, so this needs no book of its own.
  template <class TCornered> int32_t PointMadeFor(const TCornered& T) const {
    return T.V3 > N ? 0 : T.V3;
  }
  // Whether a triangle has a corner of the auxiliary triangle, and is dropped at the end.
  template <class TCornered> bool HasAuxiliaryCorner(const TCornered& T) const {
    return T.V1 > N || T.V2 > N || T.V3 > N;
  }
};
