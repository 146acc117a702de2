// The command line of delaunay-cli: its options, how they combine, and the texts of --help and
// --version.
#pragma once

#include "tools/TriangleFormats.h"

#include <cstdint>
#include <string>
#include <vector>

struct TCliOptions {
  bool Replay = false;
  std::string TrianglesOption; // the option that asked for the triangles; empty: none
  TTriangleFormat Format = TTriangleFormat::Coords;
  bool Quiet = false;    // no caption lines
  bool Captions = false; // caption lines also before a listing for other tools
  bool Fit = false;
  bool Help = false;
  bool Version = false;
  std::string File = "-"; // "-": standard input
  std::string Link;       // --from-link: an address holding presses, or a file holding one
  std::string Png;        // empty: no picture; "-": standard output
  std::string Svg;        // likewise
  std::string Node;       // the points of --format ele as Triangle's .node file; empty: none
  bool SizeGiven = false;
  int32_t Width;
  int32_t Height;

  TCliOptions(); // the picture's size defaults to the main window's design-time size
  bool PrintTriangles() const { return !TrianglesOption.empty(); }
  // Whether the triangles are listed in a form other tools read, which is then the whole of
  // standard output unless captions are asked for.
  bool ListsForTools() const { return PrintTriangles() && Format != TTriangleFormat::Coords; }
};

// Fills Options from Args (without the program name); returns what is wrong, or an empty
// string. With --help or --version the other options are not checked against each other.
std::string ParseCliOptions(const std::vector<std::string>& Args, TCliOptions& Options);

// The text of --help, and of --version.
std::string CliHelp();
std::string CliVersion();
