// The search's own removals and new triangles, by id, with their neighbours; the walk to a
// point's triangle; and the exact certification of new triangles and of the whole triangulation.
#include "engine/search/EdgeSearch.h"

#include "engine/exact/ExactPredicates.h"
#include "engine/search/CircleIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

// A triangle whose circle test may stray by more than this share of the points' size squared
// (or than any of the class may) is tested directly for every point instead of being reached
// through its neighbours, so that the search's reach stays that small.
constexpr double ExceptionalShare = 1e-6;

// A walk longer than this gives up; the point is then found by testing every triangle.
constexpr int32_t MaxWalkSteps = 1 << 20;

// The points' size: the auxiliary triangle is four sizes wide.
double SizeOfPoints(const TBuildState& Build) {
  return (Build.Vertices[Build.N + 3].X - Build.Vertices[Build.N + 1].X) / 4;
}

// Of the points (whose box gives it) and the auxiliary corners.
double LargestCoordinate(const TBuildState& Build) {
  double Largest = std::max({std::fabs(Build.Low.X), std::fabs(Build.Low.Y),
                             std::fabs(Build.High.X), std::fabs(Build.High.Y)});
  for (int32_t I = Build.N + 1; I <= Build.N + 3; ++I)
    Largest = std::max({Largest, std::fabs(Build.Vertices[I].X), std::fabs(Build.Vertices[I].Y)});
  return Largest;
}

} // namespace

TEdgeSearch::TEdgeSearch(TBuildState& ABuild, TSlotReplay& ASlots, bool AExactSign, TStore& Store)
    : Build(ABuild), Slots(ASlots), ExactSign(AExactSign),
      Class(SizeOfPoints(ABuild), LargestCoordinate(ABuild)), Links(Store.Links), OwnBounds(1),
      TriangleAt(Store.TriangleAt) {
  const double DMax = SizeOfPoints(Build);
  Exceptional = std::max(ExceptionalShare * DMax * DMax, Class.Bound().Reach);
  Delta = Class.Bound().Reach;
  const TVertex &Low = Build.Low, &High = Build.High;
  PointsMayMeetAuxiliaryEdges = !HoldsBoxStrictlyInside(Low, High);
  // Bands about as high as the points are apart, so that the last point of a band lies near
  // the next one.
  YMin = Low.Y;
  const double YMax = High.Y;
  const int32_t Bands = HeightBandsFor(Build.N);
  BandsPerUnit = 1 / std::max((YMax - YMin) / Bands, MinBandHeight);
  Hint.assign(size_t(Bands), Build.N + 1);
  LastPoint = Build.N + 1;
  TriangleAt.assign(size_t(Build.N) + 4, 1);
  Links.clear(); // the storage may hold an earlier build's records
  Grow(1);
  Links[0].Mark = SetAsideMark; // so that an edge with no neighbour never looks removed
}

void TEdgeSearch::Grow(int32_t Count) {
  // Room at once for the 2N + 1 triangles points in general position give and the few
  // overlapping ones a tie can leave; more only for many points on one circle. There are never
  // more live triangles, and so ids, than slots.
  constexpr size_t FewOverlapping = 16;
  const int32_t Highest = int32_t(std::min(int64_t(NextId) + Count, int64_t(Build.TriangleRoom)));
  if (Links.size() >= size_t(Highest) + 1)
    return;
  const size_t Size =
      std::max(GrownSlotRecordSize(Highest, Build.TriangleRoom),
               std::min(2 * size_t(Build.N) + 2 + FewOverlapping, size_t(Build.TriangleRoom) + 1));
  Links.resize(Size, TLinks{{NoNeighbour, NoNeighbour, NoNeighbour}, {0, 0, 0}, 0, 0});
}

bool TEdgeSearch::MakeNewTriangles(int32_t I) {
  // Every one is made, linked and given its bound, even past one that faces a fault set aside:
  // the replay makes them all, and a failed link leaves the links and bounds to be made afresh.
  // Two at a time, as their bounds are tested.
  const int32_t Count = Build.NEdge;
  Grow(Count);
  IdOfEntry.resize(std::max(IdOfEntry.size(), size_t(Count) + 1));
  bool FacesNoFault = true;
  const int32_t *End1 = Build.End1.get(), *End2 = Build.End2.get();
  for (int32_t E = 1; E <= Count; E += 2) {
    const int32_t Second = E < Count ? E + 1 : E;
    const TCorners S{End1[E], End2[E], I}, T{End1[Second], End2[Second], I};
    const int32_t First = MakeNewTriangle(E, S, FacesNoFault);
    GiveBounds(First, S, Second != E ? MakeNewTriangle(Second, T, FacesNoFault) : First, T);
  }
  return FacesNoFault;
}

