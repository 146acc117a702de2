// Rendering: the back buffer's pixels for a few builds, its size following the host window,
// and the copy onto the window's client area.
#include "EngineTestSupport.h"
#include "engine/drawing/Delaunay.h"
#include "platform/FormWidget.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Draws small triangulations through an engine attached to a host form and checks single pixels,
// first in the engine's back buffer and then in the window itself. A test sizes the host, fills
// the engine, sets HostForm and calls Render, which fits the buffer to the host, draws, and copies
// the picture to the window. Points added as presses need Rebuild before Render, or there are no
// triangles to draw. The window tests also show the host before Render and read it back with
// Shown.
struct TProbe {
  int32_t X;
  int32_t Y;
  TColor Expected;
};

// One set of presses and the pixels to look at after drawing them; Name becomes the last part of
// the test's name.
struct TPictureCase {
  const char* Name;
  std::vector<TPixel> Presses;
  std::vector<TProbe> Probes;
};
// googletest finds this by its name and argument type and prints the case's name with it, in place
// of a dump of the bytes.
void PrintTo(const TPictureCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Colours are compared as text so that a failure shows them in hexadecimal. Six digits is the
// least width, not a limit: a stray higher byte would still be printed and make the comparison
// fail.
std::string Hex(TColor C) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "%06x", C);
  return Text;
}

class RenderedBackBuffer : public testing::TestWithParam<TPictureCase> {};

TEST_P(RenderedBackBuffer, ShowsTealTrianglesWithBlackEdgesOnSilver) {
  TForm Host;
  Host.SetBounds(0, 0, 696, 480);
  const auto Engine = EngineWith<TDelaunay>(GetParam().Presses);
  Engine->Rebuild();
  Engine->HostForm = &Host;
  Engine->Render();
  // The size is asserted first, so that the probes below fall inside the buffer.
  ASSERT_EQ(Engine->BackBuffer.Width(), 696);
  ASSERT_EQ(Engine->BackBuffer.Height(), 480);
  for (const TProbe& P : GetParam().Probes)
    EXPECT_EQ(Hex(Engine->BackBuffer.Pixel(P.X, P.Y)), Hex(P.Expected))
        << "pixel (" << P.X << ", " << P.Y << ")";
}

// Two opposite corners of the 696 by 480 buffer and two of the presses: points without a triangle
// leave no mark of their own.
const std::vector<TProbe> PlainSilver = {
    {0, 0, clSilver}, {695, 479, clSilver}, {100, 100, clSilver}, {300, 100, clSilver}};

