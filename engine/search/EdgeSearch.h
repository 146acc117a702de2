// The search through the triangulation's own edges. While the live triangles (the auxiliary
// corners included) are certified an exact Delaunay triangulation, the triangles whose exact
// power for a point exceeds -delta are connected across shared edges and include the one holding
// it (along the segment to the point every crossed triangle's power only grows); so a search
// from any of them, through those triangles, meets every triangle the scan's rounded test could
// call inside, delta being the largest bound on that test's stray.
// Each test is decided by the exact power where it lies beyond the bound (TestDecision.h), and
// by the rounded circle only inside it. An insertion that removes exactly the triangles of
// positive power (every test decided by it, or rounded the same way) keeps the triangulation
// exactly Delaunay; the new triangles of any other are certified with exact predicates, and
// when one fails the build turns to the circle index until a check of the whole triangulation
// certifies it again. Triangles whose bound exceeds a fixed share of the points' size are kept
// apart and tested directly.
// The search knows triangles by ids and never reads a slot: the replay (SlotReplay.h) keeps the
// slots from what the search hands it, and may run beside it. What takes slots (the checks of
// the whole, the outline at the end) waits until the replay has caught up.
#pragma once

#include "engine/BuildState.h"
#include "engine/exact/TriangulationCheck.h"
#include "engine/search/SlotReplay.h"
#include "engine/search/TestDecision.h"

#include <array>
#include <cstdint>
#include <vector>

class TEdgeSearch {
public:
  struct TCorners {
    int32_t V1, V2, V3;
  };
  // What the search keeps per triangle, together for the cache: the neighbouring half-edges,
  // the corners (a copy, so that a step of the walk or the search need not load the triangle's
  // record as well), the last point that visited it (Mark, below), and which bound its tests
  // take: 0 for the class's, else its own in OwnBounds. Thirty-two bytes: two to a cache line.
  struct alignas(32) TLinks {
    int32_t Twin[3];
    TCorners Corners;
    uint32_t Mark;
    int32_t Bound;
  };
  // Storage for the search's records, kept by the engine from build to build; the search sets
  // its contents afresh.
  struct TStore {
    std::vector<TLinks> Links;
    std::vector<int32_t> TriangleAt;
  };

  // The auxiliary triangle must be placed, alone in slot 1; the search is certified only
  // after CertifyAll. ExactSign: the triangles removed are those of positive exact power,
  // which are connected across shared edges, so the walk goes through them alone; and as they
  // keep the triangulation exactly Delaunay, the tests need no bound and the new triangles no
  // check. Slots: the replay of the search's insertions, used only once it has caught up.
  TEdgeSearch(TBuildState& Build, TSlotReplay& Slots, bool ExactSign, TStore& Store);

  bool IsCertified() const { return Certified; }
  // Whether triangles that failed a check of the whole were set aside, left behind for good.
  bool HasFaultsSetAside() const { return !SetAside.empty(); }
  bool IsSetAsideAt(int32_t Slot) const { return IsSetAside(Links[size_t(Slots.IdAt(Slot))]); }
  int32_t LiveCount() const { return Live; }
  const TCorners& CornersOf(int32_t Id) const { return Links[size_t(Id)].Corners; }

  // Appends to Doomed the id of every open triangle the build's test removes for point I. A
  // test the power's estimate cannot settle is left to Settle(Id), the scan's own test with the
  // triangle's rounded circle; with ExactSign every test is the exact predicate.
  // False, adding nothing, when point I cannot be located in the triangulation.
  template <class F> bool FindDoomed(int32_t I, F Settle, std::vector<int32_t>& Doomed);

  // MarkDoomed: the triangles in Doomed, found otherwise than by FindDoomed (which marks its
  // own), are about to go. TakeOut removes them: of their edges, those on the boundary of the
  // hole go to the edge buffer, and those shared by two of them are left out (in a certified
  // triangulation each such edge is listed once each way and no other is).
  void MarkDoomed(const std::vector<int32_t>& Doomed, int32_t I);
  void TakeOut(const std::vector<int32_t>& Doomed);

  // Makes point I's new triangles, one on each entry of the edge buffer, links them and
  // certifies them. Then Insertion tells the replay what point I did.
  void LinkNewTriangles(int32_t I);
  TInsertion Insertion(int32_t I) const {
    return {I, Taken.data(), TakenCount, IdOfEntry.data(), Build.NEdge, NextId};
  }