[[gnu::always_inline]] inline int32_t TEdgeSearch::MakeNewTriangle(int32_t E, const TCorners& T,
                                                                   bool& FacesNoFault) {
  // The triangle T = (End1, End2, I) of entry E faces the triangle that stays beyond it, and is
  // noted at End1.
  int32_t Id;
  if (FreeIds.empty()) {
    Id = NextId++;
  } else {
    Id = FreeIds.back();
    FreeIds.pop_back();
  }
  IdOfEntry[size_t(E)] = Id;
  const int32_t Far = Beyond[size_t(E)];
  TLinks& L = Links[size_t(Id)];
  L.Corners = T;
  L.Mark = VisitedFor(T.V3);
  L.Twin[0] = Far;
  if (IsHalfEdge(Far)) {
    TLinks& Kept = Links[size_t(OwnerOf(Far))];
    FacesNoFault = FacesNoFault && !IsSetAside(Kept);
    Kept.Twin[SideOf(Far)] = HalfEdge(Id, 0);
  }
  TriangleAt[size_t(T.V1)] = Id;
  return Id;
}

int32_t TEdgeSearch::BandOf(double Y) const {
  // A hint only picks where a walk starts, so the rounding of the product is of no matter.
  const double Band = std::floor((Y - YMin) * BandsPerUnit);
  const double Last = double(Hint.size() - 1);
  return Band <= 0 ? 0 : Band >= Last ? int32_t(Last) : int32_t(Band);
}

int32_t TEdgeSearch::CornerAcross(int32_t Twin) const {
  // Half-edge K runs from corner K to corner K + 1; the third corner lies across it.
  return CornerOf(TriangleOf(OwnerOf(Twin)), (SideOf(Twin) + 2) % 3);
}

int32_t TEdgeSearch::NearestNotedPoint(const TVertex& P) const {
  // The last points of its band and of the bands beside it, and the last point of all, which
  // lies nearest where the heights run along the points (as on a chain, whose bands' last
  // points may lie far back). Each is as likely as not nearer: chosen without a branch.
  const auto DistanceSquared = [this, &P](int32_t Point) {
    const TVertex& V = Build.Vertices[Point];
    return (V.X - P.X) * (V.X - P.X) + (V.Y - P.Y) * (V.Y - P.Y);
  };
  const int32_t Band = BandOf(P.Y), Last = int32_t(Hint.size()) - 1;
  int32_t Nearest = LastPoint;
  double Least = DistanceSquared(LastPoint);
  for (const int32_t B : {std::max(Band - 1, 0), Band, std::min(Band + 1, Last)}) {
    const int32_t Point = Hint[size_t(B)];
    const double Distance = DistanceSquared(Point);
    Nearest = Distance < Least ? Point : Nearest;
    Least = std::min(Distance, Least);
  }
  return Nearest;
}

int32_t TEdgeSearch::WalkStartFor(int32_t Point) const {
  // The point may have left the triangulation since: a repeat of it, or a test decided by
  // rounding, removes every triangle round it, and the id it noted may be free or another
  // triangle's. Any live triangle not set aside will do then.
  const int32_t Noted = TriangleAt[size_t(Point)];
  return IsLive(Links[size_t(Noted)]) ? Noted : AnyLive;
}

int32_t TEdgeSearch::StartFor(int32_t I) {
  // The triangles of positive power are connected across shared edges (and each of those the
  // search must reach lies next to them), so the search may set out from any of them. Points
  // taken in x order lie inside the circle of their pivot's noted triangle four times in five,
  // which spares the walk. So it is with faults set aside: along the segment from such a
  // triangle to the point's own, powers only grow, and the triangles round the faults have
  // powers below -Exceptional for every later point, so the segment never reaches them. Where a
  // point may lie on an auxiliary edge, the search sets out from the triangle holding it, as
  // that walk tells whether it can. The search estimates the start's power again: handing this
  // estimate over measured slower.
  const TVertex* V = Build.Vertices;
  const TVertex& P = V[I];
  const int32_t Pivot = NearestNotedPoint(P);
  const int32_t Noted = WalkStartFor(Pivot);
  if (!PointsMayMeetAuxiliaryEdges) {
    const TCorners& T = TriangleOf(Noted);
    const TPowerEstimate Power = ScaledPower(V[T.V1], V[T.V2], V[T.V3], P);
    if (Power.Area < HUGE_VAL && Power.Value - Power.Error > 0)
      return Noted;
  }
  return Locate(P, Pivot, Noted);
}

