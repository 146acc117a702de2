// CGAL as an independent oracle: where the Delaunay triangulation is unique, the mended build
// must give exactly CGAL's triangles.
#include "CgalTriangles.h"
#include "DelaunayOracle.h"
#include "PointFamilies.h"

#include <gtest/gtest.h>

namespace {

// The triangles of Set that belong to every Delaunay triangulation: no fourth point lies on
// their circle (decided by CGAL's exact predicates).
TCornerList Unambiguous(const TCornerList& Set, const std::vector<TPixel>& Points) {
  const auto PointOf = [](const std::pair<int64_t, int64_t>& P) {
    return TKernel::Point_2(double(P.first), double(P.second));
  };
  TCornerList Result;
  for (const TCorners3& T : Set) {
    const TKernel::Point_2 A = PointOf(T[0]), B = PointOf(T[1]), C = PointOf(T[2]);
    int OnCircle = 0;
    for (const TPixel& P : Points)
      OnCircle += CGAL::side_of_oriented_circle(A, B, C, TKernel::Point_2(P.X, P.Y)) ==
                  CGAL::ON_ORIENTED_BOUNDARY;
    if (OnCircle == 3)
      Result.push_back(T);
  }
  return Result;
}

bool Includes(const TCornerList& Whole, const TCornerList& Part) {
  return std::includes(Whole.begin(), Whole.end(), Part.begin(), Part.end());
}

class AgainstCgal : public testing::TestWithParam<TPointFamily> {};

TEST_P(AgainstCgal, SameTrianglesWhereverTheTriangulationIsUnique) {
  std::vector<TPixel> Distinct;
  const auto Engine = EngineWith(GetParam().Presses);
  for (int32_t I = 1; I <= Engine->VertexCount(); ++I) {
    const TVertex& V = Engine->Vertices[size_t(I)];
    Distinct.push_back({int32_t(V.X), int32_t(V.Y)});
  }
  Engine->Rebuild();
  ASSERT_EQ(oracle::Judge(*Engine), "");
  const TCornerList Ours = EngineTriangles(*Engine), Theirs = CgalTriangles(Distinct);
  EXPECT_EQ(Ours.size(), Theirs.size());
  // Points on a common circle allow several triangulations; elsewhere both must agree.
  EXPECT_TRUE(Includes(Theirs, Unambiguous(Ours, Distinct)));
  EXPECT_TRUE(Includes(Ours, Unambiguous(Theirs, Distinct)));
}

std::vector<TPointFamily> Inputs() {
  std::vector<TPointFamily> Inputs = PointFamilies();
  for (uint32_t Seed = 1; Seed <= 20; ++Seed)
    Inputs.push_back(
        {"Random" + std::to_string(Seed), RandomInWindow(int(3 + Seed * Seed * 5), 500 + Seed)});
  Inputs.push_back({"Window3000", RandomInWindow(3000, 77)});
  Inputs.push_back({"Wide3000", RandomPoints(3000, 0, 32767, 78)});
  Inputs.push_back({"Negative", RandomPoints(300, -5000, 5000, 79)});
  Inputs.push_back({"UpToOneBillion2000", RandomPoints(2000, 0, 1000000000, 80)});
  Inputs.push_back({"WholeRange2000", RandomPoints(2000, MinCoordinate, MaxCoordinate, 81)});
  return Inputs;
}

INSTANTIATE_TEST_SUITE_P(Inputs, AgainstCgal, testing::ValuesIn(Inputs()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
