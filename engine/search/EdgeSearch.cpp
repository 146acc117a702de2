// Neighbours kept through the replay's removals and moves, the walk to a point's triangle, and
// the exact certification of new triangles and of the whole triangulation.
#include "engine/search/EdgeSearch.h"

#include "engine/search/CircleErrorBound.h"
#include "engine/search/CircleIndex.h"
#include "engine/search/FilteredPredicates.h"

#include <algorithm>
#include <cmath>

namespace {

// A triangle whose circle test may stray by more than this share of the points' size squared
// is tested directly for every point instead of being reached through its neighbours.
constexpr double ExceptionalShare = 1e-6;

// A walk longer than this gives up; the point is then found by testing every triangle.
constexpr int32_t MaxWalkSteps = 1 << 20;

// The corner of T that is neither U nor V.
int32_t CornerOtherThan(const TTriangle& T, int32_t U, int32_t V) {
  return T.V1 != U && T.V1 != V ? T.V1 : T.V2 != U && T.V2 != V ? T.V2 : T.V3;
}

int32_t CornerOf(const TTriangle& T, int32_t K) {
  return K == 0 ? T.V1 : K == 1 ? T.V2 : T.V3;
}

} // namespace

TEdgeSearch::TEdgeSearch(TBuildState& Build) : Build(Build) {
  const TVertex* Aux = Build.Vertices + Build.N;
  AuxSpan = Aux[3].X - Aux[1].X;
  Exceptional = ExceptionalShare * (AuxSpan / 4) * (AuxSpan / 4);
  // Bands about as high as the points are apart, so that the last point of a band lies near
  // the next one.
  double YMax = YMin = Build.Vertices[1].Y;
  for (int32_t I = 2; I <= Build.N; ++I) {
    YMin = std::min(YMin, Build.Vertices[I].Y);
    YMax = std::max(YMax, Build.Vertices[I].Y);
  }
  const int32_t Bands = HeightBandsFor(Build.N);
  BandHeight = std::max((YMax - YMin) / Bands, MinBandHeight);
  Hint.assign(size_t(Bands), Build.N + 1);
  TriangleAt.assign(size_t(Build.N) + 4, 1);
  StartSlot.assign(size_t(Build.N) + 4, 0);
  StartOf.assign(size_t(Build.N) + 4, 0);
  Grow();
  std::fill_n(Neighbour.begin() + 3, 3, NoNeighbour);
  IsExceptional[1] = 0;
}

void TEdgeSearch::Grow() {
  // Room at once for the 2N + 1 triangles points in general position give; more only for many
  // points on one circle.
  if (VisitedBy.size() >= size_t(Build.NTri) + 1)
    return;
  const size_t Size = std::max(GrownSlotRecordSize(Build.NTri, Build.TriangleRoom),
                               std::min(2 * size_t(Build.N) + 2, size_t(Build.TriangleRoom) + 1));
  Neighbour.resize(3 * Size);
  IsExceptional.resize(Size);
  VisitedBy.resize(Size);
  DoomedBy.resize(Size);
}

int32_t TEdgeSearch::BandOf(double Y) const {
  const double Band = std::floor((Y - YMin) / BandHeight);
  return Band <= 0 ? 0 : Band >= double(Hint.size() - 1) ? int32_t(Hint.size() - 1) : int32_t(Band);
}

int32_t& TEdgeSearch::NeighbourEntry(int32_t Slot, int32_t Of) {
  int32_t* Entries = &Neighbour[3 * size_t(Slot)];
  return Entries[0] == Of ? Entries[0] : Entries[1] == Of ? Entries[1] : Entries[2];
}

