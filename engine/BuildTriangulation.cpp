// The incremental (Bowyer-Watson) build: an auxiliary triangle around all points is split point
// by point, and the triangles touching its corners are dropped at the end. This file holds the
// steps, the plain scan over all triangles, and the build that finds the same triangles through
// its search (search/RemovalSearch.cpp).
#include "engine/BuildState.h"
#include "engine/SecondCore.h"
#include "engine/Triangulation.h"
#include "engine/arith/AuxiliaryCorners.h"
#include "engine/arith/Circumcircle.h"
#include "engine/exact/HullMending.h"
#include "engine/search/BuildMemory.h"
#include "engine/search/EdgeCancellation.h"
#include "engine/search/RemovalSearch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// How many points go in between two reports of a build's progress.
constexpr int32_t ProgressEvery = 1 << 14;

void PlaceAuxiliaryTriangle(TBuildState& Build);
// Settled[J] = 1: the circle of triangle J lies wholly left of the current point, and so of
// every later one (points are inserted by ascending x); the scan never tests it again.
void RemoveOpenTrianglesAround(TTriangulation& Engine, TBuildState& Build,
                               std::vector<uint8_t>& Settled, int32_t I);
void DropAuxiliaryNeighbours(TBuildState& Build);
} // namespace

void TTriangulation::Rebuild() {
  SortAllByX();
  Triangulate();
}

void TTriangulation::Triangulate() {
  if (NextVertex <= 3)
    return;
  const int32_t N = NextVertex - 1;
  int32_t Built = BuildBySearch(N, TSearchRule::Edges, true);
  bool Certified = Built != NoRoom && SearchCounts.EndedCertified;
  const bool FaultsAside = Built != NoRoom && SearchCounts.EndedWithFaultsAside;
  if (Built == NoRoom) {
    // Ties decided by rounding can make the build overlap itself and run away; once it holds
    // more triangles than a triangulation can, what it would end with is replaced anyway, so
    // the points are triangulated exactly, by the same search.
    const TSearchCounts AsTheScan = SearchCounts;
    Built = BuildBySearch(N, TSearchRule::Exact, false);
    Certified = Built != NoRoom;
    SearchCounts = AsTheScan;
    SearchCounts.RebuiltExactly = true;
  }
  // The build can leave out triangles along the hull; complete it with exact checks, which
  // need not repeat what certified the build's own triangles.
  ExactPointsOf(Vertices.get(), N, Memory->ExactPoints);
  TriangleCount =
      MendHull(Memory->ExactPoints, N, Triangles.get(), Built == NoRoom ? 0 : Built,
               Certified ? &BuiltShape.Outline : nullptr, FaultsAside ? &BuiltShape : nullptr);
}

bool TBuildState::FillHole(int32_t I) {
  // The edges left are the hole's boundary: join each to the new point.
  int32_t Boundary = 0;
  for (size_t J = 1; J <= size_t(NEdge); ++J)
    Boundary += End1[J] != 0 && End2[J] != 0;
  if (int64_t(NTri) + Boundary > TriangleRoom)
    return false;
  for (size_t J = 1; J <= size_t(NEdge); ++J) {
    if (End1[J] == 0 || End2[J] == 0)
      continue;
    Triangles[++NTri] = NewTriangle(End1[J], End2[J], I);
  }
  return true;
}

TBuildState::TBuildState(TVertex* AVertices, TTriangle* ATriangles, int32_t ATriangleRoom,
                         int32_t AN, const TMessageHook& AOnFlatTriangle)
    : Vertices(AVertices), Triangles(ATriangles), TriangleRoom(ATriangleRoom),
      OnFlatTriangle(AOnFlatTriangle), N(AN),
      // Each removed triangle gives three edges, and at most every live triangle is removed.
      End1(new int32_t[3 * size_t(ATriangleRoom) + 1]),
      End2(new int32_t[3 * size_t(ATriangleRoom) + 1]) {}

int32_t TTriangulation::BuildTriangulation(int32_t N) {
  return BuildBySearch(N, TSearchRule::Edges, false);
}

int32_t TTriangulation::BuildTriangulationByIndex(int32_t N) {
  return BuildBySearch(N, TSearchRule::IndexOnly, false);
}

int32_t TTriangulation::BuildTriangulationExactly(int32_t N) {
  return BuildBySearch(N, TSearchRule::Exact, false);
}

