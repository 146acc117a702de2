// The triangulation engine: the user's points, the Delaunay triangulation built from them with
// the incremental (Bowyer-Watson) method, the circumcircle test that build relies on, and the
// drawing of the result onto a host window.
#pragma once

#include "platform/Forms.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

// One point, in client-area pixels (y grows downwards).
struct TVertex {
  double X;
  double Y;
};

// One triangle of a build. The corner order matters: the circumcircle radius is measured to V2,
// the edges run V1->V2, V2->V3, V3->V1, and the drawing passes the corners in this order.
struct TTriangle {
  int32_t V1;
  int32_t V2;
  int32_t V3;
  // The circumcircle is computed at most once per record: 1 means the three fields below hold it.
  int32_t CircleKnown;
  double CentreX;
  double CentreY;
  double Radius;
};

// Room of the arrays; slot 0 of each is never used.
constexpr int32_t VertexCapacity = 500000;
constexpr int32_t TriangleCapacity = 1000000;

// Tolerance for a repeated point and for two equal y-coordinates.
constexpr double Epsilon = 0.000001;

// Text shown when a triangle has no usable circumcircle.
inline const std::string FlatTriangleMessage = "INCIRCUM - F - Points are coincident !!";

class TDelaunay {
public:
  std::unique_ptr<TVertex[]> Vertices;    // indices 1 .. NextVertex-1, then the auxiliary corners
  std::unique_ptr<TTriangle[]> Triangles; // indices 1 .. TriangleCount after a build
  TBitmap BackBuffer;                     // the picture is composed here, then copied at once
  int32_t TriangleCount;
  int32_t NextVertex;
  TForm* HostForm = nullptr; // sizes the picture and receives it; set before Render

  // The capacities are the highest usable index of each array.
  TDelaunay(int32_t VertexRoom = VertexCapacity, int32_t TriangleRoom = TriangleCapacity);

  // Stores the point unless it repeats a stored one or the arrays are full.
  void AddVertex(int32_t X, int32_t Y);
  // Stores the point unless the arrays are full; for callers that have already refused repeats
  // (the scan for them grows with the number of points).
  void AddDistinctVertex(int32_t X, int32_t Y);
  // Sorts Vertices[Lo .. Hi] in place by ascending X (quicksort; equal keys may be reordered).
  void SortByX(int32_t Lo, int32_t Hi);

  // True when (XP, YP) lies inside or on the circumcircle of triangle J, whose corners are given
  // in the order V1, V2, V3. Hands back the circle and caches it in the triangle record.
  bool InCircum(double XP, double YP, double X1, double Y1, double X2, double Y2, double X3,
                double Y3, double& XC, double& YC, double& R, int32_t J);

  // Sorts the points and, with three or more, triangulates them from scratch.
  void Rebuild();
  // Triangulates Vertices[1 .. N] (N >= 3) into Triangles and returns their number, or NoRoom
  // when the triangles would outgrow the array (many points on one circle can make a build hold
  // more than the 2N + 1 triangles of points in general position); it then stops there.
  int32_t BuildTriangulation(int32_t N);
  static constexpr int32_t NoRoom = -1;
  // The same build, visiting every open triangle for every point: the plain form of the method,
  // whose result BuildTriangulation reproduces exactly.
  int32_t BuildTriangulationByScan(int32_t N);

  // Draws the triangles, teal with black outlines on silver, and copies the picture onto the
  // host window in one operation.
  void Render();
  // Sizes BackBuffer to the host window's outer size and fills it with the ground colour.
  void ClearBuffer();
  // Copies BackBuffer onto the host window's client area.
  void PresentBuffer();

  // True when a stored point lies within Epsilon of (X, Y) in both coordinates.
  bool Contains(int32_t X, int32_t Y) const;
  // True when one more point would not leave room for a build.
  bool IsFull() const;
  int32_t VertexCount() const { return NextVertex - 1; }

private:
  struct TBuild;
  friend class TIndexedSearch;
  void PlaceAuxiliaryTriangle(TBuild& Build);
  void RemoveOpenTrianglesAround(TBuild& Build, int32_t I);
  // False, writing nothing, when the new triangles would not fit the array.
  bool FillHole(TBuild& Build, int32_t I);
  void DropAuxiliaryNeighbours(TBuild& Build);

  int32_t VertexRoom;
  int32_t TriangleRoom;
};
