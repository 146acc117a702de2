// The mending: first an exact check of the build. Where triangles are missing, the gaps
// ("pockets") between the build's triangles and the hull are filled from an exact Delaunay
// triangulation of the few points around them; only when that does not give a complete
// Delaunay triangulation are all points triangulated exactly.
#include "engine/exact/HullMending.h"

#include "engine/exact/ExactDelaunay.h"
#include "engine/exact/TriangulationCheck.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

namespace {

// A mesh triangle, counter-clockwise in mathematical axes, as a record turning the build's way.
TTriangle RecordOf(const THalfEdgeMesh& Mesh, int32_t T) {
  const size_t E = size_t(3 * T); // the triangle's first half-edge
  return TTriangle{Mesh.Corner[E], Mesh.Corner[E + 2], Mesh.Corner[E + 1], 0, 0, 0, 0};
}

// The points a pocket can have as corners: the outline's, and the hull's.
std::vector<int32_t> PocketPoints(const TOutline& Built, const std::vector<int32_t>& Ring) {
  std::vector<int32_t> Ids(Ring.begin(), Ring.end());
  Ids.insert(Ids.end(), Built.Uncovered.begin(), Built.Uncovered.end());
  for (const TOpenEdge& E : Built.Edges)
    Ids.insert(Ids.end(), {E.U, E.V});
  std::sort(Ids.begin(), Ids.end());
  Ids.erase(std::unique(Ids.begin(), Ids.end()), Ids.end());
  return Ids;
}

// The mesh triangles outside the built ones: flooded from the mesh triangles beside the built
// triangles' outline and beside uncovered hull edges, never across an outline edge. Where the
// outline is not all mesh edges (points on a common circle) the flood may reach inside, and the
// check of the whole then fails.
std::vector<TTriangle> PocketTriangles(const THalfEdgeMesh& Mesh, const TEdgeLookup& Outline) {
  const int32_t Count = Mesh.TriangleCount();
  std::vector<bool> Reached(size_t(Count), false);
  std::vector<int32_t> Queue;
  for (int32_t E = 0; E < 3 * Count; ++E) {
    const int32_t U = Mesh.Corner[size_t(E)], V = Mesh.Corner[size_t(NextHalfEdge(E))];
    // A built triangle turning the other way has V->U where this mesh triangle has U->V.
    const bool BesideBuilt = Outline.Opposite(U, V) != 0;
    const bool UncoveredHull = Mesh.Twin[size_t(E)] < 0 && Outline.Opposite(V, U) == 0;
    if ((BesideBuilt || UncoveredHull) && !Reached[size_t(E / 3)]) {
      Reached[size_t(E / 3)] = true;
      Queue.push_back(E / 3);
    }
  }
  std::vector<TTriangle> Pockets;
  for (size_t Head = 0; Head < Queue.size(); ++Head) {
    const int32_t T = Queue[Head];
    Pockets.push_back(RecordOf(Mesh, T));
    for (int32_t E = 3 * T; E < 3 * T + 3; ++E) {
      const int32_t Twin = Mesh.Twin[size_t(E)];
      const bool Wall =
          Outline.Opposite(Mesh.Corner[size_t(E)], Mesh.Corner[size_t(NextHalfEdge(E))]) != 0;
      if (Twin >= 0 && !Wall && !Reached[size_t(Twin / 3)]) {
        Reached[size_t(Twin / 3)] = true;
        Queue.push_back(Twin / 3);
      }
    }
  }
  return Pockets;
}

// The triangles that fill the pockets of the built ones, from an exact Delaunay triangulation
// of the points around them.
std::vector<TTriangle> PocketsOf(const std::vector<TIntPoint>& Points,
                                 const std::vector<int32_t>& Ring, const TOutline& Built) {
  const THalfEdgeMesh Local = ExactDelaunay(Points, PocketPoints(Built, Ring));
  return PocketTriangles(Local, TEdgeLookup(Built.Edges));
}

// The pockets of built triangles that are Delaunay among themselves, checked only where that
// leaves anything open; nothing when the whole would not be complete.
std::optional<std::vector<TTriangle>> ProvenPockets(const std::vector<TIntPoint>& Points, int32_t N,
                                                    const std::vector<int32_t>& Ring, int32_t Count,
                                                    const TOutline& Built) {
  if (CompletesDelaunay(Points, N, Ring, Count, Built, {}))
    return std::vector<TTriangle>();
  std::vector<TTriangle> Pockets = PocketsOf(Points, Ring, Built);
  if (!CompletesDelaunay(Points, N, Ring, Count, Built, Pockets))
    return std::nullopt;
  return Pockets;
}

// Appends Extra after the Count built triangles when the whole is a complete Delaunay
// triangulation; returns the new count, or -1 leaving Triangles as they were.
int32_t AppendIfComplete(const std::vector<TIntPoint>& Points, int32_t N,
                         const std::vector<int32_t>& Ring, TTriangle* Triangles, int32_t Count,
                         const std::vector<TTriangle>& Extra, size_t ExpectedTotal) {
  if (size_t(Count) + Extra.size() != ExpectedTotal)
    return -1;
  std::copy(Extra.begin(), Extra.end(), Triangles + Count + 1);
  const int32_t Total = int32_t(ExpectedTotal);
  return IsCompleteDelaunay(Points, N, Ring, Triangles, Total) ? Total : -1;
}

// The points in Away, and the corners of Rings rings of triangles round them.
std::vector<bool> Widened(std::vector<bool> Away, const TTriangle* Triangles, int32_t Count,
                          int Rings) {
  for (int Round = 0; Round < Rings; ++Round) {
    std::vector<bool> Next = Away;
    for (int32_t I = 1; I <= Count; ++I) {
      const TTriangle& T = Triangles[I];
      if (Away[size_t(T.V1)] || Away[size_t(T.V2)] || Away[size_t(T.V3)])
        Next[size_t(T.V1)] = Next[size_t(T.V2)] = Next[size_t(T.V3)] = true;
    }
    Away = std::move(Next);
  }
  return Away;
}

// The outline of the indexed list's triangles with no corner set aside: an edge is open where
// the list has no triangle across it or the one it has is set aside. A kept triangle's edge is
// listed once, its corners being at no fault. Near, when given: only the edges with an end in
// it and only its points as uncovered ones, the index then holding every triangle of the list
// with a corner in it.
TOutline OutlineOfKept(const TEdgeIndex& Edges, int32_t N, const std::vector<bool>& SetAside,
                       const std::vector<bool>* Near) {
  const auto Taken = [Near](int32_t U) { return !Near || (*Near)[size_t(U)]; };
  TOutline Outline;
  std::vector<bool> IsCorner(size_t(N) + 1, false);
  Edges.ForEachEdge([&](int32_t U, int32_t V, int32_t W, int32_t Across) {
    if (SetAside[size_t(U)] || SetAside[size_t(V)] || SetAside[size_t(W)] ||
        !(Taken(U) || Taken(V)))
      return;
    IsCorner[size_t(U)] = true;
    if (Across == 0 || SetAside[size_t(Across)])
      Outline.Edges.push_back({U, V, W});
  });
  for (int32_t U = 1; U <= N; ++U)
    if (!IsCorner[size_t(U)] && Taken(U))
      Outline.Uncovered.push_back(U);
  return Outline;
}

// The list's triangles with a corner in Near, after an unused entry 0.
std::vector<TTriangle> TrianglesAt(const std::vector<bool>& Near, const TTriangle* Triangles,
                                   int32_t Count) {
  std::vector<TTriangle> Around(1);
  for (int32_t I = 1; I <= Count; ++I) {
    const TTriangle& T = Triangles[I];
    if (Near[size_t(T.V1)] || Near[size_t(T.V2)] || Near[size_t(T.V3)])
      Around.push_back(T);
  }
  return Around;
}

// A flag for each point 0 .. N, set for those in Ids.
std::vector<bool> PointsIn(const std::vector<int32_t>& Ids, int32_t N) {
  std::vector<bool> In(size_t(N) + 1, false);
  for (int32_t V : Ids)
    In[size_t(V)] = true;
  return In;
}

// Where the list's edges are read from: an index of all of them, or, after a build that set
// faults aside, indexes of the triangles near the faults beside the build's own outline. The
// rest of such a list is a certified triangulation, whose edges near no fault are listed once
// each way and locally Delaunay: they hold no fault, and are open only against the triangles
// dropped at the auxiliary corners, as that outline says. Edges with an end near a fault are
// indexed whole, so both ways give the same answers.
class TListEdges {
public:
  TListEdges(int32_t AN, const TTriangle* ATriangles, int32_t ACount, const TFaultsAside* AFaults)
      : N(AN), Triangles(ATriangles), Count(ACount), Faults(AFaults) {
    if (!Faults)
      All.emplace(N, Triangles, Count);
  }

