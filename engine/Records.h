// The records of the triangulation and its fixed constants: what the core, its search, its exact
// layer and the drawing all share.
#pragma once

#include <cstdint>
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

// Corner K (0, 1, 2 for V1, V2, V3) of a record with three corners.
template <class TCornered> int32_t CornerOf(const TCornered& T, int32_t K) {
  return K == 0 ? T.V1 : K == 1 ? T.V2 : T.V3;
}

// Room of the arrays; slot 0 of each is never used.
constexpr int32_t VertexCapacity = 500000;
constexpr int32_t TriangleCapacity = 1000000;

// Tolerance for a repeated point and for two equal y-coordinates.
constexpr double Epsilon = 0.000001;

// Text shown when a triangle has no usable circumcircle.
inline const std::string FlatTriangleMessage = "INCIRCUM - F - Points are coincident !!";
