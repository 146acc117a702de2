// The tool's picture files, drawn by the engine's own drawing into an off-screen bitmap and
// encoded in memory, then written whole as any other output file.
#include "tools/PictureFile.h"

#include "engine/drawing/Drawing.h"
#include "tools/OutputFile.h"
#include "tools/PictureFit.h"

namespace {

// A picture can go to Path when its format has a writer and the file can be written; SVG has
// an option of its own.
bool CanWritePicture(const std::string& Path, std::string& Error) {
  std::string Format;
  if (PictureFormatOf(Path, Format, Error))
    return CanWriteFile(Path, Error);
  if (Format == "svg")
    Error = "use '--svg' for SVG pictures";
  return false;
}

bool WritePicture(const TTriangulation& Engine, const TPictureRequest& Request, std::ostream& Out,
                  std::string& Error) {
  std::string Format = "png";
  if (Request.Path != "-" && !PictureFormatOf(Request.Path, Format, Error))
    return false;
  TBitmap Picture;
  ClearPicture(Picture, Request.Width, Request.Height);
  if (Request.Fit)
    DrawTriangles(*FittedToPicture(Engine, Request.Width, Request.Height), Picture.Canvas());
  else
    DrawTriangles(Engine, Picture.Canvas());
  const auto Save = [&](std::ostream& To) { return Picture.SaveToStream(To, Format, Error); };
  return Request.Path == "-" ? Save(Out) : WriteFileWhole(Request.Path, Save, Error);
}

} // namespace

TPictureFiles PictureFiles() {
  return {CanWritePicture, WritePicture};
}
