// Each level keeps one bit for every non-empty word of the level beneath it.
#include "engine/search/SlotSet.h"

#include <cstddef>

namespace {
// The highest set bit of Word below position Bit (0 .. 64), or -1.
int HighestBelow(uint64_t Word, int Bit) {
  const uint64_t Masked = Bit >= 64 ? Word : Word & ((uint64_t(1) << Bit) - 1);
  return Masked ? 63 - __builtin_clzll(Masked) : -1;
}
} // namespace

TSlotSet::TSlotSet(int32_t Room) {
  // A spare word on every level, so that a query just past the room stays inside the words.
  size_t Bits = size_t(Room) + 1;
  for (std::vector<uint64_t>& L : Level) {
    L.assign(Bits / 64 + 2, 0);
    Bits = L.size();
  }
}

void TSlotSet::Insert(int32_t Slot) {
  size_t At = size_t(Slot);
  for (std::vector<uint64_t>& L : Level) {
    L[At / 64] |= uint64_t(1) << (At % 64);
    At /= 64;
  }
}

void TSlotSet::Erase(int32_t Slot) {
  size_t At = size_t(Slot);
  for (std::vector<uint64_t>& L : Level) {
    L[At / 64] &= ~(uint64_t(1) << (At % 64));
    if (L[At / 64] != 0)
      return;
    At /= 64;
  }
}

int32_t TSlotSet::Below(int32_t Slot) const {
  // Climb until a word holds a member to the left, then descend along the highest members.
  int64_t At = Slot;
  int Depth = 0;
  for (; Depth < 3; ++Depth) {
    if (At <= 0)
      return -1;
    const size_t Word = size_t(At / 64);
    const int Bit =
        Word < Level[Depth].size() ? HighestBelow(Level[Depth][Word], int(At % 64)) : -1;
    if (Bit >= 0) {
      At = int64_t(Word) * 64 + Bit;
      break;
    }
    At = int64_t(Word); // continue with the words to the left of this one
  }
  if (Depth == 3)
    return -1;
  for (; Depth > 0; --Depth)
    At = At * 64 + HighestBelow(Level[Depth - 1][size_t(At)], 64);
  return int32_t(At);
}