int32_t TEdgeSearch::Locate(const TVertex& P, int32_t Pivot, int32_t From) const {
  // Triangles turn clockwise in mathematical axes; P lies beyond an edge it sees turning
  // counter-clockwise; any such edge leads on. Corners are picked by index, not by a branch.
  static constexpr int32_t Next[3] = {1, 2, 0}, Prev[3] = {2, 0, 1};
  const TVertex* V = Build.Vertices;
  const auto IsBeyond = [V, &P](const std::array<int32_t, 3>& C, int32_t K) {
    return Orient(V[C[size_t(K)]], V[C[size_t(Next[K])]], P) > 0;
  };
  const auto CornersOf = [this](int32_t Of) {
    const TCorners& T = TriangleOf(Of);
    return std::array<int32_t, 3>{T.V1, T.V2, T.V3};
  };
  // The start has the pivot as a corner (unless it fell back): its two sides there first.
  int32_t Id = From;
  std::array<int32_t, 3> C = CornersOf(Id);
  const int32_t K = C[0] == Pivot ? 0 : C[1] == Pivot ? 1 : 2;
  int32_t Across = IsBeyond(C, K)         ? K
                   : IsBeyond(C, Prev[K]) ? Prev[K]
                   : IsBeyond(C, Next[K]) ? Next[K]
                                          : -1;
  for (int32_t Step = 0; Across >= 0; ++Step) {
    const int32_t Twin = Links[size_t(Id)].Twin[Across];
    if (Step == MaxWalkSteps || !IsHalfEdge(Twin) || IsSetAside(Links[size_t(OwnerOf(Twin))]))
      return 0; // too long, beyond the auxiliary triangle, or into a fault set aside
    Id = OwnerOf(Twin);
    C = CornersOf(Id);
    // P lies inside the side the walk came through. Of the other two, the one at the pivot
    // first while the walk turns round it; else the lower numbered, which favours neither way.
    const int32_t Entry = SideOf(Twin);
    const int32_t First = C[size_t(Entry)] == Pivot         ? Prev[Entry]
                          : C[size_t(Next[Entry])] == Pivot ? Next[Entry]
                                                            : int32_t(Entry == 0);
    const int32_t Second = 3 - Entry - First;
    Across = IsBeyond(C, First) ? First : IsBeyond(C, Second) ? Second : -1;
  }
  return Id;
}

void TEdgeSearch::MarkDoomed(const std::vector<int32_t>& Doomed, int32_t I) {
  for (int32_t Id : Doomed)
    Links[size_t(Id)].Mark = DoomedFor(I);
}

void TEdgeSearch::TakeOut(const std::vector<int32_t>& Doomed) {
  // The boundary comes out in the search's order; the replay puts it in the scan's. Room first,
  // so that the loop writes through plain pointers and keeps its count in a register.
  const size_t Count = Doomed.size(), Room = 3 * Count + 4;
  if (Beyond.size() < Room)
    Beyond.resize(2 * Room);
  if (Taken.size() < Count)
    Taken.resize(2 * Count);
  TakenCount = int32_t(Count);
  int32_t NEdge = 0;
  for (size_t K = 0; K < Count; ++K)
    CollectHoleBoundaryOf(Doomed[K], Taken[K], NEdge);
  Build.NEdge = NEdge;
  Live -= int32_t(Count);
  FreeIds.insert(FreeIds.end(), Doomed.begin(), Doomed.end());
}