// In the last case the left edge runs from (100, 100) to (200, 250), so its middle is (150, 175).
// The silver probes at (200, 99), (99, 100) and (200, 251) lie one pixel outside the triangle,
// which pins down where its outline ends.
INSTANTIATE_TEST_SUITE_P(
    Builds, RenderedBackBuffer,
    testing::Values(TPictureCase{"OnePointIsPlainSilver", {{100, 100}}, PlainSilver},
                    TPictureCase{"TwoPointsArePlainSilver", {{100, 100}, {300, 100}}, PlainSilver},
                    TPictureCase{"CollinearPointsArePlainSilver",
                                 {{100, 100}, {200, 100}, {300, 100}},
                                 PlainSilver},
                    TPictureCase{"OneTriangle",
                                 {{100, 100}, {300, 100}, {200, 250}},
                                 {{200, 150, clTeal},
                                  {100, 100, clBlack},
                                  {300, 100, clBlack},
                                  {200, 250, clBlack},
                                  {200, 100, clBlack}, // on the top edge
                                  {150, 175, clBlack}, // on the left edge
                                  {200, 99, clSilver},
                                  {99, 100, clSilver},
                                  {200, 251, clSilver},
                                  {50, 50, clSilver}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Render, CornersAreTruncatedNotRounded) {
  TForm Host;
  Host.SetBounds(0, 0, 400, 300);
  TDelaunay Engine;
  Engine.HostForm = &Host;
  // The fields are filled by hand, without Rebuild, because presses are whole pixels and could not
  // give these fractions. Vertices count from 1, and NextVertex is one past the last. The corner
  // 300.9, 100.9 truncates to (300, 100) and would round to (301, 101), the pixel probed below.
  Engine.Vertices[1] = {100.9, 100.9};
  Engine.Vertices[2] = {200.9, 250.9};
  Engine.Vertices[3] = {300.9, 100.9};
  Engine.NextVertex = 4;
  Engine.Triangles[1] = {1, 2, 3, 0, 0, 0, 0};
  Engine.TriangleCount = 1;
  Engine.Render();
  EXPECT_EQ(Hex(Engine.BackBuffer.Pixel(100, 100)), Hex(clBlack));
  EXPECT_EQ(Hex(Engine.BackBuffer.Pixel(301, 101)), Hex(clSilver)); // black if rounded
}

TEST(Render, BackBufferFollowsTheHostsOuterSize) {
  TForm Host;
  Host.SetBounds(0, 0, 300, 200);
  TDelaunay Engine;
  Engine.HostForm = &Host;
  Engine.Render();
  EXPECT_EQ(Engine.BackBuffer.Width(), Host.Width());
  EXPECT_EQ(Engine.BackBuffer.Height(), Host.Height());
  // Only the host changes between the two calls; Render has to notice the new size by itself.
  Host.SetBounds(0, 0, 520, 410);
  Engine.Render();
  EXPECT_EQ(Engine.BackBuffer.Width(), 520);
  EXPECT_EQ(Engine.BackBuffer.Height(), 410);
  // The last pixel of the enlarged buffer, outside the old 300 by 200, has to be painted as well.
  EXPECT_EQ(Hex(Engine.BackBuffer.Pixel(519, 409)), Hex(clSilver));
}

// What the window shows, as its own paint routine draws it.
QImage Shown(TForm& Form) {
  // grab paints the widget into a pixmap. In Format_RGB32 the top byte of a pixel is not part of
  // the colour, hence the mask 0xFFFFFF wherever the result is compared.
  return Form.Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Render, WindowShowsTheBackBufferWithinItsClientArea) {
  TForm Host;
  Host.SetBounds(0, 0, 696, 480);
  Host.Show();
  const auto Engine = EngineWith<TDelaunay>({{100, 100}, {300, 100}, {200, 250}, {650, 470}});
  Engine->Rebuild();
  Engine->HostForm = &Host;
  Engine->Render();
  const QImage Window = Shown(Host);
  ASSERT_EQ(Window.width(), Host.ClientWidth());
  ASSERT_EQ(Window.height(), Host.ClientHeight());
  // Runs over the client area, not the buffer, which has the host's outer size. ASSERT stops at
  // the first wrong pixel instead of reporting thousands.
  for (int32_t Y = 0; Y < Window.height(); ++Y)
    for (int32_t X = 0; X < Window.width(); ++X)
      ASSERT_EQ(Hex(Window.pixel(X, Y) & 0xFFFFFF), Hex(Engine->BackBuffer.Pixel(X, Y)))
          << "pixel (" << X << ", " << Y << ")";
}

TEST(Render, WindowKeepsItsPictureAcrossRepaintsAndShowsItsColourBeforeAnyCopy) {
  TForm Host;
  Host.SetBounds(0, 0, 400, 300);
  Host.Show();
  EXPECT_EQ(Hex(Shown(Host).pixel(10, 10) & 0xFFFFFF), Hex(ColorToRGB(clBtnFace)));
  const auto Engine = EngineWith<TDelaunay>({{100, 100}, {300, 100}, {200, 250}});
  Engine->Rebuild();
  Engine->HostForm = &Host;
  Engine->Render();
  // Hidden, shown and repainted with no further Render, so the picture has to come from what the
  // window kept.
  Host.Widget().hide();
  Host.Widget().show();
  Host.Widget().repaint();
  const QImage Window = Shown(Host);
  EXPECT_EQ(Hex(Window.pixel(200, 150) & 0xFFFFFF), Hex(clTeal));
  EXPECT_EQ(Hex(Window.pixel(10, 10) & 0xFFFFFF), Hex(clSilver));
}

TEST(Render, ShrunkWindowClipsThePicture) {
  TForm Host;
  Host.SetBounds(0, 0, 696, 480);
  Host.Show();
  const auto Engine = EngineWith<TDelaunay>({{100, 100}, {300, 100}, {200, 250}});
  Engine->Rebuild();
  Engine->HostForm = &Host;
  // The host shrinks after Rebuild and before Render, so two of the triangle's corners, (300, 100)
  // and (200, 250), now lie outside the window.
  Host.SetBounds(0, 0, 150, 120);
  Engine->Render();
  const QImage Window = Shown(Host);
  EXPECT_EQ(Host.Width(), 150);
  EXPECT_EQ(Window.width(), Host.ClientWidth());
  EXPECT_EQ(Window.height(), Host.ClientHeight());
  // At row 105 the triangle spans from about x = 103 to 297, so (120, 105) is inside it and clear
  // of its black edges.
  EXPECT_EQ(Hex(Window.pixel(120, 105) & 0xFFFFFF), Hex(clTeal));
}

} // namespace
