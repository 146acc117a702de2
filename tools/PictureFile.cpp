// The tool's picture files, drawn by the engine's own drawing into an off-screen bitmap.
#include "tools/PictureFile.h"

#include "engine/Drawing.h"

bool WritePictureFile(const TTriangulation& Engine, int32_t Width, int32_t Height,
                      const std::string& Path, std::string& Error) {
  TBitmap Picture;
  ClearPicture(Picture, Width, Height);
  DrawTriangles(Engine, Picture.Canvas());
  return Picture.SaveToPng(Path, Error);
}