  std::vector<bool> CornersAtFaults(const std::vector<TIntPoint>& Points) const {
    if (All)
      return ::CornersAtFaults(Points, N, Triangles, Count, *All);
    const std::vector<TTriangle> Around =
        TrianglesAt(PointsIn(Faults->Corners, N), Triangles, Count);
    const int32_t Near = int32_t(Around.size()) - 1;
    return ::CornersAtFaults(Points, N, Around.data(), Near, TEdgeIndex(N, Around.data(), Near));
  }

  // The outline of the triangles with no corner set aside, in the order of an index of all.
  TOutline OutlineOfKept(const std::vector<bool>& SetAside) const {
    if (All)
      return ::OutlineOfKept(*All, N, SetAside, nullptr);
    // Near: the corners of every triangle with one set aside, and those of the faults.
    std::vector<bool> Near = Widened(SetAside, Triangles, Count, 1);
    for (int32_t V : Faults->Corners)
      Near[size_t(V)] = true;
    const std::vector<TTriangle> Around = TrianglesAt(Near, Triangles, Count);
    const int32_t Indexed = int32_t(Around.size()) - 1;
    TOutline Outline = ::OutlineOfKept(TEdgeIndex(N, Around.data(), Indexed), N, SetAside, &Near);
    for (const TOpenEdge& E : Faults->Outline.Edges)
      if (!Near[size_t(E.U)] && !Near[size_t(E.V)])
        Outline.Edges.push_back(E);
    for (int32_t U : Faults->Outline.Uncovered)
      if (!Near[size_t(U)])
        Outline.Uncovered.push_back(U);
    std::sort(Outline.Edges.begin(), Outline.Edges.end(), ByEnds);
    std::sort(Outline.Uncovered.begin(), Outline.Uncovered.end());
    return Outline;
  }

private:
  const int32_t N;
  const TTriangle* const Triangles;
  const int32_t Count;
  const TFaultsAside* const Faults;
  std::optional<TEdgeIndex> All;
};

// The list's triangles with no corner set aside, moved to the front in their order, then the
// triangles that complete them from an exact Delaunay triangulation of the points around the
// gaps; returns the new count, or -1 leaving Triangles as they were. SetAside holds every
// corner at one of the list's faults: what stays is Delaunay among itself, with Outline as its
// outline, and only what the pockets add needs checking.
int32_t CompleteWithout(const std::vector<TIntPoint>& Points, int32_t N,
                        const std::vector<int32_t>& Ring, TTriangle* Triangles, int32_t Count,
                        const std::vector<bool>& SetAside, const TOutline& Outline) {
  const auto Stays = [&](const TTriangle& T) {
    return !SetAside[size_t(T.V1)] && !SetAside[size_t(T.V2)] && !SetAside[size_t(T.V3)];
  };
  // The triangles set aside, with their places, to put back on a failure.
  std::vector<std::pair<int32_t, TTriangle>> Left;
  int32_t Kept = 0;
  for (int32_t I = 1; I <= Count; ++I) {
    if (Stays(Triangles[I]))
      Triangles[++Kept] = Triangles[I];
    else
      Left.emplace_back(I, Triangles[I]);
  }
  if (const auto Pockets = ProvenPockets(Points, N, Ring, Kept, Outline)) {
    std::copy(Pockets->begin(), Pockets->end(), Triangles + Kept + 1);
    return Kept + int32_t(Pockets->size());
  }
  // Back in their places: each kept triangle moves up to where it was, from the last down.
  for (int32_t I = Count; I >= 1; --I) {
    if (!Left.empty() && Left.back().first == I) {
      Triangles[I] = Left.back().second;
      Left.pop_back();
    } else {
      Triangles[I] = Triangles[Kept--];
    }
  }
  return -1;
}

// Mends a list with no certificate: with no fault, as a certified one; else without its faults
// and what lies round them, more widely if that is not enough. Where a fault leaves a
// triangle in the list, no completion of the whole list can be Delaunay, so none is tried.
int32_t MendUncertified(const std::vector<TIntPoint>& Points, int32_t N,
                        const std::vector<int32_t>& Ring, TTriangle* Triangles, int32_t Count,
                        const TFaultsAside* Faults) {
  const TListEdges Edges(N, Triangles, Count, Faults);
  const auto Without = [&](const std::vector<bool>& SetAside) {
    return CompleteWithout(Points, N, Ring, Triangles, Count, SetAside,
                           Edges.OutlineOfKept(SetAside));
  };
  const std::vector<bool> AtFaults = Edges.CornersAtFaults(Points);
  if (std::find(AtFaults.begin(), AtFaults.end(), true) == AtFaults.end())
    return Without(AtFaults);
  int32_t Mended = -1;
  for (int Rings : {2, 8})
    if (Mended < 0)
      Mended = Without(Widened(AtFaults, Triangles, Count, Rings));
  return Mended;
}

// The triangles of Mesh that are not among the built ones.
std::vector<TTriangle> MissingFrom(const THalfEdgeMesh& Mesh, const TTriangle* Triangles,
                                   int32_t Count) {
  const auto Key = [](int32_t A, int32_t B, int32_t C) {
    std::array<int32_t, 3> K{A, B, C};
    std::sort(K.begin(), K.end());
    return K;
  };
  std::set<std::array<int32_t, 3>> Built;
  for (int32_t I = 1; I <= Count; ++I)
    Built.insert(Key(Triangles[I].V1, Triangles[I].V2, Triangles[I].V3));
  std::vector<TTriangle> Missing;
  for (int32_t T = 0; T < Mesh.TriangleCount(); ++T) {
    const TTriangle R = RecordOf(Mesh, T);
    if (!Built.count(Key(R.V1, R.V2, R.V3)))
      Missing.push_back(R);
  }
  return Missing;
}

} // namespace

