// The candidate search of TCircleIndex (templated, so it is inlined into the build's loop).
#pragma once

#include "engine/arith/Circumcircle.h"

// Relative slack that covers the rounding of the exact test's squared distances: they are within
// a few units of 2^-53 of the true ones, and a candidate too many costs one more test.
constexpr double CircleSlack = 1e-9;

template <class F>
void TCircleIndex::Scan(std::vector<TEntry>& Entries, double X, double Y,
                        const TTriangle* Triangles, int32_t Live, F& Visit) {
  for (size_t K = 0; K < Entries.size();) {
    const TEntry E = Entries[K];
    const int32_t Slot = SlotOf[E.Id];
    const TTriangle& T = Triangles[Slot];
    // Forgotten, or open no longer: a circle left of X stays left of every later point.
    if (GenerationOf[E.Id] != E.Generation || Slot > Live || LiesLeftOf(T.CentreX, T.Radius, X)) {
      Entries[K] = Entries.back();
      Entries.pop_back();
      continue;
    }
    const double DX = X - T.CentreX, DY = Y - T.CentreY;
    if (!(DX * DX + DY * DY > T.Radius * T.Radius * (1 + CircleSlack)))
      Visit(Slot);
    ++K;
  }
}

template <class F>
void TCircleIndex::ForEachCandidate(double X, double Y, const TTriangle* Triangles, int32_t Live,
                                    F Visit) {
  Scan(Band[size_t(BandOf(Y))], X, Y, Triangles, Live, Visit);
  Scan(Wide, X, Y, Triangles, Live, Visit);
}
