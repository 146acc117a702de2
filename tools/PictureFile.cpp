// The tool's picture files: the --fit view made here, the picture encoded in memory by the
// codec, then written whole as any other output file.
#include "tools/PictureFile.h"

#include "tools/OutputFile.h"
#include "tools/PictureFit.h"

#include <memory>
#include <ostream>

namespace {

// A picture can go to Path when its format has a writer and the file can be written; SVG has
// an option of its own. Standard output takes PNG.
bool CanWritePicture(const TPictureCodec& Codec, const std::string& Path, std::string& Error) {
  if (Path == "-")
    return true;
  std::string Format;
  if (Codec.FormatOf(Path, Format, Error))
    return CanWriteFile(Path, Error);
  if (Format == "svg")
    Error = "use '--svg' for SVG pictures";
  return false;
}

// The picture is encoded before its file is opened, so a picture that cannot be encoded
// leaves the file as it was.
bool WritePicture(const TPictureCodec& Codec, const TTriangulation& Engine,
                  const TPictureRequest& Request, std::ostream& Out, std::string& Error) {
  std::string Format = "png";
  if (Request.Path != "-" && !Codec.FormatOf(Request.Path, Format, Error))
    return false;
  const std::unique_ptr<TTriangulation> Fitted =
      Request.Fit ? FittedToPicture(Engine, Request.Width, Request.Height) : nullptr;
  std::string Bytes;
  if (!Codec.Encode(Fitted ? *Fitted : Engine, Request.Width, Request.Height, Format, Bytes, Error))
    return false;
  // The stream's own state tells a failed write.
  const auto Save = [&Bytes](std::ostream& To) {
    To.write(Bytes.data(), std::streamsize(Bytes.size()));
    return true;
  };
  return Request.Path == "-" ? Save(Out) : WriteFileWhole(Request.Path, Save, Error);
}

} // namespace

TPictureFiles PictureFiles(TPictureCodecSource Codec) {
  return {[Codec](const std::string& Path, std::string& Error) {
            const TPictureCodec* Found = Codec(Error);
            return Found && CanWritePicture(*Found, Path, Error);
          },
          [Codec](const TTriangulation& Engine, const TPictureRequest& Request, std::ostream& Out,
                  std::string& Error) {
            const TPictureCodec* Found = Codec(Error);
            return Found && WritePicture(*Found, Engine, Request, Out, Error);
          }};
}
