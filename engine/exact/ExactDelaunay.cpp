// Sweep construction: points are added in lexicographic order, so each new point lies outside
// the triangulation so far; it is joined to the hull edges it sees, and Lawson flips restore the
// Delaunay property around it.
#include "engine/exact/ExactDelaunay.h"

#include <algorithm>

namespace {

class TSweep {
public:
  explicit TSweep(const std::vector<TIntPoint>& Points)
      : P(Points), HullNext(Points.size(), -1), HullPrev(Points.size(), -1),
        HullEdge(Points.size(), -1) {}

  THalfEdgeMesh Run(std::vector<int32_t> Ids);

private:
  int32_t AddTriangle(int32_t A, int32_t B, int32_t C);
  void Link(int32_t E, int32_t F);
  void StartWithFan(const std::vector<int32_t>& Chain, int32_t Apex);
  void Insert(int32_t Point, int32_t Previous);
  void Legalize(int32_t E);

  const std::vector<TIntPoint>& P;
  THalfEdgeMesh Mesh;
  // The hull as a counter-clockwise ring of vertices; HullEdge[V] is the half-edge from V to
  // HullNext[V].
  std::vector<int32_t> HullNext, HullPrev, HullEdge;
  std::vector<int32_t> Pending; // edges still to be checked by Legalize
};

int32_t TSweep::AddTriangle(int32_t A, int32_t B, int32_t C) {
  const int32_t First = int32_t(Mesh.Corner.size());
  Mesh.Corner.insert(Mesh.Corner.end(), {A, B, C});
  Mesh.Twin.insert(Mesh.Twin.end(), {-1, -1, -1});
  return First;
}

void TSweep::Link(int32_t E, int32_t F) {
  Mesh.Twin[size_t(E)] = F;
  if (F >= 0)
    Mesh.Twin[size_t(F)] = E;
  else
    HullEdge[size_t(Mesh.Corner[size_t(E)])] = E; // a hull edge is found by its first vertex
}

// The first triangles: a run of points on one line, each neighbouring pair joined to Apex.
void TSweep::StartWithFan(const std::vector<int32_t>& Chain, int32_t Apex) {
  const bool ApexOnLeft = Orient(P[size_t(Chain[0])], P[size_t(Chain[1])], P[size_t(Apex)]) > 0;
  int32_t PreviousSide = -1; // half-edge from the previous chain point to the apex
  for (size_t I = 0; I + 1 < Chain.size(); ++I) {
    const int32_t A = ApexOnLeft ? Chain[I] : Chain[I + 1];
    const int32_t B = ApexOnLeft ? Chain[I + 1] : Chain[I];
    const int32_t E = AddTriangle(A, B, Apex); // A->B, B->Apex, Apex->A
    Link(E, -1);
    // The side shared with the previous triangle of the fan.
    const int32_t Shared = ApexOnLeft ? E + 2 : E + 1;
    Link(Shared, PreviousSide);
    PreviousSide = ApexOnLeft ? E + 1 : E + 2;
    if (I + 2 == Chain.size())
      Link(PreviousSide, -1);
  }
  // The ring: along the chain on one side, through the apex on the other.
  std::vector<int32_t> Ring(Chain);
  if (!ApexOnLeft)
    std::reverse(Ring.begin(), Ring.end());
  Ring.push_back(Apex);
  for (size_t I = 0; I < Ring.size(); ++I) {
    HullNext[size_t(Ring[I])] = Ring[(I + 1) % Ring.size()];
    HullPrev[size_t(Ring[(I + 1) % Ring.size()])] = Ring[I];
  }
}

// Joins Point to every hull edge it sees; Previous, the last point added, is on the hull and
// sees at least one of its two hull edges.
void TSweep::Insert(int32_t Point, int32_t Previous) {
  const auto Sees = [&](int32_t A, int32_t B) {
    return Orient(P[size_t(A)], P[size_t(B)], P[size_t(Point)]) < 0;
  };
  int32_t Start = Previous, End = Previous;
  while (Sees(HullPrev[size_t(Start)], Start))
    Start = HullPrev[size_t(Start)];
  while (Sees(End, HullNext[size_t(End)]))
    End = HullNext[size_t(End)];
  if (Start == End)
    return; // sees no edge: only possible on a hull of one line, which the fan start rules out

  int32_t PreviousSide = -1; // half-edge from the apex to the last hull vertex joined
  int32_t A = Start;
  do {
    const int32_t B = HullNext[size_t(A)];
    const int32_t E = AddTriangle(B, A, Point); // B->A, A->Point, Point->B
    Link(E, HullEdge[size_t(A)]);
    Link(E + 1, PreviousSide); // the first one becomes the hull edge from Start
    PreviousSide = E + 2;
    Pending.push_back(E);
    A = B;
  } while (A != End);
  Link(PreviousSide, -1);
  HullNext[size_t(Start)] = Point;
  HullPrev[size_t(Point)] = Start;
  HullNext[size_t(Point)] = End;
  HullPrev[size_t(End)] = Point;
  while (!Pending.empty()) {
    const int32_t E = Pending.back();
    Pending.pop_back();
    Legalize(E);
  }
}

// E lies opposite the newest point in its triangle; flips it while the point across it lies
// strictly inside that triangle's circle, and checks the two edges a flip exposes. The flip keeps
// the six half-edges and rewrites their corners and twins. Apex is the newest point, y grows
// upwards, and each half-edge is named on its own triangle's side of its edge:
//
//   before                    after
//   Apex -- EL -- Left        Apex -- EL -- Left
//    |          /  |           | \           |
//    |   E    /    |           |   \    ER   |
//   ER      /     FL           F     \       E
//    |    /   F    |           |  FL   \     |
//    |  /          |           |         \   |
//   Right -- FR -- Across     Right -- FR -- Across
void TSweep::Legalize(int32_t E) {
  std::vector<int32_t>& Corner = Mesh.Corner;
  std::vector<int32_t>& Twin = Mesh.Twin;
  const int32_t F = Twin[size_t(E)];
  if (F < 0)
    return;
  const int32_t ER = PreviousHalfEdge(E), EL = NextHalfEdge(E);
  const int32_t FL = PreviousHalfEdge(F), FR = NextHalfEdge(F);
  const int32_t Apex = Corner[size_t(ER)], Right = Corner[size_t(E)], Left = Corner[size_t(EL)],
                Across = Corner[size_t(FL)];
  if (InCircle(P[size_t(Right)], P[size_t(Left)], P[size_t(Apex)], P[size_t(Across)]) <= 0)
    return;
  // (Right, Left, Apex) and (Left, Right, Across) become (Across, Left, Apex) and
  // (Apex, Right, Across).
  Corner[size_t(E)] = Across;
  Corner[size_t(F)] = Apex;
  const int32_t OuterLeft = Twin[size_t(FL)], OuterRight = Twin[size_t(ER)];
  Link(E, OuterLeft);
  Link(F, OuterRight);
  Link(ER, FL);
  Pending.push_back(FR);
  Pending.push_back(E);
}

THalfEdgeMesh TSweep::Run(std::vector<int32_t> Ids) {
  std::sort(Ids.begin(), Ids.end(), [this](int32_t A, int32_t B) {
    const TIntPoint &PA = P[size_t(A)], &PB = P[size_t(B)];
    return PA.X < PB.X || (PA.X == PB.X && PA.Y < PB.Y);
  });
  // The leading run of points on one line, then the first point off it.
  size_t K = 2;
  while (K < Ids.size() && Orient(P[size_t(Ids[0])], P[size_t(Ids[1])], P[size_t(Ids[K])]) == 0)
    ++K;
  if (K >= Ids.size())
    return {};
  StartWithFan(std::vector<int32_t>(Ids.begin(), Ids.begin() + std::ptrdiff_t(K)), Ids[K]);
  for (size_t I = K + 1; I < Ids.size(); ++I)
    Insert(Ids[I], Ids[I - 1]);
  return std::move(Mesh);
}

} // namespace

THalfEdgeMesh ExactDelaunay(const std::vector<TIntPoint>& Points, std::vector<int32_t> Ids) {
  if (Ids.size() < 3)
    return {};
  // The sweep keeps records per point: it runs on a copy of these points alone, so that a few
  // of many (a pocket along the hull) cost only as many records. Its steps depend on the
  // coordinates alone, and the corners are named by the points' own ids again at the end.
  std::vector<TIntPoint> Own(Ids.size());
  std::vector<int32_t> OwnIds(Ids.size());
  for (size_t K = 0; K < Ids.size(); ++K) {
    Own[K] = Points[size_t(Ids[K])];
    OwnIds[K] = int32_t(K);
  }
  THalfEdgeMesh Mesh = TSweep(Own).Run(std::move(OwnIds));
  for (int32_t& Corner : Mesh.Corner)
    Corner = Ids[size_t(Corner)];
  return Mesh;
}
