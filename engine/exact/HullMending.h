// Completing the incremental build: its auxiliary triangle is only a few times the size of the
// points, so triangles along the hull whose circle reaches one of its corners are never formed.
#pragma once

#include "engine/Records.h"
#include "engine/exact/TriangulationCheck.h"

#include <cstdint>
#include <vector>

// What a build that set faults aside knows of its triangles: the corners of the triangles it
// set aside, and the outline of all others against the triangles at the auxiliary corners, as
// a DelaunayOutline is. Those others each turn the build's way, and every edge between two of
// them is listed once each way and locally Delaunay.
struct TFaultsAside {
  std::vector<int32_t> Corners;
  TOutline Outline;
};

// Makes Triangles[1 ..] a complete Delaunay triangulation of Points[1 .. N] (ExactPointsOf)
// and returns its size. The build's Count triangles are kept as they are, in their
// order, when they are sound, and the missing ones are added after them; triangles that are not
// sound are replaced by an exact construction. Shows no message. DelaunayOutline: given when
// the Count triangles are known to be Delaunay among themselves (each turning the build's way,
// no edge listed twice, every edge between two of them locally Delaunay), their outline,
// so that only what the pockets add is checked, without an index of every edge.
// Faults: given instead when the build was certified but for faults set aside; it mends as
// without it, from the few triangles near the faults in place of an index of every edge.
int32_t MendHull(const std::vector<TIntPoint>& Points, int32_t N, TTriangle* Triangles,
                 int32_t Count, const TOutline* DelaunayOutline = nullptr,
                 const TFaultsAside* Faults = nullptr);