[[gnu::always_inline]] inline void TEdgeSearch::CollectHoleBoundaryOf(int32_t Id, TRemoval& Removal,
                                                                      int32_t& NEdge) {
  // Each edge's far side: the auxiliary boundary or a triangle that stays, which will face the
  // new triangle made from this entry; or another removed triangle, and then the edge lies
  // inside the hole and is left out, as the pairwise cancellation would leave it (each of the
  // two sees the other's mark). Whether the neighbour goes too is as likely as not: the entry is
  // written either way and counted by a mask, which takes no branch to mispredict; an edge with
  // no neighbour is tested against record 0.
  int32_t *End1 = Build.End1.get(), *End2 = Build.End2.get(), *Far = Beyond.data();
  const TLinks* All = Links.data();
  // Its fields read once: the writes below might otherwise be taken to change them.
  const TLinks& Gone = All[size_t(Id)];
  const uint32_t Mark = Gone.Mark;
  const int32_t Corner[4] = {Gone.Corners.V1, Gone.Corners.V2, Gone.Corners.V3, Gone.Corners.V1};
  const int32_t Twins[3] = {Gone.Twin[0], Gone.Twin[1], Gone.Twin[2]};
  Removal.Id = Id;
#pragma GCC unroll 3
  for (int32_t K = 0; K < 3; ++K) {
    // A live triangle's entries name half-edges or NoNeighbour, which OwnerOf takes to 0.
    const int32_t Across = Twins[K], Entry = NEdge + 1;
    const int32_t Kept = -int32_t(All[size_t(OwnerOf(Across))].Mark != Mark); // all ones or 0
    End1[Entry] = Corner[K];
    End2[Entry] = Corner[K + 1];
    Far[Entry] = Across;
    Removal.Entry[K] = Entry & Kept;
    NEdge -= Kept;
  }
  if (Gone.Bound != 0) [[unlikely]]
    ForgetBound(Id);
}

[[gnu::always_inline]] inline void TEdgeSearch::GiveBounds(int32_t First, const TCorners& S,
                                                           int32_t Second, const TCorners& T) {
  // The class's bound where the triangle is a member; else its own, and it is tested directly
  // for every point if that bound is too wide for the search's reach.
  const TVertex* V = Build.Vertices;
  const std::array<bool, 2> Held =
      ExactSign ? std::array<bool, 2>{true, true}
                : Class.HoldsBoth({&V[S.V1], &V[T.V1]}, {&V[S.V2], &V[T.V2]}, {&V[S.V3], &V[T.V3]});
  Links[size_t(First)].Bound = Links[size_t(Second)].Bound = 0;
  if (!Held[0])
    GiveOwnBound(First);
  if (!Held[1] && Second != First)
    GiveOwnBound(Second);
}

void TEdgeSearch::GiveOwnBound(int32_t Id) {
  const TCorners& T = TriangleOf(Id);
  const TVertex* V = Build.Vertices;
  const TTestBound Own = BoundOfTriangle(V[T.V1], V[T.V2], V[T.V3]);
  TLinks& L = Links[size_t(Id)];
  if (FreeBounds.empty()) {
    L.Bound = int32_t(OwnBounds.size());
    OwnBounds.push_back(Own);
  } else {
    L.Bound = FreeBounds.back();
    FreeBounds.pop_back();
    OwnBounds[size_t(L.Bound)] = Own;
  }
  if (IsExceptional(L))
    Exceptionals.push_back(Id);
  else
    Delta = std::max(Delta, Own.Reach);
}

void TEdgeSearch::ForgetBound(int32_t Id) {
  TLinks& L = Links[size_t(Id)];
  if (IsExceptional(L)) {
    auto At = std::find(Exceptionals.begin(), Exceptionals.end(), Id);
    *At = Exceptionals.back();
    Exceptionals.pop_back();
  }
  FreeBounds.push_back(L.Bound);
  L.Bound = 0;
}

void TEdgeSearch::LinkNewTriangles(int32_t I) {
  // The faults set aside must stay out of reach.
  const bool FacesNoFault = MakeNewTriangles(I);
  Live += Build.NEdge;
  Certified = FacesNoFault && LinkAndCertify(I);
  if (!Certified)
    return;
  TakeInNewTriangles(I);
  Hint[size_t(BandOf(Build.Vertices[I].Y))] = I;
  LastPoint = I;
}

void TEdgeSearch::TakeInNewTriangles(int32_t I) {
  // Each corner on the ring is noted with the new triangle that starts there already, and the
  // point with the last of them.
  const int32_t Count = Build.NEdge;
  if (Count > 0)
    TriangleAt[size_t(I)] = AnyLive = IdOfEntry[size_t(Count)];
}

void TEdgeSearch::NoteCorners(int32_t Id) {
  const TCorners& T = TriangleOf(Id);
  for (int32_t Corner : {T.V1, T.V2, T.V3})
    TriangleAt[size_t(Corner)] = Id;
}