  // Checks the whole triangulation from scratch; on success the search may be used again.
  // Failing: the slots of the triangles that break it, when it fails.
  bool CertifyAll(std::vector<int32_t>& Failing);
  // After CertifyAll failed: the x from which on every point lies right of the failing
  // triangles, outside their rounded circles, and beyond reach of the triangles around them
  // (infinite where that never holds). From there on the scan never removes them and the search
  // never needs to pass them, so the rest can be certified without them.
  double LeftBehindFrom(const std::vector<int32_t>& Failing) const;
  // Sets the failing triangles aside, for points from LeftBehindFrom(Failing) on, and
  // certifies the rest.
  void SetFaultsAside(const std::vector<int32_t>& Failing);

  // While certified (but perhaps for faults set aside) and once the replay has caught up: the
  // slots of the triangles at an auxiliary corner, in order.
  std::vector<int32_t> SlotsAtAuxiliaryCorners() const;
  // The outline of the triangles with no auxiliary corner against those others, in Dropped:
  // the edges across to them, and the points that are corners of them alone.
  TOutline OutlineOfKept(const std::vector<int32_t>& Dropped) const;
  // The corners of the live triangles set aside, in order, each once.
  std::vector<int32_t> CornersSetAside() const;
  // Removes the triangles in Dropped (slots, in order) as the scan over the slots removes them:
  // each from its slot, the last record moving in.
  void Drop(const std::vector<int32_t>& Dropped);

private:
  // Each live triangle has an id that stays with it while its record moves between slots, so
  // that a move touches no neighbour; id 0 is no triangle's, and its record's mark is no
  // point's. Right after a check of the whole, each id is its triangle's slot. Half-edge K of
  // triangle Id (K = 0, 1, 2 for V1->V2, V2->V3, V3->V1) is numbered 4 * Id + K, which takes its
  // triangle and side apart with a shift and a mask. An entry naming the neighbouring half-edge
  // across is a number from 4 up, or no neighbour (the auxiliary triangle's boundary).
  static constexpr int32_t NoNeighbour = 0;
  static bool IsHalfEdge(int32_t Entry) { return Entry >= 4; }
  static int32_t HalfEdge(int32_t Id, int32_t K) { return 4 * Id + K; }
  static int32_t OwnerOf(int32_t HalfEdge) { return HalfEdge >> 2; }
  static int32_t SideOf(int32_t HalfEdge) { return HalfEdge & 3; }

  const TTestBound& BoundFor(const TLinks& L) const {
    return L.Bound == 0 ? Class.Bound() : OwnBounds[size_t(L.Bound)];
  }
  bool IsExceptional(const TLinks& L) const {
    return L.Bound != 0 && !(OwnBounds[size_t(L.Bound)].Reach <= Exceptional);
  }
  const TCorners& TriangleOf(int32_t Id) const { return Links[size_t(Id)].Corners; }
  template <class F>
  bool Dooms(int32_t Id, const TPowerEstimate& Power, const TVertex& P, F Settle);
  void NoteDoomed(int32_t Id, int32_t I, std::vector<int32_t>& Doomed) {
    Links[size_t(Id)].Mark = DoomedFor(I);
    Doomed.push_back(Id);
  }

