// The complete-triangulation check. Triangles that all turn the same way, with every edge
// shared by at most one triangle per direction and an unshared boundary equal to the hull, cover
// the hull exactly once; with every edge locally Delaunay the whole is Delaunay.
#include "engine/exact/TriangulationCheck.h"

#include "engine/EdgeKeys.h"

#include <algorithm>
#include <numeric>

std::vector<TIntPoint> ExactPointsOf(const TVertex* Vertices, int32_t N) {
  std::vector<TIntPoint> Points;
  ExactPointsOf(Vertices, N, Points);
  return Points;
}

void ExactPointsOf(const TVertex* Vertices, int32_t N, std::vector<TIntPoint>& Points) {
  Points.assign(size_t(N) + 1, TIntPoint{0, 0});
  for (int32_t I = 1; I <= N; ++I)
    Points[size_t(I)] = {int32_t(Vertices[I].X), int32_t(Vertices[I].Y)};
}

namespace {

// Lexicographic order of the points' ids.
struct TLexicographic {
  const std::vector<TIntPoint>& Points;
  bool operator()(int32_t A, int32_t B) const {
    const TIntPoint &PA = Points[size_t(A)], &PB = Points[size_t(B)];
    return PA.X < PB.X || (PA.X == PB.X && PA.Y < PB.Y);
  }
};

// Of distinct points in order of x, in lexicographic order, those that can lie on the hull: all
// of the first and the last column, which can form a vertical hull edge, and of every other
// column its lowest and highest points; a point between those two lies inside the hull. The
// chains then pass over far fewer, and only the outermost columns need sorting by y.
std::vector<int32_t> ColumnEnds(const std::vector<TIntPoint>& Points, std::vector<int32_t> Ids) {
  const TLexicographic Before{Points};
  std::vector<int32_t> Ends;
  for (auto Run = Ids.begin(); Run != Ids.end();) {
    const int32_t X = Points[size_t(*Run)].X;
    const auto RunEnd =
        std::find_if(Run, Ids.end(), [&](int32_t V) { return Points[size_t(V)].X != X; });
    if (Run == Ids.begin() || RunEnd == Ids.end()) {
      std::sort(Run, RunEnd, Before);
      Ends.insert(Ends.end(), Run, RunEnd);
    } else {
      const auto [Lowest, Highest] = std::minmax_element(Run, RunEnd, Before);
      Ends.push_back(*Lowest);
      if (Highest != Lowest)
        Ends.push_back(*Highest);
    }
    Run = RunEnd;
  }
  return Ends;
}

} // namespace

std::vector<int32_t> HullRing(const std::vector<TIntPoint>& Points, int32_t N) {
  // After a rebuild the points are sorted by x already; others are sorted here.
  std::vector<int32_t> Ids(static_cast<size_t>(N));
  std::iota(Ids.begin(), Ids.end(), 1);
  const bool SortedByX = std::is_sorted(Ids.begin(), Ids.end(), [&Points](int32_t A, int32_t B) {
    return Points[size_t(A)].X < Points[size_t(B)].X;
  });
  if (!SortedByX)
    std::sort(Ids.begin(), Ids.end(), TLexicographic{Points});
  const std::vector<int32_t> Ends = ColumnEnds(Points, std::move(Ids));
  // Monotone chains that keep points on an edge: only strict right turns are removed.
  std::vector<int32_t> Ring;
  const auto AddChain = [&](auto Begin, auto End) {
    const size_t Base = Ring.size();
    for (auto It = Begin; It != End; ++It) {
      while (Ring.size() >= Base + 2 &&
             Orient(Points[size_t(Ring[Ring.size() - 2])], Points[size_t(Ring.back())],
                    Points[size_t(*It)]) < 0)
        Ring.pop_back();
      Ring.push_back(*It);
    }
    Ring.pop_back(); // the chain's last point starts the other chain
  };
  AddChain(Ends.begin(), Ends.end());
  AddChain(Ends.rbegin(), Ends.rend());
  // All points on one line: both chains run through every point (points on one line are all
  // column ends: one column, or one point in each).
  if (Ring.size() == 2 * Ends.size() - 2)
    return {};
  return Ring;
}

