// The triangulation engine's core: the user's points, the Delaunay triangulation built from them
// with the incremental (Bowyer-Watson) method, and the circumcircle test that build relies on.
// Plain computation over fixed arrays; the drawing is added by TDelaunay (Delaunay.h).
#pragma once

#include "base/MessageHook.h"
#include "engine/Records.h"
#include "engine/exact/HullMending.h"

#include <cstdint>
#include <functional>
#include <memory>

// How the last build found each point's removed triangles (the results are the same).
struct TSearchCounts {
  int32_t ByEdges = 0;      // points found through the triangulation's edges
  int32_t ByIndex = 0;      // points found through the index of open circles
  int32_t ByTestingAll = 0; // points the walk could not place, found by testing every triangle
  int32_t Breaks = 0;       // new triangles that could not be certified exactly Delaunay
  int32_t Recertified = 0;  // checks of the whole that certified it again
  int32_t SetAside = 0;     // checks that certified all but faults the points had passed
  int64_t Circles = 0;      // rounded circles computed, where the exact power could not decide
  int64_t Made = 0;         // triangles made for the points, the auxiliary triangle's included
  // Whether the last Rebuild stopped its build, which held more triangles than a triangulation
  // can, and built the points again exactly.
  bool RebuiltExactly = false;
  // Whether the triangulation was certified exactly Delaunay, the auxiliary corners included,
  // when the last point was in; and whether it was so but for faults the points had passed,
  // set aside.
  bool EndedCertified = false;
  bool EndedWithFaultsAside = false;
};

enum class TSearchRule; // search/RemovalSearch.h
struct TBuildMemory;    // search/BuildMemory.h

class TTriangulation {
public:
  std::unique_ptr<TVertex[]> Vertices;    // indices 1 .. NextVertex-1, then the auxiliary corners
  std::unique_ptr<TTriangle[]> Triangles; // indices 1 .. TriangleCount after a build
  int32_t TriangleCount;
  int32_t NextVertex;
  // Receives the flat-triangle message; with none installed it goes to standard error.
  TMessageHook OnFlatTriangle;
  TSearchCounts SearchCounts; // of the last BuildTriangulation
  // Told, now and then during BuildTriangulation, how many of how many points are in; for a
  // progress display of long builds.
  std::function<void(int32_t Done, int32_t Total)> OnBuildProgress;
  // A rebuild of this many points or more takes a second thread, where a second core helps: the
  // sort's two halves go at once, and the build keeps its slots beside its search. The result is
  // the same. Far below it the thread costs more than it saves; they come even near 2,500.
  int32_t SecondThreadFrom = DefaultSecondThreadFrom;
  static constexpr int32_t DefaultSecondThreadFrom = 4096;

  // The capacities are the highest usable index of each array.
  explicit TTriangulation(int32_t VertexRoom = VertexCapacity,
                          int32_t TriangleRoom = TriangleCapacity);
  ~TTriangulation();

  // Stores the point unless it repeats a stored one or the arrays are full.
  void AddVertex(int32_t X, int32_t Y);
  // Stores the point unless the arrays are full; for callers that have already refused repeats
  // (the scan for them grows with the number of points).
  void AddDistinctVertex(int32_t X, int32_t Y);
  // Sorts Vertices[Lo .. Hi] in place by ascending X (quicksort; equal keys may be reordered).
  void SortByX(int32_t Lo, int32_t Hi);
  // SortByX(1, VertexCount()), in the same order, the parts of its first partition sorted on
  // two threads at once from SecondThreadFrom points on.
  void SortAllByX();

  // True when (XP, YP) lies inside or on the circumcircle of triangle J, whose corners are given
  // in the order V1, V2, V3. Hands back the circle and caches it in the triangle record.
  bool InCircum(double XP, double YP, double X1, double Y1, double X2, double Y2, double X3,
                double Y3, double& XC, double& YC, double& R, int32_t J);

  // Sorts the points and, with three or more, triangulates them from scratch.
  void Rebuild();
  // Rebuild's work after its sort: triangulates the points, with three or more, in the order
  // they are stored (sorting them again could reorder points of equal x).
  void Triangulate();
  // Triangulates Vertices[1 .. N] (N >= 3) into Triangles and returns their number, or NoRoom
  // when the triangles would outgrow the array (many points on one circle can make a build hold
  // more than the 2N + 1 triangles of points in general position); it then stops there.
  int32_t BuildTriangulation(int32_t N);
  static constexpr int32_t NoRoom = -1;
  // The same build, visiting every open triangle for every point: the plain form of the method,
  // whose result BuildTriangulation reproduces exactly.
  int32_t BuildTriangulationByScan(int32_t N);
  // The same build through the index of open circles alone, as BuildTriangulation finds points
  // while the triangulation is not certified exact.
  int32_t BuildTriangulationByIndex(int32_t N);
  // An exact Delaunay triangulation of the points and the auxiliary corners, less the triangles
  // at those corners, by the same search with every test decided by the exact in-circle sign;
  // NoRoom when a point on the auxiliary triangle's edge leaves it no triangulation.
  int32_t BuildTriangulationExactly(int32_t N);

  // True when a stored point lies within Epsilon of (X, Y) in both coordinates.
  bool Contains(int32_t X, int32_t Y) const;
  // True when one more point would not leave room for a build.
  bool IsFull() const;
  int32_t VertexCount() const { return NextVertex - 1; }
  // The highest usable index of each array.
  int32_t VertexLimit() const { return VertexRoom; }
  int32_t TriangleLimit() const { return TriangleRoom; }

private:
  // WhileATriangulation: stops, giving NoRoom, once the live triangles are more than any
  // triangulation of the points so far has.
  int32_t BuildBySearch(int32_t N, TSearchRule Rule, bool WhileATriangulation);

  int32_t VertexRoom;
  int32_t TriangleRoom;
  // What the last build knew of its triangles, when it ended certified (the outline) or
  // certified but for faults set aside (their corners too): where its mending starts.
  TFaultsAside BuiltShape;
  // The builds' working storage, kept from one to the next.
  std::unique_ptr<TBuildMemory> Memory;
};
