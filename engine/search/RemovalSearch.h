// What finds, for each point, exactly the open triangles whose circle holds it, which the scan
// over all triangles would remove: the search through the triangulation's edges while it is
// certified exact (EdgeSearch.h), the index of open circles by height when it is not
// (CircleIndex.h). Then it replays the scan's visits in slot order, so that slots, edges and
// new triangles come out the same: through the edges on the search's word alone (SlotReplay.h),
// perhaps beside it; through the index with the flat triangles too, which have no circle and
// which the scan tests with the circle of the triangle it tested just before.
#pragma once

#include "engine/BuildState.h"
#include "engine/Triangulation.h"
#include "engine/arith/Circumcircle.h"
#include "engine/search/BuildMemory.h"
#include "engine/search/CircleIndex.h"
#include "engine/search/EdgeSearch.h"
#include "engine/search/ReplayPipeline.h"
#include "engine/search/SlotReplay.h"
#include "engine/search/SlotSet.h"

#include <cmath>
#include <vector>

// What a build decides its tests by, and how it finds the triangles to test.
enum class TSearchRule {
  Edges,     // the scan's rounded test, through the edges while certified, else the index
  IndexOnly, // the scan's rounded test, through the index alone
  Exact,     // the exact in-circle sign (a point on the circle stays out), through the edges:
             // an exact Delaunay triangulation of the points and the auxiliary corners
};

class TRemovalSearch {
public:
  // Takes in the auxiliary triangle of the build, which must be placed already. ReplayBeside:
  // the slots are replayed on a thread of their own.
  TRemovalSearch(TBuildState& Build, TSearchRule Rule, bool ReplayBeside, TBuildMemory& Memory);

  TSearchCounts Counts() const;
  // Once Finish returned, when the build ended certified or certified but for faults set
  // aside: what the hull mending starts from (the faults' corners when they were set aside),
  // and then the triangles at the auxiliary corners removed as the scan over the slots does.
  TFaultsAside DropAuxiliaryTriangles();
  // Whether an exact build met a triangulation it could not certify (a point on the auxiliary
  // triangle's edge); it cannot go on then.
  bool IsLost() const { return Lost; }

  // Inserts point I as the scan does; false, when the new triangles would not fit the array.
  bool Insert(int32_t I);
  // Returns once the slots hold every point inserted.
  void Finish() { Pipeline.Drain(); }
  // The live triangles once point I is in, whether the slots hold it yet or not.
  int32_t LiveCount() const { return ByIndex ? Build.NTri : Edges.LiveCount(); }

private:
  struct TLastTest {
    double XC, R;
  };
  // The circle of the triangle in Slot, which must not be flat, computed at its first need and
  // cached in its record; with the squared radius the scan tests it with for the current point.
  TCircle CircleOf(int32_t Slot);
  // What the replay of the rounded scan keeps of the new triangles in slots From .. NTri.
  void NoteForTheScan(int32_t From);
  // Notes the triangle in Slot among the open flat ones if it is flat; whether it is.
  bool NoteIfFlat(int32_t Slot);
  // The flat ones among the new triangles in slots From .. NTri, when the edges stop being used.
  void NoteFlats(int32_t From);
  bool InsertThroughEdges(int32_t I);
  bool InsertThroughIndex(int32_t I);
  // Replays the scan's visits for point I: removes the triangles found, collecting their edges
  // in the scan's order, and tests the open flat triangles as the scan does.
  void Replay(int32_t I);
  // Takes in the triangles point I made, in slots From .. NTri.
  void RegisterNewTriangles(int32_t I, int32_t From);
  // Out of line: the search calls it rarely, and its loop stays small.
  [[gnu::noinline]] bool TestRounded(int32_t Id, int32_t I);
  // Whether the build's rule removes the search's triangle Id for point I, where the exact
  // power left it open; and the triangle in Slot, whose record caches its circle, once the
  // slots are the search's to read.
  bool Removes(int32_t Id, int32_t I);
  bool RemovesInSlot(int32_t Slot, int32_t I);
  // The scan's test of point I with a triangle's rounded circle, just computed if the triangle
  // was made for the last point (then tested for the first time, with the squared radius before
  // rooting).
  bool LiesInRoundedCircle(TCircle Circle, bool MadeForTheLastPoint, int32_t I) const;
  TLastTest LastTestOf(const TTriangle& Removed);
  void FindDoomedByIndex(int32_t I);
  void FindDoomedByTestingAll(int32_t I);
  void TurnToIndex(int32_t I, int32_t From);
  void NoteLastTest(int32_t Above, int32_t I);
  void TryEdgesAgain(int32_t I, int32_t From);
  void TurnToEdges();
  bool IsOpenAtStart(int32_t Slot, int32_t I) const;
  TLastTest LastTestBefore(int32_t Slot, int32_t I);
  void TestFlat(int32_t Slot, int32_t I, const TLastTest& Before, std::vector<int32_t>& StillOpen);
  void MoveBookkeeping(int32_t From, int32_t To, bool ToBeRemoved);

  TBuildState& Build;
  const TSearchRule Rule;
  const bool EdgesFirst;
  bool Lost = false;
  TSearchCounts SearchCounts;
  TSlotReplay Slots;
  TEdgeSearch Edges;
  TReplayPipeline Pipeline;
  // While the edges are not certified: the index holds the open circles, and Tested below the
  // slots with a circle.
  TCircleIndex Index;
  bool ByIndex = false;
  int64_t MadeSinceCheck = 0;
  std::vector<int32_t> Doomed; // the current point's removals: slots through the index, else ids
  // The slots of the triangles made for the last point, kept while the index is used: the scan
  // tests each first at the next point, when it computes the circle, and that first test uses
  // the squared radius before rooting, kept here once the circle is known.
  int32_t FreshFirst = 1, FreshCount = 0;
  std::vector<double> FreshRSqr;
  // The triangles that broke the last checks of the whole, by slot (1), and how many live; the
  // flags are kept only while the index is used, and clear otherwise.
  std::vector<uint8_t> Breaker;
  int32_t BreakersAlive = 0;
  int32_t FailedChecks = 0; // since the last check that certified the whole
  // From this x on, the faults the last failed check found are left behind.
  double FaultsBehindFrom = HUGE_VAL;
  std::vector<int32_t> Failing;
  // For the flat triangles, which only arise while the edges are not certified: the slots whose
  // triangle has a circle and may be open (checked when asked), the slots of open flat
  // triangles, and the last removal of the current replay.
  TSlotSet Tested;
  std::vector<int32_t> OpenFlats;
  int32_t LastRemovedSlot = 0;
  TTriangle LastRemoved{};
};