TEdgeIndex::TEdgeIndex(int32_t N, const TTriangle* Triangles, int32_t Count)
    : Start(size_t(N) + 2, 0), Edges(3 * size_t(Count)), RepeatsFrom(size_t(N) + 1, false) {
  const auto ForEachCornerEdge = [&](auto Visit) {
    for (int32_t I = 1; I <= Count; ++I) {
      const TTriangle& T = Triangles[I];
      Visit(T.V1, T.V2, T.V3);
      Visit(T.V2, T.V3, T.V1);
      Visit(T.V3, T.V1, T.V2);
    }
  };
  ForEachCornerEdge([&](int32_t U, int32_t, int32_t) { ++Start[size_t(U + 1)]; });
  std::partial_sum(Start.begin(), Start.end(), Start.begin());
  std::vector<int32_t> Fill(Start.begin(), Start.end() - 1);
  ForEachCornerEdge([&](int32_t U, int32_t V, int32_t W) {
    Edges[size_t(Fill[size_t(U)]++)] = {V, W, 0};
  });
  // Each vertex's edges sorted by target, so that repeats sit together and lookups can bisect;
  // each pair of ends is then matched from its higher end, whose lower one was sorted just
  // before and is still near in the cache.
  const auto ByTarget = [](const TEntry& A, const TEntry& B) {
    return A.Target < B.Target || (A.Target == B.Target && A.Opposite < B.Opposite);
  };
  for (int32_t U = 1; U <= N; ++U) {
    const auto First = Edges.begin() + Start[size_t(U)],
               Last = Edges.begin() + Start[size_t(U + 1)];
    std::sort(First, Last, ByTarget);
    for (auto E = First; E != Last; ++E)
      if (E != First && E->Target == (E - 1)->Target)
        RepeatsFrom[size_t(U)] = EdgeListedTwice = true;
    MatchWithLowerEnds(U);
  }
}

int32_t TEdgeIndex::FindEdge(int32_t U, int32_t V) const {
  const auto First = Edges.begin() + Start[size_t(U)], Last = Edges.begin() + Start[size_t(U + 1)];
  const auto Found =
      std::lower_bound(First, Last, V, [](const TEntry& E, int32_t To) { return E.Target < To; });
  return Found != Last && Found->Target == V ? int32_t(Found - Edges.begin()) : -1;
}

void TEdgeIndex::MatchWithLowerEnds(int32_t U) {
  // Every edge U->V (a run of them, when listed twice) takes the first reverse's opposite
  // corner, and every reverse the first U->V's. Edges with no reverse keep 0. U's edges to
  // lower ends come first.
  const int32_t End = Start[size_t(U + 1)];
  for (int32_t K = Start[size_t(U)]; K < End && Edges[size_t(K)].Target <= U; ++K) {
    const int32_t V = Edges[size_t(K)].Target;
    if (K > Start[size_t(U)] && Edges[size_t(K - 1)].Target == V)
      continue; // matched with the first of its run
    const int32_t Reverse = FindEdge(V, U);
    if (Reverse < 0)
      continue;
    const int32_t Mine = Edges[size_t(K)].Opposite, Theirs = Edges[size_t(Reverse)].Opposite;
    for (int32_t E = K; E < End && Edges[size_t(E)].Target == V; ++E)
      Edges[size_t(E)].Across = Theirs;
    for (int32_t E = Reverse; E < Start[size_t(V + 1)] && Edges[size_t(E)].Target == U; ++E)
      Edges[size_t(E)].Across = Mine;
  }
}

