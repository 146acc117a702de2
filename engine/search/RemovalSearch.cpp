// The two ways to a point's removed triangles, the turns between them, and the replay of the
// scan.
#include "engine/search/RemovalSearch.h"

#include "engine/search/EdgeCancellation.h"
#include "engine/search/SortSlots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

TCircleIndex IndexFor(const TBuildState& Build) {
  return TCircleIndex(Build.Low.Y, Build.High.Y, HeightBandsFor(Build.N), Build.TriangleRoom);
}

// While the edges are not certified, the whole triangulation is checked again once the
// triangles made since the last check reach this share of the live ones, so that the checks
// cost a small part of the build.
constexpr int64_t CheckAfterShare = 8;

} // namespace

TRemovalSearch::TRemovalSearch(TBuildState& ABuild, TSearchRule ARule, bool ReplayBeside,
                               TBuildMemory& Memory)
    : Build(ABuild), Rule(ARule), EdgesFirst(ARule != TSearchRule::IndexOnly),
      Slots(ABuild, Memory.Slots), Edges(ABuild, Slots, ARule == TSearchRule::Exact, Memory.Edges),
      Pipeline(Slots, ReplayBeside), Index(IndexFor(ABuild)), Tested(0) {
  // Tested is sized to the room when the index is taken up, the only time it is used: zeroing
  // it for every build would cost a small build a few in a hundred. An exactly Delaunay
  // triangle is never flat, and the exact build never turns to the index.
  if (Rule != TSearchRule::Exact)
    NoteForTheScan(1);
  if (!EdgesFirst || !Edges.CertifyAll(Failing)) { // the auxiliary triangle alone
    NoteFlats(1);
    TurnToIndex(0, 1);
  }
}

bool TRemovalSearch::Insert(int32_t I) {
  return ByIndex ? InsertThroughIndex(I) : InsertThroughEdges(I);
}

bool TRemovalSearch::InsertThroughEdges(int32_t I) {
  Doomed.clear();
  if (Edges.FindDoomed(
          I, [this, I](int32_t Id) { return Removes(Id, I); }, Doomed)) {
    ++SearchCounts.ByEdges;
  } else {
    Pipeline.Drain();
    FindDoomedByTestingAll(I);
    ++SearchCounts.ByTestingAll;
  }
  Edges.TakeOut(Doomed);
  const int32_t Made = Build.NEdge;
  if (int64_t(Edges.LiveCount()) + Made > Build.TriangleRoom)
    return false;
  SearchCounts.Made += Made;
  Edges.LinkNewTriangles(I);
  Pipeline.Post(Edges.Insertion(I));
  if (!Edges.IsCertified()) {
    Pipeline.Drain();
    ++SearchCounts.Breaks;
    const int32_t From = Build.NTri - Made + 1;
    if (Rule != TSearchRule::Exact)
      NoteForTheScan(From);
    NoteFlats(From);
    TurnToIndex(I, From);
  }
  return true;
}

bool TRemovalSearch::InsertThroughIndex(int32_t I) {
  Doomed.clear();
  FindDoomedByIndex(I);
  ++SearchCounts.ByIndex;
  SortSlots(Doomed);
  Replay(I);
  CancelSharedEdgesQuickly(Build.End1.get(), Build.End2.get(), Build.NEdge);
  const int32_t From = Build.NTri + 1;
  if (!Build.FillHole(I))
    return false;
  RegisterNewTriangles(I, From);
  return true;
}

void TRemovalSearch::RegisterNewTriangles(int32_t I, int32_t From) {
  SearchCounts.Made += Build.NTri - From + 1;
  NoteForTheScan(From);
  if (EdgesFirst)
    TryEdgesAgain(I, From);
}

void TRemovalSearch::NoteForTheScan(int32_t From) {
  FreshFirst = From;
  FreshCount = Build.NTri - From + 1;
  FreshRSqr.resize(size_t(FreshCount));
  if (size_t(Build.NTri) >= Breaker.size())
    Breaker.resize(GrownSlotRecordSize(Build.NTri, Build.TriangleRoom));
  // Through the edges, new triangles that are certified are none of them flat: each turns the
  // build's way, checked or implied. The others are looked at once the link fails.
  if (!ByIndex)
    return;
  for (int32_t Slot = From; Slot <= Build.NTri; ++Slot) {
    Breaker[size_t(Slot)] = 0; // while the edges are used, every flag is clear
    if (!NoteIfFlat(Slot)) {
      CircleOf(Slot); // the index needs every open circle
      Tested.Insert(Slot);
      Index.Add(Slot, Build.Triangles[Slot]);
    }
  }
}

