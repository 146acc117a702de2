// The hull ring against a brute-force oracle of its own: a point lies on the hull's boundary
// exactly when, for some other point, no point lies strictly right of the line through both.
#include "engine/exact/TriangulationCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

// Sign of the turn A -> B -> C, > 0 counter-clockwise, in plain 64-bit products.
int64_t Turn(TIntPoint A, TIntPoint B, TIntPoint C) {
  return (int64_t(B.X) - A.X) * (int64_t(C.Y) - A.Y) - (int64_t(B.Y) - A.Y) * (int64_t(C.X) - A.X);
}

bool NoneRightOf(const std::vector<TIntPoint>& Points, int32_t U, int32_t V) {
  for (size_t R = 1; R < Points.size(); ++R)
    if (Turn(Points[size_t(U)], Points[size_t(V)], Points[R]) < 0)
      return false;
  return true;
}

std::set<int32_t> BoundaryPoints(const std::vector<TIntPoint>& Points) {
  std::set<int32_t> Boundary;
  for (int32_t U = 1; U < int32_t(Points.size()); ++U)
    for (int32_t V = 1; V < int32_t(Points.size()); ++V)
      if (U != V && NoneRightOf(Points, U, V))
        Boundary.insert(U);
  return Boundary;
}

// Distinct points of a W x H box, some boxes narrow enough for many points to share a column.
std::vector<TIntPoint> DistinctPoints(std::mt19937& Random, int32_t Count, int32_t W, int32_t H) {
  std::set<std::pair<int32_t, int32_t>> Seen;
  std::vector<TIntPoint> Points(1, TIntPoint{0, 0});
  for (int32_t I = 0; I < Count && int64_t(Seen.size()) < int64_t(W) * H; ++I) {
    const TIntPoint P{int32_t(Random() % uint32_t(W)), int32_t(Random() % uint32_t(H))};
    if (Seen.insert({P.X, P.Y}).second)
      Points.push_back(P);
  }
  return Points;
}

void ExpectRingOfOracle(std::vector<TIntPoint> Points, bool SortedByX) {
  if (SortedByX)
    std::stable_sort(Points.begin() + 1, Points.end(),
                     [](TIntPoint A, TIntPoint B) { return A.X < B.X; });
  const int32_t N = int32_t(Points.size()) - 1;
  const std::vector<int32_t> Ring = HullRing(Points, N);
  const std::set<int32_t> Boundary = BoundaryPoints(Points);
  if (Boundary.size() == size_t(N) && N > 0 && Ring.empty())
    return; // all on one line, where every point is on the boundary
  EXPECT_EQ(std::set<int32_t>(Ring.begin(), Ring.end()), Boundary);
  EXPECT_EQ(Ring.size(), Boundary.size()) << "a point twice on the ring";
  // Counter-clockwise: no point right of any step along the ring.
  for (size_t I = 0; I < Ring.size(); ++I)
    EXPECT_TRUE(NoneRightOf(Points, Ring[I], Ring[(I + 1) % Ring.size()])) << "step " << I;
}

TEST(HullRing, IsTheBoundaryCounterClockwiseForPointsSortedByXOrNot) {
  std::mt19937 Random(20261224);
  for (int Case = 0; Case < 3000; ++Case) {
    const int32_t W = 1 + int32_t(Random() % 12), H = 1 + int32_t(Random() % 12);
    const std::vector<TIntPoint> Points = DistinctPoints(Random, 1 + int32_t(Random() % 40), W, H);
    SCOPED_TRACE(testing::Message() << "case " << Case << ", " << Points.size() - 1 << " points in "
                                    << W << " x " << H);
    ExpectRingOfOracle(Points, Case % 2 == 0);
  }
}

TEST(HullRing, IsEmptyForPointsOnOneLine) {
  for (const std::vector<TIntPoint>& Points :
       {std::vector<TIntPoint>{{0, 0}, {3, 1}, {3, 5}, {3, 2}, {3, 9}},
        std::vector<TIntPoint>{{0, 0}, {0, 0}, {2, 1}, {4, 2}, {6, 3}}}) {
    const int32_t N = int32_t(Points.size()) - 1;
    EXPECT_TRUE(HullRing(Points, N).empty()) << N << " points";
  }
}

} // namespace