namespace {

// Answers whether V follows U on the hull ring; an unshared edge U->V runs against the ring.
class TRingSteps {
public:
  explicit TRingSteps(const std::vector<int32_t>& Ring) {
    for (size_t I = 0; I < Ring.size(); ++I)
      Next.emplace_back(Ring[I], Ring[(I + 1) % Ring.size()]);
    std::sort(Next.begin(), Next.end());
  }
  bool Follows(int32_t V, int32_t U) const {
    return std::binary_search(Next.begin(), Next.end(), std::make_pair(V, U));
  }

private:
  std::vector<std::pair<int32_t, int32_t>> Next; // (point, its successor on the ring)
};

// Euler's formula for a triangulation of N points, Hull of them on the boundary.
bool HasTriangulationCount(size_t Count, int32_t N, size_t Hull) {
  return int64_t(Count) == 2 * int64_t(N) - 2 - int64_t(Hull);
}

// True when T's corners are points 1 .. N turning counter-clockwise on the screen.
bool TurnsTheBuildsWay(const std::vector<TIntPoint>& Points, int32_t N, const TTriangle& T) {
  for (int32_t V : {T.V1, T.V2, T.V3})
    if (V < 1 || V > N)
      return false;
  return Orient(Points[size_t(T.V1)], Points[size_t(T.V2)], Points[size_t(T.V3)]) < 0;
}

// Edge U->V (opposite corner W) and the triangle across it, with opposite corner Across, meet
// the Delaunay condition; (V, U, W) turns counter-clockwise in mathematical axes.
bool IsLocallyDelaunay(const std::vector<TIntPoint>& Points, int32_t U, int32_t V, int32_t W,
                       int32_t Across) {
  return InCircle(Points[size_t(V)], Points[size_t(U)], Points[size_t(W)],
                  Points[size_t(Across)]) <= 0;
}

} // namespace

bool IsCompleteDelaunay(const std::vector<TIntPoint>& Points, int32_t N,
                        const std::vector<int32_t>& Ring, const TTriangle* Triangles,
                        int32_t Count) {
  if (Ring.empty())
    return Count == 0;
  if (!HasTriangulationCount(size_t(Count), N, Ring.size()))
    return false;
  for (int32_t I = 1; I <= Count; ++I)
    if (!TurnsTheBuildsWay(Points, N, Triangles[I]))
      return false;
  const TEdgeIndex Edges(N, Triangles, Count);
  if (Edges.HasEdgeListedTwice())
    return false;
  for (int32_t U = 1; U <= N; ++U)
    if (!Edges.IsCorner(U))
      return false;

  // The unshared edges must run around the hull, against the ring's direction.
  const TRingSteps Steps(Ring);
  bool Sound = true;
  size_t Unshared = 0;
  Edges.ForEachEdge([&](int32_t U, int32_t V, int32_t W, int32_t Across) {
    if (Across == 0) {
      ++Unshared;
      Sound = Sound && Steps.Follows(V, U);
    } else if (U < V) {
      Sound = Sound && IsLocallyDelaunay(Points, U, V, W, Across);
    }
  });
  return Sound && Unshared == Ring.size();
}

std::vector<bool> CornersAtFaults(const std::vector<TIntPoint>& Points, int32_t N,
                                  const TTriangle* Triangles, int32_t Count,
                                  const TEdgeIndex& Edges) {
  std::vector<bool> AtFault(size_t(N) + 1, false);
  const auto Mark = [&](std::initializer_list<int32_t> Corners) {
    for (int32_t V : Corners)
      if (V >= 1 && V <= N)
        AtFault[size_t(V)] = true;
  };
  for (int32_t I = 1; I <= Count; ++I)
    if (!TurnsTheBuildsWay(Points, N, Triangles[I]))
      Mark({Triangles[I].V1, Triangles[I].V2, Triangles[I].V3});
  // Each vertex's edges come sorted by their other end, so an edge listed twice comes twice in
  // a row.
  int32_t LastU = 0, LastV = 0, LastW = 0;
  Edges.ForEachEdge([&](int32_t U, int32_t V, int32_t W, int32_t Across) {
    if (U == LastU && V == LastV)
      Mark({U, V, W, LastW});
    LastU = U, LastV = V, LastW = W;
    // An edge listed once each way is tested from its lower end alone: from either end the
    // test takes the same four points, in an order that gives the same sign.
    const bool TestedHere =
        U < V || Edges.HasEdgeListedTwiceFrom(U) || Edges.HasEdgeListedTwiceFrom(V);
    if (Across != 0 && TestedHere && !IsLocallyDelaunay(Points, U, V, W, Across))
      Mark({U, V, W, Across});
  });
  return AtFault;
}

