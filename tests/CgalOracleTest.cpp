// CGAL as an independent oracle: where the Delaunay triangulation is unique, the mended build
// must give exactly CGAL's triangles.
#include "DelaunayOracle.h"
#include "PointFamilies.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using TCgalDelaunay = CGAL::Delaunay_triangulation_2<TKernel>;
using TCornerSet = std::set<std::array<std::pair<int64_t, int64_t>, 3>>;

std::array<std::pair<int64_t, int64_t>, 3> Sorted(std::array<std::pair<int64_t, int64_t>, 3> T) {
  std::sort(T.begin(), T.end());
  return T;
}

TCornerSet CgalTriangles(const std::vector<TPixel>& Points) {
  std::vector<TKernel::Point_2> Input;
  for (const TPixel& P : Points)
    Input.emplace_back(P.X, P.Y);
  TCgalDelaunay Delaunay(Input.begin(), Input.end());
  TCornerSet Result;
  for (auto Face = Delaunay.finite_faces_begin(); Face != Delaunay.finite_faces_end(); ++Face) {
    std::array<std::pair<int64_t, int64_t>, 3> T;
    for (int K = 0; K < 3; ++K)
      T[K] = {int64_t(Face->vertex(K)->point().x()), int64_t(Face->vertex(K)->point().y())};
    Result.insert(Sorted(T));
  }
  return Result;
}

TCornerSet EngineTriangles(const TTriangulation& Engine) {
  TCornerSet Result;
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[I];
    std::array<std::pair<int64_t, int64_t>, 3> C;
    int K = 0;
    for (int32_t V : {T.V1, T.V2, T.V3})
      C[K++] = {int64_t(Engine.Vertices[V].X), int64_t(Engine.Vertices[V].Y)};
    Result.insert(Sorted(C));
  }
  return Result;
}

using TCorners3 = std::array<std::pair<int64_t, int64_t>, 3>;

// The triangles of Set that belong to every Delaunay triangulation: no fourth point lies on
// their circle (decided by CGAL's exact predicates).
TCornerSet Unambiguous(const TCornerSet& Set, const std::vector<TPixel>& Points) {
  const auto PointOf = [](const std::pair<int64_t, int64_t>& P) {
    return TKernel::Point_2(double(P.first), double(P.second));
  };
  TCornerSet Result;
  for (const TCorners3& T : Set) {
    const TKernel::Point_2 A = PointOf(T[0]), B = PointOf(T[1]), C = PointOf(T[2]);
    int OnCircle = 0;
    for (const TPixel& P : Points)
      OnCircle += CGAL::side_of_oriented_circle(A, B, C, TKernel::Point_2(P.X, P.Y)) ==
                  CGAL::ON_ORIENTED_BOUNDARY;
    if (OnCircle == 3)
      Result.insert(T);
  }
  return Result;
}

bool Includes(const TCornerSet& Whole, const TCornerSet& Part) {
  return std::includes(Whole.begin(), Whole.end(), Part.begin(), Part.end());
}

class AgainstCgal : public testing::TestWithParam<TPointFamily> {};

TEST_P(AgainstCgal, SameTrianglesWhereverTheTriangulationIsUnique) {
  std::vector<TPixel> Distinct;
  const auto Engine = EngineWith(GetParam().Presses);
  for (int32_t I = 1; I <= Engine->VertexCount(); ++I)
    Distinct.push_back({int32_t(Engine->Vertices[I].X), int32_t(Engine->Vertices[I].Y)});
  Engine->Rebuild();
  ASSERT_EQ(oracle::Judge(*Engine), "");
  const TCornerSet Ours = EngineTriangles(*Engine), Theirs = CgalTriangles(Distinct);
  EXPECT_EQ(Ours.size(), Theirs.size());
  // Points on a common circle allow several triangulations; elsewhere both must agree.
  EXPECT_TRUE(Includes(Theirs, Unambiguous(Ours, Distinct)));
  EXPECT_TRUE(Includes(Ours, Unambiguous(Theirs, Distinct)));
}

std::vector<TPointFamily> Inputs() {
  std::vector<TPointFamily> Inputs = PointFamilies();
  for (uint32_t Seed = 1; Seed <= 20; ++Seed)
    Inputs.push_back(
        {"Random" + std::to_string(Seed), RandomInWindow(3 + Seed * Seed * 5, 500 + Seed)});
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
