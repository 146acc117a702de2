// Entry of delaunay-cli: the standard descriptors as checked streams, the signal cleanup, and
// the picture files from the picture module, loaded only for a picture.
#include "tools/DelaunayCli.h"
#include "tools/DescriptorStreams.h"
#include "tools/SignalCleanup.h"
#ifdef DELAUNAY_CLI_PICTURES
#include "tools/PictureFile.h"
#include "tools/PictureModule.h"
#endif

#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A standard descriptor the caller closed is held by /dev/null opened the other way round, so
// that its use fails as on a closed descriptor ("Bad file descriptor") and no file the tool
// opens takes its number.
bool HoldIfClosed(int Descriptor, int Flags) {
  if (fcntl(Descriptor, F_GETFD) != -1)
    return false;
  const int Held = open("/dev/null", Flags);
  if (Held >= 0 && Held != Descriptor) {
    dup2(Held, Descriptor);
    close(Held);
  }
  return true;
}
} // namespace

int main(int argc, char** argv) {
  const bool InClosed = HoldIfClosed(0, O_WRONLY);
  HoldIfClosed(1, O_RDONLY);
  HoldIfClosed(2, O_RDONLY);
  CleanUpOnSignals();

  TDescriptorInput InBuffer(0);
  TDescriptorOutput OutBuffer(1);
  std::istream In(&InBuffer);
  std::ostream Out(&OutBuffer);
  struct stat InStatus {};
  const bool InIsFile = !InClosed && fstat(0, &InStatus) == 0 && S_ISREG(InStatus.st_mode);
  const TCliStreams Streams{In,
                            Out,
                            std::cerr,
                            !InIsFile,
                            isatty(1) == 1,
                            isatty(2) == 1,
                            InClosed ? TFileId{} : FileIdOfDescriptor(0),
                            [&OutBuffer] { return OutBuffer.Close(); }};
#ifdef DELAUNAY_CLI_PICTURES
  const TPictureFiles Pictures = PictureFiles(PictureModuleCodec);
#else
  const TPictureFiles Pictures; // a build without the drawing refuses --png
#endif
  return RunDelaunayCli(std::vector<std::string>(argv + 1, argv + argc), Streams, Pictures);
}