int32_t MendHull(const std::vector<TIntPoint>& Points, int32_t N, TTriangle* Triangles,
                 int32_t Count, const TOutline* DelaunayOutline, const TFaultsAside* Faults) {
  const std::vector<int32_t> Ring = HullRing(Points, N);
  if (Ring.empty())
    return 0; // all points on one line
  const size_t Expected = 2 * size_t(N) - 2 - Ring.size();

  // Fill the pockets from the points around them. Built triangles proven Delaunay among
  // themselves need checking only where the pockets meet them.
  if (DelaunayOutline) {
    if (const auto Pockets = ProvenPockets(Points, N, Ring, Count, *DelaunayOutline)) {
      std::copy(Pockets->begin(), Pockets->end(), Triangles + Count + 1);
      return Count + int32_t(Pockets->size());
    }
  } else if (const int32_t Mended = MendUncertified(Points, N, Ring, Triangles, Count, Faults);
             Mended >= 0) {
    return Mended;
  }

  // Triangulate all points; keep the built triangles if they belong to that triangulation.
  std::vector<int32_t> All(static_cast<size_t>(N));
  std::iota(All.begin(), All.end(), 1);
  const THalfEdgeMesh Whole = ExactDelaunay(Points, All);
  const int32_t Mended = AppendIfComplete(Points, N, Ring, Triangles, Count,
                                          MissingFrom(Whole, Triangles, Count), Expected);
  if (Mended >= 0)
    return Mended;
  for (int32_t T = 0; T < Whole.TriangleCount(); ++T)
    Triangles[T + 1] = RecordOf(Whole, T);
  return Whole.TriangleCount();
}
