// A replay whose builds share threads reports, press by press, what a rebuild after each press
// on one engine gives: the counts and the flat-triangle messages, in press order.
#include "tools/ReplayBuilds.h"
#include "PointFamilies.h"

#include <gtest/gtest.h>

namespace {

// Presses on a few columns, so that the sorts reorder equal x, with rows level with the
// auxiliary base so that some builds show the flat-triangle message.
std::vector<TPixel> ReplayedPresses() {
  std::vector<TPixel> Presses{{0, -1}, {1, -1}, {0, 0}};
  for (const TPixel& P : RandomPoints(150, 0, 12, 20261222))
    Presses.push_back({P.X * 3, P.Y % 3 == 0 ? -1 : P.Y});
  return Presses;
}

std::vector<TReplayedBuild> RebuiltAfterEachPress(const std::vector<TPixel>& Presses) {
  TTriangulation Engine;
  std::vector<TReplayedBuild> Builds;
  for (const TPixel& P : Presses) {
    TReplayedBuild Build;
    Engine.OnFlatTriangle = [&Build](const std::string& Text) { Build.Messages.push_back(Text); };
    Engine.AddVertex(P.X, P.Y);
    Engine.Rebuild();
    Build.Points = Engine.VertexCount();
    Build.Triangles = Engine.TriangleCount;
    Builds.push_back(Build);
  }
  return Builds;
}

TEST(ReplayBuilds, SharedThreadsReportWhatARebuildAfterEachPressGives) {
  const std::vector<TPixel> Presses = ReplayedPresses();
  const std::vector<TReplayedBuild> Expected = RebuiltAfterEachPress(Presses);
  size_t Messages = 0;
  for (const TReplayedBuild& Build : Expected)
    Messages += Build.Messages.size();
  ASSERT_GT(Messages, 0u) << "the presses should make some builds show the message";

  for (unsigned Threads : {1u, 3u, 16u}) {
    TTriangulation Engine;
    TReplayBuilds Replay(Engine, Threads);
    std::vector<TReplayedBuild> Got;
    EXPECT_TRUE(Replay.Run(
        Engine, Presses.size(), [&](size_t K) { Engine.AddVertex(Presses[K].X, Presses[K].Y); },
        [&](const TReplayedBuild& Build) {
          Got.push_back(Build);
          return true;
        }));
    ASSERT_EQ(Got.size(), Expected.size()) << Threads << " threads";
    for (size_t K = 0; K < Got.size(); ++K) {
      EXPECT_EQ(Got[K].Points, Expected[K].Points)
          << "press " << K << ", " << Threads << " threads";
      EXPECT_EQ(Got[K].Triangles, Expected[K].Triangles)
          << "press " << K << ", " << Threads << " threads";
      EXPECT_EQ(Got[K].Messages, Expected[K].Messages)
          << "press " << K << ", " << Threads << " threads";
    }
  }
}

// A reader that goes away ends the replay at once: no press after the one whose report said
// stop is reported, and the threads end.
TEST(ReplayBuilds, StopsAtOnceWhenAReportSaysSo) {
  const std::vector<TPixel> Presses = ReplayedPresses();
  for (unsigned Threads : {1u, 4u}) {
    for (size_t StopAt : {size_t(0), size_t(5), Presses.size() - 1}) {
      TTriangulation Engine;
      TReplayBuilds Replay(Engine, Threads);
      size_t Reports = 0;
      const bool Finished = Replay.Run(
          Engine, Presses.size(), [&](size_t K) { Engine.AddVertex(Presses[K].X, Presses[K].Y); },
          [&](const TReplayedBuild&) { return Reports++ != StopAt; });
      EXPECT_FALSE(Finished) << Threads << " threads, stop at " << StopAt;
      EXPECT_EQ(Reports, StopAt + 1) << Threads << " threads";
    }
  }
}

} // namespace