bool TRemovalSearch::NoteIfFlat(int32_t Slot) {
  // No circle: tested from the next point on, as the scan does.
  const bool Flat = Build.IsFlatAt(Slot);
  if (Flat)
    OpenFlats.push_back(Slot);
  return Flat;
}

void TRemovalSearch::NoteFlats(int32_t From) {
  for (int32_t Slot = From; Slot <= Build.NTri; ++Slot)
    NoteIfFlat(Slot);
}

TCircle TRemovalSearch::CircleOf(int32_t Slot) {
  // The scan computed the circle at the first point after the triangle was made, testing it
  // with the squared radius before rooting, and takes the cached radius squared after that.
  TTriangle& T = Build.Triangles[Slot];
  bool Computed;
  TCircle Circle = CachedCircle(
      T, [&] { return Build.CircleOfCorners(T); }, Computed);
  const bool IsFresh = Slot >= FreshFirst && Slot < FreshFirst + FreshCount;
  if (Computed) {
    ++SearchCounts.Circles;
    if (IsFresh)
      FreshRSqr[size_t(Slot - FreshFirst)] = Circle.RSqr;
  }
  Circle.RSqr = IsFresh ? FreshRSqr[size_t(Slot - FreshFirst)] : CachedRSqr(Circle.R);
  return Circle;
}

bool TRemovalSearch::LiesInRoundedCircle(TCircle Circle, bool MadeForTheLastPoint,
                                         int32_t I) const {
  if (!MadeForTheLastPoint)
    Circle.RSqr = CachedRSqr(Circle.R);
  const TVertex& P = Build.Vertices[I];
  return LiesInCircle(P.X, P.Y, Circle.XC, Circle.YC, Circle.RSqr) &&
         !LiesLeftOf(Circle.XC, Circle.R, P.X);
}

bool TRemovalSearch::TestRounded(int32_t Id, int32_t I) {
  // The circle as CircleOf gives it, without the slot's cache, which the search cannot read:
  // computed again it comes out the same.
  const TEdgeSearch::TCorners& T = Edges.CornersOf(Id);
  ++SearchCounts.Circles;
  return LiesInRoundedCircle(Build.CircleOfCorners(T), Build.PointMadeFor(T) == I - 1, I);
}

bool TRemovalSearch::Removes(int32_t Id, int32_t I) {
  return Rule == TSearchRule::Exact ? Build.HasPositivePower(Edges.CornersOf(Id), Build.Vertices[I])
                                    : TestRounded(Id, I);
}

bool TRemovalSearch::RemovesInSlot(int32_t Slot, int32_t I) {
  TTriangle& T = Build.Triangles[Slot];
  if (Rule == TSearchRule::Exact)
    return Build.HasPositivePower(T, Build.Vertices[I]);
  bool Computed;
  TCircle Circle = CachedCircle(
      T, [&] { return Build.CircleOfCorners(T); }, Computed);
  SearchCounts.Circles += Computed;
  // A triangle made for the last point is tested for the first time: with the squared radius
  // before rooting, which a circle the index cached already no longer holds.
  const bool MadeForTheLastPoint = Build.PointMadeFor(T) == I - 1;
  if (MadeForTheLastPoint && !Computed)
    Circle = Build.CircleOfCorners(T);
  return LiesInRoundedCircle(Circle, MadeForTheLastPoint, I);
}

void TRemovalSearch::TurnToIndex(int32_t I, int32_t From) {
  if (Rule == TSearchRule::Exact) {
    Lost = true; // the index serves the rounded test only
    return;
  }
  // The index and the slots with a circle, which the edges need neither of, are taken up again
  // from all live triangles, their circles computed where still unknown; and the circle the
  // scan tested last at point I, which a flat triangle first in line at the next point is
  // tested with.
  Tested = TSlotSet(Build.TriangleRoom);
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot) {
    if (Build.IsFlatAt(Slot))
      continue;
    CircleOf(Slot);
    Index.Add(Slot, Build.Triangles[Slot]);
    Tested.Insert(Slot);
  }
  if (I > 0)
    NoteLastTest(From, I);
  ByIndex = true;
  MadeSinceCheck = 0;
}

