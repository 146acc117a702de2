// Triangles as sorted lists of their corners' coordinates, from our engine and from CGAL's
// Delaunay triangulation of the same points, for the tests that hold the two side by side.
#pragma once

#include "EngineTestSupport.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TCorners3 = std::array<std::pair<int64_t, int64_t>, 3>; // corners in lexicographic order
using TCornerList = std::vector<TCorners3>;                   // sorted

inline TCorners3 Sorted(TCorners3 T) {
  std::sort(T.begin(), T.end());
  return T;
}

inline TCornerList SortedList(TCornerList List) {
  std::sort(List.begin(), List.end());
  return List;
}

inline TCornerList CgalTriangles(const std::vector<TPixel>& Points) {
  std::vector<TKernel::Point_2> Input;
  for (const TPixel& P : Points)
    Input.emplace_back(P.X, P.Y);
  const CGAL::Delaunay_triangulation_2<TKernel> Delaunay(Input.begin(), Input.end());
  TCornerList Result;
  for (auto Face = Delaunay.finite_faces_begin(); Face != Delaunay.finite_faces_end(); ++Face) {
    TCorners3 T;
    for (int K = 0; K < 3; ++K)
      T[size_t(K)] = {int64_t(Face->vertex(K)->point().x()), int64_t(Face->vertex(K)->point().y())};
    Result.push_back(Sorted(T));
  }
  return SortedList(std::move(Result));
}

inline TCornerList EngineTriangles(const TTriangulation& Engine) {
  TCornerList Result;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    TCorners3 C;
    size_t K = 0;
    for (int32_t V : {T.V1, T.V2, T.V3})
      C[K++] = {int64_t(Engine.Vertices[size_t(V)].X), int64_t(Engine.Vertices[size_t(V)].Y)};
    Result.push_back(Sorted(C));
  }
  return SortedList(std::move(Result));
}