  // A triangle the search can set out from: one of positive exact power for point I, 0 when
  // none is found. The pivot's noted triangle where that is certain, else the one holding I.
  int32_t StartFor(int32_t I);
  // The triangle holding P, walked to from From, a triangle at Pivot (unless that fell back);
  // 0 when the walk leaves the triangulation or runs too long.
  int32_t Locate(const TVertex& P, int32_t Pivot, int32_t From) const;
  int32_t NearestNotedPoint(const TVertex& P) const;
  int32_t WalkStartFor(int32_t Point) const;
  // Room for Count more ids.
  void Grow(int32_t Count);
  // Triangle Id goes: its boundary edges to the edge buffer, after its first NEdge entries,
  // and their entries into Removal.
  void CollectHoleBoundaryOf(int32_t Id, TRemoval& Removal, int32_t& NEdge);
  // Point I's new triangles, one on each of the edge buffer's entries in order, each with an
  // id, its bound, and linked to the triangle beyond its base; false if one faces a fault set
  // aside.
  bool MakeNewTriangles(int32_t I);
  // The one of corners T on entry E.
  int32_t MakeNewTriangle(int32_t E, const TCorners& T, bool& FacesNoFault);
  // Links the new triangles round point I and certifies them.
  bool LinkAndCertify(int32_t I);
  // The new triangle of point I noted as starting at Corner, 0 when none is.
  int32_t StartingAt(int32_t Corner, int32_t I) const;
  // Notes the new triangles of point I, once certified, for the walks to come.
  void TakeInNewTriangles(int32_t I);
  bool TurnsTheBuildsWay(int32_t Id, int32_t I) const;
  // The orientation of each of the auxiliary triangle's edges, V1->V2, V2->V3, V3->V1, with P.
  std::array<int, 3> SidesOfAuxiliaryEdges(const TVertex& P) const;
  // On the line of one of the auxiliary triangle's edges.
  bool LiesOnAuxiliaryEdge(const TVertex& P) const;
  // Whether the box of those corners lies strictly inside the auxiliary triangle.
  bool HoldsBoxStrictlyInside(const TVertex& Low, const TVertex& High) const;
  bool IsLocallyDelaunayAround(int32_t Id, int32_t I, bool AcrossItsBase) const;
  bool RelinkAll(std::vector<int32_t>& Failing);
  bool CertifyEdges(std::vector<int32_t>& Failing) const;
  // The search's bounds and the points' triangles from every live triangle not set aside.
  void TakeInTheRest();
  std::vector<int32_t> AroundFaults(const std::vector<int32_t>& Failing) const;
  double BeyondReachFrom(int32_t Slot) const;
  // A record's Mark is 2 I once point I visited it and 2 I + 1 once point I dooms it. A
  // triangle set aside is never queued by the search nor walked into: its mark is above every
  // point's (a build's 2 N + 1 triangles fit 32-bit slots, so 2 N + 1 is below it).
  static uint32_t VisitedFor(int32_t I) { return 2 * uint32_t(I); }
  static uint32_t DoomedFor(int32_t I) { return 2 * uint32_t(I) + 1; }
  static constexpr uint32_t SetAsideMark = UINT32_MAX;
  static bool IsSetAside(const TLinks& L) { return L.Mark == SetAsideMark; }
  // A new triangle's mark is its point's visit, even; a removed one's is odd until its id is
  // given again. Set aside counts as not live: no walk starts there.
  static bool IsLive(const TLinks& L) { return (L.Mark & 1) == 0; }
  int32_t CornerAcross(int32_t Twin) const;
  // The bounds of two triangles, of corners S and T, tested for the class together; the same
  // one twice for one. The corners come from the caller, who has them at hand.
  void GiveBounds(int32_t First, const TCorners& S, int32_t Second, const TCorners& T);
  // Out of line: few triangles are outside the class.
  [[gnu::noinline]] void GiveOwnBound(int32_t Id);
  // Triangle Id, which has a bound of its own, goes: the bound's entry is free again.
  void ForgetBound(int32_t Id);
  void NoteCorners(int32_t Id);
  int32_t BandOf(double Y) const;

  TBuildState& Build;
  TSlotReplay& Slots;
  const bool ExactSign;
  bool Certified = false; // until the auxiliary triangle is checked
  // Whether the last point kept only triangles of no positive exact power, removed only
  // triangles of positive power (every test settled by that power or rounding agreed with its
  // sign), and removed none of negative power (rounding went against the sign only on ties).
  // Every triangle of positive power is tested, being reached through others.
  bool KeptOnlyOutside = false, RemovedOnlyInside = false, RemovedNoneOutside = false;
  // False when the points' box lies strictly inside the auxiliary triangle, so that no point
  // lies on the line of one of its edges.
  bool PointsMayMeetAuxiliaryEdges = true;
  TBoundClass Class;
  double Exceptional; // a triangle whose test may stray this far is tested directly
  double Delta;       // the largest stray of any other live triangle