bool TEdgeSearch::LinkAndCertify(int32_t I) {
  // Should a check fail, the links matter no more: the whole is linked afresh when it is
  // certified again. A boundary that passes a corner twice leaves one new triangle there
  // unnoted, which the ring below then never reaches, and the walk round the ring finds that
  // (an insertion decided by the exact power, which skips that walk, has a star-shaped hole,
  // whose boundary passes each corner once).
  const int32_t Count = Build.NEdge;
  if (Count == 0)
    return true; // nothing removed, nothing made
  // Around the new point: (A, B, I) meets (B, C, I) across B->I; the ring must close once.
  for (int32_t E = 1; E <= Count; ++E) {
    const int32_t Id = IdOfEntry[size_t(E)], Next = StartingAt(Build.End2[size_t(E)], I);
    if (Next == 0)
      return false;
    Links[size_t(Id)].Twin[1] = HalfEdge(Next, 2);
    Links[size_t(Next)].Twin[2] = HalfEdge(Id, 1);
  }
  // Removing exactly the triangles of positive power keeps the triangulation exactly Delaunay:
  // they are those whose circle holds the point, a region star-shaped from it, which the new
  // triangles ring once. So only an insertion where rounding went against the exact sign needs
  // its ring and its new triangles checked. Their turns need no check either: a new triangle on
  // a line through the point would have a kept neighbour across its first edge with the same
  // power there as the removed one, unless that edge is the auxiliary triangle's; a point on
  // the line of one, where the ring may stay open, is checked as if rounding had decided.
  const bool DecidedAll = KeptOnlyOutside && RemovedOnlyInside;
  if (DecidedAll && !(PointsMayMeetAuxiliaryEdges && LiesOnAuxiliaryEdge(Build.Vertices[I])))
    return true;
  const int32_t First = IdOfEntry[1];
  int32_t Ring = 1, Id = OwnerOf(Links[size_t(First)].Twin[1]);
  for (; Id != First && Ring < Count; ++Ring)
    Id = OwnerOf(Links[size_t(Id)].Twin[1]);
  if (Id != First || Ring != Count)
    return false;
  // Where rounding went against the sign only on ties, removing triangles the point lies on
  // the circle of, every new triangle is Delaunay once the ring is sound: lifted to the
  // paraboloid, the point lies on or below the removed triangle's plane at its base and on or
  // above the kept one's, so the new triangle's plane lies between the two, and supports every
  // lifted point as they do. Otherwise, a kept neighbour across a new triangle's base has no
  // positive power, so the point lies on or outside its circle, unless rounding kept a
  // triangle of positive power.
  const bool TiesOnly = KeptOnlyOutside && RemovedNoneOutside;
  for (int32_t E = 1; E <= Count; ++E) {
    const int32_t New = IdOfEntry[size_t(E)];
    if (!TurnsTheBuildsWay(New, I) ||
        (!TiesOnly && !IsLocallyDelaunayAround(New, I, !KeptOnlyOutside)))
      return false;
  }
  return true;
}

int32_t TEdgeSearch::StartingAt(int32_t Corner, int32_t I) const {
  // Every new triangle of I has its id and corners already: one noted at Corner that was made
  // for I and starts there is one of them (a removed triangle's id keeps its old corners until
  // it is given again).
  const int32_t Noted = TriangleAt[size_t(Corner)];
  const TCorners& T = TriangleOf(Noted);
  return T.V3 == I && T.V1 == Corner ? Noted : 0;
}

std::array<int, 3> TEdgeSearch::SidesOfAuxiliaryEdges(const TVertex& P) const {
  const TVertex* Aux = Build.Vertices + Build.N;
  return {Orient(Aux[1], Aux[2], P), Orient(Aux[2], Aux[3], P), Orient(Aux[3], Aux[1], P)};
}

bool TEdgeSearch::LiesOnAuxiliaryEdge(const TVertex& P) const {
  const std::array<int, 3> Sides = SidesOfAuxiliaryEdges(P);
  return Sides[0] == 0 || Sides[1] == 0 || Sides[2] == 0;
}

bool TEdgeSearch::HoldsBoxStrictlyInside(const TVertex& Low, const TVertex& High) const {
  // The auxiliary triangle is convex: with the box's corners strictly inside it, so is every
  // point of the box, and none lies on the line of one of its edges.
  const auto Inside = [this](const TVertex& P) {
    const std::array<int, 3> Sides = SidesOfAuxiliaryEdges(P);
    return Sides[0] != 0 && Sides[0] == Sides[1] && Sides[1] == Sides[2];
  };
  return Inside(Low) && Inside(High) && Inside({Low.X, High.Y}) && Inside({High.X, Low.Y});
}

bool TEdgeSearch::TurnsTheBuildsWay(int32_t Id, int32_t I) const {
  const TCorners& T = TriangleOf(Id);
  return Orient(Build.Vertices[T.V1], Build.Vertices[T.V2], Build.Vertices[I]) < 0;
}

