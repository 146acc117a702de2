// A set of slot numbers with a fast "largest member below" query: three levels of bit words.
#pragma once

#include <cstdint>
#include <vector>

class TSlotSet {
public:
  // Slots 0 .. Room may be members.
  explicit TSlotSet(int32_t Room);

  void Insert(int32_t Slot);
  void Erase(int32_t Slot);
  // The largest member smaller than Slot (at most Room + 1), or -1 when there is none.
  int32_t Below(int32_t Slot) const;

private:
  std::vector<uint64_t> Level[3]; // Level[0] has one bit a slot; each higher one a bit a word
};
