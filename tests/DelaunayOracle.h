// An independent judge of a triangulation, for the tests: exact integer orientation and
// in-circle tests, brute force over all points, sharing no code with the engine.
#pragma once

#include "engine/Triangulation.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace oracle {

struct TPt {
  __int128 X, Y;
};

inline __int128 Cross(const TPt& A, const TPt& B, const TPt& C) {
  return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
}

// > 0 when D is strictly inside the circle through A, B, C, which turn with Cross > 0.
inline __int128 InCircleDet(const TPt& A, const TPt& B, const TPt& C, const TPt& D) {
  const __int128 AX = A.X - D.X, AY = A.Y - D.Y, BX = B.X - D.X, BY = B.Y - D.Y;
  const __int128 CX = C.X - D.X, CY = C.Y - D.Y;
  return (AX * AX + AY * AY) * (BX * CY - BY * CX) - (BX * BX + BY * BY) * (AX * CY - AY * CX) +
         (CX * CX + CY * CY) * (AX * BY - AY * BX);
}

// Twice the area of the convex hull (gift wrapping by a monotone chain).
inline __int128 DoubledHullArea(std::vector<TPt> P) {
  std::sort(P.begin(), P.end(), [](const TPt& A, const TPt& B) {
    return A.X < B.X || (A.X == B.X && A.Y < B.Y);
  });
  std::vector<TPt> H;
  for (int Pass = 0; Pass < 2; ++Pass) {
    const size_t Base = H.size();
    for (const TPt& Q : P) {
      while (H.size() >= Base + 2 && Cross(H[H.size() - 2], H.back(), Q) <= 0)
        H.pop_back();
      H.push_back(Q);
    }
    H.pop_back();
    std::reverse(P.begin(), P.end());
  }
  __int128 Area = 0;
  for (size_t I = 0; I < H.size(); ++I)
    Area += Cross(TPt{0, 0}, H[I], H[(I + 1) % H.size()]);
  return Area;
}

enum class TExpect { Complete, SoundPart };

// Empty when Triangles[1 .. Count] is a complete Delaunay triangulation of points 1 .. N, each
// triangle turning counter-clockwise on the screen (with SoundPart: when they are part of one);
// otherwise the first fault found.
inline std::string Judge(const TTriangulation& Engine, TExpect Expect = TExpect::Complete) {
  const int32_t N = Engine.VertexCount(), Count = Engine.TriangleCount;
  std::vector<TPt> P(size_t(N) + 1);
  for (int32_t I = 1; I <= N; ++I)
    P[I] = {__int128(Engine.Vertices[I].X), __int128(Engine.Vertices[I].Y)};
  const std::vector<TPt> Points(P.begin() + 1, P.end());
  const __int128 HullArea = N >= 3 ? DoubledHullArea(Points) : 0;
  if (HullArea == 0)
    return Count == 0 ? "" : "triangles for points on one line";

  std::vector<bool> Corner(size_t(N) + 1, false);
  std::map<std::pair<int32_t, int32_t>, int> Directed;
  __int128 Area = 0;
  for (int32_t T = 1; T <= Count; ++T) {
    const TTriangle& R = Engine.Triangles[T];
    const int32_t V[3] = {R.V1, R.V2, R.V3};
    for (int32_t K : V)
      if (K < 1 || K > N)
        return "triangle " + std::to_string(T) + " has a corner index out of range";
    const __int128 Turn = Cross(P[V[0]], P[V[1]], P[V[2]]);
    if (Turn >= 0)
      return "triangle " + std::to_string(T) + " does not turn counter-clockwise on the screen";
    Area -= Turn;
    for (int K = 0; K < 3; ++K) {
      Corner[V[K]] = true;
      if (++Directed[{V[K], V[(K + 1) % 3]}] > 1)
        return "edge of triangle " + std::to_string(T) + " is used twice in one direction";
    }
    for (int32_t Q = 1; Q <= N; ++Q)
      if (InCircleDet(P[V[0]], P[V[2]], P[V[1]], P[Q]) > 0)
        return "point " + std::to_string(Q) + " lies inside the circle of triangle " +
               std::to_string(T);
  }
  if (Expect == TExpect::SoundPart)
    return "";
  for (int32_t Q = 1; Q <= N; ++Q)
    if (!Corner[Q])
      return "point " + std::to_string(Q) + " is no corner";
  if (Area != HullArea)
    return "the triangles do not tile the convex hull";
  return "";
}

} // namespace oracle
