// The tool's picture files, drawn by the engine's own drawing into an off-screen bitmap.
#include "tools/PictureFile.h"

#include "engine/Drawing.h"
#include "tools/OutputFile.h"
#include "tools/PictureFit.h"

namespace {

// A picture can go to Path when its format has a writer and the file can be written.
bool CanWritePicture(const std::string& Path, std::string& Error) {
  std::string Format;
  return PictureFormatOf(Path, Format, Error) && CanWriteFile(Path, Error);
}

bool WritePicture(const TTriangulation& Engine, const TPictureRequest& Request, std::ostream& Out,
                  std::string& Error) {
  TBitmap Picture;
  ClearPicture(Picture, Request.Width, Request.Height);
  if (Request.Fit)
    DrawTriangles(*FittedToPicture(Engine, Request.Width, Request.Height), Picture.Canvas());
  else
    DrawTriangles(Engine, Picture.Canvas());
  return Request.Path == "-" ? Picture.SaveToStream(Out, "png", Error)
                             : Picture.SaveToFile(Request.Path, Error);
}

} // namespace

TPictureFiles PictureFiles() {
  return {CanWritePicture, WritePicture};
}
