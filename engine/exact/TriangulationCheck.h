// Exact checks of a triangle list: whether it is a complete Delaunay triangulation of its
// points, and the pieces of that check the hull mending reuses.
#pragma once

#include "engine/Records.h"
#include "engine/exact/ExactPredicates.h"

#include <cstdint>
#include <vector>

// Points 1 .. N of Vertices as exact integers (slot 0 unused). The coordinates must be whole
// numbers in the 32-bit range, as every stored press is.
std::vector<TIntPoint> ExactPointsOf(const TVertex* Vertices, int32_t N);
// The same into Points, whose storage it reuses.
void ExactPointsOf(const TVertex* Vertices, int32_t N, std::vector<TIntPoint>& Points);

// The points on the boundary of the convex hull, those in the middle of a hull edge included,
// counter-clockwise in mathematical axes (Orient > 0); empty when all points lie on one line.
// The points must be distinct, as stored points are.
std::vector<int32_t> HullRing(const std::vector<TIntPoint>& Points, int32_t N);

// The directed edges V1->V2, V2->V3, V3->V1 of a triangle list, found by their ends, each with
// the corner across it: the one opposite the reverse edge, found once when the index is made.
class TEdgeIndex {
public:
  TEdgeIndex(int32_t N, const TTriangle* Triangles, int32_t Count);

  bool HasEdgeListedTwice() const { return EdgeListedTwice; }
  // Whether an edge from U is listed twice.
  bool HasEdgeListedTwiceFrom(int32_t U) const { return RepeatsFrom[size_t(U)]; }
  bool IsCorner(int32_t U) const { return Start[size_t(U + 1)] > Start[size_t(U)]; }

  // Calls Visit(U, V, W, Across) for every edge U->V with opposite corner W; Across is the
  // corner opposite V->U (the first, where that is listed twice), or 0 when none has it. U runs
  // upwards, and each U's edges by V.
  template <class F> void ForEachEdge(F Visit) const {
    for (int32_t U = 1; U + 1 < int32_t(Start.size()); ++U)
      for (int32_t K = Start[size_t(U)]; K < Start[size_t(U + 1)]; ++K)
        Visit(U, Edges[size_t(K)].Target, Edges[size_t(K)].Opposite, Edges[size_t(K)].Across);
  }

private:
  struct TEntry {
    int32_t Target, Opposite, Across;
  };
  // The first edge U->V, or -1.
  int32_t FindEdge(int32_t U, int32_t V) const;
  // Sets the corners across U's edges to lower or equal ends, and across their reverses; U's
  // edges and theirs must be sorted.
  void MatchWithLowerEnds(int32_t U);

  std::vector<int32_t> Start; // edges from U are at Start[U] .. Start[U+1]-1, sorted by target
  std::vector<TEntry> Edges;
  std::vector<bool> RepeatsFrom; // by vertex
  bool EdgeListedTwice = false;
};

// True when Triangles[1 .. Count], each turning counter-clockwise on the screen (Orient < 0),
// tile the convex hull of points 1 .. N without overlap, use every point as a corner, and have
// no point strictly inside any circumcircle. With all points on one line: when Count is 0.
// Ring is HullRing(Points, N).
bool IsCompleteDelaunay(const std::vector<TIntPoint>& Points, int32_t N,
                        const std::vector<int32_t>& Ring, const TTriangle* Triangles,
                        int32_t Count);

// Whether each point 1 .. N is at a fault of Triangles[1 .. Count] (indexed in Edges): a corner
// of a triangle that does not turn the build's way, or of the triangles on an edge listed twice
// or on one that is not locally Delaunay.
std::vector<bool> CornersAtFaults(const std::vector<TIntPoint>& Points, int32_t N,
                                  const TTriangle* Triangles, int32_t Count,
                                  const TEdgeIndex& Edges);

// An edge U->V of a triangle with opposite corner W.
struct TOpenEdge {
  int32_t U, V, W;
};
// Orders edges by their first end, then their second.
inline bool ByEnds(const TOpenEdge& A, const TOpenEdge& B) {
  return A.U < B.U || (A.U == B.U && A.V < B.V);
}

// The outline of a set of triangles: the edges whose reverse none of them has, and the points
// 1 .. N that are corners of none of them.
struct TOutline {
  std::vector<TOpenEdge> Edges;
  std::vector<int32_t> Uncovered;
};
TOutline OutlineOf(const TEdgeIndex& Edges, int32_t N);

// Directed edges found by their ends, in a hash table: a nearly collinear chain's outline holds
// every point, and the mending looks each of its edges up several times.
class TEdgeLookup {
public:
  explicit TEdgeLookup(const std::vector<TOpenEdge>& Edges);
  // The corner opposite U->V, or 0 when the edge is not listed; one of them when listed twice.
  int32_t Opposite(int32_t U, int32_t V) const;
  // False when an edge is listed twice.
  bool IsUnique() const { return Unique; }

private:
  struct TEntry {
    uint64_t Ends;
    int32_t W; // 0: the entry is free (corners are numbered from 1)
  };
  // The entry holding Ends, or the free one where it would go.
  size_t CellOf(uint64_t Ends) const;

  std::vector<TEntry> Table; // open addressing, linear probing, at most half full
  int Bits = 4;              // the table holds 2^Bits entries
  bool Unique = true;
};

// IsCompleteDelaunay for BuiltCount triangles already known to be Delaunay among themselves
// (each turning the build's way, no edge listed twice, every edge between two of them locally
// Delaunay; that none overlaps another follows from the check), whose outline is Built,
// followed by Extra. Checks only what that leaves:
// the added triangles, their edges, the outline's edges and its uncovered points.
bool CompletesDelaunay(const std::vector<TIntPoint>& Points, int32_t N,
                       const std::vector<int32_t>& Ring, int32_t BuiltCount, const TOutline& Built,
                       const std::vector<TTriangle>& Extra);
