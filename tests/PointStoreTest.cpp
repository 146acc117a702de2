// The point store: construction, refusing repeats and overflow, and the order of the sort.
#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <numeric>

namespace {

// Slot 0 is skipped because points are numbered from 1, and NextVertex is the first free slot, so
// the loop stops before it. The engine keeps coordinates as doubles, which hold every 32-bit
// integer exactly, so the casts back lose nothing.
std::vector<TPixel> StoredPoints(const TTriangulation& Engine) {
  std::vector<TPixel> Result;
  for (int32_t I = 1; I < Engine.NextVertex; ++I) {
    const TVertex& V = Engine.Vertices[size_t(I)];
    Result.push_back({int32_t(V.X), int32_t(V.Y)});
  }
  return Result;
}

// Order counts: slot I+1 of the engine must hold the I-th expected point. Comparing sizes first
// keeps the indexing of Expected within bounds.
MATCHER_P(PointsAre, Expected, "") {
  if (arg.size() != Expected.size())
    return false;
  for (size_t I = 0; I < arg.size(); ++I)
    if (arg[I].X != Expected[I].X || arg[I].Y != Expected[I].Y)
      return false;
  return true;
}

TEST(PointStore, NewEngineIsEmptyAndFirstPointGoesToSlotOne) {
  TTriangulation Engine;
  EXPECT_EQ(Engine.NextVertex, 1);
  EXPECT_EQ(Engine.TriangleCount, 0);
  Engine.AddVertex(7, 9);
  EXPECT_EQ(Engine.NextVertex, 2);
  EXPECT_EQ(Engine.Vertices[1].X, 7.0);
  EXPECT_EQ(Engine.Vertices[1].Y, 9.0);
}

struct TAddCase {
  const char* Name;
  std::vector<TPixel> Presses;
  std::vector<TPixel> Stored;
};
void PrintTo(const TAddCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class AddVertexKeeps : public testing::TestWithParam<TAddCase> {};

TEST_P(AddVertexKeeps, OnlyDistinctPixels) {
  const auto Engine = EngineWith(GetParam().Presses);
  EXPECT_THAT(StoredPoints(*Engine), PointsAre(GetParam().Stored));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, AddVertexKeeps,
    testing::Values(TAddCase{"Repeat", {{10, 20}, {10, 20}}, {{10, 20}}},
                    TAddCase{"SameXOtherY", {{10, 20}, {10, 21}}, {{10, 20}, {10, 21}}},
                    TAddCase{"SameYOtherX", {{10, 20}, {11, 20}}, {{10, 20}, {11, 20}}},
                    TAddCase{"RepeatOfEarlierPoint",
                             {{1, 1}, {2, 2}, {3, 3}, {1, 1}},
                             {{1, 1}, {2, 2}, {3, 3}}},
                    TAddCase{"NegativeAndExtreme",
                             {{-5, -5}, {INT32_MIN, INT32_MAX}, {-5, -5}},
                             {{-5, -5}, {INT32_MIN, INT32_MAX}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Regression: a build writes three auxiliary corners after the points, so points beyond the
// room for them used to be written past the end of the vertex array.
TEST(PointStore, RefusesPointsThatLeaveNoRoomForABuild) {
  TTriangulation Engine(10, 100); // room for 7 points and the 3 auxiliary corners
  // The points (I, I * I) lie on a parabola, so no three are on one line and the rebuild below has
  // real triangles to form. The last two of the nine calls find the store full.
  for (int32_t I = 0; I < 9; ++I)
    Engine.AddVertex(I, I * I);
  EXPECT_EQ(Engine.VertexCount(), 7);
  EXPECT_TRUE(Engine.IsFull());
  // Slot 7 still holds the seventh point, I = 6, so the refused ones did not overwrite the last
  // accepted.
  EXPECT_EQ(Engine.Vertices[7].X, 6.0);
  Engine.Rebuild();
  EXPECT_GT(Engine.TriangleCount, 0);
}

TEST(PointStore, TriangleRoomAlsoLimitsThePoints) {
  // Four points need 2 * 4 + 1 = 9 triangles, a fifth would need 11. The vertex room of 100 is far
  // from used up, so only the triangle limit can stop the adding.
  TTriangulation Engine(100, 9); // 2N+1 triangles must fit: N <= 4
  for (int32_t I = 0; I < 6; ++I)
    Engine.AddVertex(I, I * I);
  EXPECT_EQ(Engine.VertexCount(), 4);
}

TEST(PointStore, DefaultRoomHoldsExactly499997Points) {
  TTriangulation Engine;
  // Setting the counter directly reaches the limit without half a million insertions. NextVertex
  // is one more than the number of points, so 499998 below stands for 499,997 points.
  Engine.NextVertex = 499997; // 499,996 points stored (their values do not matter here)
  EXPECT_FALSE(Engine.IsFull());
  Engine.NextVertex = 499998;
  EXPECT_TRUE(Engine.IsFull());
}

// The sort is not stable, so points with equal x change places even when the input is already in
// order. The second expected order pins this down: three equal keys are reversed by one sort and
// restored by the next.
struct TSortCase {
  const char* Name;
  std::vector<TPixel> Before;
  std::vector<TPixel> AfterOneSort;
  std::vector<TPixel> AfterTwoSorts;
};
void PrintTo(const TSortCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class SortByXOrders : public testing::TestWithParam<TSortCase> {};

TEST_P(SortByXOrders, AsTheQuicksortDoesIncludingEqualKeys) {
  const auto Engine = EngineWith(GetParam().Before);
  Engine->SortByX(1, Engine->VertexCount());
  EXPECT_THAT(StoredPoints(*Engine), PointsAre(GetParam().AfterOneSort));
  Engine->SortByX(1, Engine->VertexCount());
  EXPECT_THAT(StoredPoints(*Engine), PointsAre(GetParam().AfterTwoSorts));
}

INSTANTIATE_TEST_SUITE_P(Points, SortByXOrders,
                         testing::Values(TSortCase{"Single", {{4, 4}}, {{4, 4}}, {{4, 4}}},
                                         TSortCase{"ThreeEqualX",
                                                   {{5, 1}, {5, 2}, {5, 3}},
                                                   {{5, 3}, {5, 2}, {5, 1}},
                                                   {{5, 1}, {5, 2}, {5, 3}}},
                                         TSortCase{"SquareCorners",
                                                   {{10, 10}, {100, 10}, {10, 100}, {100, 100}},
                                                   {{10, 100}, {10, 10}, {100, 100}, {100, 10}},
                                                   {{10, 10}, {10, 100}, {100, 10}, {100, 100}}},
                                         TSortCase{"YPlaysNoPart",
                                                   {{3, 0}, {1, 9}, {2, -4}},
                                                   {{1, 9}, {2, -4}, {3, 0}},
                                                   {{1, 9}, {2, -4}, {3, 0}}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The textbook recursion, as a reference for the order the sort must produce.
void ReferenceSort(std::vector<TVertex>& V, int32_t Lo, int32_t Hi) {
  int32_t I = Lo, J = Hi;
  // The pivot is copied as a value because the swaps below may move the element it came from.
  const double Pivot = V[size_t((Lo + Hi) / 2)].X;
  do {
    while (V[size_t(I)].X < Pivot)
      ++I;
    while (V[size_t(J)].X > Pivot)
      --J;
    if (I <= J)
      std::swap(V[size_t(I++)], V[size_t(J--)]);
  } while (I <= J);
  if (Lo < J)
    ReferenceSort(V, Lo, J);
  if (I < Hi)
    ReferenceSort(V, I, Hi);
}

// Points whose x-values repeat often or seldom, in random order or already sorted, so that the
// sort's partitions meet long runs of equal keys and their reordering shows.
struct TSortFamily {
  const char* Name;
  int32_t Count;
  uint32_t Values; // distinct x-values
  enum { Random, Ascending, Descending } Order;
};
void PrintTo(const TSortFamily& F, std::ostream* Out) {
  *Out << F.Name;
}

class SortByXMatches : public testing::TestWithParam<TSortFamily> {};

// Each way: SortByX, and the whole sort with its first partition's parts on two threads.
TEST_P(SortByXMatches, ThePlainRecursionsOrderOnOneThreadOrTwo) {
  const TSortFamily& F = GetParam();
  // The seed lives outside the round loop, so the rounds continue one sequence and differ from
  // each other while the test stays repeatable.
  uint32_t Seed = 12345;
  const auto Next = [&Seed](uint32_t Range) {
    Seed = Seed * 1103515245u + 12345u;
    // Dropping the low 8 bits avoids the weakest bits of this kind of generator and leaves 24.
    // Results therefore stay below 2^24 even for a Range of 1 << 30.
    return (Seed >> 8) % Range;
  };
  for (int Round = 0; Round < 20; ++Round) {
    std::vector<TVertex> Input(size_t(F.Count) + 1);
    for (int32_t I = 1; I <= F.Count; ++I) {
      // The sorted families spread Values evenly over Count points: with 5000 and 1200, I = 1 to 5
      // give 0 and I = 6 gives 6000 / 5000 = 1, so runs of four or five points share an x.
      const uint32_t X = F.Order == TSortFamily::Random
                             ? Next(F.Values)
                             : uint32_t(I - 1) * F.Values / uint32_t(F.Count);
      const double Signed = F.Order == TSortFamily::Descending ? -double(X) : double(X);
      // The random y marks each point, so a different order among equal x-values shows up in the
      // comparison of Y.
      Input[size_t(I)] = {Signed, double(Next(1000))};
    }
    std::vector<TVertex> Expected = Input;
    ReferenceSort(Expected, 1, F.Count);
    for (const bool OnTwoThreads : {false, true}) {
      // Sorting works in place, so each way starts from a new engine and the same input.
      TTriangulation Engine(F.Count + 4, 2 * F.Count + 4);
      // Copying straight into the array keeps repeated points, which AddVertex would refuse.
      // NextVertex must then be set by hand.
      std::copy(Input.begin(), Input.end(), Engine.Vertices.get());
      Engine.NextVertex = F.Count + 1;
      Engine.SecondThreadFrom = 0;
      OnTwoThreads ? Engine.SortAllByX() : Engine.SortByX(1, F.Count);
      for (int32_t I = 1; I <= F.Count; ++I) {
        ASSERT_EQ(Engine.Vertices[size_t(I)].X, Expected[size_t(I)].X)
            << "round " << Round << ", slot " << I << (OnTwoThreads ? ", two threads" : "");
        ASSERT_EQ(Engine.Vertices[size_t(I)].Y, Expected[size_t(I)].Y)
            << "round " << Round << ", slot " << I << (OnTwoThreads ? ", two threads" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, SortByXMatches,
    testing::Values(TSortFamily{"FewValues", 300, 37, TSortFamily::Random},
                    TSortFamily{"TwoValues", 3000, 2, TSortFamily::Random},
                    TSortFamily{"OneValue", 1000, 1, TSortFamily::Random},
                    TSortFamily{"SomeRepeats", 5000, 700, TSortFamily::Random},
                    TSortFamily{"NearlyDistinct", 20000, 1u << 30, TSortFamily::Random},
                    TSortFamily{"JustOverTwoBlocks", 129, 50, TSortFamily::Random},
                    TSortFamily{"Ascending", 5000, 1200, TSortFamily::Ascending},
                    TSortFamily{"Descending", 5000, 1200, TSortFamily::Descending}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// x-values for which the middle element is always the largest of its range, so that every
// partition splits off a single point: the order that defeats the middle-pivot rule.
std::vector<int32_t> MiddleMaximumOrder(int32_t N) {
  // Slot[K] is the starting slot of the point that the sort would have at position K by now.
  // Following the swaps this way turns each later middle position back into a place in the input.
  std::vector<size_t> Slot(size_t(N + 1));
  std::vector<int32_t> Value(size_t(N + 1));
  std::iota(Slot.begin(), Slot.end(), size_t(0));
  // The middle of 1..Hi gets the largest value left, Hi. The partition swaps it with the last
  // element and leaves 1..Hi-1, which the next pass handles. For N = 4 the result is 2, 4, 1, 3 in
  // slots 1 to 4.
  for (int32_t Hi = N; Hi >= 2; --Hi) {
    const size_t Mid = size_t((1 + Hi) / 2);
    Value[Slot[Mid]] = Hi;
    std::swap(Slot[Mid], Slot[size_t(Hi)]);
  }
  Value[Slot[1]] = 1;
  return Value;
}

// Has the signature pthread_create asks for. The result is checked by the main thread after the
// join.
void* SortAdversarialOrder(void* Arg) {
  auto& Engine = *static_cast<TTriangulation*>(Arg);
  Engine.SortByX(1, Engine.VertexCount());
  return nullptr;
}

// Regression: the sort recursed once per point on this order and overflowed the stack.
TEST(PointStore, SortDepthStaysSmallOnTheWorstOrder) {
  constexpr int32_t N = 20000;
  TTriangulation Engine;
  const std::vector<int32_t> X = MiddleMaximumOrder(N);
  for (int32_t I = 1; I <= N; ++I)
    Engine.Vertices[size_t(I)] = {double(X[size_t(I)]), 0};
  Engine.NextVertex = N + 1;

  // A stack far too small for one frame per point.
  pthread_attr_t Attr;
  pthread_attr_init(&Attr);
  // 64 KiB for 20,000 points is little more than 3 bytes each, so recursion once per point cannot
  // fit. An overflow would end the whole test program, not just fail an assertion.
  pthread_attr_setstacksize(&Attr, 64 * 1024);
  pthread_t Thread;
  ASSERT_EQ(pthread_create(&Thread, &Attr, SortAdversarialOrder, &Engine), 0);
  // The join must come before the checks, since the other thread is writing the vertices until
  // then.
  pthread_join(Thread, nullptr);
  pthread_attr_destroy(&Attr);

  for (int32_t I = 1; I <= N; ++I)
    ASSERT_EQ(Engine.Vertices[size_t(I)].X, double(I));
}

} // namespace
