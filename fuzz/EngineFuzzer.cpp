// Fuzzes the engine with press sequences in a small box, where repeats, ties, collinear and
// cocircular points and flat triangles are common. After every rebuild: the counts agree with
// the distinct presses, and the triangles form a complete Delaunay triangulation of them.
#include "DelaunayOracle.h"
#include "engine/Delaunay.h"
#include "platform/Dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {
[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "invariant broken: %s\n", What.c_str());
  std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1)
    return 0;
  // The first byte picks the box; each further pair of bytes is one press. The box reaches
  // below zero so that the flat-triangle case can arise.
  const int32_t Box = 2 + Data[0] % 40;
  SetMessageHandler([](const std::string&) {});
  static TDelaunay* Engine = nullptr;
  delete Engine;
  Engine = new TDelaunay(512, 1024);
  std::set<std::pair<int32_t, int32_t>> Distinct;
  for (size_t K = 1; K + 1 < Size && K < 2 * 120; K += 2) {
    const int32_t X = Data[K] % Box - Box / 4, Y = Data[K + 1] % Box - Box / 4;
    Distinct.insert({X, Y});
    Engine->AddVertex(X, Y);
    Engine->Rebuild();
    if (Engine->VertexCount() != int32_t(Distinct.size()))
      Fail("point count " + std::to_string(Engine->VertexCount()) + " for " +
           std::to_string(Distinct.size()) + " distinct presses");
    const std::string Verdict = oracle::Judge(*Engine);
    if (!Verdict.empty())
      Fail(Verdict);
  }
  return 0;
}