int32_t TEdgeSearch::Locate(int32_t I) {
  // Triangles turn clockwise in mathematical axes; P lies beyond an edge it sees turning
  // counter-clockwise.
  const TVertex P = Build.Vertices[I];
  int32_t Slot = TriangleAt[size_t(Hint[size_t(BandOf(P.Y))])];
  for (int32_t Step = 0; Step < MaxWalkSteps; ++Step) {
    const TTriangle& T = Build.Triangles[Slot];
    int32_t Across = -1;
    for (int32_t K = 0; K < 3 && Across < 0; ++K) {
      const TSign Side =
          Orientation(Build.Vertices[CornerOf(T, K)], Build.Vertices[CornerOf(T, (K + 1) % 3)], P);
      if (Side == TSign::Unknown)
        return 0;
      if (Side == TSign::Positive)
        Across = K;
    }
    if (Across < 0)
      return Slot;
    Slot = Neighbour[3 * size_t(Slot) + Across];
    if (Slot <= 0)
      return 0; // beyond the auxiliary triangle
  }
  return 0;
}

void TEdgeSearch::MarkDoomed(const std::vector<int32_t>& Doomed, int32_t I) {
  for (int32_t Slot : Doomed)
    DoomedBy[Slot] = I;
}

void TEdgeSearch::BeforeRemoval(int32_t Slot, int32_t FirstEdge) {
  // Each edge's far side: the auxiliary boundary, another removed triangle (the edge cancels),
  // or a triangle that stays, which will face the new triangle made from this entry.
  if (Beyond.size() < size_t(FirstEdge) + 3)
    Beyond.resize(2 * (size_t(FirstEdge) + 3));
  const int32_t I = DoomedBy[Slot];
  for (int32_t K = 0; K < 3; ++K) {
    const int32_t Next = Neighbour[3 * size_t(Slot) + K];
    int32_t& Far = Beyond[size_t(FirstEdge) + K];
    if (Next == NoNeighbour)
      Far = NoNeighbour;
    else if (Next == Removed)
      Far = InsideHole;
    else if (DoomedBy[Next] == I) {
      NeighbourEntry(Next, Slot) = Removed;
      Far = InsideHole;
    } else {
      NeighbourEntry(Next, Slot) = -(FirstEdge + K);
      Far = Next;
    }
  }
  ForgetExceptional(Slot);
}

void TEdgeSearch::AfterMove(int32_t From, int32_t To) {
  for (int32_t K = 0; K < 3; ++K) {
    const int32_t Next = Neighbour[3 * size_t(From) + K];
    Neighbour[3 * size_t(To) + K] = Next;
    if (Next > 0)
      NeighbourEntry(Next, From) = To;
    else if (Next != NoNeighbour && Next != Removed)
      Beyond[size_t(-Next)] = To; // an entry of the edge buffer faces the moved triangle
  }
  for (int32_t Corner : {Build.Triangles[To].V1, Build.Triangles[To].V2, Build.Triangles[To].V3})
    if (TriangleAt[size_t(Corner)] == From)
      TriangleAt[size_t(Corner)] = To;
  DoomedBy[To] = DoomedBy[From];
  IsExceptional[To] = IsExceptional[From];
  if (IsExceptional[To])
    *std::find(ExceptionalSlots.begin(), ExceptionalSlots.end(), From) = To;
}

void TEdgeSearch::ForgetExceptional(int32_t Slot) {
  if (!IsExceptional[Slot])
    return;
  IsExceptional[Slot] = 0;
  auto At = std::find(ExceptionalSlots.begin(), ExceptionalSlots.end(), Slot);
  *At = ExceptionalSlots.back();
  ExceptionalSlots.pop_back();
}

void TEdgeSearch::Classify(int32_t Slot, const TCircle& Circle) {
  const TTriangle& T = Build.Triangles[Slot];
  const double Stray = CircleTestErrorBound(Build.Vertices[T.V1], Build.Vertices[T.V2],
                                            Build.Vertices[T.V3], Circle, AuxSpan);
  IsExceptional[Slot] = Stray >= Exceptional;
  if (IsExceptional[Slot])
    ExceptionalSlots.push_back(Slot);
  else
    Delta = std::max(Delta, Stray);
}