bool TEdgeSearch::IsLocallyDelaunayAround(int32_t Id, int32_t I, bool AcrossItsBase) const {
  // No corner of a neighbour strictly inside its circle (ties allowed): the next new
  // triangle's round the point, and the far neighbour's when asked. Across A->B the new point
  // and the far corner see each other's circles alike.
  const TCorners& T = TriangleOf(Id);
  const TVertex &A = Build.Vertices[T.V1], &B = Build.Vertices[T.V2], &P = Build.Vertices[I];
  const TLinks& L = Links[size_t(Id)];
  const int32_t Far = L.Twin[0], Next = L.Twin[1];
  return (!AcrossItsBase || !IsHalfEdge(Far) ||
          InCircle(Build.Vertices[CornerAcross(Far)], B, A, P) >= 0) &&
         InCircle(A, B, P, Build.Vertices[CornerAcross(Next)]) >= 0;
}

bool TEdgeSearch::CertifyAll(std::vector<int32_t>& Failing) {
  // Every triangle's id becomes its slot for the check.
  Slots.NameBySlot();
  FreeIds.clear();
  NextId = Build.NTri + 1;
  Live = Build.NTri;
  Grow(0);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    const TTriangle& T = Build.Triangles[Slot];
    Links[size_t(Slot)].Corners = {T.V1, T.V2, T.V3};
    Links[size_t(Slot)].Mark = 0;
  }
  SetAside.clear();
  Failing.clear();
  const bool Linked = RelinkAll(Failing);
  if (!CertifyEdges(Failing) || !Linked) {
    std::sort(Failing.begin(), Failing.end());
    Failing.erase(std::unique(Failing.begin(), Failing.end()), Failing.end());
    return false;
  }
  TakeInTheRest();
  return true;
}

void TEdgeSearch::TakeInTheRest() {
  // Which triangles are exceptional, and how far the others may stray, from their corners.
  OwnBounds.resize(1);
  FreeBounds.clear();
  Exceptionals.clear();
  Delta = Class.Bound().Reach;
  // A point no triangle has any more may still be a hint; its entry must name a live triangle
  // or a removed one, never an id from before the check.
  int32_t Start = 1;
  while (IsSetAside(Links[size_t(Start)]))
    ++Start;
  AnyLive = Start;
  std::fill(TriangleAt.begin(), TriangleAt.end(), Start);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    if (IsSetAside(Links[size_t(Slot)]))
      continue;
    NoteCorners(Slot);
    GiveBounds(Slot, TriangleOf(Slot), Slot, TriangleOf(Slot));
  }
  Certified = true;
}

std::vector<int32_t> TEdgeSearch::AroundFaults(const std::vector<int32_t>& Failing) const {
  // The triangles that passed the check with a neighbour that failed it; the twins of those
  // that passed are sound. Failing is sorted.
  std::vector<int32_t> Around;
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    if (std::binary_search(Failing.begin(), Failing.end(), Slot))
      continue;
    for (int32_t Twin : Links[size_t(Slot)].Twin)
      if (IsHalfEdge(Twin) && std::binary_search(Failing.begin(), Failing.end(), OwnerOf(Twin))) {
        Around.push_back(Slot);
        break;
      }
  }
  return Around;
}

double TEdgeSearch::LeftBehindFrom(const std::vector<int32_t>& Failing) const {
  // A failing triangle must lie left of every later point, and its rounded circle too, so that
  // the scan's test never calls a later point inside (or, flat, it must be settled already:
  // the caller sees to that). Failing is sorted; ids are slots after the check.
  // The widening and the share of |XC| stand far above the rounding of the scan's sum XC + R
  // and of its distance test, a few units of 2^-53 of their terms.
  constexpr double Widening = 1 + 1e-9;
  double From = -HUGE_VAL;
  const auto NoEarlierThan = [&From](double X) {
    From = std::isnan(X) ? HUGE_VAL : std::max(From, X);
  };
  for (int32_t Slot : Failing) {
    const TTriangle& T = Build.Triangles[Slot];
    if (Build.HasAuxiliaryCorner(T))
      return HUGE_VAL;
    for (int32_t Corner : {T.V1, T.V2, T.V3})
      NoEarlierThan(Build.Vertices[Corner].X);
    if (!Build.IsFlatAt(Slot)) {
      const TCircle Circle = Build.CircleOfCorners(T);
      NoEarlierThan(Circle.XC + Circle.R * Widening + std::fabs(Circle.XC) * 1e-15);
    }
  }
  for (int32_t Slot : AroundFaults(Failing))
    NoEarlierThan(BeyondReachFrom(Slot));
  return From;
}

