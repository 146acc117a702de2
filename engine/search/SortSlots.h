// Sorting the few slots one point removes, which come in no order: by rank, without a branch on
// the values, for the common small counts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace slots {

// Sorts up to Few distinct keys: each goes straight to the place its count of smaller ones
// gives, which takes no branch on the values, where an insertion sort mispredicts nearly every
// other one.
template <size_t Few, class TKey> void SortFew(std::vector<TKey>& Keys) {
  const size_t Count = Keys.size();
  TKey In[Few], Out[Few];
  std::fill(std::copy(Keys.begin(), Keys.end(), In), In + Few,
            std::numeric_limits<TKey>::max()); // above every key
  for (size_t I = 0; I < Count; ++I) {
    size_t Smaller = 0;
    for (size_t J = 0; J < Few; ++J)
      Smaller += In[J] < In[I];
    Out[Smaller] = In[I];
  }
  std::copy(Out, Out + Count, Keys.begin());
}

} // namespace slots

// A point removes a few triangles, eight or fewer for most; on dense whole-number points a
// tenth of them remove 17 to 64, and a few more. The keys are distinct and below the largest
// value of their type.
template <class TKey> void SortSlots(std::vector<TKey>& Keys) {
  if (Keys.size() <= 8)
    slots::SortFew<8>(Keys);
  else if (Keys.size() <= 16)
    slots::SortFew<16>(Keys);
  else if (Keys.size() <= 32)
    slots::SortFew<32>(Keys);
  else if (Keys.size() <= 64)
    slots::SortFew<64>(Keys);
  else
    std::sort(Keys.begin(), Keys.end());
}
