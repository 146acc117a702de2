// The indexed search and its replay of the scan.
#include "engine/search/IndexedSearch.h"

#include "engine/Circumcircle.h"

#include <algorithm>
#include <cmath>

namespace {

TCircleIndex IndexFor(const TVertex* Vertices, int32_t N, int32_t TriangleRoom) {
  double YMin = Vertices[1].Y, YMax = YMin;
  for (int32_t I = 2; I <= N; ++I) {
    YMin = std::min(YMin, Vertices[I].Y);
    YMax = std::max(YMax, Vertices[I].Y);
  }
  return TCircleIndex(YMin, YMax, std::clamp(int32_t(std::sqrt(double(N))), 1, 4096),
                      TriangleRoom);
}

} // namespace

TIndexedSearch::TIndexedSearch(TBuildState& Build)
    : Build(Build), Index(IndexFor(Build.Vertices, Build.N, Build.TriangleRoom)),
      Tested(Build.TriangleRoom) {
  RegisterNewTriangles(0, 1);
}

void TIndexedSearch::RegisterNewTriangles(int32_t I, int32_t From) {
  FreshFirst = From;
  FreshRSqr.clear();
  if (size_t(Build.NTri) >= Born.size())
    Born.resize(GrownSlotRecordSize(Build.NTri, Build.TriangleRoom));
  for (int32_t Slot = From; Slot <= Build.NTri; ++Slot) {
    TTriangle& T = Build.Triangles[Slot];
    const TVertex A = Build.Vertices[T.V1], B = Build.Vertices[T.V2], C = Build.Vertices[T.V3];
    Born[Slot] = I;
    if (IsFlat(A.Y, B.Y, C.Y)) {
      OpenFlats.push_back(Slot); // no circle: tested from the next point on, as the scan does
      FreshRSqr.push_back(0);
      continue;
    }
    const TCircle Circle = CircleThrough(A.X, A.Y, B.X, B.Y, C.X, C.Y);
    T.CircleKnown = 1;
    T.CentreX = Circle.XC;
    T.CentreY = Circle.YC;
    T.Radius = Circle.R;
    FreshRSqr.push_back(Circle.RSqr);
    Index.Add(Slot, T);
    Tested.Insert(Slot);
  }
}

void TIndexedSearch::FindDoomed(int32_t I) {
  const TVertex P = Build.Vertices[I];
  const TTriangle* Triangles = Build.Triangles;
  Doomed.clear();
  Index.ForEachCandidate(P.X, P.Y, Triangles, Build.NTri, [&](int32_t Slot) {
    const TTriangle& T = Triangles[Slot];
    const bool Fresh = Slot >= FreshFirst && Slot < FreshFirst + int32_t(FreshRSqr.size());
    const double RSqr = Fresh ? FreshRSqr[size_t(Slot - FreshFirst)] : CachedRSqr(T.Radius);
    if (LiesInCircle(P.X, P.Y, T.CentreX, T.CentreY, RSqr))
      Doomed.push_back(Slot);
  });
  std::sort(Doomed.begin(), Doomed.end());
}

bool TIndexedSearch::IsOpenAtStart(int32_t Slot, int32_t I) const {
  // Made for the last point: not tested yet. Older: the scan settled it at the first point its
  // circle lay left of, so it is open when its circle does not lie left of the last point.
  const TTriangle& T = Build.Triangles[Slot];
  return T.CircleKnown == 1 &&
         (Born[Slot] == I - 1 || !LiesLeftOf(T.CentreX, T.Radius, Build.Vertices[I - 1].X));
}

TIndexedSearch::TLastTest TIndexedSearch::LastTestBefore(int32_t Slot, int32_t I) {
  // The latest open triangle with a circle below Slot; a removal at a later slot came after it.
  int32_t Open = Tested.Below(Slot);
  while (Open > 0 && !IsOpenAtStart(Open, I)) {
    Tested.Erase(Open); // settled for good
    Open = Tested.Below(Open);
  }
  if (LastRemovedSlot > 0 && LastRemovedSlot > Open) // 0: nothing removed yet
    return LastRemoved;
  if (Open > 0)
    return {Build.Triangles[Open].CentreX, Build.Triangles[Open].Radius};
  return {Build.XC, Build.R}; // nothing tested yet for this point: the previous point's last test
}

void TIndexedSearch::TestFlat(int32_t Slot, int32_t I, const TLastTest& Before,
                              std::vector<int32_t>& StillOpen) {
  Build.ReportFlatTriangle();
  if (LiesLeftOf(Before.XC, Before.R, Build.Vertices[I].X))
    Build.Settled[Slot] = 1;
  else
    StillOpen.push_back(Slot);
}

void TIndexedSearch::MoveBookkeeping(int32_t From, int32_t To, bool ToBeRemoved) {
  // The removed triangle's registration ends; the moved one's follows it to To.
  Born[To] = Born[From];
  Index.Forget(To);
  Index.Move(From, To);
  Tested.Erase(From);
  Tested.Erase(To);
  if (!ToBeRemoved && Build.Triangles[To].CircleKnown == 1)
    Tested.Insert(To);
}

void TIndexedSearch::Replay(int32_t I) {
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
    LastRemoved = {T.CentreX, T.Radius};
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
        TestFlat(J, I, LastRemoved, StillOpen);
      }
      ++Next;
    }
  }
  // What the scan tested last at this point is what a flat triangle first in line next time
  // will be tested with.
  const TLastTest Final = LastTestBefore(Build.NTri + 1, I);
  Build.XC = Final.XC;
  Build.R = Final.R;
  OpenFlats = std::move(StillOpen);
}
