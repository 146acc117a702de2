// Time of Render (clear, draw every triangle, copy to the window) for the triangulations of
// 10,000 and 499,997 random points in a 696 x 480 window, and of a whole press at 10,000 points
// (AddVertex, Rebuild, Render): what one click costs the user, on a pixel pressed before and on
// a new one. A press is timed by the wall clock: its rebuild takes a second thread.
#include "engine/drawing/Delaunay.h"
#include "platform/Forms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

// An engine holding Count distinct random points of a Width x Height area, built once.
std::unique_ptr<TDelaunay> BuiltEngine(int32_t Count, int32_t Width, int32_t Height) {
  auto Engine = std::make_unique<TDelaunay>();
  std::mt19937 Random(7);
  std::uniform_int_distribution<int32_t> X(0, Width - 1), Y(0, Height - 1);
  std::unordered_set<int64_t> Seen;
  while (Engine->VertexCount() < Count) {
    const int32_t PX = X(Random), PY = Y(Random);
    if (Seen.insert(int64_t(PX) << 32 | PY).second)
      Engine->AddDistinctVertex(PX, PY);
  }
  Engine->Rebuild();
  return Engine;
}

TForm& Host() {
  static TForm Form;
  Form.SetBounds(0, 0, 696, 480);
  return Form;
}

void BM_Render(benchmark::State& State) {
  // 10,000 points give about 20,000 triangles; the most points the engine holds, 499,997, in a
  // 1024 x 1024 area drawn into the window, about 1,000,000.
  const int32_t Points = int32_t(State.range(0));
  const auto Engine =
      Points <= 10000 ? BuiltEngine(Points, 696, 480) : BuiltEngine(Points, 1024, 1024);
  Engine->HostForm = &Host();
  for (auto _ : State)
    Engine->Render();
  State.counters["triangles"] = Engine->TriangleCount;
}
BENCHMARK(BM_Render)->Arg(10000)->Arg(VertexCapacity - 3)->Unit(benchmark::kMillisecond);

void BM_PressAt10000Points(benchmark::State& State) {
  const auto Engine = BuiltEngine(10000, 696, 480);
  Engine->HostForm = &Host();
  for (auto _ : State) {
    Engine->AddVertex(1, 1); // a repeat after the first round: the full press all the same
    Engine->Rebuild();
    Engine->Render();
  }
  State.counters["triangles"] = Engine->TriangleCount;
}
BENCHMARK(BM_PressAt10000Points)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pixels of a Width x Height area that Engine holds no point on, in a seeded random order.
std::vector<TPoint> FreePixels(const TDelaunay& Engine, int32_t Width, int32_t Height) {
  std::vector<bool> Taken(size_t(Width) * size_t(Height), false);
  for (int32_t I = 1; I <= Engine.VertexCount(); ++I)
    Taken[size_t(Engine.Vertices[size_t(I)].Y) * size_t(Width) +
          size_t(Engine.Vertices[size_t(I)].X)] = true;
  std::vector<TPoint> Free;
  for (int32_t Y = 0; Y < Height; ++Y)
    for (int32_t X = 0; X < Width; ++X)
      if (!Taken[size_t(Y) * size_t(Width) + size_t(X)])
        Free.push_back({X, Y});
  std::shuffle(Free.begin(), Free.end(), std::mt19937(11));
  return Free;
}

void BM_PressOfANewPointFrom10000Points(benchmark::State& State) {
  // Every round presses a pixel not pressed before, so the engine holds 10,000 points and one
  // more per round: the sort and the build meet a new point each time, as after a user's click.
  const auto Engine = BuiltEngine(10000, 696, 480);
  Engine->HostForm = &Host();
  const std::vector<TPoint> Presses = FreePixels(*Engine, 696, 480);
  size_t Next = 0;
  for (auto _ : State) {
    if (Next == Presses.size() || Engine->IsFull()) {
      State.SkipWithError("no free pixel or no room left for another point");
      break;
    }
    Engine->AddVertex(Presses[Next].X, Presses[Next].Y);
    ++Next;
    Engine->Rebuild();
    Engine->Render();
  }
  State.counters["points at the end"] = Engine->VertexCount();
  State.counters["triangles"] = Engine->TriangleCount;
}
BENCHMARK(BM_PressOfANewPointFrom10000Points)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TApplication Application(argc, argv, true);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