double TEdgeSearch::BeyondReachFrom(int32_t Slot) const {
  // Every point Q with Q.x >= X has exact power below -Exceptional, so below -Delta for good:
  // with the true circle (C, R), R^2 - |Q - C|^2 <= -(s^2 + 2 s R) for s = X - C.x - R > 0. The
  // computed centre is within (ex, ey) of C, and the computed radius within ex + ey of R.
  const TTriangle& T = Build.Triangles[Slot];
  const TVertex &A = Build.Vertices[T.V1], &B = Build.Vertices[T.V2], &C = Build.Vertices[T.V3];
  const TTestBound Bound = Class.Holds(A, B, C) ? Class.Bound() : BoundOfTriangle(A, B, C);
  const TCircle Circle = Build.CircleOfCorners(T);
  const double Near = Circle.XC + Circle.R + 2 * Bound.CentreX + Bound.CentreY +
                      std::sqrt(Exceptional) * (1 + 1e-9);
  // The slack covers the rounding of the sums above, a few units of 2^-53 of their terms.
  return Near + 1e-12 * (2 * std::fabs(Circle.XC) + 2 * Circle.R + std::fabs(Near));
}

void TEdgeSearch::SetFaultsAside(const std::vector<int32_t>& Failing) {
  for (int32_t Slot : Failing)
    Links[size_t(Slot)].Mark = SetAsideMark;
  SetAside = Failing; // right after the check, each id is its slot
  TakeInTheRest();
}

bool TEdgeSearch::RelinkAll(std::vector<int32_t>& Failing) {
  // Directed edges grouped by their first corner, each with its end beside it, so that the
  // scans below read one run of memory (an auxiliary corner may have thousands); each must meet
  // its reverse once, or lie on the auxiliary triangle's boundary. The groups span the corners
  // in use, only the auxiliary ones for the auxiliary triangle alone.
  struct TOutgoing {
    int32_t End, Edge;
  };
  int32_t Lowest = Build.N + 1;
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
    for (int32_t K = 0; K < 3; ++K)
      Lowest = std::min(Lowest, CornerOf(Build.Triangles[Slot], K));
  const auto Group = [Lowest](int32_t Corner) { return size_t(Corner - Lowest); };
  std::vector<int32_t> First(Group(Build.N + 3) + 2, 0);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
    for (int32_t K = 0; K < 3; ++K)
      ++First[Group(CornerOf(Build.Triangles[Slot], K)) + 1];
  for (size_t V = 1; V < First.size(); ++V)
    First[V] += First[V - 1];
  std::vector<TOutgoing> Outgoing(3 * size_t(Build.NTri));
  std::vector<int32_t> Fill(First.begin(), First.end() - 1);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    const TTriangle& T = Build.Triangles[Slot];
    for (int32_t K = 0; K < 3; ++K)
      Outgoing[size_t(Fill[Group(CornerOf(T, K))]++)] = {CornerOf(T, (K + 1) % 3),
                                                         HalfEdge(Slot, K)};
  }
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    const TTriangle& T = Build.Triangles[Slot];
    for (int32_t K = 0; K < 3; ++K) {
      const int32_t U = CornerOf(T, K), V = CornerOf(T, (K + 1) % 3);
      int32_t Same = 0, Reverses = 0, Reverse = NoNeighbour;
      for (int32_t At = First[Group(U)]; At < First[Group(U) + 1]; ++At)
        Same += Outgoing[size_t(At)].End == V;
      for (int32_t At = First[Group(V)]; At < First[Group(V) + 1]; ++At)
        if (Outgoing[size_t(At)].End == U) {
          Reverse = Outgoing[size_t(At)].Edge;
          ++Reverses;
        }
      const bool OnBoundary = U > Build.N && V > Build.N;
      if (Same != 1 || Reverses > 1 || (Reverses == 0 && !OnBoundary))
        Failing.push_back(Slot);
      Links[size_t(Slot)].Twin[K] = Reverse;
    }
  }
  return Failing.empty();
}

bool TEdgeSearch::CertifyEdges(std::vector<int32_t>& Failing) const {
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    const TTriangle& T = Build.Triangles[Slot];
    const TVertex &A = Build.Vertices[T.V1], &B = Build.Vertices[T.V2], &C = Build.Vertices[T.V3];
    if (Orient(A, B, C) >= 0)
      Failing.push_back(Slot);
    for (int32_t Twin : Links[size_t(Slot)].Twin) {
      if (!IsHalfEdge(Twin) || OwnerOf(Twin) < Slot)
        continue; // on the boundary, or checked from the other side
      if (InCircle(A, B, C, Build.Vertices[CornerAcross(Twin)]) < 0)
        Failing.insert(Failing.end(), {Slot, OwnerOf(Twin)});
    }
  }
  return Failing.empty();
}