TOutline OutlineOf(const TEdgeIndex& Edges, int32_t N) {
  TOutline Outline;
  Edges.ForEachEdge([&](int32_t U, int32_t V, int32_t W, int32_t Across) {
    if (Across == 0)
      Outline.Edges.push_back({U, V, W});
  });
  for (int32_t U = 1; U <= N; ++U)
    if (!Edges.IsCorner(U))
      Outline.Uncovered.push_back(U);
  return Outline;
}

TEdgeLookup::TEdgeLookup(const std::vector<TOpenEdge>& Edges) {
  while ((size_t(1) << Bits) < 2 * Edges.size())
    ++Bits;
  Table.assign(size_t(1) << Bits, TEntry{0, 0});
  for (const TOpenEdge& E : Edges) {
    TEntry& Entry = Table[CellOf(EdgeKeyOf(E.U, E.V))];
    if (Entry.W != 0)
      Unique = false;
    else
      Entry = {EdgeKeyOf(E.U, E.V), E.W};
  }
}

size_t TEdgeLookup::CellOf(uint64_t Ends) const {
  const size_t Mask = Table.size() - 1;
  size_t At = FirstCellOf(Ends, Bits);
  while (Table[At].W != 0 && Table[At].Ends != Ends)
    At = (At + 1) & Mask;
  return At;
}

int32_t TEdgeLookup::Opposite(int32_t U, int32_t V) const {
  return Table[CellOf(EdgeKeyOf(U, V))].W;
}

// With every edge of the built triangles, the added ones and the hull ring paired once with its
// reverse or lying on the hull against the ring, and every triangle turning the same way, each
// point of the hull is covered exactly once (the edges' sum is the ring): so no added triangle
// can overlap a built one, and the built triangles' inner edges need not be looked at.
bool CompletesDelaunay(const std::vector<TIntPoint>& Points, int32_t N,
                       const std::vector<int32_t>& Ring, int32_t BuiltCount, const TOutline& Built,
                       const std::vector<TTriangle>& Extra) {
  if (Ring.empty())
    return BuiltCount == 0 && Extra.empty();
  if (!HasTriangulationCount(size_t(BuiltCount) + Extra.size(), N, Ring.size()))
    return false;
  // The added triangles' edges, each once, none also an outline edge.
  std::vector<TOpenEdge> AddedEdges;
  std::vector<bool> IsCorner(size_t(N) + 1, false);
  for (const TTriangle& T : Extra) {
    if (!TurnsTheBuildsWay(Points, N, T))
      return false;
    AddedEdges.insert(AddedEdges.end(),
                      {{T.V1, T.V2, T.V3}, {T.V2, T.V3, T.V1}, {T.V3, T.V1, T.V2}});
    IsCorner[size_t(T.V1)] = IsCorner[size_t(T.V2)] = IsCorner[size_t(T.V3)] = true;
  }
  const TEdgeLookup Added(AddedEdges), Outline(Built.Edges);
  if (!Added.IsUnique())
    return false;
  for (const TOpenEdge& E : AddedEdges)
    if (Outline.Opposite(E.U, E.V) != 0)
      return false;
  for (int32_t U : Built.Uncovered)
    if (!IsCorner[size_t(U)])
      return false;

  // What remains are the edges along the outline and those of the added triangles.
  const TRingSteps Steps(Ring);
  size_t Unshared = 0;
  const auto Meets = [&](int32_t U, int32_t V, int32_t W, int32_t Across) {
    if (Across != 0)
      return IsLocallyDelaunay(Points, U, V, W, Across);
    ++Unshared;
    return Steps.Follows(V, U);
  };
  for (const TOpenEdge& E : Built.Edges)
    if (!Meets(E.U, E.V, E.W, Added.Opposite(E.V, E.U)))
      return false;
  for (const TOpenEdge& E : AddedEdges) {
    if (Outline.Opposite(E.V, E.U) != 0)
      continue; // checked from the built side
    const int32_t Across = Added.Opposite(E.V, E.U);
    if ((Across == 0 || E.U < E.V) && !Meets(E.U, E.V, E.W, Across))
      return false;
  }
  return Unshared == Ring.size();
}
