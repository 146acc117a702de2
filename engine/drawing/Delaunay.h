// The triangulation engine as the window uses it: the core (Triangulation.h) and the drawing of
// its result onto a host window through an off-screen bitmap.
#pragma once

#include "engine/Triangulation.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"

class TDelaunay : public TTriangulation {
public:
  TBitmap BackBuffer;        // the picture is composed here, then copied at once
  TForm* HostForm = nullptr; // sizes the picture and receives it; set before Render

  // The flat-triangle message is shown in the platform's modal message box.
  explicit TDelaunay(int32_t VertexRoom = VertexCapacity, int32_t TriangleRoom = TriangleCapacity);

  // Draws the triangles, teal with black outlines on silver, and copies the picture onto the
  // host window in one operation.
  void Render();
  // Sizes BackBuffer to the host window's outer size and fills it with the ground colour.
  void ClearBuffer();
  // Copies BackBuffer onto the host window's client area.
  void PresentBuffer();
};
