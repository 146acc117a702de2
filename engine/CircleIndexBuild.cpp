// The build with an index of circles: the same insertions as the scan over all triangles, found
// without visiting them all. For each point the scan removes exactly the open triangles whose
// circle holds the point, in the order their slots come up; the index finds those triangles and
// the removals are replayed in that order, so slots, edges and new triangles come out the same.
#include "engine/BuildState.h"
#include "engine/CircleIndex.h"
#include "engine/Circumcircle.h"
#include "engine/Delaunay.h"
#include "engine/EdgeCancellation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The triangles made for the last point. The scan tests each of them first at the next point,
// when it computes the circle, and that first test uses the squared radius before rooting.
struct TFreshTriangles {
  int32_t First = 1;
  std::vector<double> RSqr;

  double RSqrOf(int32_t Slot, const TTriangle& T) const {
    const bool Fresh = Slot >= First && Slot < First + int32_t(RSqr.size());
    return Fresh ? RSqr[size_t(Slot - First)] : CachedRSqr(T.Radius);
  }
};

} // namespace

bool TDelaunay::BuildWithCircleIndex(TBuild& Build) {
  PlaceAuxiliaryTriangle(Build);
  const int32_t N = Build.N;
  double YMin = Vertices[1].Y, YMax = YMin;
  for (int32_t I = 2; I <= N; ++I) {
    YMin = std::min(YMin, Vertices[I].Y);
    YMax = std::max(YMax, Vertices[I].Y);
  }
  TCircleIndex Index(YMin, YMax, std::clamp(int32_t(std::sqrt(double(N))), 1, 4096));
  TFreshTriangles Fresh;

  // Caches the circles of the triangles in slots From .. NTri and registers them; false when one
  // is flat, since its test depends on the order of the scan.
  const auto RegisterNewTriangles = [&](int32_t From) {
    Fresh.First = From;
    Fresh.RSqr.clear();
    for (int32_t Slot = From; Slot <= Build.NTri; ++Slot) {
      TTriangle& T = Triangles[Slot];
      const TVertex A = Vertices[T.V1], B = Vertices[T.V2], C = Vertices[T.V3];
      if (IsFlat(A.Y, B.Y, C.Y))
        return false;
      const TCircle Circle = CircleThrough(A.X, A.Y, B.X, B.Y, C.X, C.Y);
      T.CircleKnown = 1;
      T.CentreX = Circle.XC;
      T.CentreY = Circle.YC;
      T.Radius = Circle.R;
      Fresh.RSqr.push_back(Circle.RSqr);
      Index.Add(Slot, T);
    }
    return true;
  };

  std::vector<int32_t> Doomed;
  if (!RegisterNewTriangles(1))
    return false;
  for (int32_t I = 1; I <= N; ++I) {
    const TVertex P = Vertices[I];
    Doomed.clear();
    Index.ForEachCandidate(P.X, P.Y, Triangles.get(), Build.NTri, [&](int32_t Slot) {
      const TTriangle& T = Triangles[Slot];
      if (LiesInCircle(P.X, P.Y, T.CentreX, T.CentreY, Fresh.RSqrOf(Slot, T)))
        Doomed.push_back(Slot);
    });
    std::sort(Doomed.begin(), Doomed.end());

    // Replay the scan: at slot J the last record moves in and is looked at next.
    Build.NEdge = 0;
    size_t Next = 0, End = Doomed.size();
    while (Next < End) {
      const int32_t J = Doomed[Next], Last = Build.NTri;
      Build.CollectEdgesOf(Triangles[J]);
      const bool LastIsDoomed = Doomed[End - 1] == Last;
      Build.FillSlotWithLast(Triangles.get(), J);
      Index.Forget(Last);
      if (LastIsDoomed) {
        --End; // it now sits in slot J and is removed next (unless J was the last slot itself)
        if (J == Last)
          ++Next;
        else
          Index.Forget(J);
      } else {
        Index.Add(J, Triangles[J]);
        ++Next;
      }
    }

    CancelSharedEdgesQuickly(Build.End1.get(), Build.End2.get(), Build.NEdge);
    const int32_t From = Build.NTri + 1;
    FillHole(Build, I);
    if (!RegisterNewTriangles(From))
      return false;
  }
  DropAuxiliaryNeighbours(Build);
  return true;
}
