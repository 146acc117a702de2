// The tool's picture files, drawn by the engine's own drawing into an off-screen bitmap.
#include "tools/PictureFile.h"

#include "engine/Drawing.h"
#include "tools/PictureFit.h"

#include <filesystem>
#include <unistd.h>

namespace {

// A picture can go to Path when its format has a writer and its folder can take a file.
bool CanWritePicture(const std::string& Path, std::string& Error) {
  std::string Format;
  if (!PictureFormatOf(Path, Format, Error))
    return false;
  namespace fs = std::filesystem;
  std::error_code Ignored;
  if (fs::is_directory(Path, Ignored)) {
    Error = "it is a directory";
    return false;
  }
  const fs::path Folder =
      fs::path(Path).parent_path().empty() ? fs::path(".") : fs::path(Path).parent_path();
  if (!fs::is_directory(Folder, Ignored)) {
    Error = "there is no folder '" + Folder.string() + "'";
    return false;
  }
  // A device or a pipe is written to in place; any other file is made anew in its folder.
  const bool InPlace = fs::exists(Path, Ignored) && !fs::is_regular_file(Path, Ignored);
  if (access(InPlace ? Path.c_str() : Folder.c_str(), W_OK) != 0) {
    Error = InPlace ? "it cannot be written to"
                    : "the folder '" + Folder.string() + "' cannot be written to";
    return false;
  }
  return true;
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
