// SVG pictures, kept small for pictures of many triangles: the triangles go in list order into
// paths of many triangles each, with whole-pixel coordinates, and the colours and the pen are
// given once for all of them.
//
// A path is filled whole before it is outlined, where the drawing fills and outlines triangle by
// triangle; the pictures are the same all the same: triangles do not overlap, so a later fill can
// cover only what lies within half a pixel of its own edges, which its own outline covers again.
#include "tools/SvgPicture.h"

#include "engine/drawing/Palette.h"
#include "tools/PictureFit.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Triangles a path: few enough to keep each attribute far below what XML parsers take in one
// (libxml2 refuses ten megabytes), many enough that a viewer handles few elements.
constexpr int32_t TrianglesPerPath = 1000;

// "#rrggbb" of a plain colour.
std::string SvgColor(TColor Color) {
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%06x", unsigned(Color & 0xFFFFFF));
  return Text;
}

// Pixel coordinates are truncated towards zero, as in the drawing; differences of two need more
// than 32 bits.
struct TPixel {
  int64_t X;
  int64_t Y;
};
TPixel PixelOf(const TVertex& V) {
  return {int32_t(V.X), int32_t(V.Y)};
}

// Whether a triangle with these corners can reach the picture, outline included; one wholly
// outside it is left out of the file.
bool MayShow(const TPixel C[3], int32_t Width, int32_t Height) {
  const auto [Left, Right] = std::minmax({C[0].X, C[1].X, C[2].X});
  const auto [Top, Bottom] = std::minmax({C[0].Y, C[1].Y, C[2].Y});
  return Right >= -1 && Left <= Width && Bottom >= -1 && Top <= Height;
}

// Appends Value to Text, after a space unless a minus sign separates it from the number before.
void AppendNumber(std::string& Text, int64_t Value, bool AfterNumber) {
  if (AfterNumber && Value >= 0)
    Text += ' ';
  char Digits[24];
  Text.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

// One triangle as 'M x1 y1 l dx2 dy2 dx3 dy3 z': the first corner, then each corner relative to
// the one before.
void AppendTriangle(std::string& Text, const TPixel C[3]) {
  Text += 'M';
  AppendNumber(Text, C[0].X, false);
  AppendNumber(Text, C[0].Y, true);
  Text += 'l';
  AppendNumber(Text, C[1].X - C[0].X, false);
  AppendNumber(Text, C[1].Y - C[0].Y, true);
  AppendNumber(Text, C[2].X - C[1].X, true);
  AppendNumber(Text, C[2].Y - C[1].Y, true);
  Text += 'z';
}

void WriteHeader(int32_t Width, int32_t Height, std::ostream& Out) {
  const std::string W = std::to_string(Width), H = std::to_string(Height);
  Out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
      << "\" viewBox=\"0 0 " << W << ' ' << H << "\">\n";
}

// The ground, then the triangles. The drawing's outlines run through the centres of the corners'
// pixels, so the triangles are moved by half a pixel; the pen's joins are round, so that sharp
// corners reach no further than half a pixel beyond their corner.
void WritePicture(const TTriangulation& Engine, int32_t Width, int32_t Height, std::ostream& Out) {
  WriteHeader(Width, Height, Out);
  Out << "<rect width=\"" << Width << "\" height=\"" << Height << "\" fill=\""
      << SvgColor(GroundColor) << "\"/>\n"
      << "<g transform=\"translate(.5 .5)\" fill=\"" << SvgColor(TriangleColor) << "\" stroke=\""
      << SvgColor(OutlineColor) << "\" stroke-width=\"1\" stroke-linejoin=\"round\">\n";
  std::string Path;
  int32_t InPath = 0;
  const auto EndPath = [&] {
    Out << "<path d=\"" << Path << "\"/>\n";
    Path.clear();
    InPath = 0;
  };
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[size_t(I)];
    const TPixel Corners[3] = {PixelOf(Engine.Vertices[size_t(T.V1)]),
                               PixelOf(Engine.Vertices[size_t(T.V2)]),
                               PixelOf(Engine.Vertices[size_t(T.V3)])};
    if (!MayShow(Corners, Width, Height))
      continue;
    AppendTriangle(Path, Corners);
    if (++InPath == TrianglesPerPath)
      EndPath();
  }
  if (InPath > 0)
    EndPath();
  Out << "</g>\n</svg>\n";
}

} // namespace

void WriteSvgPicture(const TTriangulation& Engine, const TPictureRequest& Request,
                     std::ostream& Out) {
  if (Request.Fit)
    WritePicture(*FittedToPicture(Engine, Request.Width, Request.Height), Request.Width,
                 Request.Height, Out);
  else
    WritePicture(Engine, Request.Width, Request.Height, Out);
}