void TEdgeSearch::LinkNewTriangles(int32_t I, int32_t From, const std::vector<TCircle>& Circles) {
  Grow();
  Certified = LinkAndCertify(I, From, Circles);
  if (!Certified)
    return;
  for (int32_t Slot = From; Slot <= Build.NTri; ++Slot)
    NoteCorners(Slot);
  Hint[size_t(BandOf(Build.Vertices[I].Y))] = I;
}

void TEdgeSearch::NoteCorners(int32_t Slot) {
  const TTriangle& T = Build.Triangles[Slot];
  for (int32_t Corner : {T.V1, T.V2, T.V3})
    TriangleAt[size_t(Corner)] = Slot;
}

void TEdgeSearch::CancelInsideEdges() {
  for (int32_t E = 1; E <= Build.NEdge; ++E)
    if (Beyond[size_t(E)] == InsideHole)
      Build.End1[E] = Build.End2[E] = 0;
}

bool TEdgeSearch::LinkAndCertify(int32_t I, int32_t From, const std::vector<TCircle>& Circles) {
  // Each remaining entry of the edge buffer made the next new triangle (End1, End2, I), facing
  // the triangle that stays beyond it.
  int32_t Slot = From;
  for (int32_t E = 1; E <= Build.NEdge; ++E) {
    if (Beyond[size_t(E)] == InsideHole)
      continue;
    const int32_t Far = Beyond[size_t(E)];
    Neighbour[3 * size_t(Slot)] = Far;
    if (Far != NoNeighbour)
      NeighbourEntry(Far, -E) = Slot;
    if (StartOf[Build.End1[E]] == I)
      return false; // the hole's boundary passes a corner twice
    StartOf[Build.End1[E]] = I;
    StartSlot[Build.End1[E]] = Slot;
    ++Slot;
  }
  if (From > Build.NTri)
    return true; // nothing removed, nothing made
  // Around the new point: (A, B, I) meets (B, C, I) across B->I; the ring must close once.
  for (Slot = From; Slot <= Build.NTri; ++Slot) {
    const int32_t B = Build.Triangles[Slot].V2;
    if (StartOf[B] != I)
      return false;
    Neighbour[3 * size_t(Slot) + 1] = StartSlot[B];
    Neighbour[3 * size_t(StartSlot[B]) + 2] = Slot;
  }
  int32_t Ring = 1;
  for (Slot = Neighbour[3 * size_t(From) + 1]; Slot != From && Ring <= Build.NTri - From; ++Ring)
    Slot = Neighbour[3 * size_t(Slot) + 1];
  if (Slot != From || Ring != Build.NTri - From + 1)
    return false;
  for (Slot = From; Slot <= Build.NTri; ++Slot) {
    if (!CertifyNewTriangle(Slot, I))
      return false;
    Classify(Slot, Circles[size_t(Slot - From)]);
  }
  return true;
}

bool TEdgeSearch::CertifyNewTriangle(int32_t Slot, int32_t I) {
  // Turning the build's way, and no corner of a neighbour strictly inside its circle (ties
  // allowed); the far neighbour, and the next new triangle round the point.
  const TTriangle& T = Build.Triangles[Slot];
  const TVertex &A = Build.Vertices[T.V1], &B = Build.Vertices[T.V2], &P = Build.Vertices[I];
  if (Orientation(A, B, P) != TSign::Negative)
    return false;
  const int32_t Far = Neighbour[3 * size_t(Slot)];
  const int32_t Next = Neighbour[3 * size_t(Slot) + 1];
  for (int32_t Opposite :
       {Far == NoNeighbour ? 0 : CornerOtherThan(Build.Triangles[Far], T.V1, T.V2),
        Build.Triangles[Next].V2}) {
    if (Opposite == 0)
      continue;
    const TSign Side = InCircle(A, B, P, Build.Vertices[Opposite]);
    if (Side == TSign::Negative || Side == TSign::Unknown)
      return false;
  }
  return true;
}

