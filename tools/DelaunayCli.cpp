// Option handling and the run of the command-line front end.
#include "tools/DelaunayCli.h"

#include "engine/Caption.h"
#include "tools/DesignSize.h"
#include "tools/PressReader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unordered_set>

namespace {

struct TOptions {
  bool Replay = false;
  bool PrintTriangles = false;
  bool Help = false;
  std::string File; // empty: standard input
  std::string Png;  // empty: no picture
  int32_t Width = Form1Width;
  int32_t Height = Form1Height;
};

// Largest side of a picture, so that a mistyped size cannot ask for gigabytes.
constexpr int32_t MaxSide = 16384;

std::string Usage() {
  return
    "usage: delaunay-cli [--replay] [--triangles] [--png FILE [--size WxH]] [FILE]\n"
    "Reads mouse presses, one 'X Y' or 'X,Y' a line, from FILE or standard input, adds them\n"
    "to the triangulation and prints 'Points: N  Triangles: M'.\n"
    "  --replay     rebuild after every press, as the window does, and print a line each time\n"
    "  --triangles  then print the triangles of the last build, 'X1 Y1 X2 Y2 X3 Y3' a line\n"
    "  --png FILE   write the picture the window would show after the last build\n"
    "  --size WxH   outer size of that window (default " +
      std::to_string(Form1Width) + "x" + std::to_string(Form1Height) + ")\n"
    "  --help       print this text\n";
}

// Reads "WxH" with both sides from 1 to MaxSide.
bool ParseSize(const std::string& Text, int32_t& Width, int32_t& Height) {
  int W = 0, H = 0;
  char X = 0, Rest = 0;
  if (std::sscanf(Text.c_str(), "%5d%c%5d%c", &W, &X, &H, &Rest) != 3 || X != 'x')
    return false;
  if (W < 1 || H < 1 || W > MaxSide || H > MaxSide)
    return false;
  Width = W;
  Height = H;
  return true;
}

// Fills Options from Args; returns what is wrong, or an empty string.
std::string ParseOptions(const std::vector<std::string>& Args, TOptions& Options) {
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    const bool HasValue = I + 1 < Args.size();
    if ((Arg == "--png" || Arg == "--size") && !HasValue)
      return "option '" + Arg + "' needs a value";
    if (Arg == "--png")
      Options.Png = Args[++I];
    else if (Arg == "--size") {
      if (!ParseSize(Args[++I], Options.Width, Options.Height))
        return "bad size '" + Args[I] + "': expected WxH, each from 1 to " +
               std::to_string(MaxSide);
    } else if (Arg == "--replay")
      Options.Replay = true;
    else if (Arg == "--triangles")
      Options.PrintTriangles = true;
    else if (Arg == "--help")
      Options.Help = true;
    else if (Arg.size() > 1 && Arg[0] == '-')
      return "unknown option '" + Arg + "'";
    else if (!Options.File.empty())
      return "more than one input file given";
    else
      Options.File = Arg;
  }
  return {};
}

void PrintTriangles(const TTriangulation& Engine, std::ostream& Out) {
  const auto Corner = [&Engine](int32_t V) {
    return std::to_string(int32_t(Engine.Vertices[V].X)) + ' ' +
           std::to_string(int32_t(Engine.Vertices[V].Y));
  };
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[I];
    Out << Corner(T.V1) << ' ' << Corner(T.V2) << ' ' << Corner(T.V3) << '\n';
  }
}

// An engine with room for every distinct press of the input (the window keeps the fixed room).
std::unique_ptr<TTriangulation> EngineFor(size_t DistinctPresses) {
  const int64_t Points = int64_t(DistinctPresses);
  return std::make_unique<TTriangulation>(
      int32_t(std::max<int64_t>(VertexCapacity, Points + 3)),
      int32_t(std::max<int64_t>(TriangleCapacity, 2 * Points + 1)));
}

uint64_t PixelKey(const TPress& P) { return uint64_t(uint32_t(P.X)) << 32 | uint32_t(P.Y); }

// Adds every press, rebuilding as asked; results go to Out, messages to Err.
// Repeats are recognised by their pixel, in constant time.
std::unique_ptr<TTriangulation> Run(const TOptions& Options, const std::vector<TPress>& Presses,
                                    std::ostream& Out, std::ostream& Err) {
  std::unordered_set<uint64_t> Seen;
  Seen.reserve(Presses.size());
  for (const TPress& Press : Presses)
    Seen.insert(PixelKey(Press));
  auto Engine = EngineFor(Seen.size());
  // The flat-triangle message becomes one line on the error stream.
  Engine->OnFlatTriangle = [&Err](const std::string& Text) { Err << Text << '\n'; };
  Seen.clear();
  for (const TPress& Press : Presses) {
    if (Seen.insert(PixelKey(Press)).second)
      Engine->AddDistinctVertex(Press.X, Press.Y);
    if (Options.Replay) {
      Engine->Rebuild();
      Out << CountsCaption(*Engine) << '\n';
    }
  }
  if (!Options.Replay) {
    Engine->Rebuild();
    Out << CountsCaption(*Engine) << '\n';
  }
  if (Options.PrintTriangles)
    PrintTriangles(*Engine, Out);
  return Engine;
}

} // namespace

int RunDelaunayCli(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out,
                   std::ostream& Err, const TPictureWriter& WritePicture) {
  TOptions Options;
  if (const std::string Problem = ParseOptions(Args, Options); !Problem.empty()) {
    Err << "delaunay-cli: " << Problem << "\n" << Usage();
    return 2;
  }
  if (Options.Help) {
    Out << Usage();
    return 0;
  }
  if (!Options.Png.empty() && !WritePicture) {
    Err << "delaunay-cli: this build cannot write pictures\n";
    return 2;
  }

  std::ifstream File;
  if (!Options.File.empty()) {
    File.open(Options.File, std::ios::binary);
    if (!File) {
      Err << "delaunay-cli: cannot open '" << Options.File << "'\n";
      return 2;
    }
  }
  const std::string Source = Options.File.empty() ? "<stdin>" : Options.File;
  std::vector<TPress> Presses;
  std::string Error;
  if (!ReadPresses(Options.File.empty() ? In : File, Source, Presses, Error)) {
    Err << "delaunay-cli: " << Error << '\n';
    return 2;
  }

  // Results are collected first so that the output appears whole or not at all.
  std::ostringstream Result;
  const auto Engine = Run(Options, Presses, Result, Err);
  if (!Options.Png.empty()) {
    if (std::string Problem;
        !WritePicture(*Engine, Options.Width, Options.Height, Options.Png, Problem)) {
      Err << "delaunay-cli: cannot write '" << Options.Png << "': " << Problem << '\n';
      return 2;
    }
  }
  Out << Result.str();
  return 0;
}
