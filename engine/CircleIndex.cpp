// Registration of circles in height bands.
#include "engine/CircleIndex.h"

#include <algorithm>
#include <cmath>

// Files each circle under an entry number, listed in every height band it reaches or, if it spans
// many, in one wide list. Forgetting or moving a triangle changes only the entry-to-slot mapping,
// so a forgotten entry stays listed with slot 0.
TCircleIndex::TCircleIndex(double YMin, double YMax, int32_t Bands)
    : YMin(YMin), BandHeight(std::max((YMax - YMin) / Bands, 1e-9)), Bands(Bands),
      WideBands(std::max(2, Bands / 8)), Band(size_t(Bands)) {}

int32_t TCircleIndex::BandOf(double Y) const {
  const double Band = std::floor((Y - YMin) / BandHeight);
  return Band <= 0 ? 0 : Band >= Bands - 1 ? Bands - 1 : int32_t(Band);
}

void TCircleIndex::Forget(int32_t Slot) {
  if (size_t(Slot) < EntryAt.size() && EntryAt[Slot] != NoEntry) {
    SlotOf[EntryAt[Slot]] = 0;
    EntryAt[Slot] = NoEntry;
  }
}

void TCircleIndex::Move(int32_t From, int32_t To) {
  if (size_t(From) >= EntryAt.size())
    return;
  EntryAt[To] = EntryAt[From];
  EntryAt[From] = NoEntry;
  if (EntryAt[To] != NoEntry)
    SlotOf[EntryAt[To]] = To;
}

void TCircleIndex::Add(int32_t Slot, const TTriangle& T) {
  if (size_t(Slot) >= EntryAt.size())
    EntryAt.resize(2 * size_t(Slot), NoEntry);
  const TEntry Entry = TEntry(SlotOf.size());
  SlotOf.push_back(Slot);
  EntryAt[Slot] = Entry;
  const double Reach = T.Radius * (1 + CircleSlack);
  const double Low = T.CentreY - Reach, High = T.CentreY + Reach;
  // A NaN would pass both clamps in BandOf and reach an undefined conversion to int32_t.
  if (!std::isfinite(Low) || !std::isfinite(High)) {
    Wide.push_back(Entry);
    return;
  }
  const int32_t First = BandOf(Low), Last = BandOf(High);
  // With 80 bands WideBands is 10: a circle over bands 3 to 12 is listed in ten bands, one over 3
  // to 13 goes to Wide.
  if (Last - First >= WideBands) {
    Wide.push_back(Entry);
    return;
  }
  for (int32_t B = First; B <= Last; ++B)
    Band[B].push_back(Entry);
}
