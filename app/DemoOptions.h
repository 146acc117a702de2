// The command line of delaunay-demo: where the presses it starts with come from and where the
// presses it takes are kept, and the text of --help.
#pragma once

#include <string>
#include <vector>

struct TDemoOptions {
  std::string Open;   // presses applied at the start; empty: none
  std::string Record; // the file every press is appended to; empty: none
  bool Help = false;
};

// Fills Options from Args (without the program name); returns what is wrong, or an empty string.
std::string ParseDemoOptions(const std::vector<std::string>& Args, TDemoOptions& Options);

std::string DemoHelp();
