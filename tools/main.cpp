// Entry of delaunay-cli.
#include "tools/DelaunayCli.h"
#ifdef DELAUNAY_CLI_PICTURES
#include "tools/PictureFile.h"
#endif

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
  const TCliStreams Streams{std::cin,       std::cout,      std::cerr,
                            isatty(0) == 1, isatty(1) == 1, isatty(2) == 1};
#ifdef DELAUNAY_CLI_PICTURES
  const TPictureFiles Pictures = PictureFiles();
#else
  const TPictureFiles Pictures; // a build without the drawing refuses --png
#endif
  return RunDelaunayCli(std::vector<std::string>(argv + 1, argv + argc), Streams, Pictures);
}
