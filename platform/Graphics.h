// Drawing: canvases with a brush and a pen, and off-screen bitmaps. A canvas draws onto a
// surface owned by a bitmap or a form; all drawing is aliased.
#pragma once

#include "platform/Colors.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

struct TPoint {
  int32_t X;
  int32_t Y;
};

// Left and top inside, right and bottom just outside.
struct TRect {
  int32_t Left;
  int32_t Top;
  int32_t Right;
  int32_t Bottom;
};

inline TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return {Left, Top, Right, Bottom};
}

struct TBrush {
  TColor Color = clWhite;
};

struct TPen {
  TColor Color = clBlack; // solid, one pixel wide
};

// The pixels a canvas draws on; defined by the platform.
struct TSurface;

class TCanvas {
public:
  TBrush Brush;
  TPen Pen;

  // Fills Area with the brush colour, without an outline.
  void FillRect(const TRect& Area);
  // Fills the polygon through Points with the brush and outlines it with the pen. In a browser
  // only triangles are drawn, by the triangle raster; other counts end the program.
  void Polygon(const TPoint* Points, int Count);
  // Copies the pixels of SourceArea of Source onto Dest of this canvas: a plain copy, no
  // blending; both areas have the same size.
  void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceArea);

  explicit TCanvas(TSurface& ASurface) : Surface(ASurface) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

private:
  TSurface& Surface;
};

// Picture files (PictureFormatOf, SaveToStream) exist on the desktop only: a page in a browser
// has no files to write.

// The picture format a file name asks for: its suffix in lower case, or "png" when it has none;
// false with Error set when there is no writer for it.
bool PictureFormatOf(const std::string& Path, std::string& Format, std::string& Error);

class TBitmap {
public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // Resizing keeps the pixels that still fit; new pixels are black.
  void SetWidth(int32_t Width);
  void SetHeight(int32_t Height);
  TCanvas& Canvas() { return *FCanvas; }

  // The plain RGB value of one pixel; (X, Y) must lie inside the bitmap.
  TColor Pixel(int32_t X, int32_t Y);
  // Writes the picture to Out in Format ("png", "jpg", ...): encoded whole in memory, then
  // written at once; false with Error set when it cannot be encoded. Whether Out took it is
  // Out's state.
  bool SaveToStream(std::ostream& Out, const std::string& Format, std::string& Error);

private:
  void Resize();

  std::unique_ptr<TSurface> FSurface;
  std::unique_ptr<TCanvas> FCanvas;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
};
