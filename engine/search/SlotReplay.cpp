// The replay of the scan's removals and moves, by slot.
#include "engine/search/SlotReplay.h"

#include "engine/search/CircleIndex.h"
#include "engine/search/SortSlots.h"

TSlotReplay::TSlotReplay(TBuildState& ABuild, TSlotMaps& Maps)
    : Build(ABuild), Triangles(ABuild.Triangles), Room(ABuild.TriangleRoom),
      IdAtSlot(Maps.IdAtSlot), SlotOfId(Maps.SlotOfId) {
  // Room at once for the 2N + 1 triangles points in general position give, and a few more.
  const size_t Start = size_t(std::min(2 * int64_t(Build.N) + 18, int64_t(Room))) + 1;
  IdAtSlot.assign(Start, 0);
  SlotOfId.assign(Start, 0);
  // Scratch for all but the rarest points, taken here: a thread's first allocation sets up a
  // heap of its own, which stays, and the replay may run on a thread of its own.
  constexpr size_t FewRemovals = 256;
  FewOrder.reserve(FewRemovals);
  Order.reserve(FewRemovals);
  Made.reserve(3 * FewRemovals);
}

void TSlotReplay::Grow(std::vector<int32_t>& Map, int32_t Index) {
  if (Map.size() <= size_t(Index))
    Map.resize(GrownSlotRecordSize(Index, Room), 0);
}

void TSlotReplay::NameBySlot() {
  Live = Build.NTri;
  Grow(IdAtSlot, Live);
  Grow(SlotOfId, Live);
  for (int32_t Slot = 1; Slot <= Live; ++Slot)
    IdAtSlot[size_t(Slot)] = SlotOfId[size_t(Slot)] = Slot;
}

template <int Bits, class TKey>
size_t TSlotReplay::RemoveInSlotOrder(std::vector<TKey>& Keys, const TInsertion& Insertion) {
  const TRemoval* Removed = Insertion.Removed;
  const int32_t Count = Insertion.Count;
  // Each key: the slot, above the removal's place in the list in the low Bits bits.
  const auto KeyOf = [](int32_t Slot, TKey Place) { return TKey(Slot) << Bits | Place; };
  const auto SlotOfKey = [](TKey Key) { return int32_t(Key >> Bits); };
  const auto PlaceOfKey = [](TKey Key) { return size_t(Key & ((TKey(1) << Bits) - 1)); };
  Keys.resize(size_t(Count));
  for (int32_t K = 0; K < Count; ++K) {
    const int32_t Slot = SlotOfId[size_t(Removed[K].Id)];
    const TTriangle* Record = &Triangles[Slot];
    __builtin_prefetch(Record, 1);
    __builtin_prefetch(reinterpret_cast<const char*>(Record + 1) - 1, 1);
    Keys[size_t(K)] = KeyOf(Slot, TKey(K));
  }
  SortSlots(Keys);
  Made.resize(3 * size_t(Count));
  size_t NMade = 0, Next = 0, End = size_t(Count);
  while (Next < End) {
    const int32_t J = SlotOfKey(Keys[Next]), Last = Live;
    const TRemoval& R = Removed[PlaceOfKey(Keys[Next])];
    const TTriangle& T = Triangles[J];
    // Written either way and kept by count: whether an edge bounds the hole is as likely as
    // not.
    for (int32_t K = 0; K < 3; ++K) {
      Made[NMade] = {CornerOf(T, K), CornerOf(T, (K + 1) % 3), Insertion.Made[R.Entry[K]]};
      NMade += R.Entry[K] != 0;
    }
    const bool LastIsRemoved = SlotOfKey(Keys[End - 1]) == Last;
    FillSlotWithLast(Triangles, J, Live);
    if (J == Last)
      break; // the highest slot of the list, its last
    const int32_t Moved = IdAtSlot[size_t(Last)];
    IdAtSlot[size_t(J)] = Moved;
    SlotOfId[size_t(Moved)] = J;
    if (LastIsRemoved) {
      --End; // it sits in slot J now, and goes next
      Keys[Next] = KeyOf(J, TKey(PlaceOfKey(Keys[End])));
    } else {
      ++Next;
    }
  }
  return NMade;
}

// The scan visits the slots upwards; removing slot J moves the last record into J, which it
// visits next. Say slots 1 .. 6 are live and the scan removes 2 and 6: at 2 it collects the
// edges of 2 and moves 6 into slot 2; visiting slot 2 again it finds 6 inside too, collects its
// edges and moves 5 into slot 2; 5 stays, and the scan goes on at 3. The replay works from the
// sorted list {2, 6}: it removes 2, sees that the record moved in (6, the list's last) is
// removed too, removes it from slot 2 next, and goes on with the rest of the list. The edges
// left once the removed triangles' shared ones cancel are the hole's boundary, each with its
// new triangle (End1, End2, I) in the order the scan collected them.
void TSlotReplay::Replay(const TInsertion& Insertion) {
  Grow(SlotOfId, Insertion.IdBound);
  // Up to 64 removals, as nearly every point has, the keys fit 32 bits, which sort faster.
  constexpr int FewBits = 6;
  const size_t NMade = Insertion.Count <= (1 << FewBits) && Room < (1 << (31 - FewBits))
                           ? RemoveInSlotOrder<FewBits>(FewOrder, Insertion)
                           : RemoveInSlotOrder<32>(Order, Insertion);
  Grow(IdAtSlot, Live + int32_t(NMade));
  for (size_t K = 0; K < NMade; ++K) {
    Triangles[++Live] = NewTriangle(Made[K].V1, Made[K].V2, Insertion.Point);
    IdAtSlot[size_t(Live)] = Made[K].Id;
    SlotOfId[size_t(Made[K].Id)] = Live;
  }
}
