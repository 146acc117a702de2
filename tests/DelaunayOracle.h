// An independent judge of a triangulation, for the tests: exact integer orientation and
// in-circle tests, brute force over all points, sharing no code with the engine.
#pragma once

#include "engine/Triangulation.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace oracle {

// 128-bit integers hold every determinant below while coordinates stay within +-2^29; across the
// whole 32-bit range the in-circle determinant needs up to 134 bits, and a checked 256-bit
// integer (Boost's) holds it, failing loudly on overflow.
constexpr double Max128BitCoordinate = 1 << 29;
using TWide = boost::multiprecision::checked_int256_t;

template <class TNum> struct TPt { TNum X, Y; };

template <class TNum> TNum Cross(const TPt<TNum>& A, const TPt<TNum>& B, const TPt<TNum>& C) {
  return (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
}

// > 0 when D is strictly inside the circle through A, B, C, which turn with Cross > 0.
template <class TNum>
TNum InCircleDet(const TPt<TNum>& A, const TPt<TNum>& B, const TPt<TNum>& C, const TPt<TNum>& D) {
  const TNum AX = A.X - D.X, AY = A.Y - D.Y, BX = B.X - D.X, BY = B.Y - D.Y;
  const TNum CX = C.X - D.X, CY = C.Y - D.Y;
  return (AX * AX + AY * AY) * (BX * CY - BY * CX) - (BX * BX + BY * BY) * (AX * CY - AY * CX) +
         (CX * CX + CY * CY) * (AX * BY - AY * BX);
}

// Twice the area of the convex hull (gift wrapping by a monotone chain).
template <class TNum> TNum DoubledHullArea(std::vector<TPt<TNum>> P) {
  std::sort(P.begin(), P.end(), [](const TPt<TNum>& A, const TPt<TNum>& B) {
    return A.X < B.X || (A.X == B.X && A.Y < B.Y);
  });
  std::vector<TPt<TNum>> H;
  for (int Pass = 0; Pass < 2; ++Pass) {
    const size_t Base = H.size();
    for (const TPt<TNum>& Q : P) {
      while (H.size() >= Base + 2 && Cross(H[H.size() - 2], H.back(), Q) <= 0)
        H.pop_back();
      H.push_back(Q);
    }
    H.pop_back();
    std::reverse(P.begin(), P.end());
  }
  TNum Area = 0;
  for (size_t I = 0; I < H.size(); ++I)
    Area += Cross(TPt<TNum>{0, 0}, H[I], H[(I + 1) % H.size()]);
  return Area;
}

enum class TExpect { Complete, SoundPart };

// Judge's work with the coordinates as TNum.
template <class TNum> std::string JudgeIn(const TTriangulation& Engine, TExpect Expect) {
  const int32_t N = Engine.VertexCount(), Count = Engine.TriangleCount;
  std::vector<TPt<TNum>> P(size_t(N) + 1);
  for (int32_t I = 1; I <= N; ++I) {
    const TVertex& Stored = Engine.Vertices[size_t(I)];
    P[size_t(I)] = {TNum(int64_t(Stored.X)), TNum(int64_t(Stored.Y))};
  }
  const std::vector<TPt<TNum>> Points(P.begin() + 1, P.end());
  const TNum HullArea = N >= 3 ? DoubledHullArea(Points) : TNum(0);
  if (HullArea == 0)
    return Count == 0 ? "" : "triangles for points on one line";

  std::vector<bool> Corner(size_t(N) + 1, false);
  std::map<std::pair<int32_t, int32_t>, int> Directed;
  TNum Area = 0;
  for (int32_t T = 1; T <= Count; ++T) {
    const TTriangle& R = Engine.Triangles[size_t(T)];
    const int32_t V[3] = {R.V1, R.V2, R.V3};
    for (int32_t K : V)
      if (K < 1 || K > N)
        return "triangle " + std::to_string(T) + " has a corner index out of range";
    const TNum Turn = Cross(P[size_t(V[0])], P[size_t(V[1])], P[size_t(V[2])]);
    if (Turn >= 0)
      return "triangle " + std::to_string(T) + " does not turn counter-clockwise on the screen";
    Area -= Turn;
    for (int K = 0; K < 3; ++K) {
      Corner[size_t(V[K])] = true;
      if (++Directed[{V[K], V[(K + 1) % 3]}] > 1)
        return "edge of triangle " + std::to_string(T) + " is used twice in one direction";
    }
    for (int32_t Q = 1; Q <= N; ++Q)
      if (InCircleDet(P[size_t(V[0])], P[size_t(V[2])], P[size_t(V[1])], P[size_t(Q)]) > 0)
        return "point " + std::to_string(Q) + " lies inside the circle of triangle " +
               std::to_string(T);
  }
  if (Expect == TExpect::SoundPart)
    return "";
  for (int32_t Q = 1; Q <= N; ++Q)
    if (!Corner[size_t(Q)])
      return "point " + std::to_string(Q) + " is no corner";
  if (Area != HullArea)
    return "the triangles do not tile the convex hull";
  return "";
}

// Empty when Triangles[1 .. Count] is a complete Delaunay triangulation of points 1 .. N, each
// triangle turning counter-clockwise on the screen (with SoundPart: when they are part of one);
// otherwise the first fault found.
inline std::string Judge(const TTriangulation& Engine, TExpect Expect = TExpect::Complete) {
  for (int32_t I = 1; I <= Engine.VertexCount(); ++I)
    if (std::fabs(Engine.Vertices[size_t(I)].X) > Max128BitCoordinate ||
        std::fabs(Engine.Vertices[size_t(I)].Y) > Max128BitCoordinate)
      return JudgeIn<TWide>(Engine, Expect);
  return JudgeIn<__int128>(Engine, Expect);
}

} // namespace oracle
