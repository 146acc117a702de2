// Entry of delaunay-demo: one window, run until it is closed; on request it starts with the
// presses of a file and records the presses it takes. Qt sees only the program name.
#include "app/DemoOptions.h"
#include "app/KeptPresses.h"
#include "app/PressRecord.h"
#include "app/Unit1.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

constexpr int ExitUsage = 2;
const std::string Program = "delaunay-demo: ";

// The presses of --open, read and checked whole before the window opens.
bool ReadOpenedPresses(const std::string& Path, std::vector<TPress>& Presses) {
  std::string Error;
  std::ifstream File(Path, std::ios::binary);
  if (!File)
    Error = "cannot read '" + Path + "': " + std::strerror(errno);
  else if (ReadPresses(File, Path, Presses, Error))
    return true;
  std::cerr << Program << Error << '\n';
  return false;
}

bool SameFile(const std::string& A, const std::string& B) {
  std::error_code Ignored;
  return !A.empty() && std::filesystem::equivalent(A, B, Ignored);
}

} // namespace

int main(int argc, char** argv) {
  TDemoOptions Options;
  if (const std::string Problem = ParseDemoOptions({argv + 1, argv + argc}, Options);
      !Problem.empty()) {
    std::cerr << Program << Problem << "\nTry 'delaunay-demo --help' for more information.\n";
    return ExitUsage;
  }
  if (Options.Help) {
    std::cout << DemoHelp();
    return 0;
  }
  std::vector<TPress> Opened;
  if (!Options.Open.empty() && !ReadOpenedPresses(Options.Open, Opened))
    return ExitUsage;
  const bool Continuing = SameFile(Options.Open, Options.Record);

  int Argc = 1;
  TApplication Application(Argc, argv);
  TPressRecord Record;
  std::string Error;
  if (!Options.Record.empty() && !Record.Open(Options.Record, Continuing, Error)) {
    std::cerr << Program << Error << '\n';
    return ExitUsage;
  }
  Application.CreateForm(Form1);
  ApplyPresses(*Form1, Opened);
  if (!Options.Record.empty()) {
    // The opened presses go to the record too, unless they are already in it.
    for (size_t I = 0; !Continuing && I < Opened.size(); ++I)
      Record.Append(Opened[I].X, Opened[I].Y);
    KeepPresses(*Form1, [&Record](int32_t X, int32_t Y) { Record.Append(X, Y); });
  }
  return Application.Run();
}
