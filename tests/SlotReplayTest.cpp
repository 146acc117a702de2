// The slot replay against the scan's own moves, written plainly: visit the slots upwards,
// remove a record by moving the last one into its slot and looking at that slot again, then
// append the new triangles across the collected edges. In line and on a thread, with a ring
// small enough that the search waits for room and that some posts do not fit it at all.
#include "engine/search/ReplayPipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

struct TRecord {
  int32_t Id;
  std::array<int32_t, 3> Corners;
  bool operator==(const TRecord& Other) const { return Id == Other.Id && Corners == Other.Corners; }
};

// What a point did: its removals, each edge's boundary entry, and the new triangle's id on
// each entry (Made[0] stands for an edge inside the hole).
struct TPoint {
  std::vector<TRemoval> Removed;
  std::vector<int32_t> Made{0};
};

// The scan's removal of the point's triangles from Slots, as it moves records.
void RemoveAsTheScan(std::vector<TRecord>& Slots, const TPoint& Point, int32_t I) {
  std::vector<TRecord> Made;
  for (size_t J = 0; J < Slots.size();) {
    const auto Removal = std::find_if(Point.Removed.begin(), Point.Removed.end(),
                                      [&](const TRemoval& R) { return R.Id == Slots[J].Id; });
    if (Removal == Point.Removed.end()) {
      ++J;
      continue;
    }
    for (int K = 0; K < 3; ++K)
      if (Removal->Entry[K] != 0)
        Made.push_back({Point.Made[size_t(Removal->Entry[K])],
                        {Slots[J].Corners[size_t(K)], Slots[J].Corners[size_t((K + 1) % 3)], I}});
    Slots[J] = Slots.back();
    Slots.pop_back();
  }
  Slots.insert(Slots.end(), Made.begin(), Made.end());
}

// A random point's removals: a few live triangles, or now and then many, each with a new
// triangle across some of its edges (one in three, or two while the triangles are few, so that
// their count stays about level), the ids of removed ones given again first.
TPoint RandomRemovals(const std::vector<TRecord>& Slots, int32_t& NextId, std::mt19937& Random) {
  const size_t Many = Random() % 8 == 0 ? Slots.size() / 2 + 1 : 6;
  const uint32_t Across = Slots.size() < 40 ? 2 : 1;
  const size_t Count = std::min<size_t>(1 + Random() % Many, Slots.size());
  std::vector<TRecord> Chosen;
  std::sample(Slots.begin(), Slots.end(), std::back_inserter(Chosen), Count, Random);
  std::shuffle(Chosen.begin(), Chosen.end(), Random);
  std::vector<int32_t> Free;
  for (const TRecord& R : Chosen)
    Free.push_back(R.Id);
  TPoint Point;
  for (const TRecord& R : Chosen) {
    TRemoval Removal{R.Id, {0, 0, 0}};
    for (int32_t& Entry : Removal.Entry)
      if (Random() % 3 < Across) {
        Entry = int32_t(Point.Made.size());
        Point.Made.push_back(Free.empty() ? NextId++ : Free.back());
        if (!Free.empty())
          Free.pop_back();
      }
    Point.Removed.push_back(Removal);
  }
  return Point;
}

struct TArrays {
  explicit TArrays(int32_t Room)
      : Vertices(4), Triangles(size_t(Room) + 1),
        Build(Vertices.data(), Triangles.data(), Room, 1, Hook) {}
  std::vector<TVertex> Vertices;
  std::vector<TTriangle> Triangles;
  TMessageHook Hook;
  TBuildState Build;
};

std::vector<TRecord> RecordsOf(const TArrays& A, const TSlotReplay& Replay) {
  std::vector<TRecord> Records;
  for (int32_t Slot = 1; Slot <= A.Build.NTri; ++Slot) {
    const TTriangle& T = A.Triangles[size_t(Slot)];
    Records.push_back({Replay.IdAt(Slot), {T.V1, T.V2, T.V3}});
  }
  return Records;
}

struct TRingCase {
  const char* Name;
  bool OnItsOwnThread;
  uint64_t RingSize;
};

class SlotReplay : public testing::TestWithParam<TRingCase> {};

TEST_P(SlotReplay, MovesTheRecordsAsTheScansRemovalsDo) {
  constexpr int32_t Room = 20000, Start = 40;
  TArrays A(Room);
  std::vector<TRecord> Model;
  for (int32_t Slot = 1; Slot <= Start; ++Slot) {
    A.Triangles[size_t(Slot)] = {3 * Slot, 3 * Slot + 1, 3 * Slot + 2, 0, 0, 0, 0};
    Model.push_back({Slot, {3 * Slot, 3 * Slot + 1, 3 * Slot + 2}});
  }
  A.Build.NTri = Start;
  TSlotMaps Maps;
  TSlotReplay Replay(A.Build, Maps);
  Replay.NameBySlot();
  TReplayPipeline Pipeline(Replay, GetParam().OnItsOwnThread, GetParam().RingSize);
  std::mt19937 Random(11);
  int32_t NextId = Start + 1;
  for (int32_t I = 1; I <= 600; ++I) {
    const TPoint Point = RandomRemovals(Model, NextId, Random);
    RemoveAsTheScan(Model, Point, I);
    ASSERT_LE(Model.size(), size_t(Room));
    Pipeline.Post({I, Point.Removed.data(), int32_t(Point.Removed.size()), Point.Made.data(),
                   int32_t(Point.Made.size()) - 1, NextId});
    if (I % 97 == 0) { // the slots are read between posts now and then, as a check does
      Pipeline.Drain();
      ASSERT_EQ(RecordsOf(A, Replay), Model) << "point " << I;
    }
  }
  Pipeline.Drain();
  EXPECT_EQ(RecordsOf(A, Replay), Model);
}

INSTANTIATE_TEST_SUITE_P(Rings, SlotReplay,
                         testing::Values(TRingCase{"InLine", false, 1 << 14},
                                         TRingCase{"Beside", true, 1 << 14},
                                         TRingCase{"BesideWithATinyRing", true, 4}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
