// Both cancellations. The quick one pairs each entry with the first later, still uncancelled
// entry of the reverse edge, which is exactly the pair the plain loop finds.
#include "engine/search/EdgeCancellation.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

void CancelSharedEdges(int32_t* End1, int32_t* End2, int32_t NEdge) {
  for (int32_t J = 1; J < NEdge; ++J) {
    if (End1[J] == 0 || End2[J] == 0)
      continue;
    for (int32_t K = J + 1; K <= NEdge; ++K) {
      if (End1[K] == 0 || End2[K] == 0)
        continue;
      if (End2[K] == End1[J] && End1[K] == End2[J]) {
        End1[J] = End2[J] = 0;
        End1[K] = End2[K] = 0;
      }
    }
  }
}

namespace {
uint64_t KeyOf(int32_t From, int32_t To) {
  return uint64_t(uint32_t(From)) << 32 | uint32_t(To);
}
} // namespace

void CancelSharedEdgesQuickly(int32_t* End1, int32_t* End2, int32_t NEdge) {
  constexpr int32_t PairLoopUpTo = 64;
  if (NEdge <= PairLoopUpTo) {
    // The plain loop on packed edges: one comparison a pair; a cancelled or broken entry is 0.
    uint64_t Key[PairLoopUpTo + 1], Reverse[PairLoopUpTo + 1];
    for (int32_t J = 1; J <= NEdge; ++J) {
      const bool Whole = End1[J] != 0 && End2[J] != 0;
      Key[J] = Whole ? KeyOf(End1[J], End2[J]) : 0;
      Reverse[J] = KeyOf(End2[J], End1[J]);
    }
    for (int32_t J = 1; J < NEdge; ++J) {
      if (Key[J] == 0)
        continue;
      for (int32_t K = J + 1; K <= NEdge; ++K) {
        if (Key[K] == Reverse[J]) {
          End1[J] = End2[J] = End1[K] = End2[K] = 0;
          Key[J] = Key[K] = 0;
          break;
        }
      }
    }
    return;
  }
  // Positions of each directed edge in ascending order, and how far each list has been used.
  struct TPositions {
    std::vector<int32_t> At;
    size_t Next = 0;
  };
  std::unordered_map<uint64_t, TPositions> Edges;
  Edges.reserve(size_t(NEdge));
  for (int32_t J = 1; J <= NEdge; ++J)
    if (End1[J] != 0 && End2[J] != 0)
      Edges[KeyOf(End1[J], End2[J])].At.push_back(J);
  for (int32_t J = 1; J < NEdge; ++J) {
    if (End1[J] == 0 || End2[J] == 0)
      continue;
    const auto Reverse = Edges.find(KeyOf(End2[J], End1[J]));
    if (Reverse == Edges.end())
      continue;
    TPositions& P = Reverse->second;
    while (P.Next < P.At.size() && (P.At[P.Next] <= J || End1[P.At[P.Next]] == 0))
      ++P.Next;
    if (P.Next == P.At.size())
      continue;
    const int32_t K = P.At[P.Next++];
    End1[J] = End2[J] = 0;
    End1[K] = End2[K] = 0;
  }
}
