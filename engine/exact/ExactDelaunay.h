// A Delaunay triangulation of our own, with exact predicates: the independent construction the
// hull mending uses where the incremental build left triangles out.
#pragma once

#include "engine/exact/ExactPredicates.h"

#include <cstdint>
#include <vector>

// Triangles as half-edges. Triangle T has corners Corner[3T .. 3T+2], counter-clockwise in
// mathematical axes (Orient > 0). Half-edge E runs from Corner[E] to the next corner of its
// triangle; Twin[E] is the half-edge running the other way, or -1 on the convex hull.
struct THalfEdgeMesh {
  std::vector<int32_t> Corner;
  std::vector<int32_t> Twin;
  int32_t TriangleCount() const { return int32_t(Corner.size() / 3); }
};

inline int32_t NextHalfEdge(int32_t E) {
  return E % 3 == 2 ? E - 2 : E + 1;
}
inline int32_t PreviousHalfEdge(int32_t E) {
  return E % 3 == 0 ? E + 2 : E - 1;
}

// Delaunay triangulation of the distinct points Points[Id] for Id in Ids; empty when they all lie
// on one line. Of several valid triangulations (points on a common circle) it returns one.
THalfEdgeMesh ExactDelaunay(const std::vector<TIntPoint>& Points, std::vector<int32_t> Ids);