int32_t TTriangulation::BuildBySearch(int32_t N, TSearchRule Rule, bool WhileATriangulation) {
  // The search finds the triangles the scan would remove without visiting them all.
  TBuildState Build(Vertices.get(), Triangles.get(), TriangleRoom, N, OnFlatTriangle);
  PlaceAuxiliaryTriangle(Build);
  TRemovalSearch Search(Build, Rule, N >= SecondThreadFrom && SecondCoreHelps(), *Memory);
  int32_t Result = 0;
  for (int32_t I = 1; I <= N && Result != NoRoom; ++I) {
    if (!Search.Insert(I))
      Result = NoRoom;
    // A triangulation of I points and the auxiliary corners has 2I + 1 triangles; a build that
    // holds twice as many has run away.
    if (Search.IsLost() || (WhileATriangulation && Search.LiveCount() > 2 * (2 * int64_t(I) + 1)))
      Result = NoRoom;
    if (I % ProgressEvery == 0 && OnBuildProgress)
      OnBuildProgress(I, N);
  }
  Search.Finish();
  SearchCounts = Search.Counts();
  if (Result == NoRoom)
    return NoRoom;
  BuiltShape = {};
  if (SearchCounts.EndedCertified || SearchCounts.EndedWithFaultsAside)
    BuiltShape = Search.DropAuxiliaryTriangles();
  else
    DropAuxiliaryNeighbours(Build);
  return Build.NTri;
}

int32_t TTriangulation::BuildTriangulationByScan(int32_t N) {
  TBuildState Build(Vertices.get(), Triangles.get(), TriangleRoom, N, OnFlatTriangle);
  PlaceAuxiliaryTriangle(Build);
  std::vector<uint8_t> Settled(size_t(TriangleRoom) + 1, 0); // new triangles are open
  for (int32_t I = 1; I <= N; ++I) {
    RemoveOpenTrianglesAround(*this, Build, Settled, I);
    CancelSharedEdges(Build.End1.get(), Build.End2.get(), Build.NEdge);
    const int32_t From = Build.NTri + 1;
    if (!Build.FillHole(I))
      return NoRoom;
    std::fill(Settled.begin() + From, Settled.begin() + Build.NTri + 1, 0);
  }
  DropAuxiliaryNeighbours(Build);
  return Build.NTri;
}

namespace {

void PlaceAuxiliaryTriangle(TBuildState& Build) {
  const int32_t N = Build.N;
  TVertex* Vertices = Build.Vertices;
  TTriangle* Triangles = Build.Triangles;
  double XMin = Vertices[1].X, XMax = XMin;
  double YMin = Vertices[1].Y, YMax = YMin;
  for (int32_t I = 2; I <= N; ++I) {
    if (Vertices[I].X < XMin)
      XMin = Vertices[I].X;
    if (Vertices[I].X > XMax)
      XMax = Vertices[I].X;
    if (Vertices[I].Y < YMin)
      YMin = Vertices[I].Y;
    if (Vertices[I].Y > YMax)
      YMax = Vertices[I].Y;
  }
  Build.Low = {XMin, YMin};
  Build.High = {XMax, YMax};
  const std::array<TVertex, 3> Corners = AuxiliaryCorners(XMin, XMax, YMin, YMax);
  std::copy(Corners.begin(), Corners.end(), &Vertices[N + 1]);

  Triangles[1] = NewTriangle(N + 1, N + 2, N + 3);
  Build.NTri = 1;
}

void RemoveOpenTrianglesAround(TTriangulation& Engine, TBuildState& Build,
                               std::vector<uint8_t>& Settled, int32_t I) {
  const TVertex* Vertices = Build.Vertices;
  const TVertex P = Vertices[I];
  Build.NEdge = 0;
  int32_t J = 0;
  do {
    ++J;
    if (Settled[size_t(J)] == 1)
      continue;
    TTriangle& T = Build.Triangles[J];
    const TVertex A = Vertices[T.V1], B = Vertices[T.V2], C = Vertices[T.V3];
    const bool Inside =
        Engine.InCircum(P.X, P.Y, A.X, A.Y, B.X, B.Y, C.X, C.Y, Build.XC, Build.YC, Build.R, J);
    if (LiesLeftOf(Build.XC, Build.R, P.X)) {
      Settled[size_t(J)] = 1;
    } else if (Inside) {
      // The triangle moved into slot J is scanned next.
      Build.CollectEdgesOf(T);
      Settled[size_t(J)] = Settled[size_t(Build.NTri)];
      Build.FillSlotWithLast(J);
      --J;
    }
  } while (Build.NTri > J);
}

void DropAuxiliaryNeighbours(TBuildState& Build) {
  TTriangle* Triangles = Build.Triangles;
  int32_t I = 0;
  do {
    ++I;
    if (Build.HasAuxiliaryCorner(Triangles[I])) {
      const TTriangle& Last = Triangles[Build.NTri];
      Triangles[I].V1 = Last.V1;
      Triangles[I].V2 = Last.V2;
      Triangles[I].V3 = Last.V3;
      --I;
      --Build.NTri;
    }
  } while (Build.NTri > I);
}

} // namespace