std::vector<int32_t> TEdgeSearch::CornersSetAside() const {
  // The triangles set aside stay, with their ids, to the end of the build.
  std::vector<int32_t> Corners;
  for (int32_t Id : SetAside) {
    const TCorners& T = TriangleOf(Id);
    Corners.insert(Corners.end(), {T.V1, T.V2, T.V3});
  }
  std::sort(Corners.begin(), Corners.end());
  Corners.erase(std::unique(Corners.begin(), Corners.end()), Corners.end());
  return Corners;
}

std::vector<int32_t> TEdgeSearch::SlotsAtAuxiliaryCorners() const {
  // They are connected across their edges: those round a corner meet across the edges at it,
  // and the auxiliary triangle's edge between two corners lies in one of them. So they are
  // found from the triangle noted at the first corner, which is live and has that corner while
  // the search is certified, without reading every slot; else by reading them all.
  const int32_t Corner = Build.N + 1, Start = TriangleAt[size_t(Corner)];
  const TCorners& S = TriangleOf(Start);
  std::vector<int32_t> Found;
  if (!IsLive(Links[size_t(Start)]) || (S.V1 != Corner && S.V2 != Corner && S.V3 != Corner)) {
    for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
      if (Build.HasAuxiliaryCorner(Build.Triangles[Slot]))
        Found.push_back(Slot);
    return Found;
  }
  std::vector<bool> Met(Links.size(), false);
  std::vector<int32_t> Ids{Start};
  Met[size_t(Start)] = true;
  for (size_t K = 0; K < Ids.size(); ++K)
    for (int32_t Twin : Links[size_t(Ids[K])].Twin) {
      const int32_t Next = OwnerOf(Twin);
      if (IsHalfEdge(Twin) && !Met[size_t(Next)] && Build.HasAuxiliaryCorner(TriangleOf(Next))) {
        Met[size_t(Next)] = true;
        Ids.push_back(Next);
      }
    }
  for (int32_t Id : Ids)
    Found.push_back(Slots.SlotOf(Id));
  std::sort(Found.begin(), Found.end());
  return Found;
}

TOutline TEdgeSearch::OutlineOfKept(const std::vector<int32_t>& Dropped) const {
  const int32_t N = Build.N;
  const auto IsDropped = [this](const auto& T) { return Build.HasAuxiliaryCorner(T); };
  TOutline Outline;
  std::vector<int32_t> Beside, Ends;
  for (int32_t Slot : Dropped) {
    const TTriangle& T = Build.Triangles[Slot];
    for (int32_t Twin : Links[size_t(Slots.IdAt(Slot))].Twin) {
      if (!IsHalfEdge(Twin) || IsDropped(TriangleOf(OwnerOf(Twin))))
        continue;
      const TCorners& Kept = TriangleOf(OwnerOf(Twin));
      const int32_t K = SideOf(Twin);
      const TOpenEdge Edge{CornerOf(Kept, K), CornerOf(Kept, (K + 1) % 3),
                           CornerOf(Kept, (K + 2) % 3)};
      Outline.Edges.push_back(Edge);
      Ends.insert(Ends.end(), {Edge.U, Edge.V});
    }
    for (int32_t Corner : {T.V1, T.V2, T.V3})
      if (Corner <= N)
        Beside.push_back(Corner);
  }
  // Round a point with both kinds of triangle, one kind meets the other across an edge at it.
  std::sort(Beside.begin(), Beside.end());
  Beside.erase(std::unique(Beside.begin(), Beside.end()), Beside.end());
  std::sort(Ends.begin(), Ends.end());
  std::set_difference(Beside.begin(), Beside.end(), Ends.begin(), Ends.end(),
                      std::back_inserter(Outline.Uncovered));
  return Outline;
}

void TEdgeSearch::Drop(const std::vector<int32_t>& Dropped) {
  // The replay's removal is the scan's; no edge of theirs makes a new triangle.
  std::vector<TRemoval> Removed;
  for (int32_t Slot : Dropped)
    Removed.push_back({Slots.IdAt(Slot), {0, 0, 0}});
  const int32_t NoneMade = 0;
  Slots.Replay({0, Removed.data(), int32_t(Removed.size()), &NoneMade, 0, NextId});
  Slots.HandBack();
}
