// Entry of delaunay-cli.
#include "tools/DelaunayCli.h"
#include "tools/PictureFile.h"

#include <iostream>

int main(int argc, char** argv) {
  return RunDelaunayCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                        std::cerr, WritePictureFile);
}