bool TEdgeSearch::CertifyAll(int32_t From, const std::vector<TCircle>& Circles) {
  Grow();
  if (!RelinkAll() || !CertifyEdges())
    return false;
  // Which triangles are exceptional, and how far the others may stray, from their circles; the
  // triangles made for point I are first tested with their unrooted squared radius.
  ExceptionalSlots.clear();
  Delta = 0;
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    NoteCorners(Slot);
    const TTriangle& T = Build.Triangles[Slot];
    const bool Fresh = Slot >= From;
    Classify(Slot, Fresh ? Circles[size_t(Slot - From)]
                         : TCircle{T.CentreX, T.CentreY, T.Radius, CachedRSqr(T.Radius)});
  }
  Certified = true;
  return true;
}

bool TEdgeSearch::RelinkAll() {
  // Directed edges grouped by their first corner; each must meet its reverse once, or lie on
  // the auxiliary triangle's boundary.
  const int32_t Corners = Build.N + 3;
  std::vector<int32_t> First(size_t(Corners) + 2, 0);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
    for (int32_t K = 0; K < 3; ++K)
      ++First[size_t(CornerOf(Build.Triangles[Slot], K)) + 1];
  for (size_t V = 1; V < First.size(); ++V)
    First[V] += First[V - 1];
  std::vector<int32_t> EdgeAt(size_t(3) * Build.NTri);
  std::vector<int32_t> Fill(First.begin(), First.end() - 1);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
    for (int32_t K = 0; K < 3; ++K)
      EdgeAt[size_t(Fill[size_t(CornerOf(Build.Triangles[Slot], K))]++)] = 3 * Slot + K;
  const auto EndOf = [this](int32_t Edge) {
    return CornerOf(Build.Triangles[Edge / 3], (Edge % 3 + 1) % 3);
  };
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
    for (int32_t K = 0; K < 3; ++K) {
      const int32_t U = CornerOf(Build.Triangles[Slot], K), V = EndOf(3 * Slot + K);
      int32_t Same = 0, Reverses = 0, Reverse = NoNeighbour;
      for (int32_t At = First[size_t(U)]; At < First[size_t(U) + 1]; ++At)
        Same += EndOf(EdgeAt[size_t(At)]) == V;
      for (int32_t At = First[size_t(V)]; At < First[size_t(V) + 1]; ++At)
        if (EndOf(EdgeAt[size_t(At)]) == U) {
          Reverse = EdgeAt[size_t(At)] / 3;
          ++Reverses;
        }
      const bool OnBoundary = U > Build.N && V > Build.N;
      if (Same != 1 || Reverses > 1 || (Reverses == 0 && !OnBoundary))
        return false;
      Neighbour[3 * size_t(Slot) + K] = Reverse;
    }
  return true;
}

bool TEdgeSearch::CertifyEdges() const {
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    const TTriangle& T = Build.Triangles[Slot];
    const TVertex &A = Build.Vertices[T.V1], &B = Build.Vertices[T.V2], &C = Build.Vertices[T.V3];
    if (T.CircleKnown != 1 || Orientation(A, B, C) != TSign::Negative)
      return false;
    for (int32_t K = 0; K < 3; ++K) {
      const int32_t Next = Neighbour[3 * size_t(Slot) + K];
      if (Next < Slot)
        continue; // checked from the other side, or on the boundary
      const int32_t Opposite =
          CornerOtherThan(Build.Triangles[Next], CornerOf(T, K), CornerOf(T, (K + 1) % 3));
      const TSign Side = InCircle(A, B, C, Build.Vertices[Opposite]);
      if (Side == TSign::Negative || Side == TSign::Unknown)
        return false;
    }
  }
  return true;
}
