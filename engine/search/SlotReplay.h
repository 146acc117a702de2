// The scan's slots for the triangles the search knows by ids (an id stays with its triangle
// while the record moves). From what one point removed, by id, and what it made across each
// edge of the hole, the replay moves the records as the scan's removals do, in slot order, and
// appends the new triangles in the scan's order. It reads and writes only the triangle records
// and what it holds itself, the live count among them, so that it can run beside the search:
// the build's own count is brought up to date when it hands the slots back.
#pragma once

#include "engine/BuildState.h"

#include <cstdint>
#include <vector>

// One triangle a point removed, and the entry of each of its edges V1->V2, V2->V3, V3->V1
// among the hole's boundary edges: 0 where the edge lies inside the hole.
struct TRemoval {
  int32_t Id;
  int32_t Entry[3];
};

// What one point did: the triangles it removed, and the new triangle made on each boundary
// entry, Made[1 .. MadeCount] (Made[0] is 0); every id it names is below IdBound.
struct TInsertion {
  int32_t Point;
  const TRemoval* Removed;
  int32_t Count;
  const int32_t* Made;
  int32_t MadeCount;
  int32_t IdBound;
};

// The replay's maps between slots and ids, kept by the engine from build to build.
struct TSlotMaps {
  std::vector<int32_t> IdAtSlot, SlotOfId;
};

// On cache lines of its own: what the replay writes shares none with what the search reads.
class alignas(64) TSlotReplay {
public:
  // Maps: storage for the replay's maps, whose contents it sets afresh.
  TSlotReplay(TBuildState& Build, TSlotMaps& Maps);

  void Replay(const TInsertion& Insertion);
  // The build's live count is the replay's again.
  void HandBack() { Build.NTri = Live; }

  // Every live triangle's id becomes its slot, as after a check of the whole; the replay goes
  // on from the build's triangles.
  void NameBySlot();
  int32_t IdAt(int32_t Slot) const { return IdAtSlot[size_t(Slot)]; }
  int32_t SlotOf(int32_t Id) const { return SlotOfId[size_t(Id)]; }

private:
  void Grow(std::vector<int32_t>& Map, int32_t Index);
  // Removes the triangles as the scan does, their keys sorted; how many new triangles there are
  // in Made.
  template <int Bits, class TKey>
  size_t RemoveInSlotOrder(std::vector<TKey>& Keys, const TInsertion& Insertion);

  TBuildState& Build;
  TTriangle* const Triangles;
  const int32_t Room;
  int32_t Live = 0;
  std::vector<int32_t>&IdAtSlot, &SlotOfId;
  // Scratch: each removal's slot and its place in the list (in 32 bits for a few removals),
  // and the new triangles in order.
  struct TMade {
    int32_t V1, V2, Id;
  };
  std::vector<uint32_t> FewOrder;
  std::vector<uint64_t> Order;
  std::vector<TMade> Made;
};
