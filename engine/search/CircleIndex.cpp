// Registration of circles in height bands.
#include "engine/search/CircleIndex.h"

#include <algorithm>
#include <cmath>

TCircleIndex::TCircleIndex(double YMin, double YMax, int32_t Bands, int32_t SlotRoom)
    : YMin(YMin), BandHeight(std::max((YMax - YMin) / Bands, MinBandHeight)), Bands(Bands),
      WideBands(std::max(2, Bands / 8)), Band(size_t(Bands)), SlotRoom(SlotRoom) {}

int32_t TCircleIndex::BandOf(double Y) const {
  const double Band = std::floor((Y - YMin) / BandHeight);
  return Band <= 0 ? 0 : Band >= Bands - 1 ? Bands - 1 : int32_t(Band);
}

void TCircleIndex::Forget(int32_t Slot) {
  if (size_t(Slot) >= IdAt.size() || IdAt[Slot] == NoId)
    return;
  const uint32_t Id = IdAt[Slot];
  ++GenerationOf[Id];
  FreeIds.push_back(Id);
  IdAt[Slot] = NoId;
}

void TCircleIndex::Move(int32_t From, int32_t To) {
  if (size_t(From) >= IdAt.size())
    return;
  IdAt[To] = IdAt[From];
  IdAt[From] = NoId;
  if (IdAt[To] != NoId)
    SlotOf[IdAt[To]] = To;
}

void TCircleIndex::Add(int32_t Slot, const TTriangle& T) {
  if (size_t(Slot) >= IdAt.size())
    IdAt.resize(GrownSlotRecordSize(Slot, SlotRoom), NoId);
  if (FreeIds.empty()) {
    FreeIds.push_back(uint32_t(SlotOf.size()));
    SlotOf.push_back(0);
    GenerationOf.push_back(0);
  }
  const uint32_t Id = FreeIds.back();
  FreeIds.pop_back();
  SlotOf[Id] = Slot;
  IdAt[Slot] = Id;
  const TEntry Entry{Id, GenerationOf[Id]};
  const double Reach = T.Radius * (1 + CircleSlack);
  const double Low = T.CentreY - Reach, High = T.CentreY + Reach;
  if (!std::isfinite(Low) || !std::isfinite(High)) {
    Wide.push_back(Entry);
    return;
  }
  const int32_t First = BandOf(Low), Last = BandOf(High);
  if (Last - First >= WideBands) {
    Wide.push_back(Entry);
    return;
  }
  for (int32_t B = First; B <= Last; ++B)
    Band[B].push_back(Entry);
}
