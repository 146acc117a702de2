// The search through the triangulation's own edges. While the live triangles (the auxiliary
// corners included) are certified an exact Delaunay triangulation, the triangles whose true
// circle comes within delta of a point are connected across shared edges and include the one
// holding it; so a breadth-first walk from that triangle, through the triangles the circle test
// could call inside, meets every triangle the scan would remove. Triangles whose circle test may
// stray by more than a fixed share of the points' size are kept apart and tested directly.
// Every new triangle is certified with exact predicates; when one fails, the build turns to
// the circle index until a check of the whole triangulation certifies it again.
#pragma once

#include "engine/BuildState.h"
#include "engine/Circumcircle.h"

#include <cstdint>
#include <vector>

class TEdgeSearch {
public:
  // The auxiliary triangle must be placed, alone in slot 1; the search is certified only
  // after CertifyAll.
  explicit TEdgeSearch(TBuildState& Build);

  bool IsCertified() const { return Certified; }

  // Appends to Doomed every open triangle whose circle the scan's test finds point I inside,
  // RSqrOf(Slot) being the squared radius that test uses. False, adding nothing, when point I
  // cannot be located in the triangulation.
  template <class F> bool FindDoomed(int32_t I, F RSqrOf, std::vector<int32_t>& Doomed);

  // The replay's removals and moves, in the order they happen: the triangles in Doomed are
  // about to go; the one in Slot goes now, its edges being entries FirstEdge .. FirstEdge+2 of
  // the edge buffer; the record in From moved to To.
  void MarkDoomed(const std::vector<int32_t>& Doomed, int32_t I);
  void BeforeRemoval(int32_t Slot, int32_t FirstEdge);
  void AfterMove(int32_t From, int32_t To);

  // Cancels the edge-buffer entries between two removed triangles: in a certified
  // triangulation each such edge is listed once each way and no other is, so what remains is
  // what the pairwise cancellation leaves, packed to the front.
  void CancelInsideEdges();

  // Links point I's new triangles, in slots From .. NTri, made from the edge buffer's entries
  // in order after CancelInsideEdges, and certifies them; Circles are their circles in order.
  void LinkNewTriangles(int32_t I, int32_t From, const std::vector<TCircle>& Circles);

  // Checks the whole triangulation from scratch after a point whose new triangles, from slot
  // From on, have the circles Circles; on success the search may be used again.
  bool CertifyAll(int32_t From, const std::vector<TCircle>& Circles);

private:
  // Each live triangle has an id that stays with it while its record moves between slots, so
  // that a move touches no neighbour. Half-edge K of triangle Id (K = 0, 1, 2 for V1->V2,
  // V2->V3, V3->V1) is numbered 3 * Id + K. An entry naming the neighbouring half-edge across
  // is a number from 3 up, or one of these: no neighbour (the auxiliary triangle's boundary), a
  // neighbour removed for this point already, or (negative) the edge-buffer entry whose new
  // triangle will be the neighbour.
  static constexpr int32_t NoNeighbour = 0;
  static constexpr int32_t Removed = 1;
  // An edge-buffer entry's far side is a half-edge, NoNeighbour, or inside the hole.
  static constexpr int32_t InsideHole = 1;
  static bool IsHalfEdge(int32_t Entry) { return Entry >= 3; }

  // What the search keeps per triangle, together for the cache: its slot, the neighbouring
  // half-edges, how far its circle test may stray, and the points that last visited and that
  // doom it.
  struct TLinks {
    int32_t Twin[3];
    int32_t Slot;
    int32_t VisitedBy;
    int32_t DoomedBy;
    double Stray;
  };
  bool IsExceptional(const TLinks& L) const { return L.Stray >= Exceptional; }
  TLinks& LinksAt(int32_t Slot) { return Links[size_t(IdAt[size_t(Slot)])]; }
  const TTriangle& TriangleOf(int32_t Id) const { return Build.Triangles[Links[size_t(Id)].Slot]; }

  int32_t Locate(int32_t I);
  void Grow();
  void GiveIds(int32_t From);
  bool LinkAndCertify(int32_t I, int32_t From, const std::vector<TCircle>& Circles);
  bool CertifyNewTriangle(int32_t Id, int32_t I);
  bool IsLocallyDelaunay(int32_t Id, int32_t Corner, const TVertex& A, const TVertex& B,
                         const TVertex& C) const;
  bool RelinkAll();
  bool CertifyEdges() const;
  int32_t CornerAcross(int32_t Twin) const;
  void Classify(int32_t Id, const TCircle& Circle);
  void Track(int32_t Id);
  void ForgetExceptional(int32_t Id);
  void NoteCorners(int32_t Id);
  int32_t BandOf(double Y) const;

  TBuildState& Build;
  bool Certified = false; // until the auxiliary triangle is checked
  double AuxSpan;         // the auxiliary triangle's diameter
  double Exceptional;     // a triangle whose test may stray this far is tested directly
  double Delta = 0;       // the largest stray of any other live triangle

  std::vector<TLinks> Links;         // per id
  std::vector<int32_t> IdAt;         // per slot
  std::vector<int32_t> FreeIds;      // ids of removed triangles, for new ones
  int32_t NextId = 1;                // the next id never given
  std::vector<int32_t> Exceptionals; // ids
  // Per edge-buffer entry: the half-edge beyond it, NoNeighbour or InsideHole.
  std::vector<int32_t> Beyond;
  // Per point: the new triangle starting at it, valid when StartOf[V] == the current point.
  std::vector<int32_t> StartId, StartOf;
  // Per point: a triangle it is a corner of. The walk to a point starts from a triangle of the
  // last point in its band of heights.
  std::vector<int32_t> TriangleAt;
  double YMin, BandHeight;
  std::vector<int32_t> Hint;
  std::vector<int32_t> Queue;
};

template <class F> bool TEdgeSearch::FindDoomed(int32_t I, F RSqrOf, std::vector<int32_t>& Doomed) {
  const int32_t Start = Locate(I);
  if (Start == 0)
    return false;
  const TVertex P = Build.Vertices[I];
  Queue.assign(1, Start);
  Links[size_t(Start)].VisitedBy = I;
  for (size_t Head = 0; Head < Queue.size(); ++Head) {
    const TLinks& L = Links[size_t(Queue[Head])];
    const TTriangle& T = Build.Triangles[L.Slot];
    const double RSqr = RSqrOf(L.Slot);
    // Beyond reach of P's power, and so are its neighbours unless reached otherwise.
    const double Quick = QuickSquaredDistance(P.X, P.Y, T.CentreX, T.CentreY);
    if (!IsExceptional(L) && Quick > RSqr + 5 * Delta)
      continue;
    if (LiesInCircle(P.X, P.Y, T.CentreX, T.CentreY, RSqr) && !LiesLeftOf(T.CentreX, T.Radius, P.X))
      Doomed.push_back(L.Slot);
    for (int32_t Twin : L.Twin) {
      if (!IsHalfEdge(Twin))
        continue;
      TLinks& Next = Links[size_t(Twin / 3)];
      if (Next.VisitedBy != I) {
        Next.VisitedBy = I;
        Queue.push_back(Twin / 3);
      }
    }
  }
  for (int32_t Id : Exceptionals) {
    const TLinks& L = Links[size_t(Id)];
    const TTriangle& T = Build.Triangles[L.Slot];
    if (L.VisitedBy != I && !LiesLeftOf(T.CentreX, T.Radius, P.X) &&
        LiesInCircle(P.X, P.Y, T.CentreX, T.CentreY, RSqrOf(L.Slot)))
      Doomed.push_back(L.Slot);
  }
  return true;
}
