// Both cancellations. The quick one pairs each entry with the first later, still uncancelled
// entry of the reverse edge, which is exactly the pair the plain loop finds.
#include "engine/search/EdgeCancellation.h"

#include "engine/EdgeKeys.h"

#include <cstddef>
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

void CancelSharedEdgesQuickly(int32_t* End1, int32_t* End2, int32_t NEdge) {
  constexpr int32_t PairLoopUpTo = 64;
  if (NEdge <= PairLoopUpTo) {
    // The plain loop on packed edges: one comparison a pair; a cancelled or broken entry is 0.
    uint64_t Key[PairLoopUpTo + 1], Reverse[PairLoopUpTo + 1];
    for (int32_t J = 1; J <= NEdge; ++J) {
      const bool Whole = End1[J] != 0 && End2[J] != 0;
      Key[J] = Whole ? EdgeKeyOf(End1[J], End2[J]) : 0;
      Reverse[J] = EdgeKeyOf(End2[J], End1[J]);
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
  // An open-addressed table of the directed edges (a whole entry's key is never 0, the mark of
  // an empty cell), each with the first of its entries not yet passed; the entries of one edge
  // are chained in ascending order. Flat arrays, where a table of lists would allocate per edge.
  struct TCell {
    uint64_t Key = 0;
    int32_t First = 0;
  };
  int32_t Bits = 1;
  while ((size_t(1) << Bits) < 2 * size_t(NEdge))
    ++Bits;
  std::vector<TCell> Table(size_t(1) << Bits);
  const auto CellOf = [&Table, Bits](uint64_t Key) -> TCell& {
    size_t At = FirstCellOf(Key, Bits);
    while (Table[At].Key != 0 && Table[At].Key != Key)
      At = (At + 1) & (Table.size() - 1);
    return Table[At];
  };
  std::vector<int32_t> Later(size_t(NEdge) + 1);
  for (int32_t J = NEdge; J >= 1; --J)
    if (End1[J] != 0 && End2[J] != 0) {
      TCell& Cell = CellOf(EdgeKeyOf(End1[J], End2[J]));
      Cell.Key = EdgeKeyOf(End1[J], End2[J]);
      Later[size_t(J)] = Cell.First;
      Cell.First = J;
    }
  for (int32_t J = 1; J < NEdge; ++J) {
    if (End1[J] == 0 || End2[J] == 0)
      continue;
    // The reverse edge's first entry after J (0: none). An entry after J can only have been
    // cancelled through this chain, which moved past it then.
    int32_t& K = CellOf(EdgeKeyOf(End2[J], End1[J])).First;
    while (K != 0 && K <= J)
      K = Later[size_t(K)];
    if (K == 0)
      continue;
    End1[J] = End2[J] = 0;
    End1[K] = End2[K] = 0;
    K = Later[size_t(K)];
  }
}
