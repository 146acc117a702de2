// Registration of circles in height bands.
#include "engine/search/CircleIndex.h"

#include <algorithm>
#include <cmath>

// Files each circle under the height bands it spans, or in one wide list if they are too many, so
// a lookup reads one band plus that list. Entries hold an id and generation, not a slot, so moving
// or forgetting a triangle touches no band.
TCircleIndex::TCircleIndex(double AYMin, double YMax, int32_t ABands, int32_t ASlotRoom)
    : YMin(AYMin), BandHeight(std::max((YMax - AYMin) / ABands, MinBandHeight)), Bands(ABands),
      WideBands(std::max(2, ABands / 8)), Band(size_t(ABands)), SlotRoom(ASlotRoom) {}

int32_t TCircleIndex::BandOf(double Y) const {
  // Clamping before the cast keeps far heights in range; lookups clamp alike, so circles reaching
  // past the ends are still met.
  const double At = std::floor((Y - YMin) / BandHeight);
  return At <= 0 ? 0 : At >= Bands - 1 ? Bands - 1 : int32_t(At);
}

void TCircleIndex::Forget(int32_t Slot) {
  if (size_t(Slot) >= IdAt.size() || IdAt[size_t(Slot)] == NoId)
    return;
  const uint32_t Id = IdAt[size_t(Slot)];
  ++GenerationOf[Id];
  FreeIds.push_back(Id);
  IdAt[size_t(Slot)] = NoId;
}

void TCircleIndex::Move(int32_t From, int32_t To) {
  if (size_t(From) >= IdAt.size())
    return;
  IdAt[size_t(To)] = IdAt[size_t(From)];
  // From and To must differ, or this would erase the registration just copied.
  IdAt[size_t(From)] = NoId;
  if (IdAt[size_t(To)] != NoId)
    SlotOf[IdAt[size_t(To)]] = To;
}

void TCircleIndex::Add(int32_t Slot, const TTriangle& T) {
  if (size_t(Slot) >= IdAt.size())
    IdAt.resize(GrownSlotRecordSize(Slot, SlotRoom), NoId);
  if (FreeIds.empty()) {
    // SlotOf starts with one filler element, so ids begin at 1 and never equal NoId.
    FreeIds.push_back(uint32_t(SlotOf.size()));
    SlotOf.push_back(0);
    GenerationOf.push_back(0);
  }
  const uint32_t Id = FreeIds.back();
  FreeIds.pop_back();
  SlotOf[Id] = Slot;
  IdAt[size_t(Slot)] = Id;
  const TEntry Entry{Id, GenerationOf[Id]};
  const double Reach = T.Radius * (1 + CircleSlack);
  const double Low = T.CentreY - Reach, High = T.CentreY + Reach;
  if (!std::isfinite(Low) || !std::isfinite(High)) {
    Wide.push_back(Entry);
    return;
  }
  const int32_t First = BandOf(Low), Last = BandOf(High);
  // With 64 bands WideBands is 8: bands 3 to 10 get eight entries, 3 to 11 one wide entry.
  if (Last - First >= WideBands) {
    Wide.push_back(Entry);
    return;
  }
  for (int32_t B = First; B <= Last; ++B)
    Band[size_t(B)].push_back(Entry);
}
