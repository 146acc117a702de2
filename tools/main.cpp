// Entry of delaunay-cli.
#include "tools/DelaunayCli.h"
#ifdef DELAUNAY_CLI_PICTURES
#include "tools/PictureFile.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
#ifdef DELAUNAY_CLI_PICTURES
  const TPictureWriter WritePicture = WritePictureFile;
#else
  const TPictureWriter WritePicture; // a build without the drawing refuses --png
#endif
  return RunDelaunayCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                        std::cerr, WritePicture);
}
