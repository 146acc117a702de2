// The searched build against the plain scan after every press of long replays: uniform points,
// window clicks with repeats, a grid and rings of points on circles.
#include "PointFamilies.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A replay: one engine, a press and a sort after another, so that every build starts from the
// order the sorts before it left (points of equal x change places); each build searched (its
// slots replayed in line, then beside) and scanned over the same order.
class SearchedBuildAfterEveryPress : public testing::TestWithParam<TPointFamily> {};

std::vector<std::array<int32_t, 3>> TrianglesOf(const TTriangulation& Engine, int32_t Count) {
  std::vector<std::array<int32_t, 3>> Triangles;
  for (int32_t I = 1; I <= Count; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    Triangles.push_back({T.V1, T.V2, T.V3});
  }
  return Triangles;
}

TEST_P(SearchedBuildAfterEveryPress, GivesExactlyTheScansResult) {
  auto Engine = std::make_unique<TTriangulation>();
  TMessageRecorder Recorder(*Engine);
  int32_t Press = 0;
  for (const TPixel& P : GetParam().Presses) {
    ++Press;
    Engine->AddVertex(P.X, P.Y);
    const int32_t N = Engine->VertexCount();
    Engine->SortByX(1, N);
    if (N < 3)
      continue;
    Engine->SecondThreadFrom = INT32_MAX;
    const auto Searched = TrianglesOf(*Engine, Engine->BuildTriangulation(N));
    const auto SearchedMessages = Recorder.Messages;
    Recorder.Messages.clear();
    Engine->SecondThreadFrom = 0;
    ASSERT_EQ(Searched, TrianglesOf(*Engine, Engine->BuildTriangulation(N)))
        << GetParam().Name << ", press " << Press << ", replayed beside";
    ASSERT_EQ(SearchedMessages, Recorder.Messages) << GetParam().Name << ", press " << Press;
    Recorder.Messages.clear();
    ASSERT_EQ(Searched, TrianglesOf(*Engine, Engine->BuildTriangulationByScan(N)))
        << GetParam().Name << ", press " << Press;
    ASSERT_EQ(SearchedMessages, Recorder.Messages) << GetParam().Name << ", press " << Press;
    Recorder.Messages.clear();
  }
}

std::vector<TPixel> ClicksWithRepeats() {
  std::vector<TPixel> Clicks = RandomPoints(1500, 100, 160, 8);
  const std::vector<TPixel> More = RandomInWindow(1000, 9);
  Clicks.insert(Clicks.end(), More.begin(), More.end());
  return Clicks;
}

// Rounded points on circles round one centre, and the lattice points of a few exact circles.
std::vector<TPixel> Rings() {
  std::vector<TPixel> Points;
  for (int32_t R = 10; R <= 230; R += 15)
    for (int K = 0; K < R; ++K) {
      const double Angle = 6.283185307179586 * K / R;
      Points.push_back({350 + int32_t(std::lround(R * std::cos(Angle))),
                        240 + int32_t(std::lround(R * std::sin(Angle)))});
    }
  for (int32_t R : {25, 65, 85}) {
    const std::vector<TPixel> Ring = CirclePoints(R, {200, 200});
    Points.insert(Points.end(), Ring.begin(), Ring.end());
  }
  return Points;
}

INSTANTIATE_TEST_SUITE_P(
    Replays, SearchedBuildAfterEveryPress,
    testing::Values(TPointFamily{"Uniform", RandomPoints(2000, 0, 4095, 7)},
                    TPointFamily{"WindowClicksWithRepeats", ClicksWithRepeats()},
                    TPointFamily{"Grid", GridPoints(40, 40, 3)}, TPointFamily{"Circles", Rings()}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
