// The point store: construction, adding a point (repeats are refused) and the sort by x that
// every build starts with.
#include "engine/Triangulation.h"

#include "engine/SecondCore.h"
#include "engine/search/BuildMemory.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>

TTriangulation::TTriangulation(int32_t AVertexRoom, int32_t ATriangleRoom)
    : Vertices(new TVertex[size_t(AVertexRoom + 1)]),
      Triangles(new TTriangle[size_t(ATriangleRoom + 1)]), TriangleCount(0), NextVertex(1),
      VertexRoom(AVertexRoom), TriangleRoom(ATriangleRoom), Memory(new TBuildMemory) {}

TTriangulation::~TTriangulation() = default;

bool TTriangulation::Contains(int32_t X, int32_t Y) const {
  // The scan runs over every point; with whole-pixel input at most one can match.
  bool Found = false;
  for (int32_t I = 1; I < NextVertex; ++I)
    if (std::fabs(X - Vertices[size_t(I)].X) < Epsilon &&
        std::fabs(Y - Vertices[size_t(I)].Y) < Epsilon)
      Found = true;
  return Found;
}

bool TTriangulation::IsFull() const {
  // A build of N points writes the auxiliary corners to slots N+1 .. N+3 and, for points in
  // general position, holds at most 2N+1 triangles at any moment, so N+1 points must leave room
  // for both. (Many points on one circle can make it hold more; the build then stops.)
  const int64_t Next = VertexCount() + 1;
  return Next + 3 > VertexRoom || 2 * Next + 1 > TriangleRoom;
}

void TTriangulation::AddVertex(int32_t X, int32_t Y) {
  if (!Contains(X, Y))
    AddDistinctVertex(X, Y);
}

void TTriangulation::AddDistinctVertex(int32_t X, int32_t Y) {
  if (IsFull())
    return;
  Vertices[size_t(NextVertex)] = TVertex{static_cast<double>(X), static_cast<double>(Y)};
  ++NextVertex;
}

namespace {

// Elements a branch-free scan of the partition looks at in one go.
constexpr int32_t ScanBlock = 64;

// Hoare's partition of V[Lo .. Hi] around Pivot: the scan from the left stops at an element not
// below it, the scan from the right at one not above it, the two are swapped, and so on while
// the scans have not crossed; I and J end where they stand then. Which element stops a scan is
// as likely as not, so a branch on it mispredicts about every other time. While the part between
// the scans is wide, a block at each end is therefore scanned without branches, noting every
// element that would stop the scan, and the noted ones are swapped pairwise in order: the same
// swaps, as neither scan reads an element a swap has touched until they meet. The narrow rest
// is scanned as it stands, from the first noted element not yet swapped.
void PartitionAround(TVertex* V, int32_t Lo, int32_t Hi, double Pivot, int32_t& I, int32_t& J) {
  int32_t Left[ScanBlock], Right[ScanBlock];
  int32_t LeftCount = 0, RightCount = 0, LeftFirst = 0, RightFirst = 0;
  I = Lo, J = Hi; // the next element each scan reads
  for (;;) {
    const int32_t Between = J - I + 1;
    if (Between < (LeftCount == 0 && RightCount == 0 ? 2 * ScanBlock : ScanBlock))
      break;
    if (LeftCount == 0) {
      LeftFirst = 0;
      for (int32_t K = 0; K < ScanBlock; ++K) {
        Left[LeftCount] = I + K;
        LeftCount += !(V[I + K].X < Pivot);
      }
      I += ScanBlock;
    }
    if (RightCount == 0) {
      RightFirst = 0;
      for (int32_t K = 0; K < ScanBlock; ++K) {
        Right[RightCount] = J - K;
        RightCount += !(V[J - K].X > Pivot);
      }
      J -= ScanBlock;
    }
    const int32_t Pairs = std::min(LeftCount, RightCount);
    for (int32_t K = 0; K < Pairs; ++K)
      std::swap(V[Left[LeftFirst + K]], V[Right[RightFirst + K]]);
    LeftCount -= Pairs, LeftFirst += Pairs;
    RightCount -= Pairs, RightFirst += Pairs;
  }
  if (LeftCount > 0)
    I = Left[LeftFirst];
  if (RightCount > 0)
    J = Right[RightFirst];
  while (I <= J) {
    while (V[I].X < Pivot)
      ++I;
    while (V[J].X > Pivot)
      --J;
    if (I <= J)
      std::swap(V[I++], V[J--]);
  }
}

} // namespace

void TTriangulation::SortByX(int32_t Lo, int32_t Hi) {
  // Hoare partitioning around the middle key. The two parts are disjoint, so recursing into the
  // smaller one and looping on the larger gives the same order with a logarithmic depth.
  while (Lo < Hi) {
    int32_t I, J;
    PartitionAround(Vertices.get(), Lo, Hi, Vertices[size_t((Lo + Hi) / 2)].X, I, J);
    if (J - Lo < Hi - I) {
      SortByX(Lo, J);
      Lo = I;
    } else {
      SortByX(I, Hi);
      Hi = J;
    }
  }
}

void TTriangulation::SortAllByX() {
  // SortByX's first partition, then its two parts: they are disjoint, so sorting them at once
  // leaves the order SortByX leaves.
  const int32_t Lo = 1, Hi = NextVertex - 1;
  if (Hi <= Lo || Hi - Lo + 1 < SecondThreadFrom || !SecondCoreHelps()) {
    SortByX(Lo, Hi);
    return;
  }
  int32_t I, J;
  PartitionAround(Vertices.get(), Lo, Hi, Vertices[size_t((Lo + Hi) / 2)].X, I, J);
  std::thread Right;
  try {
    Right = std::thread([this, I, Hi] { SortByX(I, Hi); });
  } catch (const std::system_error&) {
    SortByX(I, Hi); // no thread to be had: one after the other
  }
  SortByX(Lo, J);
  if (Right.joinable())
    Right.join();
}
