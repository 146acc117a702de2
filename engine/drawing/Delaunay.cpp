// The window's engine: the last build drawn into the off-screen bitmap first, so the window
// never shows a half-drawn triangulation.
#include "engine/drawing/Delaunay.h"
#include "engine/drawing/Drawing.h"
#include "platform/Dialogs.h"

TDelaunay::TDelaunay(int32_t AVertexRoom, int32_t ATriangleRoom)
    : TTriangulation(AVertexRoom, ATriangleRoom) {
  OnFlatTriangle = ShowMessage;
}

void TDelaunay::ClearBuffer() {
  // Sized again on every call, so the picture follows the window's size.
  ClearPicture(BackBuffer, HostForm->Width(), HostForm->Height());
}

void TDelaunay::Render() {
  ClearBuffer();
  DrawTriangles(*this, BackBuffer.Canvas());
  PresentBuffer();
}

void TDelaunay::PresentBuffer() {
  const TRect Whole = Rect(0, 0, HostForm->Width(), HostForm->Height());
  HostForm->Canvas().CopyRect(Whole, BackBuffer.Canvas(), Whole);
}