void TRemovalSearch::NoteLastTest(int32_t Above, int32_t I) {
  const TLastTest Final = LastTestBefore(Above, I);
  Build.XC = Final.XC;
  Build.R = Final.R;
}

void TRemovalSearch::TryEdgesAgain(int32_t I, int32_t From) {
  // While a triangle that broke the last check lives, each failed check doubles the wait (new
  // triangles can mend what broke it too, so it is not waited for alone), unless the next
  // point leaves what broke it behind.
  MadeSinceCheck += Build.NTri - From + 1;
  const double NextX = I < Build.N ? Build.Vertices[I + 1].X : HUGE_VAL;
  const bool Doubling = BreakersAlive > 0 && !(NextX > FaultsBehindFrom);
  const int64_t Wait = Doubling ? int64_t(1) << std::min(FailedChecks, 20) : 1;
  if (MadeSinceCheck * CheckAfterShare < Build.NTri * Wait)
    return;
  MadeSinceCheck = 0;
  if (Edges.CertifyAll(Failing)) {
    ++SearchCounts.Recertified;
    TurnToEdges();
    return;
  }
  // Faults the points have passed are set aside; a flat triangle still open is tested by the
  // scan, which the edges cannot follow.
  FaultsBehindFrom = Edges.LeftBehindFrom(Failing);
  if (OpenFlats.empty() && NextX > FaultsBehindFrom) {
    Edges.SetFaultsAside(Failing);
    ++SearchCounts.SetAside;
    TurnToEdges();
    return;
  }
  ++FailedChecks;
  for (int32_t Slot : Failing)
    if (!Breaker[size_t(Slot)]) {
      Breaker[size_t(Slot)] = 1;
      ++BreakersAlive;
    }
}

void TRemovalSearch::TurnToEdges() {
  FailedChecks = 0;
  std::fill(Breaker.begin(), Breaker.end(), 0);
  BreakersAlive = 0;
  FaultsBehindFrom = HUGE_VAL;
  Index = IndexFor(Build);
  ByIndex = false;
}

TFaultsAside TRemovalSearch::DropAuxiliaryTriangles() {
  TFaultsAside Shape;
  const std::vector<int32_t> Dropped = Edges.SlotsAtAuxiliaryCorners();
  Shape.Outline = Edges.OutlineOfKept(Dropped);
  if (Edges.HasFaultsSetAside())
    Shape.Corners = Edges.CornersSetAside();
  Edges.Drop(Dropped);
  return Shape;
}

TSearchCounts TRemovalSearch::Counts() const {
  TSearchCounts Counts = SearchCounts;
  Counts.EndedCertified = !ByIndex && !Edges.HasFaultsSetAside();
  Counts.EndedWithFaultsAside = !ByIndex && Edges.HasFaultsSetAside();
  return Counts;
}

void TRemovalSearch::FindDoomedByIndex(int32_t I) {
  const TVertex P = Build.Vertices[I];
  const TTriangle* Triangles = Build.Triangles;
  Index.ForEachCandidate(P.X, P.Y, Triangles, Build.NTri, [&](int32_t Slot) {
    const TCircle Circle = CircleOf(Slot);
    if (LiesInCircle(P.X, P.Y, Circle.XC, Circle.YC, Circle.RSqr))
      Doomed.push_back(Slot);
  });
}

void TRemovalSearch::FindDoomedByTestingAll(int32_t I) {
  // Only while the edges are certified, when no triangle is flat but one set aside, which no
  // later point removes; the slots hold every point before I.
  for (int32_t Slot = 1; Slot <= Build.NTri; ++Slot)
    if (!Edges.IsSetAsideAt(Slot) && RemovesInSlot(Slot, I))
      Doomed.push_back(Slots.IdAt(Slot));
  Edges.MarkDoomed(Doomed, I);
}

bool TRemovalSearch::IsOpenAtStart(int32_t Slot, int32_t I) const {
  // Made for the last point: not tested yet. Older: the scan settled it at the first point its
  // circle lay left of, so it is open when its circle does not lie left of the last point.
  const TTriangle& T = Build.Triangles[Slot];
  return T.CircleKnown == 1 && (Build.PointMadeFor(T) == I - 1 ||
                                !LiesLeftOf(T.CentreX, T.Radius, Build.Vertices[I - 1].X));
}

