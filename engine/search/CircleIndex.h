// An index of the open triangles' circumcircles by height, so that the build finds the circles
// that may contain a new point without visiting every triangle.
#pragma once

#include "engine/Records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The size for a per-slot record that must hold Slot: doubled as the build grows, so that it
// is not cleared at full room for a small build, and never past Room + 1 slots.
inline size_t GrownSlotRecordSize(int32_t Slot, int32_t Room) {
  return std::max(std::min(2 * size_t(Slot), size_t(Room) + 1), size_t(Slot) + 1);
}

// How many bands of height a search over N points splits their heights into: about as many as
// there are points along one side.
constexpr int32_t MaxHeightBands = 4096;
inline int32_t HeightBandsFor(int32_t N) {
  return std::clamp(int32_t(std::sqrt(double(N))), 1, MaxHeightBands);
}
// The lowest band height, so that points all at one height still get a band.
constexpr double MinBandHeight = 1e-9;

class TCircleIndex {
public:
  // Heights from YMin to YMax are split into Bands bands; slots run from 1 to SlotRoom.
  TCircleIndex(double YMin, double YMax, int32_t Bands, int32_t SlotRoom);

  // Registers the triangle in Slot with the circle cached in its record. The slot must not hold
  // a registered triangle.
  void Add(int32_t Slot, const TTriangle& T);
  // The slot no longer holds a registered triangle.
  void Forget(int32_t Slot);
  // The record in From, registered or not, moved to the free slot To; a registration follows it.
  void Move(int32_t From, int32_t To);

  // Calls Visit(Slot) for every registered triangle of Triangles[1 .. Live] that is still open
  // at X (its circle does not lie wholly left of X) and whose circle may contain (X, Y): every
  // one that the exact test would find inside or on, and a few more. Entries for triangles no
  // longer open are dropped on the way.
  template <class F>
  void ForEachCandidate(double X, double Y, const TTriangle* Triangles, int32_t Live, F Visit);

private:
  // Each registration has an id of its own, so that a triangle keeps its entries when its
  // record moves. A forgotten id is used again under a new generation; entries of an old
  // generation are dropped when next met.
  struct TEntry {
    uint32_t Id;
    uint32_t Generation;
  };
  static constexpr uint32_t NoId = 0;
  int32_t BandOf(double Y) const;
  template <class F>
  void Scan(std::vector<TEntry>& Entries, double X, double Y, const TTriangle* Triangles,
            int32_t Live, F& Visit);

  double YMin, BandHeight;
  int32_t Bands;
  int32_t WideBands; // a circle across more bands than this goes to the wide list
  std::vector<std::vector<TEntry>> Band;
  std::vector<TEntry> Wide;
  int32_t SlotRoom;
  std::vector<int32_t> SlotOf{0};        // slot of each id's registration
  std::vector<uint32_t> GenerationOf{0}; // current generation of each id
  std::vector<uint32_t> FreeIds;
  std::vector<uint32_t> IdAt; // id registered for each slot, or NoId
};

#include "engine/search/CircleIndexScan.h"
