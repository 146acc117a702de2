// Fuzzes the engine with press sequences in a small box, where repeats, ties, collinear and
// cocircular points and flat triangles are common, the box either as it is or stretched over the
// whole 32-bit range (optionally with every press nudged by a unit, for near-ties). After every
// rebuild: the counts agree with the distinct presses, and the triangles form a complete Delaunay
// triangulation of them. At the end the build through the edges (its slots replayed in line and
// on a thread beside it), the build through the index alone and the plain scan must agree on the
// same points, with repeats refused and kept.
#include "DelaunayOracle.h"
#include "engine/Triangulation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {
[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "invariant broken: %s\n", What.c_str());
  std::abort();
}
using TPresses = std::vector<std::pair<int32_t, int32_t>>;

int MessageCount = 0;
void CountMessage(const std::string&) {
  ++MessageCount;
}

// The ways to build: through the edges (the index as the fallback), with the slots replayed in
// line or beside, the index alone, the plain scan.
enum class TPath { Searched, SearchedBeside, IndexOnly, Scan };

// Triangles and message count of one build of the presses.
std::pair<std::vector<int32_t>, int> BuildOf(const TPresses& Presses, bool KeepRepeats,
                                             TPath Path) {
  const auto Engine = std::make_unique<TTriangulation>(512, 1024);
  Engine->SecondThreadFrom = Path == TPath::SearchedBeside ? 0 : INT32_MAX;
  Engine->OnFlatTriangle = CountMessage;
  for (const auto& [X, Y] : Presses)
    KeepRepeats ? Engine->AddDistinctVertex(X, Y) : Engine->AddVertex(X, Y);
  const int32_t N = Engine->VertexCount();
  std::vector<int32_t> Corners;
  if (N < 3)
    return {Corners, 0};
  Engine->SortByX(1, N);
  MessageCount = 0;
  const int32_t Count = Path == TPath::Scan        ? Engine->BuildTriangulationByScan(N)
                        : Path == TPath::IndexOnly ? Engine->BuildTriangulationByIndex(N)
                                                   : Engine->BuildTriangulation(N);
  for (int32_t I = 1; I <= Count; ++I) {
    const TTriangle& T = Engine->Triangles[size_t(I)];
    Corners.insert(Corners.end(), {T.V1, T.V2, T.V3});
  }
  return {Corners, MessageCount};
}

void ExpectSameBuilds(const TPresses& Presses, bool KeepRepeats) {
  const auto Scanned = BuildOf(Presses, KeepRepeats, TPath::Scan);
  for (TPath Path : {TPath::Searched, TPath::SearchedBeside, TPath::IndexOnly})
    if (BuildOf(Presses, KeepRepeats, Path) != Scanned)
      Fail(std::string(Path == TPath::Searched         ? "searched"
                       : Path == TPath::SearchedBeside ? "searched (replayed beside)"
                                                       : "index-only") +
           " build and scan differ, repeats " + (KeepRepeats ? "kept" : "refused"));
}

// Where the box's coordinates 0 .. Box-1 go: shifted to reach below zero, or stretched so that 0
// lands on the lowest 32-bit value and Box-1 near the highest.
struct TPlacement {
  int64_t Offset;
  int64_t Stretch;
  bool Nudged;

  // V is a coordinate in the box; Spare, the rest of its byte, picks the nudge.
  int32_t Place(int32_t V, int32_t Spare) const {
    const int64_t Lowest = std::numeric_limits<int32_t>::min();
    const int64_t Highest = std::numeric_limits<int32_t>::max();
    const int64_t Nudge = Nudged ? Spare % 3 - 1 : 0;
    return int32_t(std::clamp(Offset + V * Stretch + Nudge, Lowest, Highest));
  }
};

// The first byte picks where the box goes: below 120 it stays as it is, from 120 it is stretched
// over the whole range, from 200 with every press nudged.
TPlacement PlacementFor(uint8_t First, int32_t Box) {
  if (First < 120)
    return {-Box / 4, 1, false};
  return {std::numeric_limits<int32_t>::min(), ((int64_t(1) << 32) - 1) / (Box - 1), First >= 200};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1)
    return 0;
  // The first byte picks the box and where it goes; each further pair of bytes is one press.
  // The box as it is reaches below zero so that the flat-triangle case can arise.
  const int32_t Box = 2 + Data[0] % 40;
  const TPlacement Placement = PlacementFor(Data[0], Box);
  static TTriangulation* Engine = nullptr;
  delete Engine;
  Engine = new TTriangulation(512, 1024);
  Engine->OnFlatTriangle = CountMessage;
  std::set<std::pair<int32_t, int32_t>> Distinct;
  TPresses Presses;
  for (size_t K = 1; K + 1 < Size && K < 2 * 120; K += 2) {
    const int32_t X = Placement.Place(Data[K] % Box, Data[K] / Box);
    const int32_t Y = Placement.Place(Data[K + 1] % Box, Data[K + 1] / Box);
    Distinct.insert({X, Y});
    Presses.emplace_back(X, Y);
    Engine->AddVertex(X, Y);
    Engine->Rebuild();
    if (Engine->VertexCount() != int32_t(Distinct.size()))
      Fail("point count " + std::to_string(Engine->VertexCount()) + " for " +
           std::to_string(Distinct.size()) + " distinct presses");
    const std::string Verdict = oracle::Judge(*Engine);
    if (!Verdict.empty())
      Fail(Verdict);
  }
  ExpectSameBuilds(Presses, false);
  ExpectSameBuilds(Presses, true);
  return 0;
}