TRemovalSearch::TLastTest TRemovalSearch::LastTestBefore(int32_t Slot, int32_t I) {
  // The latest open triangle with a circle below Slot; a removal at a later slot came after it.
  int32_t Open = Tested.Below(Slot);
  while (Open > 0 && !IsOpenAtStart(Open, I)) {
    Tested.Erase(Open); // settled for good
    Open = Tested.Below(Open);
  }
  if (LastRemovedSlot > 0 && LastRemovedSlot > Open) // 0: nothing removed yet
    return LastTestOf(LastRemoved);
  if (Open > 0)
    return {Build.Triangles[Open].CentreX, Build.Triangles[Open].Radius};
  return {Build.XC, Build.R}; // nothing tested yet for this point: the previous point's last test
}

TRemovalSearch::TLastTest TRemovalSearch::LastTestOf(const TTriangle& Removed) {
  // A triangle removed through its exact power alone may have no circle yet; the scan's is
  // the same, computed when it was first tested.
  if (Removed.CircleKnown == 1)
    return {Removed.CentreX, Removed.Radius};
  const TCircle Circle = Build.CircleOfCorners(Removed);
  return {Circle.XC, Circle.R};
}

void TRemovalSearch::TestFlat(int32_t Slot, int32_t I, const TLastTest& Before,
                              std::vector<int32_t>& StillOpen) {
  // Once its test's circle lies left of the point, the scan never tests it again.
  Build.ReportFlatTriangle();
  if (!LiesLeftOf(Before.XC, Before.R, Build.Vertices[I].X))
    StillOpen.push_back(Slot);
}

void TRemovalSearch::MoveBookkeeping(int32_t From, int32_t To, bool ToBeRemoved) {
  // The removed triangle's registration ends; the moved one's follows it to To.
  Breaker[size_t(To)] = Breaker[size_t(From)];
  Index.Forget(To);
  Index.Move(From, To);
  Tested.Erase(From);
  Tested.Erase(To);
  if (!ToBeRemoved && Build.Triangles[To].CircleKnown == 1)
    Tested.Insert(To);
}

// The replay of SlotReplay.cpp, with the flat triangles met between the removals.
void TRemovalSearch::Replay(int32_t I) {
  std::sort(OpenFlats.begin(), OpenFlats.end());
  std::vector<int32_t> StillOpen;
  Build.NEdge = 0;
  LastRemovedSlot = 0;
  size_t Next = 0, End = Doomed.size(), Flat = 0, FlatEnd = OpenFlats.size();
  while (Next < End || Flat < FlatEnd) {
    // A flat triangle met before the next removal is tested with the last test before it.
    if (Flat < FlatEnd && (Next == End || OpenFlats[Flat] < Doomed[Next])) {
      TestFlat(OpenFlats[Flat], I, LastTestBefore(OpenFlats[Flat], I), StillOpen);
      ++Flat;
      continue;
    }
    // Remove the triangle at slot J; the last record moves in and is looked at next.
    const int32_t J = Doomed[Next], Last = Build.NTri;
    TTriangle& T = Build.Triangles[J];
    Build.CollectEdgesOf(T);
    LastRemovedSlot = J;
    LastRemoved = T;
    BreakersAlive -= Breaker[size_t(J)];
    const bool LastIsDoomed = Doomed[End - 1] == Last;
    const bool LastIsOpenFlat = Flat < FlatEnd && OpenFlats[FlatEnd - 1] == Last;
    Build.FillSlotWithLast(J);
    if (J == Last) {
      Index.Forget(J);
      Tested.Erase(J);
      --End;
      ++Next;
      continue;
    }
    MoveBookkeeping(Last, J, LastIsDoomed);
    if (LastIsDoomed) {
      --End; // it now sits in slot J and is removed next
    } else {
      if (LastIsOpenFlat) {
        --FlatEnd; // it now sits in slot J and is tested right after the removal
        TestFlat(J, I, LastTestOf(LastRemoved), StillOpen);
      }
      ++Next;
    }
  }
  // What the scan tested last at this point is what a flat triangle first in line next time
  // will be tested with (through the edges there is no flat triangle, and this is worked out
  // when the index is taken up).
  NoteLastTest(Build.NTri + 1, I);
  OpenFlats = std::move(StillOpen);
}