  std::vector<TLinks>& Links;        // per id
  std::vector<int32_t> FreeIds;      // ids of removed triangles, for new ones
  int32_t NextId = 1;                // the next id never given
  int32_t Live = 1;                  // live triangles
  int32_t AnyLive = 1;               // a live triangle not set aside: where a lost walk starts
  std::vector<TTestBound> OwnBounds; // of the triangles outside the class; entry 0 unused
  std::vector<int32_t> FreeBounds;   // entries of removed triangles
  std::vector<int32_t> Exceptionals; // ids
  // Ids of the triangles set aside: none but after a failed check whose failing ones are.
  std::vector<int32_t> SetAside;
  // Per edge-buffer entry: the half-edge beyond it, or NoNeighbour; and the new triangle made
  // on it (entry 0 stands for an edge inside the hole, and has no triangle).
  std::vector<int32_t> Beyond, IdOfEntry{0};
  std::vector<TRemoval> Taken; // what the current point removed and made, TakenCount of them
  int32_t TakenCount = 0;
  // Per point: the last triangle noted with it as a corner. The walk to a point starts from a
  // triangle of the nearest of the last points in its band of heights and the two beside it
  // (Hint) and the last point of all. While a point's new triangles are linked, the one that
  // starts at a corner is noted there.
  std::vector<int32_t>& TriangleAt;
  double YMin, BandsPerUnit;
  std::vector<int32_t> Hint;
  int32_t LastPoint;
  std::vector<int32_t> Pending; // the triangles the search has met and not yet visited
};

template <class F>
[[gnu::always_inline]] inline bool TEdgeSearch::Dooms(int32_t Id, const TPowerEstimate& Power,
                                                      const TVertex& P, F Settle) {
  const TLinks& L = Links[size_t(Id)];
  const TVertex& Second = Build.Vertices[L.Corners.V2];
  switch (Decide(BoundFor(L), Power, P.X - Second.X, P.Y - Second.Y)) {
  case TVerdict::Removed:
    return true;
  case TVerdict::Kept:
    return false;
  default: {
    const bool Goes = Settle(Id);
    const int Sign = Build.PowerSign(L.Corners, P);
    KeptOnlyOutside = KeptOnlyOutside && (Goes || Sign <= 0);
    RemovedOnlyInside = RemovedOnlyInside && (Sign > 0 || !Goes);
    RemovedNoneOutside = RemovedNoneOutside && (Sign >= 0 || !Goes);
    return Goes;
  }
  }
}

template <class F> bool TEdgeSearch::FindDoomed(int32_t I, F Settle, std::vector<int32_t>& Doomed) {
  const int32_t Start = StartFor(I);
  KeptOnlyOutside = RemovedOnlyInside = RemovedNoneOutside = Start != 0;
  if (Start == 0)
    return false;
  const TVertex* V = Build.Vertices;
  const TVertex P = V[I];
  // Depth first: the triangle met last is visited next, beside the one just visited, whose
  // records are still at hand.
  Pending.assign(1, Start);
  Links[size_t(Start)].Mark = VisitedFor(I);
  while (!Pending.empty()) {
    const int32_t Id = Pending.back();
    Pending.pop_back();
    TLinks& L = Links[size_t(Id)];
    bool Goes, Spreads;
    if (ExactSign) {
      Goes = Spreads = Build.HasPositivePower(L.Corners, P);
    } else {
      const TCorners& T = L.Corners;
      const TPowerEstimate Power = ScaledPower(V[T.V1], V[T.V2], V[T.V3], P);
      // Beyond reach of P's power, and so are its neighbours unless reached otherwise; an
      // exceptional triangle is decided all the same, as it is not tested again below.
      Spreads = MayReach(Power, Delta);
      Goes = (Spreads || IsExceptional(L)) && Dooms(Id, Power, P, Settle);
    }
    if (Goes)
      NoteDoomed(Id, I, Doomed);
    if (!Spreads)
      continue;
    for (int32_t Twin : L.Twin) {
      if (!IsHalfEdge(Twin))
        continue;
      TLinks& Next = Links[size_t(OwnerOf(Twin))];
      if (Next.Mark < VisitedFor(I)) { // not yet visited for I, nor set aside
        Next.Mark = VisitedFor(I);
        Pending.push_back(OwnerOf(Twin));
      }
    }
  }
  for (int32_t Id : Exceptionals) {
    const TLinks& L = Links[size_t(Id)];
    const TCorners& T = L.Corners;
    if (L.Mark < VisitedFor(I) && Dooms(Id, ScaledPower(V[T.V1], V[T.V2], V[T.V3], P), P, Settle))
      NoteDoomed(Id, I, Doomed);
  }
  return true;
}
