// Option handling and the run of the command-line front end.
#include "tools/DelaunayCli.h"

#include "engine/Caption.h"
#include "engine/Delaunay.h"
#include "platform/Dialogs.h"
#include "tools/PressReader.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

const char* const Usage =
    "usage: delaunay-cli [--replay] [--triangles] [FILE]\n"
    "Reads mouse presses, one 'X Y' or 'X,Y' a line, from FILE or standard input, adds them\n"
    "to the triangulation and prints 'Points: N  Triangles: M'.\n"
    "  --replay     rebuild after every press, as the window does, and print a line each time\n"
    "  --triangles  then print the triangles of the last build, 'X1 Y1 X2 Y2 X3 Y3' a line\n"
    "  --help       print this text\n";

struct TOptions {
  bool Replay = false;
  bool PrintTriangles = false;
  bool Help = false;
  std::string File; // empty: standard input
};

// Fills Options from Args; returns what is wrong, or an empty string.
std::string ParseOptions(const std::vector<std::string>& Args, TOptions& Options) {
  for (const std::string& Arg : Args) {
    if (Arg == "--replay")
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

void PrintTriangles(const TDelaunay& Engine, std::ostream& Out) {
  const auto Corner = [&Engine](int32_t V) {
    return std::to_string(int32_t(Engine.Vertices[V].X)) + ' ' +
           std::to_string(int32_t(Engine.Vertices[V].Y));
  };
  for (int32_t I = 1; I <= Engine.TriangleCount; ++I) {
    const TTriangle& T = Engine.Triangles[I];
    Out << Corner(T.V1) << ' ' << Corner(T.V2) << ' ' << Corner(T.V3) << '\n';
  }
}

// Adds every press, rebuilding as asked; results go to Out, messages and warnings to Err.
void Run(const TOptions& Options, const std::vector<TPress>& Presses, const std::string& Source,
         std::ostream& Out, std::ostream& Err) {
  auto Engine = std::make_unique<TDelaunay>();
  for (const TPress& Press : Presses) {
    if (Engine->IsFull() && !Engine->Contains(Press.X, Press.Y))
      Err << "delaunay-cli: warning: " << Source << ":" << Press.Line << ": point (" << Press.X
          << ", " << Press.Y << ") refused: room for " << Engine->VertexCount()
          << " points only\n";
    Engine->AddVertex(Press.X, Press.Y);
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
}

} // namespace

int RunDelaunayCli(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out,
                   std::ostream& Err) {
  TOptions Options;
  if (const std::string Problem = ParseOptions(Args, Options); !Problem.empty()) {
    Err << "delaunay-cli: " << Problem << "\n" << Usage;
    return 2;
  }
  if (Options.Help) {
    Out << Usage;
    return 0;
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

  // The flat-triangle message becomes one line on the error stream.
  const TMessageHandler Previous =
      SetMessageHandler([&Err](const std::string& Text) { Err << Text << '\n'; });
  // Results are collected first so that the output appears whole or not at all.
  std::ostringstream Result;
  Run(Options, Presses, Source, Result, Err);
  SetMessageHandler(Previous);
  Out << Result.str();
  return 0;
}
