// The indexed search and the hand-over between it and the scan.
#include "engine/IndexedSearch.h"

#include "engine/Circumcircle.h"

#include <algorithm>
#include <cmath>

namespace {

TCircleIndex IndexFor(const TVertex* Vertices, int32_t N) {
  double YMin = Vertices[1].Y, YMax = YMin;
  for (int32_t I = 2; I <= N; ++I) {
    YMin = std::min(YMin, Vertices[I].Y);
    YMax = std::max(YMax, Vertices[I].Y);
  }
  return TCircleIndex(YMin, YMax, std::clamp(int32_t(std::sqrt(double(N))), 1, 4096));
}

} // namespace

TIndexedSearch::TIndexedSearch(TDelaunay& Engine, TDelaunay::TBuild& Build)
    : Engine(Engine), Build(Build), Index(IndexFor(Engine.Vertices.get(), Build.N)) {
  RegisterNewTriangles(1);
}

void TIndexedSearch::Register(int32_t Slot) {
  // Flat triangles have no circle; the index only ever holds triangles with one.
  if (Engine.Triangles[Slot].CircleKnown == 1)
    Index.Add(Slot, Engine.Triangles[Slot]);
}

void TIndexedSearch::RegisterNewTriangles(int32_t From) {
  FreshFirst = From;
  FreshRSqr.clear();
  for (int32_t Slot = From; Slot <= Build.NTri; ++Slot) {
    TTriangle& T = Engine.Triangles[Slot];
    const TVertex A = Engine.Vertices[T.V1], B = Engine.Vertices[T.V2], C = Engine.Vertices[T.V3];
    const TCircle Circle = CircleThrough(A.X, A.Y, B.X, B.Y, C.X, C.Y);
    T.CircleKnown = 1;
    T.CentreX = Circle.XC;
    T.CentreY = Circle.YC;
    T.Radius = Circle.R;
    FreshRSqr.push_back(Circle.RSqr);
    Index.Add(Slot, T);
  }
}

bool TIndexedSearch::FindDoomed(int32_t I) {
  const TVertex P = Engine.Vertices[I];
  const TTriangle* Triangles = Engine.Triangles.get();
  Doomed.clear();
  Index.ForEachCandidate(P.X, P.Y, Triangles, Build.NTri, [&](int32_t Slot) {
    const TTriangle& T = Triangles[Slot];
    const bool Fresh = Slot >= FreshFirst && Slot < FreshFirst + int32_t(FreshRSqr.size());
    const double RSqr = Fresh ? FreshRSqr[size_t(Slot - FreshFirst)] : CachedRSqr(T.Radius);
    if (LiesInCircle(P.X, P.Y, T.CentreX, T.CentreY, RSqr))
      Doomed.push_back(Slot);
  });
  // A new triangle joins an edge of a removed one to the point, corners in that order.
  const auto Y = [this](int32_t V) { return Engine.Vertices[V].Y; };
  for (int32_t Slot : Doomed) {
    const TTriangle& T = Triangles[Slot];
    if (IsFlat(Y(T.V1), Y(T.V2), P.Y) || IsFlat(Y(T.V2), Y(T.V3), P.Y) ||
        IsFlat(Y(T.V3), Y(T.V1), P.Y)) {
      Doomed.clear();
      return false;
    }
  }
  std::sort(Doomed.begin(), Doomed.end());
  return true;
}

void TIndexedSearch::RemoveDoomed() {
  // Replay the scan: at slot J the last record moves in and is looked at next.
  Build.NEdge = 0;
  size_t Next = 0, End = Doomed.size();
  while (Next < End) {
    const int32_t J = Doomed[Next], Last = Build.NTri;
    Build.CollectEdgesOf(Engine.Triangles[J]);
    const bool LastIsDoomed = Doomed[End - 1] == Last;
    Build.FillSlotWithLast(Engine.Triangles.get(), J);
    Index.Forget(Last);
    if (LastIsDoomed) {
      --End; // it now sits in slot J and is removed next (unless J was the last slot itself)
      if (J == Last)
        ++Next;
      else
        Index.Forget(J);
    } else {
      Register(J);
      ++Next;
    }
  }
}

void TIndexedSearch::HandOverToScan(int32_t I) {
  // The scan has settled every triangle whose circle lay left of an earlier point; the ones made
  // for the last point it has not tested yet, nor computed their circles.
  const double Previous = I > 1 ? Engine.Vertices[I - 1].X : -INFINITY;
  for (int32_t J = 1; J <= Build.NTri; ++J) {
    TTriangle& T = Engine.Triangles[J];
    if (T.CircleKnown != 1)
      continue; // a flat triangle the scan settled earlier keeps its flag
    const bool Fresh = J >= FreshFirst;
    Build.Settled[J] = !Fresh && LiesLeftOf(T.CentreX, T.Radius, Previous);
    if (Fresh)
      T.CircleKnown = 0;
  }
}

void TIndexedSearch::TakeOverFromScan(int32_t From) {
  Index.Clear();
  for (int32_t J = 1; J < From; ++J)
    if (Build.Settled[J] != 1)
      Register(J);
  RegisterNewTriangles(From);
}
