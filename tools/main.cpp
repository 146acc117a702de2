// Entry of delaunay-cli.
#include "tools/DelaunayCli.h"
#include "tools/PictureFile.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
  const TCliStreams Streams{std::cin,       std::cout,      std::cerr,
                            isatty(0) == 1, isatty(1) == 1, isatty(2) == 1};
  return RunDelaunayCli(std::vector<std::string>(argv + 1, argv + argc), Streams, PictureFiles());
}
